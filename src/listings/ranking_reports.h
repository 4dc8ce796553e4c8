#pragma once
// The player ranking reports: the Top Twenty performances of the ending week (after the Weekly
// Winning Report, on its output), the Top 40 Point Leaders of each position (report 20) and the
// Top 40 Stat Leaders of each statistic (report 29). Each prints from its work file, built first
// unless the visit built it already (for the same league answer).
#include "listings/report_context.h"

namespace pn {

class Session;

// Continues the report open on the writer: the week's twenty best with their season points,
// condensed on the printer unless the paper is 14 x 11, then normal print and a form feed. The
// work file is built unless the visit did it. False when the build was aborted.
bool TopTwentyReport(Session& session, const ReportRunContext& context);
// Report 1: the Weekly Winning Report with the Top Twenty after it on the same output.
bool WeeklyWinningWithTopTwenty(Session& session, const ReportRunContext& context);
// Report 20, for the league answer of the context.
bool TopFortyPointsReport(Session& session, const ReportRunContext& context);
// Report 29, for the league answer of the context.
bool TopFortyStatsReport(Session& session, const ReportRunContext& context);

}  // namespace pn
