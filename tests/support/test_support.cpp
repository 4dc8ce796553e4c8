#include "support/test_support.h"

#include <fstream>
#include <random>
#include <sstream>

namespace pn::test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("pennantry-test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

int RecordingDialogs::choiceBox(const std::string& title, const std::string&, int, int) {
  size_t i = choices.size();
  choices.push_back(title);
  return i < choiceAnswers.size() ? choiceAnswers[i] : 0;
}

}  // namespace pn::test
