#pragma once
// The printed schedules: every week's games with the two franchises' starting points, and each
// franchise's opponent week by week. Reports 30 and 31, and F4 of the custom scheduling menu.
#include <string>

#include "listings/listing_frame.h"
#include "ui/report_columns.h"

namespace pn {

class Session;

// Both listings head their pages with the coming week's lineup week of the league's current
// week, whatever the request's week. The answer `reflectPlayoffs` Yes stops at the week before
// the playoffs, No runs the whole season; any other value prints nothing.
bool PrintScheduleByWeek(Session& session, const ReportRunContext& request);
bool PrintScheduleByFranchise(Session& session, const ReportRunContext& request);

// A match-up's columns: each franchise with its starting points of the week.
const ReportColumns& MatchupColumns();
namespace matchup_column {
constexpr size_t First = 0, FirstPoints = 1, Second = 2, SecondPoints = 3;
}

// The two weeks side by side that the schedule by week and the playoff report print: a title
// line of each week, the column headings, then one line per match-up, week `left`'s at column 5
// and week `right`'s (0: none) at column 70, with each franchise's starting points of its week
// ("Bye" shows 0 points when byePoints, otherwise none).
void PrintWeekPair(Session& session, ReportWriter& writer, int left, int right, bool byePoints);

}  // namespace pn
