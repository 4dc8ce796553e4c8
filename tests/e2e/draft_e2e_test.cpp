// Roster moves through the real binary: a new league with its franchises set up through the setup
// menu, a draft by round, then lineups, a trade, a release and the disabled list; the files are
// read back by an independent dBASE reader (python3-dbfread).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace pn {
namespace {

constexpr int kFranchises = 12, kRounds = 25;

// The records of a data file as python3-dbfread returns them; field n of ours is element n - 2.
std::vector<std::vector<std::string>> readerRecords(const std::string& file) {
  return test::dbfReaderRecords(file);
}

bool haveReader() { return test::haveDbfReader(); }

// The keys that name the league, set the draft order (serpentine or not), turn the warnings off
// and add franchises "Team 1".."Team n", ending at the main menu.
std::string setUpLeague(int franchises, bool serpentine) {
  std::string keys = "<F10>A<Enter><Enter>Hill Valley<Enter>";
  keys += serpentine ? "D<Enter><Enter><Down><Enter>X<Enter>" : "";
  keys += "C<Enter>Y<Enter>B<Enter>A<Enter>";
  for (int f = 1; f <= franchises; ++f) keys += "Team " + std::to_string(f) + "<Enter><End>\n";
  return keys + "<Esc>X<Enter>X<Enter>\n";
}

// Draft night by round: each pick takes the first available player by name.
std::string draftByRound(int picks) {
  std::string keys = "B<Enter>A<Enter>\n";
  for (int n = 0; n < picks; ++n) keys += "<Enter><F1>\n";
  return keys + "<Esc><Esc>\n";
}

// Runs the binary on the league with the keys; the screen dumps come back.
std::string runKeys(const test::TempDir& dir, const std::string& league, const std::string& keys) {
  test::writeFile(dir.file("keys.txt"), keys);
  const std::string dump = dir.file("screens.txt");
  std::filesystem::remove(dump);
  EXPECT_EQ(std::system(("PENNANTRY_NOW=1994-04-04T10:00:00 " + std::string(PENNANTRY_BINARY) +
                         " --dir '" + league + "' --keys '" + dir.file("keys.txt") +
                         "' --screen-dump '" + dump + "'")
                            .c_str()),
            0);
  return test::readFile(dump);
}

// The franchise of each pick of a serpentine draft: 1..12, 12..1, ...
int serpentinePick(int n) {
  const int round = n / kFranchises, at = n % kFranchises;
  return round % 2 == 0 ? at + 1 : kFranchises - at;
}

TEST(DraftE2E, TwelveFranchisesDraftTwentyFiveSerpentineRounds) {
  if (!haveReader()) GTEST_SKIP() << "python3-dbfread is not installed";
  test::TempDir dir;
  const std::string league = dir.file("league"), bin = PENNANTRY_BINARY;
  ASSERT_EQ(std::system((bin + " --new-league '" + league + "' >/dev/null").c_str()), 0);
  // Back in after the draft, the round and pick are read from the tallies.
  const std::string screens =
      runKeys(dir, league,
              setUpLeague(kFranchises, true) + draftByRound(kFranchises * kRounds) +
                  "B<Enter>A<Enter><Dump><Esc><Esc>\n");

  const std::string back = screens.substr(0, screens.find("--\n"));
  EXPECT_NE(back.find("CURRENT ROUND 26"), std::string::npos) << back;
  EXPECT_NE(back.find("CURRENT PICK 12"), std::string::npos) << back;
  EXPECT_NE(back.find("Fran:  Team 12"), std::string::npos) << back;

  // Play file: one week-1 record per pick, benched, 25 per franchise.
  const auto plays = readerRecords(league + "/PLAYFILE.DAT");
  ASSERT_EQ(plays.size(), static_cast<size_t>(kFranchises * kRounds));
  std::map<std::string, int> perFranchise;
  std::map<std::string, std::string> franchiseOf;  // name + position -> franchise
  for (const auto& r : plays) {
    ASSERT_GE(r.size(), 9u);
    EXPECT_EQ(r[4], "01");  // week
    EXPECT_EQ(r[3], "0");   // benched
    ++perFranchise[r[2]];
    franchiseOf[r[0] + "/" + r[5]] = r[2];
  }
  ASSERT_EQ(perFranchise.size(), static_cast<size_t>(kFranchises));
  for (const auto& [f, n] : perFranchise) EXPECT_EQ(n, kRounds) << f;

  // Player file: exactly the drafted players carry the flag, released "N".
  int drafted = 0;
  for (const auto& r : readerRecords(league + "/PLAYERS.DAT")) {
    ASSERT_GE(r.size(), 16u);
    const bool on = franchiseOf.count(r[0] + "/" + r[8]) > 0;
    EXPECT_EQ(r[5], on ? "1" : "0") << r[0];
    if (on) {
      EXPECT_EQ(r[11], "N") << r[0];
    }
    drafted += r[5] == "1";
  }
  EXPECT_EQ(drafted, kFranchises * kRounds);

  // Transactions: one "DRAFTED" per pick, in serpentine order, each naming the player's franchise.
  const auto moves = readerRecords(league + "/TRANSACT.DAT");
  ASSERT_EQ(moves.size(), static_cast<size_t>(kFranchises * kRounds));
  for (size_t n = 0; n < moves.size(); ++n) {
    const auto& t = moves[n];
    ASSERT_GE(t.size(), 10u);
    EXPECT_EQ(t[0], "1");  // week
    EXPECT_EQ(t[1], "1");  // drafted
    EXPECT_EQ(t[5], std::to_string(serpentinePick(static_cast<int>(n)))) << n;
    EXPECT_EQ(franchiseOf[t[2] + "/" + t[3]], (t[5].size() == 1 ? "0" : "") + t[5]) << t[2];
    EXPECT_EQ(t[7], "34428");  // 4 April 1994
  }
}

// Four franchises draft five rounds in the same order (franchise 1 takes ABERNATHY, Craig, 2
// ABERNATHY, Darren, 3 ABERNATHY, John, 4 ABERNATHY, Wade, ...); then franchise 1 starts Craig and
// trades him to 2, franchise 3 releases John and franchise 4 puts Wade on the disabled list.
TEST(RosterE2E, LineupTradeReleaseAndDisabledListOverADraftedLeague) {
  if (!haveReader()) GTEST_SKIP() << "python3-dbfread is not installed";
  test::TempDir dir;
  const std::string league = dir.file("league");
  ASSERT_EQ(std::system((std::string(PENNANTRY_BINARY) + " --new-league '" + league + "' >/dev/null").c_str()), 0);
  runKeys(dir, league,
          setUpLeague(4, false) + draftByRound(20) +
              "C<Enter><Enter><Enter><Esc><Esc>\n"                    // start Craig
              "D<Enter><Enter><Enter><Enter><F10><Esc><Esc>\n"        // trade him from 1 to 2:
                                                                      // 1's lineup is short
              "E<Enter><Down><Down><Enter><Enter><Esc><Esc>\n"        // franchise 3 waives John
              "F<Enter><Down><Down><Down><Enter><Enter><Esc><Esc>\n"); // 4 puts Wade on the list

  std::map<std::string, std::vector<std::string>> plays;
  for (const auto& r : readerRecords(league + "/PLAYFILE.DAT")) plays[r.at(0)] = r;
  ASSERT_EQ(plays.size(), 20u);
  auto franchiseAndStatus = [&](const std::string& name) {
    return plays[name].at(2) + "/" + plays[name].at(3);
  };
  EXPECT_EQ(franchiseAndStatus("ABERNATHY, Craig"), "02/0");  // traded after starting: benched
  EXPECT_EQ(franchiseAndStatus("ABERNATHY, John"), "/");
  EXPECT_EQ(franchiseAndStatus("ABERNATHY, Wade"), "04/3");
  EXPECT_EQ(franchiseAndStatus("ABERNATHY, Darren"), "02/0");

  for (const auto& r : readerRecords(league + "/PLAYERS.DAT")) {
    if (r.at(0) == "ABERNATHY, John") {
      EXPECT_EQ(r.at(5), "0");   // drafted
      EXPECT_EQ(r.at(10), "03");  // released from
      EXPECT_EQ(r.at(11), "Y");
      EXPECT_EQ(r.at(12), "01");  // in week 1
    } else if (r.at(0) == "ABERNATHY, Craig") {
      EXPECT_EQ(r.at(5), "1");
    }
  }

  const auto moves = readerRecords(league + "/TRANSACT.DAT");
  ASSERT_EQ(moves.size(), 24u);
  // action, name, second franchise, franchise
  const std::vector<std::vector<std::string>> want = {{"5", "ABERNATHY, Craig", "", "01"},
                                                      {"3", "ABERNATHY, Craig", "2", "1"},
                                                      {"4", "ABERNATHY, John", "", "3"},
                                                      {"7", "ABERNATHY, Wade", "", "04"}};
  for (size_t i = 0; i < want.size(); ++i) {
    const auto& t = moves.at(20 + i);
    EXPECT_EQ((std::vector<std::string>{t.at(1), t.at(2), t.at(4), t.at(5)}), want[i]) << i;
  }
}

}  // namespace
}  // namespace pn
