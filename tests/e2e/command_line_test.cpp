// The command line's refusals, run on the real binary: each is one line and a non-zero status,
// and leaves the league as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/league_lock.h"
#include "store/define_file.h"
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

// What the program does not know ends it at once: status 2 and one line that names it.
TEST_F(CommandLine, UnknownOptionsAndWordsExitTwoWithAOneLineUsage) {
  const std::string target = dir.file("target");
  struct Case {
    std::vector<std::string> args;
    const char* names;
  } cases[] = {
      {{"-h"}, "-h"},
      {{"-x"}, "-x"},
      {{"--frobnicate"}, "--frobnicate"},
      {{"--dir", league, "league"}, "league"},          // a stray word
      {{"--dir"}, "--dir needs a directory"},
      {{"--dir", league, "--season", "2026"}, "--season goes with --new-league or --demo"},
      {{"--dir", league, "--week", "3"}, "--week and --output go with --report"},
      {{"--dir", league, "--force"}, "--force goes with --new-season or --import-stats"},
      {{"--new-league", target, "--season", "1969"}, "1970 to 2069"},
      {{"--new-league", target, "--season", "20x6"}, "1970 to 2069"},
      {{"--new-league", target, "--keys", dir.file("keys.txt")}, "take no other options"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    test::ProgramResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(oneLine(r.output)) << r.output;
    EXPECT_NE(r.output.find(c.names), std::string::npos) << r.output;
    const bool says = r.output.find("usage: pennantry") != std::string::npos ||
                      r.output.find("1970 to 2069") != std::string::npos;
    EXPECT_TRUE(says) << r.output;
  }
  EXPECT_FALSE(fs::exists(target));
  EXPECT_FALSE(fs::exists(league + "/PLAYERS.I01"));  // no run started
  // The program's own words, in any letter case, are taken.
  EXPECT_EQ(run({"--dir", league, "skip", "inputhelp", "--keys", dir.file("keys.txt")}).exitCode,
            0);
}

// A word beginning with S is taken anywhere; only a command line that begins with it skips the
// restart that loads a Hercules card's graphics driver (the batch file of that restart).
TEST_F(CommandLine, TheSWordIsTakenAnywhereAndSkipsTheRestartOnlyFirst) {
  ASSERT_EQ(run({"--dir", league, "--keys", dir.file("keys.txt")}).exitCode, 0);  // first start
  const std::string batch = league + "/QPNX.BAT";
  struct Case {
    std::vector<std::string> words;
    bool restarts;
  } cases[] = {
      {{"INPUTHELP", "S"}, true},
      {{"inputhelp", "skip"}, true},
      {{"S", "INPUTHELP"}, false},
      {{"skip"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front() + " " + c.words.back());
    std::vector<std::string> args{"--dir", league};
    args.insert(args.end(), c.words.begin(), c.words.end());
    args.insert(args.end(), {"--keys", dir.file("keys.txt")});
    test::ProgramResult r = run(args, {"PENNANTRY_VIDEO=herc"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(fs::exists(batch), c.restarts) << r.output;
    fs::remove(batch);
  }
}

// Every option, word and setting that --help names is explained in the README, and every option
// the README's command line section names is one --help lists.
TEST_F(CommandLine, HelpAndTheReadmeAgree) {
  const test::ProgramResult help = run({"--help"});
  ASSERT_EQ(help.exitCode, 0);
  const std::string readme = test::readFile(std::string(PENNANTRY_SOURCE_DIR) + "/README.md");
  const size_t section = readme.find("## Command line");
  ASSERT_NE(section, std::string::npos);
  const std::string commandLine =
      readme.substr(section, readme.find("\n## ", section + 1) - section);
  const std::set<std::string> listed = test::optionAndSettingNames(help.output);
  ASSERT_GT(listed.size(), 10u);
  for (const std::string& n : listed) EXPECT_NE(commandLine.find(n), std::string::npos) << n;
  for (const std::string& n : test::optionAndSettingNames(commandLine)) {
    if (n.rfind("--", 0) == 0) {
      EXPECT_TRUE(listed.count(n)) << n << " is not in --help";
    }
  }
  for (const char* word : {"INPUTHELP", "`S`"}) EXPECT_NE(commandLine.find(word), std::string::npos);
}

// --season YEAR: the new league's season starts on the second Sunday of April of that year, and
// the screens name that season.
TEST_F(CommandLine, ANewLeagueForAnotherSeasonYear) {
  struct Case {
    const char* year;
    const char* start;
  } cases[] = {{"2026", "04/12/26"}, {"2000", "04/09/00"}, {"1994", "04/10/94"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::string target = dir.file(std::string("season") + c.year);
    ASSERT_EQ(run({"--new-league", target, "--season", c.year}).exitCode, 0);
    DefineFile define;
    ASSERT_EQ(define.open(target + "/DEFINE.DAT", true), 0);
    EXPECT_EQ(define.read(42).substr(0, 8), c.start);
    EXPECT_TRUE(define.read(42).substr(8).find_first_not_of(' ') == std::string::npos);
    define.close();
    test::writeFile(dir.file("dump.txt"), "");
    ASSERT_EQ(run({"--dir", target, "--keys", dir.file("keys.txt"), "--screen-dump",
                   dir.file("dump.txt")}).exitCode, 0);
    EXPECT_NE(test::readFile(dir.file("dump.txt")).find(std::string(c.year) + " Season"),
              std::string::npos);
  }
  // Without --season the shipped season.
  DefineFile shipped;
  ASSERT_EQ(shipped.open(league + "/DEFINE.DAT", true), 0);
  EXPECT_EQ(shipped.read(42).substr(0, 8), "04/10/94");
}

TEST_F(CommandLine, ASecondProgramOnTheLeagueIsRefusedAndChangesNothing) {
  ASSERT_EQ(run({"--dir", league, "--keys", dir.file("keys.txt")}).exitCode, 0);
  LeagueLock first;  // this process stands for the program in the other window
  ASSERT_EQ(first.acquire(league), LeagueLock::Result::Taken);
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

// The lock file goes when a run ends as it should (the lock itself is the system's and goes
// however the run ends), so a league at rest holds only its own files; one left behind by a
// killed run keeps nobody out.
TEST_F(CommandLine, TheLockFileGoesWithTheRun) {
  const std::string lockFile = league + "/" + LeagueLock::kFileName;
  EXPECT_FALSE(fs::exists(lockFile));
  const std::vector<std::vector<std::string>> runs = {
      {"--dir", league, "--keys", dir.file("keys.txt")},
      {"--dir", league, "--report", "list"},
      {"--dir", league, "--keys", dir.file("keys.txt")},  // after a killed run's file
  };
  for (const auto& args : runs) {
    SCOPED_TRACE(args[2]);
    ASSERT_EQ(run(args).exitCode, 0);
    EXPECT_FALSE(fs::exists(lockFile));
    test::writeFile(lockFile, "99999\n");
  }

  // In one process as between two: the second lock is refused while the first is held, and
  // taken once it is released.
  fs::remove(lockFile);
  LeagueLock first, second;
  ASSERT_EQ(first.acquire(league), LeagueLock::Result::Taken);
  EXPECT_TRUE(fs::exists(lockFile));
  EXPECT_EQ(second.acquire(league), LeagueLock::Result::Held);
  EXPECT_EQ(second.holder(), ::getpid());
  first.release();
  EXPECT_FALSE(fs::exists(lockFile));
  ASSERT_EQ(second.acquire(league), LeagueLock::Result::Taken);
  EXPECT_TRUE(fs::exists(lockFile));
}

TEST_F(CommandLine, NewLeagueLocksItsTarget) {
  const std::string target = dir.file("target");
  fs::create_directory(target);
  LeagueLock other;
  ASSERT_EQ(other.acquire(target), LeagueLock::Result::Taken);
  for (const char* option : {"--new-league", "--demo"}) {
    SCOPED_TRACE(option);
    test::ProgramResult r = run({option, target});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("open in another window"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(target + "/PNXFDATA.DAT"));
  }
  other.release();
  EXPECT_EQ(run({"--new-league", target}).exitCode, 0);
}

TEST_F(CommandLine, AStartUpThatEndsOnAFailedCheckExitsNonZero) {
  struct Case {
    const char* env;
    const char* shown;
  };
  // A disk too full; settings that could not be read (used, they would be written back blank).
  for (const Case& c : {Case{"PENNANTRY_FREE_DISK=1000", ""},
                        Case{"PENNANTRY_FAIL_READ=1", "Error 30 Reading DEFINE.DAT"}}) {
    SCOPED_TRACE(c.env);
    test::writeFile(dir.file("checked.txt"), "<Dump><F10>x");
    test::ProgramResult r =
        run({"--dir", league, "--keys", dir.file("checked.txt"), "--screen-dump", dir.file("screens.txt")}, {c.env});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(test::readFile(dir.file("screens.txt")).find(c.shown), std::string::npos);
  }
  EXPECT_EQ(run({"--dir", league, "--keys", dir.file("keys.txt")}).exitCode, 0);
}

}  // namespace
}  // namespace pn
