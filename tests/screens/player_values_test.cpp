// "K!Set Up Player Values": the table of player values with its always-open value cell.
#include <gtest/gtest.h>

#include <sstream>

#include "league/players.h"
#include "setup/player_values.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class PlayerValuesTest : public test::LeagueFixture {
 protected:
  void addPlayer(const std::string& name, int position, const std::string& team,
                 const std::string& value, const std::string& drafted = "0") {
    Fields f(static_cast<size_t>(player_field::Value) + 1);
    f[player_field::Name] = name;
    f[player_field::PositionCode] = s().league.positionCodes[static_cast<size_t>(position)];
    f[player_field::Team] = team;
    f[player_field::Drafted] = drafted;
    f[player_field::PositionNumber] = TwoDigits(position);
    f[player_field::League] = "AL";
    f[player_field::Value] = value;
    int32_t record = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot::PlayerFile, f, record, text, st));
  }
  std::string value(const std::string& name, int position) {
    Found found = FindPlayer(s().store, name, position);
    EXPECT_TRUE(found.found) << name;
    std::string text;
    int st = 0;
    s().store.readRecord(slot::PlayerFile, found.record, text, st);
    return s().store.fieldText(text, slot::PlayerFile, player_field::Value);
  }
  void smallFile() {
    emptyFile(slot::PlayerFile);
    addPlayer("ADAMS, Joe", 7, "Orioles", "10");
    addPlayer("BAKER, Tim", 1, "Tigers", "5", "1");
    addPlayer("CLARK, Sam", 2, "Royals", "");
    addPlayer("DAVIS, Lee", 1, "Twins", "3");
  }
  void run(const std::string& script) {
    keys(script);
    s().ui.titleBlock("LEAGUE SET UP");
    try {
      PlayerValues(s());
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the values screen wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
  }
  // The table row (1-based) of a dump, as its text between the frames.
  static std::string tableRow(const std::string& dump, int row) {
    std::istringstream in(dump);
    std::string line;
    for (int r = 0; r < 10 + row && std::getline(in, line);) ++r;  // the table starts on row 11
    return line;
  }
};

// A value typed and left with F9 (which ends an edit once it has started) is written as Enter
// would; Up gives the value from before the edit back.
TEST_F(PlayerValuesTest, AValueTypedAndLeftWithAnotherKeyIsKept) {
  smallFile();
  run("25<F9><Esc><Esc>");
  EXPECT_EQ(value("ADAMS, Joe", 7), "25");
  run("9<Up><Esc>");
  EXPECT_EQ(value("ADAMS, Joe", 7), "25");
}

// ENTER stores the value at once and moves down: 12.50 as 12.5, an emptied value as 0; a text
// that is no number is refused and the value stays. A drafted player's value changes here.
TEST_F(PlayerValuesTest, ValuesAreCheckedAndStoredAtOnce) {
  smallFile();
  run("<Dump>12.50<Enter><F8><Enter>abc<Enter><Dump><Up>7<Enter><Esc>");
  test::UiHarness::expectGolden("player_values_table", dumps.at(0));
  EXPECT_TRUE(shown(1, "Invalid Number"));
  EXPECT_EQ(value("ADAMS, Joe", 7), "12.5");
  EXPECT_EQ(value("BAKER, Tim", 1), "7");
  EXPECT_EQ(value("CLARK, Sam", 2), "");
  EXPECT_EQ(value("DAVIS, Lee", 1), "3");

  // The emptied value: ENTER stores 0.
  run("<Down><F8><Enter><Esc>");
  EXPECT_EQ(value("BAKER, Tim", 1), "0");

  // A value that would be stored in exponent form, or text after the digits, is refused.
  run("999999999<Dump><Up><Esc>");
  EXPECT_TRUE(shown(2, "Invalid Number"));
  run("30abc<Enter><Dump><Up><Esc>");
  EXPECT_TRUE(shown(3, "Invalid Number"));
  EXPECT_EQ(value("ADAMS, Joe", 7), "12.5");

  // A plus sign before the digits is a sign, as a minus sign is.
  run("+3<Del><Del><Enter><Esc>");  // over "12.5"
  EXPECT_EQ(value("ADAMS, Joe", 7), "3");
}

