#pragma once
// The last close of a file that was deleted or renamed over frees its blocks, and closing a kept
// index environment unmaps it; for the week's files that took longer than the rest of a purge.
// Such releases run on a thread of their own. Nothing waits for them but the next batch, a fork
// and the end of the program.
#include <functional>
#include <vector>

namespace pn {

class LateReleases {
 public:
  LateReleases() = default;
  ~LateReleases();  // hands the releases to the thread
  LateReleases(const LateReleases&) = delete;
  LateReleases& operator=(const LateReleases&) = delete;

  void closeFile(int fd);
  void add(std::function<void()> release);

 private:
  std::vector<std::function<void()>> releases_;
};

// Removes a file by name now and frees its blocks later; false (errno set) when the name could
// not be removed.
bool UnlinkReleasingLater(const char* path, LateReleases& releases);

}  // namespace pn
