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
constexpr const char* kColumns = "Franchise             Pnts  vs  Franchise             Pnts";

std::string WeekTitle(int week) {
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

void PrintWeekPair(Session& s, ReportWriter& w, int left, int right, bool byePoints) {
  const LeagueState& L = s.league;
  const SeasonSchedule season = LoadSeasonSchedule(s.define, L, L.customSchedule);
  auto games = [&](int week) {
    return week >= 1 && week <= schedule::kMaxWeeks ? WeekMatchups(season[static_cast<size_t>(week)])
                                                    : std::vector<Matchup>{};
  };
  const std::vector<Matchup> a = games(left), b = right ? games(right) : std::vector<Matchup>{};
  w.printColumn(5, WeekTitle(left));
  w.printColumn(70, right ? WeekTitle(right) : " ", true);
  w.printColumn(5, kColumns, right == 0);
  if (right) w.printColumn(70, kColumns, true);
  auto side = [&](int column, int week, int franchise) {
    w.printColumn(column, FranchiseNameOf(L, franchise));
    if (franchise != 0 || byePoints)
      w.printRight(column + 22, std::to_string(franchise ? PONTFUNC(s.store, week, franchise) : 0), 4);
  };
  const size_t lines = std::max(a.size(), b.size());
  for (size_t i = 0; i < lines && !w.aborted(); ++i) {
    if (i < a.size()) {
      side(5, left, a[i].first);
      side(37, left, a[i].second);
    }
    if (i < b.size()) {
      side(70, right, b[i].first);
      side(102, right, b[i].second);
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
    if (f.w.lineCount() > L.linesPerPage - (L.franchiseCount / 2 + 3)) f.pages.newPage();
    f.blank(2);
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
  constexpr int kColumnsAt[] = {14, 39, 63, 87};
  for (int b = 1; b <= L.franchiseCount && !f.aborted(); b += 4) {
    if (b == 9) f.pages.newPage();  // two blocks to a page
    f.blank(2);
    f.w.printColumn(1, "Week");
    for (int k = 0; k < 4; ++k)
      f.w.printColumn(kColumnsAt[k], b + k <= L.franchiseCount ? FranchiseNameOf(L, b + k) : "");
    f.w.printColumn(1, std::string(110, '-'), true);
    for (int week = 1; week <= last && !f.aborted(); ++week) {
      f.w.printRight(1, std::to_string(week), 2);
      for (int k = 0; k < 4 && b + k <= L.franchiseCount; ++k) {
        const std::string text = week <= schedule::kMaxWeeks ? season[static_cast<size_t>(week)] : "";
        f.w.printColumn(kColumnsAt[k], FranchiseNameOf(L, FieldNumber(OpponentInWeek(text, b + k))));
      }
      EndLine(f.w);
    }
    f.progress(std::min(b + 3, L.franchiseCount), L.franchiseCount);
  }
  return f.finish();
}

}  // namespace pn
