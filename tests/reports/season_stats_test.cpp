// The season statistics reports on a small league: the franchise history (report 26), the
// statistic details (27, 28), the weekly scoring reports (3, 4, 19) and the valuations (24, 25).
#include <gtest/gtest.h>

#include "league/league_files.h"
#include "league/stat_work_file.h"
#include "listings/franchise_history.h"
#include "listings/scoring_reports.h"
#include "listings/stat_detail.h"
#include "listings/valuation_reports.h"
#include "reports/report_table.h"
#include "support/roster_fixture.h"

namespace pn {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The line of a report that begins with `start`, without its trailing blanks; empty when there
// is none.
std::string LineStarting(const std::string& text, const std::string& start) {
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.compare(0, start.size(), start) == 0) return line.substr(0, line.find_last_not_of(" \r") + 1);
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
  void player(const std::string& name, int position, const std::string& league, const std::string& value = "0") {
    PlayerFile players(s().store);
    PlayerRecord p;
    p.name = name;
    p.positionCode = position == 1 ? "P" : "OF";
    p.team = league == "AL" ? "Yankees" : "Mets";
    p.drafted = "0";
    p.positionNumber = TwoDigits(position);
    p.league = league;
    p.teamCode = league == "AL" ? "NYY" : "NYM";
    p.value = value;
    ASSERT_TRUE(players.add(p));
  }
  static ReportBits Positions(std::initializer_list<int> list) {
    ReportBits b;
    for (int p : list) b.set(p);
    return b;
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

// The earlier weeks go on in week order whatever order the file holds them in: each sum is
// rounded to the play type's decimals as it goes, so 0.4 + 0.4 + 0.6 is 2 with no decimals, where
// 0.4 + 0.6 + 0.4 would be 1.
TEST_F(SeasonStats, FranchiseHistoryAddsTheEarlierWeeksInWeekOrder) {
  s().league.playTypeDecimals[2] = 0;
  play(3, "ABLE, Al", 1, 2, "1", {{2, "0.4"}});
  play(2, "ABLE, Al", 1, 2, "1", {{2, "0.6"}});
  play(1, "ABLE, Al", 1, 2, "1", {{2, "0.4"}});
  ASSERT_TRUE(MAKEHIST(s(), "03"));
  const std::vector<StatRecord> r = records(kFranchiseHistoryFile);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].stat[2], "2");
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
  ForgetWorkFiles(visit, WorkKeep::Week);
  const std::string text = run(DETLHIST, "02");
  EXPECT_NE(text.find("BAKER, Bo"), std::string::npos);
  EXPECT_NE(LineStarting(text, "ABLE, Al").find("     8"), std::string::npos);
  EXPECT_NE(text.find("Week 2 Ending"), std::string::npos);
}

// Report 3: starters on the left and the bench on the right of the same lines, each with the
// week's points and the season's up to the ending week; the week totals under each side.
TEST_F(SeasonStats, PlayerScoringReport) {
  for (int f = 2; f <= 5; ++f) s().league.franchiseNames[static_cast<size_t>(f)] = "";
  s().league.franchiseCount = 1;
  play(1, "ABLE, Al", 3, 1, "1", {}, {{17, "4"}});
  play(2, "ABLE, Al", 3, 1, "1", {}, {{17, "6"}, {20, "5"}});
  play(2, "BAKER, Bo", 1, 1, "1", {}, {{1, "3"}});
  play(2, "CASH, Cy", 4, 1, "0", {}, {{17, "2"}});
  const std::string text = run(PlayerScoringReport, "02");
  test::expectReportGolden("player_scoring", text);
  EXPECT_EQ(LineStarting(text, "BAKER, Bo"), "BAKER, Bo             P        3     3    CASH, Cy              OF       2     2");
}

