#include "platform/late_release.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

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

}  // namespace
}  // namespace pn
