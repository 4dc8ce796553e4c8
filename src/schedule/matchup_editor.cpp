/*
 * Edits the match-ups of the week held in the match-up file and checks the result for balance.
 * MatchupList shows the file's records and passes one, or an empty one, to EditMatchup, which
 * changes the caller's match-up only when it is accepted; the list then saves it and reads the
 * file again. Franchises are typed and shown as names but stored as numbers, with 0 for a bye and
 * a negative number for a name that was not found. The week menu and the small question boxes
 * serve the screens around the list.
 */
#include "schedule/matchup_editor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "league/settings.h"
#include "schedule/scheduling.h"
#include "session/session.h"
#include "ui/help.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

constexpr int kNameWidth = 20;
// The match-up list: " " + first name + " vs " + second name + " " inside the frame.
constexpr int kListWidth = 2 * kNameWidth + 8, kListTop = 7, kListBottom = 20, kListColours = 4;
// The form: the two name fields with "vs" between them.
constexpr int kFormWidth = kNameWidth + 8, kFormTop = 9, kFormColours = 0, kFieldCol = 5;
constexpr int kFieldRow[2] = {3, 5};

// Fits text to exactly the width given: shorter text is filled with blanks, longer text is cut.
std::string padded(std::string text, int width) {
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

struct Row {
  int32_t record = 0;
  std::string first, second;
};

// The file's match-ups in index order.
std::vector<Row> readRows(RecordStore& store) {
  std::vector<Row> rows;
  for (const auto& [record, m] : MatchupFile(store).records())
    rows.push_back({record, m.firstName, m.secondName});
  return rows;
}

// A record that cannot be read gives a default Matchup, not an error.
Matchup matchupOf(RecordStore& store, int32_t record) {
  MatchupRecord m;
  if (!MatchupFile(store).read(record, m)) return {};
  return {m.first, m.second};
}

// "Select Franchise": the franchise names and "Bye"; the chosen name, or "" for Esc.
std::string SelectFranchise(Session& s, const std::string& current) {
  LeagueState& L = s.league;
  std::vector<std::string> names;
  for (int f = 1; f <= L.franchiseCount; ++f) names.push_back(FranchiseNameOf(L, f));
  names.push_back(schedule::kByeName);
  const int at = FranchiseNumberOf(L, current);
  ListOptions o;
  o.title = "Select Franchise";
  o.visibleRows = 10;
  o.columnWidth = kNameWidth;
  o.colourSet = kListColours;
  // The bye is the last entry, so with 12 franchises number 0 opens the list on row 13. A name
  // that is not known opens it on row 1.
  o.current = at > 0 ? at : at == 0 ? static_cast<int>(names.size()) : 1;
  HelpScope help(L, schedule_help::SelectFranchise);
  Key k = s.ui.listWindow(names, o);
  return k == key::Enter ? o.chosen : "";
}

}  // namespace

// current is the row in the list, not the week number: with first = 5, "Week 7" is row 3. It
// changes only when Enter picks an entry; an Enter without one comes back as key::None, and other
// keys are returned as they are.
Key SelectWeekToSchedule(Session& s, int first, int last, int& current, const std::string& extraKeys) {
  std::vector<std::string> entries;
  for (int w = first; w <= last; ++w) entries.push_back("Week " + std::to_string(w));
  ListOptions o;
  o.title = "Select Week to Schedule";
  o.visibleRows = 10;
  o.columnWidth = 10;
  o.colourSet = 4;
  o.current = current;
  o.extraKeys = extraKeys;
  const Key k = s.ui.listWindow(entries, o);
  if (k != key::Enter) return k;
  if (o.chosen.empty()) return key::None;
  current = o.current;
  return k;
}

void MessageUntilF10(Session& s, const std::string& text, int colourSet) {
  int box = s.ui.messageBox(text, colourSet, false);
  // Other keys are read and dropped, so the message stays until F10.
  while (!s.ui.readKey().is(key::F10)) {
  }
  s.ui.closeWindow(box);
}

// preselected is the answer highlighted at first: 1 for Yes, 2 for No. Anything but a choice of
// Yes counts as No.
bool AskYesNo(Session& s, const std::string& title, int preselected, QuestionHelp help) {
  int current = preselected;
  return s.ui.choiceBox(title, "Yes!No", 4, current, help) == 1;
}

