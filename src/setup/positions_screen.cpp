#include "setup/positions_screen.h"

#include <array>
#include <string>
#include <vector>

#include "league/settings.h"
#include "session/session.h"
#include "ui/checks.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"
#include "store/store_step.h"

namespace pn {
namespace {

constexpr int kColourSet = 1;
constexpr int kFields = 56;
constexpr int kPredefinedFields = 16;  // two per position 1-8, then four per position 9-18

// Help topics of the form (context POSNFM), one per kind of field.
namespace topic {
constexpr int PredefinedDraft = 1, PredefinedStart = 2, Code = 3, Name = 4, UserDraft = 5,
              UserStart = 6;
}

enum class Part { Code, Name, Draft, Start };

struct FieldPlace {
  int position = 0;
  Part part = Part::Draft;
  bool left = true;  // in the pre-defined window
  int row = 0, col = 0, width = 2;  // window coordinates
  int topic = 0;
  bool numeric() const { return part == Part::Draft || part == Part::Start; }
};

// Window rows: the title, a separator, the column heading, then the positions and the totals.
constexpr int kFirstListRow = 5;

// Field n (0-based) of the form: 1-16 the counts of positions 1-8, 17-56 code, name and counts
// of positions 9-18.
FieldPlace fieldPlace(int n) {
  FieldPlace f;
  if (n < kPredefinedFields) {
    f.position = n / 2 + 1;
    f.part = n % 2 == 0 ? Part::Draft : Part::Start;
    f.left = true;
    f.row = kFirstListRow + f.position - 1;
    f.col = f.part == Part::Draft ? 23 : 31;  // screen columns 27 and 35
    f.topic = f.part == Part::Draft ? topic::PredefinedDraft : topic::PredefinedStart;
    return f;
  }
  const int i = n - kPredefinedFields;
  f.position = i / 4 + 9;
  f.left = false;
  f.row = kFirstListRow + f.position - 9;
  static constexpr Part parts[] = {Part::Code, Part::Name, Part::Draft, Part::Start};
  static constexpr int cols[] = {2, 5, 23, 31};  // screen columns 45, 48, 66, 74
  static constexpr int widths[] = {2, 15, 2, 2};
  static constexpr int topics[] = {topic::Code, topic::Name, topic::UserDraft, topic::UserStart};
  f.part = parts[i % 4];
  f.col = cols[i % 4];
  f.width = widths[i % 4];
  f.topic = topics[i % 4];
  return f;
}

// The navigation tables: for each field the field that Up, Down, Left and Right reach. Up and
// Down stay in the field's column of its window, wrapping round; Left and Right follow the
// screen rows across both windows (a row's last field leads to the next row's first); Enter
// takes the next field in number order.
struct Navigation {
  std::array<int, kFields> up{}, down{}, left{}, right{};
};

// Screen row of a field: the pre-defined list starts one row below the user-defined one.
int screenRow(const FieldPlace& f) { return f.left ? 11 + f.position : 2 + f.position; }

Navigation buildNavigation() {
  Navigation nav;
  std::vector<int> order;  // fields in screen order: by row, then left to right
  for (int row = 11; row <= 20; ++row)
    for (int n = 0; n < kFields; ++n)
      if (screenRow(fieldPlace(n)) == row) order.push_back(n);
  const int total = static_cast<int>(order.size());
  for (int i = 0; i < total; ++i) {
    nav.right[static_cast<size_t>(order[static_cast<size_t>(i)])] =
        order[static_cast<size_t>((i + 1) % total)];
    nav.left[static_cast<size_t>(order[static_cast<size_t>(i)])] =
        order[static_cast<size_t>((i + total - 1) % total)];
  }
  for (int n = 0; n < kFields; ++n) {
    const bool left = n < kPredefinedFields;
    const int stride = left ? 2 : 4;
    const int first = left ? n % 2 : kPredefinedFields + (n - kPredefinedFields) % 4;
    const int last = first + stride * ((left ? 8 : 10) - 1);
    nav.down[static_cast<size_t>(n)] = n + stride > last ? first : n + stride;
    nav.up[static_cast<size_t>(n)] = n - stride < first ? last : n - stride;
  }
  return nav;
}

const Navigation& navigation() {
  static const Navigation nav = buildNavigation();
  return nav;
}

// "Pitcher.........:": the name followed by dots, cut to 17, then the colon.
std::string positionLabel(const std::string& name) {
  return (name + std::string(17, '.')).substr(0, 17) + ":";
}

// A count as typed: empty, or digits only (counts run from 0 to 99).
bool validCount(const std::string& text) {
  const std::string t = trimRight(text);
  if (t.empty()) return true;
  const std::string n = checkInteger(t);
  return !n.empty() && n[0] != '-';
}

class PositionsForm {
 public:
  explicit PositionsForm(Session& s) : s_(s), ui_(s.ui), L_(s.league) {}
  void run();

