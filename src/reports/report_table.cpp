/*
 * Builds the table that ties each report number to its routine, questions and work file, and
 * answers lookups in it. Small functions supply what a question needs: the choice it offers, where
 * the answer goes and whether the ending week calls for it. Helpers put these together into the
 * questions that several reports share, and the rows list them in the order they are asked. The
 * table is built once and does not change; what does change, the flags of work files already
 * built, lives in the caller's visit.
 */
#include "reports/report_table.h"

#include "charts/standings_graphs.h"
#include "league/rankings.h"
#include "league/stat_work_file.h"
#include "listings/division_listing.h"
#include "listings/franchise_history.h"
#include "listings/lineup_reports.h"
#include "listings/mailing_labels.h"
#include "listings/mlb_roster_listing.h"
#include "listings/play_type_listing.h"
#include "listings/player_listings.h"
#include "listings/player_lists.h"
#include "listings/playoff_report.h"
#include "listings/point_assignment_listing.h"
#include "listings/position_report.h"
#include "listings/ranking_reports.h"
#include "listings/roster_reports.h"
#include "listings/schedule_listings.h"
#include "listings/scoring_reports.h"
#include "listings/standings_reports.h"
#include "listings/stat_detail.h"
#include "listings/valuation_reports.h"

namespace pn {
namespace {

using Kind = ReportQuestion::Kind;

constexpr const char* kNamePosition = "A  Player Name!B  Player Position";

// ---- What the questions offer, take and depend on -----------------------------------------

template <int Choice>
int Offer(const LeagueState&) {
  // A question holds a plain function pointer, which cannot carry a value of its own, so the fixed
  // choice is a template argument: Offer<2> offers the second line.
  return Choice;
}
// The numbers follow the lines of the League() question: 1 American, 2 National, and 3 (both) for
// any other setting.
int DraftLeagues(const LeagueState& L) { return L.draftLeagues == "A" ? 1 : L.draftLeagues == "N" ? 2 : 3; }
int ScoringMethod(const LeagueState& L) { return L.scoringMethod == 2 ? 2 : 1; }

template <int ReportAnswers::*Field>
void Take(ReportAnswers& a, int choice) {
  // Stores the choice number itself, counted from 1, so a Yes/No answer taken this way has to be
  // compared with answer::Yes and not tested as true or false.
  a.*Field = choice;
}
template <bool ReportAnswers::*Field>
void TakeYes(ReportAnswers& a, int choice) {
  // For bool answers: anything but Yes becomes false.
  a.*Field = choice == answer::Yes;
}
void TakeScoringKinds(ReportAnswers& a, int choice) {
  // The answer is text holding the digit of each kind wanted, so the third choice, both, becomes
  // "12".
  a.scoringKinds = choice == 1 ? "1" : choice == 2 ? "2" : "12";
}

// Playoffs in use and the ending week at least the week before them, or at least their first.
bool WeekBeforePlayoffsReached(const LeagueState& L, int week) {
  // With the playoffs starting in week 20 this holds from week 19 on, PlayoffsReached from week 20
  // on. Without playoffs both are false and the question is left out.
  return L.playoffsSet() && week >= L.firstPlayoffWeek - 1;
}
bool PlayoffsReached(const LeagueState& L, int week) { return L.playoffsSet() && week >= L.firstPlayoffWeek; }

// ---- The questions ------------------------------------------------------------------------

ReportQuestion YesNo(const char* title, int offered, void (*answer)(ReportAnswers&, int),
                     bool (*asked)(const LeagueState&, int) = nullptr) {
  // The offered answer arrives as a number but the question needs a function, so it is mapped to
  // one of two ready-made ones; any number other than Yes offers No.
  return {.title = title,
          .choices = "Yes!No",
          .offered = offered == answer::Yes ? Offer<answer::Yes> : Offer<answer::No>,
          .answer = answer,
          .asked = asked};
}
ReportQuestion Reflect(bool (*asked)(const LeagueState&, int) = nullptr) {
  // Called without a condition, as for the schedule reports 30 and 31, `asked` stays null and the
  // question comes up in every week.
  return YesNo("Reflect Playoffs", answer::Yes, Take<&ReportAnswers::reflectPlayoffs>, asked);
}
ReportQuestion League() {
  return {.title = "Select League to Print",
          .choices = "A  American League!B  National League!C  Both Leagues",
          .offered = DraftLeagues,
          .answer = Take<&ReportAnswers::league>};
}
ReportQuestion Positions() {
  // There is no `answer` function here: this kind is settled by the routine that asks it, which
  // may have to open the selection window as well. Offering 2 means that a run without windows
  // prints every position.
  return {.kind = Kind::Positions,
          .title = "Select Option",
          .choices = "A  Select Positions to Print!B  Print All Positions",
          .offered = Offer<2>};
}
ReportQuestion Order(const char* title, const char* choices) {
  // Both the sort order and the report order end up in the same field, so the routine reads the
  // number by its own list: 2 is the MLB team in report 16 but the player position in report 18.
  return {.title = title, .choices = choices, .offered = Offer<1>, .answer = Take<&ReportAnswers::order>};
}

// ---- The table -----------------------------------------------------------------------------

std::vector<ReportDescriptor> Table() {
  using W = ReportWork;
  // A row names just what differs from the defaults: no questions, no work file, no chart. The
  // order inside `questions` is the order on the screen, which is why 19 asks for the league
  // before the positions and 28 the other way round. A report that builds a work file must name it
  // here, or ForgetWorkFiles will pass over its flag.
  return {
      {.number = 1,
       .run = WeeklyWinningWithTopTwenty,
       .work = ReportWorkFile{W::TopTwenty, kTopTwentyFile, WorkKeep::Week}},
      {.number = 2, .run = WeeklyLeagueSummary, .questions = {Reflect(WeekBeforePlayoffsReached)}},
      {.number = 3, .run = PlayerScoringReport, .questions = {Reflect(PlayoffsReached)}},
      {.number = 4,
       .run = ScoringPlaysReport,
       .questions = {YesNo("Show 0 Point Plays", answer::Yes, TakeYes<&ReportAnswers::showZeroPointPlays>),
                     Reflect(PlayoffsReached)},
       .work = ReportWorkFile{W::ScoringPlays, kScoringPlaysFile, WorkKeep::Week}},
      {.number = 5, .run = StartingLineupWorksheets},
      {.number = 6, .run = PreGameStartingPlayers, .questions = {Reflect(WeekBeforePlayoffsReached)}},
      {.number = 7, .run = StartingRosterReport},
      {.number = 8,
       .run = PrintPointAssignmentReport,
       .questions = {{.title = "Select Type of Scoring Method",
                      .choices = "A  PNX Point Assignment Ranges!B  PNX Point Assignment Increments!C  Both",
                      .offered = ScoringMethod,
                      .answer = TakeScoringKinds}}},
      {.number = 9, .run = PositionReport},
      {.number = 10, .run = PrintPlayTypeReport},
      {.number = 11, .run = PrintDivisionSetup},
      {.number = 12, .run = SeasonStandingsGraph, .graph = true},
      {.number = 13, .run = PointsForAgainstGraph, .graph = true},
      {.number = 14, .run = SeasonStandingsReport},
      {.number = 15, .run = DivisionStandingsReport},
      {.number = 16,
       .run = PrintMlbRoster,
       .questions = {YesNo("Include Drafted Players", answer::No, Take<&ReportAnswers::includeDrafted>), League(),
                     Order("Select Sort Order", "A  Position!B  MLB Team")},
       .work = ReportWorkFile{W::MlbRosterTeams, kMlbRosterWorkFile, WorkKeep::Run}},
      {.number = 17, .run = FranchiseRostersReport},
      {.number = 18, .run = DraftNightPlayerList, .questions = {Order("Select Sort Order", kNamePosition), League()}},
      {.number = 19, .run = NonDraftedScoringReport, .questions = {League(), Positions()}},
      {.number = 20,
       .run = TopFortyPointsReport,
       .questions = {League()},
       .work = ReportWorkFile{W::TopFortyPoints, kTopFortyPointsFile, WorkKeep::Visit}},
      {.number = 21, .run = ReleasedPlayersReport},
      {.number = 22, .run = DisabledListReport},
      {.number = 23,
       .run = PrintMailingLabels,
       .questions = {{.title = "Select Option",
                      .choices = label_layout::kChoices,
                      .offered = Offer<label_layout::OneColumn>,
                      .answer = Take<&ReportAnswers::labelLayout>}}},
      {.number = 24, .run = DraftedValuationReport},
      {.number = 25,
       .run = NonDraftedValuationReport,
       .questions = {Order("Select Report Order", kNamePosition),
                     YesNo("Show Players With Zero Values", answer::Yes, TakeYes<&ReportAnswers::showZeroValues>)},
       .work = ReportWorkFile{W::ValueRanking, kValueRankingFile, WorkKeep::Visit}},
      {.number = 26,
       .run = DETLHIST,
       .work = ReportWorkFile{W::FranchiseHistory, kFranchiseHistoryFile, WorkKeep::Week}},
      {.number = 27,
       .run = DraftedStatDetailReport,
       .work = ReportWorkFile{W::DraftedDetail, kDraftedStatFile, WorkKeep::Week}},
      {.number = 28,
       .run = NonDraftedStatDetailReport,
       .questions = {Positions(), League()},
       .work = ReportWorkFile{W::UndraftedDetail, kNonDraftedStatFile, WorkKeep::Week}},
      {.number = 29,
       .run = TopFortyStatsReport,
       .questions = {League()},
       .work = ReportWorkFile{W::TopFortyStats, kTopFortyStatsFile, WorkKeep::Visit}},
      {.number = 30, .run = PrintScheduleByWeek, .questions = {Reflect()}},
      {.number = 31, .run = PrintScheduleByFranchise, .questions = {Reflect()}},
      {.number = 32, .run = RosterTransactionReport, .questions = {{.kind = Kind::TransactionWeeks}}},
      {.number = 33, .run = PlayoffReport},
  };
}

}  // namespace

const std::vector<ReportDescriptor>& ReportDescriptors() {
  // Built at the first call and kept until the program ends, so the pointers that FindReport gives
  // out stay valid.
  static const std::vector<ReportDescriptor> table = Table();
  return table;
}

const ReportDescriptor* FindReport(int number) {
  for (const ReportDescriptor& d : ReportDescriptors())
    if (d.number == number) return &d;
  return nullptr;
}

void ForgetWorkFiles(ReportVisit& visit, WorkKeep keep) {
  // The match is exact, not graded: clearing Week leaves the Visit files of reports 20, 25 and 29
  // and the Run file of report 16 alone. Resetting the flag does not touch the file on disk.
  for (const ReportDescriptor& d : ReportDescriptors())
    if (d.work && d.work->keep == keep) visit[d.work->flag] = WorkBuild{};
}

}  // namespace pn
