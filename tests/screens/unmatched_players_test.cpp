// The repair of the players of a week's statistics whom the player file does not know.
#include "scoring/unmatched_players.h"

#include <gtest/gtest.h>

#include "league/players.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

constexpr int kWeek = 4;

class UnmatchedPlayers : public test::LeagueFixture {
 protected:
  void SetUp() override {
    LeagueFixture::SetUp();
    SetWeekPlayFile(s().store, kWeek);
    emptyFile(slot::WeekPlayFile);
    addUnmatched("HOPKNS, Shane", 1, "P", "Orioles", "AL", "BAL");  // a misspelt known pitcher
    addUnmatched("NEWMAN, Ned", 7, "OF", "Orioles", "AL", "BAL");   // a player new to the league
  }
  void addUnmatched(const std::string& name, int position, const std::string& code,
                    const std::string& team, const std::string& league, const std::string& teamCode) {
    add(slot::WeekPlayFile, {{week_play_field::Name, name},
                             {week_play_field::PositionNumber, TwoDigits(position)},
                             {week_play_field::PositionCode, code},
                             {week_play_field::Team, team},
                             {week_play_field::League, league},
                             {week_play_field::TeamCode, teamCode},
                             {week_play_field::Match, kUnmatched}});
  }
  // The match flag of the week's record of that name and position; "?" when there is none.
  std::string match(const std::string& name, int position) {
    RecordStore& store = s().store;
    const int k = IndexNumber(WeekPlayIndex::NamePosition);
    Found f = store.findKey(slot::WeekPlayFile, k, IndexKey(store, slot::WeekPlayFile, k, {name, TwoDigits(position)}));
    std::string text;
    int st = 0;
    if (!f.found || !store.readRecord(slot::WeekPlayFile, f.record, text, st)) return "?";
    return store.fieldText(text, slot::WeekPlayFile, week_play_field::Match);
  }
  void run(const std::function<void()>& area, const std::string& script) {
    keys(script);
    s().ui.titleBlock("FRANCHISE UPDATE");
    try {
      area();
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the screen wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
  }
};

TEST_F(UnmatchedPlayers, ACorrectedNameMatchesAndLeavesTheBrowse) {
  // The first row is the misspelt pitcher: his last name fixed; a bad position code is refused
  // and the field asked again with the text typed; END saves.
  run([&] { UnmatchedPlayerEditor(s(), kWeek); },
      "<Dump><Enter><F8>hopkins<Enter><Enter><F8>ZZ<Enter>p<Del><Enter><Dump><End><Dump><Esc>");
  test::UiHarness::expectGolden("unmatched_players_browse", dumps[0]);
  test::UiHarness::expectGolden("unmatched_player_form", dumps[1]);
  EXPECT_EQ(dumps[2].find("HOPKINS, Shane"), std::string::npos) << "matched: out of the browse\n" << dumps[2];
  EXPECT_NE(dumps[2].find("NEWMAN, Ned"), std::string::npos) << dumps[2];
  EXPECT_EQ(match("HOPKINS, Shane", 1), kMatched);
  EXPECT_EQ(match("HOPKNS, Shane", 1), "?");
  EXPECT_EQ(match("NEWMAN, Ned", 7), kUnmatched);
}

TEST_F(UnmatchedPlayers, EscapeWithoutSavingAsksAndKeepsTheRecord) {
  run([&] { UnmatchedPlayerEditor(s(), kWeek); }, "<Enter><F8>smith<Enter><Esc>Y<Enter><Esc>");
  EXPECT_EQ(match("HOPKNS, Shane", 1), kUnmatched);
}

TEST_F(UnmatchedPlayers, TheAutomaticUpdateAddsTheUnknownPlayersAndReportsThem) {
  // The report to disk, then F10 for the closing count.
  run([&] { EXPECT_EQ(AutomaticRosterUpdate(s(), kWeek), 2); }, "Y<Enter>C<Enter><F10>");
  Found f = FindPlayer(s().store, "NEWMAN, Ned", 7);
  ASSERT_TRUE(f.found);
  Fields p;
  std::string text;
  int st = 0;
  ASSERT_TRUE(s().store.readRecordFields(slot::PlayerFile, f.record, text, p, st));
  EXPECT_EQ(p[player_field::PositionCode], "OF");
  EXPECT_EQ(p[player_field::Team], "Orioles");
  EXPECT_EQ(p[player_field::Drafted], "0");
  EXPECT_EQ(p[player_field::League], "AL");
  EXPECT_EQ(p[player_field::TeamCode], "BAL");
  EXPECT_EQ(p[player_field::Tag].size(), 4u);
  EXPECT_EQ(match("NEWMAN, Ned", 7), kMatched);
  EXPECT_EQ(match("HOPKNS, Shane", 1), kMatched);
  const std::string report = test::readFile(dir.file("RSTRUPDT.PRN"));
  EXPECT_NE(report.find("ROSTER UPDATE REPORT"), std::string::npos);
  EXPECT_NE(report.find("NEWMAN, Ned"), std::string::npos);
  EXPECT_NE(report.find("Players Printed: 2"), std::string::npos);
}

}  // namespace
}  // namespace pn
