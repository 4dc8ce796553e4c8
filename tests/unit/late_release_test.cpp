#include "platform/late_release.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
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
    ASSERT_EQ(MoveFileThrough(week, download, 2048, &later), status::Ok);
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
  ASSERT_EQ(MoveFileThrough(week, dir.file("PNXPLAY.2"), 2048, &later), status::Ok);
  EXPECT_EQ(test::readFile(dir.file("PNXPLAY.2")), "next");
}

// The update run's restart tests fork a child that runs the update: a child forked while the
// parent's releases are still running must neither wait for a thread it does not have nor
// lose its own releases.
TEST(LateReleases, AForkedChildGoesOnWhileItsParentsReleasesRun) {
  test::TempDir dir;
  auto go = std::make_shared<std::atomic<bool>>(false);
  {
    LateReleases slow;
    slow.add([go] {
      while (!*go) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
  }
  const std::string mark = dir.file("CHILD.$$$");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      LateReleases own;
      own.add([&mark] { test::writeFile(mark, "done"); });
    }
    {
      LateReleases next;  // starts after the child's own batch has run
      next.add([] {});
    }
    ::_exit(std::filesystem::exists(mark) ? 0 : 3);
  }
  int waited = 0, status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((waited = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (waited == 0) ::kill(child, SIGKILL), ::waitpid(child, &status, 0);
  *go = true;
  {
    LateReleases last;  // starts once the slow batch has run
    last.add([] {});
  }
  ASSERT_EQ(waited, child) << "the child hung";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace pn
