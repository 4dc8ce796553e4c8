// --import-stats through the real binary: a demo week written out as CSV files and imported
// into another copy of the demo league gives the demo's own statistics file and, after the
// week's update, the same posted quantities and points.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/league_fixture.h"
#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

const std::vector<std::string> kEnv = {"PENNANTRY_NOW=1994-04-04T10:00:00", "PENNANTRY_SEED=7"};

std::string cell(const std::vector<std::string>& r, size_t i) { return i < r.size() ? r[i] : ""; }

// The demo week's records as a pitching file ("Last, First", team names) and a batting file
// ("First Last", team codes), as two statistics exports would give them.
void writeCsv(const std::string& download, const std::string& pitching, const std::string& batting) {
  // dbfread fields count from field 2 of the record: [0] team, [1] name, [4] league, [6] team
  // code, [7..18] play types 1-12, [19..30] play types 15-26, [64] position, [65] its code.
  std::string p = "Player,Team,Pos,IP,SO,BB,SV,W,L,H,SHO,ERA,CG,ER,NH,GS\r\n";
  std::string b = "Name,Tm,Lg,Pos,AVG,AB,1B,2B,3B,HR,GSL,SB,BB,RBI,R,E\r\n";
  for (const auto& r : test::dbfReaderRecords(download)) {
    const std::string name = cell(r, 1), last = name.substr(0, name.find(',')),
                      first = name.find(',') == std::string::npos ? "" : name.substr(name.find(',') + 2);
    if (cell(r, 64) == "01") {
      p += "\"" + name + "\"," + cell(r, 0) + "," + cell(r, 65);
      for (int t = 1; t <= 12; ++t) p += "," + (t == 9 ? std::string("99.99") : cell(r, 6 + t));
      p += ",1\r\n";
    } else {
      b += first + " " + last + "," + cell(r, 6) + "," + cell(r, 4) + "," + cell(r, 65) + ",.999";
      for (int t = 16; t <= 26; ++t) b += "," + cell(r, 19 + t - 15);
      b += "\r\n";
    }
  }
  test::writeFile(pitching, p);
  test::writeFile(batting, b);
}

TEST(ImportStats, ADemoWeekRoundTripsThroughCsv) {
  if (!test::haveDbfReader()) GTEST_SKIP() << "python3-dbfread is not installed";
  test::TempDir dir;
  const std::string demo = dir.file("demo"), csv = dir.file("csv");
  ASSERT_EQ(test::runPennantry({"--demo", demo}, kEnv).exitCode, 0);
  ASSERT_EQ(test::runPennantry({"--demo", csv}, kEnv).exitCode, 0);
  writeCsv(demo + "/PNXPLAY.1", dir.file("pitching.csv"), dir.file("batting.csv"));

  const std::vector<std::string> import = {"--dir", csv, "--import-stats", "1", dir.file("pitching.csv"),
                                           dir.file("batting.csv")};
  test::ProgramResult r = test::runPennantry(import, kEnv);
  EXPECT_NE(r.exitCode, 0) << "PNXPLAY.1 is there already";
  EXPECT_NE(r.output.find("PNXPLAY.1 is there already"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("Players written"), std::string::npos) << "refused before anything is counted";
  std::vector<std::string> replace = import;
  replace.push_back("--replace");
  r = test::runPennantry(replace, kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("ignored columns of pitching.csv: ERA, GS"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Players unknown to the player file: 6"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Rows refused: 0"), std::string::npos) << r.output;
  // The same records, pitchers first now (the files' order).
  auto sorted = [](std::vector<std::vector<std::string>> records) {
    std::sort(records.begin(), records.end());
    return records;
  };
  const auto imported = sorted(test::dbfReaderRecords(csv + "/PNXPLAY.1"));
  EXPECT_EQ(imported.size(), 653u);
  EXPECT_TRUE(imported == sorted(test::dbfReaderRecords(demo + "/PNXPLAY.1")))
      << "the imported records differ from the demo's";

  // Week 1 loaded and updated in both leagues: the same play records.
  const std::string keys = "G<Enter><Enter><F10><Down><Enter>B<Enter><F10><Enter>\n";
  test::writeFile(dir.file("update.txt"), keys);
  for (const std::string& league : {demo, csv})
    ASSERT_EQ(test::runPennantry({"--dir", league, "--keys", dir.file("update.txt")}, kEnv).exitCode, 0);
  const auto posted = test::dbfReaderRecords(csv + "/PLAYFILE.DAT");
  EXPECT_GT(posted.size(), 300u);
  EXPECT_EQ(posted, test::dbfReaderRecords(demo + "/PLAYFILE.DAT"));
}

class ImportStatsLeague : public test::LeagueFixture {};

TEST_F(ImportStatsLeague, NothingToWriteExitsNonZeroAndLeavesTheWeek) {
  s().store.closeAll();
  const std::string league = dir.str();
  test::writeFile(dir.file("bad.csv"), "Name,Tm,AB\nJohn Smith,Hawks,3\n");
  test::ProgramResult r =
      test::runPennantry({"--dir", league, "--import-stats", "3", dir.file("bad.csv")}, kEnv);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("refused: bad.csv line 2: unknown team \"Hawks\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Rows refused: 1"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(league + "/PNXPLAY.3"));
  r = test::runPennantry({"--dir", league, "--import-stats", "27", dir.file("bad.csv")}, kEnv);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.output.find("week 27 is not a week of the season (1 to 26)"), std::string::npos) << r.output;
  EXPECT_EQ(test::runPennantry({"--dir", league, "--import-stats", "3"}, kEnv).exitCode, 2);
}

