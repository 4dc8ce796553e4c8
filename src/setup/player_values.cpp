/*
 * Shows the player file as a table whose value column can be edited in place. ValuesTable::run
 * opens the file and window, then RunEditableTable drives the loop and calls back to redraw,
 * check, write, reorder or search. table_ holds the loaded rows, the bar and the index in use, and
 * the methods share these through references. A change of order or a search refills the rows from
 * a key.
 */
#include "setup/player_values.h"

#include <algorithm>
#include <vector>

#include "league/players.h"
#include "league/settings.h"
#include "session/session.h"
#include "setup/player_editor.h"
#include "session/position_picker.h"
#include "store/scoped_open.h"
#include "ui/checks.h"
#include "ui/help.h"
#include "ui/record_table.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

constexpr int kTop = 7, kBottom = 21, kLeft = 14, kRight = 66;
constexpr int kHeaderRows = 4;  // frame, title, separator, column heading
constexpr int kColours = 4;
// Follows from the column widths: rows print from column 2 with a blank before each column, so the
// name starts at 3, the code at 24, the team at 27, the league at 38 and the value at 41. Change
// the widths and this must change too.
constexpr int kValueCol = 41;   // window column of the value cell
constexpr int kValueWidth = 9;
constexpr int kSearchWidth = 20;
constexpr int kTableTopic = 1, kPositionListTopic = 2;
constexpr const char* kHelpContext = "SALARYFM";

// The columns: name, position code, team, league, value; one blank before and between them.
constexpr int kColumnFields[] = {player_field::Name, player_field::PositionCode, player_field::Team,
                                 player_field::League, player_field::Value};
constexpr int kColumnWidths[] = {20, 2, 10, 2, 9};

class ValuesTable {
 public:
  explicit ValuesTable(Session& s) : s_(s), store_(s.store), table_(s.store, slot::PlayerFile) {
    table_.index = player_index::NamePosition;
  }
  void run();

 private:
  using Row = RecordRows::Row;

  void fill(const std::string& key) { table_.seekAndFill(key); }
  void drawHeader();
  void drawRows();
  bool write(Row& r, const std::string& value);
  void chooseOrder();
  void find();

  Session& s_;
  RecordStore& store_;
  int handle_ = 0;
  RecordRows table_;
  // These three refer into table_, so it has to be declared before them; setting k_ changes the
  // table's own index.
  std::vector<Row>& rows_ = table_.rows;
  int& bar_ = table_.bar;
  int& k_ = table_.index;
};

void ValuesTable::drawHeader() {
  Ui& ui = s_.ui;
  const int width = kRight - kLeft + 1;
  ui.printCentred(2, "Enter Player Values", ui.windowColour(handle_, Role::Title), handle_);
  ui.separatorLine(3, 1, width, ui.windowColour(handle_, Role::Frame), handle_);
  std::string line;
  const auto items = splitBang("Name!PN!Team!Lg!Value!");
  for (size_t i = 0; i < std::size(kColumnWidths); ++i)
    line += " " + leftJustify(i < items.size() ? items[i] : "", kColumnWidths[i]);
  ui.printAt(4, 2, leftJustify(line, width - 2), ui.windowColour(handle_, Role::Title), handle_);
}

void ValuesTable::drawRows() {
  Ui& ui = s_.ui;
  const int inner = kRight - kLeft - 1;
  for (int i = 0; i < table_.capacity; ++i) {
    std::string line;
    // Lines past the last loaded row are printed blank, which wipes what stood there; a record
    // with too few fields shows blank cells.
    if (i < static_cast<int>(rows_.size())) {
      const Fields& f = rows_[static_cast<size_t>(i)].fields;
      for (size_t c = 0; c < std::size(kColumnFields); ++c)
        line += " " + leftJustify(static_cast<size_t>(kColumnFields[c]) < f.size()
                                      ? f[static_cast<size_t>(kColumnFields[c])]
                                      : "",
                                  kColumnWidths[c]);
    }
    const bool bar = i == bar_ && !rows_.empty();
    ui.printAt(kHeaderRows + i + 1, 2, leftJustify(line, inner),
               ui.windowColour(handle_, bar ? Role::Bar : Role::Text), handle_);
  }
}

