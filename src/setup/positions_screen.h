#pragma once
// "F!Set Up Player Positions": the draft and start counts of the eight pre-defined positions and
// the codes, names and counts of the ten user-defined ones. Leaving the screen always saves.
namespace pn {

class Session;

void EditPositions(Session& session);

}  // namespace pn
