// What the real binary says when it cannot do its work: a league directory it may not write, and
// a key script that runs out while a failure waits to be answered.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/league_lock.h"
#include "scoring/update_run.h"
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

const std::vector<std::string> kEnv{"PENNANTRY_NOW=1994-04-04T10:30:00"};

// Root writes through any mode: a run as root stands for a user who may not write by running
// the program as nobody; another user's own league is made read-only.
struct NotWritable {
  explicit NotWritable(const std::string& dir) : dir_(dir) {
    if (::geteuid() != 0) ::chmod(dir_.c_str(), 0555);
  }
  ~NotWritable() {
    if (::geteuid() != 0) ::chmod(dir_.c_str(), 0755);
  }
  static void dropPrivileges() {
    if (::geteuid() != 0) return;
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(126);
  }
  std::string dir_;
};

TEST(ReadOnlyLeague, IsRefusedNamingItsDirectoryAndNothingChanges) {
  test::TempDir dir;
  const std::string league = dir.file("league");
  ASSERT_EQ(test::runPennantry({"--new-league", league}, kEnv).exitCode, 0);
  test::writeFile(dir.file("keys.txt"), "<F10>x");
  test::writeFile(dir.file("week.csv"), "Name,Pos,Team,AB,H\nAl Bundy,OF,BOS,4,2\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"the screen", {"--keys", dir.file("keys.txt")}},
      {"a report", {"--report", "1"}},
      {"an import", {"--import-stats", "1", dir.file("week.csv")}},
      {"a new season", {"--new-season", "1995", "--force"}},
  };
  // Without a lock file (the installer leaves none), and with one that anyone may write: the
  // directory itself still cannot take the run's new files.
  for (const bool lockFile : {false, true}) {
    if (lockFile) {
      test::writeFile(league + "/" + LeagueLock::kFileName, "");
      ::chmod((league + "/" + LeagueLock::kFileName).c_str(), 0666);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (lockFile ? ", a lock file there" : ""));
      const auto before = snapshot(league);
      std::vector<std::string> args{"--dir", league};
      args.insert(args.end(), c.args.begin(), c.args.end());
      test::ProgramResult r;
      {
        const NotWritable readOnly(league);
        args.insert(args.begin(), PENNANTRY_BINARY);
        r = test::runProgram(args, kEnv, "", {}, NotWritable::dropPrivileges);
      }
      EXPECT_EQ(r.exitCode, 1) << r.output;
      EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
      EXPECT_NE(r.output.find("the league directory " + league + " cannot be written"), std::string::npos)
          << r.output;
      EXPECT_EQ(r.output.find("another window"), std::string::npos) << r.output;
      EXPECT_TRUE(snapshot(league) == before);
    }
  }
}

// A key script that runs out after syncs began to fail (a disk that no longer writes back, from
// each sync of the update on in turn): the run ends with status 1 and names every message no one
// answered (those of the closing too, which once aborted the program), and the next start
// completes the update.
TEST(HeadlessRun, KeysThatRunOutAfterAFailedSyncEndWithTheMessage) {
  test::TempDir dir;
  const std::string demo = dir.file("demo"), league = dir.file("league");
  ASSERT_EQ(test::runPennantry({"--demo", demo}, kEnv).exitCode, 0);
  // The update area: the week's file loaded, the update run with its lineup question answered.
  test::writeFile(dir.file("update.keys"), "G<Enter><Enter><F10><Down><Enter>B<Enter><F10><Enter>");
  test::writeFile(dir.file("start.keys"), "<F10><F10>Y<Enter>");
  auto weekMovedOn = [&] { return test::readFile(league + "/DEFINE.DAT").substr(17 * 128, 2) == "02"; };
  bool closingReported = false;
  int failedRuns = 0;
  bool clean = false;
  for (int sync = 1; sync <= 200 && !clean; ++sync) {
    SCOPED_TRACE("sync " + std::to_string(sync));
    fs::remove_all(league);
    fs::copy(demo, league, fs::copy_options::recursive);
    std::vector<std::string> env = kEnv;
    env.push_back("PENNANTRY_FAIL_SYNC=" + std::to_string(sync));
    const test::ProgramResult r =
        test::runProgram({PENNANTRY_BINARY, "--dir", league, "--keys", dir.file("update.keys")}, env);
    ASSERT_EQ(r.signal, 0) << r.output;
    const bool named = r.output.find("pennantry: the key script ended before this message was answered: ") !=
                       std::string::npos;
    EXPECT_EQ(r.exitCode, named ? 1 : 0) << r.output;
    clean = r.exitCode == 0 && !fs::exists(league + "/" + kUpdateMarker) && weekMovedOn();
    if (r.exitCode == 0) continue;
    ++failedRuns;
    // The run's own box, and the settings' that the closing showed after the keys had run out.
    closingReported |= r.output.find("ERROR 29 WRITING PLAYFILE.DAT") != std::string::npos &&
                       r.output.find("Error 29 Writing DEFINE.DAT") != std::string::npos;
    if (!fs::exists(league + "/" + kUpdateMarker)) continue;
    const test::ProgramResult again =
        test::runProgram({PENNANTRY_BINARY, "--dir", league, "--keys", dir.file("start.keys")}, kEnv);
    EXPECT_EQ(again.signal, 0) << again.output;
    EXPECT_FALSE(fs::exists(league + "/" + kUpdateMarker)) << again.output;
    EXPECT_TRUE(weekMovedOn()) << again.output;
  }
  EXPECT_TRUE(clean) << "no run got past its failing syncs";
  EXPECT_GT(failedRuns, 0);
  EXPECT_TRUE(closingReported) << "no run met a failure in its closing after the keys ran out";
}

}  // namespace
}  // namespace pn

namespace pn {
namespace {

// The commands without the screen on a full disk: each stops at the store's box, says so and
// names the box, whose words say that the disk is full.
TEST(CommandsOnAFullDisk, NameTheBoxTheyStoppedAt) {
  test::TempDir dir;
  const std::string league = dir.file("league");
  ASSERT_EQ(test::runPennantry({"--demo", league}, kEnv).exitCode, 0);
  test::writeFile(dir.file("week.csv"), "Name,Pos,Team,AB,H\nAl Bundy,OF,BOS,4,2\n");
  const std::vector<std::string> commands[] = {
      {"--report", "1"}, {"--import-stats", "1", dir.file("week.csv")}, {"--new-season", "1995", "--force"}};
  std::vector<std::string> env = kEnv;
  env.push_back("PENNANTRY_FAULT_AFTER_WRITES=0");
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    std::vector<std::string> args{"--dir", league};
    args.insert(args.end(), command.begin(), command.end());
    const test::ProgramResult r = test::runPennantry(args, env);
    EXPECT_EQ(r.signal, 0) << r.output;
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("stopped at a message that waits for a key"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("\npennantry: Error 29 "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("; The Disk Is Full\n"), std::string::npos) << r.output;
  }
}

}  // namespace
}  // namespace pn
