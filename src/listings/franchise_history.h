#pragma once
// Season franchise statistics: the franchise history work file (FRANHIST) and report 26, "Season
// Franchise Stats Detailed".
#include <string>

#include "listings/report_context.h"

namespace pn {

class Session;

// MAKEHIST: builds FRANHIST for the ending week, two passes over the play file: every player of
// a franchise in the ending week (current), then the earlier weeks added to his record or, for a
// player no longer there, to a released record. False when aborted (the file is then deleted).
bool MAKEHIST(Session& session, const std::string& weekText);

// DETLHIST (report 26): builds FRANHIST once per visit, then prints it franchise by franchise.
bool DETLHIST(Session& session, const ReportRunContext& context);

}  // namespace pn
