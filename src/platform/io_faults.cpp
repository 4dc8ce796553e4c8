#include "platform/io_faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace pn::io {
namespace {

struct State {
  FaultPlan plan;
  long writes = 0, syncs = 0, reads = 0;  // those the plan's target counts
  long all = 0;
  bool full = false;
  bool syncsFailing = false;
  bool unreadable = false;  // the reads fail from here on
};

// Gives -1 for a variable that is unset, empty, negative or not wholly a number, so 0 stays a
// usable count.
long fromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return -1;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  return *end == '\0' && n >= 0 ? n : -1;
}

State& state() {
  static State s = [] {
    State init;
    if (long n = fromEnvironment("PENNANTRY_FAULT_AFTER_WRITES"); n >= 0) {
      init.plan.failWrite = n + 1;
      init.plan.diskFull = true;
    }
    if (long n = fromEnvironment("PENNANTRY_KILL_AFTER_WRITES"); n >= 0)
      init.plan.killAtWrite = n + 1;
    if (long n = fromEnvironment("PENNANTRY_FAIL_SYNC"); n >= 1) {
      init.plan.failSync = n;
      init.plan.syncsStayFailed = true;
    }
    if (long n = fromEnvironment("PENNANTRY_FAIL_READ"); n > 0) init.plan.failRead = n;
    if (long n = fromEnvironment("PENNANTRY_FAIL_READS_FROM"); n > 0) {
      init.plan.failRead = n;
      init.plan.readsFail = true;
    }
    return init;
  }();
  return s;
}

}  // namespace

void setFaultPlan(const FaultPlan& plan) {
  State& s = state();
  s = State{};
  s.plan = plan;
}

long writesSeen() { return state().writes; }
long syncsSeen() { return state().syncs; }
long readsSeen() { return state().reads; }

int before(Op op, Target on) {
  State& s = state();
  // A kill point is a change to the disk: reads leave the kill sweeps' counts as they were.
  if (op != Op::Read && s.plan.killAtWrite > 0 && ++s.all == s.plan.killAtWrite) ::raise(SIGKILL);
  if (s.plan.target != Target::Any && s.plan.target != on) return 0;
  if (op == Op::Read) {
    const long n = ++s.reads;
    if (s.unreadable || n == s.plan.failRead) {
      s.unreadable = s.plan.readsFail;
      return EIO;
    }
    return 0;
  }
  const long n = op == Op::Write ? ++s.writes : ++s.syncs;
  if (op == Op::Write) {
    if (s.full || n == s.plan.failWrite) {
      s.full = s.plan.diskFull;
      return ENOSPC;
    }
  } else if (s.syncsFailing || n == s.plan.failSync) {
    s.syncsFailing = s.plan.syncsStayFailed;
    return EIO;
  }
  return 0;
}

int renameFile(const std::string& from, const std::string& to) {
  if (int err = before(Op::Write, Target::Index)) return err;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int syncFiles(const std::vector<std::string>& paths, Target on) { return FileSyncs(paths, on).wait(); }

FileSyncs::FileSyncs(const std::vector<std::string>& paths, Target on) {
  for (const std::string& p : paths) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      err_ = errno;
      break;
    }
    fds_.push_back(fd);
  }
  // Each file's sync a job of its own: syncs waiting together share the journal commit and its
  // cache flush, where one after another each pays a flush of its own. Each starts the writeback
  // of its file itself, beside the others and the caller.
  errs_.assign(fds_.size(), 0);
  // Asked on the caller's thread before any job starts. A refusal at the third file still lets the
  // first two sync; a failed open leaves none asked.
  size_t asked = 0;
  while (err_ == 0 && asked < fds_.size() && (err_ = before(Op::Sync, on)) == 0) ++asked;
  std::vector<std::function<void()>> syncs;
  for (size_t i = 0; i < asked; ++i)
    syncs.emplace_back([this, i] {
      if (::fdatasync(fds_[i]) != 0) errs_[i] = errno;
    });
  syncs_ = SideJob::startAll(std::move(syncs));
}

FileSyncs::~FileSyncs() { wait(); }

int FileSyncs::wait() {
  // A second call, such as the destructor's, must not close the descriptors again.
  if (waited_) return err_;
  waited_ = true;
  for (SideJob& j : syncs_) j.wait();
  // The jobs have ended, so no descriptor closes under a running sync. An error from the
  // constructor outranks theirs, which are taken in path order.
  for (size_t i = 0; i < fds_.size(); ++i) {
    if (err_ == 0) err_ = errs_[i];
    ::close(fds_[i]);
  }
  return err_;
}

int syncDirectory(const std::string& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = before(Op::Sync, Target::Index);
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  ::close(fd);
  return err;
}

}  // namespace pn::io
