#pragma once
// The league setup menu ("A!League Set Up"): the commissioner's control panel.
namespace pn {

class Session;

void RunSetupMenu(Session& session);

// Option 13: resets the season (questions, then the passes). True when the reset ran.
bool ResetSeason(Session& session);
// Option 12 for one week: archives the week's play file as "PNXPLAY." + week and removes it with
// its indexes. False when the week had no play file.
bool PurgeWeekPlayFile(Session& session, int week);

}  // namespace pn
