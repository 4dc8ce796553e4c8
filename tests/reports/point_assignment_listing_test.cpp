/*
 * Checks the point rule listing on disk, screen and printer. The scoringKinds string picks kind 1
 * (ranges), kind 2 (increments) or both, and its digit order is the listing order. One test lists
 * the shipped rules; the others clear them with emptyRules, and two of these then refill the file
 * with addRule through smallRuleSet.
 */
#include "listings/point_assignment_listing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "league/point_rules.h"
#include "support/league_fixture.h"
#include "support/report_request.h"

namespace pn {
namespace {

constexpr int kSlot = slot::PointAssignmentFile;

class PointAssignmentListingTest : public test::LeagueFixture {
 protected:
  // Replaces the shipped rules with an empty file.
  void emptyRules() {
    RecordStore& store = s().store;
    int st = 0;
    // The slot is closed before its data file and indexes, numbered from 1, are created anew
    // together, so no index keeps entries for the shipped rules. A failed ASSERT leaves only this
    // helper; the calling test runs on, already marked as failed.
    store.closeFile(kSlot);
    ASSERT_TRUE(store.createDataFile(kSlot, true, st));
    for (int k = 1; k <= store.entry(kSlot).indexCount; ++k)
      ASSERT_TRUE(store.createIndex(kSlot, k, true, st));
    store.closeFile(kSlot);
  }
  void addRule(int kind, int position, int type, const std::string& lower, const std::string& upper,
               int points, const std::string& quantity = "") {
    const LeagueState& L = s().league;
    Fields f(12);
    // The code and name are looked up by the same numbers that are stored below as two digits, so
    // both forms of a rule agree.
    f[point_field::PositionCode] = L.positionCodes[static_cast<size_t>(position)];
    f[point_field::PlayTypeName] = L.playTypeNames[static_cast<size_t>(type)];
    f[point_field::Lower] = lower;
    f[point_field::Upper] = upper;
    f[point_field::Points] = std::to_string(points);
    f[point_field::Position] = TwoDigits(position);
    f[point_field::PlayType] = TwoDigits(type);
    f[point_field::Tag] = "1234";
    f[point_field::Kind] = std::to_string(kind);
    // Stays blank for the kind 1 rules; kind 2 rules pass a value, such as "10" for type 16.
    f[point_field::Quantity] = quantity;
    RecordStore& store = s().store;
    int st = 0;
    int32_t record = 0;
    std::string text;
    ASSERT_TRUE(store.openFile(kSlot, true, st));
    ASSERT_TRUE(store.addRecordWithKeys(kSlot, f, record, text, st));
    store.closeFile(kSlot);
  }
  // A dozen rules of both kinds over three positions.
  void smallRuleSet() {
    emptyRules();
    addRule(1, 1, 1, "1.0", "2.2", 3);
    addRule(1, 1, 1, "3.0", "999.0", 9);
    addRule(1, 1, 9, "0.01", "2.49", 4);
    addRule(1, 1, 9, "7.00", "999.00", -4);
    addRule(1, 2, 15, "0.300", "1.000", 3);
    addRule(1, 7, 15, "0.300", "1.000", 3);
    addRule(2, 1, 2, "1", "999", 1, "1");
    addRule(2, 1, 11, "1", "999", -2, "1");
    addRule(2, 2, 16, "1", "999", 1, "10");
    addRule(2, 2, 20, "1", "999", 4, "1");
    addRule(2, 7, 20, "1", "999", 4, "1");
    addRule(2, 7, 22, "3", "12", 2, "1");
  }
};

// The shipped ranges, position by position, to disk.
TEST_F(PointAssignmentListingTest, ShippedRangesToDisk) {
  keys("");
  EXPECT_TRUE(PrintPointAssignmentReport(s(), test::Request(output::Disk, "POINTS.PRN", "01", {.scoringKinds = "1"})));
  test::expectReportGolden("point_assignment_ranges", test::readFile(dir.file("POINTS.PRN")));
}

// Both kinds in the order asked for, increments first.
TEST_F(PointAssignmentListingTest, KindsInTheOrderGiven) {
  smallRuleSet();
  keys("");
  // Output to the screen also leaves its text in POINTS.PRN, which is what is compared.
  EXPECT_TRUE(PrintPointAssignmentReport(s(), test::Request(output::Screen, "POINTS.PRN", "02", {.scoringKinds = "21"})));
  test::expectReportGolden("point_assignment_both", test::readFile(dir.file("POINTS.PRN")));
}

// On the printer a full page goes on on a new one under the page heading and the heading of the
// kind being listed.
TEST_F(PointAssignmentListingTest, PageBreaksOnThePrinter) {
  smallRuleSet();
  // Short enough to spread the twelve rules over four pages.
  s().league.linesPerPage = 14;
  keys("");
  EXPECT_TRUE(PrintPointAssignmentReport(s(), test::Request(output::Printer, "", "02", {.scoringKinds = "12"})));
  auto* printer = dynamic_cast<MemoryPrinter*>(s().printer.get());
  ASSERT_NE(printer, nullptr);
  ASSERT_EQ(printer->jobs.size(), 1u);
  const std::string job = printer->jobs[0];
  // Four pages, none longer than the lines-per-page setting, the last one ended by a form feed.
  std::vector<std::string> pages;
  // Each form feed closes a page, so "a\fb\f" gives "a" and "b". Text after the last one would not
  // be collected, hence the separate check of the job's last character.
  for (size_t at = 0, ff; (ff = job.find('\f', at)) != std::string::npos; at = ff + 1)
    pages.push_back(job.substr(at, ff - at));
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(job.back(), '\f');
  for (size_t i = 0; i < pages.size(); ++i) {
    size_t lines = 0;
    // Moves 2 past each CR LF so that the same line end is not counted again.
    for (size_t at = 0; (at = pages[i].find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_LE(lines, 14u) << "page " << i + 1;
    EXPECT_NE(pages[i].find("Page: " + std::to_string(i + 1)), std::string::npos);
  }
  test::expectReportGolden("point_assignment_pages", job);
}

TEST_F(PointAssignmentListingTest, NothingWithoutRules) {
  emptyRules();
  keys("");
  // Both kinds are asked for and neither has a rule: the call must return false and leave no
  // output file.
  EXPECT_FALSE(PrintPointAssignmentReport(s(), test::Request(output::Disk, "POINTS.PRN", "01", {.scoringKinds = "12"})));
  EXPECT_FALSE(std::filesystem::exists(dir.file("POINTS.PRN")));
}

}  // namespace
}  // namespace pn
