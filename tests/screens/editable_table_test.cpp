// The record-table kit's editable column as a board other than the values table uses it: its own
// check, emptied value and moving keys, over the player file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/players.h"
#include "platform/text.h"
#include "store/scoped_open.h"
#include "support/league_fixture.h"
#include "ui/record_table.h"

namespace pn {
namespace {

class EditableTableTest : public test::LeagueFixture {
 protected:
  void addPlayer(const std::string& name, const std::string& team) {
    Fields f(static_cast<size_t>(player_field::Value) + 1);
    f[player_field::Name] = name;
    f[player_field::PositionCode] = "P";
    f[player_field::Team] = team;
    f[player_field::PositionNumber] = "01";
    int32_t record = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot::PlayerFile, f, record, text, st));
  }

  // Edits the team column of ADAMS, BAKER and CLARK; `log` gets each write and each key the
  // board is given, in order.
  void run(const std::string& script) {
    keys(script);
    Ui& ui = s().ui;
    ScopedOpen players(s().store, slot::PlayerFile);  // the rows read on through the index
    RecordRows rows(s().store, slot::PlayerFile);
    rows.index = player_index::NamePosition;
    rows.capacity = 3;
    rows.seekAndFill("");
    EditableColumn team;
    team.window = ui.openWindow(5, 10, 12, 60, 4);
    team.firstRow = 2;
    team.col = 30;
    team.width = 10;
    team.stored = [](const RecordRows::Row& r) { return r.fields[player_field::Team]; };
    team.check = [](const std::string& typed) -> FieldCheck {
      if (typed.find_first_of("0123456789") != std::string::npos) return {typed, "Unknown Team"};
      return {upper(typed), ""};
    };
    team.emptiedValue = "NONE";
    team.write = [&](RecordRows::Row& r, const std::string& value) {
      r.fields[player_field::Team] = value;
      log.push_back(trimRight(r.fields[player_field::Name]) + "=" + value);
      return true;
    };
    team.escapeQuestion = "Escape Without Finishing This Team";
    team.colourSet = 4;
    RunEditableTable(ui, rows, team, {key::F9}, [] {}, [&](Key k) {
      log.push_back(k == key::F9 ? "F9" : k == key::F6 ? "F6" : "key");
    });
    ui.closeWindow(team.window);
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
  }

  std::vector<std::string> log;
};

TEST_F(EditableTableTest, TheCallersMovingKeysWriteFirstAndOtherKeysLeaveTheCellPending) {
  emptyFile(slot::PlayerFile);
  addPlayer("ADAMS, Joe", "Orioles");
  addPlayer("BAKER, Tim", "Tigers");
  addPlayer("CLARK, Sam", "Royals");
  run("<F8><F9>"            // the emptied cell is written before the board's own key
      "cubs<F9>"            // a text typed over NONE is checked and written as Enter's would be
      "<F8><F6><Down>"      // F6 does not move on: the emptied cell waits for the bar to leave
      "9<Enter><Dump><Enter>"  // BAKER's "9igers" refused, and offered again: refused again
      "<Up><Down>"          // Up writes nothing and goes up
      "<F8><Esc><Dump>N<Enter>sox<Enter><End>");
  EXPECT_EQ(log, (std::vector<std::string>{"ADAMS, Joe=NONE", "F9", "ADAMS, Joe=CUBS", "F9", "F6",
                                           "ADAMS, Joe=NONE", "BAKER, Tim=SOX"}));
  EXPECT_TRUE(shown(0, "Unknown Team"));
  EXPECT_TRUE(shown(1, "Escape Without Finishing This Team"));
}

}  // namespace
}  // namespace pn
