#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

void expectReportGolden(const std::string& name, const std::string& actual) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(PENNANTRY_TEST_DIR) / "reports" / "golden" / (name + ".txt");
  const char* update = std::getenv("PENNANTRY_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(file.parent_path());
    writeFile(file.string(), actual);
    return;
  }
  ASSERT_TRUE(fs::exists(file)) << "no golden " << file << " (run with PENNANTRY_UPDATE_GOLDEN=1)";
  EXPECT_EQ(readFile(file.string()), actual) << "report differs from " << file;
}

int RecordingDialogs::choiceBox(const std::string& title, const std::string&, int, int) {
  size_t i = choices.size();
  choices.push_back(title);
  return i < choiceAnswers.size() ? choiceAnswers[i] : 0;
}

}  // namespace pn::test
