// Kill -9 at many points of the work that writes indexes, then the next start: every index agrees
// with its data file. The real binary is killed by its own fault seam after k writes
// (PENNANTRY_KILL_AFTER_WRITES), for a spread of k over the whole run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/io_faults.h"
#include "store/catalogue.h"
#include "store/define_file.h"
#include "store/record_store.h"
#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

class Kill : public ::testing::Test {
 protected:
  void SetUp() override {
    league = dir.file("league");
    ASSERT_EQ(run({"--new-league", league}).exitCode, 0);
    ASSERT_EQ(start("<F10>").exitCode, 0);  // the first start builds the player indexes
    DefineFile define;
    ASSERT_EQ(define.open(league + "/DEFINE.DAT", true), 0);
    ASSERT_TRUE(define.write(1, "Kill League"));
  }
  test::ProgramResult run(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), PENNANTRY_BINARY);
    env.push_back("PENNANTRY_NOW=1994-04-04T10:30:00");
    return test::runProgram(args, env);
  }
  test::ProgramResult start(const std::string& keys, std::vector<std::string> env = {}) {
    test::writeFile(dir.file("keys.txt"), keys);
    return run({"--dir", league, "--keys", dir.file("keys.txt")}, std::move(env));
  }

  // Every index of the slot holds exactly the keys of the data file's live records.
  void expectAgreement(int slotNo, int32_t liveRecords) {
    FileTable files;
    ASSERT_EQ(loadCatalogue(league + "/PNXFDATA.DAT", files), 0);
    DefineFile define;
    ASSERT_EQ(define.open(league + "/DEFINE.DAT", true), 0);
    test::RecordingDialogs dialogs;
    test::FakeSystem system;
    RecordStore store(files, define, dialogs, system, league);
    int st = 0;
    ASSERT_TRUE(store.openDataFile(slotNo, true, st));
    std::vector<Keys> keys;
    std::vector<int32_t> records;
    std::string text;
    for (int32_t r = 1; r <= store.recordCount(slotNo); ++r)
      if (store.readRecord(slotNo, r, text, st) && text[0] != '~') {
        keys.push_back(store.buildKeys(slotNo, text));
        records.push_back(r);
      }
    EXPECT_EQ(static_cast<int32_t>(records.size()), liveRecords);
    for (int k = 1; k <= files[slotNo].indexCount; ++k) {
      std::multiset<std::pair<std::string, int32_t>> want, have;
      for (size_t i = 0; i < records.size(); ++i)
        want.insert({keys[i][static_cast<size_t>(k)], records[i]});
      ASSERT_TRUE(store.openIndex(slotNo, k, true, st)) << k;
      for (Found f = store.firstEntry(slotNo, k); f.found; f = store.nextEntry(slotNo, k))
        have.insert({f.key, f.record});
      EXPECT_TRUE(have == want) << files[slotNo].indexFileName(k);
    }
    // The check above must have found them as the start left them: nothing rebuilt here.
    EXPECT_TRUE(dialogs.errors.empty()) << dialogs.errors.front().text;
    for (const auto& e : fs::directory_iterator(league))
      EXPECT_NE(e.path().extension(), ".TMP") << e.path();
  }

  test::TempDir dir;
  std::string league;
};

TEST_F(Kill, AMenuReindexKilledAnywhereLeavesIndexesThatAgreeWithTheirData) {
  int kills = 0;
  for (long k = 1;; k += k / 3 + 1) {
    SCOPED_TRACE("killed after " + std::to_string(k) + " writes");
    test::ProgramResult r =
        start("I<Enter>A<Enter><Up><Enter>", {"PENNANTRY_KILL_AFTER_WRITES=" + std::to_string(k)});
    if (r.signal != SIGKILL) {
      ASSERT_EQ(r.exitCode, 0) << r.output;  // k is past the whole run's writes
      break;
    }
    ++kills;
    ASSERT_EQ(start("").exitCode, 0);  // the next start
    expectAgreement(slot::PlayerFile, 714);
  }
  EXPECT_GT(kills, 20);
}

// A franchise save (a record and then its keys) killed at each of its writes: the next start
// finds the index behind its data and rebuilds it, so the next franchise number is not offered
// twice.
TEST_F(Kill, AFranchiseSaveKilledAnywhereIsCaughtUpAtTheNextStart) {
  for (long k = 1; k <= 40; ++k) {
    SCOPED_TRACE("killed after " + std::to_string(k) + " writes");
    const pid_t pid = ::fork();
    if (pid == 0) {  // the helper: the store adds franchises until its seam kills it
      FileTable files;
      DefineFile define;
      if (loadCatalogue(league + "/PNXFDATA.DAT", files) != 0 ||
          define.open(league + "/DEFINE.DAT", true) != 0)
        ::_exit(2);
      test::RecordingDialogs dialogs;
      test::FakeSystem system;
      RecordStore store(files, define, dialogs, system, league);
      io::setFaultPlan({io::Target::Any, 0, 0, false, k});
      for (int n = 1; n <= 12; ++n) {
        Fields f(static_cast<size_t>(files[slot::FranchiseFile].fieldCount()) + 1);
        f[2] = std::to_string(n);
        f[3] = "Franchise " + std::to_string(n);
        int32_t rec = 0;
        std::string text;
        int st = 0;
        if (!store.addRecordWithKeys(slot::FranchiseFile, f, rec, text, st)) ::_exit(3);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    ASSERT_EQ(start("").exitCode, 0);
    FileTable files;
    ASSERT_EQ(loadCatalogue(league + "/PNXFDATA.DAT", files), 0);
    DbfFile data;
    ASSERT_EQ(data.open(league + "/" + files[slot::FranchiseFile].dataFileName(), true), 0);
    int32_t live = 0;
    ASSERT_EQ(data.countLive(live), 0);
    data.close();
    expectAgreement(slot::FranchiseFile, live);
  }
}

}  // namespace
}  // namespace pn
