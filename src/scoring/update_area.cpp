#include "scoring/update_area.h"

#include <algorithm>
#include <filesystem>

#include "league/franchise_balance.h"
#include "league/league_files.h"
#include "league/roster.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "listings/play_edit_report.h"
#include "scoring/import_week.h"
#include "scoring/play_entry.h"
#include "scoring/update_run.h"
#include "scoring/unmatched_players.h"
#include "scoring/week_load.h"
#include "session/session.h"
#include "ui/help.h"

namespace pn {
namespace {
constexpr int kColours = 4;
constexpr const char* kHelpContext = "UPDATE";
constexpr int kWeekTopic = 8;  // the week picker; 1 to 7 are the menu's options

const char* const kOptions[] = {
    "A!Enter / Edit This Week's Plays", "B!Update This Week's Plays",
    "C!Zero This Week's Points",        "D!Import This Week's Play File",
    "E!Print This Week's Plays",        "F!Update Player Roster",
    "X!RETURN TO MAIN MENU",
};
namespace option {
constexpr int Plays = 1, Update = 2, Zero = 3, Import = 4, Print = 5, Roster = 6, Leave = 7;
}

bool downloadExists(Session& s, int week) {
  std::error_code ec;
  return std::filesystem::exists(DownloadFilePath(s.store, week), ec);
}

bool yes(Session& s, const std::string& title, int preselected = 1) {
  int current = preselected;
  return s.ui.choiceBox(title, "Yes!No", kColours, current) == 1;
}

void waitF10(Session& s, const std::string& text) {
  const int box = s.ui.messageBox(text, kColours, false);
  while (!s.ui.readKey().is(key::F10)) {
  }
  s.ui.closeWindow(box);
}

bool haveUnmatched(Session& s) {
  return s.store.countWithPrefix(slot::WeekPlayFile, kUnmatched, IndexNumber(WeekPlayIndex::MatchName)) > 0;
}


// The franchises without a starter in the week, by name: their week would score nothing.
std::vector<std::string> franchisesWithoutLineup(Session& s, int week) {
  std::vector<std::string> names;
  const int byStatus = IndexNumber(PlayIndex::WeekFranchiseStatusName);
  for (int f = 1; f <= std::min(s.league.franchiseCount, kMaxFranchises); ++f) {
    const std::string prefix =
        play_key::WeekFranchiseStatusName(s.store, week, f, lineup_status::Starting);
    if (s.store.countWithPrefix(slot::PlayFile, prefix, byStatus) == 0)
      names.push_back(trimRight(s.league.franchiseNames[static_cast<size_t>(f)]));
  }
  return names;
}

// Before the update: franchises without a starting lineup are named in one box, the names
// whole on each line. F10 updates all the same; Esc goes back to the menu.
bool lineupsSetOrAccepted(Session& s, int week) {
  constexpr size_t kWidth = 72;
  const std::vector<std::string> names = franchisesWithoutLineup(s, week);
  if (names.empty()) return true;
  std::string text, line = "No Starting Lineup For Week " + std::to_string(week) + ":";
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string item = names[i] + (i + 1 < names.size() ? "," : "");
    if (line.size() + 1 + item.size() > kWidth) {
      text += line + "!";
      line = item;
    } else {
      line += " " + item;
    }
  }
  text += line + "!!Press F10 to Update All the Same, ESC to Go Back";
  const int box = s.ui.messageBox(text, kColours, false);
  UiKey k;
  do k = s.ui.readKey();
  while (!k.is(key::F10) && !k.is(key::Esc));
  s.ui.closeWindow(box);
  return k.is(key::F10);
}

void zeroPoints(Session& s, int week) {
  // Zeroing loses hand-entered points: No is offered first.
  if (yes(s, "Zero Point Assignments for Week " + std::to_string(week), 2))
    ZeroWeekPoints(s.store, s.dialogs, week);
}

void updatePlayerRoster(Session& s, int week) {
  int current = 1;
  const int c = s.ui.choiceBox("Select Option", "A  Manual Update!B  Automatic Update", kColours, current);
  if (c == 1) UnmatchedPlayerEditor(s, week);
  if (c == 2) AutomaticRosterUpdate(s, week);
}

// The update menu until the user leaves it or the update run ends it.
void updateMenu(Session& s, int week) {
  std::vector<std::string> options(std::begin(kOptions), std::end(kOptions));
  int current = 1;
  for (;;) {
    s.ui.titleBlock("UPDATE MENU");
    s.league.helpContext = kHelpContext;
    s.ui.keyLines("", "", "F1=Help!!");
    const int choice = s.ui.optionMenu("Select Option", options, 1, 0, kColours, current);
    s.ui.keyLines("", "", " ");
    switch (choice) {
      case option::Plays: PlayEntryScreen(s, week); break;
      case option::Update:
        if (!lineupsSetOrAccepted(s, week)) break;
        RunUpdateRun(s, week);
        return;
      case option::Zero: zeroPoints(s, week); break;
      case option::Import:
        // A file copied in now is loaded now: leaving would give the old work file its stamp.
        // The old work file goes first (as a load would copy over it), so that a work file made
        // in the same second as the copy cannot pass for loaded.
        if (ImportWeekFile(s, week)) {
          DeleteWeekPlayFiles(s.store, week);
          if (!LoadWeekPlayFile(s, week)) return;
        }
        break;
      case option::Print: PlayEditReportDialog(s, week); break;
      case option::Roster: updatePlayerRoster(s, week); break;
      default: return;  // X and Esc
    }
  }
}
}  // namespace

void RunUpdateArea(Session& s) {
  CloseLoadingBox(s);
  LeagueState& L = s.league;
  s.ui.titleBlock("FRANCHISE UPDATE");
  if (s.refuseChange()) return;  // loading a week writes it
  HelpScope help(L, kHelpContext);
  PlayTypeTableAccess(s.define, L, 1);
  std::string weekText = L.currentWeekText;
  // An update run that was cut off is completed first; like every update run, it ends the visit.
  if (ResumeInterruptedUpdate(s)) return;
  const bool chosen = [&] {
    HelpScope weekHelp(L, kWeekTopic);
    return ChooseWeek(s, weekText, "Select Week For Update", true);
  }();
  if (chosen) {
    const int week = FieldNumber(weekText);
    SetWeekPlayFile(s.store, week);
    if (!downloadExists(s, week)) ImportWeekFile(s, week);
    if (LoadWeekPlayFile(s, week)) {
      StampWeekPlayFile(s.store, week);
      if (haveUnmatched(s)) {
        waitF10(s, "Not all players in the download file were found!!"
                   "in your player roster.  You may edit these players'!!"
                   "information to correspond to your player roster.!!"
                   "Press F10 to Continue");
        if (yes(s, "Edit these players' information")) UnmatchedPlayerEditor(s, week);
      }
      updateMenu(s, week);
      s.store.closeFile(slot::WeekPlayFile);
      StampWeekPlayFile(s.store, week);
    }
  }
  s.store.closeFile(slot::WeekPlayFile);
}

}  // namespace pn
