// "TRADE PLAYERS": the rosters of two franchises side by side; Enter sends the highlighted player
// to the other franchise.
#include "league/league_files.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "roster/lineup_notice.h"
#include "roster/roster_panes.h"
#include "roster/season_screens.h"
#include "session/session.h"

namespace pn {
namespace {
namespace topic {
constexpr int FirstMenu = 21, SecondMenu = 22, FirstWindow = 23, SecondWindow = 24;
}
constexpr const char* kEscLine = "ESC=Select Franchise!F9=Sort Order!F10=Search";

// Builds either side of the trade. The two windows differ in franchise, help topic and the arrow
// that points to the other one; the prefix holds no status, so starters can be traded as well as
// benched players.
RosterPane rosterPane(Session& s, int franchise, const char* arrow, int helpTopic) {
  return PlayPane(FranchiseTitle(s, franchise, "  "),
                  play_key::WeekFranchiseName(s.store, s.league.currentWeekText, franchise),
                  IndexNumber(PlayIndex::WeekFranchiseName),
                  IndexNumber(PlayIndex::WeekFranchisePosition), "Enter Player Name to Find",
                  {" ", "F1=Help!" + EnterLabel("=Trade Player!") + arrow + "=Next Franchise",
                   kEscLine},
                  helpTopic);
}
}  // namespace

void RunTrades(Session& s) {
  const RosterWork work{s.store, s.dialogs, s.league, s.system};
  // Both choices outlive a trade, so the menus open again on the franchises used last.
  int first = 1, second = 1;
  s.ui.titleBlock("TRADE PLAYERS");
  for (;;) {
    s.ui.keyLines(" ", " ", " ");
    const int a = ChooseRosterFranchise(s, "Select First Franchise", first, topic::FirstMenu);
    if (a == 0) return;
    first = a;
    // The first franchise is left out of the second menu, so a franchise cannot trade with itself.
    const int b =
        ChooseRosterFranchise(s, "Select Second Franchise", second, topic::SecondMenu, a);
    // Esc here goes back to the first menu, which now offers the franchise just picked; Esc in the
    // first menu ends the screen.
    if (b == 0) continue;
    second = b;
    RosterPane left = rosterPane(s, a, kRightSymbol, topic::FirstWindow);
    RosterPane right = rosterPane(s, b, kLeftSymbol, topic::SecondWindow);
    // Declared after the panes it refers to, so it is destroyed before them and closes the windows
    // before the menus return.
    RosterPanes panes(s, left, right);
    RunPanes(panes, [&](int side, const PaneResult& r) {
      if (r.key != key::Enter || r.record == 0) return;
      // Read before the trade, while the record still shows the player's status and position on
      // the franchise he leaves.
      PlayRecord play;
      if (!PlayFile(s.store).read(r.record, play)) return;
      const int from = side == 0 ? a : b;
      // The player goes from the side where Enter was pressed to the other one. The warning names
      // the giving franchise, and comes only if the trade went through and he was starting there.
      if (TradePlayer(work, play.name, play.position(), from, side == 0 ? b : a) &&
          play.status == lineup_status::Starting)
        SayLineupShort(s, from, play.position());
    });
  }
}

}  // namespace pn
