#include "league/settings.h"
#include "reports/report_menu.h"
#include "roster/roster_area.h"
#include "scoring/update_area.h"
#include "session/session.h"
#include "setup/setup_menu.h"
#include "shell/shell.h"
#include "store/file_checks.h"
#include "ui/help.h"

namespace pn {
namespace {

struct MenuEntry {
  const char* option;
  const char* loading;  // nullptr: no loading box
};

const MenuEntry kMenu[] = {
    {"A!League Set Up", "LOADING SET UP PROGRAM"},
    {"B!Draft Night", "LOADING DRAFT NIGHT PROGRAM"},
    {"C!Select Starting Lineups", "LOADING STARTING PLAYERS PROGRAM"},
    {"D!Make Trades", "LOADING TRADE PLAYERS PROGRAM"},
    {"E!Release a Player", "LOADING RELEASE PLAYERS PROGRAM"},
    {"F!Disabled List", "LOADING DISABLED LIST PROGRAM"},
    {"G!Update Weekly Scoring", "LOADING UPDATE PROGRAM"},
    {"H!Fantasy Reports", "LOADING REPORT PROGRAM"},
    {"I!File Indexing", nullptr},
    {"X!END PNX PROGRAM", nullptr},
};

// Areas that later work brings in; until then the option says so and the menu comes back.
void NotAvailable(Session& s) {
  CloseLoadingBox(s);
  s.ui.errorBox("This function is not available yet.", 3);
}

void RunArea(Session& s, int option) {
  switch (option) {
    case 1:
      RunSetupMenu(s);
      break;
    case 2:  // the five modes of the roster area, B to F
    case 3:
    case 4:
    case 5:
    case 6:
      RunRosterArea(s, option - 1);
      break;
    case 7:
      RunUpdateArea(s);
      break;
    case 8:
      RunReportMenu(s);
      break;
    default:
      NotAvailable(s);
      break;
  }
}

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

void WeekPicker(Session& s) {
  std::string before = s.league.currentWeekText;
  std::string week = before;
  const bool chosen = [&] {
    HelpScope help(s.league, help_topic::WeekPicker);
    return ChooseWeek(s, week, "Enter Current Week of the Season", true);
  }();
  if (chosen && week != before) WeekChangedFlag(s.define, s.league, 1);
}

}  // namespace

bool MainMenu(Session& s, int& mainMenuDefault) {
  std::vector<std::string> options;
  for (const MenuEntry& m : kMenu) options.push_back(m.option);
  for (;;) {
    s.ui.titleBlock("MAIN MENU");
    if (!DISKCHEK(s.system, s.dialogs, 3)) return false;
    GraphicsNotice(s);
    int choice = 0;
    for (;;) {
      choice = s.ui.optionMenu("Select Option", options, 1, 0, 4, mainMenuDefault, "60",
                               "F1=Help!F2=Change Week!");
      if (choice == 0) continue;
      if (!s.league.leagueSetUp() && choice != 1 && choice != 10) {
        s.ui.errorBox("Please Set Up Your League First", 1);
        continue;
      }
      break;
    }
    if (choice == key::F2.code) {
      WeekPicker(s);
    } else if (choice == 10) {
      return true;
    } else if (choice == 9) {
      FileIndexing(s);
    } else if (choice >= 1 && choice <= 8) {
      if (choice == 7 && !DISKCHEK(s.system, s.dialogs, 2)) {
        s.league.helpContext = "MAINMENU";
        continue;
      }
      s.loadingBox = s.ui.messageBox(kMenu[choice - 1].loading, 4, true);
      RunArea(s, choice);
      CloseLoadingBox(s);
    }
    s.league.helpContext = "MAINMENU";
  }
}

}  // namespace pn
