#pragma once
// Fault sweeps: an operation run again and again in a forked child, each time with one planned
// fault of the I/O seam (the n-th read, write or sync failing), and what each run left judged in
// the parent against a clean run. The child starts from the parent's state as it is at the fork,
// so the parent sets the league back before each point; what the child reports comes back as
// text through a pipe.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/io_faults.h"

namespace pn::test {

// What one child run gave: its report (the operation's text) and how it ended.
struct ChildRun {
  std::string report;
  bool returned = false;  // the operation came back (neither threw nor died)
};

// Runs `prepare` and then, with `plan` set, `operation` in a child; the child ends at once
// after it.
inline ChildRun RunInChild(const io::FaultPlan& plan, const std::function<void()>& prepare,
                           const std::function<std::string()>& operation) {
  ChildRun out;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "pipe";
    return out;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork";
    return out;
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string report;
    int code = 0;
    try {
      if (prepare) prepare();
      io::setFaultPlan(plan);
      report = operation();
    } catch (...) {
      code = 3;
    }
    for (size_t at = 0; at < report.size();) {
      const ssize_t n = ::write(pipeEnds[1], report.data() + at, report.size() - at);
      if (n <= 0) break;
      at += size_t(n);
    }
    ::_exit(code);
  }
  ::close(pipeEnds[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.report.append(buffer, size_t(n));
  ::close(pipeEnds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) ADD_FAILURE() << "waitpid";
  out.returned = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// The operations of one kind (Op and Target) a clean run of `operation` makes, counted in a
// child as the sweep's runs are.
inline long CountInChild(io::Op op, io::Target target, const std::function<void()>& prepare,
                         const std::function<void()>& operation) {
  io::FaultPlan counting;
  counting.target = target;
  const ChildRun run = RunInChild(counting, prepare, [&] {
    operation();
    const long n = op == io::Op::Read ? io::readsSeen() : op == io::Op::Write ? io::writesSeen() : io::syncsSeen();
    return std::to_string(n);
  });
  EXPECT_TRUE(run.returned);
  return run.report.empty() ? 0 : std::stol(run.report);
}

// Every point from 1 to count, or `spread` of them evenly over it (the first and the last
// among them) when there are more.
inline std::vector<long> FaultPoints(long count, long spread) {
  std::vector<long> points;
  if (count <= spread) {
    for (long n = 1; n <= count; ++n) points.push_back(n);
    return points;
  }
  for (long i = 0; i < spread; ++i) {
    const long n = 1 + i * (count - 1) / (spread - 1);
    if (points.empty() || points.back() != n) points.push_back(n);
  }
  return points;
}

// One sweep: for each point, `restore` (in the parent) sets the state back as it was before the
// operation, `prepare` (in the child, no fault planned yet) opens what the operation needs,
// `operation` runs with the n-th operation of the kind failing and reports what it showed, and
// `judge` (in the parent) recovers as a user would and compares with the clean outcome.
struct FaultSweep {
  std::function<void()> restore;
  std::function<void()> prepare;
  std::function<std::string()> operation;
  std::function<void(const ChildRun&)> judge;
};

inline io::FaultPlan FailingAt(io::Op op, io::Target target, long n) {
  io::FaultPlan plan;
  plan.target = target;
  if (op == io::Op::Read) plan.failRead = n;
  if (op == io::Op::Write) plan.failWrite = n;
  if (op == io::Op::Sync) plan.failSync = n;
  return plan;
}

// The sweep over the given points of one kind of operation (FaultPoints).
inline void SweepFaults(const FaultSweep& sweep, io::Op op, io::Target target, const std::vector<long>& points) {
  const char* kinds[] = {"write", "sync", "read"};
  for (long n : points) {
    SCOPED_TRACE(std::string(kinds[static_cast<int>(op)]) + " " + std::to_string(n) + " failed");
    sweep.restore();
    sweep.judge(RunInChild(FailingAt(op, target, n), sweep.prepare, sweep.operation));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace pn::test
