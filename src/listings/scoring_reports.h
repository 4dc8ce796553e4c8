#pragma once
// The weekly scoring reports: each franchise's players with their week and season points
// (report 3), the scoring plays of two opposing franchises side by side (report 4) and the free
// agents who scored, week by week (report 19).
#include "listings/report_context.h"

namespace pn {

class Session;

bool PlayerScoringReport(Session& session, ReportRunContext& context);
bool ScoringPlaysReport(Session& session, ReportRunContext& context);
bool NonDraftedScoringReport(Session& session, ReportRunContext& context);

}  // namespace pn
