// The report table against the shipped catalogue, the report menu, the questions the menu asks
// and the work files the routines build.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/report_catalogue.h"
#include "listings/mlb_roster_listing.h"
#include "reports/report_menu.h"
#include "reports/report_runner.h"
#include "reports/report_table.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

std::set<int> CatalogueNumbers() {
  ReportCatalog c;
  std::string error;
  EXPECT_TRUE(ShippedReportCatalog(c, error)) << error;
  std::set<int> numbers;
  for (int r = 1; r <= kReportCount; ++r) numbers.insert(c[static_cast<size_t>(r)].number);
  return numbers;
}

// Every report of data/reports.txt has its row with a routine and an option of a sub-menu that
// runs it, and neither the table nor the menus name a report the catalogue lacks.
TEST(ReportTable, EveryCatalogueEntryHasItsRowAndItsMenuEntry) {
  const std::set<int> catalogue = CatalogueNumbers();
  std::set<int> rows;
  for (const ReportDescriptor& d : ReportDescriptors()) {
    EXPECT_TRUE(rows.insert(d.number).second) << "row " << d.number << " twice";
    EXPECT_NE(d.run, nullptr) << d.number;
  }
  EXPECT_EQ(rows, catalogue);

  std::multiset<int> menus;
  int own = 0;
  const std::vector<ReportSubMenu> subMenus =
      ReportSubMenus({[&](int n) { menus.insert(n); }, [&] { ++own; }, [&] { ++own; }});
  ASSERT_EQ(subMenus.size(), 6u);
  for (const ReportSubMenu& m : subMenus) {
    ASSERT_FALSE(m.items.empty());
    EXPECT_FALSE(m.items.back().action) << m.help << ": the last option leaves";
    for (int choice = 1; choice <= static_cast<int>(m.items.size()); ++choice)
      EXPECT_EQ(RunMenuItem(m.items, choice), choice < static_cast<int>(m.items.size())) << m.help << " " << choice;
  }
  EXPECT_EQ(own, 2);  // the user-defined weekly set and its customising
  EXPECT_EQ(std::set<int>(menus.begin(), menus.end()), catalogue);
  EXPECT_EQ(menus.count(1), 2u);  // the Weekly Winning Report is also the weekly standings
  EXPECT_EQ(menus.size(), catalogue.size() + 1);
}

class ReportQuestionsTest : public test::LeagueFixture {
 protected:
  // The answers of report `number`'s questions: offered without windows, or with every window
  // answered by Enter, which takes the choice it highlights. `windows` counts the Enters used.
  ReportAnswers answers(const ReportDescriptor& d, bool ask, int& windows) {
    ReportRunContext c;
    c.weekText = TwoDigits(week);
    windows = 0;
    if (ask) {
      keys(Enters(12));
      EXPECT_TRUE(AskReportQuestions(s(), d.questions, c, true)) << d.number;
      windows = 12 - remaining();
    } else {
      keys("");
      EXPECT_TRUE(AskReportQuestions(s(), d.questions, c, false)) << d.number;
    }
    return c.answers;
  }
  static std::string Enters(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "<Enter>";
    return out;
  }
  // Enters left of the twelve: the script is read one key at a time.
  int remaining() {
    int n = 0;
    while (!keyboard.empty()) {
      keyboard.next();
      ++n;
    }
    return n;
  }
  int week = 5;
};

// What `--report` takes without a window is what the menu's windows offer, whatever the
// league's draft leagues and scoring method, with and without playoffs; and each question the
// row asks shows one window.
TEST_F(ReportQuestionsTest, EveryOfferedAnswerIsWhatTheMenuHighlights) {
  struct League {
    const char* draftLeagues;
    int scoringMethod;
    bool playoffs;
  } leagues[] = {{"A", 1, false}, {"N", 2, true}, {"B", 1, true}, {"", 2, false}};
  for (const League& l : leagues) {
    LeagueState& L = s().league;
    L.draftLeagues = l.draftLeagues;
    L.scoringMethod = l.scoringMethod;
    L.firstPlayoffWeek = l.playoffs ? week : 0;
    L.lastPlayoffWeek = l.playoffs ? week + 1 : 0;
    for (const ReportDescriptor& d : ReportDescriptors()) {
      SCOPED_TRACE(std::to_string(d.number) + " " + l.draftLeagues);
      int windows = 0, none = 0;
      const ReportAnswers offered = answers(d, false, none);
      const ReportAnswers chosen = answers(d, true, windows);
      EXPECT_EQ(chosen, offered);
      int asked = 0;
      for (const ReportQuestion& q : d.questions)
        asked += q.kind != ReportQuestion::Kind::TransactionWeeks && (!q.asked || q.asked(L, week));
      EXPECT_EQ(windows, asked);
    }
  }
}

