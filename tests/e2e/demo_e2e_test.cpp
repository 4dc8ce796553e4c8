// The demo league through the real binary: what `--demo` writes, read back by the independent
// dBASE reader, and week 1 taken through the update area by a key script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace pn {
namespace {

const std::string kBinary = PENNANTRY_BINARY;

int demo(const std::string& dir) {
  return std::system(("PENNANTRY_NOW=1994-04-04T10:00:00 " + kBinary + " --demo '" + dir + "' >/dev/null 2>&1").c_str());
}

// Positions of the shipped league: code -> (draft count, start count).
const std::map<std::string, std::pair<int, int>> kCounts = {
    {"P", {11, 9}}, {"C", {3, 2}}, {"1B", {2, 1}}, {"2B", {2, 1}}, {"3B", {2, 1}},
    {"SS", {2, 1}}, {"OF", {7, 5}}, {"DH", {1, 1}}};

TEST(DemoLeague, RostersWithinTheCountsAndStatisticsInTheWeekPlayLayout) {
  if (!test::haveDbfReader()) GTEST_SKIP() << "python3-dbfread is not installed";
  test::TempDir dir;
  const std::string league = dir.file("demo");
  ASSERT_EQ(demo(league), 0);

  // Every franchise's week-1 roster holds each position's draft count and starts its start count.
  std::map<std::string, std::map<std::string, std::pair<int, int>>> rosters;  // franchise -> code
  for (const auto& r : test::dbfReaderRecords(league + "/PLAYFILE.DAT")) {
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(r[4], "01");
    auto& tally = rosters[r[2]][r[1]];
    ++tally.first;
    tally.second += r[3] == "1";
  }
  ASSERT_EQ(rosters.size(), 12u);
  for (const auto& [franchise, positions] : rosters)
    for (const auto& [code, counts] : kCounts) {
      const auto it = positions.find(code);
      ASSERT_NE(it, positions.end()) << franchise << " " << code;
      EXPECT_EQ(it->second.first, counts.first) << franchise << " " << code;
      EXPECT_EQ(it->second.second, counts.second) << franchise << " " << code;
    }

  // The statistics files: 506-byte records of the week play file's 67 fields.
  std::vector<int> want = {10, 20, 2, 2, 2, 2, 4};
  want.insert(want.end(), 24, 9);
  want.push_back(10);
  want.insert(want.end(), 28, 7);
  for (int w : {9, 9, 9, 9, 2, 2, 1}) want.push_back(w);
  for (int week : {1, 26}) {
    std::vector<int> widths;
    const auto records = test::dbfReaderRecords(league + "/PNXPLAY." + std::to_string(week), &widths);
    EXPECT_EQ(widths, want) << week;
    EXPECT_GT(records.size(), 600u) << week;
    std::map<std::string, int> names;
    for (const auto& r : records) ++names[r[1]];
    EXPECT_EQ(names.count("QUARRY, Ansel"), 1u) << "a player the player file does not know";
    EXPECT_EQ(names.count("HOPKNS, Shane"), 1u) << "a known player misspelt";
  }
  EXPECT_TRUE(std::filesystem::exists(league + "/PNXPLAY.13"));
  EXPECT_FALSE(std::filesystem::exists(league + "/PLAY01.DAT")) << "nothing is loaded yet";

  // An existing league is refused and left alone; another demo writes the same statistics.
  const std::string before = test::readFile(league + "/PNXPLAY.7");
  EXPECT_NE(demo(league), 0);
  const std::string again = dir.file("again");
  ASSERT_EQ(demo(again), 0);
  EXPECT_EQ(test::readFile(again + "/PNXPLAY.7"), before);
  EXPECT_EQ(test::readFile(league + "/PNXPLAY.7"), before);
}

// Week 1 by hand: loaded from its download file, the misspelt player fixed in the unmatched
// player editor, a play entered for a free agent who did not play, the play edit report on disk.
TEST(DemoLeague, WeekOneThroughTheUpdateArea) {
  if (!test::haveDbfReader()) GTEST_SKIP() << "python3-dbfread is not installed";
  test::TempDir dir;
  const std::string league = dir.file("demo");
  ASSERT_EQ(demo(league), 0);
  const std::string keys =
      "G<Enter><Enter>\n"                      // the update area, week 1: loaded
      "<F10><Enter>\n"                         // the unmatched players: edit them
      "<Enter><F8>HOPKINS<Enter><End><Esc>\n"  // his last name fixed, saved
      "A<Enter><Ins>WOLFE, L<Enter>\n"         // a new play for WOLFE, Lee
      "6.0<Enter><Enter>9<Enter><End><Esc>\n"  // six innings, nine strikeouts
      "E<Enter><Enter>C<Enter>\n"              // the play edit report by name, to disk
      "X<Enter>\n";
  test::writeFile(dir.file("keys.txt"), keys);
  ASSERT_EQ(std::system(("PENNANTRY_NOW=1994-04-04T10:00:00 " + kBinary + " --dir '" + league +
                         "' --keys '" + dir.file("keys.txt") + "' --screen-dump '" + dir.file("dump.txt") + "'")
                            .c_str()),
            0);

  std::map<std::string, std::vector<std::string>> week;
  for (const auto& r : test::dbfReaderRecords(league + "/PLAY01.DAT")) week[r[1]] = r;
  ASSERT_TRUE(week.count("HOPKINS, Shane")) << test::readFile(dir.file("dump.txt"));
  EXPECT_EQ(week["HOPKINS, Shane"].back(), "Y");
  EXPECT_FALSE(week.count("HOPKNS, Shane"));
  EXPECT_EQ(week["QUARRY, Ansel"].back(), "N");
  ASSERT_TRUE(week.count("WOLFE, Lee"));
  const auto& wolfe = week["WOLFE, Lee"];
  EXPECT_EQ(wolfe[7], "6");     // innings pitched, field 9, as typed
  EXPECT_EQ(wolfe[8], "9");     // strikeouts
  EXPECT_EQ(wolfe[32], "18");   // innings points, field 34: 6.0 to 8.2 innings earn 18
  EXPECT_EQ(wolfe[33], "9");    // a point a strikeout

  const std::string report = test::readFile(league + "/PLAYEDIT.PRN");
  EXPECT_NE(report.find("Play Edit Report"), std::string::npos);
  EXPECT_NE(report.find("WOLFE, Lee"), std::string::npos);
  EXPECT_NE(report.find("HOPKINS, Shane"), std::string::npos);
  EXPECT_EQ(report.find("HOPKNS"), std::string::npos);
  EXPECT_NE(report.find("Number of Plays: "), std::string::npos);
}

}  // namespace
}  // namespace pn
