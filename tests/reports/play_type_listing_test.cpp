#include "listings/play_type_listing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/league_fixture.h"

namespace pn {
namespace {

// Compares a report file with golden/<name>.txt byte for byte; PENNANTRY_UPDATE_GOLDEN=1 writes
// it for review instead.
void expectReportGolden(const std::string& name, const std::string& actual) {
  namespace fs = std::filesystem;
  const fs::path file = fs::path(PENNANTRY_TEST_DIR) / "reports" / "golden" / (name + ".txt");
  const char* update = std::getenv("PENNANTRY_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    test::writeFile(file.string(), actual);
    return;
  }
  ASSERT_TRUE(fs::exists(file)) << "no golden " << file << " (run with PENNANTRY_UPDATE_GOLDEN=1)";
  EXPECT_EQ(test::readFile(file.string()), actual) << "report differs from " << file;
}

using PlayTypeListingTest = test::LeagueFixture;

TEST_F(PlayTypeListingTest, ListsBothColumnsToDisk) {
  s().league.playTypeNames[13] = "Holds";  // the listing reads the table from the file
  s().league.playTypeNames[27] = "Hit By Pitch";
  PlayTypeTableAccess(s().define, s().league, 2);
  s().league.playTypeNames[13] = "";
  keys("");
  EXPECT_TRUE(PrintPlayTypeReport(s(), output::Disk, "PLAYTYPE.PRN", "03"));
  expectReportGolden("play_types_listing", test::readFile(dir.file("PLAYTYPE.PRN")));
}

// Esc typed while the listing runs asks "ABORT REPORT"; Yes ends it, reported as not done.
TEST_F(PlayTypeListingTest, AbortedListingIsNotDone) {
  keys("<!Esc>Y<Enter>");
  EXPECT_FALSE(PrintPlayTypeReport(s(), output::Disk, "PLAYTYPE.PRN", "03"));
  const std::string text = test::readFile(dir.file("PLAYTYPE.PRN"));
  EXPECT_EQ(text.find("Innings Pitched"), std::string::npos);
}

}  // namespace
}  // namespace pn
