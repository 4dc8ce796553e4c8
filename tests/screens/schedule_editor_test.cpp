// The regular-season editor: the week list, the match-ups of a week and the match-up form.
#include <gtest/gtest.h>

#include "league/schedule.h"
#include "schedule/scheduling.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

// Eight franchises: the system schedule's week 1 is 1-8, 2-7, 3-6, 4-5.
class ScheduleEditor : public test::LeagueFixture {
 protected:
  void SetUp() override {
    test::LeagueFixture::SetUp();
    nameFranchises({"Aces", "Bears", "Colts", "Dukes", "Eagles", "Foxes", "Giants", "Hawks"});
  }
  std::string custom(int week) { return s().define.value(schedule::kCustomFirstRecord + week - 1, 1, 126); }
  std::string system(int week) { return s().define.value(SystemScheduleRecord(8, week), 1, 126); }
  void run(const std::string& script) {
    keys(script);
    RegularSeasonEditor(s());
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
    EXPECT_FALSE(s().fileExists("TEMPSCHD.DAT"));
  }
};

TEST_F(ScheduleEditor, SystemWeekOneIsWhatTheOtherTestsStartFrom) {
  ASSERT_EQ(system(1), "0108020703060405");
}

// Opening the editor copies the system schedule when there is no custom one; the list holds the
// regular season only (weeks 1-23 before a playoff from week 24).
TEST_F(ScheduleEditor, WeekListHoldsTheRegularSeasonOfACopiedSystemSchedule) {
  s().league.firstPlayoffWeek = 24;
  s().league.lastPlayoffWeek = 26;
  run("<Dump><PgDn><PgDn><Dump><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  test::UiHarness::expectGolden("schedule_week_list", dumps[0]);
  EXPECT_TRUE(shown(1, "Week 23"));
  EXPECT_FALSE(shown(1, "Week 24"));
  for (int w = 1; w <= 26; ++w) EXPECT_EQ(custom(w), system(w)) << w;
}

TEST_F(ScheduleEditor, AFranchiseListedTwiceCannotBeSaved) {
  // Aces v Hawks becomes Aces v Bears, so Bears plays twice and Hawks not at all.
  run("<Enter><Dump><Enter><Enter><F8>Bears<Enter><End><Dump><F2><Dump><F10>"
      "<Esc><Dump>Y<Enter><Esc>");
  ASSERT_EQ(dumps.size(), 4u);
  test::UiHarness::expectGolden("schedule_matchups", dumps[0]);
  EXPECT_TRUE(shown(1, "Aces                 vs Bears"));
  test::UiHarness::expectGolden("schedule_unbalanced", dumps[2]);
  EXPECT_TRUE(shown(3, "Escape Without Saving This Schedule"));
  EXPECT_EQ(custom(1), system(1));
}

TEST_F(ScheduleEditor, AMissingFranchiseCannotBeSaved) {
  run("<Enter><Del><Enter><F2><Dump><F10><Esc>Y<Enter><Esc>");
  EXPECT_TRUE(shown(0, "Your Schedule is Unbalanced"));
  EXPECT_EQ(custom(1), system(1));
}

TEST_F(ScheduleEditor, ABalancedWeekIsSavedInOrderOfItsFirstFranchises) {
  // Aces v Giants and Bears v Hawks instead of Aces v Hawks and Bears v Giants.
  run("<Enter>"
      "<Enter><Enter><F8>Giants<Enter><End>"
      "<Down><Enter><Enter><F8>Hawks<Enter><End>"
      "<F2><Esc>");
  EXPECT_EQ(custom(1), "0107020803060405");
  EXPECT_EQ(custom(2), system(2));
}

// Dukes v Eagles gives way to a bye for each, one picked from "Select Franchise", one typed.
TEST_F(ScheduleEditor, ByesCompleteAWeek) {
  run("<Enter>"
      "<Down><Down><Down><Del><Enter>"
      "<Ins>Dukes<Enter><F10><Down><Down><Down><Down><Down><Down><Down><Down><Dump><Enter><End>"
      "<Ins>bye<Enter>Eagles<Enter><End>"
      "<Dump><F2><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  test::UiHarness::expectGolden("schedule_select_franchise", dumps[0]);
  EXPECT_TRUE(shown(1, "Dukes                vs Bye"));
  EXPECT_TRUE(shown(1, "Bye                  vs Eagles"));
  EXPECT_EQ(custom(1), "00050108020703060400");
}

TEST_F(ScheduleEditor, TheFormRefusesUnknownNamesAndTwoByes) {
  run("<Enter>"
      "<Ins>Nobody<Enter><Dump><Up><Esc><Dump>Y<Enter>"
      "<Ins><Dump>Bye<Enter>Bye<Enter><End><Dump><Up><Esc>Y<Enter>"
      "<Esc><Esc>");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_TRUE(shown(0, "Franchise Not Found"));
  EXPECT_TRUE(shown(1, "Escape Without Saving"));
  test::UiHarness::expectGolden("schedule_matchup_form", dumps[2]);
  EXPECT_TRUE(shown(3, "Invalid Schedule"));
  EXPECT_EQ(custom(1), system(1));
}

TEST_F(ScheduleEditor, ResetsGiveBackTheSystemWeekOrTheWholeSchedule) {
  ResetCustomSchedule(s().define, s().league);
  SaveCustomWeek(s().define, 1, "0102030405060708");
  SaveCustomWeek(s().define, 2, "0102030405060708");
  // F3 in week 1 resets week 1 only.
  run("<Enter><F3><Dump>Y<Enter><Dump><Esc><Esc>");
  EXPECT_TRUE(shown(0, "Reset Week 1 Schedule"));
  EXPECT_TRUE(shown(1, "Aces                 vs Hawks"));
  EXPECT_EQ(custom(1), system(1));
  EXPECT_EQ(custom(2), "0102030405060708");
  // F3 at the week list resets every week after a warning.
  dumps.clear();
  run("<F3><Dump><F10>Y<Enter><Dump><F10><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "If you reset your schedule, any custom setup"));
  EXPECT_TRUE(shown(1, "Season Schedule Reset"));
  EXPECT_EQ(custom(2), system(2));
}

TEST_F(ScheduleEditor, ResetOfTheWholeScheduleCanBeDeclined) {
  ResetCustomSchedule(s().define, s().league);
  SaveCustomWeek(s().define, 2, "0102030405060708");
  run("<F3><F10><Enter><Esc>");  // "Reset Season Schedule" answered No
  EXPECT_EQ(custom(2), "0102030405060708");
}

// A week the update has run for is opened only after the warning and a Yes.
TEST_F(ScheduleEditor, AnUpdatedWeekWarnsBeforeItOpens) {
  s().league.latestWeek = 5;
  run("<Down><Enter><Dump><F10><Enter>"           // week 2: warned, "Edit this schedule" No
      "<Down><Enter><F10>Y<Enter><Dump><Esc>"     // week 3: warned, Yes
      "<Down><Down><Enter><Dump><Esc><Esc>");     // week 5 is not updated yet
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(shown(0, "You have already run an update for this week."));
  EXPECT_TRUE(shown(1, "Matchups for Week 3"));
  EXPECT_TRUE(shown(2, "Matchups for Week 5"));
}

// F1 shows the editor's own help: the week list, the match-up list and a field of the form.
TEST_F(ScheduleEditor, HelpBelongsToTheScreenItIsAskedFrom) {
  run("<F1><Dump><Esc>"
      "<Enter><F1><Dump><Esc>"
      "<Ins><F1><Dump><Esc><Esc><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(shown(0, "Move the bar to a week and press ENTER"));
  EXPECT_TRUE(shown(1, "INSERT  adds a match-up"));
  EXPECT_TRUE(shown(2, "The first franchise of the match-up."));
}

}  // namespace
}  // namespace pn
