// The season statistics, weekly scoring, statistic detail and valuation reports of the demo
// league after 12 weekly updates run through the real program, written to disk and compared
// with their goldens. The league is made once: every report reads the same twelve weeks.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

TEST(DemoSeasonReports, EveryReportOfTheWeekAfterTwelveUpdates) {
  test::TempDir dir;
  const std::string league = dir.file("demo");
  const std::vector<std::string> env = {"PENNANTRY_NOW=1994-07-04T09:00:00", "PENNANTRY_SEED=7"};
  test::ProgramResult r = test::demoLeagueAfterUpdates(league, 12, dir.file("updates.keys"), env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* report : {"3", "4", "19", "24", "25", "26", "27", "28"}) {
    const std::string out = dir.file(std::string("report") + report + ".prn");
    r = test::runPennantry({"--dir", league, "--report", report, "--week", "12", "--output", out}, env);
    ASSERT_EQ(r.exitCode, 0) << report << ": " << r.output;
    test::expectReportGolden(std::string("demo_report_") + report, test::readFile(out));
  }
}

}  // namespace
}  // namespace pn
