#pragma once
// The play edit report (update menu E): the week's plays with their quantities, 132 columns.
#include <string>

namespace pn {

class Session;

constexpr const char* kPlayEditFile = "PLAYEDIT.PRN";

// order 1 name, 2 position, 3 MLB team. Writes to the league's output device (the report file
// for screen and disk). False when the user stopped it or the file could not be written.
bool PrintPlayEditReport(Session& session, int week, int order);

// "Select Report Order", "Output To", the report, and the viewer for screen output.
void PlayEditReportDialog(Session& session, int week);

}  // namespace pn
