// --new-season through the real binary: the finished season archived as a league of its own,
// the next one started with the franchises and their rosters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

const std::vector<std::string> kEnv = {"PENNANTRY_NOW=1994-04-04T10:00:00", "PENNANTRY_SEED=7"};

TEST(NewSeason, ArchivesTheSeasonAndCarriesTheRostersOn) {
  if (!test::haveDbfReader()) GTEST_SKIP() << "python3-dbfread is not installed";
  test::TempDir dir;
  const std::string league = dir.file("league"), archive = league + "/SEASON1994";
  ASSERT_EQ(test::demoLeagueAfterUpdates(league, 2, dir.file("keys.txt"), kEnv).exitCode, 0);
  ASSERT_EQ(test::runPennantry({"--dir", league, "--report", "14", "--output", dir.file("before.txt")}, kEnv).exitCode, 0);

  test::ProgramResult r = test::runPennantry({"--dir", league, "--new-season", "1995"}, kEnv);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("the season is not over: week 3 of 26 is current"), std::string::npos) << r.output;
  r = test::runPennantry({"--dir", league, "--new-season", "1994", "--force"}, kEnv);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("must come after this season's (1994)"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(archive));
  r = test::runPennantry({"--dir", league, "--new-season", "1995", "--force"}, kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  // The archive is the old season, a league of its own: its standings as they were.
  ASSERT_EQ(test::runPennantry({"--dir", archive, "--report", "14", "--output", dir.file("after.txt")}, kEnv).exitCode, 0);
  const std::string standings = test::readFile(dir.file("before.txt"));
  EXPECT_NE(standings.find("Harbor City Hounds"), std::string::npos);
  EXPECT_EQ(test::readFile(dir.file("after.txt")), standings);
  EXPECT_TRUE(std::filesystem::exists(archive + "/PNXPLAY.26"));

  // The new season: the same franchises, week 3's rosters and lineups as week 1's, no statistics.
  EXPECT_EQ(test::readFile(league + "/FRANCHIS.DAT"), test::readFile(archive + "/FRANCHIS.DAT"));
  using Roster = std::set<std::tuple<std::string, std::string, std::string>>;  // name, franchise, status
  Roster carried, kept;
  for (const auto& p : test::dbfReaderRecords(archive + "/PLAYFILE.DAT"))
    if (p[4] == "03" && !p[2].empty()) carried.insert({p[0], p[2], p[3]});
  for (const auto& p : test::dbfReaderRecords(league + "/PLAYFILE.DAT")) {
    EXPECT_EQ(p[4], "01");
    EXPECT_TRUE(std::all_of(p.begin() + 9, p.end(), [](const std::string& f) { return f.empty(); }))
        << p[0] << " keeps statistics";
    kept.insert({p[0], p[2], p[3]});
  }
  EXPECT_EQ(carried.size(), 360u);
  EXPECT_EQ(kept, carried);
  EXPECT_TRUE(test::dbfReaderRecords(league + "/TRANSACT.DAT").empty());
  for (const auto& e : std::filesystem::directory_iterator(league))
    EXPECT_EQ(e.path().filename().string().find("PNXPLAY"), std::string::npos) << e.path();

  // Its titles name 1995 and week 1 is current.
  test::writeFile(dir.file("dump.keys"), "<Dump>");
  ASSERT_EQ(test::runPennantry({"--dir", league, "--keys", dir.file("dump.keys"), "--screen-dump", dir.file("dump.txt")},
                               kEnv).exitCode, 0);
  const std::string screen = test::readFile(dir.file("dump.txt"));
  EXPECT_NE(screen.find("1995 Season"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Week: 1 of 1"), std::string::npos) << screen;

  // An archive folder that is there already is never overwritten.
  std::filesystem::create_directory(league + "/SEASON1995");
  r = test::runPennantry({"--dir", league, "--new-season", "1996", "--force"}, kEnv);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("the archive folder SEASON1995 is there already"), std::string::npos) << r.output;
}

std::map<std::string, std::string> contents(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.is_regular_file()) files[e.path().filename().string()] = test::readFile(e.path().string());
  return files;
}

