/*
 * Gives tests scratch directories, whole-file reading and writing, and comparison of results with
 * stored golden files. Text goldens are compared as bytes and a mismatch is explained row by row,
 * while pictures are decoded first and compared by pixel. Both golden checks read
 * PENNANTRY_UPDATE_GOLDEN on each call, and in update mode they store the result and return
 * without comparing. Data files can also be read back through a Python script whose printed lines
 * are parsed here.
 */
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/png_image.h"

namespace pn::test {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("pennantry-test-" + std::to_string(rd()));
    // create_directory returns false when the name already exists, so a clash draws another number
    // and the directory is always newly made.
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

std::set<std::string> optionAndSettingNames(const std::string& text) {
  // Positions past the end read as a blank, so a name that ends the text stops the scan without a
  // separate bounds check.
  auto part = [&](size_t j) {
    const auto c = static_cast<unsigned char>(j < text.size() ? text[j] : ' ');
    return std::isalnum(c) || c == '-' || c == '_';
  };
  std::set<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A letter must follow the dashes, so a rule such as "-----" or a lone "--" is not taken for
    // an option; "--dir=x" yields "--dir".
    const bool option = text.compare(i, 2, "--") == 0 && i + 2 < text.size() &&
                        std::isalpha(static_cast<unsigned char>(text[i + 2]));
    if (!option && text.compare(i, 10, "PENNANTRY_") != 0) continue;
    size_t j = i + 2;
    while (part(j)) ++j;
    out.insert(text.substr(i, j - i));
    // The character at j cannot be part of a name, so the loop's own ++i may step over it.
    i = j;
  }
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  // A file that cannot be opened gives an empty string, the same as an empty file.
  ss << in.rdbuf();
  return ss.str();
}

std::string captureCommand(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

bool haveDbfReader() {
  return std::system("python3 -c 'import sys; sys.path.append(\"/usr/lib/python3/dist-packages\"); "
                     "import dbfread' 2>/dev/null") == 0;
}

std::vector<std::vector<std::string>> dbfReaderRecords(const std::string& file, std::vector<int>* widths) {
  // Standard error is merged in so that complaints written there reach the line check below too.
  const std::string out = captureCommand("python3 '" + std::string(PENNANTRY_TEST_DIR) +
                                         "/support/dbfread_check.py' '" + file + "' 2>&1");
  std::vector<std::vector<std::string>> records;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("dbfread_check:", 0) == 0) ADD_FAILURE() << line;
    // The width is the last word of a field line. Widths are appended, so the caller's vector
    // should start empty.
    if (widths && line.rfind("field ", 0) == 0) widths->push_back(std::atoi(line.substr(line.rfind(' ') + 1).c_str()));
    if (line.rfind("record [", 0) != 0) continue;
    std::vector<std::string> fields;
    for (size_t i = line.find('['); i < line.size(); ++i) {
      if (line[i] != '"') continue;
      std::string text;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        // A backslash makes the next character literal, so an escaped quote does not end the
        // field: "A\"B" is read as A"B.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        text += line[i];
      }
      fields.push_back(text);
    }
    records.push_back(fields);
  }
  return records;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string rowDifferences(const std::string& want, const std::string& got) {
  auto rows = [](const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    // A final newline starts no further row, so "a\n" and "a" both split into one row.
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string row = text.substr(start, end - start);
      if (!row.empty() && row.back() == '\r') row.replace(row.size() - 1, 1, "\\r");
      out.push_back(row);
      start = end + 1;
    }
    return out;
  };
  const std::vector<std::string> w = rows(want), g = rows(got);
  std::string diff;
  for (size_t i = 0; i < std::max(w.size(), g.size()); ++i) {
    const bool hasW = i < w.size(), hasG = i < g.size();
    if (hasW && hasG && w[i] == g[i]) continue;
    // A missing row shows as (none), an empty one as [].
    diff += "row " + std::to_string(i + 1) + "\n  want: " + (hasW ? "[" + w[i] + "]" : "(none)") +
            "\n  got:  " + (hasG ? "[" + g[i] + "]" : "(none)") + "\n";
  }
  // Catches texts whose rows all match, such as "a\n" against "a".
  if (diff.empty() && want != got) diff = "the texts differ after their last row\n";
  return diff;
}

void expectGoldenText(const std::string& folder, const std::string& name, const std::string& actual) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(PENNANTRY_TEST_DIR) / folder / "golden" / (name + ".txt");
  const char* update = std::getenv("PENNANTRY_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(file.parent_path());
    writeFile(file.string(), actual);
    return;
  }
  if (!fs::exists(file)) {
    ADD_FAILURE() << "no golden " << file << " (run with PENNANTRY_UPDATE_GOLDEN=1); text:\n" << actual;
    return;
  }
  const std::string expected = readFile(file.string());
  if (expected != actual) ADD_FAILURE() << file << " differs:\n" << rowDifferences(expected, actual);
}

int RecordingDialogs::choiceBox(const std::string& title, const std::string&, int, int) {
  // The index is taken before the title is recorded, so with answers {2} the first call returns 2
  // and the second 0.
  size_t i = choices.size();
  choices.push_back(title);
  return i < choiceAnswers.size() ? choiceAnswers[i] : 0;
}

void expectPngGolden(const std::string& name, const std::string& file) {
  namespace fs = std::filesystem;
  const std::string golden = std::string(PENNANTRY_TEST_DIR) + "/reports/golden/" + name;
  const char* update = std::getenv("PENNANTRY_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    // Unlike the text goldens, no folder is created here; it must already exist.
    fs::copy_file(file, golden, fs::copy_options::overwrite_existing);
    return;
  }
  RgbImage want, got;
  std::string error;
  ASSERT_TRUE(decodePng(readFile(golden), want, error)) << golden << ": " << error;
  ASSERT_TRUE(decodePng(readFile(file), got, error)) << file << ": " << error;
  // Sizes are checked before the loop, which walks both pixel arrays with one index. A failed
  // ASSERT leaves only this function, and the calling test goes on.
  ASSERT_EQ(got.width, want.width) << file;
  ASSERT_EQ(got.height, want.height) << file;
  size_t differ = 0;
  for (size_t i = 0; i < want.pixels.size(); ++i) differ += !(want.pixels[i] == got.pixels[i]);
  EXPECT_EQ(differ, 0u) << file << " differs from " << golden << " in " << differ << " pixels";
}

}  // namespace pn::test