bool EditMatchup(Session& s, Matchup& m, bool isNew) {
  LeagueState& L = s.league;
  std::string values[2] = {isNew ? "" : FranchiseNameOf(L, m.first),
                           isNew ? "" : FranchiseNameOf(L, m.second)};
  // Kept to tell at Esc whether anything was changed.
  const std::string initial[2] = {values[0], values[1]};
  // Centres the form on 80 columns: a width of 28 gives columns 27 to 54.
  const int left = (80 - kFormWidth) / 2 + 1;
  int win = s.ui.openWindow(kFormTop, left, kFormTop + 6, left + kFormWidth - 1, kFormColours);
  if (win == 0) return false;
  s.ui.printCentred(4, "vs", s.ui.windowColour(win, Role::Text), win);
  auto show = [&](int i) {
    s.ui.printAt(kFieldRow[i], kFieldCol, padded(values[i], kNameWidth),
                 s.ui.windowColour(win, Role::Field), win);
  };
  show(0);
  show(1);
  s.ui.keyLines(" ", "F1=Help!F10=Search!", "ESC=Matchups!END=Save!F8=Delete Field");
  HelpScope help(L, L.helpTopic);
  bool accepted = false;
  int field = 0;
  for (;;) {
    help.topic(field == 0 ? schedule_help::FirstFranchise : schedule_help::SecondFranchise);
    FieldResult r = s.ui.editField("", values[field], kFieldRow[field], kFieldCol, kNameWidth, false, win);
    // The typed text is taken over before the key is looked at, so leaving the field with an arrow
    // does not lose it.
    values[field] = r.text;
    show(field);
    const Key k = r.key;
    if (k == key::Enter) {
      // Enter checks the name before moving on, and replaces it with the name kept for that
      // number. An unknown name keeps the cursor in the field.
      int n = FranchiseNumberOf(L, values[field]);
      if (n < 0) {
        s.ui.errorBox("Franchise Not Found", 1);
        continue;
      }
      values[field] = FranchiseNameOf(L, n);
      show(field);
      field = 1 - field;
    } else if (k == key::Up || k == key::Down) {
      field = 1 - field;
    } else if (k == key::F10) {
      std::string chosen = SelectFranchise(s, values[field]);
      if (chosen.empty()) continue;
      values[field] = chosen;
      show(field);
      field = 1 - field;
    } else if (k == key::F8) {
      values[field].clear();
    } else if (k == key::F1) {
      s.ui.help(L.helpTopic);
    } else if (k == key::End) {
      // Both names are looked up again, because Up, Down and F8 can leave a field unchecked. The
      // cursor goes to the first one that is not found.
      int n[2] = {FranchiseNumberOf(L, values[0]), FranchiseNumberOf(L, values[1])};
      if (n[0] < 0 || n[1] < 0) {
        field = n[0] < 0 ? 0 : 1;
        s.ui.errorBox("Franchise Not Found", 1);
        continue;
      }
      // One bye is accepted, as a franchise may sit out the week, but two byes make no match-up.
      if (n[0] == 0 && n[1] == 0) {
        s.ui.errorBox("Invalid Schedule", 1);
        continue;
      }
      m = {n[0], n[1]};
      accepted = true;
      break;
    } else if (k == key::Esc) {
      // Unchanged names leave at once; otherwise the question starts on No, so a hasty Enter
      // returns to the form.
      if (values[0] == initial[0] && values[1] == initial[1]) break;
      if (AskYesNo(s, "Escape Without Saving", 2, help_topic::toolkit(help_topic::LeavingUnsaved)))
        break;
    }
  }
  s.ui.closeWindow(win);
  return accepted;
}

