// "SELECT STARTING LINEUPS": a franchise's benched players beside its starters; Enter moves a
// player across, in the current week only.
#include "league/league_files.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "roster/roster_panes.h"
#include "roster/season_screens.h"
#include "session/session.h"

namespace pn {
namespace {
namespace topic {
constexpr int FranchiseMenu = 11, Benched = 12, Starting = 13;
}
constexpr const char* kEscLine = "ESC=Select Franchise!F9=Sort Order!F10=Search";
constexpr const char* kPrompt = "Enter Player Name To Find";
}  // namespace

void RunStartingLineups(Session& s) {
  const RosterWork work{s.store, s.dialogs, s.league, s.system};
  // Both windows use the same two indexes; what separates them is the status that ends the key
  // prefix.
  const int byName = IndexNumber(PlayIndex::WeekFranchiseStatusName);
  const int byPosition = IndexNumber(PlayIndex::WeekFranchiseStatusPosition);
  RosterTallies tallies;
  ForEachChosenFranchise(s, "SELECT STARTING LINEUPS", topic::FranchiseMenu, [&](int f) {
    // The tally is loaded afresh for the franchise just chosen, because the same variable serves
    // one franchise after another. If loading fails, the screen goes back to the franchise menu
    // without opening a window.
    if (!LoadStarterTally(s.store, s.league, f, tallies)) return;  // the store said why
    const std::string& week = s.league.currentWeekText;
    RosterPane benched = PlayPane(
        FranchiseTitle(s, f, "  "),
        play_key::WeekFranchiseStatusName(s.store, week, f, lineup_status::Bench), byName,
        byPosition, kPrompt,
        {" ", "F1=Help!" + EnterLabel("=Start Player!") + kRightSymbol + "=Starting Team Window",
         kEscLine},
        topic::Benched);
    // A player whose status changes drops out of one key prefix and into the other, so he shows in
    // the opposite window at its next fill without any list being edited here.
    RosterPane starting = PlayPane(
        "Starting Lineup",
        play_key::WeekFranchiseStatusName(s.store, week, f, lineup_status::Starting), byName,
        byPosition, kPrompt,
        {" ", "F1=Help!" + EnterLabel("=Bench Player!") + kLeftSymbol + "=Benched Player Window",
         kEscLine},
        topic::Starting);
    RosterPanes panes(s, benched, starting);
    RunPanes(panes, [&](int side, const PaneResult& r) {
      // Record 0 means the highlight is on an empty row, as when a franchise has nobody benched,
      // so Enter there does nothing.
      if (r.key != key::Enter || r.record == 0) return;
      // Side 0 is the benched window, where Enter starts a player; in the starting window it
      // benches him.
      if (side == 0)
        StartPlayer(work, tallies, f, r.record);
      else
        BenchPlayer(work, tallies, f, r.record);
    });
  }, /*moveOn=*/true);  // lineups are set franchise after franchise, as players are drafted
}

}  // namespace pn
