#include <gtest/gtest.h>

#include "support/ui_harness.h"

namespace pn {
namespace {
using test::UiHarness;

TEST(UiFurniture, TitleBlockAndKeyLines) {
  UiHarness h;
  h.league.currentWeekText = "07";
  h.league.latestWeek = 9;
  h.ui.titleBlock("MAIN MENU");
  h.ui.keyLines(" ", "F1=Help!F2=Change Week!", "ESC!F1=SELECT/DE-SELECT!END=SAVE SELECTIONS");
  h.expectGolden("ui_title_block");

  // Background: shade 177 in grey on blue.
  EXPECT_EQ(h.ch(12, 1), 177);
  EXPECT_EQ(h.attr(12, 1), 23);
  EXPECT_EQ(h.attr(23, 40), 23);  // a line of one blank restores the background
  // Key names in the key line colour, "=" and the text in the key text colour.
  EXPECT_EQ(h.text(24, 4, 10), "F1=Help");
  EXPECT_EQ(h.attr(24, 4), 48);
  EXPECT_EQ(h.attr(24, 5), 48);
  EXPECT_EQ(h.attr(24, 6), 49);
  EXPECT_EQ(h.attr(24, 10), 49);
  EXPECT_EQ(h.attr(25, 4), 48);  // "ESC" has no "=": all in the key line colour
  for (int col : {2, 27, 54, 79}) EXPECT_EQ(h.ch(24, col), 179) << col;
}

TEST(UiFurniture, EmptyTitleGivesFourRowsAndEmptyKeyLineLeavesRow) {
  UiHarness h;
  h.ui.titleBlock("");
  h.ui.keyLines("", "", "");
  EXPECT_EQ(h.ch(4, 1), 200);  // the box closes on row 4
  EXPECT_EQ(h.ch(5, 1), 177);
  EXPECT_EQ(h.row(4).find("Week:"), std::string::npos);
  EXPECT_EQ(h.ch(25, 40), 177);
}

TEST(UiFurniture, DateAndSeasonComeFromClockAndSeasonStart) {
  UiHarness h;
  h.system.clock = DateTime{2003, 1, 6, 9, 0, 0, 1};
  h.league.seasonYear = 2003;
  h.league.currentWeekText = "12";
  h.league.latestWeek = 12;
  h.ui.titleBlock("REPORTS");
  EXPECT_EQ(h.text(2, 3, 24), "Monday January 6, 2003");
  EXPECT_EQ(h.text(2, 67, 77), "2003 Season");
  EXPECT_EQ(h.text(4, 3, 17), "Week: 12 of 12 ");
  EXPECT_EQ(h.text(4, 73, 77), "FV2.4");
}

TEST(UiColours, SchemesFollowMonitorType) {
  UiHarness h;
  const uint8_t colourSet1[5] = {16, 27, 63, 31, 116};
  const Role roles[5] = {Role::Frame, Role::Title, Role::Field, Role::Text, Role::Bar};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(h.ui.colour(roles[i], 1), colourSet1[i]);
  EXPECT_EQ(h.ui.colour(Role::Bar, 9), 63);
  EXPECT_EQ(h.ui.keyLineColour(), 48);
  EXPECT_EQ(h.ui.errorTextColour(), 111);

  h.ui.chooseScheme("2");
  const uint8_t mono[5] = {6, 7, 120, 15, 120};
  for (int set = 0; set <= 10; ++set)
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.ui.colour(roles[i], set), mono[i]) << set;
  EXPECT_EQ(h.ui.keyLineColour(), 112);
  EXPECT_EQ(h.ui.keyLineTextColour(), 7);
  EXPECT_EQ(h.ui.errorFrameColour(), 7);
  EXPECT_EQ(h.ui.errorTextColour(), 6);

  h.ui.chooseScheme("1");  // anything but "2" is colour
  EXPECT_FALSE(h.ui.monochrome());
  EXPECT_EQ(h.ui.colour(Role::Field, 0), 79);
}

}  // namespace
}  // namespace pn
