#pragma once
// The player-values screen ("Enter Player Values"), opened by setup option K when player values
// are switched on: every player's dollar value typed into a table of the player file.
namespace pn {

class Session;

// The table in name or position order; the value cell of the highlighted row is always open for
// typing, and an accepted value is written at once. Drafted players' values can be changed here.
void PlayerValues(Session& session);

}  // namespace pn
