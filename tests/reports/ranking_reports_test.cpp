// The ranking builds and reports on small leagues of hand-made play records: who gets a place,
// who keeps it on a tie, the order of equal values, the work files' bytes, and when a visit
// builds a work file again.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "league/league_files.h"
#include "league/rankings.h"
#include "listings/ranking_reports.h"
#include "support/league_fixture.h"
#include "ui/report_text.h"

namespace pn {
namespace {

class Rankings : public test::LeagueFixture {
 protected:
  void SetUp() override {
    test::LeagueFixture::SetUp();
    emptyFile(slot::PlayFile);
    LeagueState& L = s().league;
    L.franchiseNames[1] = "Aces";
    L.franchiseNames[2] = "Bears";
    L.franchiseCount = 2;
    L.currentWeekText = "03";
    L.latestWeek = 3;
  }
  // A play record of a week with points (play type 2) and quantities given by play type.
  void play(const std::string& name, int position, int week, int points, const std::string& league = "AL",
            int franchise = 0, std::vector<std::pair<int, std::string>> quantities = {}) {
    PlayFile plays(s().store);
    PlayRecord r;
    r.name = name;
    r.positionCode = position == 1 ? "P" : "OF";
    r.franchise = franchise ? TwoDigits(franchise) : "";
    r.status = franchise ? "1" : "";
    r.week = TwoDigits(week);
    r.positionNumber = TwoDigits(position);
    r.league = league;
    r.teamCode = "";
    r.points[2] = std::to_string(points);
    for (const auto& [t, q] : quantities) r.quantity[static_cast<size_t>(t)] = q;
    ASSERT_TRUE(plays.add(r));
  }
  std::string report(ReportRoutine routine, int league = 3,
                     ReportVisit* visit = nullptr) {
    keys("");
    ReportRunContext c;
    c.device = output::Disk;
    c.outputFile = "RANK.PRN";
    c.weekText = "03";
    c.visit = visit;
    c.answers.league = league;
    EXPECT_TRUE(routine(s(), c));
    return test::readFile(s().path("RANK.PRN"));
  }
  std::vector<std::string> topTwentyNames() {
    std::vector<std::string> names;
    for (const TopTwentySlot& t : ReadTopTwenty(s().store))
      if (t.points != 0) names.push_back(t.name);
    return names;
  }
};

// Only players with points in the week rank; the list ends at the first empty slot; on a tie
// for the last slot the player met first (in name order) keeps it; a later week's points and
// another league's players do not count.
TEST_F(Rankings, TopTwentyTakesTheWeeksBestOnly) {
  play("ZERO, Zed", 3, 3, 0);
  play("MINUS, Max", 3, 3, -4);
  play("LATER, Lou", 3, 2, 90);
  play("NATIONAL, Ned", 3, 3, 80, "NL");
  play("ABLE, Al", 3, 3, 12, "AL", 1);
  play("BAKER, Bo", 1, 3, 30, "AL", 2);
  s().league.draftLeagues = "A";
  ASSERT_TRUE(BuildTopTwenty(s().store, s().dialogs, s().league, "03"));
  EXPECT_EQ(topTwentyNames(), (std::vector<std::string>{"BAKER, Bo", "ABLE, Al"}));
  const TopTwenty slots = ReadTopTwenty(s().store);
  EXPECT_EQ(slots[0].franchiseName, "Bears");
  EXPECT_EQ(slots[0].positionCode, "P");
  EXPECT_EQ(slots[1].points, 12);

  // Twenty-one scorers: the two at 5 tie for slot 20 and the first in name order keeps it.
  emptyFile(slot::PlayFile);
  for (int i = 0; i < 19; ++i) play("HIGH" + std::string(1, static_cast<char>('A' + i)) + ", Hy", 3, 3, 50 + i);
  play("TIED, Second", 3, 3, 5);
  play("TIED, First", 3, 3, 5);
  ASSERT_TRUE(BuildTopTwenty(s().store, s().dialogs, s().league, "03"));
  const std::vector<std::string> names = topTwentyNames();
  ASSERT_EQ(names.size(), 20u);
  EXPECT_EQ(names.back(), "TIED, First");

  // Without a draft-league setting every league ranks.
  play("NATIONAL, Ned", 3, 3, 80, "NL");
  ASSERT_TRUE(BuildTopTwenty(s().store, s().dialogs, s().league, "03"));
  EXPECT_EQ(topTwentyNames()[0], "HIGHS, Hy");
  s().league.draftLeagues = "B";
  ASSERT_TRUE(BuildTopTwenty(s().store, s().dialogs, s().league, "03"));
  EXPECT_EQ(topTwentyNames()[0], "NATIONAL, Ned");
}

// The Top Twenty follows the Weekly Winning Report on the same output, after its two blank
// lines, and the whole report ends with one form feed; the printer gets it condensed.
TEST_F(Rankings, TheTopTwentyContinuesReportOne) {
  play("ABLE, Al", 3, 3, 12, "AL", 1);
  play("ABLE, Al", 3, 1, 7, "AL", 1);
  FranchiseTotalsTable table(3);
  for (int f = 1; f <= 2; ++f) table[static_cast<size_t>(f)].franchise = f;
  keys("");
  ReportRunContext c;
  c.device = output::Printer;
  c.weekText = "03";
  c.totals = &table;
  ASSERT_TRUE(WeeklyWinningWithTopTwenty(s(), c));
  auto* printer = dynamic_cast<MemoryPrinter*>(s().printer.get());
  ASSERT_EQ(printer->jobs.size(), 1u);
  const std::string job = printer->jobs.back();
  const size_t winning = job.find("WEEKLY WINNING REPORT"), top = job.find("TOP TWENTY INDIVIDUAL PERFORMANCES FOR WEEK #3");
  ASSERT_NE(top, std::string::npos);
  EXPECT_LT(winning, top);
  EXPECT_EQ(job.find('\f'), job.rfind('\f'));       // one form feed, at the end
  EXPECT_NE(job.find("\x12\r\n\x0f\r\n"), std::string::npos);  // condensed again for the Top Twenty
  // The week's points and the season's (PLYRPONT over every week).
  std::string line(132, ' ');
  placeText(line, 22, "ABLE, Al");
  placeText(line, 44, "OF");
  placeText(line, 60, "AL");
  placeText(line, 63, "Aces");
  placeRight(line, 91, "12", 4);
  placeRight(line, 105, "19", 5);
  EXPECT_NE(job.find(trimRight(line)), std::string::npos) << job;
  EXPECT_EQ(job.substr(job.size() - 4), "\x12\r\n\f");
}

// The work files hold the layouts byte for byte: 16-bit little-endian numbers, 32-bit floats,
// blank-padded texts.
TEST_F(Rankings, WorkFileBytes) {
  play("ABLE, Al", 3, 3, 300, "AL", 1, {{1, "5.2"}, {3, "2"}, {11, "4"}});
  play("ABLE, Al", 3, 2, 2, "AL", 1, {{1, "3.2"}});
  ASSERT_TRUE(BuildTopTwenty(s().store, s().dialogs, s().league, "03"));
  const std::string twenty = test::readFile(s().path(kTopTwentyFile));
  ASSERT_EQ(twenty.size(), 20u * 58u);
  EXPECT_EQ(twenty.substr(0, 20), "ABLE, Al            ");
  EXPECT_EQ(twenty.substr(20, 2), std::string("\x03\x00", 2));
  EXPECT_EQ(twenty.substr(22, 2), std::string("\x2c\x01", 2));  // 300
  EXPECT_EQ(twenty.substr(24, 2), "OF");
  EXPECT_EQ(twenty.substr(36, 22), "ALAces                ");
  EXPECT_EQ(twenty.substr(58 + 22, 2), std::string("\0\0", 2));  // an empty slot: 0 points

  auto floatAt = [](const std::string& b, size_t at) {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return std::bit_cast<float>(u);
  };
  ASSERT_TRUE(BuildTopFortyPoints(s().store, s().dialogs, 3));
  const std::string points = test::readFile(s().path(kTopFortyPointsFile));
  ASSERT_EQ(points.size(), 18u * 40u * 30u);
  const size_t block3 = 2 * 1200;
  EXPECT_EQ(points.substr(block3, 22), "ABLE, Al            03");
  EXPECT_EQ(floatAt(points, block3 + 22), 302.0f);
  EXPECT_EQ(points.substr(block3 + 26, 4), std::string(4, '\0'));

  ASSERT_TRUE(BuildTopFortyStats(s().store, s().dialogs, 3));
  const std::string stats = test::readFile(s().path(kTopFortyStatsFile));
  const std::string data = test::readFile(s().path(kTopFortyStatsData));
  ASSERT_EQ(stats.size(), 28u * 40u * 30u);
  ASSERT_EQ(data.size(), 112u);
  // Innings are added in thirds: 5.2 + 3.2 = 9.1; ERA from the sums: 4 earned runs in 9 1/3.
  EXPECT_FLOAT_EQ(floatAt(data, 0), 9.1f);
  EXPECT_FLOAT_EQ(floatAt(data, 8 * 4), 3.8572f);
  EXPECT_EQ(stats.substr(0, 22), "ABLE, Al            03");
  EXPECT_FLOAT_EQ(floatAt(stats, 22), 9.1f);
  EXPECT_EQ(stats.substr(26, 4), std::string(4, '\0'));  // offset 0 in TOP40ST.DAT
  // An empty lower-is-better record holds 999999: BB's second record.
  EXPECT_EQ(floatAt(stats, 2 * 1200 + 30 + 22), 999999.0f);
}

TEST(OrderTiesByName, EachRunOfEqualValuesInNameOrder) {
  RankBlock b{};
  const std::pair<const char*, float> in[] = {{"SMITH", 9}, {"JONES", 7}, {"ADAMS", 7}, {"BROWN", 7},
                                              {"ZED", 5},   {"COLE", 6}};
  for (size_t i = 0; i < std::size(in); ++i) b[i] = {in[i].first, "03", in[i].second, 0};
  OrderTiesByName(b);
  const char* want[] = {"SMITH", "ADAMS", "BROWN", "JONES", "ZED", "COLE"};
  for (size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(b[i].name, want[i]) << i;
  EXPECT_EQ(b[6].name, "");
}

// Forty-one scorers of a position: on a tie for record 40 the one met first keeps it; equal
// totals print in name order; the league answer leaves the other league out.
TEST_F(Rankings, TopFortyPointsTiesAndLeague) {
  for (int i = 0; i < 39; ++i) play("P" + std::to_string(100 + i) + ", Al", 5, 1, 100 + i / 2);
  play("TIED, Bob", 5, 2, 10);
  play("TIED, Abe", 5, 2, 10);
  play("NATIONAL, Ned", 5, 3, 999, "NL");
  const std::string all = report(TopFortyPointsReport, 3);
  EXPECT_NE(all.find("NATIONAL, Ned"), std::string::npos);
  const std::string american = report(TopFortyPointsReport, 1);
  EXPECT_EQ(american.find("NATIONAL, Ned"), std::string::npos);
  EXPECT_NE(american.find("40   TIED, Abe"), std::string::npos);
  EXPECT_EQ(american.find("TIED, Bob"), std::string::npos);
  EXPECT_LT(american.find("P136, Al"), american.find("P137, Al"));  // both 118
  EXPECT_LT(american.find("P138, Al"), american.find("P136, Al"));  // 119 first
}

// A pitcher without walks is not ranked in BB, while a hitter's zeros never rank in a
// lower-is-better statistic; unfilled 999999 records are not printed; an unnamed user-defined
// statistic has no column and no heading.
TEST_F(Rankings, TopFortyStatsExcludesZerosAndUnnamedColumns) {
  play("WILD, Will", 1, 1, 1, "AL", 0, {{1, "6.0"}, {3, "5"}, {13, "2"}, {14, "3"}});
  play("PERFECT, Pat", 1, 1, 1, "AL", 0, {{1, "7.0"}, {3, "0"}});
  play("HITTER, Hal", 3, 1, 1, "AL", 0, {{16, "4"}, {17, "2"}});
  s().league.playTypeNames[13] = "Holds";
  s().league.playTypeNames[14] = "";
  const std::string text = report(TopFortyStatsReport);
  const size_t bb = text.find("BB (PITCHING)"), sv = text.find("(PITCHING)", bb + 14);
  ASSERT_NE(bb, std::string::npos);
  const std::string bbPage = text.substr(bb, sv - bb);
  EXPECT_NE(bbPage.find("WILD, Will"), std::string::npos);
  EXPECT_EQ(bbPage.find("PERFECT, Pat"), std::string::npos);
  EXPECT_EQ(bbPage.find("HITTER, Hal"), std::string::npos);
  EXPECT_EQ(text.find("999999"), std::string::npos);
  // "Holds" ends the pitching heading; statistic 14 has no name, so nothing follows it.
  EXPECT_NE(text.find("   NH Holds" + std::string(132 - 126, ' ') + "\r\n"), std::string::npos);
  const size_t line = text.find("  1  WILD, Will");
  ASSERT_NE(line, std::string::npos);
  const std::string row = text.substr(line, text.find("\r\n", line) - line);
  EXPECT_EQ(row.substr(121), "    2      ");  // statistic 13 at columns 122-126, no 14
  // The hitting heading has neither 27 nor 28.
  EXPECT_NE(text.find("    RS     E" + std::string(132 - 119, ' ') + "\r\n"), std::string::npos);
}

// On the printer the stat leaders are condensed on 8 1/2 x 11 paper only, and normal print comes
// back before the closing form feed.
TEST_F(Rankings, TheStatLeadersOnThePrinter) {
  play("ABLE, Al", 3, 1, 50, "AL", 0, {{16, "3"}});
  auto job = [&](int paper) {
    keys("");
    ReportRunContext c;
    c.device = output::Printer;
    c.weekText = "03";
    c.paperSize = paper;
    EXPECT_TRUE(TopFortyStatsReport(s(), c));
    return dynamic_cast<MemoryPrinter*>(s().printer.get())->jobs.back();
  };
  const std::string letter = job(1), wide = job(2);
  EXPECT_EQ(letter.substr(0, 3), "\x0f\r\n");
  EXPECT_EQ(wide.find('\x0f'), std::string::npos);
  EXPECT_NE(letter.find("\x12\r\n\f"), std::string::npos);
}

// A visit keeps a Top 40 work file for the same league answer and builds it again for another.
TEST_F(Rankings, AVisitBuildsAgainOnlyForAnotherLeague) {
  play("ABLE, Al", 3, 1, 50, "AL", 0, {{16, "3"}});
  play("NATIONAL, Ned", 3, 1, 60, "NL", 0, {{16, "4"}});
  ReportVisit visit;
  ASSERT_NE(report(TopFortyPointsReport, 1, &visit).find("ABLE, Al"), std::string::npos);
  // The work file emptied behind the visit's back: the same answer prints it as it stands.
  test::writeFile(s().path(kTopFortyPointsFile), std::string(18 * 1200, '\0'));
  EXPECT_EQ(report(TopFortyPointsReport, 1, &visit).find("ABLE, Al"), std::string::npos);
  const std::string both = report(TopFortyPointsReport, 3, &visit);
  EXPECT_NE(both.find("ABLE, Al"), std::string::npos);
  EXPECT_NE(both.find("NATIONAL, Ned"), std::string::npos);

  test::writeFile(s().path(kTopFortyStatsFile), "");
  ASSERT_NE(report(TopFortyStatsReport, 3, &visit).find("ABLE, Al"), std::string::npos);
  test::writeFile(s().path(kTopFortyStatsFile), std::string(28 * 1200, '\0'));
  EXPECT_EQ(report(TopFortyStatsReport, 3, &visit).find("ABLE, Al"), std::string::npos);
  EXPECT_NE(report(TopFortyStatsReport, 2, &visit).find("NATIONAL, Ned"), std::string::npos);
}

// Esc during a build, answered Yes: no report, and the visit builds again next time.
TEST_F(Rankings, AnAbortedBuildIsBuiltAgain) {
  play("ABLE, Al", 3, 1, 50);
  ReportVisit visit;
  keys("<!Esc>Y<Enter>");
  ReportRunContext c;
  c.device = output::Disk;
  c.outputFile = "RANK.PRN";
  c.weekText = "03";
  c.visit = &visit;
  EXPECT_FALSE(TopFortyPointsReport(s(), c));
  EXPECT_FALSE(visit[ReportWork::TopFortyPoints].built);
  EXPECT_FALSE(s().fileExists("RANK.PRN"));
  EXPECT_NE(report(TopFortyPointsReport, 3, &visit).find("ABLE, Al"), std::string::npos);
}

}  // namespace
}  // namespace pn
