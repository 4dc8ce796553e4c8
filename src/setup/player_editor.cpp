#include "setup/player_editor.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "league/players.h"
#include "league/roster.h"
#include "league/settings.h"
#include "platform/text.h"
#include "session/session.h"
#include "session/position_picker.h"
#include "session/team_picker.h"
#include "store/scoped_open.h"
#include "store/store_step.h"
#include "ui/browse_window.h"
#include "ui/checks.h"
#include "ui/form.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

// The code of a position; empty for a number no position has (a damaged record).
std::string PositionCodeOf(const LeagueState& L, int position) {
  return position >= 1 && position <= 18 ? L.positionCodes[static_cast<size_t>(position)] : "";
}

// The form's fields, in their rows from row 4; each is also its help topic.
constexpr int kLastName = 1, kFirstName = 2, kPosition = 3, kTeam = 4, kLeague = 5, kValue = 6;
constexpr int kFields = 6;
constexpr int kPositionListTopic = 7, kTeamBrowseTopic = 8;

struct FieldDef {
  const char* label;
  int width;
};
// Element 0 is a filler so that a field number indexes its label and width directly.
constexpr FieldDef kDefs[kFields + 1] = {{"", 0},           {"Last Name.:", 15}, {"First Name:", 15},
                                         {"Position..:", 2}, {"Team......:", 15}, {"League....:", 2},
                                         {"Value.....:", 9}};
constexpr int kFirstRow = 4, kLabelCol = 3, kFieldCol = 15, kBesideCol = 18;
constexpr int kTop = 7, kLeft = 21, kBottom = 17, kRight = 60;
constexpr int kColours = 4;
constexpr int kPositionNameWidth = 17;

constexpr const char* kHelpContext = "PLAYERFM";
constexpr const char* kBusy = "UPDATING PLAYER INFO";
constexpr const char* kDuplicate = "Duplicate Player Name/Position Not Allowed";

// First letter a capital, the rest small letters.

class PlayerEditor {
 public:
  // isNew_ is settled here once, because record_ takes the number of the added record when a new
  // player is saved.
  PlayerEditor(Session& s, int32_t record) : s_(s), record_(record), isNew_(record == 0) {}
  bool run(int32_t* savedRecord);

 private:
  bool load();
  void drawForm();
  void drawField(int i, const std::string& text);
  void showPositionName();
  void showLeagueName();
  bool editable(int i) const { return isNew_ || i != kPosition; }
  FieldCheck check(int i, const std::string& text) const;
  bool accept(int i, const std::string& text);
  bool pickWindow(int i);
  bool save(int& field);
  bool saveNew(int& field);
  bool saveChanges(int& field);
  bool renamePlays(const std::string& oldName, int position, const std::string& newName);

  Session& s_;
  int32_t record_;
  bool isNew_;
  // Set from the record by load; while true, the form keeps the value from being typed over or
  // deleted.
  bool drafted_ = false;
  int handle_ = 0;
  // By field number; element 0 stands for no field (the form passes over it).
  std::vector<std::string> values_ = std::vector<std::string>(kFields + 1);
  PlayerRecord player_;  // the record as read
};

// Fills values_ and player_ from the record. False, which ends run before anything is drawn, when
// the record can't be read or its raw text is empty or begins with '~'. A new player has nothing
// to load.
bool PlayerEditor::load() {
  if (isNew_) return true;
  PlayerFile players(s_.store);
  if (!players.read(record_, player_) || players.lastText().empty() || players.lastText()[0] == '~')
    return false;
  // The file holds one name; it is split here into two fields and joined again by PlayerName on
  // saving.
  SplitPlayerName(player_.name, values_[kLastName], values_[kFirstName]);
  values_[kPosition] = player_.positionNumber;
  values_[kTeam] = player_.team;
  values_[kLeague] = player_.league;
  values_[kValue] = player_.value;
  drafted_ = player_.drafted == "1";
  return true;
}

void PlayerEditor::drawField(int i, const std::string& text) {
  s_.ui.printAt(kFirstRow + i - 1, kFieldCol, leftJustify(text, kDefs[i].width),
                s_.ui.windowColour(handle_, Role::Field), handle_);
}

void PlayerEditor::showPositionName() {
  const int p = FieldNumber(values_[kPosition]);
  // An empty or out-of-range position gives a blank name, padded so that it wipes the one shown
  // before.
  const std::string name =
      p >= 1 && p <= 18 && !values_[kPosition].empty() ? s_.league.positionNames[static_cast<size_t>(p)] : "";
  s_.ui.printAt(kFirstRow + kPosition - 1, kBesideCol, leftJustify(name, kPositionNameWidth),
                s_.ui.windowColour(handle_, Role::Text), handle_);
}

void PlayerEditor::showLeagueName() {
  const std::string& l = values_[kLeague];
  const std::string name = l == "AL" ? "American" : l == "NL" ? "National" : "";
  s_.ui.printAt(kFirstRow + kLeague - 1, kBesideCol, leftJustify(name, 8),
                s_.ui.windowColour(handle_, Role::Text), handle_);
}