// The files of tests/statistics through the program: rows beyond a week refused with their lines
// until --force; a Lahman pitching file (innings in outs) named by People.csv given with it.
TEST_F(ImportStatsLeague, BeyondAWeekIsRefusedUntilForcedAndLahmanFilesJoinTheirNames) {
  s().store.closeAll();
  const std::string league = dir.str(), fixtures = std::string(PENNANTRY_TEST_DIR) + "/statistics/";
  const std::vector<std::string> import = {"--dir", league, "--import-stats", "3", fixtures + "quantities.csv",
                                           fixtures + "innings.csv"};
  test::ProgramResult r = test::runPennantry(import, kEnv);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line : {"refused: quantities.csv line 2: column \"AB\": \"99999\" is more than the 60 a week can hold",
                           "Rows refused: 6\n  of them beyond what a week holds: 4",
                           "--force takes the rows beyond what a week holds"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  std::vector<std::string> forced = import;
  forced.insert(forced.end(), {"--replace", "--force"});
  r = test::runPennantry(forced, kEnv);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Players written: 4\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("--force takes"), std::string::npos) << r.output;

  r = test::runPennantry({"--dir", league, "--import-stats", "4", fixtures + "lahman_Pitching.csv",
                          fixtures + "lahman_People.csv"},
                         kEnv);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Players written: 2\nPlayers unknown to the player file: 0\n"), std::string::npos) << r.output;
  if (!test::haveDbfReader()) GTEST_SKIP() << "python3-dbfread is not installed";
  const auto records = test::dbfReaderRecords(league + "/PNXPLAY.4");
  ASSERT_EQ(records.size(), 2u);
  // [1] name, [7] innings, [11] saves... as writeCsv above reads them: play types 1-12 from [7].
  EXPECT_EQ(cell(records[0], 1), "HOPKINS, Shane");
  EXPECT_EQ(cell(records[0], 7), "13.1") << "40 outs";
  EXPECT_EQ(cell(records[0], 8), "12") << "strikeouts";
  EXPECT_EQ(cell(records[0], 13), "11") << "hits allowed, not singles";
  EXPECT_EQ(cell(records[0], 64), "01");
  EXPECT_EQ(cell(records[1], 1), "RIDDLE, Jose");
  EXPECT_EQ(cell(records[1], 7), "7.0");
}

}  // namespace
}  // namespace pn
