/*
 * Runs the form that enters or edits a point rule, and the play-type list behind its F10.
 * EditPointRule builds a RuleForm, which picks a field layout by kind, fills the texts in values_
 * from the stored record or leaves them empty, and hands them to RunForm with callbacks. The
 * callbacks check, pick, redraw and save against that same vector, so the play type must be in it
 * before a bound or quantity can be written with the right decimals. Saving turns the texts into
 * one record, or one per hitting position, and commits them in a single store step with the
 * points-changed flag.
 */
#include "setup/point_rule_form.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "league/currency.h"
#include "league/point_rules.h"
#include "league/settings.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/form.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"
#include "store/store_step.h"

namespace pn {
namespace {

constexpr int kSlot = slot::PointAssignmentFile;
constexpr int kColourSet = 1;
constexpr int kListColourSet = 4;
constexpr int kRuleWidth = 7;    // fields 4, 5 and 11 of the record
// The minus sign counts towards the width, so points run from -999 to 9999.
constexpr int kPointsWidth = 4;  // field 6

// Typed in the position field of a new rule: the rule for every hitting position (each position
// with a code but the pitcher's), saved as one rule per position.
constexpr const char* kAllHitters = "H";
constexpr const char* kAllHittersName = "All Hitters";

// The form's fields in order.
enum RuleField { kPos = 0, kType, kLow, kHigh, kPts, kQty };

// Positions are kept as on the full screen. The window's first row is screen row 7, so the drawing
// code takes 6 off: rows 8 and 9 become window rows 2 and 3.
struct FieldSpec {
  int row, col, width;  // screen coordinates of the field
  const char* label;    // written left of the field, one blank between
  int topic;
};

// The entries must stand in the order of RuleField, because a field's number indexes this table,
// values_ and the form's field list alike. A range rule has no quantity, so the table ends at
// kPts.
constexpr FieldSpec kRangeFields[] = {{8, 16, 2, "Position.:", pontfm_topic::Position},
                                      {9, 16, 2, "Play Type:", pontfm_topic::PlayType},
                                      {8, 55, 6, "Lower Range:", pontfm_topic::Lower},
                                      {9, 55, 6, "Upper Range:", pontfm_topic::Upper},
                                      {8, 72, 4, "Points:", pontfm_topic::Points}};
// Same order as the range table with kQty added at the end, which lets code shared by both kinds
// test a field against count().
constexpr FieldSpec kIncrementFields[] = {{8, 14, 2, "Position.:", pontfm_topic::Position},
                                          {9, 14, 2, "Play Type:", pontfm_topic::PlayType},
                                          {8, 50, 7, "Start:", pontfm_topic::Start},
                                          {9, 50, 7, "End..:", pontfm_topic::End},
                                          {8, 70, 4, "Points:", pontfm_topic::Points},
                                          {9, 70, 7, "Qnty..:", pontfm_topic::Quantity}};

// A whole typed text that is a decimal number: an optional minus, digits with an optional point
// and decimals (at least one digit in all).
bool parseDecimal(const std::string& typed, Currency& value) {
  // On a refusal `value` is left as it was. "-2.5", ".5" and "12." pass; "-", "." and "1.2.3" do
  // not.
  const std::string t = trimBlanks(typed);
  size_t i = t.size() > 0 && t[0] == '-' ? 1 : 0;
  size_t digits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      ++digits;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  value = Currency::fromText(t);
  return true;
}

// An integer text (an optional minus, digits).
bool parseWhole(const std::string& typed, int& n) {
  // On a refusal `n` keeps its old value, and callers count on that: they set it to 0 first and
  // read 0 as no number. The limit of six characters includes the minus.
  const std::string t = trimBlanks(typed);
  if (t.empty() || t.size() > 6) return false;
  size_t i = t[0] == '-' ? 1 : 0;
  if (i == t.size()) return false;
  for (size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return false;
  n = FieldNumber(t);
  return true;
}

// A default Check is a pass with empty text, which is how an empty field is let through.
struct Check {
  bool ok = true;
  std::string value;    // the field's text as kept
  std::string message;  // when not ok
};

Check fail(const char* message) { return Check{false, "", message}; }

// One use of the form, for one rule kind and one record. values_, fields_ and the enum RuleField
// share their numbering, and the methods pass field numbers rather than texts.
class RuleForm {
 public:
  RuleForm(Session& s, int kind, int32_t record)
      : s_(s), ui_(s.ui), L_(s.league), store_(s.store), kind_(kind), record_(record) {
    const FieldSpec* request = kind == rule_kind::Range ? kRangeFields : kIncrementFields;
    const int n = kind == rule_kind::Range ? 5 : 6;
    fields_.assign(request, request + n);
    // Must agree with the left edge given to openWindow in run(), since windowCol() counts from
    // it.
    left_ = kind == rule_kind::Range ? 3 : 1;
  }
  bool run(std::string& savedKey);

 private:
  int count() const { return static_cast<int>(fields_.size()); }
  // Window columns count from 1: in the range form, whose left edge is 3, screen column 16 becomes
  // 14.
  int windowCol(int screenCol) const { return screenCol - left_ + 1; }
  int decimals() const;
  Check check(int field, const std::string& text, bool needEntry) const;
  Check checkNumber(const std::string& text, bool bound) const;
  void draw(int field);
  void drawNames();
  void reformatNumbers();
  bool chooseFromList(int& field);
  bool save(std::string& savedKey);
  bool saveRule(PointRuleFile& rules, int position, std::string& key);

  Session& s_;
  Ui& ui_;
  LeagueState& L_;
  RecordStore& store_;
  const int kind_;
  // 0 for a new rule, otherwise the record that is rewritten.
  const int32_t record_;
  std::vector<FieldSpec> fields_;
  int left_ = 1;
  int window_ = 0;
  // The field texts as checked. The position is a plain number without a leading zero, or
  // kAllHitters in a new rule.
  std::vector<std::string> values_;
  // The record as read when editing; its tag is carried over into the rewritten record.
  PointRuleRecord old_;
};

// An empty or unreadable play type gives 0 decimals, so numbers formatted at that point come out
// whole.
int RuleForm::decimals() const {
  int t = 0;
  return parseWhole(values_[kType], t) ? PointRuleDecimals(t) : 0;
}

// A bound or a quantity, written with the play type's decimals; it must fit the record's field,
// and a bound of innings pitched counts thirds (its last digit 0, 1 or 2).
Check RuleForm::checkNumber(const std::string& text, bool bound) const {
  Currency v;
  if (!parseDecimal(text, v)) return fail("Invalid Number");
  const std::string out = v.fixed(decimals());
  // Measured after formatting, because the added decimals count: with one decimal, "123456" grows
  // to "123456.0", eight characters, and is refused.
  if (static_cast<int>(out.size()) > kRuleWidth) return fail("Invalid Number");
  int t = 0;
  if (bound && parseWhole(values_[kType], t) && t == 1 && (out.back() < '0' || out.back() > '2'))
    return fail("Innings Must End In .0, .1 or .2");
  return Check{true, out, ""};
}

// The check of a field being left. needEntry: points and quantity may not be left empty.
Check RuleForm::check(int field, const std::string& typed, bool needEntry) const {
  const std::string text = trimBlanks(typed);
  switch (field) {
    case kPos: {
      if (text.empty()) return Check{};
      // Accepted for a new rule only. An edit rewrites a single record, so several positions would
      // each overwrite the one before.
      if (record_ == 0 && upper(text) == kAllHitters) return Check{true, kAllHitters, ""};
      int p = 0;
      if (!parseWhole(text, p)) return fail("Invalid Number");
      // The range test must come first, as it guards the index into positionCodes. An empty code
      // marks a number that no position uses.
      if (p < 1 || p >= static_cast<int>(L_.positionCodes.size()) ||
          L_.positionCodes[static_cast<size_t>(p)].empty())
        return fail("Position Not Found - F10 For Window");
      return Check{true, std::to_string(p), ""};
    }
    case kType: {
      if (text.empty()) return Check{};
      int t = 0;
      if (!parseWhole(text, t)) return fail("Invalid Number");
      if (t < 1 || t >= static_cast<int>(L_.playTypeNames.size()) ||
          L_.playTypeNames[static_cast<size_t>(t)].empty())
        return fail("Play Type Not Found - F10 For Window");
      // The list in ChoosePlayType leaves out the same types, so a typed number and a picked one
      // follow one rule.
      if (kind_ == rule_kind::Increment && !IncrementAllowed(t))
        return fail("Invalid Play Type - F10 For Window");
      return Check{true, std::to_string(t), ""};
    }
    case kLow:
    case kHigh:
      // An empty bound becomes 1 or 999 and then goes through the same formatting as a typed one,
      // so with one decimal an empty lower bound is kept as "1.0".
      return checkNumber(text.empty() ? (field == kLow ? "1" : "999") : text, true);
    case kPts: {
      if (text.empty()) return needEntry ? fail("Default Not Allowed") : Check{};
      Currency v;
      if (!parseDecimal(text, v)) return fail("Invalid Number");
      const std::string out = std::to_string(v.whole());
      if (static_cast<int>(out.size()) > kPointsWidth) return fail("Invalid Number");
      return Check{true, out, ""};
    }
    default:  // kQty
      if (text.empty()) return needEntry ? fail("Default Not Allowed") : Check{};
      return checkNumber(text, false);
  }
}

void RuleForm::draw(int field) {
  const FieldSpec& f = fields_[static_cast<size_t>(field)];
  ui_.printAt(f.row - 6, windowCol(f.col),
              leftJustify(values_[static_cast<size_t>(field)], f.width),
              ui_.windowColour(window_, Role::Text), window_);
}

// The position's and the play type's names beside their numbers, as far as the next label.
void RuleForm::drawNames() {
  const int col = fields_[kPos].col + 3;
  // The names stop one blank short of the next label. In the range form that is 55 - 12 - 2 - 19 =
  // 22 columns; in the increment form 50 - 6 - 2 - 17 = 25.
  const int width = std::min(
      25, fields_[kLow].col - static_cast<int>(std::string(fields_[kLow].label).size()) - 2 - col);
  const uint8_t attr = ui_.windowColour(window_, Role::Text);
  int p = 0, t = 0;
  std::string position, playType;
  if (values_[kPos] == kAllHitters)
    position = kAllHittersName;
  else if (parseWhole(values_[kPos], p) && p >= 1 && p < static_cast<int>(L_.positionNames.size()))
    position = L_.positionNames[static_cast<size_t>(p)];
  if (parseWhole(values_[kType], t) && t >= 1 && t < static_cast<int>(L_.playTypeNames.size()))
    playType = L_.playTypeNames[static_cast<size_t>(t)];
  ui_.printAt(8 - 6, windowCol(col), leftJustify(position, width), attr, window_);
  ui_.printAt(9 - 6, windowCol(col), leftJustify(playType, width), attr, window_);
}

// After a change of play type the bounds and the quantity take its decimals.
void RuleForm::reformatNumbers() {
  for (int i : {static_cast<int>(kLow), static_cast<int>(kHigh), static_cast<int>(kQty)}) {
    // The count test skips the quantity in a range form, where values_ has no such element. Empty
    // fields stay empty instead of taking the default bounds.
    if (i >= count() || values_[static_cast<size_t>(i)].empty()) continue;
    Check c = checkNumber(values_[static_cast<size_t>(i)], i != kQty);
    // A number the new play type refuses keeps its old text, for instance 5.7 after a change to
    // play type 1, which wants a last digit of 0 to 2.
    if (c.ok) values_[static_cast<size_t>(i)] = c.value;
    draw(i);
  }
}

// F10 on the position or the play-type field. True when a list choice was taken; `field` is
// then the field to go on with.
bool RuleForm::chooseFromList(int& field) {
  // Both stay 0 when the field holds no number, "H" included; the lists then open without a
  // current choice.
  int position = 0, type = 0;
  parseWhole(values_[kPos], position);
  parseWhole(values_[kType], type);
  if (field == kPos) {
    const int p = ChoosePosition(s_, "Select Position", position, pontfm_topic::PositionList);
    if (p == 0) return false;
    values_[kPos] = std::to_string(p);
    draw(kPos);
    drawNames();
    position = p;
    type = 0;  // a new position: the list opens on the first play type of its group
  }
  // Reached from either field: a position pick runs straight on into the play-type list.
  const int t = ChoosePlayType(s_, kind_, type, position);
  if (t == 0) {
    // Leaving the play-type list still counts as a choice, because a position may already have
    // been stored above; the user goes on at the play type.
    field = kType;
    return true;
  }
  values_[kType] = std::to_string(t);
  draw(kType);
  drawNames();
  reformatNumbers();
  field = kLow;
  return true;
}

bool RuleForm::save(std::string& savedKey) {
  std::vector<int> positions;
  if (values_[kPos] == kAllHitters) {
    // Starts at 2 because position 1 is the pitcher's.
    for (size_t p = 2; p < L_.positionCodes.size(); ++p)
      if (!L_.positionCodes[p].empty()) positions.push_back(static_cast<int>(p));
  } else {
    positions.push_back(FieldNumber(values_[kPos]));
  }
  StoreStep step(store_);  // the rules and the points-changed flag together
  PointRuleFile rules(store_);
  std::string first;  // the browser goes on at the first position's rule
  for (size_t i = 0; i < positions.size(); ++i) {
    std::string key;
    // Returning here skips the commit for the whole group, and savedKey keeps its old value.
    if (!saveRule(rules, positions[i], key)) return false;
    if (i == 0) first = key;
  }
  PointsChangedFlagAccess(s_.define, 1);
  if (!step.commit()) return false;
  savedKey = first;
  return true;
}

// The rule of the form for position p, added or rewritten; `key` its key in the browser's order.
bool RuleForm::saveRule(PointRuleFile& rules, int p, std::string& key) {
  const int t = FieldNumber(values_[kType]);
  // A fresh record, so a range rule keeps the default quantity.
  PointRuleRecord r;
  r.positionCode = L_.positionCodes[static_cast<size_t>(p)];
  r.playTypeName = L_.playTypeNames[static_cast<size_t>(t)];
  r.lower = values_[kLow];
  r.upper = values_[kHigh];
  r.points = values_[kPts];
  r.position = TwoDigits(p);
  r.playType = TwoDigits(t);
  r.kind = std::to_string(kind_);
  if (kind_ == rule_kind::Increment) r.quantity = values_[kQty];
  if (record_ == 0) {
    char tag[8];
    // Four digits with leading zeros, 0000 to 9999, which with the closing zero fit the eight
    // characters.
    std::snprintf(tag, sizeof tag, "%04u", static_cast<unsigned>(s_.system.random() % 10000u));
    r.tag = tag;
    if (!rules.add(r)) return false;
  } else {
    r.tag = old_.tag;
    if (!rules.update(record_, r)) return false;
  }
  key = rules.keyOf(r, PointRuleIndex::KindPositionPlayType);
  return true;
}

bool RuleForm::run(std::string& savedKey) {
  // Sized before anything else, since the checks and drawing index it by field number without
  // testing its length.
  values_.assign(fields_.size(), "");
  if (record_ != 0) {
    PointRuleFile rules(store_);
    // Done before the window is opened, so a failed read has nothing to close.
    if (!rules.read(record_, old_)) {
      ui_.errorBox("ERROR " + std::to_string(rules.lastStatus()) + " GETTING POINT DATA", 2);
      return false;
    }
    // The record holds two digits, the form a plain number: "07" is offered as "7", the same form
    // check() returns.
    values_[kPos] = std::to_string(FieldNumber(old_.position));
    values_[kType] = std::to_string(FieldNumber(old_.playType));
    values_[kLow] = old_.lower;
    values_[kHigh] = old_.upper;
    values_[kPts] = old_.points;
    if (kind_ == rule_kind::Increment) values_[kQty] = old_.quantity;
  }

  window_ = ui_.openWindow(7, left_, 10, kind_ == rule_kind::Range ? 77 : 80, kColourSet);
  const uint8_t text = ui_.windowColour(window_, Role::Text);
  FormSpec form;
  form.window = window_;
  form.style = FormStyle::CheckEveryKey;
  for (int i = 0; i < count(); ++i) {
    const FieldSpec& f = fields_[static_cast<size_t>(i)];
    const int labelCol = f.col - static_cast<int>(std::string(f.label).size()) - 1;
    ui_.printAt(f.row - 6, windowCol(labelCol), f.label, text, window_);
    FormField field;
    field.row = f.row - 6, field.col = windowCol(f.col), field.width = f.width;
    field.topic = f.topic;
    field.required = true;
    field.check = [this, i](const std::string& typed, bool forward) {
      // Moving forward out of a field is what makes empty points or an empty quantity an error;
      // otherwise they may be left empty for the time being.
      const Check c = check(i, typed, forward);
      return FieldCheck{c.value, c.ok ? "" : c.message};
    };
    if (i == kPos || i == kType)
      field.pick = [this](int& at) { return chooseFromList(at); };
    form.fields.push_back(field);
  }
  form.draw = [this](int i) { draw(i); };
  form.changed = [this](int i, const std::string& before, bool deleted) {
    if (i == kPos || i == kType) drawNames();
    // Deleting the play type must not reformat: with the field empty decimals() gives 0, and the
    // bounds would lose their decimals.
    if (i == kType && !deleted && values_[kType] != before) reformatNumbers();
  };
  // Gives -1 once the rules are committed, otherwise the field to go on with. Equal bounds pass,
  // so a rule may cover a single value.
  form.save = [this, &savedKey](int at) {
    // A rule that can never apply, or one that adds nothing, is a typing slip.
    if (Currency::fromText(values_[kLow]) > Currency::fromText(values_[kHigh])) {
      ui_.errorBox(kind_ == rule_kind::Range ? "Lower Range Above Upper Range" : "Start Above End", 1);
      return static_cast<int>(kHigh);
    }
    if (kind_ == rule_kind::Increment && Currency::fromText(values_[kQty]).isZero()) {
      ui_.errorBox("Quantity of 0 Not Allowed", 1);
      return static_cast<int>(kQty);
    }
    return save(savedKey) ? -1 : at;
  };
  drawNames();
  ui_.keyLines(" ", "F1=Help!!",
               record_ == 0 ? "ESC=Point Window!END=Save!F8=Delete Field"
                            : "ESC=Point Window!END=Save Changes!F8=Delete Field");
  const bool saved = RunForm(ui_, form, values_);
  ui_.closeWindow(window_);
  return saved;
}

}  // namespace

// Returns the chosen play type, or 0 when nothing was chosen or no type fits. Types without a name
// are left out, so numbers maps list rows back: with type 2 unnamed, row 2 stands for type 3.
int ChoosePlayType(Session& s, int kind, int current, int position) {
  LeagueState& L = s.league;
  std::vector<std::string> names;
  std::vector<int> numbers;
  int at = 0, firstPitching = 0, firstHitting = 0;
  // Indexes playTypeNames up to 28, so the table must have at least 29 elements, element 0 being
  // unused.
  for (int t = 1; t <= 28; ++t) {
    const std::string& name = L.playTypeNames[static_cast<size_t>(t)];
    if (name.empty() || (kind == rule_kind::Increment && !IncrementAllowed(t))) continue;
    names.push_back(name);
    numbers.push_back(t);
    const int n = static_cast<int>(names.size());
    if (t == current) at = n;
    if (t <= 14 && firstPitching == 0) firstPitching = n;
    if (t >= 15 && firstHitting == 0) firstHitting = n;
  }
  if (names.empty()) return 0;
  // Without a current type the list opens on the position's group: types 1 to 14 for the pitcher,
  // 15 to 28 for the others. If that group has no entry, the next line falls back to the first
  // row.
  if (at == 0 && position > 0) at = position == 1 ? firstPitching : firstHitting;
  if (at == 0) at = 1;
  ListOptions o;
  o.title = "Select Play Type";
  o.visibleRows = 10;
  o.columnWidth = 25;
  o.colourSet = kListColourSet;
  o.current = at;
  // The lambda ends the HelpScope together with the list, so its topic does not outlast the
  // window.
  const Key k = [&] {
    HelpScope help(L, pontfm_topic::PlayTypeList);
    return s.ui.listWindow(names, o);
  }();
  if (k != key::Enter || o.current < 1 || o.current > static_cast<int>(numbers.size())) return 0;
  return numbers[static_cast<size_t>(o.current - 1)];
}

// Record 0 enters a new rule. savedKey is written only after a successful commit, so the caller's
// value survives an escape or a failure.
bool EditPointRule(Session& s, int kind, int32_t record, std::string& savedKey) {
  return RuleForm(s, kind, record).run(savedKey);
}

}  // namespace pn