void PlayerEditor::drawForm() {
  Ui& ui = s_.ui;
  ui.printCentred(2, isNew_ ? "ENTER NEW PLAYER" : "EDIT PLAYER", ui.windowColour(handle_, Role::Title),
                  handle_);
  ui.separatorLine(3, 1, kRight - kLeft + 1, ui.windowColour(handle_, Role::Frame), handle_);
  for (int i = 1; i <= kFields; ++i) {
    ui.printAt(kFirstRow + i - 1, kLabelCol, kDefs[i].label, ui.windowColour(handle_, Role::Text),
               handle_);
    drawField(i, values_[i]);
  }
  showPositionName();
  showLeagueName();
}

// The checks of a field being left: the text normalised into the field, or the message that
// refuses it (the text is then offered again).
FieldCheck PlayerEditor::check(int i, const std::string& text) const {
  switch (i) {
    case kLastName:
      return {upper(text), ""};
    case kFirstName:
      return {CapitalisedFirstName(text), ""};
    case kPosition: {
      // Empty passes here, since whether a field must be filled is the form's `required` flag.
      if (text.empty()) return {"", ""};
      const std::string n = checkInteger(text);
      const int p = n.empty() ? 0 : FieldNumber(n);
      // The range is tested before the array is indexed. Text that is no integer has become 0 and
      // fails here too, as does a position whose code is blank; a good "3" becomes "03".
      if (p < 1 || p > 18 || isBlank(s_.league.positionCodes[static_cast<size_t>(p)]))
        return {text, "Position Not Found - F10 For Window"};
      return {TwoDigits(p), ""};
    }
    case kTeam:
      if (!text.empty() && !TeamNameIsValid(s_.store, text)) return {text, "Invalid Team - F10 For Window"};
      return {text, ""};
    case kValue: {
      if (text.empty()) return {"", ""};
      const std::string n = formNumber(text, 9);
      if (n.empty()) return {text, "Invalid Number"};
      return {n, ""};
    }
    default:
      return {text, ""};
  }
}

// A checked value put in its field (a pick's choice goes the same way).
bool PlayerEditor::accept(int i, const std::string& text) {
  // A refused value leaves the field as it was; an accepted one is stored in its normalised form,
  // not as passed in.
  const FieldCheck c = check(i, text);
  if (!c.message.empty()) {
    s_.ui.errorBox(c.message, 1);
    return false;
  }
  values_[i] = c.value;
  if (i == kPosition) showPositionName();
  drawField(i, values_[i]);
  return true;
}

// F10: the pick window of the field, its choice put in the field. True when it put one there.
bool PlayerEditor::pickWindow(int i) {
  HelpScope help(s_.league);
  if (i == kPosition) {
    help.topic(kPositionListTopic);
    const int p = ChoosePosition(s_, "SELECT POSITION", FieldNumber(values_[kPosition]));
    // Goes through accept so that the number is put into two digits and the position's name is
    // redrawn beside it.
    return p > 0 && accept(kPosition, std::to_string(p));
  }
  if (i == kTeam) {
    help.topic(kTeamBrowseTopic);
    const std::string team = ChooseTeam(s_, true, kColours);
    if (team.empty()) return false;
    values_[kTeam] = team;
    drawField(kTeam, team);
    return true;
  }
  if (i == kLeague) {
    values_[kLeague] = ChooseLeague(s_, kColours);
    drawField(kLeague, values_[kLeague]);
    showLeagueName();
    return true;
  }
  return false;
}

bool PlayerEditor::save(int& field) { return isNew_ ? saveNew(field) : saveChanges(field); }

bool PlayerEditor::saveNew(int& field) {
  const int position = FieldNumber(values_[kPosition]);
  if (position == 0) {
    s_.ui.errorBox("Position Not Filled In", 1);
    field = kPosition;
    return false;
  }
  const std::string name = PlayerName(values_[kLastName], values_[kFirstName]);
  RecordStore& store = s_.store;
  PlayerRecord p;
  p.name = name;
  p.positionCode = PositionCodeOf(s_.league, position);
  p.team = values_[kTeam];
  p.drafted = "0";
  p.reserved8 = "00";
  p.positionNumber = TwoDigits(position);
  p.tag = RecordTag(s_.system);
  p.released = "0";
  p.league = values_[kLeague];
  p.teamCode = TeamCodeForName(store, values_[kTeam]);
  p.value = values_[kValue];
  if (FindPlayer(store, name, position).found) {
    s_.ui.errorBox(kDuplicate, 1);
    return false;
  }
  StoreStep step(store);  // the record, its keys and the free chain
  return PlayerFile(store).add(p, record_) && step.commit();
}

