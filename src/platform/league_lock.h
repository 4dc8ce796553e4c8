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

  enum class Result {
    Taken,
    Held,         // another program holds it: holder() names it
    NotWritable,  // the directory (or the lock file) cannot be written: cause() says why
    Failed,       // another failure of the system: cause()
  };

  LeagueLock() = default;
  ~LeagueLock();
  LeagueLock(const LeagueLock&) = delete;
  LeagueLock& operator=(const LeagueLock&) = delete;

  // Takes the lock on dir and writes this process's id into the lock file. A league whose
  // directory cannot be written is refused here, before anything is read: every run writes.
  Result acquire(const std::string& dir);
  // Removes the lock file while the lock is still held, then gives the lock up.
  void release();
  bool held() const { return fd_ >= 0; }
  // The id written by the program that holds the lock (0 when it cannot be read).
  long holder() const { return holder_; }
  // The errno of a lock that could not be taken.
  int cause() const { return cause_; }

 private:
  Result refuse(Result r, int cause);
  int fd_ = -1;
  std::string path_;
  long holder_ = 0;
  int cause_ = 0;
};

}  // namespace pn
