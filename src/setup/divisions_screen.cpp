/*
 * Runs the division set-up: whether the league uses divisions, and whether the program lays them
 * out or the user does. Divisions leads to SystemDivisions or CustomDivisions, which change the
 * names, mode and playoff weeks in the shared LeagueState and write them to the settings file.
 * Each franchise's own division is kept apart from these, in the division file, as a number and a
 * name. That number is the position of the name in divisionNames, counted from 1, so renumbering
 * must change both files in one StoreStep.
 */
#include "setup/divisions_screen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "league/divisions.h"
#include "league/league_files.h"
#include "league/schedule.h"
#include "league/settings.h"
#include "listings/division_listing.h"
#include "session/session.h"
#include "listings/report_output.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"
#include "store/store_step.h"

namespace pn {
namespace {

// The division help context; the first questions are asked before the screens set it.
constexpr const char* kDivisionHelp = "DIVISN";
// In these texts "!" ends a line, so "!!" leaves a blank one.
constexpr const char* kSwitchToCustom =
    "The PNX is currently set up to use system defined divisions, and!"
    "you have processed at least 1 week's worth of information.!"
    "If you change to custom divisions now your head to head reports!"
    "will change.!"
    "Press F10 to continue.";
constexpr const char* kRequirements =
    "In order to use system defined divisions, you must!"
    "have an even number of franchises, and there must be!"
    "at least eight franchises set up in your league.!!"
    "If your league does not meet these requirements, use Custom Divisions.";
constexpr const char* kCustomWarning =
    "You have selected custom division setup.!!"
    "If you make any changes here, you will prevent the computer from!"
    "automatically scheduling your league's playoffs.!!"
    "You must then manually set up your league's playoffs!"
    "in the Custom Scheduling Section!!"
    "Do not use this section unless you want to switch teams!"
    "between divisions or change the number of divisions";
constexpr const char* kRemovedDivision =
    "You have removed a division that contains active franchises!"
    "You must re-enter a division name to exit this screen!"
    "In order to remove a division, you must first!"
    "remove all franchises from that division";
constexpr const char* kChanged =
    "You have changed your division setup.!!"
    "In order to correctly show playoff matchups, you must!"
    "manually set up your league's playoffs!"
    "in the Custom Scheduling Section";
// The order is tied to SystemDivisions, which turns choices 1 to 4 into 0, 3, 2 and 1 weeks. The
// field halves each week: 8 teams need three weeks (8, 4, 2), 4 teams two and 2 teams one.
constexpr const char* kPlayoffChoices =
    "A  No Playoffs!"
    "B  3 Weeks - 8 Teams in Playoffs!"
    "C  2 Weeks - 4 Teams in Playoffs!"
    "D  1 Week - 2 Teams in Playoffs";

// Names are held at divisionNames[1] to [8], while the screens' vectors run from 0 to 7; hence the
// shifts by one throughout.
constexpr int kMaxDivisions = 8;
constexpr int kNameWidth = 20;

// Sets the help context for a screen and gives the caller's back when it ends.
class HelpContext {
 public:
  HelpContext(LeagueState& league, const char* context)
      : league_(league), context_(league.helpContext), topic_(league.helpTopic) {
    league.helpContext = context;
  }
  // The topic is put back too, although the constructor does not change it: the screens shown in
  // between set their own.
  ~HelpContext() {
    league_.helpContext = context_;
    league_.helpTopic = topic_;
  }
  HelpContext(const HelpContext&) = delete;
  HelpContext& operator=(const HelpContext&) = delete;

