/*
 * Prints four standings reports, each on a frame object holding the progress window, the open
 * output and a private copy of the franchise totals. A report creates the frame, leaves through
 * end() if the output did not open, prints its heading, then computes or sorts the copy before
 * writing rows from it. Sorting changes the table in place, so a position stands for a rank or a
 * division group, and code that needs franchise numbers as positions takes a re-sorted copy. The
 * results and match-ups are first built as text lines, then printed. An abort stops the row loops,
 * and the report still finishes through end().
 */
#include "listings/standings_reports.h"

#include <algorithm>

#include "league/divisions.h"
#include "league/settings.h"
#include "league/standings.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_text.h"

namespace pn {
namespace {

constexpr int kProgressColours = 3;
constexpr int kWide = 132, kNarrow = 80;
// Titles are centred in 48 and 39 characters, but the game lines below them are 55 and 47 long,
// which leaves 20 columns for the second name: 36 to 55 on the left, 28 to 47 on the right.
constexpr int kLeftWidth = 48, kRightWidth = 39, kLeftLine = 55, kRightLine = 47;
constexpr int kRightColumn = 70;

std::string Number(int32_t n) { return std::to_string(n); }

// Number 0 in a match-up is the open side of a bye, so it gets the bye's name instead of a
// look-up.
std::string Name(const LeagueState& L, int franchise) {
  return franchise == 0 ? schedule::kByeName : FranchiseNameOf(L, franchise);
}

// What every standings report does around its body: the progress window, the output, the
// condensed print of wide reports, and the heading.
class StandingsReport {
 public:
  // Session and context are kept by reference, so both must outlive the frame.
  StandingsReport(Session& s, const ReportRunContext& c, const std::string& progress, int width,
                  bool condensed)
      : s_(s), c_(c), w_(s.reports), width_(width), condensed_(condensed) {
    // Without totals the table gets the single element 0, which Franchises() counts as none, so
    // the row loops print nothing.
    table = c.totals ? *c.totals : FranchiseTotalsTable(1);
    week = FieldNumber(c.weekText);
    // The window opens before the output, so a failed open still leaves a window to close.
    box_ = s.ui.progressWindow(progress, kProgressColours, true);
    opened_ = w_.beginReport(c.device, c.outputFile, width);
    if (opened_) w_.condensedPrint(condensed_);
  }
  bool opened() const { return opened_; }
  ReportWriter& writer() { return w_; }
  void heading(const std::string& title) { w_.pageHeading(title, page_, width_, c_.weekText, 2); }
  void blankLines(int n) {
    for (int i = 0; i < n; ++i) w_.printColumn(1, "", true);
  }
  // The window takes the total before the amount done, the reverse of this method's order.
  void progress(long done, long total) { s_.ui.advanceProgress(box_, total, done); }
  // Closes the progress window and puts the printer back to normal print; then a form feed and
  // the output closed, unless the output goes on.
  bool end(bool formFeed) {
    s_.ui.closeWindow(box_);
    // Zeroed so that the destructor does not close the same window again.
    box_ = 0;
    // Lets a report whose output failed return this result directly, before the printer calls
    // below.
    if (!opened_) return false;
    w_.condensedPrint(false);
    if (!formFeed) return true;
    w_.formFeed();
    return w_.endReport();
  }
  // Covers an exit that skipped end(). It closes the window but neither restores normal print nor
  // ends the output, so a report has to leave through end().
  ~StandingsReport() {
    if (box_) s_.ui.closeWindow(box_);
  }

  FranchiseTotalsTable table;
  int week = 0;

