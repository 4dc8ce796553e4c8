// The league settings in DEFINE.DAT: columns as read and written, and records that are blank.
#include <gtest/gtest.h>

#include "league/settings.h"
#include "platform/io_faults.h"
#include "support/test_support.h"

namespace pn {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeFile(dir.file("DEFINE.DAT"), "");
    ASSERT_EQ(define.open(dir.file("DEFINE.DAT"), true), 0);
  }
  test::TempDir dir;
  DefineFile define;
  LeagueState state;
};

TEST_F(SettingsTest, BlankRecordsGiveTheDefaultsWithoutFailing) {
  LoadLeagueSettings(define, state);  // an empty file: every record reads as blanks
  EXPECT_EQ(state.leagueName, "LEAGUE NOT SET UP");
  EXPECT_EQ(state.currentWeekText, "0");
  EXPECT_EQ(state.currentWeek(), 0);
  EXPECT_EQ(state.latestWeek, 0);
  EXPECT_EQ(TwoDigits(""), "0");
  EXPECT_EQ(TwoDigits("7"), "07");
  EXPECT_EQ(TwoDigits("123"), "23");
}

// A batch's saves are synced once, at its end, and a sync that fails there is still reported.
TEST_F(SettingsTest, ABatchCommitsOnceAtItsEnd) {
  int reports = 0;
  define.onFailure([&](int) { ++reports; });
  {
    const DefineFile::Batch batch(define);
    SaveCurrentWeek(define, state, "7");
    io::setFaultPlan({io::Target::Settings, 0, 1});  // the first sync from here fails
    SaveLatestWeek(define, state, 8);
    EXPECT_EQ(io::syncsSeen(), 0);
    EXPECT_EQ(reports, 0);
  }
  EXPECT_EQ(io::syncsSeen(), 1);
  EXPECT_EQ(reports, 1);
  io::setFaultPlan({});
  EXPECT_EQ(define.read(define_record::CurrentWeek).substr(0, 2), "07");
}

// A batch ended with its commit begun asks the seam at once and reports a failed sync at the
// wait, once.
TEST_F(SettingsTest, ABatchEndedWithItsCommitBegunReportsAtTheWait) {
  int reports = 0;
  define.onFailure([&](int) { ++reports; });
  EXPECT_TRUE(define.waitCommit());  // none begun
  {
    DefineFile::Batch batch(define);
    SaveCurrentWeek(define, state, "7");
    io::setFaultPlan({io::Target::Settings, 0, 1});  // the first sync from here fails
    SaveLatestWeek(define, state, 8);
    batch.endWithCommitBegun();
    EXPECT_EQ(io::syncsSeen(), 1);
    EXPECT_EQ(reports, 0);
  }
  EXPECT_EQ(io::syncsSeen(), 1);  // the batch's end does not commit again
  EXPECT_FALSE(define.waitCommit());
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(define.waitCommit());
  EXPECT_EQ(reports, 1);
  io::setFaultPlan({});
  {
    DefineFile::Batch batch(define);
    SaveCurrentWeek(define, state, "9");
    batch.endWithCommitBegun();
  }
  EXPECT_TRUE(define.waitCommit());
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(define.read(define_record::LatestWeek).substr(0, 2), "08");
}

TEST_F(SettingsTest, SavedSettingsReadBackAtTheirColumns) {
  state.leagueName = "Hill Valley";
  state.suppressWarnings = "1";
  state.usePlayerValues = true;
  state.scoringMethod = 2;
  state.draftOrder = "2";
  state.monitorType = "3";
  state.draftLeagues = "N";
  state.printerKind = 2, state.paperSize = 3, state.laserSetting = "100", state.linesPerPage = 8;
  state.outputDevice = 3;
  state.record41Flag = "Y";
  SaveLeagueSettings(define, state);
  SaveCurrentWeek(define, state, "7");
  EXPECT_EQ(define.read(define_record::Output).substr(0, 8), "231008 3");  // one-digit lines at 6
  EXPECT_EQ(define.read(define_record::Options).substr(0, 3), "112");
  EXPECT_EQ(define.value(define_record::CurrentWeek, 1, 2), "07");
  LeagueState back;
  LoadLeagueSettings(define, back);
  EXPECT_EQ(back.leagueName, "Hill Valley");
  EXPECT_EQ(back.currentWeekText, "07");
  EXPECT_TRUE(back.usePlayerValues);
  EXPECT_EQ(back.scoringMethod, 2);
  EXPECT_EQ(back.linesPerPage, 8);
  EXPECT_EQ(back.laserSetting, "100");
  EXPECT_EQ(back.outputDevice, 3);
  EXPECT_EQ(back.record41Flag, "Y");
  EXPECT_EQ(define.read(define_record::Output).size(), 126u);
}

TEST_F(SettingsTest, SeasonStartDateAndDayNumbers) {
  define.write(define_record::SeasonStart, "04/10/94");
  LoadLeagueSettings(define, state);
  EXPECT_EQ(state.seasonYear, 1994);
  EXPECT_EQ(state.seasonStartDay, DayNumber(1994, 4, 10));
  EXPECT_EQ(DayNumber(1900, 1, 1), 2);
  EXPECT_EQ(DayNumber(1994, 4, 4), 34428);
  int y = 0, m = 0, d = 0;
  DateOfDayNumber(DayNumber(1994, 10, 2), y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 19941002);
  ASSERT_TRUE(ParseShortDate("01/02/05", y, m, d));
  EXPECT_EQ(y, 2005);
  ASSERT_TRUE(ParseShortDate("01/02/70", y, m, d));
  EXPECT_EQ(y, 1970);
  EXPECT_FALSE(ParseShortDate("13/02/70", y, m, d));
}

}  // namespace
}  // namespace pn
