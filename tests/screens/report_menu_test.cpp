// "H!Fantasy Reports": entry, the menus, routing to the output devices, copies and the weekly set.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/report_catalogue.h"
#include "listings/play_type_listing.h"
#include "reports/report_menu.h"
#include "reports/report_runner.h"
#include "reports/report_set.h"
#include "reports/report_table.h"
#include "support/league_fixture.h"
#include "support/report_request.h"

namespace pn {
namespace {

class ReportMenuTest : public test::LeagueFixture {
 protected:
  // Runs the report function on a key script that must leave it.
  void run(const std::string& script) {
    keys(script);
    ASSERT_NO_THROW(RunReportMenu(s())) << "the script ended inside the report function";
  }
  MemoryPrinter& printer() { return static_cast<MemoryPrinter&>(*s().printer); }
  std::string file(const std::string& name) { return dir.file(name); }
};

TEST(ReportMenuWeeks, OfferedEndingWeek) {
  struct Case {
    int current, latest, offered;
  } cases[] = {{1, 1, 1}, {3, 3, 2}, {3, 5, 3}, {26, 26, 25}, {2, 2, 1}};
  for (const Case& c : cases) {
    LeagueState L;
    L.currentWeekText = TwoDigits(c.current);
    L.latestWeek = c.latest;
    EXPECT_EQ(OfferedEndingWeek(L), c.offered) << c.current << "/" << c.latest;
  }
}

TEST(ShippedReportCatalog, ThirtyThreeReportsWithDistinctFiles) {
  ReportCatalog c;
  std::string error;
  ASSERT_TRUE(ShippedReportCatalog(c, error)) << error;
  std::set<int> numbers;
  std::set<std::string> files;
  for (int r = 1; r <= kReportCount; ++r) {
    numbers.insert(c[static_cast<size_t>(r)].number);
    files.insert(c[static_cast<size_t>(r)].fileName);
    EXPECT_FALSE(c[static_cast<size_t>(r)].title.empty());
  }
  EXPECT_EQ(numbers.size(), 33u);
  EXPECT_EQ(files.size(), 33u);
  const std::string bytes = EncodeReportCatalog(c);
  EXPECT_EQ(bytes.size(), 1530u);
  ReportCatalog back;
  ASSERT_TRUE(DecodeReportCatalog(bytes, back));
  EXPECT_EQ(back[5].title, c[5].title);
  EXPECT_FALSE(DecodeReportCatalog(bytes.substr(0, 1529), back));
}

TEST_F(ReportMenuTest, NoFranchisesSaysSoAndLeaves) {
  run("<Dump>");
  EXPECT_TRUE(shown(0, "You Need to Set Up Some Franchises"));
}

TEST_F(ReportMenuTest, MissingCatalogueIsWrittenAndADamagedOneStops) {
  addFranchises(2);
  std::filesystem::remove(file(kReportCatalogueName));
  run("<Esc>");  // the week picker
  EXPECT_EQ(test::readFile(file(kReportCatalogueName)).size(), 1530u);

  test::writeFile(file(kReportCatalogueName), std::string(1000, ' '));
  run("<Dump><F10>");
  EXPECT_TRUE(shown(0, "REPTINFO.DAT"));
  EXPECT_FALSE(shown(0, "Select Ending Week For Reports"));
}

TEST_F(ReportMenuTest, MenuPromptAndEndingWeek) {
  addFranchises(2);
  s().league.currentWeekText = "03";
  s().league.latestWeek = 3;
  run("<Dump><Enter><Dump>X<Enter>");
  EXPECT_TRUE(shown(0, "Select Ending Week For Reports"));
  EXPECT_TRUE(shown(1, "FANTASY REPORTS"));
  EXPECT_TRUE(shown(1, "Select Option For Week 2 Ending April 17"));
  EXPECT_TRUE(shown(1, "Fantasy MLB Season Reports"));
  EXPECT_TRUE(std::filesystem::exists(file("FRANINFO.2")));
}

// Change week rebuilds the totals of the new week; an aborted rebuild ends the report function
// and leaves no cache.
TEST_F(ReportMenuTest, ChangeWeekAbortedEndsTheFunction) {
  addFranchises(2);
  s().league.currentWeekText = "02";
  s().league.latestWeek = 2;
  add(slot::PlayFile, {{2, "Able, Ace"}, {4, "01"}, {5, "1"}, {6, "02"}, {7, "01"}, {35, "5"}});
  s().store.closeFile(slot::PlayFile);
  run("<Enter>I<Enter><Down><Enter><!Esc>Y<Enter>");
  EXPECT_TRUE(std::filesystem::exists(file("FRANINFO.1")));
  EXPECT_FALSE(std::filesystem::exists(file("FRANINFO.2")));
}

// A report to disk from a sub-menu writes the catalogue's file, the same bytes as the routine
// writes on its own; the sub-menu comes back afterwards.
TEST_F(ReportMenuTest, DiskOutputFromTheSubMenu) {
  addFranchises(2);
  s().league.outputDevice = output::Disk;
  run("<Enter>B<Enter>C<Enter><Down><Dump>X<Enter>X<Enter>");
  EXPECT_TRUE(shown(0, "Player Point Assignments"));
  const std::string fromMenu = test::readFile(file("PLAYTYPE.PRN"));
  ASSERT_FALSE(fromMenu.empty());
  ASSERT_TRUE(PrintPlayTypeReport(s(), test::Request(output::Disk, "DIRECT.PRN")));
  EXPECT_EQ(fromMenu, test::readFile(file("DIRECT.PRN")));
}

// Every report of the menu prints: none falls back to "This function is not available yet.".
TEST(ReportTable, EveryReportHasItsRoutine) {
  for (int number = 1; number <= 33; ++number) {
    ASSERT_NE(FindReport(number), nullptr) << number;
    EXPECT_NE(FindReport(number)->run, nullptr) << number;
  }
  EXPECT_EQ(FindReport(34), nullptr);
}

// The point-assignment listing has nothing to print without rules: of three copies only the
// first is tried.
TEST_F(ReportMenuTest, CopiesStopAtTheFirstFailedRun) {
  addFranchises(2);
  emptyFile(slot::PointAssignmentFile);
  s().league.outputDevice = output::Printer;
  run("<Enter>B<Enter>A<Enter><Enter>3<Enter>X<Enter>X<Enter>");
  EXPECT_LE(printer().jobsBegun, 1);
  EXPECT_TRUE(printer().received.find("POINT ASSIGNMENTS") == std::string::npos);

  // With rules, the three copies print.
  keys("");
  open();
  s().league.outputDevice = output::Printer;
  add(slot::PointAssignmentFile, {{2, "1"}, {3, "01"}, {4, "01"}, {5, "0"}, {6, "10"}, {7, "5"}});
  s().store.closeFile(slot::PointAssignmentFile);
  run("<Enter>B<Enter>A<Enter><Enter>3<Enter>X<Enter>X<Enter>");
  EXPECT_EQ(printer().jobs.size(), 3u);
}

// Esc at "How Many Copies?" prints nothing; an empty entry beeps and asks again.
TEST_F(ReportMenuTest, CopiesEscapedPrintNothing) {
  addFranchises(2);
  s().league.outputDevice = output::Printer;
  run("<Enter>B<Enter>C<Enter><Enter><Dump><Esc>X<Enter>X<Enter>");
  EXPECT_TRUE(shown(0, "How Many Copies?"));
  EXPECT_EQ(printer().jobsBegun, 0);
}

TEST_F(ReportMenuTest, CustomizedSetBitOrderAndTheEmptySet) {
  addFranchises(2);
  // Records 1 (Weekly Winning) and 9 (Player Positions) ticked with F1, saved with End.
  run("<Enter>A<Enter>I<Enter><F1><Down><Down><Down><Down><Down><Down><Down><Down><F1><End>X<Enter>X<Enter>");
  std::string bytes = test::readFile(file(kReportSetName));
  ASSERT_EQ(bytes.size(), 10u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0x40);  // record 1: second bit of the first byte
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0x40);  // record 9: second bit of the second byte
  for (size_t i = 2; i < 10; ++i) EXPECT_EQ(bytes[i], 0);

