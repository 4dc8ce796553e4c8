// The league settings in DEFINE.DAT: columns as read and written, and records that are blank.
#include <gtest/gtest.h>

#include "league/settings.h"
#include "platform/io_faults.h"
#include "support/test_support.h"

namespace pn {
namespace {

// Checks how league settings pass between a LeagueState and the fixed columns of DEFINE.DAT, and
// when a failed sync is reported. The fixture gives each test an open, empty file and a fresh
// state. Tests save through the Save functions, then look at the raw columns or load them again.
// The batch tests also set a fault plan and count syncs through free functions in io, so they
// clear the plan before going on. SettingsFault is checked on states built in memory, without a
// file.
class SettingsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so no test works on a file that did not
  // open.
  void SetUp() override {
    test::writeFile(dir.file("DEFINE.DAT"), "");
    ASSERT_EQ(define.open(dir.file("DEFINE.DAT"), true), 0);
  }
  // Declared before define, so it is destroyed after it and the directory object outlives the open
  // file.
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
  // An empty text gives a single "0", not "00"; other texts are padded to two digits or cut to
  // their last two.
  EXPECT_EQ(TwoDigits(""), "0");
  EXPECT_EQ(TwoDigits("7"), "07");
  EXPECT_EQ(TwoDigits("123"), "23");
}

// A batch's saves are synced once, at its end, and a sync that fails there is still reported.
TEST_F(SettingsTest, ABatchCommitsOnceAtItsEnd) {
  int reports = 0;
  define.onFailure([&](int) { ++reports; });
  {
    // The batch needs a name: a temporary would end on this line and the saves below would fall
    // outside it. Its destructor does the commit.
    const DefineFile::Batch batch(define);
    SaveCurrentWeek(define, state, "7");
    io::setFaultPlan({io::Target::Settings, 0, 1});  // the first sync from here fails
    SaveLatestWeek(define, state, 8);
    // Both saves are done, yet no sync was asked for, so the planned fault has had nothing to hit.
    EXPECT_EQ(io::syncsSeen(), 0);
    EXPECT_EQ(reports, 0);
  }
  // Two saves, one sync. A destructor returns nothing, so its failure can only be seen through the
  // onFailure callback.
  EXPECT_EQ(io::syncsSeen(), 1);
  EXPECT_EQ(reports, 1);
  io::setFaultPlan({});
  // The failed sync does not undo the write: the record still reads back, with "7" padded to its
  // two columns.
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
    // Asks for the sync now but keeps its result: the failure is already certain, yet reports
    // stays 0 until waitCommit.
    batch.endWithCommitBegun();
    EXPECT_EQ(io::syncsSeen(), 1);
    EXPECT_EQ(reports, 0);
  }
  EXPECT_EQ(io::syncsSeen(), 1);  // the batch's end does not commit again
  EXPECT_FALSE(define.waitCommit());
  EXPECT_EQ(reports, 1);
  // The first wait used up the failure, so a second has nothing left to tell: it returns true and
  // reports stays 1.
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
  // Written in the first batch, whose sync failed, and still there after the second.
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
  // Column 1 is the printer kind, 2 the paper size, 3 to 5 the laser setting, 6 and 7 the lines
  // per page, 8 the output device. With 8 lines the digit stands in column 6 and column 7 stays
  // blank.
  EXPECT_EQ(define.read(define_record::Output).substr(0, 8), "231008 3");  // one-digit lines at 6
  EXPECT_EQ(define.read(define_record::Options).substr(0, 3), "112");
  EXPECT_EQ(define.value(define_record::CurrentWeek, 1, 2), "07");
  // A fresh state, so the values compared below can only have come from the file.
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
  // A read gives the whole 126-character record, however few columns were filled.
  EXPECT_EQ(define.read(define_record::Output).size(), 126u);
}

