// The Weekly League Summary of the demo league after 24 weekly updates run through the real
// program: standings of the week before the playoffs, that week's results and the first playoff
// round drawn from the standings.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

TEST(DemoStandings, WeeklyLeagueSummaryBeforeThePlayoffs) {
  test::TempDir dir;
  const std::string league = dir.file("demo");
  const std::vector<std::string> env = {"PENNANTRY_NOW=1994-09-19T09:00:00", "PENNANTRY_SEED=7"};
  test::ProgramResult r = test::demoLeagueAfterUpdates(league, 24, dir.file("updates.keys"), env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Week 24 is the week before the playoffs (25 and 26): "Reflect Playoffs" takes its Yes.
  r = test::runPennantry(
      {"--dir", league, "--report", "2", "--week", "24", "--output", dir.file("summary.prn")}, env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  test::expectReportGolden("weekly_league_summary_demo", test::readFile(dir.file("summary.prn")));
}

}  // namespace
}  // namespace pn