bool PlayerEditor::saveChanges(int&) {
  RecordStore& store = s_.store;
  const int position = FieldNumber(values_[kPosition]);
  const std::string oldName = player_.name;
  const std::string name = PlayerName(values_[kLastName], values_[kFirstName]);
  // The key as the record holds it (its position as stored) against the key of the new name.
  const std::string oldKey = player_key::NamePosition(store, oldName, player_.positionNumber);
  if (PlayerKey(store, name, position) != oldKey && FindPlayer(store, name, position).found) {
    s_.ui.errorBox(kDuplicate, 1);
    return false;
  }
  PlayerRecord p = player_;
  p.name = name;
  p.positionCode = PositionCodeOf(s_.league, position);
  p.team = values_[kTeam];
  p.positionNumber = TwoDigits(position);
  p.league = values_[kLeague];
  p.teamCode = TeamCodeForName(store, values_[kTeam]);
  p.value = values_[kValue];
  StoreStep step(store);  // the player and every play record renamed with him: all or none
  if (!PlayerFile(store).update(record_, p)) return false;
  const int box = s_.ui.messageBox(kBusy, 3, true);
  const bool renamed = renamePlays(oldName, position, name);
  s_.ui.closeWindow(box);
  return renamed && step.commit();
}

// The player's play records follow the change: from LatestWeek on they take the new name,
// position, league and team; the earlier weeks keep the team they were played for but take the
// new name, so that every week of his season is found under the one name.
bool PlayerEditor::renamePlays(const std::string& oldName, int position, const std::string& newName) {
  RecordStore& store = s_.store;
  const LeagueState& L = s_.league;
  const bool renamed = newName != oldName;
  const std::string code = PositionCodeOf(L, position);
  const std::string teamCode = TeamCodeForName(store, values_[kTeam]);
  PlayFile plays(store);
  const int last = std::max(L.latestWeek, L.seasonLength);
  PlayRecord r;
  const ReadFaultWatch faults(store);
  for (int w = renamed ? 1 : L.latestWeek; w <= last; ++w) {
    Found found = FindPlayRecord(store, w, oldName, position);
    if (!found.found || !plays.read(found.record, r)) {
      if (faults.met()) break;  // as after a failed write: the later weeks keep the old name
      continue;
    }
    r.name = newName;
    r.positionCode = code;
    if (w >= L.latestWeek) {
      r.positionNumber = TwoDigits(position);
      r.league = values_[kLeague];
      r.teamCode = teamCode;
    }
    if (!plays.update(found.record, r)) return false;  // the store showed why
  }
  return true;
}

bool PlayerEditor::run(int32_t* savedRecord) {
  if (!load()) return false;
  Ui& ui = s_.ui;
  LeagueState& L = s_.league;
  HelpScope help(L, kHelpContext, L.helpTopic);
  // The legend below replaces rows 23 to 25 of the calling screen; they are put back at the end
  // even when the window did not open.
  const ScreenRect keyRows = ui.screen().save(23, 1, 25, 80);
  ui.keyLines("F1=Help!!", "ESC=Return To Draft!END=Save Player!F8=Delete Field", " ");
  handle_ = ui.openWindow(kTop, kLeft, kBottom, kRight, kColours, "", "", 1, 3, 1);
  bool saved = false;
  if (handle_ != 0) {
    drawForm();
    FormSpec form;
    form.window = handle_;
    form.style = FormStyle::OfferRefused;
    form.beepBeforeQuestion = true;
    form.escapeQuestion =
        isNew_ ? "Escape Without Saving New Player" : "Escape Without Saving Changes to Player";
    // Last name, team and league, and a new player's position, must be filled in.
    form.fields.push_back(FormField{});
    form.fields[0].editable = false;
    for (int i = 1; i <= kFields; ++i) {
      FormField f;
      f.row = kFirstRow + i - 1, f.col = kFieldCol, f.width = kDefs[i].width;
      f.topic = i;
      f.required = i == kLastName || i == kTeam || i == kLeague || (isNew_ && i == kPosition);
      f.editable = editable(i);
      // The league comes from the F10 window, not from typing, and a drafted player's value is
      // fixed.
      f.typingIgnored = i == kLeague || (i == kValue && drafted_);
      f.keepOnDelete = i == kValue && drafted_;
      // `i` is captured by value because the check runs after this loop has ended.
      f.check = [this, i](const std::string& typed, bool) { return check(i, typed); };
      if (i == kPosition || i == kTeam || i == kLeague)
        f.pick = [this](int& at) { return pickWindow(at); };
      form.fields.push_back(f);
    }
    form.changed = [this](int at, const std::string&, bool) {
      if (at == kPosition) showPositionName();
      if (at == kLeague) showLeagueName();
    };
    // -1 tells the form the save succeeded; otherwise it gets the field to return to, which
    // saveNew may move to the position.
    form.save = [this](int at) {
      int field = at;
      return save(field) ? -1 : field;
    };
    form.draw = [this](int at) {
      if (at > 0) drawField(at, values_[static_cast<size_t>(at)]);
    };
    saved = RunForm(ui, form, values_);
    ui.closeWindow(handle_);
  }
  ui.screen().restore(keyRows);
  // Not touched when the user leaves without saving; a null pointer means the caller doesn't want
  // the number.
  if (saved && savedRecord) *savedRecord = record_;
  return saved;
}

}  // namespace

bool EditPlayer(Session& session, int32_t record, int32_t* savedRecord) {
  return PlayerEditor(session, record).run(savedRecord);
}

}  // namespace pn
