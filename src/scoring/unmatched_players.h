#pragma once
// The players of a week's statistics whom the player file does not know: repaired by hand in the
// unmatched player editor, or added to the player file by the automatic roster update.
namespace pn {

class Session;

// UnmatchedPlayerEditor: the browse of the week's records with match flag "N" and the form
// "EDIT PLAYER INFORMATION"; a record saved under a name and position the player file knows
// becomes matched ("Y") and leaves the browse.
void UnmatchedPlayerEditor(Session& session, int week);

// The automatic roster update: every unmatched player not in the player file is added to it
// (report "ROSTER UPDATE REPORT" on request) and his record marked matched. Returns the number
// of players added.
int AutomaticRosterUpdate(Session& session, int week);

}  // namespace pn
