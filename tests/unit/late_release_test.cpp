#include "platform/late_release.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/file_copy.h"
#include "platform/status.h"
#include "support/test_support.h"

namespace pn {
namespace {

// The names change at once; only the freeing waits.
TEST(LateReleases, NamesChangeAtOnce) {
  test::TempDir dir;
  const std::string week = dir.file("PLAY01.DAT"), download = dir.file("PNXPLAY.1"), index = dir.file("PLAY01.I01");
  test::writeFile(week, "new week");
  test::writeFile(download, std::string(1 << 20, 'o'));
  test::writeFile(index, "index");
  {
    LateReleases later;
    ASSERT_EQ(MoveFileThrough(week, download, 2048, true, &later), status::Ok);
    EXPECT_EQ(test::readFile(download), "new week");
    EXPECT_FALSE(std::filesystem::exists(week));
    EXPECT_TRUE(UnlinkReleasingLater(index.c_str(), later));
    EXPECT_FALSE(std::filesystem::exists(index));
    errno = 0;
    EXPECT_FALSE(UnlinkReleasingLater(index.c_str(), later));
    EXPECT_EQ(errno, ENOENT);
  }
  // Moving onto a name that is free.
  test::writeFile(week, "next");
  LateReleases later;
  ASSERT_EQ(MoveFileThrough(week, dir.file("PNXPLAY.2"), 2048, true, &later), status::Ok);
  EXPECT_EQ(test::readFile(dir.file("PNXPLAY.2")), "next");
}

// The update run's archive: the download file becomes a second name of the week play file, which
// stays; a run repeated after the link, or cut off between its link and its rename, ends the same.
TEST(LinkFileThrough, GivesTheWeekFileASecondNameAsOftenAsItIsRun) {
  test::TempDir dir;
  const std::string week = dir.file("PLAY01.DAT"), download = dir.file("PNXPLAY.1");
  test::writeFile(week, "scored week");
  test::writeFile(download, std::string(1 << 16, 'o'));
  test::writeFile(dir.file(".PNXPLAY.1.linking"), "left by a run cut off");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    LateReleases later;
    ASSERT_EQ(LinkFileThrough(week, download, 2048, &later), status::Ok);
    EXPECT_EQ(test::readFile(download), "scored week");
    EXPECT_TRUE(std::filesystem::equivalent(week, download));
    EXPECT_FALSE(std::filesystem::exists(dir.file(".PNXPLAY.1.linking")));
  }
  test::writeFile(week, "scored again");  // a resumed run's writes reach the archive too
  EXPECT_EQ(test::readFile(download), "scored again");
  EXPECT_NE(LinkFileThrough(dir.file("PLAY02.DAT"), download, 2048), status::Ok);  // no such week file
  EXPECT_EQ(test::readFile(download), "scored again");
}

// The update run's restart tests fork children that run the update: a fork waits for the
// releases under way, and the child's own go on as the parent's would.
TEST(LateReleases, AForkWaitsForTheReleasesUnderWay) {
  test::TempDir dir;
  const std::string parents = dir.file("PARENT.$$$"), childs = dir.file("CHILD.$$$");
  {
    LateReleases slow;
    slow.add([parents] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      test::writeFile(parents, "done");
    });
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool waited = std::filesystem::exists(parents);
    {
      LateReleases own;
      own.add([childs] { test::writeFile(childs, "done"); });
    }
    {
      LateReleases next;  // starts once the child's own batch has run
      next.add([] {});
    }
    ::_exit(!waited ? 2 : std::filesystem::exists(childs) ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the fork did not wait, 3: the child's release was lost";
}

}  // namespace
}  // namespace pn
