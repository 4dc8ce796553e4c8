/*
 * Deals with the week's records that carry the unmatched flag, by hand or in one pass.
 * UnmatchedPlayerEditor browses them and opens a PlayerInfoForm on the chosen one; when the saved
 * name and position are found in the player file, the record turns matched and drops out of the
 * list. AutomaticRosterUpdate works the other way round: it adds the missing player to the player
 * file and then marks the record. The flag is part of the index keys, so both rewrite the record
 * and its keys inside one StoreStep. Both also select the week's file before opening it.
 */
#include "scoring/unmatched_players.h"

#include <array>

#include "league/players.h"
#include "league/roster.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "scoring/player_choice.h"
#include "session/position_picker.h"
#include "session/session.h"
#include "session/team_picker.h"
#include "store/scoped_open.h"
#include "store/store_step.h"
#include "ui/browse_window.h"
#include "ui/file_viewer.h"
#include "ui/form.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
constexpr int kSlot = slot::WeekPlayFile;
constexpr int kColours = 4;

// The editor's help has a context of its own.
constexpr const char* kHelpContext = "UPDATE1";
namespace topic {
constexpr int Browse = 1;
constexpr int LastName = 2, FirstName = 3, Position = 4, Team = 5, League = 6;
constexpr int PositionList = 7, TeamList = 8, PlayerList = 9, PositionFind = 10;
}

// The form's fields, one a row from row 4.
constexpr int kLastName = 1, kFirstName = 2, kPosition = 3, kTeam = 4, kLeague = 5, kFields = 5;
struct FieldDef {
  const char* label;
  int width;
  int topic;
};
// Entry 0 is a dummy so that the field numbers above index the table directly; the rows must stay
// in the order of those constants.
constexpr FieldDef kDefs[kFields + 1] = {{"", 0, 0},
                                         {"Last Name.:", 15, topic::LastName},
                                         {"First Name:", 15, topic::FirstName},
                                         {"Position..:", 2, topic::Position},
                                         {"Team......:", 15, topic::Team},
                                         {"League....:", 2, topic::League}};
// Position and League are two characters wide and fill columns 15 and 16, which leaves room from
// column 18 for the name each code stands for.
constexpr int kFirstRow = 4, kLabelCol = 3, kFieldCol = 15, kBesideCol = 18;
constexpr int kTop = 7, kLeft = 21, kBottom = 15, kRight = 60;

// The position number of a position code; 0 when no position has it.
int positionOfCode(const LeagueState& L, const std::string& code) {
  // Both sides are compared in their comparable form, so the typed code need not equal the table's
  // spelling exactly.
  const std::string want = comparableText(code);
  // Starts at 1 because 0 is the answer for "none". An empty code matches nothing, even if the
  // table has empty entries.
  for (int p = 1; p < static_cast<int>(L.positionCodes.size()); ++p)
    if (!want.empty() && comparableText(L.positionCodes[static_cast<size_t>(p)]) == want) return p;
  return 0;
}

// Edits one existing record: load() splits it into values_, the callbacks change values_, and
// save() builds the new record text from them. text_ keeps the record as it was read.
class PlayerInfoForm {
 public:
  PlayerInfoForm(Session& s, int32_t record) : s_(s), record_(record) {}
  // True when the record was saved.
  bool run();

 private:
  bool load();
  void draw();
  void drawField(int i);
  void showBeside();
  FieldCheck check(int i, const std::string& typed) const;
  bool pick(int i);
  void fillFromPlayer(int32_t playerRecord);
  bool save();

  Session& s_;
  int32_t record_;
  int handle_ = 0;
  // Left unchanged by save(), which needs it to work out the index keys the record had before the
  // edit.
  std::string text_;
  std::vector<std::string> values_ = std::vector<std::string>(kFields + 1);  // [0] unused
};

bool PlayerInfoForm::load() {
  int st = 0;
  // A record that cannot be read, is empty or begins with '~' is not edited; run() then returns
  // false without opening a window.
  if (!s_.store.readRecord(kSlot, record_, text_, st) || text_.empty() || text_[0] == '~') return false;
  RecordStore& store = s_.store;
  // The record holds one name; the form shows it as two fields, and save() joins them again with
  // PlayerName.
  SplitPlayerName(store.fieldText(text_, kSlot, week_play_field::Name), values_[kLastName],
                  values_[kFirstName]);
  values_[kPosition] = store.fieldText(text_, kSlot, week_play_field::PositionCode);
  values_[kTeam] = store.fieldText(text_, kSlot, week_play_field::Team);
  values_[kLeague] = store.fieldText(text_, kSlot, week_play_field::League);
  return true;
}

