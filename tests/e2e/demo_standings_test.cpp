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
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), PENNANTRY_BINARY);
    return test::runProgram(args, env);
  };
  test::ProgramResult r = run({"--demo", league});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Each week: the update area on the offered week, past the unmatched players, the update run
  // with its lineup question answered Yes.
  std::string keys;
  for (int w = 1; w <= 24; ++w) keys += "G<Enter><Enter><F10><Down><Enter>B<Enter><F10><Enter>\n";
  test::writeFile(dir.file("updates.keys"), keys);
  r = run({"--dir", league, "--keys", dir.file("updates.keys")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // Week 24 is the week before the playoffs (25 and 26): "Reflect Playoffs" takes its Yes.
  r = run({"--dir", league, "--report", "2", "--week", "24", "--output", dir.file("summary.prn")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  test::expectReportGolden("weekly_league_summary_demo", test::readFile(dir.file("summary.prn")));
}

}  // namespace
}  // namespace pn
