#pragma once
// The point-assignment listing ("POINT ASSIGNMENTS REPORT"): the rules of the chosen kinds by
// position, in the order of the rule file's index 2.
#include "listings/report_context.h"

namespace pn {

class Session;

// The rule kinds listed are the answer `scoringKinds`, in its order ("1" ranges, "2" increments,
// "12" both). Nothing is written when the file holds no rule. True when the listing ran to its
// end; false when there was nothing to list, it was aborted, or it could not be written.
bool PrintPointAssignmentReport(Session& session, const ReportRunContext& request);

}  // namespace pn
