#pragma once
// Short work run beside the caller's (index puts and commits, file syncs) on threads kept for it:
// starting a thread costs 30–40 µs on the machines we run on, waking a kept one a few, and a
// save hands out several such pieces at a time. A fork waits until none runs; the child begins
// with no kept threads and starts its own.
#include <functional>
#include <memory>
#include <vector>

namespace pn {

class SideJob {
 public:
  SideJob() = default;
  // Begins the work on a kept thread; with no thread to be had it runs here, before this returns.
  explicit SideJob(std::function<void()> work);
  ~SideJob();  // waits
  SideJob(SideJob&& other) noexcept;
  SideJob& operator=(SideJob&& other) noexcept;
  SideJob(const SideJob&) = delete;
  SideJob& operator=(const SideJob&) = delete;

  // Several begun at once, with one wake-up of the kept threads (each wake-up is a system call
  // and, for a sleeping processor, an interrupt).
  static std::vector<SideJob> startAll(std::vector<std::function<void()>> works);

  // Until the work is done; at once for an empty job or one waited for already.
  void wait();
  bool valid() const { return state_ != nullptr; }

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace pn
