#include "listings/ranking_reports.h"

#include "league/league_files.h"
#include "league/points.h"
#include "league/rankings.h"
#include "league/schedule.h"
#include "listings/listing_frame.h"
#include "listings/standings_reports.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_text.h"

namespace pn {
namespace {

constexpr int kProgressColours = 3;
constexpr int kWide = 132, kNarrow = 80;

std::string WeekNumber(const std::string& weekText) { return std::to_string(FieldNumber(weekText)); }

// What the Top 40 lines show of a ranked player: the player record's team, league and position
// code; without a player record the league of his play records and blank team and position.
struct PlayerColumns {
  std::string team, league, positionCode;
};

class PlayerColumnsLookup {
 public:
  explicit PlayerColumnsLookup(RecordStore& store) : players_(store), plays_(store) {}
  PlayerColumns of(const std::string& name, const std::string& position) {
    PlayerColumns c;
    const std::string key = player_key::NamePosition(players_.store(), name, KeyNumber(position));
    const Found f = players_.find(PlayerIndex::NamePosition, key);
    PlayerRecord p;
    if (f.found && f.key == key && players_.read(f.record, p)) return {p.team, p.league, p.positionCode};
    const std::string prefix = play_key::NamePositionWeek(plays_.store(), name, KeyNumber(position));
    const Found e = plays_.seek(PlayIndex::NamePositionWeek, prefix);
    PlayRecord r;
    if (e.found && e.key.compare(0, prefix.size(), prefix) == 0 && plays_.read(e.record, r)) c.league = r.league;
    return c;
  }
  // The franchise of the player's record of the week; 0 when he has none there.
  int franchiseInWeek(const std::string& weekText, const std::string& name, const std::string& position) {
    const std::string key = play_key::WeekPlayer(plays_.store(), KeyNumber(weekText), name, KeyNumber(position));
    const Found e = plays_.find(PlayIndex::WeekPlayer, key);
    PlayRecord r;
    return e.found && e.key == key && plays_.read(e.record, r) ? r.franchiseNumber() : 0;
  }

