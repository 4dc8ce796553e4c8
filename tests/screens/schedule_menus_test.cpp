// "J!Scheduling": the kind of schedule, the custom scheduling menus and the season weeks.
#include <gtest/gtest.h>

#include "league/schedule.h"
#include "schedule/scheduling.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class ScheduleMenus : public test::LeagueFixture {
 protected:
  void SetUp() override {
    test::LeagueFixture::SetUp();
    nameFranchises({"Aces", "Bears", "Colts", "Dukes", "Eagles", "Foxes", "Giants", "Hawks"});
  }
  // Record 31 from column 4: custom flag, first and last playoff week, season length.
  std::string scheduleSettings() { return s().define.value(define_record::DivisionSettings, 4, 7); }
  void playoffs(int first, int last) {
    s().league.firstPlayoffWeek = first;
    s().league.lastPlayoffWeek = last;
    DivisionSettingsAccess(s().define, s().league, 2);
  }
};

TEST_F(ScheduleMenus, CustomSchedulesAreStoredAndOpenTheCustomSchedulingMenu) {
  keys("B<Enter><Dump>X<Enter>");
  Scheduling(s());
  ASSERT_EQ(dumps.size(), 1u);
  test::UiHarness::expectGolden("schedule_custom_menu", dumps[0]);
  EXPECT_TRUE(s().league.customSchedule);
  EXPECT_EQ(scheduleSettings(), "1000026");
  EXPECT_TRUE(keyboard.empty());
}

// Choosing custom schedules leaves the custom weeks in place at once, a copy of the system
// schedule: the listing of F4 right after shows the schedule in force, not empty weeks.
TEST_F(ScheduleMenus, CustomSchedulesStartAsTheSystemScheduleAndListIt) {
  ASSERT_FALSE(CustomScheduleExists(s().define));
  keys("B<Enter><F4><Enter><Enter>C<Enter>X<Enter>");
  Scheduling(s());
  EXPECT_TRUE(keyboard.empty());
  const SeasonSchedule custom = LoadSeasonSchedule(s().define, s().league, true);
  EXPECT_EQ(custom, SystemSchedule(s().define, 8, 26));
  ASSERT_FALSE(custom[1].empty());
  const std::string byWeek = test::readFile(s().path("WEEKSCHD.PRN"));
  // Week 1 is the left half under its heading; its first line is the first match-up.
  size_t line = byWeek.find("Week 1 -");
  ASSERT_NE(line, std::string::npos);
  for (int skip = 0; skip < 2 && line != std::string::npos; ++skip) line = byWeek.find("\r\n", line) + 2;
  const std::string firstGame = byWeek.substr(line, 62);
  const Matchup m = WeekMatchups(custom[1])[0];
  EXPECT_NE(firstGame.find(FranchiseNameOf(s().league, m.first)), std::string::npos) << firstGame;
  EXPECT_NE(firstGame.find(FranchiseNameOf(s().league, m.second)), std::string::npos) << firstGame;
}

// Anything but B (ESC too) goes back to the system schedules, drops the custom playoffs and
// says so.
TEST_F(ScheduleMenus, SystemSchedulesClearTheCustomPlayoffs) {
  for (const char* answer : {"A<Enter>", "<Esc>"}) {
    SCOPED_TRACE(answer);
    s().league.customSchedule = true;
    DivisionSettingsAccess(s().define, s().league, 2);
    s().define.write(schedule::kPlayoffFirstRecord, "01080207");
    dumps.clear();
    keys(std::string(answer) + "<Dump><F10>");
    Scheduling(s());
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(shown(0, "The System Defined Schedules Are Now In Use"));
    EXPECT_TRUE(keyboard.empty());
    EXPECT_FALSE(s().league.customSchedule);
    EXPECT_EQ(scheduleSettings(), "0000026");
    EXPECT_EQ(s().define.value(schedule::kPlayoffFirstRecord, 1, 126), "");
    EXPECT_EQ(s().define.value(define_record::StandardPlayTypeNames, 1, 126), "Innings Pitched");
  }
}

TEST_F(ScheduleMenus, CustomIsPreselectedWhileTheLeagueUsesIt) {
  s().league.customSchedule = true;
  keys("<Enter><Esc>");  // ENTER takes the highlighted choice; ESC leaves the menu
  Scheduling(s());
  EXPECT_TRUE(s().league.customSchedule);
  EXPECT_TRUE(keyboard.empty());
}

TEST_F(ScheduleMenus, ThePlayoffEditorNeedsPlayoffWeeks) {
  keys("B<Enter>B<Enter><Dump><F10>X<Enter>X<Enter>");
  CustomScheduling(s());
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "Playoff Weeks Must First Be Defined"));
  EXPECT_TRUE(keyboard.empty());
}

