/*
 * Shows the main menu and runs the chosen area, over and over, until the user takes the way out.
 * Most areas are wrapped so that a loading box goes up first and is closed at the latest when the
 * area returns. Free disk space is tested before each showing of the menu: a failed test returns
 * false, the way out returns true.
 */
#include <functional>
#include <string>
#include <vector>

#include "league/settings.h"
#include "reports/report_menu.h"
#include "roster/roster_area.h"
#include "scoring/update_area.h"
#include "session/session.h"
#include "setup/setup_menu.h"
#include "shell/shell.h"
#include "store/file_checks.h"
#include "ui/help.h"
#include "ui/menu_table.h"

namespace pn {
namespace {

void GraphicsNotice(Session& s) {
  for (;;) {
    if (s.system.adapterCode() != 2 || s.system.herculesDriverLoaded() ||
        (s.fileExists("PLAYER.DAT") && s.fileExists("PLAYER.SAV")))
      return;
    int box = s.ui.messageBox(
        "In Order to have Graphics Capability,!"
        "Exit The PNX and Type 'MSHERC' from the PNX Directory!"
        "and Press ENTER.  Then type STARTPNX to!"
        "Re-Enter the PNX Program. Type the MSHERC command!"
        "before the STARTPNX command from now on.!"
        "Press F10 to Continue",
        3, false);
    UiKey k = s.ui.readKey();
    s.ui.closeWindow(box);
    if (k.key.code != 0) return;
  }
}

// The help topic lasts only while the week list is open. Picking the week already set does not
// raise the week-changed flag.
void WeekPicker(Session& s) {
  std::string before = s.league.currentWeekText;
  std::string week = before;
  const bool chosen = [&] {
    HelpScope help(s.league, help_topic::WeekPicker);
    return ChooseWeek(s, week, "Enter Current Week of the Season", true);
  }();
  if (chosen && week != before) WeekChangedFlag(s.define, s.league, 1);
}

// An area's option: its loading box stays up until the area's first screen closes it.
std::function<void()> Area(Session& s, const char* loading, std::function<void()> run) {
  return [&s, loading, run = std::move(run)] {
    s.loadingBox = s.ui.messageBox(loading, 4, true);
    run();
    CloseLoadingBox(s);
  };
}

// The mode is copied into the action because that runs later, from the menu table.
std::function<void()> Roster(Session& s, const char* loading, int mode) {
  return Area(s, loading, [&s, mode] { RunRosterArea(s, mode); });
}

}  // namespace

bool MainMenu(Session& s, int& mainMenuDefault) {
  const std::vector<MenuItem> menu = {
      {"A!League Set Up", Area(s, "LOADING SET UP PROGRAM", [&s] { RunSetupMenu(s); })},
      {"B!Draft Night", Roster(s, "LOADING DRAFT NIGHT PROGRAM", roster_mode::Draft)},
      {"C!Select Starting Lineups",
       Roster(s, "LOADING STARTING PLAYERS PROGRAM", roster_mode::Lineups)},
      {"D!Make Trades", Roster(s, "LOADING TRADE PLAYERS PROGRAM", roster_mode::Trades)},
      {"E!Release a Player", Roster(s, "LOADING RELEASE PLAYERS PROGRAM", roster_mode::Releases)},
      {"F!Disabled List", Roster(s, "LOADING DISABLED LIST PROGRAM", roster_mode::DisabledList)},
      // The update rewrites the week's files, so it asks for more free disk than the menu.
      {"G!Update Weekly Scoring",
       [&s, update = Area(s, "LOADING UPDATE PROGRAM", [&s] { RunUpdateArea(s); })] {
         // The disk test comes before the wrapped action, so a refusal shows no loading box.
         if (DISKCHEK(s.system, s.dialogs, 2)) update();
       }},
      {"H!Fantasy Reports", Area(s, "LOADING REPORT PROGRAM", [&s] { RunReportMenu(s); })},
      {"I!File Indexing", [&s] { FileIndexing(s); }},
      {"X!END PNX PROGRAM", {}},
  };
  const std::vector<std::string> options = MenuOptions(menu);
  // Before the league is set up only its set-up (the first option) and the way out are open.
  auto openBeforeSetUp = [&](int choice) {
    // The range test must come before the lookup, because choice can be a key code such as F2's.
    // Row 10, X, passes through its empty action; F2 does not pass, so the week cannot be changed
    // before set-up.
    return choice == 1 || (choice >= 1 && choice <= static_cast<int>(menu.size()) &&
                           !menu[static_cast<size_t>(choice - 1)].action);
  };
  for (;;) {
    s.ui.titleBlock("MAIN MENU");
    if (!DISKCHEK(s.system, s.dialogs, 3)) return false;
    GraphicsNotice(s);
    int choice = 0;
    for (;;) {
      choice = s.ui.optionMenu("Select Option", options, 1, 0, 4, mainMenuDefault, "60",
                               "F1=Help!F2=Change Week!");
      // Leaving the menu with 0 only asks again; the program ends through X.
      if (choice == 0) continue;
      if (!s.league.leagueSetUp() && !openBeforeSetUp(choice)) {
        s.ui.errorBox("Please Set Up Your League First", 1);
        continue;
      }
      break;
    }
    // F2 has no row in the table, so it is taken out before RunMenuItem, whose false result means
    // the way out.
    if (choice == key::F2.code) {
      WeekPicker(s);
    } else if (!RunMenuItem(menu, choice)) {
      return true;
    }
    // The areas set their own help context, so the main menu's is put back before it is shown
    // again.
    s.league.helpContext = "MAINMENU";
  }
}

}  // namespace pn
