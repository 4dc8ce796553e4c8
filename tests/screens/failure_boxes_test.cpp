// The boxes of a write that failed say what happened: a full disk, a quota or a file-size limit
// keeps its number 29 and adds that the disk is full; another write fault says 29 alone.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "league/settings.h"
#include "platform/io_faults.h"
#include "store/file_checks.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

bool addDivision(Session& s) {
  Fields f(static_cast<size_t>(s.files[slot::DivisionFile].fieldCount()) + 1);
  f[2] = "99";
  int32_t record = 0;
  std::string text;
  int st = 0;
  return s.store.addRecordWithKeys(slot::DivisionFile, f, record, text, st);
}

class FailureBoxes : public test::LeagueFixture {
 protected:
  void TearDown() override { io::setFaultPlan({}); }
  // The first error box the action shows, on one line: no key answers it, so the action ends
  // there.
  std::string firstBox(const std::function<void()>& act) {
    keys("");
    try {
      act();
    } catch (const ScriptEnded&) {
    }
    const std::vector<std::string>& shown = s().ui.unansweredErrors();
    return shown.empty() ? "" : shown[0];
  }
};

TEST_F(FailureBoxes, AFullDiskIsSaidToBeFullUnderTheBoxesNumber) {
  struct Case {
    const char* name;
    io::FaultPlan plan;  // the seam fails a write with ENOSPC, a sync with EIO
    std::function<void(Session&)> act;
    const char* box;
  };
  const Case cases[] = {
      {"a record", {io::Target::Data, 1}, [](Session& s) { addDivision(s); },
       "Error 29 in Put Record DIVISION; The Disk Is Full"},
      {"a key", {io::Target::Index, 1}, [](Session& s) { addDivision(s); },
       "Error 29 on Add Key DIVISION; The Disk Is Full"},
      {"a setting", {io::Target::Settings, 1},
       [](Session& s) { SaveCurrentWeek(s.define, s.league, "3"); },
       "Error 29 Writing DEFINE.DAT; The Disk Is Full"},
      {"the settings' sync", {io::Target::Settings, 0, 1},
       [](Session& s) { SaveCurrentWeek(s.define, s.league, "3"); },
       "Error 29 Writing DEFINE.DAT"},
      {"a rebuilt index", {io::Target::Index, 1},
       [](Session& s) { Reindex(s.store, s.dialogs, slot::DivisionFile, "DIVISION FILE", false); },
       "ERROR  29 CREATING INDEX; THE DISK IS FULL"},
      {"a rebuilt index's close", {io::Target::Index, 0, 1},
       [](Session& s) { Reindex(s.store, s.dialogs, slot::DivisionFile, "DIVISION FILE", false); },
       "ERROR  29 CLOSING INDEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    io::setFaultPlan(c.plan);
    const std::string box = firstBox([&] { c.act(s()); });
    io::setFaultPlan({});
    EXPECT_EQ(box, c.box);
  }
}

// A real file-size limit (EFBIG, in a child process) is a full disk too.
TEST_F(FailureBoxes, AFileSizeLimitIsAFullDisk) {
  const std::string shown = dir.file("shown.txt");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const std::string box = firstBox([&] {
      const rlim_t size = static_cast<rlim_t>(std::filesystem::file_size(dir.file("DIVISION.DAT")));
      const struct rlimit limit {
        size, size
      };
      ::setrlimit(RLIMIT_FSIZE, &limit);
      addDivision(s());
      const struct rlimit none {
        RLIM_INFINITY, RLIM_INFINITY
      };
      ::setrlimit(RLIMIT_FSIZE, &none);
    });
    test::writeFile(shown, box);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string box = test::readFile(shown);
  EXPECT_EQ(box, "Error 29 in Put Record DIVISION; The Disk Is Full");
}

}  // namespace
}  // namespace pn
