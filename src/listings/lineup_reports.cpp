/*
 * Prints two lineup reports for the week that LineupWeek derives from the ending week: worksheets
 * with boxes to mark, franchise by franchise, and a pre-game report with starters beside
 * non-starters. Both walk the play file under a key prefix that begins with week and franchise,
 * and print through a ListingFrame, finishing at once if it did not open. Players come from the
 * lineup week, while their points run to the ending week. The pre-game report first computes
 * standings, which supply the win-loss-tie records and feed the franchise order.
 */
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
#include "ui/report_columns.h"

namespace pn {
namespace {

constexpr int kWidth = 132;

std::string WithSecond(const std::string& first, const std::string& second) {
  return second.empty() ? first : first + ", " + second;
}

// All three texts are 20 characters long, filling positions 81 to 100 just short of the boxes at
// 102. A status other than "0" or "3" reads as started.
std::string StatusText(const std::string& status) {
  if (status == "0") return "Not Started ........";
  if (status == "3") return "Disabled List.......";
  return "Started     ........";
}

// Report 5's line of a player: his week's points, the season's and the boxes to mark this week's
// lineup in. Headings that do not stand over cells of their own end the table.
const ReportColumns kWorksheet{{1, 0, Align::Left, "Player"},  {23, 0, Align::Left},
                               {29, 0, Align::Left, "MLB Team"}, {49, 3, Align::Right},
                               {66, 4, Align::Right},           {81, 0, Align::Left, "Last Week"},
                               {102, 0, Align::Left, "Start"},   {22, 0, Align::Left, "Posn"},
                               {43, 0, Align::Left, "Last Week Points"}, {63, 0, Align::Left, "YTD Points"},
                               {115, 0, Align::Left, "NStart"}};
// Index of the boxes' column: a row's seven values fill cells 0 to 6, and the entries after that
// are headings only. The second box begins 13 characters in, at 115, under "NStart".
constexpr size_t kWorksheetBoxes = 6;

// One player's half of a pre-game line, the starters' from position 1, the others' beside them.
struct Half {
  std::string name, code, team;
  long week = 0, season = 0;
};
constexpr int kPreGameSide = 65;
const ReportColumns kPreGame{{1, 0, Align::Left, "PLAYER"},    {23, 0, Align::Left, "POSN"},
                             {29, 0, Align::Left, "MLB TEAM"}, {43, 3, Align::Right},
                             {51, 4, Align::Right, "YTD"},     {41, 0, Align::Left, "LAST WK"}};
// Cell numbers of the two points columns, used again for the rules and totals so that these line
// up with the rows; they must follow any reordering of kPreGame.
constexpr size_t kPreGameWeek = 3, kPreGameSeason = 4;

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
  // The heading callback reads name, owner and haveOwner by reference, so they are declared before
  // the frame and must be set before a franchise's page is started.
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
                   w.printColumn(kWorksheet[kWorksheetBoxes].at, "---- This Week ----", true);
                   kWorksheet.printHeading(w);
                   w.printColumn(1, std::string(kWidth, '-'), true);
                 });
  if (!f.opened()) return f.finish();
  ReportWriter& w = f.w;
  constexpr PlayIndex byPosition = PlayIndex::WeekFranchisePosition;
  for (int franchise = 1; franchise <= L.franchiseCount && !w.aborted(); ++franchise) {
    const Found e = franchises.find(FranchiseIndex::Number, franchise_key::Number(s.store, franchise));
    // The owner variable is reused and may still hold the previous franchise's data; haveOwner
    // keeps that out of the heading when no record is found or read.
    haveOwner = e.found && franchises.read(e.record, owner);
    name = haveOwner ? owner.name : FranchiseNameOf(L, franchise);
    f.pages.pageForGroup(franchise);
    const std::string prefix = play_key::WeekFranchisePosition(s.store, lineup, franchise);
    PlayRecord p;
    // The walk starts at the prefix and ends at the first key that no longer begins with it, which
    // is where the next franchise's players would start.
    for (Found r = plays.seek(byPosition, prefix); r.found && r.key.compare(0, prefix.size(), prefix) == 0;
         r = plays.next(byPosition)) {
      if (w.aborted()) break;
      if (!plays.read(r.record, p)) continue;
      f.pages.needLines(0);
      // Equal week bounds give a single week's points: for ending week 7 the first call covers 7
      // to 7, the second 1 to 7.
      kWorksheet.printRow(w, {p.name, p.positionCode, teams.nameForCode(p.teamCode),
                              std::to_string(YTDPOINT(s.store, p.name, p.position(), ending, ending)),
                              std::to_string(YTDPOINT(s.store, p.name, p.position(), 1, ending)),
                              StatusText(p.status), "|    |       |    |"});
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

  // Held as a copy, so the computing and sorting below leave the caller's totals as they were.
  FranchiseTotalsTable table = c.totals ? *c.totals : FranchiseTotalsTable(1);
  const SeasonSchedule season = LoadSeasonSchedule(s.define, L, L.customSchedule);
  // With playoffs reflected, standings stop at the week before them and the order gets the lineup
  // week counted from the first playoff week: first playoff week 20 and lineup week 21 give
  // standings through 19 and a count of 2. Otherwise standings run to the ending week and the
  // order gets 0.
  ComputeStandings(table, season, reflect ? L.firstPlayoffWeek - 1 : ending, DivisionMembers(s.store, L));
  // The heading below uses the franchise number as an index into this table, so the rows must be
  // in number order by then.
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
    w.printColumn(1 + kPreGameSide, "---------------- NON STARTING PLAYERS ----------------", true);
    kPreGame.printHeading(w, 0, false);
    kPreGame.printHeading(w, kPreGameSide);
    w.printColumn(1, std::string(kWidth, '-'), true);
  };
  long done = 0;
  for (int number : order) {
    if (w.aborted()) break;
    franchise = number;
    // Both halves are collected before printing because their sizes decide the page space.
    // Disabled players, status "3", appear in neither.
    const std::vector<Half> sides[2] = {players(franchise, "1"), players(franchise, "0")};
    // The longer half's rows plus the seven lines that heading writes: 9 starters and 12 others
    // ask for 19 lines.
    f.pages.keepTogether(static_cast<int>(std::max(sides[0].size(), sides[1].size())) + 7);
    heading();
    f.pages.sideBySide({sides[0].size(), sides[1].size()}, heading, [&](size_t side, size_t k) {
      const Half& h = sides[side][k];
      kPreGame.printRow(w, {h.name, h.code, h.team, std::to_string(h.week), std::to_string(h.season)},
                        static_cast<int>(side) * kPreGameSide, false);
    });
    Half total[2];
    for (int side = 0; side < 2; ++side)
      for (const Half& h : sides[side]) total[side].week += h.week, total[side].season += h.season;
    // The rules for both sides share one line, which side 1 ends, so the totals need a loop of
    // their own.
    for (int side = 0; side < 2; ++side) {
      kPreGame.print(w, kPreGameWeek, "---", side * kPreGameSide);
      kPreGame.print(w, kPreGameSeason, "----", side * kPreGameSide, side == 1);
    }
    for (int side = 0; side < 2; ++side) {
      kPreGame.print(w, kPreGameWeek, std::to_string(total[side].week), side * kPreGameSide);
      kPreGame.print(w, kPreGameSeason, std::to_string(total[side].season), side * kPreGameSide, side == 1);
    }
    f.blank(2);
    f.progress(++done, static_cast<long>(order.size()));
  }
  return f.finish();
}

}  // namespace pn
