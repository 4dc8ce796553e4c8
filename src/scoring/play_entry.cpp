/*
 * Lets the user browse one week's play records, correct them and add new ones. PlayEntryScreen
 * selects and opens the week's file and loops around browseWindow; Enter passes the chosen
 * record's text to a PlayForm, while Insert goes through addPlay, which makes a record text out of
 * the player file and runs the same form with record number 0. PlayForm edits a copy of the
 * quantities and points in values_; the record text and the file change only in save(). A changed
 * quantity is rescored at once, and the ERA or batting average that depends on it follows.
 */
#include "scoring/play_entry.h"

#include <array>

#include "league/players.h"
#include "league/point_rules.h"
#include "league/points.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "scoring/player_choice.h"
#include "session/position_picker.h"
#include "session/session.h"
#include "store/scoped_open.h"
#include "ui/browse_window.h"
#include "ui/checks.h"
#include "ui/form.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
constexpr int kSlot = slot::WeekPlayFile;
constexpr int kColours = 4;

// Help topics of the screen (context UPDATE; 1 to 7 are the update menu's options).
namespace topic {
constexpr int Browse = 10, Form = 11, PlayerList = 12, PositionFind = 13;
}

// The form: play types 1-14 (pitching) on the left, 15-28 (hitting) on the right, each a row of
// its name, quantity and points. Field i (0..55) is play type i / 2 + 1, its points when odd.
constexpr int kTop = 6, kLeft = 1, kBottom = 23, kRight = 80;
// Columns follow from these widths with one blank between them: the left name starts at 3, its
// quantity at 3 + 18 + 1 = 22 and its points at 22 + 9 + 1 = 32. The right block has 42, 61 and
// 71.
constexpr int kFirstRow = 4, kNameWidth = 18, kQuantityWidth = 9, kPointsWidth = 7;
constexpr int kBlockCol[2] = {3, 42};
constexpr int kFields = 2 * kPlayTypes;

// Field 29 is the points of type 15: 29 / 2 + 1 = 15, and 29 is odd. In the other direction, type
// t has its quantity in field 2 * (t - 1) and its points in the next one.
int typeOf(int i) { return i / 2 + 1; }
bool isPoints(int i) { return i % 2 == 1; }
// Both blocks use the same 14 rows: type 14 is on row 4 + 13 = 17, and type 15 starts again on row
// 4.
int rowOf(int t) { return kFirstRow + (t - 1) % 14; }
int colOf(int i) {
  const int base = kBlockCol[typeOf(i) > 14 ? 1 : 0] + kNameWidth + 1;
  return isPoints(i) ? base + kQuantityWidth + 1 : base;
}
int widthOf(int i) { return isPoints(i) ? kPointsWidth : kQuantityWidth; }

// One run of the form on one record text. The callbacks given to RunForm capture this object,
// which outlives them because the FormSpec is local to run().
class PlayForm {
 public:
  PlayForm(Session& s, std::string text, int32_t record) : s_(s), text_(std::move(text)), record_(record) {}
  bool run();  // true when saved

 private:
  std::string& value(int i) { return values_[static_cast<size_t>(i)]; }
  void draw();
  void drawField(int i);
  FieldCheck check(int i, const std::string& typed) const;
  void changed(int i);
  void rescore(int t);
  bool save();

  Session& s_;
  std::string text_;
  int32_t record_;  // 0: a new play, added on saving
  // Stays 0 when the window could not be opened; run() then skips the form and returns false.
  int handle_ = 0;
  std::vector<std::string> values_ = std::vector<std::string>(kFields);
};

void PlayForm::drawField(int i) {
  // Padding to the full field width wipes what a longer earlier value left on the screen.
  s_.ui.printAt(rowOf(typeOf(i)), colOf(i), padRight(value(i), static_cast<size_t>(widthOf(i))),
                s_.ui.windowColour(handle_, Role::Field), handle_);
}

