// Clicks of a key script through the real program, as a terminal's clicks arrive: in the main
// menu a click highlights the option under it and a second click on it chooses it; a click
// beside a menu does nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

// The dumps of a screen-dump file, one screen each.
std::vector<std::string> screens(const std::string& dumpFile) {
  std::vector<std::string> out(1);
  std::istringstream in(test::readFile(dumpFile));
  for (std::string line; std::getline(in, line);) {
    if (line == "--") {
      out.emplace_back();
      continue;
    }
    out.back() += line + "\n";
  }
  out.pop_back();
  return out;
}

TEST(Mouse, TheMainMenuTakesTwoClicksOnAnOptionAndNoneBesideIt) {
  test::TempDir dir;
  const std::vector<std::string> env = {"PENNANTRY_NOW=1994-04-04T10:30:00"};
  ASSERT_EQ(test::runPennantry({"--demo", dir.file("demo")}, env).exitCode, 0);
  // The main menu: rows 8..21, columns 24..55; "I  File Indexing" on row 19.
  test::writeFile(dir.file("keys.txt"),
                  "<Click:19,40><Dump><Click:19,60><Click:3,3><Dump><Click:19,26><Dump>"
                  "<Click:1,1><Dump><Esc><Dump>");
  const test::ProgramResult r = test::runPennantry(
      {"--dir", dir.file("demo"), "--keys", dir.file("keys.txt"), "--screen-dump", dir.file("dump.txt")}, env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> shown = screens(dir.file("dump.txt"));
  ASSERT_EQ(shown.size(), 6u);  // the five dumps and the screen the run ended on
  for (size_t i : {0u, 1u}) {
    EXPECT_NE(shown[i].find("MAIN MENU"), std::string::npos) << i;  // highlighted only, or nothing
    EXPECT_EQ(shown[i].find("FILE INDEXING"), std::string::npos) << i;
  }
  EXPECT_NE(shown[2].find("FILE INDEXING"), std::string::npos) << shown[2];  // the second click chose it
  EXPECT_NE(shown[2].find("Player File"), std::string::npos);
  EXPECT_NE(shown[3].find("FILE INDEXING"), std::string::npos);  // a click on the title block: nothing
  EXPECT_EQ(shown[4].find("FILE INDEXING"), std::string::npos);  // Esc: back at the main menu
  EXPECT_NE(shown[4].find("MAIN MENU"), std::string::npos);
}

}  // namespace
}  // namespace pn
