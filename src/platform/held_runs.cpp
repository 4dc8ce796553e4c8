/*
 * Merges each write into the map as it arrives, so that overlay, cut and end can rely on runs
 * sorted by offset with a gap between neighbours. The methods that change runs also keep bytes_
 * equal to the sum of their sizes.
 */
#include "platform/held_runs.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace pn {

void HeldRuns::add(int64_t at, const char* bytes, size_t n) {
  // An empty write would otherwise leave a run of no bytes in the map.
  if (n == 0) return;
  const int64_t to = at + int64_t(n);
  auto it = runs_.upper_bound(at);
  std::map<int64_t, std::string>::iterator run;
  if (it != runs_.begin() && std::prev(it)->first + int64_t(std::prev(it)->second.size()) >= at) {
    run = std::prev(it);
  } else {
    run = runs_.emplace_hint(it, at, std::string());
  }
  std::string& r = run->second;
  const auto offset = size_t(at - run->first);
  bytes_ -= r.size();
  if (r.size() < offset + n) r.resize(offset + n);
  std::memcpy(r.data() + offset, bytes, n);
  // Runs the write reaches join it; their bytes past the write are kept.
  for (auto next = std::next(run); next != runs_.end() && next->first <= run->first + int64_t(r.size());) {
    const int64_t end = next->first + int64_t(next->second.size());
    if (end > to) r.append(next->second, size_t(to - next->first), std::string::npos);
    bytes_ -= next->second.size();
    next = runs_.erase(next);
  }
  bytes_ += r.size();
}

size_t HeldRuns::overlay(char* out, int64_t at, size_t n, size_t valid) const {
  if (runs_.empty()) return valid;
  const int64_t end = at + int64_t(n);
  auto it = runs_.upper_bound(at);
  if (it != runs_.begin()) --it;
  for (; it != runs_.end() && it->first < end; ++it) {
    const int64_t lo = std::max(it->first, at);
    const int64_t hi = std::min(it->first + int64_t(it->second.size()), end);
    // A run past a gap is skipped, since the bytes between are unknown: with 4 valid, one starting
    // at offset 6 adds nothing.
    if (hi <= lo || lo > at + int64_t(valid)) continue;
    std::memcpy(out + (lo - at), it->second.data() + (lo - it->first), size_t(hi - lo));
    valid = std::max(valid, size_t(hi - at));
  }
  return valid;
}

void HeldRuns::cut(int64_t size) {
  auto it = runs_.lower_bound(size);
  // This run starts below size, so trimming never empties it.
  if (it != runs_.begin()) {
    auto before = std::prev(it);
    const int64_t end = before->first + int64_t(before->second.size());
    if (end > size) {
      bytes_ -= size_t(end - size);
      before->second.resize(size_t(size - before->first));
    }
  }
  for (; it != runs_.end(); it = runs_.erase(it)) bytes_ -= it->second.size();
}

int64_t HeldRuns::end() const {
  if (runs_.empty()) return 0;
  const auto& last = *runs_.rbegin();
  return last.first + int64_t(last.second.size());
}

}  // namespace pn