void PlayerInfoForm::drawField(int i) {
  // Field 4, the team, lands on row 4 + 4 - 1 = 7. The text is justified to the whole width so
  // that a shorter value covers a longer one.
  s_.ui.printAt(kFirstRow + i - 1, kFieldCol, leftJustify(values_[static_cast<size_t>(i)], kDefs[i].width),
                s_.ui.windowColour(handle_, Role::Field), handle_);
}

// Works from values_ alone, so it has to be called after a change has been stored there. An
// unknown position or league gives an empty text, which is still printed at full width to clear
// the old name.
void PlayerInfoForm::showBeside() {
  const LeagueState& L = s_.league;
  const int p = positionOfCode(L, values_[kPosition]);
  const std::string position = p > 0 ? L.positionNames[static_cast<size_t>(p)] : "";
  const std::string& l = values_[kLeague];
  const std::string league = l == "AL" ? "American" : l == "NL" ? "National" : "";
  const uint8_t text = s_.ui.windowColour(handle_, Role::Text);
  s_.ui.printAt(kFirstRow + kPosition - 1, kBesideCol, leftJustify(position, 17), text, handle_);
  s_.ui.printAt(kFirstRow + kLeague - 1, kBesideCol, leftJustify(league, 8), text, handle_);
}

void PlayerInfoForm::draw() {
  Ui& ui = s_.ui;
  ui.printCentred(2, "EDIT PLAYER INFORMATION", ui.windowColour(handle_, Role::Title), handle_);
  ui.separatorLine(3, 1, kRight - kLeft + 1, ui.windowColour(handle_, Role::Frame), handle_);
  for (int i = 1; i <= kFields; ++i) {
    ui.printAt(kFirstRow + i - 1, kLabelCol, kDefs[i].label, ui.windowColour(handle_, Role::Text),
               handle_);
    drawField(i);
  }
  showBeside();
}

// The checks of a field being left: the value to keep, or the message that refuses the text.
FieldCheck PlayerInfoForm::check(int i, const std::string& typed) const {
  std::string text = trimBlanks(typed);
  // The last name is kept in its comparable form, while the first name is only trimmed.
  if (i == kLastName) text = comparableText(text);
  if (i == kPosition && !text.empty()) {
    const int p = positionOfCode(s_.league, text);
    if (p == 0) return {text, "Position Not Found - F10 For Window"};
    // The code is kept in the table's own spelling, whatever form was typed.
    text = s_.league.positionCodes[static_cast<size_t>(p)];
  }
  // Team and league may be left empty; only a text that was entered is tested.
  if (i == kTeam && !text.empty() && !TeamNameIsValid(s_.store, text))
    return {text, "Invalid Team - F10 For Window"};
  if (i == kLeague && !text.empty()) {
    text = comparableText(text);
    if (text != "AL" && text != "NL") return {text, "Must be 'AL' or 'NL'"};
  }
  return {text, ""};
}

// Overwrites all five fields, including anything already typed. With record number 0, or when the
// player cannot be read, the form keeps its contents.
void PlayerInfoForm::fillFromPlayer(int32_t playerRecord) {
  PlayerRecord p;
  if (playerRecord == 0 || !PlayerFile(s_.store, PlayerIndex::NamePosition).read(playerRecord, p)) return;
  SplitPlayerName(p.name, values_[kLastName], values_[kFirstName]);
  values_[kPosition] = p.positionCode;
  values_[kTeam] = p.team;
  values_[kLeague] = p.league;
  for (int i = 1; i <= kFields; ++i) drawField(i);
  showBeside();
}

