#pragma once
// Reports 5 and 6, the sheets of the coming week's lineups: the worksheet on which each owner
// marks his starters, and the pre-game list of every franchise's starters and bench in the order
// of the week's games. Both show the lineup week: the week after the ending week while the
// season goes on, never a week not opened yet.
#include "listings/report_context.h"

namespace pn {

bool StartingLineupWorksheets(Session& session, const ReportRunContext& context);
bool PreGameStartingPlayers(Session& session, const ReportRunContext& context);

}  // namespace pn
