// The franchise, roster and schedule reports of the demo league after 12 weekly updates and three
// moves of week 13 run through the real program, each written to disk by --report with its
// offered answers.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

TEST(DemoRosterReports, EveryReportAfterTwelveWeeks) {
  test::TempDir dir;
  const std::string league = dir.file("demo");
  const std::vector<std::string> env = {"PENNANTRY_NOW=1994-07-04T09:00:00", "PENNANTRY_SEED=7"};
  test::ProgramResult r = test::demoLeagueAfterUpdates(league, 12, dir.file("updates.keys"), env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Summit Goats waive their first player, Bayou Gators put theirs on the disabled list, the
  // Hounds trade theirs to the Prairie Dogs.
  test::writeFile(dir.file("moves.keys"),
                  "E<Enter><Down><Down><Enter><Enter><Esc><Esc>\n"
                  "F<Enter><Down><Down><Down><Enter><Enter><Esc><Esc>\n"
                  "D<Enter><Enter><Enter><Enter><Esc><Esc>\n");
  r = test::runPennantry({"--dir", league, "--keys", dir.file("moves.keys")}, env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (int report : {5, 6, 7, 9, 17, 18, 21, 22, 23, 30, 31, 32, 33}) {
    SCOPED_TRACE(report);
    const std::string out = dir.file("report" + std::to_string(report) + ".prn");
    r = test::runPennantry({"--dir", league, "--report", std::to_string(report), "--week", "12", "--output", out},
                           env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    test::expectReportGolden("demo12_report" + std::to_string(report), test::readFile(out));
  }
}

}  // namespace
}  // namespace pn
