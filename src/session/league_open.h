#pragma once
// The league in the working directory opened as the start-up opens it, for the command-line
// operations that work without the screen.
#include <string>

namespace pn {

class Session;

// Catalogue, settings, divisions, franchise names, positions and play types loaded. False with
// the reason when the system tables cannot be read or the league never had its first start
// (its indexes are built then, on the screen).
bool OpenLeagueWithoutScreen(Session& session, std::string& message);

}  // namespace pn