// F10: the pick window of the field; true when its choice went into the form.
bool PlayerInfoForm::pick(int i) {
  LeagueState& L = s_.league;
  HelpScope help(L);
  // Every branch below may put up its own key lines, so the form's are saved here and restored on
  // both ways out.
  const ScreenRect keys = s_.ui.screen().save(23, 1, 25, 80);
  std::string chosen;
  // Picking from either name field brings in the whole player, not just the name; the other fields
  // take a single value through chosen.
  if (i == kLastName || i == kFirstName) {
    L.helpTopic = topic::PlayerList;
    const int32_t player = ChoosePlayer(s_, "AVAILABLE PLAYERS", "Player!PN!Team!LG!",
                                        "ENTER=Select Player!F10=Search!ESC");
    fillFromPlayer(player);
    s_.ui.screen().restore(keys);
    return player != 0;
  }
  if (i == kPosition) {
    s_.ui.keyLines(" ", " ", "ENTER=Select Position!ESC!");
    // The list opens at the position now in the form, or gets 0 when its code is unknown.
    const int p = ChoosePosition(s_, "SELECT POSITION", positionOfCode(L, values_[kPosition]),
                                 topic::PositionList);
    if (p > 0) chosen = L.positionCodes[static_cast<size_t>(p)];
  } else if (i == kTeam) {
    L.helpTopic = topic::TeamList;
    s_.ui.keyLines(" ", " ", "ENTER=Select Team!F10=Search!ESC");
    chosen = ChooseTeam(s_, false, kColours);
  } else if (i == kLeague) {
    chosen = ChooseLeague(s_, kColours);
  }
  s_.ui.screen().restore(keys);
  // Nothing was picked: the field keeps its text and the form is told that no choice was made.
  if (chosen.empty()) return false;
  values_[static_cast<size_t>(i)] = chosen;
  drawField(i);
  showBeside();
  return true;
}

bool PlayerInfoForm::save() {
  RecordStore& store = s_.store;
  const int position = positionOfCode(s_.league, values_[kPosition]);
  const std::string name = PlayerName(values_[kLastName], values_[kFirstName]);
  // The changes go into a copy, so that text_ still yields the old keys and a failed save leaves
  // it as read.
  std::string text = text_;
  store.setField(text, kSlot, week_play_field::Name, name);
  store.setField(text, kSlot, week_play_field::PositionNumber, TwoDigits(position));
  store.setField(text, kSlot, week_play_field::PositionCode, values_[kPosition]);
  store.setField(text, kSlot, week_play_field::Team, values_[kTeam]);
  store.setField(text, kSlot, week_play_field::League, values_[kLeague]);
  // The flag is set when the new name and position are known to the player file and is otherwise
  // left as it was, so a record can be corrected in part and remain in the list.
  if (FindPlayer(store, name, position).found) store.setField(text, kSlot, week_play_field::Match, kMatched);
  // Name and position enter the index keys as well as the match flag, so the old entries have to
  // be exchanged for new ones along with the record.
  const Keys oldKeys = store.buildKeys(kSlot, text_), newKeys = store.buildKeys(kSlot, text);
  int st = 0;
  int32_t record = record_;
  // Ties the record and its keys together: commit() is reached only when both calls before it
  // succeeded.
  StoreStep step(store);
  return store.writeRecord(kSlot, record, text, st) && store.updateKeys(kSlot, oldKeys, newKeys, record, st) &&
         step.commit();
}

bool PlayerInfoForm::run() {
  if (!load()) return false;
  Ui& ui = s_.ui;
  HelpScope help(s_.league);
  const ScreenRect keys = ui.screen().save(23, 1, 25, 80);
  ui.keyLines(" ", "F1=Help!F10=Search!", "ESC=Quit!END=Save Player!F8=Delete Text");
  handle_ = ui.openWindow(kTop, kLeft, kBottom, kRight, kColours, "", "", 1, 3, 1);
  bool done = false;
  if (handle_ != 0) {
    draw();
    FormSpec form;
    form.window = handle_;
    form.style = FormStyle::OfferRefused;
    // values_[0] has no field: a placeholder the cursor passes over.
    form.fields.push_back(FormField{});
    form.fields[0].editable = false;
    for (int i = 1; i <= kFields; ++i) {
      FormField f;
      f.row = kFirstRow + i - 1, f.col = kFieldCol, f.width = kDefs[i].width;
      f.topic = kDefs[i].topic;
      f.required = i == kLastName || i == kPosition;  // the player file's key
      f.check = [this, i](const std::string& typed, bool) { return check(i, typed); };
      f.pick = [this](int& at) { return pick(at); };
      form.fields.push_back(f);
    }
    form.draw = [this](int at) {
      // Field 0 is the placeholder without a place on the screen.
      if (at > 0) drawField(at);
    };
    // A new position or league code needs its name beside it redrawn; this is done after a change
    // in any field.
    form.changed = [this](int, const std::string&, bool) { showBeside(); };
    form.save = [this](int at) { return save() ? -1 : at; };
    done = RunForm(ui, form, values_);
    ui.closeWindow(handle_);
  }
  ui.screen().restore(keys);
  return done;
}
}  // namespace

