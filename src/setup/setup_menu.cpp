/*
 * Runs the league set-up menu and holds the short dialogs that need no screen of their own.
 * RunSetupMenu loads the names and division settings, then builds a table that pairs each option
 * with an action. An action works on the shared league state and tells the loop through one
 * captured flag whether the bar moves on. The loop saves the league settings after each option,
 * and LeaveSetup saves them a last time together with the division settings.
 */
#include "setup/setup_menu.h"

#include <algorithm>
#include <filesystem>

#include "league/divisions.h"
#include "league/league_files.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "schedule/scheduling.h"
#include "session/session.h"
#include "setup/divisions_screen.h"
#include "setup/franchises.h"
#include "setup/mlb_roster.h"
#include "setup/play_types_screen.h"
#include "setup/player_values.h"
#include "setup/point_rules_screen.h"
#include "setup/positions_screen.h"
#include "ui/help.h"
#include "ui/menu_table.h"
#include "store/store_step.h"

namespace pn {
namespace {

// The key legend while a sub-screen of the menu is open.
void SubScreenLegend(Session& s) { s.ui.keyLines("", "", "!ESC=Setup Menu!"); }
void ClearLegend(Session& s) { s.ui.keyLines("", "", " "); }

// Other keys are read and dropped, so the message stays until F10 is pressed.
void WaitF10(Session& s, const std::string& text, int colourSet) {
  int box = s.ui.messageBox(text, colourSet, false);
  while (!s.ui.readKey().is(key::F10)) {
  }
  s.ui.closeWindow(box);
}

void LeagueName(Session& s) {
  LeagueState& L = s.league;
  // Until the league is set up the field starts empty, so the placeholder name is not offered for
  // editing.
  FieldResult r = s.ui.inputWindow("Enter The Name of Your League",
                                   L.leagueSetUp() ? L.leagueName : "", 25, 4, "",
                                   {help_topic::SetupLeagueName});
  if (r.key == key::Esc) return;
  // Clearing the field puts the placeholder back instead of storing an empty name; ESC above
  // changes nothing.
  L.leagueName = r.text.empty() ? kLeagueNotSetUp : r.text;
}

void WarningMessages(Session& s) {
  // Any stored value other than "1" preselects No, and leaving the box without a choice keeps the
  // stored value.
  int current = s.league.suppressWarnings == "1" ? 1 : 2;
  int c = s.ui.choiceBox("Suppress Warning Messages", "Yes!No", 4, current,
                         {help_topic::SetupWarnings});
  if (c == 1) s.league.suppressWarnings = "1";
  if (c == 2) s.league.suppressWarnings = "2";
}

// Comes back to its own small menu after each setting, until ESC or the return line is chosen.
void DraftCriteria(Session& s) {
  LeagueState& L = s.league;
  int current = 1;
  for (;;) {
    int c = s.ui.choiceBox("Select Option", "A  Set Draft Order!B  Set Leagues to Draft From!X  Return to Setup Menu",
                           4, current, {help_topic::SetupDraftCriteria});
    if (c == 0 || c == 3) return;
    if (c == 1) {
      // With 8 franchises the first line reads 1 to 8, 1 to 8 and the second 1 to 8, 8 to 1: order
      // 2 reverses the direction every other round.
      const std::string n = std::to_string(L.franchiseCount);
      // A stored order above the two lines preselects the last, as the choice box does.
      int order = std::max(FieldNumber(L.draftOrder), 1);
      int o = s.ui.choiceBox("Select Draft Order",
                             "Franchise 1 to " + n + ", 1 to " + n + ", 1 to " + n + " etc!" +
                                 "Franchise 1 to " + n + ", " + n + " to 1, 1 to " + n + " etc",
                             4, order, {help_topic::SetupDraftOrder});
      if (o == 1 || o == 2) L.draftOrder = std::to_string(o);
    } else {
      int league = L.draftLeagues == "A" ? 1 : (L.draftLeagues == "N" ? 2 : 3);
      int o = s.ui.choiceBox("Select Baseball League to Draft From",
                             "A  American League!B  National League!C  Both Leagues", 4, league,
                             {help_topic::SetupDraftLeagues});
      if (o >= 1 && o <= 3) L.draftLeagues = o == 1 ? "A" : (o == 2 ? "N" : "B");
    }
  }
}

void CurrentWeek(Session& s) {
  // The old week is copied before the choice, so that picking the same week again does not raise
  // the changed flag.
  std::string before = s.league.currentWeekText;
  std::string week = before;
  HelpScope help(s.league, help_topic::SetupCurrentWeek);  // the week list shows the area's topic
  StoreStep step(s.store);  // the week and its changed flag together
  if (ChooseWeek(s, week, "Enter Current Week of the Season", true) && week != before)
    WeekChangedFlag(s.define, s.league, 1);
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

// One entry in the number index is enough. With none, the message is shown briefly and the caller
// has to return without opening its screen.
bool HaveFranchises(Session& s) {
  if (s.store.firstEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number)).found) return true;
  int box = s.ui.messageBox("You Need to Set Up Some Franchises", 3, false);
  s.ui.pause(2);
  s.ui.closeWindow(box);
  return false;
}

void UsePlayerValues(Session& s) {
  int current = s.league.usePlayerValues ? 1 : 2;
  int c = s.ui.choiceBox("Use Player Values", "Yes!No", 4, current,
                         {help_topic::SetupPlayerValues});
  // Only Yes turns the values on; leaving the box with ESC counts as No.
  s.league.usePlayerValues = c == 1;
  if (c == 1) PlayerValues(s);
}

void PurgePlayFiles(Session& s) {
  // Asked before the week list appears, so a refused change does not first make the user choose a
  // week.
  if (s.refuseChange()) return;
  std::string week = s.league.currentWeekText;
  // The lambda limits the purge help topic to the week list; it no longer applies while the file
  // is purged or the closing message waits.
  const bool chosen = [&] {
    HelpScope help(s.league, help_topic::SetupPurge);
    return ChooseWeek(s, week, "Select Week to Purge", false);
  }();
  if (!chosen) return;
  PurgeWeekPlayFile(s.store, s.dialogs, FieldNumber(week));
  WaitF10(s, "Play File Successfully Purged!Press F10 to Continue", 4);
}

void MonitorType(Session& s) {
  int current = std::max(FieldNumber(s.league.monitorType), 1);  // above 3: the choice box gives C
  int c = s.ui.choiceBox("Select Monitor Type",
                         "A  Monitor Automatically Set by PNX!B  Monochrome Monitor!C  Color Monitor", 4,
                         current, {help_topic::SetupMonitor});
  // Leaving the box without a choice stores "1", the automatic setting.
  s.league.monitorType = c >= 1 && c <= 3 ? std::to_string(c) : "1";
  // The colours change at once: the stored type and the detected adapter together decide the
  // scheme.
  s.ui.chooseScheme(ResolvedMonitorType(s.league.monitorType, s.system.adapterCode()));
}

void LeaveSetup(Session& s) {
  LeagueState& L = s.league;
  s.ui.paintBackground();
  // Divisions and playoff weeks need an even number of at least 8 franchises: 6 or 9 clear both
  // settings, 10 keeps them. This comes before the save so that the files receive the cleared
  // values.
  if (L.franchiseCount < 8 || L.franchiseCount % 2 != 0) {
    L.divisionMode = 0;
    L.playoffWeeks = 0;
  }
  // League and division settings are committed as one step, so the files do not end up with only
  // one of the two updated.
  StoreStep step(s.store);
  SaveLeagueSettings(s.define, L);
  DivisionSettingsAccess(s.define, L, 2);
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

}  // namespace

void RunSetupMenu(Session& s) {
  CloseLoadingBox(s);
  LeagueState& L = s.league;
  L.helpContext = "SETUP";
  LoadFranchiseNames(s.store, L);
  LoadPlayTypeNames(s.define, L);
  // Mode 1 reads the division settings; LeaveSetup writes them back with mode 2.
  DivisionSettingsAccess(s.define, L, 1);
  // Each option's action; `advance`: the bar moves on to the next option afterwards.
  bool advance = false;
  // For screens that rely on the menu's key legend; those run through full are called without it.
  auto sub = [&](void (*screen)(Session&), bool moveOn = false) {
    // The screen and moveOn are captured by value because they are parameters that are gone when
    // the action runs. The session and the flag are captured by reference and outlive the table.
    return [&s, &advance, screen, moveOn] {
      SubScreenLegend(s);
      screen(s);
      advance = moveOn;
    };
  };
  auto full = [&](void (*screen)(Session&), bool moveOn) {
    return [&s, &advance, screen, moveOn] {
      screen(s);
      advance = moveOn;
    };
  };
  const std::vector<MenuItem> menu = {
      {"A!Enter League Name", sub(LeagueName, true)},
      {"B!Set Up Franchises",
       [&] {
         EditFranchises(s);
         // Cleared after each visit, whether or not a franchise was changed.
         s.reports.clearReportFiles(0);
         advance = true;
       }},
      {"C!Set Warning Messages", sub(WarningMessages, true)},
      {"D!Set Draft Criteria", sub(DraftCriteria, true)},
      {"E!Set Current Week", sub(CurrentWeek, true)},
      {"F!Set Up Player Positions", full(EditPositions, true)},
      {"G!Set Up Play Types", full(EditPlayTypes, true)},
      {"H!Set Player Point Assignments", full(PointAssignments, true)},
      {"I!Divisions",
       [&] {
         // Set first so that the early return leaves the bar here. The return ends only this
         // action; the menu loop still saves afterwards.
         advance = false;
         if (!HaveFranchises(s)) return;
         s.reports.clearReportFiles(0);
         // The divisions screen itself decides whether the bar moves on.
         advance = Divisions(s);
       }},
      {"J!Scheduling",
       [&] {
         advance = false;
         if (!HaveFranchises(s)) return;
         s.reports.clearReportFiles(0);
         Scheduling(s);
       }},
      {"K!Set Up Player Values", sub(UsePlayerValues)},
      {"L!Purge Play Files", sub(PurgePlayFiles)},
      {"M!Reset Season", sub([](Session& session) {
         // The result of the reset is not used: the bar stays here whether the season was reset or
         // the user backed out.
         if (!session.refuseChange()) ResetSeason(session);
       })},
      {"N!Set Monitor Type", sub(MonitorType, true)},
      {"O!Printer Setup", sub([](Session& session) { session.reports.printerSetup(); })},
      {"X!MAIN MENU", {}},
  };
  const std::vector<std::string> options = MenuOptions(menu);
  const int count = static_cast<int>(menu.size());
  int current = 1;
  for (;;) {
    s.ui.titleBlock("LEAGUE SET UP");
    L.helpContext = "SETUP";
    int choice = s.ui.optionMenu("Select Option", options, 2, 0, 4, current, "60",
                                 "F1=Help!F2=Print MLB Roster!");
    // F2 arrives as a key code in place of an option number, so it must be caught before the table
    // is consulted. The roster dialog then skips the save below.
    if (choice == key::F2.code) {
      MlbRosterDialog(s);
      continue;
    }
    advance = false;
    // False is the only way out of the loop; the actions return nothing and cannot end the menu
    // themselves.
    if (!RunMenuItem(menu, choice)) break;
    ClearLegend(s);
    // Written as each option ends, so a run that ends inside the menu loses nothing.
    StoreStep step(s.store);
    SaveLeagueSettings(s.define, L);
    [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
    // An archive kept nothing (the store and the settings file refused it): the screens show
    // its settings as they stand again.
    if (L.archivedSeason != 0) {
      LoadLeagueSettings(s.define, L);
      DivisionSettingsAccess(s.define, L, 1);
      PositionTableAccess(s.define, L, 1);
      PlayTypeTableAccess(s.define, L, 1);
      LoadFranchiseNames(s.store, L);
      // The monitor option may already have switched the colours, so the scheme has to follow the
      // reloaded type.
      s.ui.chooseScheme(ResolvedMonitorType(L.monitorType, s.system.adapterCode()));
    }
    // The bar counts from 1: after option C at 3 it goes to D at 4, and it never passes the last
    // line.
    if (advance && current < count) ++current;
  }
  LeaveSetup(s);
}

}  // namespace pn