 private:
  Session& s_;
  const ReportRunContext& c_;
  ReportWriter& w_;
  int width_;
  bool condensed_;
  int page_ = 0;
  int box_ = 0;
  bool opened_ = false;
};

// Element 0 is no franchise: a table of 13 elements holds franchises 1 to 12.
int Franchises(const FranchiseTotalsTable& t) { return static_cast<int>(t.size()) - 1; }

// Headings that do not stand over cells of their own end the tables.

// A franchise's line of the league's standings.
const ReportColumns kStandings{{1, 0, Align::Left, "Franchise"}, {25, 2, Align::Right}, {35, 2, Align::Right},
                               {45, 2, Align::Right},            {54, 4, Align::Right, "Pct"},
                               {63, 4, Align::Right, "For"},     {72, 4, Align::Right},
                               {24, 0, Align::Left, "Wins"},     {33, 0, Align::Left, "Losses"},
                               {44, 0, Align::Left, "Ties"},     {70, 0, Align::Left, "Against"}};
// Index of the "For" cell in kStandings, counted from 0. The "--- Points ---" line takes its
// column, 63, from there, so this must follow any reordering of the cells.
constexpr size_t kPointsFor = 5;

// A franchise's line of its division's standings, under the division's name.
const ReportColumns kDivisionStandings{{10, 0, Align::Left},          {34, 2, Align::Right, "W"},
                                       {38, 2, Align::Right, "L"},    {42, 2, Align::Right, "T"},
                                       {47, 4, Align::Right, "PCT"},  {54, 4, Align::Right, "PF"},
                                       {60, 4, Align::Right, "PA"},   {69, 0, Align::Left},
                                       {80, 0, Align::Left},          {68, 0, Align::Left, "Division"},
                                       {78, 0, Align::Left, "Non-Division"}};

// The Weekly Winning Report's half: the week's order, and the season's beside it.
constexpr int kSeasonHalf = 69;
// Printed twice on each line, the second time shifted by kSeasonHalf, so both halves keep the same
// layout.
const ReportColumns kWinningHalf{{1, 0, Align::Left, "Franchise"}, {30, 4, Align::Right}, {48, 4, Align::Right},
                                 {24, 0, Align::Left, "Starting Points"},
                                 {41, 0, Align::Left, "Non-Starting Points"}};

// Steps 3 and 4 of the Season Standings: the heading lines and one line per franchise in table
// order.
void LeagueStandingsBlock(ReportWriter& w, const LeagueState& L, const FranchiseTotalsTable& t) {
  w.printColumn(kStandings[kPointsFor].at, "--- Points ---", true);
  kStandings.printHeading(w);
  for (int i = 1; i <= Franchises(t) && !w.aborted(); ++i) {
    const FranchiseTotals& f = t[static_cast<size_t>(i)];
    kStandings.printRow(w, {Name(L, f.franchise), Number(f.wins), Number(f.losses), Number(f.ties),
                            PercentageText(f.winningPercentage), Number(f.pointsFor), Number(f.pointsAgainst)});
  }
}

// The standings by division, for reports 2 and 15: with reflectPlayoffs the standings of the
// week before the playoffs.
void DivisionStandingsBody(Session& s, ReportWriter& w, FranchiseTotalsTable& t, int week,
                           bool reflectPlayoffs) {
  const LeagueState& L = s.league;
  const std::vector<std::string> lists = DivisionMembers(s.store, L);
  const SeasonSchedule season = LoadSeasonSchedule(s.define, L, L.customSchedule);
  // With playoffs starting in week 15 this gives 14, whatever the ending week, so playoff games do
  // not count in the records.
  const int standingsWeek = reflectPlayoffs ? L.firstPlayoffWeek - 1 : week;
  ComputeStandings(t, season, standingsWeek, lists);
  // Must be the last change to the table: the loop below starts a new heading whenever the
  // division differs from the row before, so a division's rows have to be adjacent.
  SortByDivision(t);
  auto header = [&](int division) {
    // A division number outside 1 to 8 gets a blank name instead of reading past the names.
    const std::string name =
        division >= 1 && division <= 8 ? L.divisionNames[static_cast<size_t>(division)] : "";
    kDivisionStandings.print(w, 0, trimRight(name));
    kDivisionStandings.printHeading(w);
  };
  auto record = [](int32_t wins, int32_t losses, int32_t ties) {
    return Number(wins) + "-" + Number(losses) + "-" + Number(ties);
  };
  for (int i = 1; i <= Franchises(t) && !w.aborted(); ++i) {
    const FranchiseTotals& f = t[static_cast<size_t>(i)];
    // The first row has no row before it to compare with, and its heading needs no blank line
    // above.
    if (i == 1) {
      header(f.division);
    } else if (f.division != t[static_cast<size_t>(i - 1)].division) {
      w.printColumn(1, "", true);
      header(f.division);
    }
    kDivisionStandings.printRow(w, {Name(L, f.franchise), Number(f.wins), Number(f.losses), Number(f.ties),
                                    PercentageText(f.winningPercentage), Number(f.pointsFor),
                                    Number(f.pointsAgainst), record(f.divisionWins, f.divisionLosses, f.divisionTies),
                                    record(f.otherWins, f.otherLosses, f.otherTies)});
  }
}

void ScheduleSummary(Session& s, ReportWriter& w, const FranchiseTotalsTable& totals, int week,
                     bool reflectPlayoffs) {
  const LeagueState& L = s.league;
  // BuildScheduleSummary finds franchise f at element f, but the totals arrive in standings order,
  // where element 1 may be franchise 7. Sorting a copy leaves the caller's order alone.
  FranchiseTotalsTable byNumber = totals;
  SortByFranchiseNumber(byNumber);
  const SeasonSchedule season = LoadSeasonSchedule(s.define, L, L.customSchedule);
  PlayoffSchedule playoffs{};
  // Otherwise the rounds stay empty; the builder reads them just when reflectPlayoffs is set.
  if (reflectPlayoffs) playoffs = GetPlayoffSchedule(s.store, s.define, L, byNumber);
  const ScheduleSummaryBlock b = BuildScheduleSummary(L, byNumber, season, playoffs, week, reflectPlayoffs);
  w.printColumn(1, b.leftTitle);
  w.printColumn(kRightColumn, b.rightTitle, true);
  // The last argument ends the line, so without a right side the left dashes must end it
  // themselves.
  w.printColumn(1, repeatText("-", kLeftWidth), !b.rightSide);
  if (b.rightSide) w.printColumn(kRightColumn, repeatText("-", kRightWidth), true);
  // The champion stands beside the first line of the final's results.
  const size_t lines = std::max({b.left.size(), b.rightSide ? b.right.size() : size_t{0},
                                 b.champion.empty() ? size_t{0} : size_t{1}});
  // The shorter side runs out first: 6 results beside 5 match-ups give 6 lines, the last with its
  // left half alone.
  for (size_t i = 0; i < lines && !w.aborted(); ++i) {
    std::string line = i < b.left.size() ? b.left[i] : std::string();
    if (b.rightSide && i < b.right.size())
      placeText(line, kRightColumn, b.right[i]);
    else if (!b.rightSide && i == 0 && !b.champion.empty())
      placeText(line, kRightColumn, b.champion);
    w.printColumn(1, line, true);
  }
}

}  // namespace

// Picks one schedule string for the week's games and one for the next games, then turns each into
// lines. It prints nothing and reads just its arguments.
ScheduleSummaryBlock BuildScheduleSummary(const LeagueState& L, const FranchiseTotalsTable& table,
                                          const SeasonSchedule& season, const PlayoffSchedule& playoffs,
                                          int week, bool reflectPlayoffs) {
  ScheduleSummaryBlock b;
  const int weeks = std::min(L.seasonLength, schedule::kMaxWeeks);
  const int first = L.firstPlayoffWeek, last = L.lastPlayoffWeek;
  // A week outside the schedule gives an empty string, and so no games, instead of an index out of
  // range.
  auto regular = [&](int w) {
    return w >= 1 && w <= schedule::kMaxWeeks ? season[static_cast<size_t>(w)] : std::string();
  };
  // Playoff week k: round k, round 0 and before being the regular weeks before the playoffs.
  auto playoffWeek = [&](int k) {
    // With the playoffs starting in week 15, ending week 14 gives k = 0 and regular week 14, and
    // its next games k = 1, the first round.
    if (k <= 0) return regular(first - 1 + k);
    return k <= kMaxPlayoffRounds ? playoffs[static_cast<size_t>(k)] : std::string();
  };
  // A franchise outside the table or a week outside the totals scores 0.
  auto points = [&](int f) {
    return f >= 1 && f < static_cast<int>(table.size()) && week >= 1 && week <= kTotalsWeeks
               ? table[static_cast<size_t>(f)].starting[static_cast<size_t>(week)]
               : 0;
  };
  b.rightSide = week < weeks;
  std::string left, right, leftTitle, rightTitle;
  if (reflectPlayoffs) {
    // Ending week 16 with playoffs from week 15 shows round 2 here and round 3 on the right.
    left = playoffWeek(week - first + 1);
    if (b.rightSide) right = playoffWeek(week - first + 2);
    leftTitle = week < first ? "HEAD TO HEAD RESULTS"
                             : "Results, Week " + std::to_string(week - first + 1) + " of the Playoffs";
    rightTitle = week == last ? "League Champion"
                              : "Matchups, Week " + std::to_string(week - first + 2) + " of the Playoffs";
  } else {
    left = regular(week);
    if (b.rightSide) right = regular(week + 1);
    leftTitle = "HEAD TO HEAD RESULTS";
    if (b.rightSide) rightTitle = "WEEK #" + std::to_string(week + 1) + " MATCHUPS";
  }
  b.leftTitle = centreText(leftTitle, kLeftWidth);
  b.rightTitle = centreText(rightTitle, kRightWidth);

  // Both scores stand in the middle, in columns 23 to 26 and 30 to 33, between the two names. A
  // bye gets no score.
  for (const Matchup& m : WeekMatchups(left)) {
    std::string line(kLeftLine, ' ');
    placeText(line, 1, Name(L, m.first));
    if (m.first != 0) placeRight(line, 23, Number(points(m.first)), 4);
    placeText(line, 36, Name(L, m.second));
    if (m.second != 0) placeRight(line, 30, Number(points(m.second)), 4);
    b.left.push_back(line);
  }
  for (const Matchup& m : WeekMatchups(right)) {
    std::string line(kRightLine, ' ');
    placeText(line, 1, Name(L, m.first));
    // A bye against a franchise keeps its "vs."; it is left out when both sides are 0.
    if (m.first != 0 || m.second != 0) placeText(line, 23, "vs.");
    placeText(line, 28, Name(L, m.second));
    b.right.push_back(line);
  }

  if (reflectPlayoffs && week == last) {
    std::string final;
    // Searches back from the highest round, since fewer rounds may have been played: the last one
    // that is not empty is the final.
    for (int r = kMaxPlayoffRounds; r >= 1 && final.empty(); --r) final = playoffs[static_cast<size_t>(r)];
    if (final.size() >= 4) {
      // The first two and last two characters are the finalists: "0307" gives franchises 3 and 7.
      const int a = FieldNumber(final.substr(0, 2)), c = FieldNumber(final.substr(final.size() - 2));
      auto finalPoints = [&](int f) {
        return f >= 1 && f < static_cast<int>(table.size()) && last >= 1 && last <= kTotalsWeeks
                   ? table[static_cast<size_t>(f)].starting[static_cast<size_t>(last)]
                   : 0;
      };
      // The second finalist must score more to win: 91 against 88 makes 7 the champion, while 88
      // each leaves it with 3.
      b.champion = centreText(Name(L, finalPoints(c) > finalPoints(a) ? c : a), kRightWidth);
    }
  }
  return b;
}

bool WeeklyWinningReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  StandingsReport r(s, c, "Printing Weekly Winning Report", kWide, true);
  if (!r.opened()) return r.end(false);
  ReportWriter& w = r.writer();
  r.heading("");
  FranchiseTotalsTable& t = r.table;
  const int n = Franchises(t);
  struct Half {
    std::string name;
    int32_t points, bench;
  };
  // Both orders come from the same table, so each is copied out before the next sort rearranges
  // it.
  std::vector<Half> left, right;
  // The sort key is given as a byte offset into FranchiseTotals, here the ending week's starting
  // points.
  SortTotals(t, 1, n, WeekStartingOffset(r.week), true);
  for (int i = 1; i <= n; ++i) {
    const FranchiseTotals& f = t[static_cast<size_t>(i)];
    // Keeps the index inside the weekly arrays when the week is out of range.
    const size_t wk = static_cast<size_t>(std::clamp(r.week, 0, kTotalsWeeks));
    left.push_back({Name(L, f.franchise), f.starting[wk], f.nonStarting[wk]});
  }
  SortTotals(t, 1, n, offsetof(FranchiseTotals, pointsFor), true);
  for (int i = 1; i <= n; ++i) {
    const FranchiseTotals& f = t[static_cast<size_t>(i)];
    right.push_back({Name(L, f.franchise), f.pointsFor, f.nonStartingSum});
  }
  r.blankLines(2);
  w.printColumn(1, "                   WEEKLY WINNING REPORT                                              SEASON STANDINGS REPORT", true);
  w.printColumn(1, repeatText("-", 130), true);
  kWinningHalf.printHeading(w, 0, false);
  kWinningHalf.printHeading(w, kSeasonHalf);
  w.printColumn(1, repeatText("-", 130), true);
  // Both lists have one entry per franchise, so one index serves them. A line pairs equal ranks,
  // so its two halves may name different franchises.
  for (size_t i = 0; i < left.size() && !w.aborted(); ++i) {
    kWinningHalf.printRow(w, {left[i].name, Number(left[i].points), Number(left[i].bench)}, 0, false);
    kWinningHalf.printRow(w, {right[i].name, Number(right[i].points), Number(right[i].bench)}, kSeasonHalf);
    r.progress(static_cast<long>(i + 1), static_cast<long>(left.size()));
  }
  r.blankLines(2);
  return r.end(false);
}

