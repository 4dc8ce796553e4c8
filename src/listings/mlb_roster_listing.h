#pragma once
// The MLB roster: the real-world players of the player file by position or by MLB team, printed
// from the setup menu (F2) and from the report menu (report 16).
#include "listings/report_context.h"

namespace pn {

class Session;

// The report file of screen and disk output, and the team-order work file.
inline constexpr const char* kMlbRosterFile = "MLBRSTR.PRN";
inline constexpr const char* kMlbRosterWorkFile = "RSTRTEAM";

// The answers the listing reads: `order`, `includeDrafted` and `league`.
namespace mlb_roster {
constexpr int ByPosition = 1, ByTeam = 2;                       // order
constexpr int IncludeDrafted = answer::Yes, UndraftedOnly = answer::No;  // include-drafted answer
constexpr int American = 1, National = 2, Both = 3;             // league answer
}  // namespace mlb_roster

// PrintMlbRoster: writes the listing; a player on a franchise in the request's week is drafted,
// and the page heading shows that week. The team-order work file is built unless the visit's
// flag says it is (further copies of one run, further listings of one dialog). False when the
// user aborted it (Esc while printing, or while the work file was built: then nothing is
// printed) or it could not be written.
bool PrintMlbRoster(Session& session, const ReportRunContext& request);

}  // namespace pn
