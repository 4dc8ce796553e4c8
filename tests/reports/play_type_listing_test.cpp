#include "listings/play_type_listing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/league_fixture.h"
#include "support/report_request.h"

namespace pn {
namespace {

using PlayTypeListingTest = test::LeagueFixture;

TEST_F(PlayTypeListingTest, ListsBothColumnsToDisk) {
  s().league.playTypeNames[13] = "Holds";  // the listing reads the table from the file
  s().league.playTypeNames[27] = "Hit By Pitch";
  PlayTypeTableAccess(s().define, s().league, 2);
  s().league.playTypeNames[13] = "";
  keys("");
  EXPECT_TRUE(PrintPlayTypeReport(s(), test::Request(output::Disk, "PLAYTYPE.PRN", "03")));
  test::expectReportGolden("play_types_listing", test::readFile(dir.file("PLAYTYPE.PRN")));
}

// Esc typed while the listing runs asks "ABORT REPORT"; Yes ends it, reported as not done.
TEST_F(PlayTypeListingTest, AbortedListingIsNotDone) {
  keys("<!Esc>Y<Enter>");
  EXPECT_FALSE(PrintPlayTypeReport(s(), test::Request(output::Disk, "PLAYTYPE.PRN", "03")));
  const std::string text = test::readFile(dir.file("PLAYTYPE.PRN"));
  EXPECT_EQ(text.find("Innings Pitched"), std::string::npos);
}

}  // namespace
}  // namespace pn
