// A whole draft night through the real binary: a new league, twelve franchises set up through the
// setup menu, 25 serpentine rounds drafted by round, then the files read back by an independent
// dBASE reader (python3-dbfread).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace pn {
namespace {

constexpr int kFranchises = 12, kRounds = 25;

std::string capture(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

// The records of a data file as python3-dbfread returns them; field n of ours is element n - 2.
std::vector<std::vector<std::string>> readerRecords(const std::string& file) {
  const std::string out = capture("python3 '" + std::string(PENNANTRY_TEST_DIR) +
                                  "/support/dbfread_check.py' '" + file + "' 2>&1");
  std::vector<std::vector<std::string>> records;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("dbfread_check:", 0) == 0) ADD_FAILURE() << line;
    if (line.rfind("record [", 0) != 0) continue;
    std::vector<std::string> fields;
    for (size_t i = line.find('['); i < line.size(); ++i) {
      if (line[i] != '"') continue;
      std::string text;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        text += line[i];
      }
      fields.push_back(text);
    }
    records.push_back(fields);
  }
  return records;
}

// The franchise of each pick of a serpentine draft: 1..12, 12..1, ...
int serpentinePick(int n) {
  const int round = n / kFranchises, at = n % kFranchises;
  return round % 2 == 0 ? at + 1 : kFranchises - at;
}

TEST(DraftE2E, TwelveFranchisesDraftTwentyFiveSerpentineRounds) {
  if (std::system("python3 -c 'import sys; sys.path.append(\"/usr/lib/python3/dist-packages\"); "
                  "import dbfread' 2>/dev/null") != 0)
    GTEST_SKIP() << "python3-dbfread is not installed";
  test::TempDir dir;
  const std::string league = dir.file("league"), bin = PENNANTRY_BINARY;
  ASSERT_EQ(std::system((bin + " --new-league '" + league + "' >/dev/null").c_str()), 0);

  // Set-up: the league's name, serpentine order, warnings off, twelve franchises.
  std::string keys =
      "<F10>A<Enter><Enter>Hill Valley<Enter>"
      "D<Enter><Enter><Down><Enter>X<Enter>"
      "C<Enter>Y<Enter>"
      "B<Enter>A<Enter>";
  for (int f = 1; f <= kFranchises; ++f) keys += "Team " + std::to_string(f) + "<Enter><End>\n";
  keys += "<Esc>X<Enter>X<Enter>\n";
  // Draft night by round: each pick takes the first available player by name.
  keys += "B<Enter>A<Enter>\n";
  for (int n = 0; n < kFranchises * kRounds; ++n) keys += "<Enter><F1>\n";
  keys += "<Esc><Esc>\n";
  // Back in, the round and pick are read from the tallies.
  keys += "B<Enter>A<Enter><Dump><Esc><Esc>\n";
  test::writeFile(dir.file("keys.txt"), keys);
  const std::string dump = dir.file("screens.txt");
  ASSERT_EQ(std::system(("PENNANTRY_NOW=1994-04-04T10:00:00 " + bin + " --dir '" + league +
                         "' --keys '" + dir.file("keys.txt") + "' --screen-dump '" + dump + "'")
                            .c_str()),
            0);

  const std::string screens = test::readFile(dump);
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
    if (on) EXPECT_EQ(r[11], "N") << r[0];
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

}  // namespace
}  // namespace pn