// Report 4: a play is listed when it has a quantity and points, or with 0 points when they are
// shown; the work file is built again only for the other show-zero answer; an odd count leaves
// the last franchise alone on the left.
TEST_F(SeasonStats, ScoringPlays) {
  play(1, "ABLE, Al", 1, 1, "1", {{2, "3"}, {3, "0"}, {4, "2"}}, {{2, "0"}, {4, "6"}});
  play(1, "EAST, Ed", 3, 5, "1", {{17, "1"}}, {{17, "2"}});
  ReportAnswers a;
  a.showZeroPointPlays = false;
  std::string text = run(ScoringPlaysReport, "01", a);
  EXPECT_EQ(Count(text, "ABLE, Al"), 1u);
  EXPECT_NE(text.find("Total Plays = 1"), std::string::npos);
  // Franchise 5 is alone on the left: its banner, no right side.
  const std::string eagles = LineStarting(text, "EAST, Ed");
  EXPECT_EQ(eagles.find_last_not_of(' '), 64u) << eagles;
  EXPECT_EQ(Count(text, "****** FRANCHISE: "), 5u);
  play(1, "LATE, Lou", 2, 1, "1", {{17, "1"}}, {{17, "1"}});
  EXPECT_EQ(run(ScoringPlaysReport, "01", a).find("LATE, Lou"), std::string::npos);  // not built again
  a.showZeroPointPlays = true;
  text = run(ScoringPlaysReport, "01", a);
  EXPECT_NE(text.find("LATE, Lou"), std::string::npos);
  EXPECT_EQ(Count(text, "ABLE, Al"), 2u);  // the 3 strike-outs at 0 points too, never the 0 walks
  test::expectReportGolden("scoring_plays", text);
}

