#pragma once
// The play-type listing ("PLAY TYPE REPORT"): the pitching and hitting play types side by side.
#include "listings/report_context.h"

namespace pn {

class Session;

// Writes the listing to the request's output. True when it ran to its end, false when it was
// aborted or could not be written.
bool PrintPlayTypeReport(Session& session, const ReportRunContext& request);

}  // namespace pn
