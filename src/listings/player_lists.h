#pragma once
// Reports 21 and 22: the players released during the season and the players on the protected /
// disabled list, by week, then name. Both gather their rows in the work file "TEMP" (one
// 28-character key: week, name, source record number), which is removed when the report ends,
// however it ends.
#include "listings/report_context.h"

namespace pn {

bool ReleasedPlayersReport(Session& session, const ReportRunContext& context);
bool DisabledListReport(Session& session, const ReportRunContext& context);

}  // namespace pn
