#pragma once
// The screen report (report menu option G): the franchises with their points, a franchise's
// weeks, the players of a week and one player's plays, browsed on the screen.
#include "league/franchise_totals.h"
#include "league/league_files.h"

namespace pn {

class Session;

// Help topics of context "SCRNREPT".
namespace screen_report_topic {
constexpr int Franchises = 1, Weeks = 2, Players = 3, PlayDetail = 4, Position = 5;
}

// `table` is the visit's franchise totals (weeks 1 to `endingWeek`), shown in its present order.
void ScreenReport(Session& session, const FranchiseTotalsTable& table, int endingWeek);
// The full-screen window of one play record's quantities and points; any key closes it.
void ShowPlayDetail(Session& session, const PlayRecord& play);

}  // namespace pn
