#include "platform/io_faults.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace pn::io {
namespace {

struct State {
  FaultPlan plan;
  long writes = 0, syncs = 0;  // those the plan's target counts
  long all = 0;
  bool full = false;
};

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

int before(Op op, Target on) {
  State& s = state();
  if (s.plan.killAtWrite > 0 && ++s.all == s.plan.killAtWrite) ::raise(SIGKILL);
  if (s.plan.target != Target::Any && s.plan.target != on) return 0;
  const long n = op == Op::Write ? ++s.writes : ++s.syncs;
  if (op == Op::Write) {
    if (s.full || n == s.plan.failWrite) {
      s.full = s.plan.diskFull;
      return ENOSPC;
    }
  } else if (n == s.plan.failSync) {
    return EIO;
  }
  return 0;
}

int renameFile(const std::string& from, const std::string& to) {
  if (int err = before(Op::Write, Target::Index)) return err;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int syncFiles(const std::vector<std::string>& paths, Target on) {
  std::vector<int> fds;
  int err = 0;
  for (const std::string& p : paths) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      err = errno;
      break;
    }
    fds.push_back(fd);
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);  // a hint: the fdatasync below decides
  }
  // One thread for each file: syncs waiting together share the journal commit and its cache
  // flush, where one after another each pays a flush of its own.
  std::vector<int> errs(fds.size(), 0);
  std::vector<std::thread> syncs;
  for (size_t i = 0; err == 0 && i < fds.size(); ++i) {
    if ((err = before(Op::Sync, on)) != 0) break;
    syncs.emplace_back([&errs, &fds, i] {
      if (::fdatasync(fds[i]) != 0) errs[i] = errno;
    });
  }
  for (std::thread& t : syncs) t.join();
  for (size_t i = 0; i < fds.size(); ++i) {
    if (err == 0) err = errs[i];
    ::close(fds[i]);
  }
  return err;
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
