// The playoff editor: the playoff weeks, the match-ups of a round and the custom playoffs saved.
#include <gtest/gtest.h>

#include "league/playoffs.h"
#include "league/schedule.h"
#include "schedule/scheduling.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

// Eight franchises, playoffs in weeks 24-26, week 1 played (the system schedule's 1-8, 2-7, 3-6,
// 4-5; franchise f scored 10 f). The bracket seeds the week-1 winners 8, 7, 6, 5 first, then by
// points for: 8 v 1, 7 v 2, 6 v 3, 5 v 4; no playoff points yet, so each first franchise goes on.
// A saved week lists its match-ups in the order of their first franchises, as the regular weeks.
// (A key stands between ENTER and a dump: the totals pass polls for typed-ahead keys and would
// take the dump before the list is up.)
class PlayoffEditorTest : public test::LeagueFixture {
 protected:
  void SetUp() override {
    test::LeagueFixture::SetUp();
    const char* names[] = {"Aces", "Bears", "Colts", "Dukes", "Eagles", "Foxes", "Giants", "Hawks"};
    nameFranchises({std::begin(names), std::end(names)});
    s().league.firstPlayoffWeek = 24;
    s().league.lastPlayoffWeek = 26;
    emptyFile(slot::PlayFile);
    for (int f = 1; f <= 8; ++f)
      add(slot::PlayFile, {{2, std::string("Player ") + names[f - 1]}, {4, TwoDigits(f)}, {5, "1"},
                           {6, "01"}, {7, "01"}, {35, std::to_string(10 * f)}});
    s().store.closeFile(slot::PlayFile);
  }
  std::string record(int n) { return s().define.value(n, 1, 126); }
  void run(const std::string& script) {
    keys(script);
    PlayoffEditor(s());
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
    EXPECT_FALSE(s().fileExists("TEMPSCHD.DAT"));
  }
};

TEST_F(PlayoffEditorTest, TheDrawnBracketIsShownAndSavedAsTheCustomPlayoffs) {
  run("<Dump><Enter><Up><Dump><F2><Down><Enter><Up><Dump><Esc><Esc>");
  ASSERT_EQ(dumps.size(), 3u);
  test::UiHarness::expectGolden("playoff_week_list", dumps[0]);
  test::UiHarness::expectGolden("playoff_matchups", dumps[1]);
  EXPECT_EQ(record(270), "0504060307020801");
  EXPECT_EQ(record(271), "08070605");  // the rounds not edited keep the drawn order
  EXPECT_EQ(record(272), "0806");
  EXPECT_TRUE(shown(2, "Playoff Matchups for Week 25"));
  EXPECT_TRUE(shown(2, "Hawks                vs Giants"));
  EXPECT_EQ(record(273), "Innings Pitched");
}

// A playoff week need not hold every franchise, but none twice; a changed round replaces only
// its own record.
TEST_F(PlayoffEditorTest, FranchisesMayRestButNonePlaysTwice) {
  // Eagles v Dukes becomes Eagles v Bears: Bears twice.
  run("<Enter><Enter><Enter><F8>Bears<Enter><End><F2><Dump><F10><Esc><Dump>Y<Enter><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Your Schedule is Unbalanced"));
  EXPECT_TRUE(shown(1, "Escape Without Saving This Schedule"));
  EXPECT_FALSE(CustomPlayoffsExist(s().define));
  // Week 25 without its second game: Foxes v Eagles only.
  run("<Down><Enter><Down><Del><Enter><F2><Esc>");
  EXPECT_EQ(record(270), "0801070206030504");
  EXPECT_EQ(record(271), "0605");
  EXPECT_EQ(record(272), "0806");
  // From now on the editor shows the custom rounds.
  run("<Down><Enter><Up><Dump><Esc><Esc>");
  EXPECT_TRUE(shown(2, "Foxes                vs Eagles"));
  EXPECT_FALSE(shown(2, "Hawks"));
}

TEST_F(PlayoffEditorTest, PlayoffWeeksMustBeDefinedFirst) {
  s().league.firstPlayoffWeek = 0;
  run("<Dump><F10>");
  EXPECT_TRUE(shown(0, "Playoff Weeks Must First Be Defined"));
}

// A playoff set longer than the three rounds the custom area keeps lists its first three weeks.
TEST_F(PlayoffEditorTest, ALongerPlayoffListsThreeWeeks) {
  s().league.firstPlayoffWeek = 20;
  run("<Dump><Esc>");
  EXPECT_TRUE(shown(0, "Week 22"));
  EXPECT_FALSE(shown(0, "Week 23"));
}

}  // namespace
}  // namespace pn
