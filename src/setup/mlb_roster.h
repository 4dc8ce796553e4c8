#pragma once
// The setup menu's F2: the questions of the MLB roster listing, then the listing itself.
namespace pn {

class Session;

// Asks whether drafted players are included, which league and which order, then prints the
// listing to the output device: the screen shows it in the viewer, the printer prints the copies
// asked for. The team-order work file is built once for all the copies.
void MlbRosterDialog(Session& session);

}  // namespace pn
