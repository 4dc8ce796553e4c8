#pragma once
// The fault seam under the data, index, settings and journal files: each of their reads, writes
// and syncs asks here first. Tests plan a fault (the n-th read, write or sync fails, a disk that stays full
// from there on, a disk whose reads fail from there on, the process killed at the n-th write or
// sync as kill -9 would); the production path only counts. PENNANTRY_FAULT_AFTER_WRITES=N (the
// disk is full after N writes), PENNANTRY_KILL_AFTER_WRITES=N (the process ends by SIGKILL at
// write N + 1), PENNANTRY_FAIL_SYNC=N (from sync N on, counted from 1, every sync fails as an
// I/O error: a disk that no longer writes back), PENNANTRY_FAIL_READ=N (read N fails) and
// PENNANTRY_FAIL_READS_FROM=N (read N and every one after it fail) set a plan for a child
// process; the program ignores them unless they are set.
#include <string>
#include <vector>

#include "platform/side_jobs.h"

namespace pn::io {

// A read is asked where the file is really read (a block of the data file's cache filled, a run
// of a scan, a mapping, a settings record, an index positioning), not where a cached copy serves.
enum class Op { Write, Sync, Read };
// Which files an operation is on; a plan may count the operations on one kind only.
enum class Target { Any, Data, Index, Settings, Journal };

struct FaultPlan {
  Target target = Target::Any;  // the operations that failWrite, failSync and failRead count
  long failWrite = 0;           // this write (counted from 1) fails; 0: none
  long failSync = 0;            // this sync fails; 0: none
  bool diskFull = false;        // from the failing write on, every write fails
  long killAtWrite = 0;         // the process ends by SIGKILL before this write (or sync)
  long failRead = 0;            // this read fails with EIO; 0: none
  bool readsFail = false;       // from the failing read on, every read fails
  bool syncsStayFailed = false;  // from the failing sync on, every sync fails
};

// Sets the plan and starts the counts again.
void setFaultPlan(const FaultPlan& plan);
// Writes, syncs and reads of the plan's target seen since the plan was set (killAtWrite counts
// writes and syncs, of every target).
long writesSeen();
long syncsSeen();
long readsSeen();

// 0 to go on; otherwise the errno the operation fails with (ENOSPC: the disk is full; EIO: a
// sync or read that failed).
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
