// The season statistics reports on a small league: the franchise history (report 26), the
// statistic details (27, 28), the weekly scoring reports (3, 4, 19) and the valuations (24, 25).
#include <gtest/gtest.h>

#include "league/league_files.h"
#include "league/stat_work_file.h"
#include "listings/franchise_history.h"
#include "support/roster_fixture.h"

namespace pn {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The line of a report that begins with `start`; empty when there is none.
std::string LineStarting(const std::string& text, const std::string& start) {
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.compare(0, start.size(), start) == 0) return line;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "";
}

using Stats = std::vector<std::pair<int, std::string>>;  // play type, quantity

class SeasonStats : public test::RosterFixture {
 protected:
  void SetUp() override {
    test::RosterFixture::SetUp();
    LeagueState& L = s().league;
    const char* names[] = {"Aces", "Bears", "Comets", "Dukes", "Eagles"};
    for (int i = 1; i <= 16; ++i) L.franchiseNames[static_cast<size_t>(i)] = i <= 5 ? names[i - 1] : "";
    L.franchiseCount = 5;
    table.assign(6, FranchiseTotals{});
    for (int f = 1; f <= 5; ++f) table[static_cast<size_t>(f)].franchise = f;
  }
  // A play record with statistics (and points, by play type, when given).
  void play(int week, const std::string& name, int position, int franchise, const std::string& status,
            const Stats& stats, const Stats& points = {}, const std::string& league = "AL") {
    PlayFile file(s().store);
    PlayRecord p;
    p.name = name;
    p.positionNumber = TwoDigits(position);
    p.positionCode = position == 1 ? "P" : "OF";
    p.franchise = franchise == 0 ? "" : TwoDigits(franchise);
    p.status = franchise == 0 ? "" : status;
    p.week = TwoDigits(week);
    p.league = league;
    p.teamCode = "NYY";
    for (const auto& [t, q] : stats) p.quantity[static_cast<size_t>(t)] = q;
    for (const auto& [t, q] : points) p.points[static_cast<size_t>(t)] = q;
    ASSERT_TRUE(file.add(p));
  }
  std::string run(ReportRoutine report, const std::string& week, ReportAnswers answers = {}) {
    keys("");
    ReportRunContext c;
    c.device = output::Disk;
    c.outputFile = "REPORT.PRN";
    c.weekText = week;
    c.totals = &table;
    c.visit = &visit;
    c.answers = answers;
    EXPECT_TRUE(report(s(), c));
    return test::readFile(s().path("REPORT.PRN"));
  }
  // The records of a statistics work file in index-2 order (franchise, name, position).
  std::vector<StatRecord> records(const char* file) {
    StatFile f(s().store, file);
    int st = 0;
    EXPECT_TRUE(f.work().open(st));
    std::vector<StatRecord> out;
    StatRecord r;
    for (Found e = f.first(StatIndex::FranchiseName); e.found; e = f.next(StatIndex::FranchiseName))
      if (f.read(e.record, r)) out.push_back(r);
    f.work().close();
    return out;
  }
  FranchiseTotalsTable table;
  ReportVisit visit;
};

// Innings add in thirds and the ERA comes from the summed earned runs and innings, not from
// the weekly ERAs; a player who moved keeps his earlier franchise's weeks there as released.
TEST_F(SeasonStats, FranchiseHistorySumsAndMoves) {
  namespace t = play_type;
  play(1, "PITCH, Pat", 1, 1, "1", {{t::InningsPitched, "5.2"}, {t::EarnedRuns, "4"}, {t::EarnedRunAverage, "6.35"}});
  play(2, "PITCH, Pat", 1, 1, "1", {{t::InningsPitched, "3.2"}, {t::EarnedRuns, "2"}, {t::EarnedRunAverage, "4.91"}});
  for (int w = 1; w <= 8; ++w) {
    play(w, "MOVER, Max", 2, w <= 4 ? 3 : 5, "1", {{t::AtBats, "4"}, {t::Singles, "1"}});
    play(w, "PITCH, Pat", 1, 1, w <= 2 ? "1" : "0", {});
  }
  ASSERT_TRUE(MAKEHIST(s(), "08"));
  const std::vector<StatRecord> r = records(kFranchiseHistoryFile);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].franchise + r[0].name + r[0].status, "01PITCH, Pat1");
  EXPECT_EQ(r[0].stat[t::InningsPitched], "9.1");
  EXPECT_EQ(r[0].stat[t::EarnedRunAverage], "5.79");
  EXPECT_EQ(r[0].kind, "1");
  // Released from the Comets after week 4, current with the Eagles from week 5.
  EXPECT_EQ(r[1].franchise + r[1].status + r[1].stat[t::AtBats] + "/" + r[1].stat[t::BattingAverage], "032" "16/0.2500");
  EXPECT_EQ(r[2].franchise + r[2].status + r[2].stat[t::AtBats], "051" "16");
  EXPECT_EQ(r[2].kind, "2");
}

