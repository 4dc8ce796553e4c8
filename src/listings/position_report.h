#pragma once
// Report 9, the Player Position Report: the system-defined positions beside the user-defined
// ones, with the numbers each franchise may draft and start, and their totals.
#include "listings/report_context.h"

namespace pn {

bool PositionReport(Session& session, const ReportRunContext& context);

}  // namespace pn
