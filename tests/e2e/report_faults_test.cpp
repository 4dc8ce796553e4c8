// Reports of a demo week built across a read that fails: each report is either written as a
// clean run writes it (the read was not needed) or not written at all, the store's box shown;
// never a report short of what could not be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/demo/demo_league.h"
#include "league/week_play.h"
#include "reports/report_questions.h"
#include "reports/report_runner.h"
#include "reports/report_table.h"
#include "scoring/update_run.h"
#include "scoring/week_load.h"
#include "support/fault_sweep.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

// The demo league with week 1 updated, as the report menu finds it.
class ReportFaults : public test::LeagueFixture {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_EQ(InstallDemoLeague(dir.str(), system, message), 0) << message;
    open();
    SetWeekPlayFile(s().store, 1);
    ASSERT_TRUE(LoadWeekPlayFile(s(), 1));
    StampWeekPlayFile(s().store, 1);
    keys("<F10>N<Enter>");  // the lineup question: the week stays
    RunUpdateRun(s(), 1);
    closeEverything();
    fs::create_directory(tmpl.path() / "league");
    fs::copy(dir.path(), tmpl.path() / "league", fs::copy_options::recursive);
  }
  void closeEverything() {
    s().store.closeAll();
    s().define.close();
    session.reset();
  }
  void restore() {
    for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
    fs::copy(tmpl.path() / "league", dir.path(), fs::copy_options::recursive);
  }

  // The report to disk as `--report N --week 1` writes it, after the week's totals; its report
  // is what the boxes showed.
  std::string write(int number) {
    std::string message;
    ReportVisitRun run(s());
    if (!LoadReportCatalog(s(), run.catalog, message)) return "no catalogue";
    run.weekText = "01";
    if (!LoadFranchiseTotals(s().store, s().dialogs, s().league, run.totals, 1, 1)) return shown_;
    ReportRunContext c = run.context(number);
    c.device = output::Disk;
    const ReportDescriptor* report = FindReport(number);
    AskReportQuestions(s(), report->questions, c, false);
    report->run(s(), c);
    return shown_;
  }
  std::string fileOf(int number) {
    open();
    ReportVisitRun run(s());
    std::string message;
    EXPECT_TRUE(LoadReportCatalog(s(), run.catalog, message));
    const std::string name = run.fileNameOf(number);
    closeEverything();
    return name;
  }

  test::TempDir tmpl;
  std::string shown_;
};

TEST_F(ReportFaults, AReportIsWrittenWholeOrNotAtAll) {
  // Built on the franchise totals, the rankings, the season statistics and a roster walk.
  for (int number : {1, 14, 17, 20, 26, 27}) {
    SCOPED_TRACE("report " + std::to_string(number));
    const std::string file = dir.file(fileOf(number));
    restore();
    const auto prepare = [&] {
      open();
      s().reports.clearReportFiles(1);  // the totals and the work files are built from the play file
      keys("<F10><F10><F10><F10><F10><F10>");
      keyboard.onRead([&] { shown_ += screen.dump(); });
    };
    const auto operation = [&] { return write(number); };
    test::RunInChild({}, prepare, operation);
    const std::string clean = test::readFile(file);
    ASSERT_FALSE(clean.empty());
    const test::FaultSweep sweep{
        [&] { restore(); }, prepare, operation, [&](const test::ChildRun& run) {
          ASSERT_TRUE(run.returned);
          if (run.report.find("Error 30") == std::string::npos) {
            EXPECT_EQ(test::readFile(file), clean);  // the failed read was not needed
            return;
          }
          EXPECT_FALSE(fs::exists(file)) << "a report written across a failed read";
        }};
    long swept = 0;
    for (io::Target target : {io::Target::Data, io::Target::Index}) {  // a report may walk no index
      restore();
      const long reads = test::CountInChild(io::Op::Read, target, prepare, [&] { write(number); });
      test::SweepFaults(sweep, io::Op::Read, target, test::FaultPoints(reads, 8));
      if (HasFatalFailure()) return;
      swept += reads;
    }
    EXPECT_GT(swept, 0);
  }
}

}  // namespace
}  // namespace pn
