/*
 * Lists the season's match-ups in two passes through one ListingFrame: the regular weeks in pairs,
 * then the playoff rounds with each franchise's points. The page-heading callback reads the local
 * flag playoffs by reference, so that flag must change between the passes for later pages to carry
 * the right section name. An abort on the writer ends either loop, and finish() still closes the
 * listing and supplies the result.
 */
#include "listings/playoff_report.h"

#include "league/playoffs.h"
#include "league/points.h"
#include "listings/listing_frame.h"
#include "listings/schedule_listings.h"
#include "platform/text.h"
#include "session/session.h"

namespace pn {
namespace {

constexpr int kRounds = 38;  // where the playoff rounds' match-ups stand, less one

}  // namespace

bool PlayoffReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  if (!L.playoffsSet()) {
    s.ui.errorBox(kNoPlayoffs, 2);
    return false;
  }
  bool playoffs = false;  // which section's header a new page shows
  ListingFrame f(s, c,
                 {std::to_string(L.seasonYear) + " PNX PLAYOFF REPORT", 132, c.weekText, 1},
                 "Printing Playoff Report", [&] {
                   ReportWriter& w = s.reports;
                   w.printColumn(1, "", true);
                   w.printColumn(1, "", true);
                   if (playoffs) {
                     w.printColumn(63, "Playoffs", true);
                     w.printColumn(1, "", true);
                   } else {
                     w.printColumn(59, "Regular Season", true);
                   }
                 });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  const int firstPlayoff = L.firstPlayoffWeek;

  for (int week = 1; week <= firstPlayoff - 1 && !w.aborted(); week += 2) {
    // With 12 franchises this asks for 12 / 2 + 3 = 9 lines, so a pair of weeks is not split
    // across pages.
    f.pages.needLines(L.franchiseCount / 2 + 3);  // the next pair of weeks' match-ups
    f.blank(3);
    // A second week of 0 leaves the right side without a week. With playoffs from week 14, the
    // last pass has week 13 alone, because 14 is no longer regular season.
    PrintWeekPair(s, w, week, week + 1 < firstPlayoff ? week + 1 : 0, true);
  }

  const FranchiseTotalsTable table = c.totals ? *c.totals : FranchiseTotalsTable(1);
  const PlayoffSchedule rounds = GetPlayoffSchedule(s.store, s.define, L, table);
  const int roundCount = PlayoffWeeksInUse(L);
  bool header = false;
  playoffs = true;
  for (int r = 1; r <= roundCount && !w.aborted(); ++r) {
    const int week = firstPlayoff + r - 1;
    const std::vector<Matchup> games = WeekMatchups(rounds[static_cast<size_t>(r)]);
    // A page break here has already printed the Playoffs heading through the callback, so the one
    // below must not follow it.
    if (f.pages.needLines(static_cast<int>(games.size()) + 2)) header = true;
    if (!header) {
      f.blank(2);
      w.printColumn(63, "Playoffs", true);
      f.blank();
      header = true;
    }
    w.printColumn(1 + kRounds, r < roundCount ? "------------------------ Round " + std::to_string(r) +
                                                    " -------------------------"
                                              : "---------------------  Championship  ----------------------",
                  true);
    const ReportColumns& columns = MatchupColumns();
    columns.printHeading(w, kRounds);
    // Franchise 0 shows 0 points without a lookup.
    auto points = [&](int franchise) { return std::to_string(franchise ? PONTFUNC(s.store, week, franchise) : 0); };
    for (const Matchup& m : games) {
      if (w.aborted()) break;
      columns.printRow(
          w, {FranchiseNameOf(L, m.first), points(m.first), FranchiseNameOf(L, m.second), points(m.second)}, kRounds);
    }
    f.progress(r, roundCount);
  }
  return f.finish();
}

}  // namespace pn
