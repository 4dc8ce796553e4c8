#pragma once
// The league in the working directory opened as the start-up opens it, for the command-line
// operations that work without the screen.
#include <functional>
#include <ostream>
#include <string>

namespace pn {

class Session;
class System;

// Catalogue, settings, divisions, franchise names, positions and play types loaded. False with
// the reason when the system tables cannot be read or the league never had its first start
// (its indexes are built then, on the screen).
bool OpenLeagueWithoutScreen(Session& session, std::string& message);

// Runs `work` on a session of the working directory without the screen (no keys to type; every
// file closed afterwards) and returns its exit status. A message box that waits for a key ends it
// with status 1 and `stopped` as the message; a status other than 0 prints the message on `err`.
int RunWithoutScreen(System& system, std::ostream& err, const std::string& stopped,
                     const std::function<int(Session&, std::string& message)>& work);

}  // namespace pn
