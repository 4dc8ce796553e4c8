#pragma once
// The standings reports of the report menu: the Weekly Winning Report (1), the Weekly League
// Summary (2) with its division standings and schedule summary, the Season Standings (14) and
// the Division Standings (15).
//
// They work on a copy of the visit's franchise totals: the standings they compute (for the week
// before the playoffs, say) never reach a later report of the same visit.
#include <string>
#include <vector>

#include "league/franchise_totals.h"
#include "league/league_state.h"
#include "league/playoffs.h"
#include "league/schedule.h"
#include "listings/report_context.h"

namespace pn {

class Session;

// The Weekly Winning Report: the week's points beside the season's, best first. Condensed on the
// printer; the output stays open, without a form feed, for the Top Twenty that follows on it
// (the caller ends it). True also after an abort; false when the output could not be opened.
bool WeeklyWinningReport(Session& session, const ReportRunContext& context);
// Report 2: the standings (by division when divisions are in use), then the week's results and
// the next week's match-ups (or the champion), which an odd league on system schedules has not.
bool WeeklyLeagueSummary(Session& session, const ReportRunContext& context);
// Report 14: won-lost records and points, best percentage first.
bool SeasonStandingsReport(Session& session, const ReportRunContext& context);
// Report 15: the standings division by division; false, writing nothing, without divisions.
bool DivisionStandingsReport(Session& session, const ReportRunContext& context);

// The results-and-matchups block of report 2, as its lines are printed.
struct ScheduleSummaryBlock {
  std::string leftTitle, rightTitle;   // centred in 48 and 39
  std::vector<std::string> left;       // 55 characters: the week's games and their points
  std::vector<std::string> right;      // 47 characters: the next games
  bool rightSide = false;              // the ending week is before the season's last
  std::string champion;                // centred in 39; only for the championship week
};

// The block for ending week `week`. `table` holds the weekly starting points, element f for
// franchise f; with `reflectPlayoffs` the playoff weeks show the playoff rounds (round 0 being
// the week before the playoffs).
ScheduleSummaryBlock BuildScheduleSummary(const LeagueState& league, const FranchiseTotalsTable& table,
                                          const SeasonSchedule& season, const PlayoffSchedule& playoffs,
                                          int week, bool reflectPlayoffs);

}  // namespace pn
