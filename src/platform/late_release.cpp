#include "platform/late_release.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace pn {
namespace {

// The thread of the last batch; joined before the next starts, before a fork and at exit.
struct Releaser {
  std::mutex lock;
  std::thread running;

  void join() {
    if (running.joinable()) running.join();
  }
  ~Releaser() {
    const std::lock_guard<std::mutex> hold(lock);
    join();
  }
};

Releaser& releaser();

// A fork waits for the batch under way: a child must not begin with a copy of a thread it does
// not have (under the address sanitizer a child made while one ran could hang).
void joinBeforeFork() {
  Releaser& r = releaser();
  const std::lock_guard<std::mutex> hold(r.lock);
  r.join();
}

Releaser& releaser() {
  static Releaser r;
  static const bool registered = ::pthread_atfork(joinBeforeFork, nullptr, nullptr) == 0;
  (void)registered;
  return r;
}

}  // namespace

LateReleases::~LateReleases() {
  if (releases_.empty()) return;
  Releaser& r = releaser();
  const std::lock_guard<std::mutex> hold(r.lock);
  r.join();
  auto work = std::make_shared<std::vector<std::function<void()>>>(std::move(releases_));
  try {
    r.running = std::thread([work] {
      for (const auto& release : *work) release();
    });
  } catch (...) {  // no thread to be had: the releases are made here
    for (const auto& release : *work) release();
  }
}

void LateReleases::closeFile(int fd) {
  if (fd >= 0) releases_.emplace_back([fd] { ::close(fd); });
}

void LateReleases::add(std::function<void()> release) { releases_.push_back(std::move(release)); }

bool UnlinkReleasingLater(const char* path, LateReleases& releases) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (::unlink(path) != 0) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    errno = err;
    return false;
  }
  releases.closeFile(fd);
  return true;
}

}  // namespace pn