void PlayForm::draw() {
  Ui& ui = s_.ui;
  const LeagueState& L = s_.league;
  RecordStore& store = s_.store;
  const uint8_t title = ui.windowColour(handle_, Role::Title), text = ui.windowColour(handle_, Role::Text);
  ui.printCentred(2, "PLAY ENTRY SCREE", title, handle_);
  const int p = FieldNumber(store.fieldText(text_, kSlot, week_play_field::PositionNumber));
  ui.printAt(2, 3, store.fieldText(text_, kSlot, week_play_field::Name), title, handle_);
  const std::string position = p >= 1 && p <= 18 ? L.positionNames[static_cast<size_t>(p)] : "";
  const std::string right = position + "  " + store.fieldText(text_, kSlot, week_play_field::Team);
  // Right-aligned inside the frame: a text of 20 characters starts at column 79 - 20 = 59 and ends
  // at 78.
  ui.printAt(2, kRight - kLeft - static_cast<int>(right.size()), right, title, handle_);
  ui.separatorLine(3, 1, kRight - kLeft + 1, ui.windowColour(handle_, Role::Frame), handle_);
  for (int t = 1; t <= kPlayTypes; ++t) {
    const std::string& name = L.playTypeNames[static_cast<size_t>(t)];
    const std::string label = name.empty() ? "Play Type " + std::to_string(t) : name;
    ui.printAt(rowOf(t), kBlockCol[t > 14 ? 1 : 0], padRight(label, kNameWidth), text, handle_);
  }
  for (int i = 0; i < kFields; ++i) drawField(i);
}

// A quantity's points at once, by the rules for the delivered position (field 4).
void PlayForm::rescore(int t) {
  const int position = FieldNumber(s_.store.fieldText(text_, kSlot, week_play_field::DeliveredPosition));
  // Set up before the rules are read, so that a fault during PointsForStatistic is noticed below.
  const ReadFaultWatch faults(s_.store);
  // Type 3, for example, takes its quantity from value(4) and puts its points into value(5).
  const PointsResult r = PointsForStatistic(s_.store, s_.league.scoringMethod, position, t,
                                            Currency::fromText(value(2 * (t - 1))));
  if (faults.met()) return;  // the rules could not be read (the store said so): the points stay
  value(2 * (t - 1) + 1) = std::to_string(r.points);
  drawField(2 * (t - 1) + 1);
}

// A quantity or points text: a number; play types without decimals take whole quantities.
FieldCheck PlayForm::check(int i, const std::string& typed) const {
  const std::string text = trimBlanks(typed);
  if (text.empty()) return {"", ""};
  // An empty result means the text is no number. Otherwise n is what the field keeps, and the
  // decimal test looks at n, not at the text as typed.
  const std::string n = formNumber(text, widthOf(i));
  if (n.empty()) return {text, "Invalid Number"};
  if (!isPoints(i) && s_.league.playTypeDecimals[static_cast<size_t>(typeOf(i))] == 0 &&
      n.find('.') != std::string::npos)
    return {text, "Must Be a Whole Number"};
  return {n, ""};
}

// A changed quantity's points at once, and the ERA or AVG it enters into; points are taken as
// typed.
void PlayForm::changed(int i) {
  // Typed points stand until the quantity of the same play type changes; rescore() then overwrites
  // them.
  if (isPoints(i)) return;
  const int t = typeOf(i);
  rescore(t);
  // q is indexed by play type, so element 0 is unused. It is filled from all the quantities on the
  // form, the new one included, before PLAYAMNT works out the derived entries.
  PlayAmounts q{};
  for (int k = 1; k <= kPlayTypes; ++k) q[static_cast<size_t>(k)] = Currency::fromText(value(2 * (k - 1)));
  PLAYAMNT(q);
  // Puts a derived amount into its quantity field with the decimals set for that play type, then
  // rescores it, because its points depend on the new amount too.
  auto derive = [&](int derived) {
    value(2 * (derived - 1)) = q[static_cast<size_t>(derived)].fixed(s_.league.playTypeDecimals[static_cast<size_t>(derived)]);
    drawField(2 * (derived - 1));
    rescore(derived);
  };
  namespace pt = play_type;
  if (t == pt::InningsPitched || t == pt::Walks || t == pt::HitsAllowed || t == pt::EarnedRuns)
    derive(pt::EarnedRunAverage);
  // A range test: it relies on the play types from AtBats to HomeRuns having consecutive numbers.
  if (t >= pt::AtBats && t <= pt::HomeRuns) derive(pt::BattingAverage);
}

