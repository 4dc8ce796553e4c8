#pragma once
// Report 33, the schedule with the playoffs: the regular season's games two weeks side by side,
// then each playoff round, every franchise with its starting points of the week.
#include "listings/report_context.h"

namespace pn {

inline constexpr const char* kNoPlayoffs = "You are not using playoffs.";

// Without playoffs says so and prints nothing (false).
bool PlayoffReport(Session& session, const ReportRunContext& context);

}  // namespace pn
