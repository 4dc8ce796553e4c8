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
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), PENNANTRY_BINARY);
    return test::runProgram(args, env);
  };
  test::ProgramResult r = run({"--demo", league});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::string keys;
  for (int w = 1; w <= 12; ++w) keys += "G<Enter><Enter><F10><Down><Enter>B<Enter><F10><Enter>\n";
  test::writeFile(dir.file("updates.keys"), keys);
  r = run({"--dir", league, "--keys", dir.file("updates.keys")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* report : {"12", "13"}) {
    const std::string out = dir.file(std::string("graph") + report + ".png");
    r = run({"--dir", league, "--report", report, "--week", "12", "--output", out});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (int chart = 1; chart <= 2; ++chart)
      test::expectPngGolden(std::string("graph") + report + "_demo." + std::to_string(chart) + ".png",
                            dir.file(std::string("graph") + report + "." + std::to_string(chart) + ".png"));
  }
}

}  // namespace
}  // namespace pn
