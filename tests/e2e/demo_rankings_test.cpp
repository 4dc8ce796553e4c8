// The ranking reports and the screen report on the demo league after ten weekly updates run
// through the real program. The league is made once for the whole test program.
#include <gtest/gtest.h>

#include <memory>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

const std::vector<std::string> kEnv = {"PENNANTRY_NOW=1994-06-20T09:00:00", "PENNANTRY_SEED=7"};

class DemoRankings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<test::TempDir>();
    ASSERT_EQ(run({"--demo", league()}).exitCode, 0);
    // Each week: the update area on the offered week, past the unmatched players, the update run
    // with its lineup question answered Yes.
    std::string keys;
    for (int w = 1; w <= 10; ++w) keys += "G<Enter><Enter><F10><Down><Enter>B<Enter><F10><Enter>\n";
    test::writeFile(dir_->file("updates.keys"), keys);
    const test::ProgramResult r = run({"--dir", league(), "--keys", dir_->file("updates.keys")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  static void TearDownTestSuite() { dir_.reset(); }

  static std::string league() { return dir_->file("demo"); }
  static test::ProgramResult run(std::vector<std::string> args) {
    args.insert(args.begin(), PENNANTRY_BINARY);
    return test::runProgram(args, kEnv);
  }
  // Report n of the offered week (10) with the default answers, as its file's text.
  static std::string report(int n, const std::string& week = "") {
    const std::string out = dir_->file("report" + std::to_string(n) + "_" + week + ".prn");
    std::vector<std::string> args = {"--dir", league(), "--report", std::to_string(n), "--output", out};
    if (!week.empty()) args.insert(args.end(), {"--week", week});
    const test::ProgramResult r = run(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return test::readFile(out);
  }
  // Runs a key script; returns the screens dumped, each 25 rows.
  static std::vector<std::string> keys(const std::string& script) {
    test::writeFile(dir_->file("run.keys"), script);
    std::filesystem::remove(dir_->file("dump.txt"));
    const test::ProgramResult r =
        run({"--dir", league(), "--keys", dir_->file("run.keys"), "--screen-dump", dir_->file("dump.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> screens;
    const std::string all = test::readFile(dir_->file("dump.txt"));
    for (size_t at = 0; at < all.size();) {
      const size_t end = all.find("\n--\n", at);
      if (end == std::string::npos) break;
      screens.push_back(all.substr(at, end + 1 - at));
      at = end + 4;
    }
    return screens;
  }
  static std::string topTwenty(const std::string& text) {
    const size_t at = text.find("TOP TWENTY");
    return at == std::string::npos ? "" : text.substr(at);
  }

  static std::unique_ptr<test::TempDir> dir_;
};

std::unique_ptr<test::TempDir> DemoRankings::dir_;

TEST_F(DemoRankings, ReportOneWithItsTopTwenty) { test::expectReportGolden("weekly_winning_top_twenty_demo", report(1)); }

TEST_F(DemoRankings, TopFortyPointLeaders) { test::expectReportGolden("top_forty_points_demo", report(20)); }

TEST_F(DemoRankings, TopFortyStatLeaders) { test::expectReportGolden("top_forty_stats_demo", report(29)); }

// Report 1 for week 10, then Change Week to 9 and report 1 again in the same visit: the Top
// Twenty is built again for week 9, as a visit of its own would build it.
TEST_F(DemoRankings, ChangingTheWeekBuildsTheTopTwentyAgain) {
  const std::string week9 = topTwenty(report(1, "9"));
  ASSERT_NE(week9.find("WEEK #9"), std::string::npos);
  // Output to disk; the weekly menu's Weekly Winning Report; back; Change Week one up; again.
  keys("H<Enter><Enter>J<Enter>C<Enter>A<Enter>B<Enter>X<Enter>I<Enter><Up><Enter>A<Enter>B<Enter>X<Enter>X<Enter>");
  const std::string again = topTwenty(test::readFile(league() + "/WKWINNER.PRN"));
  EXPECT_EQ(again, week9);
  EXPECT_NE(again, topTwenty(report(1, "10")));
}

// Through the screen report to a franchise's players of week 10 and one player's plays.
TEST_F(DemoRankings, ScreenReportToAPlayDetail) {
  const std::vector<std::string> screens =
      keys("H<Enter><Enter>G<Enter><Dump><Enter><Dump><Enter><Dump><Down><Down><Enter><Dump>");
  ASSERT_GE(screens.size(), 4u);
  test::expectGoldenText("screens", "screen_report_franchises", screens[0]);
  test::expectGoldenText("screens", "screen_report_weeks", screens[1]);
  test::expectGoldenText("screens", "screen_report_players", screens[2]);
  test::expectGoldenText("screens", "screen_report_play_detail", screens[3]);
}

// The player list's two searches: a typed name in name order, a position from the list
// "SELECT POSITION" in position order.
TEST_F(DemoRankings, ScreenReportSearchesByNameAndByPosition) {
  const std::vector<std::string> screens = keys(
      "H<Enter><Enter>G<Enter><Enter><Enter><F10>far<Enter><Dump><F9><Down><Enter><F10><Down><Down><Down><Down><Enter><Dump>");
  ASSERT_GE(screens.size(), 2u);
  auto firstRow = [](const std::string& screen) {
    size_t at = 0;
    for (int row = 1; row < 12; ++row) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
  };
  EXPECT_NE(firstRow(screens[0]).find("FARLEY, Grant"), std::string::npos) << screens[0];
  EXPECT_NE(firstRow(screens[1]).find(" 3B "), std::string::npos) << screens[1];
}

}  // namespace
}  // namespace pn
