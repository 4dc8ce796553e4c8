// A commissioner's first evening through the real binary: a new league named, twelve franchises
// entered with owners and budgets, system divisions, a point rule, player values and the
// franchise list to disk; the files are read back by an independent dBASE reader
// (python3-dbfread).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/define_file.h"
#include "support/test_support.h"

namespace pn {
namespace {

const char* const kFranchises[] = {
    "Seattle Pilots",      "Boston Beaneaters",    "Brooklyn Robins",   "Hartford Dark Blues",
    "Troy Trojans",        "Providence Grays",     "Buffalo Bisons",    "Cleveland Spiders",
    "Louisville Colonels", "Washington Nationals", "Baltimore Orioles", "Milwaukee Brewers"};

std::string firstEvening() {
  std::string keys = "<F10>A<Enter><Enter>Hilltop Hardball League<Enter>\n";  // the name
  keys += "B<Enter>A<Enter>\n";                                             // add franchises
  for (int i = 0; i < 12; ++i)
    keys += std::string(kFranchises[i]) + "<Enter>y<Enter>" + std::to_string(250 + i) +
            "<Enter>Owner " + std::to_string(i + 1) + "<Enter>" + std::to_string(i + 1) +
            " Main St<Enter>Springfield, IL 62701<Enter>555" + std::to_string(1000 + i) +
            "<Enter><End>\n";
  keys += "<Esc>C<Enter>C<Enter>X<Enter>\n";  // the franchise list to disk
  keys += "I<Enter>Y<Enter><Enter>East<Enter>Central<Enter>West<Enter><Esc><Enter>\n";  // divisions
  keys += "H<Enter><Enter><Ins>2<Enter>15.200<Enter>.249<Enter>1<Enter><End><Esc><Esc>\n";  // a rule
  keys += "K<Enter>Y<Enter>25<Enter>12.50<Enter><Esc>\n";  // two player values
  return keys + "X<Enter>X<Enter>\n";
}

TEST(FirstEvening, SetsUpALeagueAnIndependentReaderSees) {
  if (!test::haveDbfReader()) GTEST_SKIP() << "python3-dbfread is not installed";
  test::TempDir dir;
  const std::string league = dir.file("league"), bin = PENNANTRY_BINARY;
  ASSERT_EQ(std::system((bin + " --new-league '" + league + "' >/dev/null").c_str()), 0);
  test::writeFile(dir.file("keys.txt"), firstEvening());
  ASSERT_EQ(std::system(("PENNANTRY_NOW=1994-04-04T10:00:00 " + bin + " --dir '" + league +
                         "' --keys '" + dir.file("keys.txt") + "'")
                            .c_str()),
            0);

  // Franchises: numbers 1..12 in order, names, dues, budgets, owners and normalised phones.
  const auto franchises = test::dbfReaderRecords(league + "/FRANCHIS.DAT");
  ASSERT_EQ(franchises.size(), 12u);
  for (size_t i = 0; i < 12; ++i) {
    const auto& f = franchises[i];
    ASSERT_GE(f.size(), 16u);
    EXPECT_EQ(f[0], std::to_string(i + 1));
    EXPECT_EQ(f[1], kFranchises[i]);
    EXPECT_EQ(f[2], "YES");
    EXPECT_EQ(f[3], "Owner " + std::to_string(i + 1));
    EXPECT_EQ(f[5], "Springfield, IL 62701");
    EXPECT_EQ(f[6], "555-" + std::to_string(1000 + i));
    EXPECT_EQ(f[15], std::to_string(250 + i));
  }

  // The settings: the name, system divisions with their names, a three-week playoff.
  DefineFile define;
  ASSERT_EQ(define.open(league + "/DEFINE.DAT", true), 0);
  EXPECT_EQ(define.value(1, 1, 25), "Hilltop Hardball League");
  EXPECT_EQ(define.value(29, 1, 60), "East                Central             West");
  EXPECT_EQ(define.value(31, 1, 2), "13");
  EXPECT_EQ(define.value(31, 5, 4), "2426");  // playoff weeks 24 to 26

  // The point rule, with the position's code and the play type's name copied in.
  bool found = false;
  for (const auto& r : test::dbfReaderRecords(league + "/POINTS.DAT"))
    if (r.size() >= 9 && r[5] == "02" && r[6] == "15" && r[2] == "0.200") {
      found = true;
      EXPECT_EQ(r[0], "C");
      EXPECT_EQ(r[1], "Batting Average");
      EXPECT_EQ(r[3], "0.249");
      EXPECT_EQ(r[4], "1");
      EXPECT_EQ(r[8], "1");
    }
  EXPECT_TRUE(found);

  // The first two players by name carry the values typed, 12.50 as 12.5.
  int valued = 0;
  for (const auto& p : test::dbfReaderRecords(league + "/PLAYERS.DAT")) {
    ASSERT_GE(p.size(), 16u);
    if (p[0] == "ABERNATHY, Craig") {
      EXPECT_EQ(p[15], "25");
      ++valued;
    } else if (p[0] == "ABERNATHY, Darren") {
      EXPECT_EQ(p[15], "12.5");
      ++valued;
    }
  }
  EXPECT_EQ(valued, 2);

  // The franchise list on disk: every franchise and budget, CR LF line ends.
  const std::string list = test::readFile(league + "/FRANLIST.PRN");
  for (const char* name : kFranchises) EXPECT_NE(list.find(name), std::string::npos) << name;
  size_t lines = 0, crlf = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == '\n') ++lines, crlf += i > 0 && list[i - 1] == '\r';
  EXPECT_GT(lines, 12u);
  EXPECT_EQ(crlf, lines);
}

}  // namespace
}  // namespace pn
