#include "listings/lineup_reports.h"

#include <algorithm>

#include "league/divisions.h"
#include "league/league_files.h"
#include "league/matchup_order.h"
#include "league/points.h"
#include "league/schedule.h"
#include "league/standings.h"
#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"

namespace pn {
namespace {

constexpr int kWidth = 132;

std::string WithSecond(const std::string& first, const std::string& second) {
  return second.empty() ? first : first + ", " + second;
}

std::string StatusText(const std::string& status) {
  if (status == "0") return "Not Started ........";
  if (status == "3") return "Disabled List.......";
  return "Started     ........";
}

// One player's half of a pre-game line (54 columns from `at`).
struct Half {
  std::string name, code, team;
  long week = 0, season = 0;
};

}  // namespace

bool StartingLineupWorksheets(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const int ending = FieldNumber(c.weekText);
  const int lineup = LineupWeek(ending, L.seasonLength, L.latestWeek);
  FranchiseFile franchises(s.store);
  PlayFile plays(s.store);
  TeamFile teams(s.store);
  FranchiseRecord owner;
  bool haveOwner = false;
  std::string name;
  ListingFrame f(s, c,
                 {"STARTING TEAM WORKSHEETS", kWidth, TwoDigits(lineup), 1},
                 "Printing Starting Team Worksheets", [&] {
                   ReportWriter& w = s.reports;
                   w.printColumn(1, "", true);
                   w.printColumn(1, "", true);
                   w.printColumn(1, "Franchise.: " + name, true);
                   if (haveOwner) {
                     w.printColumn(1, "Owners....: " + WithSecond(owner.owner1, owner.owner2), true);
                     w.printColumn(1, "Home Phone: " + WithSecond(owner.home1, owner.home2), true);
                     w.printColumn(1, "Work Phone: " + WithSecond(owner.work1, owner.work2), true);
                     w.printColumn(1, "Fax Phone.: " + WithSecond(owner.fax1, owner.fax2), true);
                   }
                   w.printColumn(1, "", true);
                   w.printColumn(102, "---- This Week ----", true);
                   w.printColumn(1,
                                 "Player               Posn   MLB Team      Last Week Points    YTD Points "
                                 "       Last Week            Start        NStart",
                                 true);
                   w.printColumn(1, std::string(kWidth, '-'), true);
                 });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  constexpr PlayIndex byPosition = PlayIndex::WeekFranchisePosition;
  for (int franchise = 1; franchise <= L.franchiseCount && !w.aborted(); ++franchise) {
    const Found e = franchises.find(FranchiseIndex::Number, franchise_key::Number(s.store, franchise));
    haveOwner = e.found && franchises.read(e.record, owner);
    name = haveOwner ? owner.name : FranchiseNameOf(L, franchise);
    f.pages.newPage();
    const std::string prefix = play_key::WeekFranchisePosition(s.store, lineup, franchise);
    PlayRecord p;
    for (Found r = plays.seek(byPosition, prefix); r.found && r.key.compare(0, prefix.size(), prefix) == 0;
         r = plays.next(byPosition)) {
      if (w.aborted()) break;
      if (!plays.read(r.record, p)) continue;
      if (w.lineCount() > L.linesPerPage) f.pages.newPage();
      w.printColumn(1, p.name);
      w.printColumn(23, p.positionCode);
      w.printColumn(29, teams.nameForCode(p.teamCode));
      w.printRight(49, std::to_string(YTDPOINT(s.store, p.name, p.position(), ending, ending)), 3);
      w.printRight(66, std::to_string(YTDPOINT(s.store, p.name, p.position(), 1, ending)), 4);
      w.printColumn(81, StatusText(p.status));
      w.printColumn(102, "|    |       |    |", true);
    }
    f.blank(2);
    w.printColumn(20, "Franchise Owners Initial: " + std::string(30, '_'), true);
    f.blank(2);
    w.printColumn(20, "Input By Commissioner...: " + std::string(30, '_'), true);
    f.progress(franchise, L.franchiseCount);
  }
  return f.finish();
}

bool PreGameStartingPlayers(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const int ending = FieldNumber(c.weekText);
  const int lineup = LineupWeek(ending, L.seasonLength, L.latestWeek);
  const bool reflect = c.answers.reflectPlayoffs == answer::Yes;

  FranchiseTotalsTable table = c.totals ? *c.totals : FranchiseTotalsTable(1);
  const SeasonSchedule season = LoadSeasonSchedule(s.define, L, L.customSchedule);
  ComputeStandings(table, season, reflect ? L.firstPlayoffWeek - 1 : ending, DivisionMembers(s.store, L));
  SortByFranchiseNumber(table);
  const std::vector<int> order = ReportFranchiseOrder(s.store, s.define, L, table, lineup,
                                                      reflect ? lineup - L.firstPlayoffWeek + 1 : 0);

  PlayFile plays(s.store);
  TeamFile teams(s.store);
  constexpr PlayIndex byStatus = PlayIndex::WeekFranchiseStatusPosition;
  auto players = [&](int franchise, const char* status) {
    std::vector<Half> out;
    const std::string prefix = play_key::WeekFranchiseStatusPosition(s.store, lineup, franchise, status);
    PlayRecord p;
    for (Found r = plays.seek(byStatus, prefix); r.found && r.key.compare(0, prefix.size(), prefix) == 0;
         r = plays.next(byStatus))
      if (plays.read(r.record, p))
        out.push_back({p.name, p.positionCode, teams.nameForCode(p.teamCode),
                       YTDPOINT(s.store, p.name, p.position(), ending, ending),
                       YTDPOINT(s.store, p.name, p.position(), 1, ending)});
    return out;
  };

  ListingFrame f(s, c,
                 {"PRE-GAME STARTING PLAYER REPORT", kWidth, TwoDigits(lineup), 1},
                 "Printing Pre-Game Starting Player Report");
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  f.pages.start();
  int franchise = 0;
  auto heading = [&] {
    const FranchiseTotals& t = table[static_cast<size_t>(std::min<size_t>(franchise, table.size() - 1))];
    f.blank(2);
    w.printColumn(0, "Franchise: " + FranchiseNameOf(L, franchise) + "     (" + std::to_string(t.wins) + "-" +
                         std::to_string(t.losses) + "-" + std::to_string(t.ties) + ")",
                  true);
    f.blank();
    w.printColumn(1, "------------------ STARTING PLAYERS ------------------");
    w.printColumn(66, "---------------- NON STARTING PLAYERS ----------------", true);
    w.printColumn(1, "PLAYER                POSN  MLB TEAM    LAST WK    YTD");
    w.printColumn(66, "PLAYER                POSN  MLB TEAM    LAST WK    YTD", true);
    w.printColumn(1, std::string(kWidth, '-'), true);
  };
  auto half = [&](int at, const Half& h) {
    w.printColumn(at, h.name);
    w.printColumn(at + 22, h.code);
    w.printColumn(at + 28, h.team);
    w.printRight(at + 42, std::to_string(h.week), 3);
    w.printRight(at + 50, std::to_string(h.season), 4);
  };
  long done = 0;
  for (int number : order) {
    if (w.aborted()) break;
    franchise = number;
    const std::vector<Half> starters = players(franchise, "1"), bench = players(franchise, "0");
    const int lines = static_cast<int>(std::max(starters.size(), bench.size())) + 7;
    if (lines < L.linesPerPage && lines > f.pages.linesLeft()) f.pages.newPage();
    heading();
    Half total[2];
    for (size_t k = 0; k < std::max(starters.size(), bench.size()) && !w.aborted(); ++k) {
      if (w.lineCount() > L.linesPerPage) {
        f.pages.newPage();
        heading();
      }
      if (k < starters.size()) half(1, starters[k]);
      if (k < bench.size()) half(66, bench[k]);
      EndLine(w);
    }
    for (const Half& h : starters) total[0].week += h.week, total[0].season += h.season;
    for (const Half& h : bench) total[1].week += h.week, total[1].season += h.season;
    w.printColumn(43, "---");
    w.printColumn(51, "----");
    w.printColumn(108, "---");
    w.printColumn(116, "----", true);
    w.printRight(43, std::to_string(total[0].week), 3);
    w.printRight(51, std::to_string(total[0].season), 4);
    w.printRight(108, std::to_string(total[1].week), 3);
    w.printRight(116, std::to_string(total[1].season), 4, true);
    f.blank(2);
    f.progress(++done, static_cast<long>(order.size()));
  }
  return f.finish();
}

}  // namespace pn