bool PlayForm::save() {
  RecordStore& store = s_.store;
  for (int i = 0; i < kFields; ++i) {
    const int t = typeOf(i);
    store.setField(text_, kSlot, isPoints(i) ? WeekPlayPointsField(t) : WeekPlayQuantityField(t), value(i));
  }
  int st = 0;
  if (record_ == 0) {
    // writeRecord replaces the 0 with the number of the added record, which addKeys needs. The
    // keys are added only when the write succeeded.
    int32_t record = 0;
    return store.writeRecord(kSlot, record, text_, st) &&
           store.addKeys(kSlot, store.buildKeys(kSlot, text_), record, st);
  }
  int32_t record = record_;
  return store.writeRecord(kSlot, record, text_, st);  // quantities and points are in no key
}

bool PlayForm::run() {
  RecordStore& store = s_.store;
  // The mirror of the loop in save(): both must map a field number to the same record field.
  for (int i = 0; i < kFields; ++i) {
    const int t = typeOf(i);
    value(i) = store.fieldText(text_, kSlot, isPoints(i) ? WeekPlayPointsField(t) : WeekPlayQuantityField(t));
  }
  Ui& ui = s_.ui;
  HelpScope help(s_.league);
  // The caller's key lines on rows 23 to 25 are put back at the end, whether or not the window
  // opened.
  const ScreenRect keys = ui.screen().save(23, 1, 25, 80);
  ui.keyLines(" ", "!!F1=Help", "ESC=Quit!END=Save Play Info!F8=Delete Field");
  handle_ = ui.openWindow(kTop, kLeft, kBottom, kRight, kColours, "", "", 1, 3, 1);
  bool done = false;
  if (handle_ != 0) {
    draw();
    FormSpec form;
    form.window = handle_;
    form.style = FormStyle::OfferRefused;
    for (int i = 0; i < kFields; ++i) {
      FormField f;
      f.row = rowOf(typeOf(i)), f.col = colOf(i), f.width = widthOf(i);
      f.topic = topic::Form;
      // i is captured by value, since the loop variable is gone by the time the form calls the
      // check.
      f.check = [this, i](const std::string& typed, bool) { return check(i, typed); };
      form.fields.push_back(f);
    }
    form.draw = [this](int at) { drawField(at); };
    form.changed = [this](int at, const std::string&, bool) { changed(at); };
    // -1 reports a completed save; after a failed one the field the cursor was on is handed back.
    form.save = [this](int at) { return save() ? -1 : at; };
    done = RunForm(ui, form, values_);
    ui.closeWindow(handle_);
  }
  ui.screen().restore(keys);
  return done;
}

// Insert: a new play for a player who has none this week, made from his player record.
void addPlay(Session& s, int week) {
  RecordStore& store = s.store;
  const int32_t chosen = ChoosePlayer(s, "Add a New Play", "Player!PN!", "F1=Help!F10=Search!ESC");
  if (chosen == 0) return;
  PlayerRecord p;
  if (!PlayerFile(store, PlayerIndex::NamePosition).read(chosen, p)) return;
  const std::string& name = p.name;
  const int position = p.position();
  // The look-up key is name plus two-digit position, such as "03" for position 3, so the same name
  // at another position does not count as existing.
  const int k = IndexNumber(WeekPlayIndex::NamePosition);
  const Found existing = store.findKey(kSlot, k, IndexKey(store, kSlot, k, {name, TwoDigits(position)}));
  if (existing.fault()) return;  // not known to have none: the store said why
  if (existing.found) {
    s.ui.errorBox("A play record already exists for this player", 1);
    return;
  }
  WeekPlayRecord w;
  w.team = p.team;
  w.name = name;
  // rescore() reads the delivered position, so a new play needs it set as well as the position
  // number below.
  w.deliveredPosition = TwoDigits(position);
  w.deliveredCode = p.positionCode;
  w.league = p.league;
  w.franchise = CURRFRAN(store, week, name, position);
  w.teamCode = p.teamCode;
  w.positionNumber = TwoDigits(position);
  w.positionCode = p.positionCode;
  // Made from the player file itself, the play counts as matched from the start.
  w.matched = kMatched;
  // Field numbers index f directly from 1, hence one element more than the count.
  Fields f(static_cast<size_t>(week_play_field::Count) + 1);
  w.toFields(f);
  // Record number 0 means nothing is stored until the form is saved; quitting leaves no record
  // behind.
  PlayForm(s, store.buildRecord(kSlot, f), 0).run();
}
}  // namespace