void UnmatchedPlayerEditor(Session& s, int week) {
  SetWeekPlayFile(s.store, week);
  ScopedOpen open(s.store, kSlot);
  if (!open.ok()) return;
  LeagueState& L = s.league;
  HelpScope help(L);  // the loop sets the topics
  L.helpContext = kHelpContext;
  const ScreenRect keys = s.ui.screen().save(23, 1, 25, 80);
  BrowseSpec b;
  b.slot = kSlot;
  b.index = IndexNumber(WeekPlayIndex::MatchName);
  // Keys of this index begin with the match flag. Starting at the unmatched flag and holding the
  // first character fixed confines the browse to unmatched records.
  b.startKey = kUnmatched;
  b.prefixLength = 1;
  b.heading = "Name!PN!LG!Team!";
  b.fields = "03670602";
  b.alignments = "1111";
  b.widths = "20020210";
  b.orders = {DisplayOrder{"Player Name", IndexNumber(WeekPlayIndex::MatchName), 20, false, 20,
                           PlayerNameAsStored},
              DisplayOrder{"Position", IndexNumber(WeekPlayIndex::MatchPosition), 2, true, 2}};
  b.extraKeys = "68";  // F10: the search of the order shown
  b.colourSet = kColours;
  for (;;) {
    s.ui.keyLines(" ", "F1=Help!ENTER=Edit Player Info!", "ESC=Return to Update!F9=Sort Order!F10=Search");
    L.helpTopic = topic::Browse;
    const BrowseResult r = browseWindow(s.ui, s.store, b);
    if (r.key == key::Esc) break;
    if (r.key == key::Enter) {
      PlayerInfoForm(s, r.record).run();
      // The key the entry had before the edit: the list resumes around that place even when the
      // record was renamed or has left it.
      b.startKey = r.entryKey;
    } else if (r.key == key::F10) {
      if (b.index == IndexNumber(WeekPlayIndex::MatchPosition)) {
        const int p = ChoosePosition(s, "Select Position to Find", 1, topic::PositionFind);
        // The flag must stand in front of the search text, as it does in the index: position 3 is
        // sought as the flag followed by "03".
        if (p > 0) b.startKey = kUnmatched + TwoDigits(p);
      } else {
        const FieldResult f = s.ui.inputWindow("Enter Player Name to Find", "", 20, 2);
        // The name needs the same flag in front. If the window is left without Enter, the start
        // key stays as it was.
        if (f.key == key::Enter) b.startKey = kUnmatched + comparableText(f.text);
      }
    }
  }
  s.ui.screen().restore(keys);
}

