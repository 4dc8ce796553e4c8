#pragma once
// Report 18, the draft night list of the players still free in the ending week, and report 32,
// the roster moves of two weeks.
#include "listings/report_context.h"

namespace pn {

bool DraftNightPlayerList(Session& session, const ReportRunContext& context);
bool RosterTransactionReport(Session& session, const ReportRunContext& context);

}  // namespace pn
