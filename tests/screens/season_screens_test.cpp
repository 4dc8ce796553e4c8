// The in-season roster screens through their keys: starting lineups, trades, releases and the
// disabled list, in week 3 with LatestWeek 5.
#include <gtest/gtest.h>

#include <cctype>

#include "league/players.h"
#include "league/roster.h"
#include "platform/text.h"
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

// Done with a franchise, the menu offers the next one, and the first after the last.
TEST_F(SeasonScreens, TheLineupMenuMovesOnToTheNextFranchise) {
  run("<Enter><Esc><Enter><Dump><Esc><Enter><Esc><Enter><Dump><Esc><Esc>", roster_mode::Lineups);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Fran:  Franchise 2")) << dumps[0];
  EXPECT_TRUE(shown(1, "Fran:  Franchise 1")) << dumps[1];
}

// The second menu never offers the first franchise; Enter on the left trades to the right.
TEST_F(SeasonScreens, TradesBetweenTwoFranchises) {
  run("<Enter><Dump><Enter><Dump><Down><Enter><F10><Dump><Esc><Esc>", roster_mode::Trades);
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

// A trade or a release that takes a starter off a franchise says that its lineup is one starter
// short at his position; one that takes a benched player off says nothing.
TEST_F(SeasonScreens, ATradeOfAStarterSaysHisLineupIsShort) {
  // By name: CARVER (benched) traded to franchise 2, then HOPKINS (starting), now under the bar.
  run("<Enter><Enter><Enter><Dump><Enter><Dump><F10><Esc><Esc>", roster_mode::Trades);
  EXPECT_FALSE(shown(0, "Starter Short"));
  EXPECT_TRUE(shown(1, "- Warning - Press 'F10' To Continue")) << dumps.at(1);
  EXPECT_TRUE(shown(1, "Starting Lineup Of Franchise 1"));
  EXPECT_TRUE(shown(1, "Is One Starter Short At Pitcher"));
}

TEST_F(SeasonScreens, AReleaseOfAStarterSaysHisLineupIsShort) {
  // By status and name: CARVER (benched) released, then KEATING is under the bar; HOPKINS, the
  // starter, after him.
  run("<Enter><Enter><Dump><Down><Enter><Dump><F10><Esc><Esc>", roster_mode::Releases);
  EXPECT_FALSE(shown(0, "Starter Short"));
  EXPECT_TRUE(shown(1, "Starting Lineup Of Franchise 1")) << dumps.at(1);
  EXPECT_TRUE(shown(1, "Is One Starter Short At Pitcher"));
  EXPECT_EQ(moves(), (std::vector<std::string>{"4/1", "4/1"}));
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

// After a move each window stays where it was: the rows above the player acted on are still
// shown, the bar on the player after him; when that player is below the window kept, he is on
// its last row with as many rows above him as fit.
struct PlaceCase {
  const char* what;
  int mode;
  const char* keys;  // ending on <Dump> after the move
  int side;          // the window looked at: 0 left, 1 right
  std::vector<std::pair<int, std::string>> rows;  // screen row, the name on it
  const char* week = "03";  // the current week
};

class RosterListsKeepTheirPlace : public SeasonScreens,
                                  public ::testing::WithParamInterface<PlaceCase> {
 protected:
  void SetUp() override {
    SeasonScreens::SetUp();
    // Franchise 1 starts twelve more outfielders: its starting window holds 13 players, HOPKINS
    // first, in 10 rows (screen rows 12 to 21). Franchise 3 starts two, in every week.
    for (int n = 1; n <= 12; ++n) starter("STARTER, A" + TwoDigits(n), 1);
    starter("YOUNG, Al", 3);
    starter("ZORN, Bo", 3);
  }
  void starter(const std::string& name, int franchise) {
    roster(name, 7, "OF", franchise, "1");
    add(slot::PlayerFile, {{player_field::Name, name}, {player_field::PositionCode, "OF"},
                           {player_field::Team, "Orioles"}, {player_field::Drafted, "1"},
                           {player_field::PositionNumber, "07"}, {player_field::League, "AL"}});
  }
  // The name on a screen row of a window of the last dump.
  std::string nameOn(int screenRow, int side) const {
    std::string line = row(dumps.size() - 1, screenRow);
    for (const char* arrow : {"→", "←"})
      for (size_t at; (at = line.find(arrow)) != std::string::npos;) line.replace(at, 3, "║");
    std::vector<std::string> parts;
    for (size_t from = 0, at; (at = line.find("║", from)) != std::string::npos; from = at + 3)
      parts.push_back(line.substr(from, at - from));
    const size_t i = side == 0 ? 1 : 3;
    return i < parts.size() ? trimBlanks(parts[i].substr(0, 22)) : "";
  }
};

TEST_P(RosterListsKeepTheirPlace, AfterAMove) {
  const PlaceCase& c = GetParam();
  s().league.currentWeekText = c.week;
  run(std::string(c.keys) + "<Esc><Esc>", c.mode);
  for (const auto& [screenRow, name] : c.rows)
    EXPECT_EQ(nameOn(screenRow, c.side), name) << "row " << screenRow;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, RosterListsKeepTheirPlace,
    ::testing::Values(
        // HOPKINS, A01 .. A04 benched: the rows above him stay, A05 under the bar in his row.
        PlaceCase{"bench", roster_mode::Lineups,
                  "<Enter><Right><Down><Down><Down><Down><Enter><Dump>", 1,
                  {{12, "HOPKINS, Shane"}, {15, "STARTER, A03"}, {16, "STARTER, A05"}}},
        // Scrolled to A03 .. A11 (nine rows), A11 benched: the window still begins at A03, A12
        // on the last row.
        PlaceCase{"bench scrolled", roster_mode::Lineups,
                  "<Enter><Right><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
                  "<Down><Enter><Dump>",
                  1, {{12, "STARTER, A03"}, {19, "STARTER, A10"}, {20, "STARTER, A12"}}},
        // A12, the last, benched: the last nine are shown.
        PlaceCase{"bench the last", roster_mode::Lineups,
                  "<Enter><Right><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>"
                  "<Down><Down><Enter><Dump>",
                  1, {{12, "STARTER, A03"}, {20, "STARTER, A11"}}},
        // In the latest week franchise 3's starters are the play index's last entries: benching
        // the last of them leaves the other one shown, in a window they do not fill.
        PlaceCase{"bench the index's last", roster_mode::Lineups,
                  "<Down><Down><Enter><Right><Down><Enter><Dump>", 1,
                  {{12, "YOUNG, Al"}, {13, ""}}, "05"},
        // By name CARVER, HOPKINS, KEATING, A01, A02: A02 traded to franchise 2 (past the box
        // on his lineup).
        PlaceCase{"trade", roster_mode::Trades,
                  "<Enter><Enter><Down><Down><Down><Down><Enter><F10><Dump>",
                  0, {{12, "CARVER, Curtis"}, {15, "STARTER, A01"}, {16, "STARTER, A03"}}},
        // The bar on A06 on the last row of the left window; HORTON traded in from the right
        // comes in above it: A06 is on the last row still, the rows above him moved up.
        PlaceCase{"trade in above the bar", roster_mode::Trades,
                  "<Enter><Enter><Down><Down><Down><Down><Down><Down><Down><Down><Right><Enter>"
                  "<Dump>",
                  0, {{12, "HOPKINS, Shane"}, {13, "HORTON, Barry"}, {20, "STARTER, A06"}}},
        // By status and name CARVER, KEATING, HOPKINS, A01, A02: A02 released.
        PlaceCase{"release", roster_mode::Releases,
                  "<Enter><Down><Down><Down><Down><Enter><F10><Dump>",
                  0, {{12, "CARVER, Curtis"}, {15, "STARTER, A01"}, {16, "STARTER, A03"}}}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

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
