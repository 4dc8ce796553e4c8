#pragma once
// The fault seam under the data, index, settings and journal files: each of their writes and
// syncs asks here first. Tests plan a fault (the n-th write or sync fails, a disk that stays full
// from there on, the process killed at the n-th one as kill -9 would); the production path only
// counts. PENNANTRY_FAULT_AFTER_WRITES=N (the disk is full after N writes) and
// PENNANTRY_KILL_AFTER_WRITES=N (the process ends by SIGKILL at write N + 1) set a plan for a
// child process; the program ignores both unless they are set.
#include <string>
#include <vector>

#include "platform/side_jobs.h"

namespace pn::io {

enum class Op { Write, Sync };
// Which files an operation is on; a plan may count the operations on one kind only.
enum class Target { Any, Data, Index, Settings, Journal };

struct FaultPlan {
  Target target = Target::Any;  // the operations that failWrite and failSync count
  long failWrite = 0;           // this write (counted from 1) fails; 0: none
  long failSync = 0;            // this sync fails; 0: none
  bool diskFull = false;        // from the failing write on, every write fails
  long killAtWrite = 0;         // the process ends by SIGKILL before this write (or sync)
};

// Sets the plan and starts the counts again.
void setFaultPlan(const FaultPlan& plan);
// Writes and syncs of the plan's target seen since the plan was set (killAtWrite counts both, of
// every target).
long writesSeen();
long syncsSeen();

// 0 to go on; otherwise the errno the operation fails with (ENOSPC: the disk is full).
int before(Op op, Target on);

// Renames a file over another, atomically, through the seam. Returns 0 or an errno.
int renameFile(const std::string& from, const std::string& to);
// Syncs a directory, so the names given in it outlive a power cut as file contents do.
int syncDirectory(const std::string& dir);
// Syncs the written data of several files as one step: their syncs run side by side, so the
// file system commits their blocks together instead of once per file. Returns 0 or the first
// errno.
int syncFiles(const std::vector<std::string>& paths, Target on);

// The same, begun: the files are opened and the seam is asked here, in the caller's order; the
// syncs run on beside the caller until wait(), which gives 0 or the first errno. The destructor
// waits.
class FileSyncs {
 public:
  FileSyncs(const std::vector<std::string>& paths, Target on);
  ~FileSyncs();
  FileSyncs(const FileSyncs&) = delete;
  FileSyncs& operator=(const FileSyncs&) = delete;
  int wait();

 private:
  std::vector<int> fds_;
  std::vector<int> errs_;
  std::vector<SideJob> syncs_;
  int err_ = 0;
  bool waited_ = false;
};

}  // namespace pn::io
