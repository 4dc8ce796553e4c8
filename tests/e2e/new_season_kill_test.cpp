// `--new-season 1995 --force` on the demo league killed at many points, and run on a disk that
// fills at many points: the next start leaves the league as it was or as the clean run left it
// (never half a reset season), and the same command run again ends as the clean run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "platform/io_faults.h"
#include "platform/system.h"
#include "shell/league_commands.h"
#include "support/run_program.h"
#include "support/league_snapshot.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kEnv = {"PENNANTRY_NOW=1994-04-04T10:00:00", "PENNANTRY_SEED=7"};

using test::League;
using test::differences;
using test::leagueFiles;

class NewSeasonKills : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(test::runPennantry({"--demo", tmpl.file("league")}, kEnv).exitCode, 0);
    league = dir.file("league");
  }
  void restore() {
    fs::remove_all(league);
    fs::copy(tmpl.file("league"), league, fs::copy_options::recursive);
  }
  test::ProgramResult newSeason(std::vector<std::string> env = {}) {
    env.insert(env.end(), kEnv.begin(), kEnv.end());
    return test::runPennantry({"--dir", league, "--new-season", "1995", "--force"}, env);
  }
  // The command in a child process of this test, its fault seam planned: the child's status.
  int forkedNewSeason(const io::FaultPlan& plan) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(league.c_str()) != 0) ::_exit(9);
      HostSystem system;
      std::ostringstream out, err;
      io::setFaultPlan(plan);
      const int rc = RunNewSeason(system, NewSeasonRequest{"1995", true}, out, err);
      ::_exit(rc);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }
  // A clean run in a child of this test: its writes, and its writes and syncs together.
  std::pair<long, long> countedRun() {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {0, 0};
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(league.c_str()) != 0) ::_exit(9);
      HostSystem system;
      std::ostringstream out, err;
      io::setFaultPlan({});
      const int rc = RunNewSeason(system, NewSeasonRequest{"1995", true}, out, err);
      const long n[2] = {io::writesSeen(), io::writesSeen() + io::syncsSeen()};
      if (::write(pipeFds[1], n, sizeof n) != sizeof n) ::_exit(8);
      ::_exit(rc);
    }
    ::close(pipeFds[1]);
    long n[2] = {0, 0};
    if (::read(pipeFds[0], n, sizeof n) != ssize_t(sizeof n)) n[0] = n[1] = 0;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {0, 0};
    return {n[0], n[1]};
  }
  // The next start (a command that only reads: it completes an interrupted change first).
  void nextStart() {
    const test::ProgramResult r = test::runPennantry({"--dir", league, "--report", "list"}, kEnv);
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }

  test::TempDir tmpl, dir;
  std::string league;
};

TEST_F(NewSeasonKills, ANewSeasonKilledAnywhereIsCompletedOrLeavesTheOldSeason) {
  restore();
  const League before = leagueFiles(league);
  const long operations = countedRun().second;
  const League clean = leagueFiles(league);
  ASSERT_TRUE(clean.count("SEASON1994/"));
  ASSERT_GT(operations, 50);

  int completed = 0, untouched = 0;
  for (long i = 0; i < 25; ++i) {
    const long k = 1 + i * (operations - 1) / 24;
    SCOPED_TRACE("killed at operation " + std::to_string(k) + " of " + std::to_string(operations));
    restore();
    const int status = forkedNewSeason({io::Target::Any, 0, 0, false, k});
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_NO_FATAL_FAILURE(nextStart());
    const League now = leagueFiles(league);
    if (now == clean) {
      ++completed;
    } else {
      EXPECT_TRUE(now == before) << differences(before, now);
      ++untouched;
    }
    // The same command again: refused when the season was completed, run whole otherwise.
    const test::ProgramResult again = newSeason();
    EXPECT_EQ(again.exitCode, now == clean ? 1 : 0) << again.output;
    EXPECT_TRUE(leagueFiles(league) == clean) << differences(clean, leagueFiles(league));
  }
  EXPECT_GT(completed, 0);
  EXPECT_GT(untouched, 0);
}

// The disk full from one of the run's writes on: the run stops with a message and the league is
// as it was, or (the disk full after the step's journal entry) completed at the next start.
TEST_F(NewSeasonKills, ANewSeasonOnAFullDiskEndsWholeOrNotAtAll) {
  restore();
  const League before = leagueFiles(league);
  const long writes = countedRun().first;
  const League clean = leagueFiles(league);
  ASSERT_GT(writes, 50);
  for (long i = 0; i < 10; ++i) {
    const long n = i * (writes - 1) / 9;
    SCOPED_TRACE("the disk full after " + std::to_string(n) + " writes");
    restore();
    const test::ProgramResult r = newSeason({"PENNANTRY_FAULT_AFTER_WRITES=" + std::to_string(n)});
    ASSERT_NO_FATAL_FAILURE(nextStart());
    const League now = leagueFiles(league);
    if (r.exitCode == 0) {
      EXPECT_TRUE(now == clean) << differences(clean, now);
    } else {
      EXPECT_TRUE(now == before || now == clean) << differences(before, now) << r.output;
    }
    ASSERT_EQ(newSeason().exitCode, now == clean ? 1 : 0);
    EXPECT_TRUE(leagueFiles(league) == clean) << differences(clean, leagueFiles(league));
  }
}

}  // namespace
}  // namespace pn
