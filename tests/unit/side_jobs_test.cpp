#include "platform/side_jobs.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace pn {
namespace {

using namespace std::chrono_literals;

// Waits up to a second for the flag; false if it never came.
bool comes(const std::atomic<bool>& flag) {
  for (int i = 0; i < 1000 && !flag; ++i) std::this_thread::sleep_for(1ms);
  return flag;
}

// More jobs than there are kept threads, begun one by one or all at once: each runs once,
// beside the caller, and its wait sees what it did.
TEST(SideJobs, RunBesideTheCallerAndTheirWaitsSeeTheirWork) {
  for (const bool together : {false, true}) {
    SCOPED_TRACE(together ? "all at once" : "one by one");
    constexpr int kJobs = 40;
    std::atomic<bool> go{false};
    std::vector<int> done(kJobs, 0);
    std::atomic<int> late{0};
    std::vector<std::function<void()>> works;
    for (int i = 0; i < kJobs; ++i)
      works.emplace_back([&, i] {
        if (!comes(go)) ++late;  // ran on the caller's thread before it let them go
        ++done[static_cast<size_t>(i)];
      });
    std::vector<SideJob> jobs;
    if (together) {
      jobs = SideJob::startAll(std::move(works));
    } else {
      for (auto& w : works) jobs.emplace_back(std::move(w));
    }
    go = true;
    for (SideJob& j : jobs) j.wait();
    EXPECT_EQ(late, 0);
    EXPECT_EQ(done, std::vector<int>(kJobs, 1));
  }
  SideJob empty;
  empty.wait();  // nothing to wait for
  EXPECT_FALSE(empty.valid());
}

// The restart tests fork children that run the update run: a fork waits for the jobs under way,
// and the child's own run as the parent's would.
TEST(SideJobs, AForkWaitsForTheJobsUnderWayAndTheChildRunsItsOwn) {
  std::atomic<bool> parents{false};
  SideJob slow([&] {
    std::this_thread::sleep_for(100ms);
    parents = true;
  });
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool waited = parents;
    std::atomic<int> own{0};
    {
      std::vector<SideJob> jobs;
      for (int i = 0; i < 4; ++i) jobs.emplace_back([&] { ++own; });
    }
    ::_exit(!waited ? 2 : own == 4 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the fork did not wait, 3: the child's jobs did not run";
  slow.wait();
  EXPECT_TRUE(parents);
}

}  // namespace
}  // namespace pn