bool WeeklyLeagueSummary(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  StandingsReport r(s, c, "Printing Weekly League Summary Report", kWide, c.paperSize != 2);
  if (!r.opened()) return r.end(true);
  ReportWriter& w = r.writer();
  r.heading("Weekly League Summary Report");
  if (L.divisionMode != 0) {
    r.blankLines(1);
    DivisionStandingsBody(s, w, r.table, r.week, c.answers.reflectPlayoffs == answer::Yes);
  } else {
    // Without divisions the standings are those of the ending week, even when the playoffs are
    // reflected.
    ComputeStandings(r.table, LoadSeasonSchedule(s.define, L, L.customSchedule), r.week,
                     DivisionMembers(s.store, L));
    r.blankLines(2);
    LeagueStandingsBlock(w, L, r.table);
  }
  // Twelve named franchises get the block on any schedule, eleven just on a custom one.
  if (CountFranchiseNames(L) % 2 == 0 || L.customSchedule) {
    r.blankLines(1);
    ScheduleSummary(s, w, r.table, r.week, c.answers.reflectPlayoffs == answer::Yes);
  }
  return r.end(true);
}

bool SeasonStandingsReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  StandingsReport r(s, c, "Printing Season Standings Report", kNarrow, false);
  if (!r.opened()) return r.end(true);
  r.heading("SEASON STANDINGS REPORT");
  // Has to come before the block, which prints the table as it finds it.
  ComputeStandings(r.table, LoadSeasonSchedule(s.define, L, L.customSchedule), r.week,
                   DivisionMembers(s.store, L));
  r.blankLines(2);
  LeagueStandingsBlock(r.writer(), L, r.table);
  return r.end(true);
}

bool DivisionStandingsReport(Session& s, const ReportRunContext& c) {
  // Tested before the frame exists, so no window or output is opened.
  if (s.league.divisionMode == 0) return false;
  StandingsReport r(s, c, "Printing Division Standings Report", kWide, c.paperSize != 2);
  if (!r.opened()) return r.end(true);
  r.heading("DIVISION STANDINGS");
  r.blankLines(2);
  DivisionStandingsBody(s, r.writer(), r.table, r.week, false);
  return r.end(true);
}

}  // namespace pn