// Opened from the setup menu, whose legend is on row 25: the table clears the row, and gives
// it back on leaving.
TEST_F(PlayerValuesTest, TheSetupMenusLegendIsNotLeftUnderTheTable) {
  smallFile();
  s().ui.titleBlock("LEAGUE SET UP");
  s().ui.keyLines("", "", "!ESC=Setup Menu!");
  keys("<Dump><Esc>");
  PlayerValues(s());
  ASSERT_FALSE(dumps.empty());
  EXPECT_FALSE(shown(0, "ESC=Setup Menu"));
  EXPECT_TRUE(shown(0, "ESC=Done"));
  EXPECT_NE(s().ui.screen().dump().find("ESC=Setup Menu"), std::string::npos);
}

// An emptied value not yet entered is written when the highlight leaves its row; Esc asks first.
TEST_F(PlayerValuesTest, AnEmptiedValueIsWrittenOnTheMoveOrAskedAboutOnEsc) {
  smallFile();
  run("<F8><Esc><Dump>N<Enter><Down><Esc>");
  EXPECT_TRUE(shown(0, "Escape Without Finishing This Player"));
  EXPECT_EQ(value("ADAMS, Joe", 7), "0");
  run("<Down><Down><Down><F8><Esc>Y<Enter>");  // DAVIS: left without writing
  EXPECT_EQ(value("DAVIS, Lee", 1), "3");
}

TEST_F(PlayerValuesTest, OrdersAndSearches) {
  smallFile();
  // Position order: the two pitchers first. Then the search of a position, then of a name.
  run("<F9>B<Enter><Dump><F10><Down><Enter><Dump><F9>A<Enter><F10>CL<Enter><Dump>9<Enter><Esc>");
  EXPECT_NE(tableRow(dumps.at(0), 1).find("BAKER, Tim"), std::string::npos) << dumps.at(0);
  EXPECT_NE(tableRow(dumps.at(0), 2).find("DAVIS, Lee"), std::string::npos);
  // A search near the end keeps the table full: all four players, the bar on the one found
  // (the 9 typed lands on him).
  EXPECT_NE(tableRow(dumps.at(1), 1).find("BAKER, Tim"), std::string::npos) << dumps.at(1);
  EXPECT_NE(tableRow(dumps.at(1), 3).find("CLARK, Sam"), std::string::npos) << dumps.at(1);
  EXPECT_NE(tableRow(dumps.at(2), 1).find("ADAMS, Joe"), std::string::npos) << dumps.at(2);
  EXPECT_NE(tableRow(dumps.at(2), 3).find("CLARK, Sam"), std::string::npos) << dumps.at(2);
  EXPECT_NE(tableRow(dumps.at(2), 4).find("DAVIS, Lee"), std::string::npos);
  EXPECT_EQ(value("CLARK, Sam", 2), "9");

  // A name typed in small letters finds the player all the same.
  run("<F10>davis, lee<Enter>4<Enter><Esc>");
  EXPECT_EQ(value("DAVIS, Lee", 1), "4");
  // Past every name: the last player.
  run("<F10>zz<Enter>5<Enter><Esc>");
  EXPECT_EQ(value("DAVIS, Lee", 1), "5");
}

// The shipped player file: PgDn shows the next ten players, Down on the last row scrolls by one.
TEST_F(PlayerValuesTest, PagesThroughTheWholeFile) {
  run("<Dump><PgDn><Dump><PgUp><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Dump><End>");
  const std::string second = tableRow(dumps.at(0), 2);
  const std::string eleventh = tableRow(dumps.at(1), 1);
  EXPECT_NE(second, eleventh);
  EXPECT_EQ(tableRow(dumps.at(2), 1), second);  // ten Downs from the top: scrolled by one
  EXPECT_EQ(tableRow(dumps.at(2), 10), eleventh);
}

}  // namespace
}  // namespace pn
