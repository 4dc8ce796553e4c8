/*
 * Prints the weekly play listing to disk and checks its order, its totals line and its whole text
 * against a golden file. SetUp fills week 6 with four plays through addPlay, print runs the report
 * in the order asked for, and each test reads the resulting file back. The key script is empty, so
 * the report has to finish without input.
 */
#include "listings/play_edit_report.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "league/settings.h"
#include "league/week_play.h"
#include "support/league_fixture.h"
#include "support/report_request.h"

namespace pn {
namespace {

class PlayEditReportTest : public test::LeagueFixture {
 protected:
  void SetUp() override {
    LeagueFixture::SetUp();
    // Week 6 agrees with the "06" that print() asks for.
    SetWeekPlayFile(s().store, 6);
    emptyFile(slot::WeekPlayFile);
    s().league.outputDevice = output::Disk;
    s().league.paperSize = 2;  // no printer codes in the file
    // A pitcher and two hitters: innings add in thirds, the totals' ERA and AVG are derived.
    addPlay("WOLFE, Chad", 1, "P", "Rangers",
            {{1, "6.2"}, {2, "7"}, {3, "2"}, {5, "1"}, {7, "5"}, {9, "2.70"}, {11, "2"}});
    // The plays go in sorted neither by name, by position (1, 7, 5, 1) nor by team, so each order
    // tested has to come from the report.
    addPlay("BARLOW, Pedro", 7, "OF", "Red Sox",
            {{15, "0.292"}, {16, "24"}, {17, "6"}, {18, "1"}, {22, "1"}, {24, "2"}});
    addPlay("ASHFORD, Dan", 5, "3B", "Tigers", {{15, "0.250"}, {16, "16"}, {17, "2"}, {18, "2"}, {26, "1"}});
    addPlay("YATES, Adam", 1, "P", "Expos", {{1, "5.2"}, {2, "4"}, {7, "8"}, {9, "6.35"}, {11, "4"}});
  }
  void addPlay(const std::string& name, int position, const std::string& code, const std::string& team,
               const std::vector<std::pair<int, std::string>>& quantities) {
    std::vector<std::pair<int, std::string>> v = {{week_play_field::Name, name},
                                                  {week_play_field::PositionNumber, TwoDigits(position)},
                                                  {week_play_field::PositionCode, code},
                                                  {week_play_field::Team, team},
                                                  {week_play_field::TeamSortKey, team}};
    // Quantities are keyed by play type number; a type left out gets no value here, such as type 1
    // for the hitters.
    for (const auto& [t, q] : quantities) v.push_back({WeekPlayQuantityField(t), q});
    add(slot::WeekPlayFile, v);
  }
  bool print(int order) {
    return PrintPlayEditReport(s(), test::Request(output::Disk, kPlayEditFile, "06", {.order = order}));
  }
};

TEST_F(PlayEditReportTest, ListsThePlaysUnderTheHeadingWithTotals) {
  keys("");
  ASSERT_TRUE(print(play_edit::ByName));
  test::expectReportGolden("play_edit_report", test::readFile(dir.file(kPlayEditFile)));
}

TEST_F(PlayEditReportTest, OrdersByPositionAndByTeam) {
  keys("");
  ASSERT_TRUE(print(play_edit::ByPosition));
  std::string text = test::readFile(dir.file(kPlayEditFile));
  EXPECT_LT(text.find("WOLFE"), text.find("BARLOW"));  // pitchers (1) before outfielders (7)
  EXPECT_LT(text.find("ASHFORD"), text.find("BARLOW"));
  ASSERT_TRUE(print(play_edit::ByTeam));
  text = test::readFile(dir.file(kPlayEditFile));
  EXPECT_LT(text.find("YATES"), text.find("WOLFE"));  // Expos, Rangers, Red Sox, Tigers
  EXPECT_LT(text.find("WOLFE"), text.find("BARLOW"));
  EXPECT_LT(text.find("BARLOW"), text.find("ASHFORD"));
}

// Season-sized totals wider than their labels: every figure whole, a blank at least between two.
TEST_F(PlayEditReportTest, WideTotalsKeepABlankBetweenFigures) {
  // Drops the four plays from SetUp, so the totals are this one play's figures.
  emptyFile(slot::WeekPlayFile);
  addPlay("BARLOW, Pedro", 7, "OF", "Red Sox",
          {{16, "8664"}, {17, "1651"}, {18, "310"}, {19, "41"}, {20, "205"}, {21, "12"}, {22, "150"},
           {23, "610"}, {24, "980"}, {25, "1010"}, {26, "115"}});
  keys("");
  ASSERT_TRUE(print(play_edit::ByName));
  const std::string text = test::readFile(dir.file(kPlayEditFile));
  const size_t at = text.find("Report Totals");
  ASSERT_NE(at, std::string::npos);
  // 13 is the length of "Report Totals"; the slice runs from there to the end of that line.
  std::istringstream line(text.substr(at + 13, text.find("\r\n", at) - at - 13));
  // Splits on blanks: two figures that touched would be read as one, and the count would fall
  // below 24.
  std::vector<std::string> figures{std::istream_iterator<std::string>(line), {}};
  ASSERT_EQ(figures.size(), 24u) << text.substr(at, 150);
  // Skips the first 13 figures; the other 11 are types 16 to 26 in order.
  EXPECT_EQ(std::vector<std::string>(figures.begin() + 13, figures.end()),
            (std::vector<std::string>{"8664", "1651", "310", "41", "205", "12", "150", "610", "980", "1010", "115"}));
}

}  // namespace
}  // namespace pn
