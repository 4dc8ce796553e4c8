#pragma once
// The pick windows of the real-world team and league fields, shared by the forms that edit a
// player's data.
#include <string>

namespace pn {

class Session;

// "AVAILABLE TEAMS": the team file (code, name, league) in team-name order, or limited to the
// teams of the league drafted from when the draft uses one league and `draftLeagueOnly` is set.
// Returns the chosen team's name, or "" for Esc.
std::string ChooseTeam(Session& session, bool draftLeagueOnly, int colourSet);
// "Select League" with "A  National!B  American" (National preselected): "NL" or "AL"; Esc asks
// again.
std::string ChooseLeague(Session& session, int colourSet);

}  // namespace pn
