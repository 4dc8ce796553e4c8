// "DISABLED LIST": a franchise's benched players beside its players on the disabled list; Enter
// moves a player across, from the current week to the latest. A starter is benched first.
#include "league/league_files.h"
#include "league/roster.h"
#include "league/roster_moves.h"
#include "roster/roster_panes.h"
#include "roster/season_screens.h"
#include "session/session.h"

namespace pn {
namespace {
namespace topic {
// ForEachChosenFranchise gets the first topic for its franchise menu; the other two go to the left
// and right pane, so F1 follows the window in use.
constexpr int FranchiseMenu = 41, Active = 42, Disabled = 43;
}
constexpr const char* kEscLine = "ESC=Select Franchise!F9=Sort Order!F10=Search";
constexpr const char* kPrompt = "Enter Player Name to Find";
}  // namespace

void RunDisabledList(Session& s) {
  const RosterWork work{s.store, s.dialogs, s.league, s.system};
  const int byName = IndexNumber(PlayIndex::WeekFranchiseStatusName);
  const int byPosition = IndexNumber(PlayIndex::WeekFranchiseStatusPosition);
  ForEachChosenFranchise(s, "DISABLED LIST", topic::FranchiseMenu, [&](int f) {
    // Both panes take the same week and franchise and differ only in status, so a player whose
    // status changes leaves one list and appears in the other.
    const std::string& week = s.league.currentWeekText;
    RosterPane active = PlayPane(
        FranchiseTitle(s, f, ""),
        play_key::WeekFranchiseStatusName(s.store, week, f, lineup_status::Bench), byName,
        byPosition, kPrompt,
        {" ", "F1=Help!" + EnterLabel("=Put Player on DL!") + kRightSymbol + "=DL Window", kEscLine},
        topic::Active);
    RosterPane disabled = PlayPane(
        "Players on Disabled List",
        play_key::WeekFranchiseStatusName(s.store, week, f, lineup_status::Disabled), byName,
        byPosition, kPrompt,
        {" ", "F1=Help!" + EnterLabel("=Activate Player!") + kLeftSymbol + "=Active Player Window",
         kEscLine},
        topic::Disabled);
    // The order of the panes fixes the side number: active is side 0 and disabled is side 1.
    // Swapping them here would reverse the two moves below.
    RosterPanes panes(s, active, disabled);
    RunPanes(panes, [&](int side, const PaneResult& r) {
      // Both moves need a real play record, so a key other than Enter, or Enter with record 0,
      // changes nothing.
      if (r.key != key::Enter || r.record == 0) return;
      if (side == 0)
        PutOnDisabledList(work, f, r.record);
      else
        ActivatePlayer(work, f, r.record);
    });
  });
}

}  // namespace pn
