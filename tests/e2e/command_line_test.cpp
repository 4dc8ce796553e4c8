// The command line's refusals, run on the real binary: each is one line and a non-zero status,
// and leaves the league as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/league_lock.h"
#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    files[e.path().filename().string()] = test::readFile(e.path().string());
  return files;
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    league = dir.file("league");
    ASSERT_EQ(run({"--new-league", league}).exitCode, 0);
    test::writeFile(dir.file("keys.txt"), "<F10>x");
  }
  test::ProgramResult run(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), PENNANTRY_BINARY);
    env.push_back("PENNANTRY_NOW=1994-04-04T10:30:00");
    return test::runProgram(args, env);
  }
  static bool oneLine(const std::string& text) {
    return !text.empty() && text.back() == '\n' && std::count(text.begin(), text.end(), '\n') == 1;
  }

  test::TempDir dir;
  std::string league;
};

TEST_F(CommandLine, KeyScriptsAndDumpFilesThatCannotBeUsedExitTwo) {
  fs::create_directory(dir.file("adir"));
  struct Case {
    std::vector<std::string> args;
    const char* names;
  } cases[] = {
      {{"--keys", dir.file("missing.txt")}, "missing.txt"},
      {{"--keys", dir.file("adir")}, "adir"},
      {{"--keys", dir.file("keys.txt"), "--screen-dump", dir.file("nowhere/screens.txt")},
       "nowhere/screens.txt"},
      {{"--keys", dir.file("keys.txt"), "--screen-dump", dir.file("adir")}, "adir"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    std::vector<std::string> args{"--dir", league};
    args.insert(args.end(), c.args.begin(), c.args.end());
    test::ProgramResult r = run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(oneLine(r.output)) << r.output;
    EXPECT_NE(r.output.find(c.names), std::string::npos) << r.output;
  }
  // The script did not run: the first start's indexes were never built.
  EXPECT_FALSE(fs::exists(league + "/PLAYERS.I01"));
}

TEST_F(CommandLine, ASecondProgramOnTheLeagueIsRefusedAndChangesNothing) {
  ASSERT_EQ(run({"--dir", league, "--keys", dir.file("keys.txt")}).exitCode, 0);
  LeagueLock first;  // this process stands for the program in the other window
  long holder = 0;
  ASSERT_EQ(first.acquire(league, holder), 0);
  const auto before = snapshot(league);

  test::ProgramResult r = run({"--dir", league, "--keys", dir.file("keys.txt")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(oneLine(r.output)) << r.output;
  EXPECT_NE(r.output.find("is open in another window (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << r.output;
  EXPECT_TRUE(snapshot(league) == before);

  // Once the first program has ended the league opens again.
  first.release();
  EXPECT_EQ(run({"--dir", league, "--keys", dir.file("keys.txt")}).exitCode, 0);
}

TEST_F(CommandLine, NewLeagueLocksItsTarget) {
  const std::string target = dir.file("target");
  fs::create_directory(target);
  LeagueLock other;
  long holder = 0;
  ASSERT_EQ(other.acquire(target, holder), 0);
  test::ProgramResult r = run({"--new-league", target});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.output.find("open in another window"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(target + "/PNXFDATA.DAT"));
  other.release();
  EXPECT_EQ(run({"--new-league", target}).exitCode, 0);
}

TEST_F(CommandLine, AStartUpThatEndsOnAFailedCheckExitsNonZero) {
  test::ProgramResult r =
      run({"--dir", league, "--keys", dir.file("keys.txt")}, {"PENNANTRY_FREE_DISK=1000"});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_EQ(run({"--dir", league, "--keys", dir.file("keys.txt")}).exitCode, 0);
}

}  // namespace
}  // namespace pn