TEST_F(SettingsTest, SeasonStartDateAndDayNumbers) {
  define.write(define_record::SeasonStart, "04/10/94");
  LoadLeagueSettings(define, state);
  EXPECT_EQ(state.seasonYear, 1994);
  EXPECT_EQ(state.seasonStartDay, DayNumber(1994, 4, 10));
  // Day 0 is therefore 30 December 1899, and 4 April 1994 is day 34428.
  EXPECT_EQ(DayNumber(1900, 1, 1), 2);
  EXPECT_EQ(DayNumber(1994, 4, 4), 34428);
  int y = 0, m = 0, d = 0;
  DateOfDayNumber(DayNumber(1994, 10, 2), y, m, d);
  // Packs the date into one number, so a single comparison covers year, month and day.
  EXPECT_EQ(y * 10000 + m * 100 + d, 19941002);
  // Two-digit years are split between centuries: 05 is 2005, while 70 and 94 fall in the 1900s.
  ASSERT_TRUE(ParseShortDate("01/02/05", y, m, d));
  EXPECT_EQ(y, 2005);
  ASSERT_TRUE(ParseShortDate("01/02/70", y, m, d));
  EXPECT_EQ(y, 1970);
  EXPECT_FALSE(ParseShortDate("13/02/70", y, m, d));
}

// Settings outside what the league can hold name their record; those inside give nothing.
TEST(SettingsFault, NamesTheRecordOfASettingOutOfRange) {
  LeagueState valid;
  valid.seasonLength = 26;
  valid.currentWeekText = "05";
  valid.latestWeek = 5;
  valid.printerKind = valid.paperSize = 1;
  valid.linesPerPage = 60;
  valid.outputDevice = 2;
  valid.seasonStartText = "04/10/94";
  // Must hold before the cases run: each changes a copy of this state, and its fault has to come
  // from that change alone.
  ASSERT_EQ(SettingsFault(valid), "");
  // A case may break two settings at once: with a season of 4 weeks, current week 05 and latest
  // week 5 are both too late, and the current week is the one named.
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*change)(LeagueState&);
    const char* fault;  // "" when in range
  } cases[] = {
      {"current week 99", [](LeagueState& s) { s.currentWeekText = "99"; },
       "DEFINE.DAT record 18: current week 99 is not 1 to 26"},
      {"current week -1", [](LeagueState& s) { s.currentWeekText = "-1"; },
       "DEFINE.DAT record 18: current week -1 is not 1 to 26"},
      {"current week blank", [](LeagueState& s) { s.currentWeekText = " "; },
       "DEFINE.DAT record 18: current week (blank) is not 1 to 26"},
      {"current week past a shortened season", [](LeagueState& s) { s.seasonLength = 4; },
       "DEFINE.DAT record 18: current week 05 is not 1 to 4"},
      {"latest week 0", [](LeagueState& s) { s.latestWeek = 0; }, "DEFINE.DAT record 23: latest week 0 is not 1 to 26"},
      {"latest week 27", [](LeagueState& s) { s.latestWeek = 27; }, "record 23: latest week 27"},
      {"week 1 of a season of no weeks",
       [](LeagueState& s) { s.seasonLength = 0, s.currentWeekText = "01", s.latestWeek = 1; }, ""},
      {"season length 30", [](LeagueState& s) { s.seasonLength = 30; }, "record 31: season length 30 is not 0 to 26"},
      {"division mode 3", [](LeagueState& s) { s.divisionMode = 3; }, "record 31: division mode 3"},
      {"first playoff week -1", [](LeagueState& s) { s.firstPlayoffWeek = -1; }, "record 31: first playoff week -1"},
      {"printer kind 0", [](LeagueState& s) { s.printerKind = 0; }, "record 40: printer kind 0 is not 1 to 2"},
      {"lines per page 5", [](LeagueState& s) { s.linesPerPage = 5; }, "record 40: lines per page 5 is not 20 to 99"},
      {"output device 4", [](LeagueState& s) { s.outputDevice = 4; }, "record 40: output device 4 is not 1 to 3"},
      {"season start no date", [](LeagueState& s) { s.seasonStartText = "13/45/94"; },
       "DEFINE.DAT record 42: season start \"13/45/94\" is no date"},
  };
  for (const Case& c : cases) {
    LeagueState s = valid;
    c.change(s);
    const std::string fault = SettingsFault(s);
    // Empty needs its own exact comparison: find("") succeeds on every string and would let an
    // unexpected fault pass.
    if (*c.fault == 0)
      EXPECT_EQ(fault, "") << c.what;
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
  }
}

}  // namespace
}  // namespace pn
