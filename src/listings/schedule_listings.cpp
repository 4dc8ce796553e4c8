/*
 * Prints the season's games in two layouts: pairs of weeks side by side, or blocks of four
 * franchises over their opponents. Both listings refuse an unknown playoff answer, call
 * DivisionSettingsAccess before working out the last week, then open a ListingFrame, start its
 * pages and return what its finish gives. PrintWeekPair draws the by-week layout through whatever
 * ReportWriter it is given, so it needs no frame of its own. In a match-up, franchise number 0 is
 * a bye.
 */
#include "listings/schedule_listings.h"

#include "league/divisions.h"
#include "league/points.h"
#include "league/schedule.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

constexpr int kWidth = 132;
constexpr int kLeftWeek = 4, kRightWeek = 69;  // where the two weeks' match-ups stand, less one

std::string WeekTitle(int week) {
  // A one-digit week makes 57 characters and a two-digit one 58, so a title begun at column 5 ends
  // by column 62, clear of the right week at column 70.
  return std::string(24, '-') + " Week " + std::to_string(week) + " " + std::string(25, '-');
}

bool KnownAnswer(int reflect) { return reflect == answer::Yes || reflect == answer::No; }

// The last week listed: the week before the playoffs when reflecting them, else the season.
int LastListedWeek(const LeagueState& L, int reflect) {
  return reflect == answer::Yes ? RegularSeasonLastWeek(L) : L.seasonLength;
}

PageTitle ListingTitle(const LeagueState& L, const std::string& name) {
  const int week = LineupWeek(FieldNumber(L.currentWeekText), L.seasonLength, L.latestWeek);
  return {std::to_string(L.seasonYear) + " " + name, kWidth, TwoDigits(week), 1};
}

}  // namespace

const ReportColumns& MatchupColumns() {
  // Built once and shared by reference. Each name cell is followed by its points cell, which
  // PrintWeekPair relies on when it prints at name + 1; "vs" comes last because it is a heading
  // with nothing printed under it.
  static const ReportColumns columns{{1, 0, Align::Left, "Franchise"},  {23, 4, Align::Right, "Pnts"},
                                     {33, 0, Align::Left, "Franchise"}, {55, 4, Align::Right, "Pnts"},
                                     {29, 0, Align::Left, "vs"}};
  return columns;
}

void PrintWeekPair(Session& s, ReportWriter& w, int left, int right, bool byePoints) {
  const LeagueState& L = s.league;
  const SeasonSchedule season = LoadSeasonSchedule(s.define, L, L.customSchedule);
  auto games = [&](int week) {
    // A week outside the schedule table gives no match-ups instead of an index past its end; its
    // title and headings are still printed.
    return week >= 1 && week <= schedule::kMaxWeeks ? WeekMatchups(season[static_cast<size_t>(week)])
                                                    : std::vector<Matchup>{};
  };
  const std::vector<Matchup> a = games(left), b = right ? games(right) : std::vector<Matchup>{};
  const ReportColumns& columns = MatchupColumns();
  w.printColumn(1 + kLeftWeek, WeekTitle(left));
  // The right title also ends the line, so a lone left week prints a blank here to finish it.
  w.printColumn(1 + kRightWeek, right ? WeekTitle(right) : " ", true);
  columns.printHeading(w, kLeftWeek, right == 0);
  if (right) columns.printHeading(w, kRightWeek);
  auto side = [&](int offset, size_t name, int week, int franchise) {
    columns.print(w, name, FranchiseNameOf(L, franchise), offset);
    if (franchise != 0 || byePoints)
      columns.print(w, name + 1, std::to_string(franchise ? PONTFUNC(s.store, week, franchise) : 0), offset);
  };
  const size_t lines = std::max(a.size(), b.size());
  for (size_t i = 0; i < lines && !w.aborted(); ++i) {
    if (i < a.size()) {
      side(kLeftWeek, matchup_column::First, left, a[i].first);
      side(kLeftWeek, matchup_column::Second, left, a[i].second);
    }
    if (i < b.size()) {
      side(kRightWeek, matchup_column::First, right, b[i].first);
      side(kRightWeek, matchup_column::Second, right, b[i].second);
    }
    EndLine(w);
  }
}

bool PrintScheduleByWeek(Session& s, const ReportRunContext& r) {
  if (!KnownAnswer(r.answers.reflectPlayoffs)) return false;
  DivisionSettingsAccess(s.define, s.league, 1);
  const LeagueState& L = s.league;
  const int last = LastListedWeek(L, r.answers.reflectPlayoffs);
  ListingFrame f(s, r, ListingTitle(L, "PNX SCHEDULE BY WEEK"), "Printing Schedule by Week");
  if (!f.opened()) return f.finish();
  f.pages.start();
  const long steps = roundHalfEven(last + 4, 2);
  long done = 0;
  for (int week = 1; week <= last && !f.aborted(); week += 2) {
    f.pages.needLines(L.franchiseCount / 2 + 3);  // the next pair of weeks' match-ups
    f.blank(2);
    // With 13 weeks listed, the last pass starts at week 13 and hands over 0 as the right week, so
    // week 13 stands alone.
    PrintWeekPair(s, f.w, week, week + 1 <= last ? week + 1 : 0, false);
    f.progress(++done, steps);
  }
  return f.finish();
}

bool PrintScheduleByFranchise(Session& s, const ReportRunContext& r) {
  if (!KnownAnswer(r.answers.reflectPlayoffs)) return false;
  DivisionSettingsAccess(s.define, s.league, 1);
  const LeagueState& L = s.league;
  const int last = LastListedWeek(L, r.answers.reflectPlayoffs);
  const SeasonSchedule season = LoadSeasonSchedule(s.define, L, L.customSchedule);
  ListingFrame f(s, r, ListingTitle(L, "PNX SCHEDULE BY FRANCHISE"), "Printing Schedule by Franchise");
  if (!f.opened()) return f.finish();
  f.pages.start();
  for (int b = 1; b <= L.franchiseCount && !f.aborted(); b += 4) {
    // Blocks start at 1, 5, 9 and so on, so with 12 franchises the third block opens a new page.
    if (b == 9) f.pages.newPage();  // two blocks to a page
    f.blank(2);
    // A block of four franchises, each over its opponents week by week.
    auto name = [&](int k) { return b + k <= L.franchiseCount ? FranchiseNameOf(L, b + k) : ""; };
    // The names are part of the table, so it is rebuilt for each block. Cell 0 is the week and
    // cells 1 to 4 the franchises; with 10 franchises, the block from 9 leaves its last two
    // headings empty.
    const ReportColumns block{{1, 2, Align::Right, "Week"},   {14, 0, Align::Left, name(0)},
                              {39, 0, Align::Left, name(1)}, {63, 0, Align::Left, name(2)},
                              {87, 0, Align::Left, name(3)}};
    block.printHeading(f.w, 0, false);
    f.w.printColumn(1, std::string(110, '-'), true);
    for (int week = 1; week <= last && !f.aborted(); ++week) {
      block.print(f.w, 0, std::to_string(week));
      for (int k = 0; k < 4 && b + k <= L.franchiseCount; ++k) {
        // A week past the table is looked up as an empty text, which keeps the index in range.
        const std::string text = week <= schedule::kMaxWeeks ? season[static_cast<size_t>(week)] : "";
        block.print(f.w, 1 + static_cast<size_t>(k), FranchiseNameOf(L, FieldNumber(OpponentInWeek(text, b + k))));
      }
      EndLine(f.w);
    }
    f.progress(std::min(b + 3, L.franchiseCount), L.franchiseCount);
  }
  return f.finish();
}

}  // namespace pn
