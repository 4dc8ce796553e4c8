// The player editor, as draft night opens it: new players, changes, the checks of its fields.
#include <gtest/gtest.h>

#include "league/players.h"
#include "league/roster.h"
#include "setup/player_editor.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class PlayerEditorTest : public test::LeagueFixture {
 protected:
  int32_t addPlayer(const std::string& name, int position, const std::string& team,
                    const std::string& value = "", const std::string& drafted = "0") {
    Fields f(static_cast<size_t>(player_field::Value) + 1);
    f[player_field::Name] = name;
    f[player_field::PositionCode] = s().league.positionCodes[static_cast<size_t>(position)];
    f[player_field::Team] = team;
    f[player_field::Drafted] = drafted;
    f[player_field::PositionNumber] = TwoDigits(position);
    f[player_field::Released] = drafted == "1" ? "N" : "0";
    f[player_field::League] = "AL";
    f[player_field::TeamCode] = TeamCodeForName(s().store, team);
    f[player_field::Value] = value;
    int32_t record = 0;
    std::string text;
    int st = 0;
    EXPECT_TRUE(s().store.addRecordWithKeys(slot::PlayerFile, f, record, text, st));
    return record;
  }
  Fields player(const std::string& name, int position) {
    Fields f;
    Found found = FindPlayer(s().store, name, position);
    if (!found.found) return f;
    std::string text;
    int st = 0;
    s().store.readRecordFields(slot::PlayerFile, found.record, text, f, st);
    return f;
  }
  bool edit(int32_t record, const std::string& script, int32_t* saved = nullptr) {
    keys(script);
    s().ui.titleBlock("DRAFT NIGHT");  // the screen the editor opens over
    bool result = false;
    try {
      result = EditPlayer(s(), record, saved);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the editor wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
    return result;
  }
};

// The last name goes to capitals, the first name gets one capital; the record carries the
// markers of a new player and the team's code.
TEST_F(PlayerEditorTest, ANewPlayerIsStoredWithHisNameNormalised) {
  int32_t saved = 0;
  ASSERT_TRUE(edit(0, "smith<Enter><Enter>7<Enter>Orioles<Enter><F10>B<Enter><Enter>12.50<Enter>"
                      "<Dump><End>",
                   &saved));
  test::UiHarness::expectGolden("player_editor_new", dumps.at(0));
  Fields f = player("SMITH", 7);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(saved, FindPlayer(s().store, "SMITH", 7).record);
  EXPECT_EQ(f[player_field::PositionCode], "OF");
  EXPECT_EQ(f[player_field::Team], "Orioles");
  EXPECT_EQ(f[player_field::Drafted], "0");
  EXPECT_EQ(f[player_field::Reserved8], "00");
  EXPECT_EQ(f[player_field::PositionNumber], "07");
  EXPECT_EQ(f[player_field::Tag].size(), 4u);
  EXPECT_EQ(f[player_field::Released], "0");
  EXPECT_EQ(f[player_field::League], "AL");
  EXPECT_EQ(f[player_field::TeamCode], "BAL");
  EXPECT_EQ(f[player_field::Value], "12.5");
  // Found by the undrafted lists too.
  const std::string key =
      IndexKey(s().store, slot::PlayerFile, player_index::LeagueDraftedName, {"AL", "0", "SMITH"});
  EXPECT_TRUE(s().store.findKey(slot::PlayerFile, player_index::LeagueDraftedName, key).found);

  ASSERT_TRUE(edit(0, "smith<Enter>JOHN<Enter>7<Enter>Orioles<Enter><F10>B<Enter><End>"));
  EXPECT_FALSE(player("SMITH, John", 7).empty());
}

