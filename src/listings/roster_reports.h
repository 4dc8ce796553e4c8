#pragma once
// Reports 7 and 17: franchises side by side, four to a group with each one's starters and their
// points of the ending week, or three to a group with each one's whole roster.
#include "listings/report_context.h"

namespace pn {

bool StartingRosterReport(Session& session, const ReportRunContext& context);
bool FranchiseRostersReport(Session& session, const ReportRunContext& context);

}  // namespace pn
