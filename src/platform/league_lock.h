#pragma once
// One program per league: an exclusive lock on a file of ours in the league directory, held for
// the whole run. The system drops the lock when the process ends, however it ends, so a lock file
// left behind by a killed run never keeps the league shut; a run that ends as it should removes
// the file.
#include <string>

namespace pn {

class LeagueLock {
 public:
  static constexpr const char* kFileName = "PENNANTRY.LCK";

  LeagueLock() = default;
  ~LeagueLock();
  LeagueLock(const LeagueLock&) = delete;
  LeagueLock& operator=(const LeagueLock&) = delete;

  // Takes the lock on dir and writes this process's id into the lock file. Returns Ok, or
  // AccessDenied with holder set to the id written by the program that holds it (0 when it
  // cannot be read), or the status of a lock file that cannot be made.
  int acquire(const std::string& dir, long& holder);
  // Removes the lock file while the lock is still held, then gives the lock up.
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace pn
