#pragma once
// The division listing ("DIVISION SETUP"): the divisions in pairs side by side with their
// member franchises.
#include "listings/report_context.h"

namespace pn {

class Session;

// Writes the listing of the present division settings to the request's output; the page heading
// shows the ending date of its week. False when the user aborted or the output could not be
// written.
bool PrintDivisionSetup(Session& session, const ReportRunContext& request);

}  // namespace pn