// The archive is read only: its screens and reports work, every change tried on them is refused
// with one message and leaves every file of it as it was; the commands that write refuse it too.
// The old season's report files stay with it, not with the new season.
TEST(NewSeason, TheArchiveIsReadOnlyAndKeepsTheOldSeasonsReports) {
  test::TempDir dir;
  const std::string league = dir.file("league"), archive = league + "/SEASON1994";
  ASSERT_EQ(test::demoLeagueAfterUpdates(league, 2, dir.file("keys.txt"), kEnv).exitCode, 0);
  for (const char* report : {"14", "12"})  // a report text and a chart's pictures, on disk
    ASSERT_EQ(test::runPennantry({"--dir", league, "--report", report}, kEnv).exitCode, 0);
  ASSERT_EQ(test::runPennantry({"--dir", league, "--new-season", "1995", "--force"}, kEnv).exitCode, 0);
  for (const char* name : {"SEASSTND.PRN", "STNDGRPH.1.png", "FRANINFO.2"}) {
    EXPECT_TRUE(std::filesystem::exists(archive + "/" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(league + "/" + name)) << name;
  }
  EXPECT_EQ(test::readFile(archive + "/SEASON.ARC"), "1994\r\n");
  EXPECT_FALSE(std::filesystem::exists(league + "/SEASON.ARC"));

  const auto before = contents(archive);
  // Tried: the league's name, benching a starter, the weekly update, an index rebuild, the
  // output device of the reports, the current week.
  const char* const tries[] = {
      "A<Enter>A<Enter>New Name<Enter><Dump><F10>X<Enter>",
      "C<Enter><Enter><Right><Enter><Dump><F10><Esc><Esc>",
      "G<Enter><Dump><F10>",
      "I<Enter>A<Enter><Dump><F10>X<Enter>",
      "H<Enter><Enter>J<Enter>C<Enter><Dump><F10>X<Enter>",
      "<F2><Dump><F10>",
  };
  std::string script;
  for (const char* keys : tries) script += std::string(keys) + "\n";
  test::writeFile(dir.file("archive.keys"), script + "<Dump>");
  const test::ProgramResult r = test::runPennantry(
      {"--dir", archive, "--keys", dir.file("archive.keys"), "--screen-dump", dir.file("screens.txt")},
      kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string screens = test::readFile(dir.file("screens.txt"));
  const std::string refusal = "This is the archive of the 1994 season; it cannot be changed";
  size_t said = 0;
  for (size_t at = 0; (at = screens.find(refusal, at)) != std::string::npos; at += refusal.size()) ++said;
  EXPECT_EQ(said, std::size(tries)) << screens;
  const size_t end = screens.rfind("--\n"), begin = screens.rfind("--\n", end - 1) + 3;
  const std::string last = screens.substr(begin, end - begin);  // the last screen
  EXPECT_NE(last.find("Pennantry Demo League"), std::string::npos) << last;  // as it was
  EXPECT_NE(last.find("Week: 3 of 3"), std::string::npos) << last;
  EXPECT_TRUE(contents(archive) == before);

  // Every report is written from it (into a file elsewhere), as from any league.
  ASSERT_EQ(test::runPennantry({"--dir", archive, "--report", "14", "--output", dir.file("standings.txt")},
                               kEnv).exitCode, 0);
  EXPECT_NE(test::readFile(dir.file("standings.txt")).find("Harbor City Hounds"), std::string::npos);

  test::writeFile(dir.file("week.csv"), "Name,Tm,Pos,AB\n\"Hopkins, Shane\",BAL,P,3\n");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"--import-stats", "1", dir.file("week.csv")},
        std::vector<std::string>{"--new-season", "1995", "--force"}}) {
    std::vector<std::string> args{"--dir", archive};
    args.insert(args.end(), command.begin(), command.end());
    const test::ProgramResult refused = test::runPennantry(args, kEnv);
    EXPECT_EQ(refused.exitCode, 1) << command.front();
    EXPECT_NE(refused.output.find(refusal), std::string::npos) << refused.output;
  }
  EXPECT_TRUE(contents(archive) == before);
  EXPECT_FALSE(std::filesystem::exists(archive + "/SEASON1994"));
}

}  // namespace
}  // namespace pn