 private:
  PlayerFile players_;
  PlayFile plays_;
};

// Builds a Top 40 work file unless the visit has it for this league answer. False when aborted.
template <class Build>
bool EnsureBuilt(Session& s, const ReportRunContext& c, ReportWork which, Build build) {
  WorkBuild once;
  WorkBuild& b = WorkBuildOf(c, which, once);
  if (b.current(c.answers.league)) return true;
  if (!build(s.store, s.dialogs, c.answers.league)) return false;
  b.done(c.answers.league);
  return true;
}

}  // namespace

bool TopTwentyReport(Session& s, const ReportRunContext& c) {
  ReportWriter& w = s.reports;
  WorkBuild once;
  WorkBuild& built = WorkBuildOf(c, ReportWork::TopTwenty, once);
  if (!built.current()) {
    if (!BuildTopTwenty(s.store, s.dialogs, s.league, c.weekText)) {
      w.formFeed();  // the paper of what was printed still comes out
      return false;
    }
    built.done();
  }
  const int box = s.ui.progressWindow("Printing Top Twenty Players Report", kProgressColours, true);
  const TopTwenty slots = ReadTopTwenty(s.store);
  if (c.paperSize != 2) w.condensedPrint(true);
  const std::string week = WeekNumber(c.weekText);
  w.printColumn(0, "TOP TWENTY INDIVIDUAL PERFORMANCES FOR WEEK #" + week, true);
  w.printColumn(1, "", true);
  w.printColumn(22, repeatText("-", 92), true);
  w.printColumn(22, "Player Name          Posn MLB Team /  Lg Franchise             Week #" + week +
                        " Points  YTD Points", true);
  w.printColumn(22, repeatText("-", 92), true);
  for (size_t i = 0; i < slots.size() && slots[i].points != 0 && !w.aborted(); ++i) {
    const TopTwentySlot& p = slots[i];
    WeeklyPoints weekly{};
    const long ytd = PLYRPONT(s.store, p.name, p.position, weekly);
    w.printColumn(22, p.name);
    w.printColumn(44, p.positionCode);
    w.printColumn(48, p.teamName);
    w.printColumn(60, p.league);
    w.printColumn(63, p.franchiseName);
    w.printRight(91, std::to_string(p.points), 4);
    w.printRight(105, std::to_string(ytd), 5, true);
    s.ui.advanceProgress(box, kTopTwentySlots, static_cast<long>(i + 1));
  }
  s.ui.closeWindow(box);
  w.condensedPrint(false);
  w.formFeed();
  return true;
}

bool WeeklyWinningWithTopTwenty(Session& s, const ReportRunContext& c) {
  if (!WeeklyWinningReport(s, c)) return false;
  const bool done = TopTwentyReport(s, c);
  s.reports.endReport();
  return done;
}

bool TopFortyPointsReport(Session& s, const ReportRunContext& c) {
  if (!EnsureBuilt(s, c, ReportWork::TopFortyPoints, BuildTopFortyPoints)) return false;
  ListingFrame frame(s, c, {"Top 40 Points Report", kNarrow, c.weekText, 2},
                     "Printing Franchise Top 40 Points Report", [&] { s.reports.printColumn(1, "", true), s.reports.printColumn(1, "", true); });
  if (!frame.opened()) return frame.finish();
  ReportWriter& w = frame.w;
  if (c.paperSize == 1) w.condensedPrint(false);
  const LeagueState& L = s.league;
  const std::vector<RankBlock> blocks = ReadTopFortyPoints(s.store);
  PlayerColumnsLookup lookup(s.store);
  auto header = [&](int p) {
    frame.pages.newPage();
    frame.pages.needLines(4);
    w.printColumn(0, trimRight(L.positionNames[static_cast<size_t>(p)]), true);
    w.printColumn(1, "", true);
    w.printColumn(1, "Rank  Name                  MLB Team / Lg    Franchise                  Total", true);
  };
  for (int p = 1; p <= kRankedPositions && !w.aborted(); ++p) {
    int rank = 0;
    for (const RankedPlayer& r : blocks[static_cast<size_t>(p - 1)]) {
      if (w.aborted()) break;
      if (r.value == 0) continue;
      if (rank == 0 || w.lineCount() >= L.linesPerPage) header(p);
      const PlayerColumns pc = lookup.of(r.name, r.position);
      const int f = lookup.franchiseInWeek(c.weekText, r.name, r.position);
      w.printRight(2, std::to_string(++rank), 2);
      w.printColumn(7, r.name);
      w.printColumn(29, pc.team);
      w.printColumn(40, pc.league);
      w.printColumn(46, f >= 1 ? trimRight(FranchiseNameOf(L, f)) : "");
      w.printRight(73, fixedDecimalText(r.value, 0), 5, true);
    }
    frame.progress(p, kRankedPositions);
  }
  w.condensedPrint(false);  // normal print before the closing form feed
  return frame.finish();
}

bool TopFortyStatsReport(Session& s, const ReportRunContext& c) {
  if (!EnsureBuilt(s, c, ReportWork::TopFortyStats, BuildTopFortyStats)) return false;
  const LeagueState& L = s.league;
  // The two user-defined statistics of each half, when named, end its heading and its lines.
  auto extra = [&](int k) {
    const std::string name = StatisticName(L, k);
    return name.empty() ? std::string() : rightJustify(leftJustify(name, 5), 6);
  };
  const std::string pitching =
      "Rank Player Name          Posn MLB Team /  Lg      IP     K    BB    SV     W     L    HA    SO    ERA    CG    ER    NH" +
      extra(13) + extra(14);
  const std::string hitting =
      "Rank Player Name          Posn MLB Team /  Lg    AVG    AB    1B    2B    3B    HR    GS    SB  Walks   RBI    RS     E" +
      extra(27) + extra(28);
  struct Column {
    int at, width, decimals;
  };
  static constexpr Column kPitching[14] = {{47, 7, 1},  {55, 5, 0},  {61, 5, 0},  {67, 5, 0},  {73, 5, 0},
                                           {79, 5, 0},  {85, 5, 0},  {91, 5, 0},  {97, 6, 2},  {104, 5, 0},
                                           {110, 5, 0}, {116, 5, 0}, {122, 5, 0}, {128, 5, 0}};
  static constexpr Column kHitting[14] = {{48, 5, 3},  {54, 5, 0},  {60, 5, 0},  {66, 5, 0},  {72, 5, 0},
                                          {78, 5, 0},  {84, 5, 0},  {90, 5, 0},  {96, 6, 0},  {103, 5, 0},
                                          {109, 5, 0}, {115, 5, 0}, {121, 5, 0}, {127, 5, 0}};
  const std::vector<RankBlock> blocks = ReadTopFortyStats(s.store);
  const std::string data = ReadStatsData(s.store);
  PlayerColumnsLookup lookup(s.store);
  int statistic = 1;
  ReportWriter& w = s.reports;
  ListingFrame frame(s, c, {"Top 40 Stat Report", kWide, c.weekText, 2},
                     "Printing Franchise Top 40 Stat Report", [&] {
                       w.printColumn(1, "", true);
                       w.printColumn(1, "", true);
                       const bool pitcher = statistic <= 14;
                       w.printColumn(0, StatisticName(L, statistic) + (pitcher ? " (PITCHING)" : " (HITTING)"), true);
                       w.printColumn(1, "", true);
                       w.printColumn(1, pitcher ? pitching : hitting, true);
                     });
  if (!frame.opened()) return frame.finish();
  for (statistic = 1; statistic <= kStatistics && !w.aborted(); ++statistic) {
    const bool pitcher = statistic <= 14;
    const int first = pitcher ? 1 : 15;
    int rank = 0;
    for (const RankedPlayer& r : blocks[static_cast<size_t>(statistic - 1)]) {
      if (w.aborted()) break;
      if (r.value == 0 || r.value == kUnrankedLow) continue;
      if (rank == 0 || w.lineCount() >= L.linesPerPage) frame.pages.newPage();
      const PlayerColumns pc = lookup.of(r.name, r.position);
      const StatValues v = StatValuesAt(data, r.offset);
      w.printRight(2, std::to_string(++rank), 2);
      w.printColumn(6, r.name);
      w.printColumn(28, pc.positionCode);
      w.printColumn(32, pc.team);
      w.printColumn(44, pc.league);
      int shown = 14;  // an unnamed user-defined statistic has no column
      while (shown > 12 && UserDefinedPlayType(first + shown - 1) && StatisticName(L, first + shown - 1).empty())
        --shown;
      for (int i = 0; i < shown; ++i) {
        const int k = first + i;
        const Column& col = (pitcher ? kPitching : kHitting)[i];
        if (UserDefinedPlayType(k) && StatisticName(L, k).empty()) continue;
        w.printRight(col.at, fixedDecimalText(v[static_cast<size_t>(k - 1)], col.decimals), col.width,
                     i == shown - 1);
      }
    }
    frame.progress(statistic, kStatistics);
  }
  w.condensedPrint(false);  // normal print before the closing form feed
  return frame.finish();
}

}  // namespace pn