 private:
  LeagueState& league_;
  std::string context_;
  int topic_;
};

// Counts up to the first empty name, so names 1, 2 and 4 give 2. Names must therefore be without
// gaps, which CloseUpDivisions sees to.
int NamedDivisions(const LeagueState& L) {
  int k = 0;
  while (k < kMaxDivisions && !L.divisionNames[static_cast<size_t>(k + 1)].empty()) ++k;
  return k;
}

// One record of the division file as the screens show it.
struct DivisionRow {
  // The record's place in the division file, with which AssignDivision rewrites it without a
  // search.
  int32_t record = 0;
  int number = 0;     // franchise number
  int division = 0;   // 0: not assigned
  std::string name;   // franchise name
  // Taken from the record's inUse mark. Rows without it are loaded as well; the screens that list
  // franchises skip them, while renumbering includes them.
  bool exists = false;
};

// A record that could not be read ends the rows (the store said so; its callers watch).
std::vector<DivisionRow> LoadDivisionRows(RecordStore& store) {
  std::vector<DivisionRow> out;
  constexpr DivisionIndex k = DivisionIndex::Franchise;
  DivisionFile divisions(store);
  if (!divisions.ok()) return out;
  DivisionRecord d;
  for (Found f = divisions.first(k); f.found; f = divisions.next(k)) {
    if (!divisions.read(f.record, d)) {
      if (divisions.faulted()) break;
      // A record that fails to read without a store fault is passed over and the walk goes on.
      continue;
    }
    out.push_back({f.record, FieldNumber(d.franchise), FieldNumber(d.division), d.franchiseName,
                   d.inUse == "1"});
  }
  return out;
}

// Rewrites a division-file record with its division (0: none) and that division's name.
bool AssignDivision(RecordStore& store, int32_t record, int division, const std::string& name) {
  DivisionFile divisions(store);
  DivisionRecord d;
  if (!divisions.read(record, d)) return true;
  // The record holds the number and the name side by side, so both are rewritten together;
  // division 0 empties both.
  d.division = division > 0 ? std::to_string(division) : "";
  d.divisionName = division > 0 ? name : "";
  return divisions.update(record, d);  // a failed write shows the store's own box
}

// The division settings ("DEFINE.DAT") written as one step.
void SaveDivisionSettings(Session& s) {
  StoreStep step(s.store);
  DivisionSettingsAccess(s.define, s.league, 2);
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

// Custom divisions taken up while the system-defined ones are in force begin as those: the
// division file gets their members and names (a division left without a name is called
// "Division" and its number), so the custom screens and the listing show the league as it plays.
void StartFromSystemDivisions(Session& s) {
  LeagueState& L = s.league;
  const std::vector<std::string> lists = DivisionMembers(s.store, L);
  if (lists.empty()) return;
  // These names change only in the league state here. CustomDivisions writes them with the
  // settings later on.
  for (size_t d = 1; d <= lists.size(); ++d)
    if (L.divisionNames[d].empty()) L.divisionNames[d] = "Division " + std::to_string(d);
  StoreStep step(s.store);  // every franchise's division: all or none
  DivisionFile divisions(s.store);
  if (!divisions.ok()) return;
  for (const DivisionRow& r : LoadDivisionRows(s.store)) {
    int division = 0;
    // A list is a run of two-character franchise numbers: "010509" is read at i = 0, 2 and 4 as 1,
    // 5 and 9. Lists count from 0 and divisions from 1, so a match in lists[1] gives division 2. A
    // franchise found in no list keeps 0 and is stored as unassigned.
    for (size_t d = 0; d < lists.size() && division == 0; ++d)
      for (size_t i = 0; i + 1 < lists[d].size(); i += 2)
        if (FieldNumber(lists[d].substr(i, 2)) == r.number) division = static_cast<int>(d) + 1;
    if (!AssignDivision(s.store, r.record, division,
                        division ? L.divisionNames[static_cast<size_t>(division)] : ""))
      return;
  }
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

// A row of fields edited one after another: Enter and Down go on, Up goes back, F8 empties a
// field, F1 shows the topic, ESC asks `mayLeave` and ends when it agrees.
template <typename Edit, typename MayLeave>
void EditRow(Session& s, std::vector<std::string>& values, int topic, Edit edit, MayLeave mayLeave) {
  const int n = static_cast<int>(values.size());
  int i = 0;
  s.league.helpTopic = topic;
  s.league.selectNextField = false;  // a message shown before the screen is not this field's
  // An empty row of fields returns at once; the steps below divide by n.
  while (n > 0) {
    FieldResult r = edit(i, values[static_cast<size_t>(i)]);
    const Key k = r.key;
    // F1, F8 and Up are dealt with before the typed text is stored, so what was typed in the field
    // is not kept with them. The other keys store it first.
    if (k == key::F1) {
      s.ui.help(topic);
      continue;
    }
    if (k == key::F8) {
      values[static_cast<size_t>(i)].clear();
      continue;
    }
    if (k == key::Up) {
      // Adding n keeps the remainder from going negative: with 8 fields, Up from field 0 gives (0
      // + 8 - 1) % 8 = 7.
      i = (i + n - 1) % n;
      continue;
    }
    values[static_cast<size_t>(i)] = r.text;
    if (k == key::Esc) {
      // The text was stored just above, so a check on the same vector sees the latest entry. A
      // negative answer ends the editing; any other is the index of the field to go to.
      const int stay = mayLeave();
      if (stay < 0) return;
      i = stay;
    } else if (k == key::Enter || k == key::Down) {
      i = (i + 1) % n;
    }
  }
}

// ---- System-defined divisions ---------------------------------------------------------------

void SystemDivisionNames(Session& s, const std::vector<std::string>& lists) {
  // Needs at least one list, since the first window is closed through windows.front(). The names
  // typed here reach the league state but not the settings file; SystemDivisions writes them after
  // the playoff question.
  Ui& ui = s.ui;
  LeagueState& L = s.league;
  const int k = static_cast<int>(lists.size());
  // Up to three divisions stand side by side, more go two to a row. Three windows of 24 columns
  // with gaps of 2 take 76, so the first starts at column (80 - 76) / 2 + 1 = 3; two take 50 and
  // start at column 16.
  const int perRow = k <= 3 ? k : 2;
  const int width = kNameWidth + 4, gap = 2;
  const int left0 = (80 - (perRow * width + (perRow - 1) * gap)) / 2 + 1;
  std::vector<int> windows;
  std::vector<std::string> names;
  int rowTop = k <= 3 ? 8 : 6;
  for (int d = 0; d < k; ++d) {
    const std::string& list = lists[static_cast<size_t>(d)];
    const int members = static_cast<int>(list.size() / 2);
    // A window is its members plus 4 rows high: frame, name, separator and lower frame. With four
    // members the upper row covers rows 6 to 13, which leaves the second row free to start at 15.
    const int top = d < perRow ? rowTop : rowTop + 9;
    const int left = left0 + (d % perRow) * (width + gap);
    const int w = ui.openWindow(top, left, top + members + 3, left + width - 1, 1, "", "", 1, 3, 1);
    ui.separatorLine(3, 1, width, ui.windowColour(w, Role::Frame), w);
    for (int m = 0; m < members; ++m) {
      const int number = FieldNumber(list.substr(static_cast<size_t>(m * 2), 2));
      ui.printAt(4 + m, 3, leftJustify(L.franchiseNames[static_cast<size_t>(number)], kNameWidth),
                 ui.windowColour(w, Role::Text), w);
    }
    windows.push_back(w);
    names.push_back(L.divisionNames[static_cast<size_t>(d + 1)]);
    ui.printAt(2, 3, leftJustify(names.back(), kNameWidth), ui.windowColour(w, Role::Field), w);
  }
  ui.keyLines(" ", "ESC=Quit!F8=DELETE-FIELD!F1=Help", " ");
  EditRow(
      s, names, divisn_topic::SystemNames,
      [&](int i, const std::string& value) {
        return ui.editField("", value, 2, 3, kNameWidth, false, windows[static_cast<size_t>(i)]);
      },
      [] { return -1; });
  ui.closeWindow(windows.front());
  // Names beyond the last list are emptied, so that none is left over from an earlier set-up: with
  // 2 lists, 3 to 8 are cleared.
  for (int d = 1; d <= kMaxDivisions; ++d)
    L.divisionNames[static_cast<size_t>(d)] = d <= k ? trimRight(names[static_cast<size_t>(d - 1)]) : "";
}

// ---- Custom divisions ------------------------------------------------------------------------

// Closes up the division names (empty ones leave no gap) and renumbers the franchises'
// divisions to match, so that names and members stay together when the names are read back.
void CloseUpDivisions(Session& s, const std::vector<std::string>& names) {
  LeagueState& L = s.league;
  // Maps an old division number to its new one, with 0 for a removed division. Names "East", ""
  // and "West" give 1, 0 and 2: West moves from 3 to 2 and its franchises follow.
  std::array<int, kMaxDivisions + 1> renumbered{};
  int k = 0;
  for (int d = 1; d <= kMaxDivisions; ++d) {
    const std::string& name = names[static_cast<size_t>(d - 1)];
    if (!name.empty()) renumbered[static_cast<size_t>(d)] = ++k;
    L.divisionNames[static_cast<size_t>(d)].clear();
  }
  // The names are copied from the caller's vector, because the loop above has already cleared the
  // league's own. Clearing first also leaves no old name behind the last one kept.
  for (int d = 1; d <= kMaxDivisions; ++d)
    if (renumbered[static_cast<size_t>(d)])
      L.divisionNames[static_cast<size_t>(renumbered[static_cast<size_t>(d)])] = names[static_cast<size_t>(d - 1)];
  // The names and the franchises renumbered to them go together.
  StoreStep step(s.store);
  // The rows are all loaded before the first one is rewritten, so the updates cannot disturb the
  // walk through the index.
  for (const DivisionRow& r : LoadDivisionRows(s.store)) {
    if (r.division < 1 || r.division > kMaxDivisions) continue;
    // Only a franchise beyond the franchise count can still be in a removed division.
    const int to = renumbered[static_cast<size_t>(r.division)];
    // Written even when the number stays the same, because the division may have been renamed and
    // its name is stored in the record. A failed write returns before the commit, and before the
    // settings are written.
    if (!AssignDivision(s.store, r.record, to, to ? L.divisionNames[static_cast<size_t>(to)] : "")) return;
  }
  DivisionSettingsAccess(s.define, L, 2);
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

bool SetUpDivisionNames(Session& s) {
  Ui& ui = s.ui;
  LeagueState& L = s.league;
  std::vector<std::string> names;
  for (int d = 1; d <= kMaxDivisions; ++d) names.push_back(L.divisionNames[static_cast<size_t>(d)]);
  // Kept to tell at the end whether there is anything to write.
  const std::vector<std::string> before = names;
  const ReadFaultWatch faults(s.store);  // the check below needs every franchise's division

  const int w = ui.openWindow(6, 27, 18, 54, 1, "", "", 1, 3, 1);
  ui.printCentred(2, "Division Names", ui.windowColour(w, Role::Title), w);
  ui.separatorLine(3, 1, 28, ui.windowColour(w, Role::Frame), w);
  for (int d = 1; d <= kMaxDivisions; ++d) {
    ui.printAt(3 + d, 3, std::to_string(d) + " ", ui.windowColour(w, Role::Text), w);
    ui.printAt(3 + d, 5, leftJustify(names[static_cast<size_t>(d - 1)], kNameWidth),
               ui.windowColour(w, Role::Field), w);
  }
  ui.keyLines(" ", "F1=Help!ESC=Division Menu!F8=Delete Field", " ");
  EditRow(
      s, names, divisn_topic::CustomNames,
      [&](int i, const std::string& value) {
        FieldResult r = ui.editField(std::to_string(i + 1), value, 4 + i, 3, kNameWidth, false, w);
        return r;
      },
      [&]() {
        // A division may lose its name only when no franchise is left in it.
        for (const DivisionRow& r : LoadDivisionRows(s.store))
          if (r.exists && r.division >= 1 && r.division <= kMaxDivisions &&
              trimRight(names[static_cast<size_t>(r.division - 1)]).empty()) {
            // The editing goes back to the emptied field: division 3 is field 2. Rows that are not
            // in use do not hold the user here.
            ui.errorBox(kRemovedDivision, 3);
            return r.division - 1;
          }
        return -1;
      });
  ui.closeWindow(w);
  // Trimmed before the comparison, so a field of blanks counts as an empty name and leaves no
  // division behind.
  for (std::string& n : names) n = trimRight(n);
  // After a failed read the edit is dropped as well: the check on leaving may have missed a
  // franchise, whose division would then be removed under it.
  if (names == before || faults.met()) return false;
  CloseUpDivisions(s, names);
  return true;
}

// One of the two lists of the division teams screen.
struct TeamList {
  int window = 0;
  std::vector<DivisionRow> entries;
  int top = 0, bar = 0;  // first entry shown, highlighted entry (0-based)
};

void DrawTeamList(Ui& ui, TeamList& list, bool active) {
  const Window* w = ui.window(list.window);
  if (!w) return;
  const int rows = w->listRows();
  const int n = static_cast<int>(list.entries.size());
  // The bar is brought into range first and the view then follows it: with 10 rows, top 0 and bar
  // 12, top becomes 3 and entries 3 to 12 show. The last clamp pulls the view back when the list
  // has shrunk, so rows are not left blank while entries are hidden above.
  list.bar = std::clamp(list.bar, 0, std::max(n - 1, 0));
  if (list.bar < list.top) list.top = list.bar;
  if (list.bar >= list.top + rows) list.top = list.bar - rows + 1;
  list.top = std::clamp(list.top, 0, std::max(n - rows, 0));
  for (int i = 0; i < rows; ++i) {
    const int e = list.top + i;
    std::string line(static_cast<size_t>(w->width() - 2), ' ');
    if (e < n) {
      const DivisionRow& r = list.entries[static_cast<size_t>(e)];
      // Two characters for the number, a blank and 20 for the name fill exactly the 23 replaced,
      // so the line keeps the width that overwrites the old row.
      line.replace(1, 23, rightJustify(std::to_string(r.number), 2) + " " + leftJustify(r.name, kNameWidth));
    }
    // Only the active list shows a bar, and an empty one shows none.
    const Role role = active && e == list.bar && e < n ? Role::Bar : Role::Text;
    ui.printAt(w->listRow(i + 1), 2, line, ui.windowColour(list.window, role), list.window);
  }
}

// The two windows of one division: true when a franchise was assigned or de-selected.
bool DivisionTeams(Session& s, int division) {
  Ui& ui = s.ui;
  LeagueState& L = s.league;
  const std::string name = L.divisionNames[static_cast<size_t>(division)];
  TeamList lists[2];
  // lists[0] takes the unassigned franchises and lists[1] this division's members. A franchise of
  // another division appears in neither, so it must be de-selected there before it can be assigned
  // here.
  for (const DivisionRow& r : LoadDivisionRows(s.store)) {
    if (!r.exists) continue;
    if (r.division == 0) lists[0].entries.push_back(r);
    else if (r.division == division) lists[1].entries.push_back(r);
  }
  const char* titles[2] = {"Available Franchises", nullptr};
  const std::string membersTitle = "Dvsn: " + name;
  for (int i = 0; i < 2; ++i) {
    const int left = i == 0 ? 8 : 44;
    lists[i].window = ui.openWindow(6, left, 22, left + 28, 1, "", "", 1, 3, 1);
    ui.printCentred(2, i == 0 ? titles[0] : membersTitle, ui.windowColour(lists[i].window, Role::Title),
                    lists[i].window);
    ui.separatorLine(3, 1, 29, ui.windowColour(lists[i].window, Role::Frame), lists[i].window);
  }
  bool changed = false;
  int active = 0;
  for (;;) {
    ui.keyLines(active == 0 ? "F1=Help!ENTER=Assign Franchise!\x1a=Fran Window"
                            : "F1=Help!ENTER=De-Select Franchise!\x1b=Available Franchises",
                "ESC=Select Division!!", " ");
    // Both lists are redrawn before each key is read. This also corrects a bar that the last Enter
    // left behind the end of its list.
    DrawTeamList(ui, lists[0], active == 0);
    DrawTeamList(ui, lists[1], active == 1);
    L.helpTopic = active == 0 ? divisn_topic::Available : divisn_topic::Members;
    const UiKey k = ui.readKey();
    TeamList& list = lists[active];
    const int n = static_cast<int>(list.entries.size());
    const int rows = ui.window(list.window)->listRows();
    if (k.is(key::Esc)) break;
    if (k.is(key::F1)) ui.help(L.helpTopic);
    else if (k.is(key::Right) && active == 0) active = 1;
    else if (k.is(key::Left) && active == 1) active = 0;
    else if (k.is(key::Down)) list.bar = std::min(list.bar + 1, std::max(n - 1, 0));
    else if (k.is(key::Up)) list.bar = std::max(list.bar - 1, 0);
    else if (k.is(key::PgDn)) list.bar = std::min(list.bar + rows, std::max(n - 1, 0));
    else if (k.is(key::PgUp)) list.bar = std::max(list.bar - rows, 0);
    else if (k.is(key::Home)) list.bar = 0;
    else if (k.is(key::End)) list.bar = std::max(n - 1, 0);
    else if (k.is(key::Enter) && n > 0) {
      // A copy, because the erase below removes the entry from its list.
      DivisionRow r = list.entries[static_cast<size_t>(list.bar)];
      list.entries.erase(list.entries.begin() + list.bar);
      r.division = active == 0 ? division : 0;
      // Each move is written at once, so leaving with ESC does not undo it.
      [[maybe_unused]] const bool assigned = AssignDivision(s.store, r.record, r.division, name);
      std::vector<DivisionRow>& other = lists[1 - active].entries;
      // Inserted before the first higher number, which keeps the franchise order the rows were
      // loaded in: 4 goes between 3 and 7. Without a higher number it goes to the end.
      auto at = std::find_if(other.begin(), other.end(),
                             [&](const DivisionRow& o) { return o.number > r.number; });
      other.insert(at, r);
      changed = true;
    }
  }
  ui.closeWindow(lists[0].window);
  return changed;
}

bool SetUpDivisionTeams(Session& s) {
  Ui& ui = s.ui;
  LeagueState& L = s.league;
  // Divisions need names before they can take teams; with no first name there is nothing to choose
  // from.
  const int k = NamedDivisions(L);
  if (k == 0) {
    const int box = ui.messageBox("There are no Divisions Set Up", 3, false);
    ui.pause(2);
    ui.closeWindow(box);
    return false;
  }
  const ScreenRect screen = ui.screen().save(1, 1, kScreenRows, kScreenCols);
  ui.titleBlock("SELECT DIVISION TEAMS");
  bool changed = false;
  int current = 1;
  for (;;) {
    ui.keyLines(" ", " ", " ");
    std::vector<std::string> entries;
    for (int d = 1; d <= k; ++d) entries.push_back(L.divisionNames[static_cast<size_t>(d)]);
    ListOptions o;
    o.title = "Select Division";
    o.visibleRows = kMaxDivisions;
    o.columnWidth = kNameWidth;
    o.colourSet = 4;
    // The list reopens on the division just worked on.
    o.current = current;
    L.helpTopic = divisn_topic::SelectDivision;
    if (ui.listWindow(entries, o) != key::Enter) break;
    current = o.current;
    // DivisionTeams must stand first: with `changed` in front, the || would skip the screen once a
    // change had been made.
    changed = DivisionTeams(s, current) || changed;
  }
  ui.screen().restore(screen);
  return changed;
}

}  // namespace

void SystemDivisions(Session& s) {
  LeagueState& L = s.league;
  HelpContext help(L, kDivisionHelp);
  LoadFranchiseNames(s.store, L);
  DivisionSettingsAccess(s.define, L, 1);
  int n = 0;
  // The count is taken from the names just reloaded; an empty name is a franchise that is not set
  // up.
  for (int i = 1; i <= 16; ++i) n += !L.franchiseNames[static_cast<size_t>(i)].empty();
  // 8, 10 or 12 franchises pass, while 6 and 9 do not. The refusal comes before the mode is
  // changed or anything is written.
  if (n < 8 || n % 2 != 0) {
    s.ui.errorBox(kRequirements, 2);
    return;
  }
  L.divisionMode = 1;
  SystemDivisionNames(s, SystemDivisionMembers(n));
  int current = 2;
  const int c = s.ui.choiceBox("Select Number of Weeks of Playoffs", kPlayoffChoices, 4, current,
                               {divisn_topic::PlayoffWeeks, kDivisionHelp});
  // Both "No Playoffs" (1) and Esc (0) give 0 weeks.
  const int weeks = c == 2 ? 3 : c == 3 ? 2 : c == 4 ? 1 : 0;
  L.playoffWeeks = weeks;
  // The first and last playoff weeks are worked out from the season length before the settings are
  // saved, so that they are stored together with the number of weeks.
  SystemPlayoffWeeks(L.seasonLength, weeks, L.firstPlayoffWeek, L.lastPlayoffWeek);
  SaveDivisionSettings(s);
}

void CustomDivisions(Session& s) {
  Ui& ui = s.ui;
  LeagueState& L = s.league;
  HelpContext help(L, kDivisionHelp);
  LoadFranchiseNames(s.store, L);
  ui.errorBox(kCustomWarning, 3);
  int answer = 1;
  if (ui.choiceBox("Do You Want to Continue", "Yes!No", 4, answer,
                   {divisn_topic::CustomQuestion, kDivisionHelp}) != 1) {
    // An answer other than Yes leaves the division mode as it was; the settings in memory are
    // written all the same.
    SaveDivisionSettings(s);
    return;
  }
  // Tested before the next line sets the mode to 2. Only a league coming from system-defined
  // divisions is carried over; one already on custom divisions keeps the members it has.
  if (L.divisionMode == 1) StartFromSystemDivisions(s);
  L.divisionMode = 2;
  const std::vector<std::string> options = {"A!Set Up Divisions", "B!Set Up Division Teams",
                                            "X!SETUP MENU"};
  bool changed = false;
  int current = 1;
  for (;;) {
    ui.titleBlock("DIVISION SET UP");
    const int c = ui.optionMenu("Select Option", options, 1, 0, 4, current, "62",
                                "F1=Help!F4=Print Divisions!");
    if (c == 0 || c == 3) break;
    // The menu returns the key's code for F4, besides the option numbers and 0 for leaving, so
    // printing is told apart before the options are.
    if (c == key::F4.code) {
      ListingToDevice(s, PrintDivisionSetup, ListingRequest(s, "DVSNSTUP.PRN"), 1);
    } else if (c == 1) {
      changed = SetUpDivisionNames(s) || changed;
    } else if (c == 2) {
      changed = SetUpDivisionTeams(s) || changed;
    }
    ui.keyLines("", " ", "");
  }
  // Stores the new mode even when neither screen changed anything, along with names filled in by
  // StartFromSystemDivisions.
  SaveDivisionSettings(s);
  if (changed) ui.errorBox(kChanged, 3);
}

// Returns true once one of the two set-ups has been entered, even if it then refused or was
// declined. False means that divisions were turned off or a question here was left or answered No.
bool Divisions(Session& s) {
  Ui& ui = s.ui;
  LeagueState& L = s.league;
  int use = L.divisionMode != 0 ? 1 : 2;
  const int c = ui.choiceBox("Use Divisions", "Yes!No", 4, use,
                             {divisn_topic::UseDivisions, kDivisionHelp});
  if (c == 0) return false;
  if (c == 2) {
    // Only the mode is cleared. The names and the franchises' divisions stay stored.
    L.divisionMode = 0;
    SaveDivisionSettings(s);
    return false;
  }
  int kind = L.divisionMode == 2 ? 2 : 1;
  const int choice = ui.choiceBox("Select Option", "A  System Defined Divisions!B  Custom Divisions",
                                  4, kind, {divisn_topic::Kind, kDivisionHelp});
  if (choice == 0) return false;
  // Asked only when a league that has moved past week 1 leaves the system-defined divisions: with
  // latestWeek 2 the warning appears, with 1 it does not.
  if (choice == 2 && L.divisionMode == 1 && L.latestWeek > 1) {
    const int box = ui.messageBox(kSwitchToCustom, 3, false);
    // Other keys are read and dropped until F10 comes.
    while (!ui.readKey().is(key::F10)) {
    }
    ui.closeWindow(box);
    // Starts on No, so that Enter alone does not make the switch.
    int answer = 2;
    if (ui.choiceBox("Continue", "Yes!No", 4, answer,
                     {divisn_topic::SwitchToCustom, kDivisionHelp}) != 1) return false;
  }
  if (choice == 1) SystemDivisions(s);
  else CustomDivisions(s);
  return true;
}

}  // namespace pn