// F10 fills position, team and league from their windows.
TEST_F(PlayerEditorTest, PickWindowsFillTheirFields) {
  s().league.draftLeagues = "N";  // the team list shows the National League's teams only
  ASSERT_TRUE(edit(0, "green<Enter><Enter><F10><Down><Down><Dump><Enter><Enter>"
                      "<F10><Dump>Ph<Enter><Enter><F10><Enter><End>"));
  EXPECT_TRUE(shown(0, "SELECT POSITION"));
  EXPECT_TRUE(shown(1, "AVAILABLE TEAMS"));
  EXPECT_TRUE(shown(1, "NL"));
  EXPECT_FALSE(shown(1, "Orioles"));
  Fields f = player("GREEN", 3);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f[player_field::Team], "Phillies");
  EXPECT_EQ(f[player_field::League], "NL");  // A  National
  EXPECT_EQ(f[player_field::PositionCode], "1B");
}

TEST_F(PlayerEditorTest, BadEntriesAreRefusedAndAskedAgain) {
  // A position without a code, a team not in the team file, a value that is no number; each is
  // put right before the field is left. The required league is missing at the first END.
  ASSERT_TRUE(edit(0, "doe<Enter><Enter>9<Enter><Dump>3<Enter>Nowhere<Enter><Dump>"
                      "<Up><Down>Tigers<Enter><Enter>abc<Enter><Dump><Up>"
                      "<End><Dump><F10><F10>B<Enter><End>"));
  EXPECT_TRUE(shown(0, "Position Not Found - F10 For Window"));
  EXPECT_TRUE(shown(1, "Invalid Team - F10 For Window"));
  EXPECT_TRUE(shown(2, "Invalid Number"));
  EXPECT_TRUE(shown(3, "Incomplete Record"));
  Fields f = player("DOE", 3);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f[player_field::Team], "Tigers");
  EXPECT_EQ(f[player_field::Value], "");
}

std::string dels(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "<Del>";
  return out;
}

TEST_F(PlayerEditorTest, AValueIsStoredAsTypedOrRefused) {
  // Nine 9s would be stored as 1E+09 and "30abc" as 30: both are refused, then 12.50 is kept.
  ASSERT_TRUE(edit(0, "roe<Enter><Enter>3<Enter>Tigers<Enter><F10>B<Enter><Enter>"
                      "999999999<Dump>" + dels(9) + "30abc<Enter><Dump>"
                      "<Del><Del><Del><Del><Del>12.50<Enter><End>"));
  EXPECT_TRUE(shown(0, "Invalid Number"));
  EXPECT_TRUE(shown(1, "Invalid Number"));
  Fields f = player("ROE", 3);
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f[player_field::Value], "12.5");
}

// A name without a comma is all last name; leaving without a change asks nothing.
TEST_F(PlayerEditorTest, AnExistingPlayerOpensWithHisFields) {
  const int32_t r = addPlayer("CHARLES", 3, "Tigers", "7");
  EXPECT_FALSE(edit(r, "<Dump><Esc>"));
  test::UiHarness::expectGolden("player_editor_edit", dumps.at(0));
  EXPECT_EQ(dumps.size(), 1u);
}

TEST_F(PlayerEditorTest, LeavingWithChangesAsksFirst) {
  const int32_t r = addPlayer("CHARLES", 3, "Tigers");
  // No keeps the form; Yes leaves without saving.
  EXPECT_FALSE(edit(r, "<F8>x<Enter><Esc><Dump>N<Enter><Esc><Dump>Y<Enter>"));
  EXPECT_TRUE(shown(0, "Escape Without Saving Changes to Player"));
  EXPECT_TRUE(shown(1, "Escape Without Saving Changes to Player"));
  EXPECT_FALSE(player("CHARLES", 3).empty());
  EXPECT_TRUE(player("X", 3).empty());
  EXPECT_FALSE(edit(0, "a<Enter><Esc><Dump>Y<Enter>"));
  EXPECT_TRUE(shown(2, "Escape Without Saving New Player"));
  EXPECT_TRUE(player("A", 3).empty() && player("A", 1).empty());
}