void PlayEntryScreen(Session& s, int week) {
  // The week's file has to be selected before the slot is opened on the next line.
  SetWeekPlayFile(s.store, week);
  ScopedOpen open(s.store, kSlot);
  ScopedOpen plays(s.store, slot::PlayFile);
  if (!open.ok()) return;
  LeagueState& L = s.league;
  HelpScope help(L, topic::Browse);
  const ScreenRect keys = s.ui.screen().save(23, 1, 25, 80);
  RecordStore& store = s.store;
  BrowseSpec b;
  b.slot = kSlot;
  b.index = IndexNumber(WeekPlayIndex::NamePosition);
  b.title = "Scoring Plays for Week " + std::to_string(week);
  b.heading = "Name!Position!LG!Team!Franchise!";
  // The position and franchise columns show names: of the position number, and of the player's
  // franchise in the week.
  b.fields = "0366060207";
  b.alignments = "11111";
  // Two digits a column, in the order of the heading: 20, 15, 02, 10 and 20. A column added to the
  // list needs its entry in the heading, fields, alignments and widths alike.
  b.widths = "2015021020";
  b.cellText = [&](int field, const std::string& text) -> std::string {
    if (field == week_play_field::PositionNumber) {
      const int p = FieldNumber(store.fieldText(text, kSlot, field));
      return p >= 1 && p <= 18 ? L.positionNames[static_cast<size_t>(p)] : "";
    }
    if (field == week_play_field::DeliveredFranchise) {
      // The franchise is looked up for this week by name and position, not taken from the text
      // stored in the record; a player without one gets a blank cell.
      const std::string f = CURRFRAN(store, week, store.fieldText(text, kSlot, week_play_field::Name),
                                     FieldNumber(store.fieldText(text, kSlot, week_play_field::PositionNumber)));
      return f.empty() ? "" : FranchiseNameOf(L, FieldNumber(f));
    }
    return store.fieldText(text, kSlot, field);
  };
  b.orders = {DisplayOrder{"Player Name", IndexNumber(WeekPlayIndex::NamePosition), 20, false, 20},
              DisplayOrder{"Position", IndexNumber(WeekPlayIndex::PositionName), 2, true, 2},
              DisplayOrder{"MLB Team", IndexNumber(WeekPlayIndex::TeamName), 10, false, 10}};
  b.extraKeys = "8268";  // Insert, F10
  b.colourSet = kColours;
  b.top = 7, b.left = 2, b.bottom = 21, b.right = 79;
  // b lives across the turns of the loop, so the sort order and the start key carry over to the
  // next browse.
  for (;;) {
    s.ui.keyLines(" ", "F1=Help!ENTER=Edit Play!INSERT=Add Play", "ESC=Quit!F9=Sort Order!F10=Search");
    L.helpTopic = topic::Browse;
    const BrowseResult r = browseWindow(s.ui, store, b);
    if (r.key == key::Esc) break;
    if (r.key == key::Enter && r.record != 0) {
      std::string text;
      int st = 0;
      if (store.readRecord(kSlot, r.record, text, st)) PlayForm(s, text, r.record).run();
      b.startKey = r.entryKey;
    } else if (r.key == key::Ins) {
      L.helpTopic = topic::PlayerList;
      addPlay(s, week);
    } else if (r.key == key::F10) {
      // The search must ask for what the current index is sorted by, so it follows the order last
      // chosen in the browse.
      if (b.index == IndexNumber(WeekPlayIndex::PositionName)) {
        const int p = ChoosePosition(s, "Select Position to Find", 1, topic::PositionFind);
        if (p > 0) b.startKey = TwoDigits(p);
      } else {
        const bool byTeam = b.index == IndexNumber(WeekPlayIndex::TeamName);
        const FieldResult f = s.ui.inputWindow(
            std::string("Enter ") + (byTeam ? "MLB Team" : "Player Name") + " to Find", "", byTeam ? 10 : 20, 2);
        // A player name is brought into its comparable form before it serves as a key; a team name
        // is used as typed. Leaving the window with another key keeps the old start key.
        if (f.key == key::Enter) b.startKey = byTeam ? f.text : comparableText(f.text);
      }
    }
  }
  s.ui.screen().restore(keys);
}

}  // namespace pn