// Ending week 1 reads only that week: every record is a current player's week-1 record.
TEST_F(SeasonStats, FranchiseHistoryOfTheFirstWeek) {
  play(1, "ABLE, Al", 3, 2, "0", {{play_type::AtBats, "3"}});
  play(2, "ABLE, Al", 3, 2, "1", {{play_type::AtBats, "5"}});
  ASSERT_TRUE(MAKEHIST(s(), "01"));
  const std::vector<StatRecord> r = records(kFranchiseHistoryFile);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].status + r[0].stat[play_type::AtBats], "13");
}

// The report: groups in the order current pitchers, released pitchers, current batters,
// released batters, each kind with one totals line over its current and released rows; a
// batter without at-bats has an AVG of 0.000; a franchise without a record its name only.
TEST_F(SeasonStats, FranchiseHistoryReport) {
  namespace t = play_type;
  play(1, "ZED, Zack", 1, 1, "1", {{t::InningsPitched, "2.1"}, {t::EarnedRuns, "1"}, {2, "3"}});
  play(1, "OLD, Otto", 1, 1, "1", {{t::InningsPitched, "1.2"}, {t::EarnedRuns, "2"}, {2, "1"}});
  play(1, "GONE, Gus", 4, 1, "1", {{t::AtBats, "4"}, {t::Singles, "2"}});
  play(2, "ZED, Zack", 1, 1, "1", {{t::InningsPitched, "3.1"}, {t::EarnedRuns, "0"}, {2, "2"}});
  play(2, "BAT, Bo", 5, 1, "0", {{t::AtBats, "4"}, {t::Singles, "1"}, {t::HomeRuns, "1"}});
  play(2, "NONE, Ned", 6, 1, "1", {});
  play(2, "GONE, Gus", 4, 2, "1", {{t::AtBats, "3"}});
  const std::string text = run(DETLHIST, "02");
  test::expectReportGolden("franchise_history", text);
  EXPECT_LT(text.find("CURRENT PITCHERS"), text.find("RELEASED PITCHERS"));
  EXPECT_LT(text.find("RELEASED PITCHERS"), text.find("CURRENT BATTERS"));
  EXPECT_LT(text.find("CURRENT BATTERS"), text.find("RELEASED BATTERS"));
}

// FRANHIST is built once per visit; a new ending week builds it again.
TEST_F(SeasonStats, FranchiseHistoryBuiltOncePerVisitAndWeek) {
  play(1, "ABLE, Al", 3, 2, "1", {{play_type::AtBats, "3"}});
  play(2, "ABLE, Al", 3, 2, "1", {{play_type::AtBats, "5"}});
  EXPECT_NE(run(DETLHIST, "01").find("ABLE, Al"), std::string::npos);
  play(1, "BAKER, Bo", 3, 2, "1", {{play_type::AtBats, "1"}});
  EXPECT_EQ(run(DETLHIST, "01").find("BAKER, Bo"), std::string::npos);
  visit.endingWeekChanged();
  const std::string text = run(DETLHIST, "02");
  EXPECT_NE(text.find("BAKER, Bo"), std::string::npos);
  EXPECT_NE(LineStarting(text, "ABLE, Al").find("     8"), std::string::npos);
  EXPECT_NE(text.find("Week 2 Ending"), std::string::npos);
}

}  // namespace
}  // namespace pn