// Name and position make a player: the same name is refused in the same position and taken in
// another.
TEST_F(PlayerEditorTest, ADuplicateNameAndPositionIsRefused) {
  addPlayer("SMITH, John", 7, "Orioles");
  const int32_t jones = addPlayer("JONES, Bob", 7, "Orioles");
  const int32_t brown = addPlayer("BROWN, Al", 1, "Orioles");
  // After an error box the field must be left with ENTER or UP before ESC counts (the field
  // editor takes the box as the start of an edit).
  EXPECT_FALSE(edit(jones, "smith<Enter>john<Enter><End><Dump><Up><Esc>Y<Enter>"));
  EXPECT_TRUE(shown(0, "Duplicate Player Name/Position Not Allowed"));
  EXPECT_FALSE(player("JONES, Bob", 7).empty());

  EXPECT_TRUE(edit(brown, "smith<Enter>john<Enter><End>"));
  EXPECT_TRUE(player("BROWN, Al", 1).empty());
  EXPECT_FALSE(player("SMITH, John", 1).empty());
  // A new player of the same name and position is refused as well.
  EXPECT_FALSE(edit(0, "smith<Enter>john<Enter>7<Enter>Orioles<Enter><F10>B<Enter><End><Dump>"
                       "<Up><Esc>Y<Enter>"));
  EXPECT_TRUE(shown(1, "Duplicate Player Name/Position Not Allowed"));
}

// Only the values screen changes the value of a player on a franchise.
TEST_F(PlayerEditorTest, ADraftedPlayersValueStaysAsItWas) {
  const int32_t drafted = addPlayer("GRAY, Tom", 2, "Orioles", "20", "1");
  const int32_t free = addPlayer("WHITE, Ed", 2, "Orioles", "20");
  const std::string keys = "<Enter><Enter><Enter><Enter>99<Enter><End>";
  EXPECT_TRUE(edit(drafted, keys));
  EXPECT_TRUE(edit(free, keys));
  EXPECT_EQ(player("GRAY, Tom", 2)[player_field::Value], "20");
  EXPECT_EQ(player("WHITE, Ed", 2)[player_field::Value], "99");
}

// A change carries over to the player's play records: every week takes the new name, the weeks
// from LatestWeek on also the new team.
TEST_F(PlayerEditorTest, SavedChangesUpdateThePlayersWeeks) {
  s().league.latestWeek = 3;
  const int32_t r = addPlayer("JONES, Bob", 7, "Orioles");
  for (int w = 1; w <= 3; ++w) {
    Fields f(static_cast<size_t>(play_field::Count) + 1);
    f[play_field::Name] = "JONES, Bob";
    f[play_field::PositionCode] = "OF";
    f[play_field::Franchise] = "01";
    f[play_field::Status] = "1";
    f[play_field::Week] = TwoDigits(w);
    f[play_field::PositionNumber] = "07";
    f[play_field::League] = "AL";
    f[play_field::TeamCode] = "BAL";
    int32_t rec = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot::PlayFile, f, rec, text, st));
  }
  EXPECT_TRUE(edit(r, "<Enter>Robert<Enter><F8>Tigers<Enter><End>"));
  EXPECT_EQ(player("JONES, Robert", 7)[player_field::TeamCode], "DET");
  for (int w = 1; w <= 3; ++w) {
    EXPECT_FALSE(FindPlayRecord(s().store, w, "JONES, Bob", 7).found) << w;
    Found f = FindPlayRecord(s().store, w, "JONES, Robert", 7);
    ASSERT_TRUE(f.found) << w;
    std::string text;
    int st = 0;
    s().store.readRecord(slot::PlayFile, f.record, text, st);
    EXPECT_EQ(s().store.fieldText(text, slot::PlayFile, play_field::TeamCode), w == 3 ? "DET" : "BAL");
    EXPECT_EQ(s().store.fieldText(text, slot::PlayFile, play_field::Franchise), "01");
  }
  // The roster lists find him under the new name.
  EXPECT_EQ(CURRFRAN(s().store, 1, "JONES, Robert", 7), "01");
}

}  // namespace
}  // namespace pn
