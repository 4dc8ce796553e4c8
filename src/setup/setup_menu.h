#pragma once
// The league setup menu ("A!League Set Up"): the commissioner's control panel.
namespace pn {

class Session;

void RunSetupMenu(Session& session);

// Option 13: resets the season (questions, then the passes). True when the reset ran.
bool ResetSeason(Session& session);

}  // namespace pn
