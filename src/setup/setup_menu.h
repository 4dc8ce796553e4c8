#pragma once
// The league setup menu ("A!League Set Up"): the commissioner's control panel.
namespace pn {

class Session;

void RunSetupMenu(Session& session);

// Option 13: resets the season (questions, then the passes). True when the reset ran.
bool ResetSeason(Session& session);
// The reset's passes after its questions: week 1 current, the week play files, the transaction
// and play files emptied (the franchise file too unless kept), the lineups of `lineupsWeek`
// kept as week 1's (0: none; the menu keeps week 1's, a new season the last week's rosters),
// every player without a week-1 record freed. One step: false, with nothing reset, when the
// lineups could not be kept or a write failed.
bool ResetSeasonFiles(Session& session, bool keepFranchises, int lineupsWeek);
// The data file of the work file that holds the kept lineups meanwhile (derived data; a kill may
// leave it, the next reset makes it anew).
inline constexpr const char* kResetWorkFile = "TEMPPLAY.DAT";

}  // namespace pn
