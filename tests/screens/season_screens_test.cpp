// The in-season roster screens through their keys: starting lineups, trades, releases and the
// disabled list, in week 3 with LatestWeek 5.
#include <gtest/gtest.h>

#include "league/players.h"
#include "league/roster.h"
#include "support/roster_screen_fixture.h"

namespace pn {
namespace {

class SeasonScreens : public test::RosterScreenFixture {
 protected:
  void SetUp() override {
    RosterScreenFixture::SetUp();
    franchises(3);
    // Franchise 1: a starting pitcher, a benched first baseman and outfielder, a catcher on the
    // disabled list; franchise 2: one outfielder.
    roster("HOPKINS, Shane", 1, "P", 1, "1");
    roster("CARVER, Curtis", 3, "1B", 1, "0");
    roster("KEATING, Jerry", 7, "OF", 1, "0");
    roster("WHITMAN, Mark", 2, "C", 1, "3");
    roster("HORTON, Barry", 7, "OF", 2, "0");
  }
  void roster(const std::string& name, int position, const std::string& code, int franchise,
              const std::string& status) {
    for (int w = 3; w <= 5; ++w)
      addPlay(w, name, position, TwoDigits(franchise), status,
              {{play_field::PositionCode, code}, {play_field::League, "AL"},
               {play_field::TeamCode, "BAL"}});
  }
  std::string status(int week, const std::string& name, int position) {
    const Fields f = play(week, name, position);
    return f.empty() ? "none" : f[play_field::Status];
  }
};

TEST_F(SeasonScreens, LineupsStartAndBenchInTheCurrentWeek) {
  run("<Dump><Enter><Dump><Enter><Dump><Right><Down><Enter><Dump><Esc><Esc>", roster_mode::Lineups);
  EXPECT_TRUE(shown(0, "SELECT STARTING LINEUPS"));
  EXPECT_TRUE(shown(0, "Select Franchise"));
  test::UiHarness::expectGolden("starting_lineups", dumps.at(1));
  // The disabled catcher is in neither window.
  EXPECT_FALSE(shown(1, "WHITMAN"));
  // Enter started CARVER (first benched by name); then HOPKINS, second starter, was benched.
  EXPECT_TRUE(shown(2, "Starting Lineup"));
  EXPECT_EQ(status(3, "CARVER, Curtis", 3), "1");
  EXPECT_EQ(status(4, "CARVER, Curtis", 3), "0");
  EXPECT_EQ(status(3, "HOPKINS, Shane", 1), "0");
  EXPECT_EQ(status(4, "HOPKINS, Shane", 1), "1");
  EXPECT_EQ(moves(), (std::vector<std::string>{"5/01", "6/01"}));
  EXPECT_NE(row(3, 24).find("◄┘=Bench Player"), std::string::npos) << row(3, 24);
  EXPECT_NE(row(3, 24).find("←=Benched Player Window"), std::string::npos) << row(3, 24);
}

// The second menu never offers the first franchise; Enter on the left trades to the right.
TEST_F(SeasonScreens, TradesBetweenTwoFranchises) {
  run("<Enter><Dump><Enter><Dump><Down><Enter><Dump><Esc><Esc>", roster_mode::Trades);
  EXPECT_TRUE(shown(0, "Select Second Franchise"));
  EXPECT_FALSE(shown(0, "Franchise 1"));
  EXPECT_TRUE(shown(0, "Franchise 2"));
  EXPECT_TRUE(shown(0, "Franchise 3"));
  test::UiHarness::expectGolden("trade_players", dumps.at(1));
  // By name: CARVER, HOPKINS, KEATING, WHITMAN; Down then Enter traded HOPKINS, the starter.
  for (int w : {3, 4, 5}) {
    EXPECT_EQ(CURRFRAN(s().store, w, "HOPKINS, Shane", 1), "02") << w;
    EXPECT_EQ(status(w, "HOPKINS, Shane", 1), "0") << w;
  }
  EXPECT_EQ(moves(), (std::vector<std::string>{"3/1"}));
  EXPECT_NE(row(2, 12).find("HOPKINS, Shane"), std::string::npos) << row(2, 12);  // right window
}

TEST_F(SeasonScreens, AReleaseIsImmediateAndListedAsReleased) {
  run("<Enter><Down><Down><Down><Enter><Dump><Right><Dump><Esc><Esc>", roster_mode::Releases);
  EXPECT_TRUE(shown(0, "RELEASE A PLAYER"));
  EXPECT_TRUE(shown(0, "Fran:Franchise 1"));
  EXPECT_TRUE(shown(0, "Players on Release"));
  test::UiHarness::expectGolden("release_player", dumps.at(0));
  // Index 1 lists by status, then name: CARVER and KEATING benched, HOPKINS starting, WHITMAN
  // disabled. The fourth, the disabled catcher, went.
  for (int w : {3, 4, 5}) EXPECT_EQ(CURRFRAN(s().store, w, "WHITMAN, Mark", 2), "") << w;
  EXPECT_EQ(player("WHITMAN, Mark", 2)[player_field::Released], "Y");
  EXPECT_EQ(moves(), (std::vector<std::string>{"4/1"}));
  EXPECT_NE(row(0, 12).find("WHITMAN, Mark"), std::string::npos) << row(0, 12);
}

TEST_F(SeasonScreens, TheDisabledListTakesBenchedPlayersAndGivesThemBack) {
  run("<Enter><Dump><Enter><Right><Down><Enter><Dump><Esc><Esc>", roster_mode::DisabledList);
  EXPECT_TRUE(shown(0, "DISABLED LIST"));
  EXPECT_TRUE(shown(0, "Players on Disabled List"));
  EXPECT_FALSE(shown(0, "HOPKINS"));  // a starter must be benched first
  test::UiHarness::expectGolden("disabled_list", dumps.at(0));
  // CARVER went on the list; then WHITMAN (second on it by name) came off.
  for (int w : {3, 4, 5}) {
    EXPECT_EQ(status(w, "CARVER, Curtis", 3), "3") << w;
    EXPECT_EQ(status(w, "WHITMAN, Mark", 2), "0") << w;
  }
  EXPECT_EQ(moves(), (std::vector<std::string>{"7/01", "8/01"}));
}

TEST_F(SeasonScreens, F1ShowsTheHelpOfEachWindow) {
  struct Case {
    int mode;
    const char* left;
    const char* right;
  } cases[] = {{roster_mode::Lineups, "Players on the bench", "The players who start"},
               {roster_mode::Releases, "releases the highlighted", "Every released player"},
               {roster_mode::DisabledList, "Puts the highlighted", "Takes the highlighted"}};
  for (const Case& c : cases) {
    dumps.clear();
    run("<Enter><F1><Dump><Esc><Right><F1><Dump><Esc><Esc><Esc>", c.mode);
    EXPECT_TRUE(shown(0, c.left)) << c.mode;
    EXPECT_TRUE(shown(1, c.right)) << c.mode;
  }
  dumps.clear();
  run("<Enter><Enter><F1><Dump><Esc><Right><F1><Dump><Esc><Esc><Esc>", roster_mode::Trades);
  EXPECT_TRUE(shown(0, "the franchise on the right"));
  EXPECT_TRUE(shown(1, "the franchise on the left"));
}

}  // namespace
}  // namespace pn
