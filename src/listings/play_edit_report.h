#pragma once
// The play edit report (update menu E): the week's plays with their quantities, 132 columns.
#include "listings/report_context.h"

namespace pn {

class Session;

constexpr const char* kPlayEditFile = "PLAYEDIT.PRN";

// The answer `order`.
namespace play_edit {
constexpr int ByName = 1, ByPosition = 2, ByTeam = 3;
}

// The plays of the request's week in the answer's order, to the request's output. False when the
// user stopped it or the file could not be written.
bool PrintPlayEditReport(Session& session, const ReportRunContext& request);

// "Select Report Order", "Output To", the report, and the viewer for screen output.
void PlayEditReportDialog(Session& session, int week);

}  // namespace pn
