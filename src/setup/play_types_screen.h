#pragma once
// "G!Set Up Play Types": the 28 play types, of which the four user-defined ones (13, 14, 27, 28)
// are named here. Leaving the screen always saves.
namespace pn {

class Session;

void EditPlayTypes(Session& session);

}  // namespace pn
