/*
 * Wraps the five roster screens in one entry and exit. RunRosterArea() checks the mode and the
 * league, brings the drafted flags up to date if the week was changed, opens the files, and lets
 * runMode() call the screen. The screens rely on those files being open, so the reset and opening
 * come first, and closing waits until the screen returns.
 */
#include "roster/roster_area.h"

#include "league/roster.h"
#include "league/settings.h"
#include "roster/draft_night.h"
#include "roster/season_screens.h"
#include "session/session.h"
#include "ui/help.h"

namespace pn {
namespace {
constexpr const char* kNoFranchises =
    "No Franchises Have Been Set Up.!"
    "Use the League Set Up Program!"
    "To Set Up Your League First.";

// The busy window of each mode's exit, modes 1 to 5.
constexpr const char* kLeaving[] = {"UPDATING DRAFT INFORMATION",
                                    "UPDATING STARTING PLAYER INFORMATION",
                                    "UPDATING TRADE INFORMATION", "UPDATING WAIVER INFORMATION",
                                    "UPDATING INJURED RESERVE INFORMAT"};
constexpr int kBusyColours = 3;

// Opening and closing both walk this list, so a file added here is handled at both ends.
constexpr int kFiles[] = {slot::PlayerFile, slot::PlayFile, slot::RosterTransactionFile};

void closeFiles(Session& s) {
  for (int f : kFiles) s.store.closeFile(f);
}

void runMode(Session& s, int mode) {
  switch (mode) {
    case roster_mode::Draft:
      RunDraftNight(s);
      break;
    case roster_mode::Lineups:
      RunStartingLineups(s);
      break;
    case roster_mode::Trades:
      RunTrades(s);
      break;
    case roster_mode::Releases:
      RunReleases(s);
      break;
    // Only the disabled list is left here, because RunRosterArea() has already turned away modes
    // outside 1 to 5.
    default:
      RunDisabledList(s);
      break;
  }
}
}  // namespace

void RunRosterArea(Session& s, int mode) {
  // Comes before the checks so that the early returns do not leave the loading box on the screen.
  CloseLoadingBox(s);
  if (mode < roster_mode::Draft || mode > roster_mode::DisabledList) return;
  if (s.league.franchiseCount <= 0) {
    s.ui.errorBox(kNoFranchises, 3);
    return;
  }
  HelpScope help(s.league);  // the mode's screens set their own topics
  s.league.helpContext = kRosterHelpContext;
  if (WeekChangedFlag(s.define, s.league, 0)) {
    const bool completed = RSTRSTR(s.store, s.dialogs, s.league.currentWeek(), true);
    // Returning here skips the call that marks the week as handled, so the next entry tries the
    // reset again.
    if (!completed) {
      closeFiles(s);
      return;
    }
    WeekChangedFlag(s.define, s.league, 2);
  }
  // Held open for the whole visit: every move reads and writes all three.
  int st = 0;
  for (int f : kFiles) s.store.openFile(f, true, st);

  runMode(s, mode);

  // The mode check above keeps this index within the five texts: mode 1 takes entry 0 and mode 5
  // takes entry 4.
  const int busy = s.ui.messageBox(kLeaving[mode - 1], kBusyColours, true);
  closeFiles(s);
  s.reports.clearReportFiles(1);
  s.ui.closeWindow(busy);
}

}  // namespace pn