// Runs the list until Esc or one of the caller's extra keys closes it. changed is set when a
// match-up is saved or deleted and is not cleared here, so the caller sets its starting value.
void MatchupList(Session& s, const MatchupListSpec& request, bool& changed) {
  LeagueState& L = s.league;
  const int left = (80 - kListWidth) / 2 + 1;
  const int top = kListTop;
  int win = s.ui.openWindow(top, left, kListBottom, left + kListWidth - 1, kListColours, "", "", 1, 3, 1);
  if (win == 0) return;
  s.ui.printCentred(2, request.title, s.ui.windowColour(win, Role::Title), win);
  s.ui.separatorLine(3, 1, kListWidth, s.ui.windowColour(win, Role::Frame), win);
  const int visible = s.ui.window(win)->listRows();

  std::vector<Row> rows = readRows(s.store);
  int first = 0, bar = 0;  // 0-based: the row at the top of the window, the highlighted one
  // Reads the file again and puts the bar on the given record. If the record is not there, the bar
  // keeps its row number, limited to the last row. The window then scrolls just far enough to show
  // the bar and leaves no blank rows that earlier ones could fill: with 10 visible rows, first 2
  // and bar 11, deleting the last of 12 rows gives bar 10 and first 1.
  auto place = [&](int32_t record) {
    rows = readRows(s.store);
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.record == record; });
    int n = static_cast<int>(rows.size());
    bar = it != rows.end() ? static_cast<int>(it - rows.begin()) : std::min(bar, std::max(n - 1, 0));
    if (bar < first) first = bar;
    if (bar >= first + visible) first = bar - visible + 1;
    first = std::clamp(first, 0, std::max(n - visible, 0));
  };
  auto draw = [&] {
    for (int i = 0; i < visible; ++i) {
      const int at = first + i;
      // Rows past the end are written as blanks, which wipes what stood there before a deletion.
      // The 46 characters match a filled row: 1 + 20 + 4 + 20 + 1.
      std::string line(static_cast<size_t>(kListWidth - 2), ' ');
      bool here = at < static_cast<int>(rows.size());
      if (here) {
        const Row& r = rows[static_cast<size_t>(at)];
        line = " " + padded(r.first, kNameWidth) + " vs " + padded(r.second, kNameWidth) + " ";
      }
      Role role = here && at == bar ? Role::Bar : Role::Text;
      s.ui.printAt(4 + i, 2, line, s.ui.windowColour(win, role), win);
    }
  };
  auto legends = [&] { s.ui.keyLines(" ", request.keyLine24, request.keyLine25); };
  // Record 0 stands for a new match-up. After saving, the bar goes to whatever record number
  // SaveMatchup leaves in saved.
  auto edit = [&](int32_t record) {
    Matchup m = record ? matchupOf(s.store, record) : Matchup{};
    if (!EditMatchup(s, m, record == 0)) return;
    int32_t saved = record;
    if (!SaveMatchup(s.store, L, saved, m)) return;
    changed = true;
    place(saved);
  };

  HelpScope help(L, L.helpTopic);
  legends();
  for (;;) {
    help.topic(request.helpTopic);
    draw();
    UiKey k = s.ui.readKey(MouseUse::Pointing);
    // Counted anew for each key, since an edit or a deletion may have changed the rows.
    const int n = static_cast<int>(rows.size());
    if (k.click) {
      const Window* w = s.ui.window(win);
      // List rows begin three lines below the window's top line: with the top at 7, a click on
      // screen row 10 gives 10 - 7 + 1 - 3 = 1.
      int i = k.row - w->top + 1 - 3;  // list row, 1-based
      if (k.col <= w->left || k.col >= w->right || i < 1 || i > visible || first + i - 1 >= n) continue;
      // A click on another row just moves the bar; a click on the highlighted row acts as Enter.
      if (first + i - 1 != bar) {
        bar = first + i - 1;
        continue;
      }
      k = UiKey{key::Enter};
    }
    if (k.is(key::Esc) || extraKeyMatches(request.extraKeys, k.key)) {
      // The caller may refuse to close the list by returning false. The rows are then read again,
      // because its handler may have changed the file, and the bar returns to the same record.
      if (request.onKey && !request.onKey(k.key, changed)) {
        place(n > 0 ? rows[static_cast<size_t>(bar)].record : 0);
        legends();
        continue;
      }
      break;
    }
    if (k.is(key::Enter) && n > 0) {
      edit(rows[static_cast<size_t>(bar)].record);
      legends();
    } else if (k.is(key::Ins)) {
      edit(0);
      legends();
    } else if (k.is(key::Del) && n > 0) {
      const int32_t record = rows[static_cast<size_t>(bar)].record;
      if (AskYesNo(s, "Delete This Matchup", 1) && DeleteMatchup(s.store, record)) {
        changed = true;
        // With no record to look for, the bar stays on its row number, which now holds the
        // match-up after the deleted one, or the last row.
        place(0);
      }
    } else if (k.is(key::F1)) {
      s.ui.help(request.helpTopic);
    } else if (k.is(key::Down)) {
      if (bar < n - 1 && ++bar >= first + visible) ++first;
    } else if (k.is(key::Up)) {
      if (bar > 0 && --bar < first) --first;
    } else if (k.is(key::PgDn)) {
      // Bar and window move together: with 25 rows, 10 visible, first 0 and bar 3, PgDn gives 10
      // and 13, then 15 and 23. Once the last row is in view the key does nothing.
      if (first + visible < n) {
        first = std::min(first + visible, n - visible);
        bar = std::min(bar + visible, n - 1);
      }
    } else if (k.is(key::PgUp)) {
      first = std::max(first - visible, 0);
      bar = std::max(bar - visible, 0);
    }
  }
  s.ui.closeWindow(win);
}

// weekText receives the week's match-ups whatever the verdict, so the caller can go on with the
// very text that was checked.
bool ScheduleIsBalanced(Session& s, bool playoff, std::string& weekText) {
  int box = s.ui.messageBox("Verifying Schedule", 4, true);
  // Has to exist before the file is read, so that a fault during that read is noticed.
  const ReadFaultWatch faults(s.store);  // a week short of a match-up is not saved
  weekText = MatchupFileText(s.store);
  bool balanced = WeekIsBalanced(weekText, s.league.franchiseCount, playoff);
  if (box) s.ui.closeWindow(box);
  // Tested before the balance message: a match-up that could not be read would make the week look
  // unbalanced and blame the schedule for a file fault.
  if (faults.met()) return false;  // the store said why
  if (!balanced) s.ui.errorBox("Your Schedule is Unbalanced", 2);
  return balanced;
}

}  // namespace pn
