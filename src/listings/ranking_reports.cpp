/*
 * Prints ranked players from work files that are built on demand and reused while the visit's flag
 * says they are current. Each report first makes sure of its work file, then reads it whole into
 * memory and prints the rows, looking up whatever the ranking does not hold. The Top 40 reports
 * run in a ListingFrame of their own, while the Top Twenty writes to a report that its caller
 * opened and must close. The column tables put the cells first, in the order of the row's values,
 * because cells are addressed by index.
 */
#include "listings/ranking_reports.h"

#include "league/league_files.h"
#include "league/points.h"
#include "league/rankings.h"
#include "league/schedule.h"
#include "listings/listing_frame.h"
#include "listings/standings_reports.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_text.h"

namespace pn {
namespace {

constexpr int kProgressColours = 3;
constexpr int kWide = 132, kNarrow = 80;

// Drops the leading zero: "05" becomes "5".
std::string WeekNumber(const std::string& weekText) { return std::to_string(FieldNumber(weekText)); }

// Headings that do not stand over cells of their own end the tables.

// The Top Twenty's line of a player, from position 22 (the week's number is in its heading).
ReportColumns TopTwentyColumns(const std::string& week) {
  // The last heading spans both points columns, the cells at 91 and 105, which is why those two
  // carry no heading themselves.
  return {{22, 0, Align::Left, "Player Name"},   {44, 0, Align::Left},
          {48, 0, Align::Left, "MLB Team /  Lg"}, {60, 0, Align::Left},
          {63, 0, Align::Left, "Franchise"},     {91, 4, Align::Right},
          {105, 5, Align::Right},                {43, 0, Align::Left, "Posn"},
          {85, 0, Align::Left, "Week #" + week + " Points  YTD Points"}};
}

// The Top 40 Point Leaders' line.
const ReportColumns kPointLeaders{{2, 2, Align::Right},           {7, 0, Align::Left, "Name"},
                                  {29, 0, Align::Left, "MLB Team / Lg"}, {40, 0, Align::Left},
                                  {46, 0, Align::Left, "Franchise"}, {73, 5, Align::Right, "Total"},
                                  {1, 0, Align::Left, "Rank"}};

// The Top 40 Stat Leaders' line of a half: the player, then his 14 statistics, each with its
// decimals. A user-defined statistic without a name has no column; its heading gives way to the
// next one's.
struct StatColumn {
  const char* heading;
  // A cell ends at at + width - 1: the one at 55 with width 5 ends at 59.
  int at, width, decimals;
};
// Element i belongs to statistic 1 + i. The last two are the user-defined ones, whose headings
// come from the league's names.
constexpr StatColumn kPitchingStats[14] = {
    {"IP", 47, 7, 1},  {"K", 55, 5, 0},   {"BB", 61, 5, 0},  {"SV", 67, 5, 0},  {"W", 73, 5, 0},
    {"L", 79, 5, 0},   {"HA", 85, 5, 0},  {"SO", 91, 5, 0},  {"ERA", 97, 6, 2}, {"CG", 104, 5, 0},
    {"ER", 110, 5, 0}, {"NH", 116, 5, 0}, {"", 122, 5, 0},   {"", 128, 5, 0}};
// Element i belongs to statistic 15 + i, in the same layout as the pitching table.
constexpr StatColumn kHittingStats[14] = {
    {"AVG", 48, 5, 3}, {"AB", 54, 5, 0},  {"1B", 60, 5, 0},  {"2B", 66, 5, 0},    {"3B", 72, 5, 0},
    {"HR", 78, 5, 0},  {"GS", 84, 5, 0},  {"SB", 90, 5, 0},  {"Walks", 96, 6, 0}, {"RBI", 103, 5, 0},
    {"RS", 109, 5, 0}, {"E", 115, 5, 0},  {"", 121, 5, 0},   {"", 127, 5, 0}};
constexpr size_t kFirstStat = 5;  // after the rank, name, position, team and league

ReportColumns StatLeaderColumns(const LeagueState& L, bool pitching) {
  std::vector<ReportColumn> c = {{2, 2, Align::Right},
                                 {6, 0, Align::Left, "Player Name"},
                                 {28, 0, Align::Left},
                                 {32, 0, Align::Left, "MLB Team /  Lg"},
                                 {44, 0, Align::Left}};
  // These headings are collected separately and appended last; placed among the cells they would
  // shift the indexes that the rows use.
  std::vector<ReportColumn> apart = {{1, 0, Align::Left, "Rank"}, {27, 0, Align::Left, "Posn"}};
  const StatColumn* stats = pitching ? kPitchingStats : kHittingStats;
  const int first = pitching ? 1 : 15;
  // For pitching this is 116 + 5 - 1 = 120. When both user-defined statistics are named, their
  // headings then fall at 122 and 128, over their cells.
  int end = stats[11].at + stats[11].width - 1;  // the last position of the last heading
  for (int i = 0; i < 14; ++i) {
    const StatColumn& s = stats[i];
    if (i < 12) {
      c.push_back({s.at, s.width, Align::Right, s.heading});
      continue;
    }
    // The cell is added even when the statistic has no name, so kFirstStat + i stays the index of
    // statistic i.
    c.push_back({s.at, s.width, Align::Right});
    const std::string name = StatisticName(L, first + i);
    if (name.empty()) continue;
    apart.push_back({end + 2, 5, Align::Right, leftJustify(name, 5)});
    end += 6;
  }
  c.insert(c.end(), apart.begin(), apart.end());
  return ReportColumns(std::move(c));
}

// What the Top 40 lines show of a ranked player: the player record's team, league and position
// code; without a player record the league of his play records and blank team and position.
struct PlayerColumns {
  std::string team, league, positionCode;
};

// Keeps one player file and one play file for the whole listing and answers each row's lookups
// from them.
class PlayerColumnsLookup {
 public:
  explicit PlayerColumnsLookup(RecordStore& store) : players_(store), plays_(store) {}
  PlayerColumns of(const std::string& name, const std::string& position) {
    PlayerColumns c;
    const std::string key = player_key::NamePosition(players_.store(), name, KeyNumber(position));
    const Found f = players_.find(PlayerIndex::NamePosition, key);
    PlayerRecord p;
    // The key must be equal as well as found. A player record that is missing or cannot be read
    // falls through to the play records.
    if (f.found && f.key == key && players_.read(f.record, p)) return {p.team, p.league, p.positionCode};
    // The prefix holds name and position without a week, so a play record of any week can supply
    // the league.
    const std::string prefix = play_key::NamePositionWeek(plays_.store(), name, KeyNumber(position));
    const Found e = plays_.seek(PlayIndex::NamePositionWeek, prefix);
    PlayRecord r;
    // The prefix comparison rejects an entry that belongs to another player or position.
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
  // Stands in for the visit's flag when the context has no visit. It starts cleared, so such a run
  // builds the file every time.
  WorkBuild once;
  WorkBuild& b = WorkBuildOf(c, which, once);
  // A file built for league answer 3 does not serve a run that asks for 1; it is built again.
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
  // No answer counts for this file, so the flag is tested and set with the default 0. It is set
  // only after a successful build.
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
  const ReportColumns columns = TopTwentyColumns(week);
  w.printColumn(0, "TOP TWENTY INDIVIDUAL PERFORMANCES FOR WEEK #" + week, true);
  w.printColumn(1, "", true);
  w.printColumn(columns[0].at, repeatText("-", 92), true);
  columns.printHeading(w);
  w.printColumn(columns[0].at, repeatText("-", 92), true);
  // The first slot with 0 points ends the list, so a week with fewer than twenty scorers prints a
  // shorter one. An abort also stops only the rows: the window is still closed, condensed print
  // turned off and the form feed sent.
  for (size_t i = 0; i < slots.size() && slots[i].points != 0 && !w.aborted(); ++i) {
    const TopTwentySlot& p = slots[i];
    WeeklyPoints weekly{};
    // Only the returned season total is printed; the weekly array is there because the call
    // requires it.
    const long ytd = PLYRPONT(s.store, p.name, p.position, weekly);
    columns.printRow(w, {p.name, p.positionCode, p.teamName, p.league, p.franchiseName, std::to_string(p.points),
                         std::to_string(ytd)});
    s.ui.advanceProgress(box, kTopTwentySlots, static_cast<long>(i + 1));
  }
  s.ui.closeWindow(box);
  w.condensedPrint(false);
  w.formFeed();
  return true;
}

bool WeeklyWinningWithTopTwenty(Session& s, const ReportRunContext& c) {
  // On success the report is still open on the writer, and the Top Twenty continues it.
  if (!WeeklyWinningReport(s, c)) return false;
  const bool done = TopTwentyReport(s, c);
  // Ends the shared report even when the Top Twenty build was aborted, since the weekly pages are
  // already on it.
  s.reports.endReport();
  return done;
}

bool TopFortyPointsReport(Session& s, const ReportRunContext& c) {
  if (!EnsureBuilt(s, c, ReportWork::TopFortyPoints, BuildTopFortyPoints)) return false;
  // The page callback prints just two blank lines. The position's name and column heading depend
  // on the loop below, so header() adds them after each break.
  ListingFrame frame(s, c, {"Top 40 Points Report", kNarrow, c.weekText, 2},
                     "Printing Franchise Top 40 Points Report", [&] { s.reports.printColumn(1, "", true), s.reports.printColumn(1, "", true); });
  if (!frame.opened()) return frame.finish();
  ReportWriter& w = frame.w;
  if (c.paperSize == 1) w.condensedPrint(false);
  const LeagueState& L = s.league;
  const std::vector<RankBlock> blocks = ReadTopFortyPoints(s.store);
  PlayerColumnsLookup lookup(s.store);
  // Each position on pages of its own, its heading on every one.
  auto header = [&](int p) {
    // Four lines hold the position name, a blank, the column heading and a first player.
    frame.pages.needLines(4);
    w.printColumn(0, trimRight(L.positionNames[static_cast<size_t>(p)]), true);
    w.printColumn(1, "", true);
    kPointLeaders.printHeading(w);
  };
  for (int p = 1; p <= kRankedPositions && !w.aborted(); ++p) {
    int rank = 0;
    for (const RankedPlayer& r : blocks[static_cast<size_t>(p - 1)]) {
      if (w.aborted()) break;
      // Skipped before any page is asked for, so a position without a scoring player starts no
      // page and ranks stay consecutive.
      if (r.value == 0) continue;
      // Either a new position or a full page brings the heading. The order matters: room for one
      // line is only asked for when the position has not just started a page.
      if (frame.pages.pageForGroup(p) || frame.pages.needLines(1)) header(p);
      const PlayerColumns pc = lookup.of(r.name, r.position);
      // The franchise is the one in the player's record of the ending week; without one the column
      // stays blank.
      const int f = lookup.franchiseInWeek(c.weekText, r.name, r.position);
      kPointLeaders.printRow(w, {std::to_string(++rank), r.name, pc.team, pc.league,
                                 f >= 1 ? trimRight(FranchiseNameOf(L, f)) : "", fixedDecimalText(r.value, 0)});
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
  const ReportColumns halves[2] = {StatLeaderColumns(L, true), StatLeaderColumns(L, false)};
  const std::vector<RankBlock> blocks = ReadTopFortyStats(s.store);
  // The statistics are read once as a whole; each ranked player carries the offset of his own
  // values in them.
  const std::string data = ReadStatsData(s.store);
  PlayerColumnsLookup lookup(s.store);
  // Declared ahead of the frame because the page callback holds it by reference and titles each
  // page with the statistic being listed.
  int statistic = 1;
  ReportWriter& w = s.reports;
  ListingFrame frame(s, c, {"Top 40 Stat Report", kWide, c.weekText, 2},
                     "Printing Franchise Top 40 Stat Report", [&] {
                       w.printColumn(1, "", true);
                       w.printColumn(1, "", true);
                       const bool pitcher = statistic <= 14;
                       w.printColumn(0, StatisticName(L, statistic) + (pitcher ? " (PITCHING)" : " (HITTING)"), true);
                       w.printColumn(1, "", true);
                       halves[pitcher ? 0 : 1].printHeading(w);
                     });
  if (!frame.opened()) return frame.finish();
  for (statistic = 1; statistic <= kStatistics && !w.aborted(); ++statistic) {
    const bool pitcher = statistic <= 14;
    const int first = pitcher ? 1 : 15;
    const ReportColumns& columns = halves[pitcher ? 0 : 1];
    const StatColumn* stats = pitcher ? kPitchingStats : kHittingStats;
    int rank = 0;
    for (const RankedPlayer& r : blocks[static_cast<size_t>(statistic - 1)]) {
      if (w.aborted()) break;
      // Neither a zero nor the kUnrankedLow marker is a ranking, so such entries print nothing and
      // use up no rank.
      if (r.value == 0 || r.value == kUnrankedLow) continue;
      if (!frame.pages.pageForGroup(statistic)) frame.pages.needLines(1);
      const PlayerColumns pc = lookup.of(r.name, r.position);
      const StatValues v = StatValuesAt(data, r.offset);
      // The line stays open for the statistics that follow.
      columns.printRow(w, {std::to_string(++rank), r.name, pc.positionCode, pc.team, pc.league}, 0, false);
      int shown = 14;  // an unnamed user-defined statistic has no column
      // Trailing unnamed statistics are cut from the count, because the cell at shown - 1 ends the
      // line; if that one were skipped below, the line would stay open. With only the last
      // unnamed, shown becomes 13.
      while (shown > 12 && UserDefinedPlayType(first + shown - 1) && StatisticName(L, first + shown - 1).empty())
        --shown;
      for (int i = 0; i < shown; ++i) {
        const int k = first + i;
        // Still needed when the first user-defined statistic is unnamed but the second is named:
        // shown stays 14 and only the gap is skipped.
        if (UserDefinedPlayType(k) && StatisticName(L, k).empty()) continue;
        // Values are stored from statistic 1 at index 0. For a hitter's HR, i is 5, k is 15 + 5 =
        // 20 and the value is v[19].
        columns.print(w, kFirstStat + static_cast<size_t>(i),
                      fixedDecimalText(v[static_cast<size_t>(k - 1)], stats[i].decimals), 0, i == shown - 1);
      }
    }
    frame.progress(statistic, kStatistics);
  }
  w.condensedPrint(false);  // normal print before the closing form feed
  return frame.finish();
}

}  // namespace pn
