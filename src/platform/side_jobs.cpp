#include "platform/side_jobs.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace pn {

struct SideJob::State {
  std::function<void()> work;
  bool done = false;
};

namespace {

// More are never waiting at once: a save's indexes and files and its caller's marker.
constexpr int kMostThreads = 16;

// Kept threads wait for work under one lock; a finished job is told to every waiter. The pool is
// never destroyed: its threads wait on it until the process ends.
struct Pool {
  std::mutex lock;
  std::condition_variable work;  // a job was queued
  std::condition_variable done;  // a job finished
  std::deque<std::shared_ptr<SideJob::State>> queue;
  int threads = 0;
  int idle = 0;
  int running = 0;

  void serve() {
    std::unique_lock<std::mutex> hold(lock);
    for (;;) {
      ++idle;
      work.wait(hold, [this] { return !queue.empty(); });
      --idle;
      std::shared_ptr<SideJob::State> job = std::move(queue.front());
      queue.pop_front();
      ++running;
      hold.unlock();
      job->work();
      job->work = nullptr;  // what the work holds goes before the job counts as done
      hold.lock();
      job->done = true;
      job.reset();
      --running;
      done.notify_all();
    }
  }
};

Pool* pool = nullptr;

// A fork waits, holding the lock, until no job runs or waits: the child must not begin with a
// copy of a thread it does not have in the middle of some work.
void beforeFork() {
  std::unique_lock<std::mutex> hold(pool->lock);
  pool->done.wait(hold, [] { return pool->running == 0 && pool->queue.empty(); });
  hold.release();
}
void afterForkInParent() { pool->lock.unlock(); }
// The child has none of the kept threads: it starts with a pool of its own (the old one, with
// its lock held and its waiters gone, is left as it is).
void afterForkInChild() { pool = new Pool; }

Pool& thePool() {
  static const bool made = [] {
    pool = new Pool;
    ::pthread_atfork(beforeFork, afterForkInParent, afterForkInChild);
    return true;
  }();
  (void)made;
  return *pool;
}

// Queues a job for a kept thread, starting one when none is idle; false when there is no thread
// to be had (the caller runs it). Under the pool's lock.
bool Queue(Pool& p, const std::shared_ptr<SideJob::State>& job) {
  if (p.idle <= static_cast<int>(p.queue.size()) && p.threads < kMostThreads) {
    try {
      std::thread([&p] { p.serve(); }).detach();
      ++p.threads;
    } catch (...) {  // no thread to be had
    }
  }
  if (p.threads == 0) return false;
  p.queue.push_back(job);  // with all of them busy, the kept threads take it in turn
  return true;
}

}  // namespace

SideJob::SideJob(std::function<void()> work) {
  std::vector<std::function<void()>> one;
  one.push_back(std::move(work));
  state_ = std::move(startAll(std::move(one)).front().state_);
}

std::vector<SideJob> SideJob::startAll(std::vector<std::function<void()>> works) {
  Pool& p = thePool();
  std::vector<SideJob> jobs(works.size());
  std::vector<size_t> here;
  {
    const std::lock_guard<std::mutex> hold(p.lock);
    for (size_t i = 0; i < works.size(); ++i) {
      jobs[i].state_ = std::make_shared<State>();
      jobs[i].state_->work = std::move(works[i]);
      if (!Queue(p, jobs[i].state_)) here.push_back(i);
    }
    const size_t queued = works.size() - here.size();
    if (queued == 1) p.work.notify_one();
    if (queued > 1) p.work.notify_all();
  }
  for (size_t i : here) {  // no thread to be had
    jobs[i].state_->work();
    jobs[i].state_->work = nullptr;
    jobs[i].state_->done = true;
  }
  return jobs;
}

SideJob::~SideJob() { wait(); }

SideJob::SideJob(SideJob&& other) noexcept : state_(std::move(other.state_)) {}

SideJob& SideJob::operator=(SideJob&& other) noexcept {
  if (this != &other) {
    wait();
    state_ = std::move(other.state_);
  }
  return *this;
}

void SideJob::wait() {
  if (!state_) return;
  Pool& p = thePool();
  {
    std::unique_lock<std::mutex> hold(p.lock);
    p.done.wait(hold, [this] { return state_->done; });
  }
  state_.reset();
}

}  // namespace pn
