// The standings reports on a small league: eight franchises in two system divisions, three weeks
// played of a 26-week season with playoffs in weeks 24-26.
#include <gtest/gtest.h>

#include "league/standings.h"
#include "listings/standings_reports.h"
#include "support/league_fixture.h"
#include "ui/report_text.h"

namespace pn {
namespace {

class StandingsReports : public test::LeagueFixture {
 protected:
  void SetUp() override {
    test::LeagueFixture::SetUp();
    LeagueState& L = s().league;
    // Franchise 3 has a name of the full 20 characters and 10000 points in week 1.
    nameFranchises({"Aces", "Bears", "Fort Wayne Kekiongas", "Dukes", "Eagles", "Foxes", "Giants", "Hawks"});
    L.divisionMode = 1;
    L.divisionNames[1] = "Eastern Division";
    L.divisionNames[2] = "Western Division";
    L.firstPlayoffWeek = 24;
    L.lastPlayoffWeek = 26;
    L.currentWeekText = "04";
    L.latestWeek = 4;
    const int points[8][3] = {{120, 95, 101}, {88, 110, 101}, {10000, 70, 90}, {75, 75, 60},
                              {95, 120, 88},  {60, 99, 130},  {101, 101, 77}, {101, 64, 120}};
    table.assign(9, FranchiseTotals{});
    for (int f = 1; f <= 8; ++f) {
      FranchiseTotals& t = table[static_cast<size_t>(f)];
      t.franchise = f;
      t.division = f % 2 ? 1 : 2;
      for (int w = 1; w <= 3; ++w) {
        t.starting[static_cast<size_t>(w)] = points[f - 1][w - 1];
        t.nonStarting[static_cast<size_t>(w)] = 3 * f + w;
        t.pointsFor += points[f - 1][w - 1];
        t.nonStartingSum += 3 * f + w;
      }
    }
  }
  ReportRunContext context(int device, const std::string& file) {
    ReportRunContext c;
    c.device = device;
    c.outputFile = file;
    c.weekText = "03";
    c.totals = &table;
    return c;
  }
  // Runs a report to disk and to the printer; both forms go to their goldens.
  void bothForms(ReportRoutine report, const std::string& file,
                 const std::string& golden) {
    keys("");
    ReportRunContext disk = context(output::Disk, file);
    ASSERT_TRUE(report(s(), disk));
    test::expectReportGolden(golden, test::readFile(s().path(file)));
    ReportRunContext printer = context(output::Printer, "");
    ASSERT_TRUE(report(s(), printer));
    auto* p = dynamic_cast<MemoryPrinter*>(s().printer.get());
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->jobs.empty());
    test::expectReportGolden(golden + "_printer", p->jobs.back());
  }
  FranchiseTotalsTable table;
};

TEST_F(StandingsReports, WeeklyLeagueSummaryByDivision) {
  bothForms(WeeklyLeagueSummary, "WEEKSUMM.PRN", "weekly_league_summary");
}

TEST_F(StandingsReports, SeasonStandings) {
  bothForms(SeasonStandingsReport, "SEASSTND.PRN", "season_standings");
}

TEST_F(StandingsReports, DivisionStandings) {
  bothForms(DivisionStandingsReport, "DIVSTAND.PRN", "division_standings");
}

// The report leaves the visit's table as it found it: a later report sees the loaded totals.
TEST_F(StandingsReports, TheVisitsTableIsNotChanged) {
  const FranchiseTotalsTable before = table;
  keys("");
  ReportRunContext c = context(output::Disk, "WEEKSUMM.PRN");
  c.answers.reflectPlayoffs = true;
  ASSERT_TRUE(WeeklyLeagueSummary(s(), c));
  EXPECT_EQ(table, before);
}

TEST_F(StandingsReports, DivisionStandingsWithoutDivisionsPrintNothing) {
  s().league.divisionMode = 0;
  keys("");
  ReportRunContext c = context(output::Disk, "DIVSTAND.PRN");
  EXPECT_FALSE(DivisionStandingsReport(s(), c));
  EXPECT_FALSE(s().fileExists("DIVSTAND.PRN"));
}

// Without divisions the summary shows the league standings; an odd league on system schedules
// has no results block.
TEST_F(StandingsReports, WeeklyLeagueSummaryWithoutDivisions) {
  s().league.divisionMode = 0;
  keys("");
  ReportRunContext c = context(output::Disk, "WEEKSUMM.PRN");
  ASSERT_TRUE(WeeklyLeagueSummary(s(), c));
  test::expectReportGolden("weekly_league_summary_league", test::readFile(s().path("WEEKSUMM.PRN")));

  s().league.franchiseNames[8] = "";
  s().league.franchiseCount = 7;
  table.pop_back();
  ASSERT_TRUE(WeeklyLeagueSummary(s(), c));
  const std::string odd = test::readFile(s().path("WEEKSUMM.PRN"));
  EXPECT_NE(odd.find("Franchise              Wins"), std::string::npos);
  EXPECT_EQ(odd.find("HEAD TO HEAD RESULTS"), std::string::npos);
}

// The weekly winning report: no form feed at the end (what follows continues on the output, which
// the caller ends), condensed on the printer; an abort shortens it but it still counts as run.
TEST_F(StandingsReports, WeeklyWinningReport) {
  keys("");
  ReportRunContext disk = context(output::Disk, "WEEKWIN.PRN");
  ASSERT_TRUE(WeeklyWinningReport(s(), disk));
  s().reports.endReport();
  test::expectReportGolden("weekly_winning", test::readFile(s().path("WEEKWIN.PRN")));

  ReportRunContext printer = context(output::Printer, "");
  ASSERT_TRUE(WeeklyWinningReport(s(), printer));
  s().reports.endReport();
  const std::string job = dynamic_cast<MemoryPrinter*>(s().printer.get())->jobs.back();
  EXPECT_EQ(job.front(), '\x0f');
  EXPECT_EQ(job.find('\f'), std::string::npos);
  EXPECT_EQ(job.substr(job.size() - 3), "\x12\r\n");

  keys("<!Esc>Y<Enter>");
  ASSERT_TRUE(WeeklyWinningReport(s(), disk));
  s().reports.endReport();
  EXPECT_EQ(test::readFile(s().path("WEEKWIN.PRN")).find("Hawks"), std::string::npos);
}

// The championship week of the season's last week: no right dashes, and the champion (the first
// finalist, as no final points are in) centred at column 70 beside the final.
TEST_F(StandingsReports, TheLastWeekShowsTheChampionAndNoRightSide) {
  keys("");
  ReportRunContext c = context(output::Disk, "WEEKSUMM.PRN");
  c.weekText = "26";
  c.answers.reflectPlayoffs = true;
  ASSERT_TRUE(WeeklyLeagueSummary(s(), c));
  const std::string text = test::readFile(s().path("WEEKSUMM.PRN"));
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  size_t dashes = 0;
  while (dashes < lines.size() && lines[dashes].rfind(std::string(48, '-'), 0) != 0) ++dashes;
  ASSERT_LT(dashes + 1, lines.size());
  EXPECT_EQ(lines[dashes - 1].substr(69, 39), "            League Champion            ");
  EXPECT_EQ(lines[dashes].find_first_not_of(' ', 48), std::string::npos);  // no right dashes
  const std::string& final = lines[dashes + 1];
  const std::string first = final.substr(0, final.find("  "));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(final.substr(69, 39), centreText(first, 39));
  EXPECT_EQ(lines[dashes + 2].find_first_not_of(' '), std::string::npos);  // one final, one line
}

// ---- The results and matchups block ----------------------------------------------------------

struct SummaryCase {
  const char* what;
  int week;
  bool reflect;
  std::string leftTitle, rightTitle;
  std::vector<std::string> left, right;
  std::string champion;
};

TEST_F(StandingsReports, ScheduleSummaryBlock) {
  LeagueState& L = s().league;
  L.seasonLength = 5;
  L.firstPlayoffWeek = 4;
  L.lastPlayoffWeek = 5;
  SeasonSchedule season{};
  season[1] = season[2] = season[3] = "0102030405060708";
  season[4] = "0108";
  season[5] = "0201";
  PlayoffSchedule playoffs{"", "03050407", "0304"};
  FranchiseTotalsTable t(9);
  for (int f = 1; f <= 8; ++f) {
    t[static_cast<size_t>(f)].franchise = f;
    for (int w = 1; w <= 5; ++w) t[static_cast<size_t>(f)].starting[static_cast<size_t>(w)] = 10 * f + w;
  }
  t[3].starting[3] = 10000;
  t[3].starting[5] = t[4].starting[5] = 50;  // a tied final
  // The 20-character name ends at 20; its 10000 points end at 26, taking one blank to the left.
  const SummaryCase cases[] = {
      {"a regular week: the next week's matchups beside it", 3, false,
       "              HEAD TO HEAD RESULTS              ", "           WEEK #4 MATCHUPS            ",
       {"Aces                    13     23  Bears               ",
        "Fort Wayne Kekiongas 10000     43  Dukes               ",
        "Eagles                  53     63  Foxes               ",
        "Giants                  73     83  Hawks               "},
       {"Aces                  vs.  Hawks               "}, ""},
      {"the week before the playoffs, reflected: round 1 beside the regular results", 3, true,
       "              HEAD TO HEAD RESULTS              ", "   Matchups, Week 1 of the Playoffs    ",
       {}, {"Fort Wayne Kekiongas  vs.  Eagles              ", "Dukes                 vs.  Giants              "}, ""},
      {"the championship week: no right side, the first finalist wins a tie", 5, true,
       "        Results, Week 2 of the Playoffs         ", "            League Champion            ",
       {"Fort Wayne Kekiongas    50     50  Dukes               "}, {},
       "         Fort Wayne Kekiongas          "},
      {"the last week without playoffs: no right side", 5, false,
       "              HEAD TO HEAD RESULTS              ", std::string(39, ' '),
       {"Bears                   25     15  Aces                "}, {}, ""},
  };
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ScheduleSummaryBlock b = BuildScheduleSummary(L, t, season, playoffs, c.week, c.reflect);
    EXPECT_EQ(b.leftTitle, c.leftTitle);
    EXPECT_EQ(b.rightTitle, c.rightTitle);
    if (c.week == 3 && c.reflect) {
      EXPECT_EQ(b.left.size(), 4u);  // week 3's regular games
    } else {
      EXPECT_EQ(b.left, c.left);
    }
    EXPECT_EQ(b.right, c.right);
    EXPECT_EQ(b.rightSide, c.week < 5);
    EXPECT_EQ(b.champion, c.champion);
  }
}

TEST_F(StandingsReports, ScheduleSummaryByesAndWideNumbers) {
  LeagueState& L = s().league;
  SeasonSchedule season{};
  season[1] = "00010200";
  season[2] = "00000300";
  FranchiseTotalsTable t(4);
  t[1].starting[1] = 123456;
  t[2].starting[1] = 7;
  const ScheduleSummaryBlock b = BuildScheduleSummary(L, t, season, PlayoffSchedule{}, 1, false);
  ASSERT_EQ(b.left.size(), 2u);
  // A bye has no points; a six-digit score takes the blanks to its left.
  EXPECT_EQ(b.left[0], "Bye                        123456  Aces                ");
  EXPECT_EQ(b.left[1], "Bears                    7         Bye                 ");
  ASSERT_EQ(b.right.size(), 2u);
  EXPECT_EQ(b.right[0], "Bye                        Bye                 ");  // no "vs." between two byes
  EXPECT_EQ(b.right[1], "Fort Wayne Kekiongas  vs.  Bye                 ");
}

}  // namespace
}  // namespace pn