// Report 19: free agents of the chosen league and positions who scored, week by week on two
// lines with the season total.
TEST_F(SeasonStats, NonDraftedScoringPlayers) {
  emptyFile(slot::PlayerFile);
  player("ALPHA, Al", 2, "AL");
  player("BETA, Bo", 2, "NL");
  player("ZERO, Zed", 2, "AL");
  player("TAKEN, Ty", 2, "AL");
  player("PITCH, Pe", 1, "AL");
  play(1, "ALPHA, Al", 2, 0, "", {}, {{17, "4"}});
  play(14, "ALPHA, Al", 2, 0, "", {}, {{17, "3"}});
  play(1, "BETA, Bo", 2, 0, "", {}, {{17, "4"}});
  play(1, "ZERO, Zed", 2, 0, "", {}, {{17, "0"}});
  play(2, "TAKEN, Ty", 2, 1, "1", {}, {{17, "9"}});
  play(1, "PITCH, Pe", 1, 0, "", {}, {{1, "9"}});
  ReportAnswers a;
  a.league = 1;
  a.positions = Positions({2});
  const std::string text = run(NonDraftedScoringReport, "02", a);
  test::expectReportGolden("non_drafted_scoring", text);
  for (const char* absent : {"BETA", "ZERO", "TAKEN", "PITCH"}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

// Report 27: DRFTSTAT sums every week of a player up to the ending week under his franchise of
// that week; the totals lines equal the rows above them (IP in thirds, ERA and AVG from the sums).
TEST_F(SeasonStats, DraftedStatDetail) {
  namespace t = play_type;
  play(1, "PITCH, Pat", 1, 1, "1", {{t::InningsPitched, "5.2"}, {t::EarnedRuns, "4"}, {t::EarnedRunAverage, "6.35"}});
  play(2, "PITCH, Pat", 1, 1, "1", {{t::InningsPitched, "3.2"}, {t::EarnedRuns, "2"}, {t::EarnedRunAverage, "4.91"}});
  play(2, "ARM, Abe", 1, 1, "0", {{t::InningsPitched, "1.1"}, {t::EarnedRuns, "1"}});
  play(1, "MOVER, Max", 2, 3, "1", {{t::AtBats, "4"}, {t::Singles, "1"}});
  play(2, "MOVER, Max", 2, 1, "1", {{t::AtBats, "4"}, {t::HomeRuns, "2"}});
  play(2, "BAT, Bo", 3, 1, "1", {{t::AtBats, "2"}, {t::Doubles, "1"}});
  const std::string text = run(DraftedStatDetailReport, "02");
  const std::vector<StatRecord> r = records(kDraftedStatFile);
  ASSERT_EQ(r.size(), 4u);
  const StatRecord& pat = r[3];
  EXPECT_EQ(pat.stat[t::InningsPitched] + " " + pat.stat[t::EarnedRunAverage], "9.1 5.79");
  const StatRecord& max = r[2];
  EXPECT_EQ(max.franchise + " " + max.stat[t::AtBats] + " " + max.stat[t::BattingAverage], "01 8 0.375");
  test::expectReportGolden("drafted_stat_detail", text);
}

// Report 28: only the chosen positions and league; a position without players still takes its
// two blank lines; other answers later in the visit print from the same NDRFSTAT.
TEST_F(SeasonStats, NonDraftedStatDetail) {
  emptyFile(slot::PlayerFile);
  player("ALPHA, Al", 1, "AL");
  player("BETA, Bo", 1, "NL");
  player("GAMMA, Gus", 2, "AL");
  play(1, "ALPHA, Al", 1, 0, "", {{play_type::InningsPitched, "2.1"}});
  play(1, "BETA, Bo", 1, 0, "", {{play_type::InningsPitched, "1.0"}});
  play(1, "GAMMA, Gus", 2, 0, "", {{play_type::AtBats, "3"}, {play_type::Singles, "1"}});
  play(1, "TAKEN, Ty", 1, 2, "1", {{play_type::InningsPitched, "4.0"}});
  ReportAnswers a;
  a.league = 1;
  a.positions = Positions({1, 3});
  const std::string text = run(NonDraftedStatDetailReport, "01", a);
  test::expectReportGolden("non_drafted_stat_detail", text);
  for (const char* absent : {"BETA", "GAMMA", "TAKEN"}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
  play(1, "DELTA, Di", 2, 0, "", {{play_type::AtBats, "1"}});
  a.league = 3;
  a.positions = Positions({2});
  const std::string later = run(NonDraftedStatDetailReport, "01", a);
  EXPECT_NE(later.find("GAMMA, Gus"), std::string::npos);
  EXPECT_EQ(later.find("DELTA, Di"), std::string::npos);  // built once in the visit
  a.positions = Positions({4});
  EXPECT_NE(run(NonDraftedStatDetailReport, "01", a).find("No free agent of the positions and league chosen."),
            std::string::npos);
}

// Report 24: pairs of franchises side by side; an odd count leaves the last pair with its left
// side only; a pair that fits on a page but not on what is left of it starts a new page.
TEST_F(SeasonStats, DraftedValuation) {
  emptyFile(slot::PlayerFile);
  player("ABLE, Al", 2, "AL", "1500");
  play(1, "ABLE, Al", 2, 1, "1", {});
  for (int i = 0; i < 12; ++i) play(1, "BEE" + std::to_string(10 + i), 3, 3, "1", {});
  for (int i = 0; i < 15; ++i) play(1, "DEE" + std::to_string(10 + i), 3, 4, "1", {});
  play(1, "EVE, Ed", 2, 5, "1", {});
  const std::string text = run(DraftedValuationReport, "01");
  test::expectReportGolden("drafted_valuation", text);
  EXPECT_EQ(Count(text, "** Eagles **"), 1u);
  EXPECT_EQ(Count(text, "Player                Posn  MLB Team   / Lg         Value"), 5u);
  EXPECT_NE(LineStarting(text, "ABLE, Al").find("1,500"), std::string::npos);
  // On the printer, whose lines are counted: the pair of 12 and 15 players needs 20 lines, more
  // than the 16 left after the first pair on a page of 30, so it starts page 2.
  s().league.linesPerPage = 30;
  ReportRunContext c;
  c.device = output::Printer;
  c.visit = &visit;
  keys("");
  ASSERT_TRUE(DraftedValuationReport(s(), c));
  const std::string& printed = static_cast<MemoryPrinter&>(*s().printer).received;
  EXPECT_LT(printed.find("Page: 2"), printed.find("** Comets **"));
  EXPECT_GT(printed.find("Page: 2"), printed.find("** Aces **"));
}

// PLYRVALU.RPT: each position's block by value, equal values in name order, unused records as
// zero bytes (before the named players of value 0).
TEST(ValueRanking, EqualValuesInNameOrder) {
  auto rank = [](const char* name, int32_t value) {
    ValueRank r;
    const std::string padded = padRight(name, 20);
    std::copy(padded.begin(), padded.begin() + 20, r.name.begin());
    r.value = value;
    return r;
  };
  std::vector<ValueRank> block = {rank("CRUZ", 5), rank("ABLE", 5), ValueRank{}, rank("ZED", 0), rank("BEE", 9), rank("ADAM", 0)};
  OrderValueRanking(block);
  std::string order;
  for (const ValueRank& r : block) order += (r.name[0] ? std::string(r.name.data(), 4) : std::string("----")) + ",";
  EXPECT_EQ(order, "BEE ,ABLE,CRUZ,----,ADAM,ZED ,");
}

// Report 25 without zero values leaves those players out but they keep their turn on the left
// or right; by position the players come by value, ties in name order.
TEST_F(SeasonStats, NonDraftedValuation) {
  emptyFile(slot::PlayerFile);
  player("ABLE, Al", 2, "AL", "10");
  player("BAKER, Bo", 2, "AL", "0");
  player("CRUZ, Cy", 2, "AL", "12");
  player("DRAFTED, Di", 2, "AL", "50");
  player("EVANS, Ed", 2, "AL", "10");
  play(1, "DRAFTED, Di", 2, 1, "1", {});
  ReportAnswers a;
  a.order = 1;
  a.showZeroValues = false;
  std::string text = run(NonDraftedValuationReport, "01", a);
  test::expectReportGolden("non_drafted_valuation_name", text);
  // ABLE left, BAKER (0) would be right, CRUZ left on a new line, DRAFTED skipped, EVANS left.
  EXPECT_EQ(LineStarting(text, "ABLE, Al").find("BAKER"), std::string::npos);
  EXPECT_TRUE(LineStarting(text, "CRUZ, Cy").size() < 70);
  a.order = 2;
  a.showZeroValues = true;
  text = run(NonDraftedValuationReport, "01", a);
  test::expectReportGolden("non_drafted_valuation_position", text);
  EXPECT_LT(text.find("CRUZ, Cy"), text.find("ABLE, Al"));
  EXPECT_LT(text.find("ABLE, Al"), text.find("EVANS, Ed"));
  EXPECT_LT(text.find("EVANS, Ed"), text.find("BAKER, Bo"));
}

// A position of more players than a ranking block holds is refused, naming the position, and
// leaves no ranking file (a block of two here, so the fixture stays small).
TEST_F(SeasonStats, ValueRankingRefusesAnOverfullPosition) {
  emptyFile(slot::PlayerFile);
  for (int i = 0; i < 3; ++i) player("P" + std::to_string(10 + i), 3, "AL", "1");
  keys("xxx<Dump><F10>");
  EXPECT_FALSE(BuildValueRanking(s(), kValueRankingFile, 2));
  EXPECT_TRUE(shown(0, "More than 2 players at position")) << (dumps.empty() ? "" : dumps[0]);
  EXPECT_FALSE(std::filesystem::exists(s().path(kValueRankingFile)));
}

// Esc confirmed during a build ends the report without printing and leaves its flag unset, so
// the next run builds again; the franchise history's half-made file is deleted.
TEST_F(SeasonStats, AbortedBuildsPrintNothing) {
  play(1, "ABLE, Al", 3, 2, "1", {{play_type::AtBats, "3"}}, {{play_type::AtBats, "1"}});
  play(1, "FREE, Fay", 3, 0, "", {{play_type::AtBats, "3"}});
  struct Case {
    ReportRoutine report;
    ReportWork flag;
  } cases[] = {{DETLHIST, ReportWork::FranchiseHistory},
               {ScoringPlaysReport, ReportWork::ScoringPlays},
               {NonDraftedStatDetailReport, ReportWork::UndraftedDetail}};
  for (const Case& k : cases) {
    keys("<!Esc>y<Enter>");
    ReportRunContext c;
    c.device = output::Disk;
    c.outputFile = "ABORTED.PRN";
    c.weekText = "01";
    c.visit = &visit;
    c.answers.positions = Positions({3});
    EXPECT_FALSE(k.report(s(), c));
    EXPECT_FALSE(visit[k.flag].built);
    EXPECT_FALSE(std::filesystem::exists(s().path("ABORTED.PRN")));
  }
  EXPECT_FALSE(std::filesystem::exists(s().path("FRANHIST.DAT")));
}

// Report 27 without a drafted player in the ending week ends normally, saying so.
TEST_F(SeasonStats, DraftedStatDetailWithoutPlayers) {
  play(1, "FREE, Fay", 3, 0, "", {{play_type::AtBats, "3"}});
  EXPECT_NE(run(DraftedStatDetailReport, "01").find("No franchise has players in this week."), std::string::npos);
}

}  // namespace
}  // namespace pn
