// A whole demo season played through the real program: every week loaded, updated and rolled
// over by a key script, then checked against an independent reading of the files.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "league/franchise_totals.h"
#include "support/league_fixture.h"
#include "support/run_program.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

std::string Capture(const std::string& command, int& status) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  if (!pipe) return out;
  std::array<char, 4096> buf;
  while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  status = WEXITSTATUS(::pclose(pipe.release()));
  return out;
}

TEST(DemoSeason, TwentySixWeeksOfUpdatesAddUp) {
  test::TempDir dir;
  const std::string league = dir.file("demo");
  const std::vector<std::string> env{"PENNANTRY_NOW=1994-04-04T10:30:00", "PENNANTRY_SEED=7"};
  ASSERT_EQ(test::runProgram({PENNANTRY_BINARY, "--demo", league}, env).exitCode, 0);
  EXPECT_FALSE(fs::exists(league + "/PENNANTRY.LCK"));  // the lock went with the installation
  // Each week: the update area on the current week, past the unmatched players' message, the
  // update run, and Yes to re-setting the lineups (the last week asks nothing).
  std::string script;
  for (int w = 1; w <= 26; ++w)
    script += std::string("G<Enter><Enter><F10>N<Enter>B<Enter>") + (w < 26 ? "<F10>Y<Enter>" : "") + "\n";
  test::writeFile(dir.file("season.keys"), script);
  const test::ProgramResult run =
      test::runProgram({PENNANTRY_BINARY, "--dir", league, "--keys", dir.file("season.keys")}, env);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const std::string define = test::readFile(league + "/DEFINE.DAT");
  EXPECT_EQ(define.substr(17 * 128, 2), "26");  // the current week
  EXPECT_EQ(define.substr(22 * 128, 2), "26");  // the latest week
  for (int w = 1; w <= 26; ++w) {
    EXPECT_FALSE(fs::exists(league + "/PLAY" + TwoDigits(w) + ".DAT")) << w;
    EXPECT_TRUE(fs::exists(league + "/PNXPLAY." + std::to_string(w))) << w;
  }

  const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  int status = 0;
  const std::string out = Capture(python + " " + PENNANTRY_TEST_DIR + "/support/season_check.py " +
                                      league + " 26 2>&1", status);
  if (status == 3) GTEST_SKIP() << "python3-dbfread is not installed";
  ASSERT_EQ(status, 0) << out;
  std::istringstream lines(out);
  long records = -1, expected = -2;
  std::map<int, long> points;
  for (std::string word; lines >> word;) {
    if (word == "records") lines >> records;
    if (word == "expected") lines >> expected;
    if (word == "points") {
      int f = 0;
      long p = 0;
      lines >> f >> p;
      points[f] = p;
    }
  }
  EXPECT_EQ(records, expected);
  ASSERT_EQ(points.size(), 12u) << out;

  // The program's own season totals, as the standings read them.
  test::FakeSystem system;
  HeadlessScreen screen;
  test::SwitchKeyboard keyboard;
  Session s(screen, keyboard, system, league);
  ASSERT_EQ(loadCatalogue(s.path("PNXFDATA.DAT"), s.files), 0);
  ASSERT_EQ(s.define.open(s.path("DEFINE.DAT"), true), 0);
  LoadLeagueSettings(s.define, s.league);
  LoadFranchiseNames(s.store, s.league);
  EXPECT_EQ(s.store.recordCount(slot::PlayFile), records);
  test::RecordingDialogs dialogs;
  FranchiseTotalsTable totals;
  ASSERT_TRUE(LoadFranchiseTotals(s.store, dialogs, s.league, totals, 1, 26));
  for (const auto& [f, p] : points) EXPECT_EQ(totals.at(static_cast<size_t>(f)).pointsFor, p) << "franchise " << f;
  s.store.closeAll();
}

}  // namespace
}  // namespace pn
