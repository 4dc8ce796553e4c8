// --new-season through the real binary: the finished season archived as a league of its own,
// the next one started with the franchises and their rosters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

}  // namespace
}  // namespace pn