// F4 prints the schedules: by week to the disk file, by franchise on the screen (the viewer
// shows the file), on the printer as many copies as asked; ESC at either question prints none.
TEST_F(ScheduleMenus, F4PrintsTheSchedules) {
  playoffs(24, 26);
  keys("<F4><Dump><Enter><Dump><Enter>C<Enter>"
       "<F4>B<Enter>N<Enter>B<Enter><Down><Up><Dump><Esc>"
       "<F4><Esc><F4><Enter><Esc>"
       "X<Enter>");
  CustomScheduling(s());
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(shown(0, "Select Report Option"));
  EXPECT_TRUE(shown(0, "Schedules by Franchise"));
  EXPECT_TRUE(shown(1, "Reflect Playoffs"));
  const std::string byWeek = test::readFile(s().path("WEEKSCHD.PRN"));
  EXPECT_NE(byWeek.find("1994 PNX SCHEDULE BY WEEK"), std::string::npos);
  EXPECT_NE(byWeek.find("Week 23 -"), std::string::npos);
  EXPECT_EQ(byWeek.find("Week 24 -"), std::string::npos);
  EXPECT_TRUE(shown(2, "[ FRANSCHD.PRN ]"));  // the viewer; playoffs answered No
  EXPECT_NE(test::readFile(s().path("FRANSCHD.PRN")).find("\r\n26   "), std::string::npos);
  EXPECT_TRUE(keyboard.empty());

  keys("<F4><Enter><Enter>A<Enter><Enter><Enter>2<Enter>X<Enter>");
  CustomScheduling(s());
  auto* printer = dynamic_cast<MemoryPrinter*>(s().printer.get());
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->jobs.size(), 2u);
  EXPECT_TRUE(keyboard.empty());
}

// A season shorter than the latest updated week is refused, quoting the number typed; a shorter
// season pulls the playoff weeks down with it; all of it is written when the screens are left.
TEST_F(ScheduleMenus, SeasonLengthRefusedBelowTheLatestWeekAndPlayoffWeeksFollowIt) {
  s().league.latestWeek = 10;
  playoffs(24, 26);
  keys("A<Enter><Dump>"
       "A<Enter><Del><Del>5<Enter><Dump><F10>"
       "<Del>20<Enter>"
       "X<Enter>X<Enter>");
  CustomScheduling(s());
  ASSERT_EQ(dumps.size(), 2u);
  test::UiHarness::expectGolden("schedule_season_weeks", dumps[0]);
  test::UiHarness::expectGolden("schedule_season_refused", dumps[1]);
  EXPECT_TRUE(shown(1, "You have already updated for week 5."));
  EXPECT_EQ(s().league.seasonLength, 20);
  EXPECT_EQ(s().league.firstPlayoffWeek, 20);
  EXPECT_EQ(s().league.lastPlayoffWeek, 20);
  EXPECT_EQ(scheduleSettings(), "0202020");
  EXPECT_TRUE(keyboard.empty());
}

TEST_F(ScheduleMenus, AShortenedSeasonCanBeLengthenedAgainUpToTwentySixWeeks) {
  s().league.seasonLength = 20;
  keys("A<Enter>A<Enter><Del><Del>26<Enter>X<Enter>X<Enter>");
  CustomScheduling(s());
  EXPECT_EQ(s().league.seasonLength, 26);
  EXPECT_TRUE(keyboard.empty());
}

// Empty, non-numeric and out-of-range answers give "Invalid Number" and the question again;
// ESC then keeps the value.
TEST_F(ScheduleMenus, InvalidWeekNumbersAreAskedAgain) {
  playoffs(24, 26);
  struct Case {
    const char* option;
    const char* typed;
  };
  const Case cases[] = {{"A", "abc"}, {"A", "27"}, {"A", ""}, {"A", "-1"}, {"A", "-"}, {"A", "2 0"},
                        {"B", "27"},  {"C", "23"}, {"C", "27"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " \"" + c.typed + "\"");
    dumps.clear();
    keys(std::string("A<Enter>") + c.option + "<Enter><Del><Del><Del>" + c.typed +
         "<Enter><Dump><F10><Del><Del><Del><Esc>X<Enter>X<Enter>");
    CustomScheduling(s());
    EXPECT_TRUE(shown(0, "Invalid Number"));
    EXPECT_EQ(s().league.seasonLength, 26);
    EXPECT_EQ(s().league.firstPlayoffWeek, 24);
    EXPECT_EQ(s().league.lastPlayoffWeek, 26);
    EXPECT_TRUE(keyboard.empty());
  }
}

TEST_F(ScheduleMenus, PlayoffWeeksAreSetWithinTheSeason) {
  keys("A<Enter>B<Enter><Del><Del>24<Enter>C<Enter><Del><Del>26<Enter>X<Enter>X<Enter>");
  CustomScheduling(s());
  EXPECT_EQ(s().league.firstPlayoffWeek, 24);
  EXPECT_EQ(s().league.lastPlayoffWeek, 26);
  EXPECT_EQ(scheduleSettings(), "0242626");
  EXPECT_TRUE(keyboard.empty());
}

}  // namespace
}  // namespace pn