// The value into field 17 of the record; the keys do not hold it, so only the data is written.
bool ValuesTable::write(Row& r, const std::string& value) {
  // A record too short to hold the value is refused before the row is touched.
  if (r.fields.size() <= static_cast<size_t>(player_field::Value)) return false;
  r.fields[player_field::Value] = value;
  PlayerFile players(store_);
  return players.writeData(r.record, PlayerRecord::fromFields(r.fields));
}

void ValuesTable::chooseOrder() {
  int current = k_ == player_index::Position ? 2 : 1;
  const int c = s_.ui.choiceBox("Select Display Order", "A  Player Name!B  Player Position",
                                kColours, current);
  const int k = c == 1 ? player_index::NamePosition : c == 2 ? player_index::Position : 0;
  // 0 (box left) or the order already in use keeps the rows and the bar as they are.
  if (k == 0 || k == k_) return;
  k_ = k;
  // The loaded rows are in the old order, so the table starts again at the top of the new index.
  fill("");
}

void ValuesTable::find() {
  LeagueState& L = s_.league;
  std::string key;
  if (k_ == player_index::Position) {
    HelpScope help(L, kPositionListTopic);
    // The position of the bar's row is offered first; an empty table has no such row to read.
    const int current = rows_.empty()
                            ? 1
                            : FieldNumber(rows_[static_cast<size_t>(bar_)].fields[player_field::PositionNumber]);
    const int p = ChoosePosition(s_, "Select Position", current);
    if (p > 0) key = TwoDigits(p);
  } else {
    FieldResult r = s_.ui.inputWindow("Enter Player Name To Find", "", kSearchWidth, 2);
    // The typed name is put into its stored form first, so that the key can match the index.
    if (r.key == key::Enter && !r.text.empty())
      key = IndexKey(store_, slot::PlayerFile, k_, {PlayerNameAsStored(r.text)});
  }
  // An empty key means the search was left; filling with it would jump to the start.
  if (!key.empty()) fill(key);
}

void ValuesTable::run() {
  Ui& ui = s_.ui;
  // Held open until run returns. If the open fails, the table is not filled but is still shown.
  ScopedOpen players(store_, slot::PlayerFile);
  handle_ = ui.openWindow(kTop, kLeft, kBottom, kRight, kColours, "", "", 1, kHeaderRows, 1);
  if (handle_ == 0) return;
  table_.capacity = std::max(ui.window(handle_)->listRows(), 0);
  drawHeader();
  if (players.ok()) fill("");
  EditableColumn value;
  value.window = handle_;
  value.firstRow = kHeaderRows + 1;
  value.col = kValueCol;
  value.width = kValueWidth;
  value.stored = [](const Row& r) {
    return r.fields.size() > static_cast<size_t>(player_field::Value) ? r.fields[player_field::Value]
                                                                      : std::string();
  };
  value.check = [](const std::string& typed) -> FieldCheck {
    // An emptied cell counts as 0; formNumber gives an empty string for text it can't take, which
    // leads to the message.
    const std::string number = typed.empty() ? "0" : formNumber(typed, kValueWidth);
    if (number.empty()) return {typed, "Invalid Number"};
    return {number, ""};
  };
  value.emptiedValue = "0";
  value.write = [this](Row& r, const std::string& text) { return write(r, text); };
  value.escapeQuestion = "Escape Without Finishing This Player";
  value.colourSet = kColours;
  RunEditableTable(ui, table_, value, {key::F9, key::F10}, [this] { drawRows(); }, [&](Key k) {
    if (k == key::F9) chooseOrder();
    if (k == key::F10) find();
    if (k == key::F1) ui.help(kTableTopic);
  });
  ui.closeWindow(handle_);
}

}  // namespace

void PlayerValues(Session& s) {
  HelpScope help(s.league, kHelpContext, kTableTopic);
  const ScreenRect keyRows = s.ui.screen().save(23, 1, 25, 80);
  // Row 25 is cleared: the setup menu's legend has no part here.
  s.ui.keyLines("F1=Help!ESC=Done!", "F8=Delete Text!F9=Sort Order!F10=Search", " ");
  ValuesTable(s).run();
  s.ui.screen().restore(keyRows);
}

}  // namespace pn
