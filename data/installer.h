#pragma once
// The league installer behind `pennantry --new-league DIR`.
#include <string>

namespace pn {

class LeagueLock;
class System;

// Creates DIR when needed and installs the shipped files: the catalogue "PNXFDATA.DAT",
// "DEFINE.DAT", the team file with its indexes, the player and point-assignment files without
// indexes (the first start builds them), the division file with its 16 records and indexes, the
// help file with the texts of data/help/ and its index, and empty play, franchise and roster
// transaction files with their empty indexes, the report catalogue "REPTINFO.DAT" and the chart
// fonts "Helv8.GFN" and "Helv12.GFN". Dates written come from the system's clock.
//
// Returns 0 when done (message: a one-line summary). Returns 1, changing nothing in DIR, when DIR
// already holds a league ("PNXFDATA.DAT" or any other file the installer would write, in any
// letter case) or when DIR cannot be created or written; message then says why.
int installLeague(const std::string& dir, System& system, std::string& message);
// The same for a caller that goes on writing the new league (the demo): when it returns 0 the
// lock on DIR is held by `lock`, so no program opens the league before it is complete.
int installLeague(const std::string& dir, System& system, std::string& message, LeagueLock& lock);

}  // namespace pn
