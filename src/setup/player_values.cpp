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
  bool writeEmptied();
  void chooseOrder();
  void find();

  Session& s_;
  RecordStore& store_;
  int handle_ = 0;
  RecordRows table_;
  std::vector<Row>& rows_ = table_.rows;
  int& bar_ = table_.bar;
  int& k_ = table_.index;
  bool emptied_ = false;  // the bar row's value was deleted (F8) and is not yet written
  std::string retry_;     // a refused text, offered again
  bool retrying_ = false;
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
  if (r.fields.size() <= static_cast<size_t>(player_field::Value)) return false;
  r.fields[player_field::Value] = value;
  int st = 0;
  return store_.writeRecordFields(slot::PlayerFile, r.record, r.fields, st);
}

// A deleted value is written (as 0) before the highlight leaves its row.
bool ValuesTable::writeEmptied() {
  if (!emptied_ || rows_.empty()) return true;
  emptied_ = false;
  return write(rows_[static_cast<size_t>(bar_)], "0");
}

void ValuesTable::chooseOrder() {
  int current = k_ == player_index::Position ? 2 : 1;
  const int c = s_.ui.choiceBox("Select Display Order", "A  Player Name!B  Player Position",
                                kColours, current);
  const int k = c == 1 ? player_index::NamePosition : c == 2 ? player_index::Position : 0;
  if (k == 0 || k == k_) return;
  k_ = k;
  fill("");
}

void ValuesTable::find() {
  LeagueState& L = s_.league;
  std::string key;
  if (k_ == player_index::Position) {
    HelpScope help(L, kPositionListTopic);
    const int current = rows_.empty()
                            ? 1
                            : FieldNumber(rows_[static_cast<size_t>(bar_)].fields[player_field::PositionNumber]);
    const int p = ChoosePosition(s_, "Select Position", current);
    if (p > 0) key = TwoDigits(p);
  } else {
    FieldResult r = s_.ui.inputWindow("Enter Player Name To Find", "", kSearchWidth, 2);
    if (r.key == key::Enter && !r.text.empty())
      key = IndexKey(store_, slot::PlayerFile, k_, {PlayerNameAsStored(r.text)});
  }
  if (!key.empty()) fill(key);
}

void ValuesTable::run() {
  Ui& ui = s_.ui;
  ScopedOpen players(store_, slot::PlayerFile);
  handle_ = ui.openWindow(kTop, kLeft, kBottom, kRight, kColours, "", "", 1, kHeaderRows, 1);
  if (handle_ == 0) return;
  table_.capacity = std::max(ui.window(handle_)->listRows(), 0);
  drawHeader();
  if (players.ok()) fill("");
  for (;;) {
    drawRows();
    Key k{};
    std::string text;
    if (rows_.empty()) {
      k = ui.readKey().key;
    } else {
      Row& r = rows_[static_cast<size_t>(bar_)];
      const std::string offered =
          retrying_ ? retry_ : emptied_ ? "" : r.fields[player_field::Value];
      retrying_ = false;
      FieldResult res = ui.editField("", offered, kHeaderRows + bar_ + 1, kValueCol, kValueWidth,
                                     false, handle_);
      k = res.key;
      text = res.text;
    }
    // A value typed and left with a key that moves on (F9, F10, End) is written like Enter's;
    // Up gives the editor's value from before the edit back, so it writes nothing new.
    const bool typed = !rows_.empty() && !text.empty() && text != rows_[static_cast<size_t>(bar_)].fields[player_field::Value];
    const bool leaves = k == key::Down || k == key::PgDn || k == key::PgUp || k == key::F9 ||
                        k == key::F10 || k == key::End;
    if ((k == key::Enter && !rows_.empty()) || (typed && leaves)) {
      const std::string value = text.empty() ? "0" : formNumber(text, kValueWidth);
      if (value.empty()) {
        ui.errorBox("Invalid Number", 1);
        retry_ = text;
        retrying_ = true;
        continue;
      }
      emptied_ = false;
      write(rows_[static_cast<size_t>(bar_)], value);
      if (k == key::Enter) {
        table_.down();
        continue;
      }
    }
    if (k == key::Down || k == key::Up || k == key::PgDn || k == key::PgUp) {
      writeEmptied();
      if (k == key::Down) table_.down();
      if (k == key::Up) table_.up();
      if (k == key::PgDn) table_.pageDown();
      if (k == key::PgUp) table_.pageUp();
    } else if (k == key::F8) {
      emptied_ = !rows_.empty();
    } else if (k == key::F9) {
      writeEmptied();
      chooseOrder();
    } else if (k == key::F10) {
      writeEmptied();
      find();
    } else if (k == key::F1) {
      ui.help(kTableTopic);
    } else if (k == key::End) {
      writeEmptied();
      break;
    } else if (k == key::Esc) {
      if (!emptied_) break;
      int current = 2;
      if (ui.choiceBox("Escape Without Finishing This Player", "Yes!No", kColours, current,
                       help_topic::toolkit(help_topic::LeavingUnsaved)) == 1)
        break;
    }
  }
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