int AutomaticRosterUpdate(Session& s, int week) {
  RecordStore& store = s.store;
  ReportWriter& w = s.reports;
  LeagueState& L = s.league;
  int current = 1;
  // Yes is preselected; any other answer, Esc included, runs the update without a report.
  const bool report = s.ui.choiceBox("Print Roster Update Report", "Yes!No", kColours, current) == 1;
  int page = 0;
  if (report) {
    w.printerSetup();
    // When the report cannot be started, the function ends before any record is touched.
    if (!w.beginReport(L.outputDevice, "RSTRUPDT.PRN", 80)) return 0;
    w.pageHeading("ROSTER UPDATE REPORT", page, 80, TwoDigits(week), 2);
    w.printColumn(1, "", true);
    w.printColumn(1, "", true);
  }
  SetWeekPlayFile(store, week);
  ScopedOpen plays(store, kSlot);
  PlayerFile players(store);
  int added = 0;
  // If either file could not be opened the pass is skipped, and the closing box reports 0 players.
  if (plays.ok() && players.ok()) {
    // A record or look-up that could not be read (the store said so) ends the pass: a player
    // not found because his look-up failed would be added a second time.
    const ReadFaultWatch faults(store);
    // The walk's own index loses each record it marks: collect the records first.
    std::vector<int32_t> records;
    // Unmatched entries lie together in this index, so the walk ends at the first key with another
    // flag or at the end of the index.
    for (Found f = store.seekKey(kSlot, IndexNumber(WeekPlayIndex::MatchName), kUnmatched);
         f.found && f.key.compare(0, 1, kUnmatched) == 0; f = store.nextEntry(kSlot, IndexNumber(WeekPlayIndex::MatchName)))
      records.push_back(f.record);
    const int box = s.ui.progressWindow("Updating Player Roster", 3, true);
    long done = 0;
    std::string text;
    int st = 0;
    for (int32_t record : records) {
      // Tested between records, so stopping here leaves those already committed in place and
      // counted.
      if (s.ui.abortRequested("Abort Process") || faults.met()) break;
      s.ui.advanceProgress(box, static_cast<long>(records.size()), ++done);
      // A record that cannot be read is passed over; if a read fault was the cause, the test at
      // the top of the loop ends the pass.
      if (!store.readRecord(kSlot, record, text, st)) continue;
      StoreStep step(store);  // the player added and his record marked matched: both or neither
      auto field = [&](int f) { return store.fieldText(text, kSlot, f); };
      const std::string name = field(week_play_field::Name);
      const int position = FieldNumber(field(week_play_field::PositionNumber));
      // The player may be known by now: when two records carry the same name and position, the
      // first adds him and the second finds him and is merely marked matched.
      const bool addedPlayer = !FindPlayer(store, name, position).found;
      if (faults.met()) break;
      if (addedPlayer) {
        PlayerRecord p;
        p.name = name;
        p.positionCode = field(week_play_field::PositionCode);
        p.team = field(week_play_field::Team);
        p.drafted = "0";
        p.positionNumber = TwoDigits(position);
        p.tag = RecordTag(s.system);
        p.league = field(week_play_field::League);
        p.teamCode = field(week_play_field::TeamCode);
        // Leaving here drops the step without a commit, so the record remains unmatched for a
        // later run.
        if (!players.add(p)) continue;
      }
      // Has to come before setField, because the flag about to change is part of the keys.
      const Keys oldKeys = store.buildKeys(kSlot, text);
      store.setField(text, kSlot, week_play_field::Match, kMatched);
      int32_t at = record;
      // A record that could not be written (the store showed it) stays unmatched, his player not
      // added; keys that could not be changed end the pass.
      if (!store.writeRecord(kSlot, at, text, st)) continue;
      if (!store.updateKeys(kSlot, oldKeys, store.buildKeys(kSlot, text), at, st) || !step.commit()) break;
      // Only players really added are counted and printed; a record that was just marked ends
      // here.
      if (!addedPlayer) continue;
      ++added;
      if (report) {
        // A full page gets a new heading before the player's line, so his four columns stay
        // together.
        if (w.lineCount() >= L.linesPerPage) {
          w.pageHeading("ROSTER UPDATE REPORT", page, 80, TwoDigits(week), 2);
          w.printColumn(1, "", true);
        }
        w.printColumn(5, name);
        w.printColumn(27, field(week_play_field::PositionCode));
        w.printColumn(31, field(week_play_field::Team));
        w.printColumn(43, field(week_play_field::League), true);
      }
    }
    s.ui.closeWindow(box);
  }
  if (report) {
    w.printColumn(1, "", true);
    w.printColumn(5, "Players Printed: " + std::to_string(added), true);
    w.formFeed();
    // The finished report is shown in the viewer only when it was completed and the output device
    // is the screen.
    if (w.endReport() && L.outputDevice == output::Screen) {
      s.ui.screen().setCursor(2, 2);
      fileViewer(s.ui, w.filePath("RSTRUPDT.PRN"), 22, 78, 1);
    }
  }
  const int box = s.ui.messageBox(std::to_string(added) + " Players were added to your roster.!!" +
                                      "Press F10 to Continue",
                                  kColours, false);
  // Keys other than F10 are ignored, so the result stays on the screen until it is acknowledged.
  while (!s.ui.readKey().is(key::F10)) {
  }
  s.ui.closeWindow(box);
  return added;
}

}  // namespace pn
