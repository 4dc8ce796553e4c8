/*
 * Maps a report number to the function that prints it. Routines that already take a session and a
 * context stand in the table directly; those with other parameters get a small adapter here that
 * picks what they need out of the context. A caller looks the routine up with ReportRoutineFor,
 * fills in the context and its answers, and then calls it.
 */
#include "reports/report_table.h"

#include "charts/standings_graphs.h"
#include "listings/division_listing.h"
#include "listings/franchise_history.h"
#include "listings/lineup_reports.h"
#include "listings/mailing_labels.h"
#include "listings/mlb_roster_listing.h"
#include "listings/play_type_listing.h"
#include "listings/player_listings.h"
#include "listings/player_lists.h"
#include "listings/playoff_report.h"
#include "listings/position_report.h"
#include "listings/roster_reports.h"
#include "listings/schedule_listings.h"
#include "listings/scoring_reports.h"
#include "listings/stat_detail.h"
#include "listings/valuation_reports.h"
#include "listings/point_assignment_listing.h"
#include "listings/ranking_reports.h"
#include "listings/standings_reports.h"
#include "session/session.h"

namespace pn {
namespace {

// The scoring kinds must already be answered: ReportQuestions sets "1", "2" or "12" for report 8.
bool PointAssignments(Session& s, ReportRunContext& c) {
  return PrintPointAssignmentReport(s, c.device, c.outputFile, c.weekText, c.answers.scoringKinds);
}

bool PlayTypes(Session& s, ReportRunContext& c) {
  return PrintPlayTypeReport(s, c.device, c.outputFile, c.weekText);
}

bool DivisionSetup(Session& s, ReportRunContext& c) {
  return PrintDivisionSetup(s, c.device, c.outputFile, c.weekText);
}

bool MlbRoster(Session& s, ReportRunContext& c) {
  MlbRosterRequest r;
  r.order = c.answers.order;
  r.drafted = c.answers.includeDrafted;
  r.league = c.answers.league;
  r.device = c.device;
  r.fileName = c.outputFile;
  r.weekText = c.weekText;
  // Copies from 2 up depend on copy 1 having run just before with the same answers, as the copy
  // loop in ReportVisitRun::run arranges.
  r.workFileBuilt = c.copy > 1;  // the first copy built the team-order work file
  return PrintMlbRoster(s, r);
}

bool MailingLabels(Session& s, ReportRunContext& c) {
  return PrintMailingLabels(s, c.answers.labelLayout, c.device, c.outputFile);
}

// The two schedule reports differ only in the listing called, so the request is built once and the
// listing comes in as a function pointer.
bool Schedule(Session& s, ReportRunContext& c, bool (*listing)(Session&, const ScheduleListingRequest&)) {
  ScheduleListingRequest r;
  r.output = {c.device, c.outputFile, c.paperSize};
  // This is the league's current week, not the ending week in c.weekText that the other adapters
  // with a week pass on.
  r.weekText = s.league.currentWeekText;
  // The request counts like a yes/no box: 1 for yes, 2 for no.
  r.reflectPlayoffs = c.answers.reflectPlayoffs ? 1 : 2;
  return listing(s, r);
}
bool ScheduleByWeek(Session& s, ReportRunContext& c) { return Schedule(s, c, PrintScheduleByWeek); }
bool ScheduleByFranchise(Session& s, ReportRunContext& c) {
  return Schedule(s, c, PrintScheduleByFranchise);
}

struct Row {
  int number;
  ReportRoutine run;
};

// One row per report that exists; a report without a row says it is not available yet.
constexpr Row kReports[] = {
    {1, WeeklyWinningWithTopTwenty},
    {2, WeeklyLeagueSummary},
    {3, PlayerScoringReport},
    {4, ScoringPlaysReport},
    {5, StartingLineupWorksheets},
    {6, PreGameStartingPlayers},
    {7, StartingRosterReport},
    {8, PointAssignments},
    {9, PositionReport},
    {10, PlayTypes},
    {11, DivisionSetup},
    {12, SeasonStandingsGraph},
    {13, PointsForAgainstGraph},
    {14, SeasonStandingsReport},
    {15, DivisionStandingsReport},
    {16, MlbRoster},
    {17, FranchiseRostersReport},
    {18, DraftNightPlayerList},
    {19, NonDraftedScoringReport},
    {20, TopFortyPointsReport},
    {21, ReleasedPlayersReport},
    {22, DisabledListReport},
    {23, MailingLabels},
    {24, DraftedValuationReport},
    {25, NonDraftedValuationReport},
    {26, DETLHIST},
    {27, DraftedStatDetailReport},
    {28, NonDraftedStatDetailReport},
    {29, TopFortyStatsReport},
    {30, ScheduleByWeek},
    {31, ScheduleByFranchise},
    {32, RosterTransactionReport},
    {33, PlayoffReport},
};

}  // namespace

// The table is searched by number, so the order of its rows does not matter. A number without a
// row, such as 0 or 34, gives nullptr, which a caller has to test before the call.
ReportRoutine ReportRoutineFor(int number) {
  for (const Row& r : kReports)
    if (r.number == number) return r.run;
  return nullptr;
}

}  // namespace pn
