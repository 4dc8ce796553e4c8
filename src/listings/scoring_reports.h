#pragma once
// The weekly scoring reports: each franchise's players with their week and season points
// (report 3), the scoring plays of two opposing franchises side by side (report 4) and the free
// agents who scored, week by week (report 19).
#include "listings/report_context.h"

namespace pn {

class Session;

// Report 4's work file of the ending week's plays on the franchises.
inline constexpr const char* kScoringPlaysFile = "SCORPLAY";

bool PlayerScoringReport(Session& session, const ReportRunContext& context);
bool ScoringPlaysReport(Session& session, const ReportRunContext& context);
bool NonDraftedScoringReport(Session& session, const ReportRunContext& context);

}  // namespace pn