 private:
  void load();
  void save();
  void drawWindows();
  void drawField(int n);
  void drawTotals(bool leftWindow);
  int window(const FieldPlace& f) const { return f.left ? left_ : right_; }
  bool codeTaken(int field, const std::string& code) const;
  int startAboveDraft();

  Session& s_;
  Ui& ui_;
  LeagueState& L_;
  std::array<std::string, kFields> values_{};
  int left_ = 0, right_ = 0;
};

void PositionsForm::load() {
  for (int n = 0; n < kFields; ++n) {
    const FieldPlace f = fieldPlace(n);
    const auto p = static_cast<size_t>(f.position);
    std::string& v = values_[static_cast<size_t>(n)];
    switch (f.part) {
      case Part::Code: v = L_.positionCodes[p]; break;
      case Part::Name: v = L_.positionNames[p]; break;
      case Part::Draft: v = std::to_string(L_.positionDraftCounts[p]); break;
      case Part::Start: v = std::to_string(L_.positionStartCounts[p]); break;
    }
  }
}

void PositionsForm::save() {
  for (int n = 0; n < kFields; ++n) {
    const FieldPlace f = fieldPlace(n);
    const auto p = static_cast<size_t>(f.position);
    const std::string v = trimRight(values_[static_cast<size_t>(n)]);
    switch (f.part) {
      case Part::Code: L_.positionCodes[p] = v; break;
      case Part::Name: L_.positionNames[p] = v; break;
      case Part::Draft: L_.positionDraftCounts[p] = FieldNumber(v); break;
      case Part::Start: L_.positionStartCounts[p] = FieldNumber(v); break;
    }
  }
  StoreStep step(s_.store);  // the three records of the table together
  PositionTableAccess(s_.define, L_, 2);
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

// Whether another position has the code (letter case and blanks around it aside): lookups by
// code would find only one of the two.
bool PositionsForm::codeTaken(int field, const std::string& code) const {
  const std::string wanted = comparableText(code);
  if (wanted.empty()) return false;
  for (int p = 1; p <= 18; ++p) {
    std::string other = L_.positionCodes[static_cast<size_t>(p)];
    for (int n = 0; n < kFields; ++n)  // this screen's values, where it has a field for the code
      if (fieldPlace(n).part == Part::Code && fieldPlace(n).position == p) {
        if (n == field) other.clear();
        else other = values_[static_cast<size_t>(n)];
      }
    if (comparableText(other) == wanted) return true;
  }
  return false;
}

void PositionsForm::drawWindows() {
  left_ = ui_.openWindow(8, 5, 21, 42, kColourSet, "", "", 1, 4, 2);
  right_ = ui_.openWindow(7, 44, 22, 80, kColourSet, "", "", 1, 4, 2);
  for (int w : {left_, right_}) {
    const bool left = w == left_;
    const uint8_t title = ui_.windowColour(w, Role::Title);
    ui_.printCentred(2, left ? "PRE-DEFINED POSITIONS" : "USER-DEFINED POSITIONS", title, w);
    ui_.separatorLine(3, 1, ui_.window(w)->width(), ui_.windowColour(w, Role::Frame), w);
    ui_.printAt(4, left ? 3 : 5,
                left ? "Position            #Draft  #Start" : "Position          #Draft  #Start",
                title, w);
  }
  const uint8_t text = ui_.windowColour(left_, Role::Text);
  for (int p = 1; p <= 8; ++p)
    ui_.printAt(kFirstListRow + p - 1, 3, positionLabel(L_.positionNames[static_cast<size_t>(p)]),
                text, left_);
  ui_.printAt(kFirstListRow + 8, 3, "TOTAL PLAYERS....:", ui_.windowColour(left_, Role::Title),
              left_);
  ui_.printAt(kFirstListRow + 10, 5, "TOTAL PLAYERS.:", ui_.windowColour(right_, Role::Title),
              right_);
  for (int n = 0; n < kFields; ++n) drawField(n);
  drawTotals(true);
  drawTotals(false);
}

// A field not being edited, in the window's text colour.
void PositionsForm::drawField(int n) {
  const FieldPlace f = fieldPlace(n);
  const int w = window(f);
  ui_.printAt(f.row, f.col, leftJustify(values_[static_cast<size_t>(n)], f.width),
              ui_.windowColour(w, Role::Text), w);
}

void PositionsForm::drawTotals(bool leftWindow) {
  int draft = 0, start = 0;
  for (int n = 0; n < kFields; ++n) {
    const FieldPlace f = fieldPlace(n);
    if (f.left != leftWindow || !f.numeric()) continue;
    (f.part == Part::Draft ? draft : start) += FieldNumber(values_[static_cast<size_t>(n)]);
  }
  const int w = leftWindow ? left_ : right_;
  const int row = leftWindow ? kFirstListRow + 8 : kFirstListRow + 10;
  const uint8_t attr = ui_.windowColour(w, Role::Title);
  ui_.printAt(row, 23, leftJustify(std::to_string(draft), 3), attr, w);
  ui_.printAt(row, 31, leftJustify(std::to_string(start), 3), attr, w);
}

// A franchise cannot start more players at a position than it may draft there. Checked when
// the form is left, so that the two counts can be changed in either order: the first position
// whose start count is above its draft count is named, and its start count is the field to go
// on with (-1 when every position is consistent).
int PositionsForm::startAboveDraft() {
  for (int n = 0; n < kFields; ++n) {
    const FieldPlace f = fieldPlace(n);
    if (f.part != Part::Start) continue;
    const int start = FieldNumber(trimRight(values_[static_cast<size_t>(n)]));
    const int draft = FieldNumber(trimRight(values_[static_cast<size_t>(n - 1)]));
    if (start <= draft) continue;
    std::string name = f.left ? L_.positionNames[static_cast<size_t>(f.position)]
                              : trimRight(values_[static_cast<size_t>(n - 2)]);
    if (name.empty()) name = "Position " + std::to_string(f.position);
    ui_.errorBox("Start Limit " + std::to_string(start) + " Above Draft Limit " +
                     std::to_string(draft) + " For " + name,
                 1);
    return n;
  }
  return -1;
}

void PositionsForm::run() {
  PositionTableAccess(s_.define, L_, 1);
  load();
  ui_.keyLines(" ", " ", "F1=Help!ESC=Setup Menu!F8=Delete Field");
  drawWindows();
  const Navigation& nav = navigation();
  int n = 0;
  for (;;) {
    const FieldPlace f = fieldPlace(n);
    std::string& value = values_[static_cast<size_t>(n)];
    FieldResult r = ui_.editField("", value, f.row, f.col, f.width, true, window(f));
    const Key k = r.key;
    if (k == key::F1) {
      drawField(n);
      ui_.help(f.topic);
      continue;
    }
    if (k == key::F8) {
      r.text.clear();
    } else if (f.numeric() && r.text != trimRight(value) && !validCount(r.text)) {
      ui_.errorBox("Invalid Number", 1);
      continue;  // the field keeps what it held
    } else if (f.part == Part::Code && r.text != trimRight(value) && codeTaken(n, r.text)) {
      ui_.errorBox("Duplicate Position Code", 1);
      continue;
    }
    const bool changed = r.text != trimRight(value);
    value = r.text;
    drawField(n);
    if (changed && f.numeric()) drawTotals(f.left);
    if (k == key::Esc || k == key::End) {
      const int wrong = startAboveDraft();
      if (wrong < 0) break;
      n = wrong;
      continue;
    }
    if (k == key::Enter) {
      n = (n + 1) % kFields;
    } else if (k == key::Up) {
      n = nav.up[static_cast<size_t>(n)];
    } else if (k == key::Down) {
      n = nav.down[static_cast<size_t>(n)];
    } else if (k == key::Left || k == key::Backspace) {
      n = nav.left[static_cast<size_t>(n)];
    } else if (k == key::Right) {
      n = nav.right[static_cast<size_t>(n)];
    }
  }
  save();
  ui_.closeWindow(left_);
  ui_.keyLines(" ", " ", " ");
}

}  // namespace

void EditPositions(Session& s) {
  HelpScope help(s.league, "POSNFM");
  PositionsForm(s).run();
}

}  // namespace pn