// Esc at any question cancels the report.
TEST_F(ReportQuestionsTest, EscAtAQuestionCancelsTheReport) {
  for (const ReportDescriptor& d : ReportDescriptors()) {
    if (d.questions.empty() || d.questions[0].kind == ReportQuestion::Kind::TransactionWeeks) continue;
    keys("<Esc>");
    ReportRunContext c;
    c.weekText = "26";
    s().league.firstPlayoffWeek = 25, s().league.lastPlayoffWeek = 26;
    EXPECT_FALSE(AskReportQuestions(s(), d.questions, c, true)) << d.number;
  }
}

// The work file a row names is the one its routine builds: run with a fresh visit, the report
// sets that flag alone and leaves the file in the league directory; a row without one sets none.
class ReportWorkFiles : public test::LeagueFixture {};

TEST_F(ReportWorkFiles, EachRowNamesTheWorkFileItsRoutineBuilds) {
  addFranchises(2);
  s().league.currentWeekText = "02";
  s().league.latestWeek = 2;
  addPlay(1, "ABLE, Al", 3, "1", "1", {{play_field::League, "AL"}, {35, "4"}, {50, "2"}});
  addPlay(1, "BAKER, Bo", 1, "", "", {{play_field::League, "AL"}, {35, "3"}});
  s().store.closeFile(slot::PlayFile);
  ReportVisitRun run(s());
  std::string message;
  ASSERT_TRUE(LoadReportCatalog(s(), run.catalog, message)) << message;
  ASSERT_TRUE(LoadFranchiseTotals(s().store, s().dialogs, s().league, run.totals, 1, 1));
  for (const ReportDescriptor& d : ReportDescriptors()) {
    if (d.graph) continue;  // pictures, and no work file
    SCOPED_TRACE(d.number);
    run.visit = ReportVisit{};
    ReportRunContext c = run.context(d.number);
    c.device = output::Disk;
    ASSERT_TRUE(AskReportQuestions(s(), d.questions, c, false));
    c.answers.order = d.number == 16 ? mlb_roster::ByTeam : c.answers.order;  // the team order's file
    keys("<F10><F10>");  // past a box saying there is nothing to print
    try {
      d.run(s(), c);
    } catch (const ScriptEnded&) {
    }
    for (int w = 0; w < static_cast<int>(ReportWork::Count); ++w) {
      const bool named = d.work && d.work->flag == static_cast<ReportWork>(w);
      EXPECT_EQ(run.visit.builds[static_cast<size_t>(w)].built, named) << "flag " << w;
    }
    if (d.work) {
      const std::string name = d.work->name;
      EXPECT_TRUE(s().fileExists(name) || s().fileExists(name + ".DAT")) << name;
    }
  }
}

// The team-order file of the MLB roster is built by each run of the report, its copies sharing it.
TEST_F(ReportWorkFiles, TheMlbRosterTeamFileIsBuiltForEachRun) {
  addFranchises(2);
  ReportVisitRun run(s());
  std::string message;
  ASSERT_TRUE(LoadReportCatalog(s(), run.catalog, message)) << message;
  s().league.outputDevice = output::Disk;
  const std::string answers = "<Enter><Enter>B<Enter>";  // undrafted only, both leagues, team order
  keys(answers);
  ASSERT_TRUE(run.run(16));
  EXPECT_TRUE(run.visit[ReportWork::MlbRosterTeams].built);
  {
    PlayerFile players(s().store);
    PlayerRecord p;
    p.name = "ZZYZX, Zed";
    p.positionNumber = "03";
    p.positionCode = "1B";
    p.team = "Orioles";
    p.league = "AL";
    p.drafted = "0";
    ASSERT_TRUE(players.add(p));
  }
  keys(answers);
  ASSERT_TRUE(run.run(16));
  EXPECT_NE(test::readFile(s().path(run.fileNameOf(16))).find("ZZYZX, Zed"), std::string::npos);
}

}  // namespace
}  // namespace pn