  // Both unticked again: ten zero bytes, and the user-defined run runs nothing.
  s().league.outputDevice = output::Disk;
  run("<Enter>A<Enter>I<Enter><F1><Down><Down><Down><Down><Down><Down><Down><Down><F1><End>"
      "A<Enter><Dump>X<Enter>X<Enter>");
  EXPECT_EQ(test::readFile(file(kReportSetName)), std::string(10, '\0'));
  EXPECT_FALSE(std::filesystem::exists(file("PLAYTYPE.PRN")));
  EXPECT_TRUE(shown(0, "User Defined Weekly Reports"));
}

TEST_F(ReportMenuTest, UserDefinedSetRunsItsReportsInCatalogueOrder) {
  addFranchises(2);
  ReportBits set;
  set.set(10);  // Play-Types
  set.set(11);  // Division Setup
  ASSERT_TRUE(WriteReportSet(file(kReportSetName), set));
  s().league.outputDevice = output::Disk;
  run("<Enter>A<Enter>A<Enter>X<Enter>X<Enter>");
  EXPECT_TRUE(std::filesystem::exists(file("PLAYTYPE.PRN")));
  EXPECT_TRUE(std::filesystem::exists(file("DVSNSTUP.PRN")));
}

// F4 in the all-reports list: the ticked reports run, each with its own questions.
TEST_F(ReportMenuTest, AllReportsMultipleSelection) {
  addFranchises(2);
  s().league.outputDevice = output::Disk;
  // Record 12 is Mailing Labels (its layout question), 17 the MLB roster (three questions).
  std::string down11, down5;
  for (int i = 0; i < 11; ++i) down11 += "<Down>";
  for (int i = 0; i < 5; ++i) down5 += "<Down>";
  run("<Enter>H<Enter><Dump><F4>" + down11 + "<F1>" + down5 + "<F1><End>"
      "B<Enter><Enter><Enter>B<Enter><Esc>X<Enter>");
  EXPECT_TRUE(shown(0, "Mailing Labels"));
  EXPECT_TRUE(std::filesystem::exists(file("MAILLABL.PRN")));
  EXPECT_TRUE(std::filesystem::exists(file("MLBRSTR.PRN")));
}

}  // namespace
}  // namespace pn
