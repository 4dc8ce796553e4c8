// The two standings graphs of the demo league after 12 weekly updates run through the real
// program, compared with their goldens by decoded pixels.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

TEST(DemoGraphs, BothGraphsAfterTwelveWeeks) {
  test::TempDir dir;
  const std::string league = dir.file("demo");
  const std::vector<std::string> env = {"PENNANTRY_NOW=1994-07-04T09:00:00", "PENNANTRY_SEED=7"};
  test::ProgramResult r = test::demoLeagueAfterUpdates(league, 12, dir.file("updates.keys"), env);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* report : {"12", "13"}) {
    const std::string out = dir.file(std::string("graph") + report + ".png");
    r = test::runPennantry({"--dir", league, "--report", report, "--week", "12", "--output", out}, env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (int chart = 1; chart <= 2; ++chart)
      test::expectPngGolden(std::string("graph") + report + "_demo." + std::to_string(chart) + ".png",
                            dir.file(std::string("graph") + report + "." + std::to_string(chart) + ".png"));
  }
}

}  // namespace
}  // namespace pn
