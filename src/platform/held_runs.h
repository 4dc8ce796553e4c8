#pragma once
// Bytes written to a file but kept in memory: runs by file offset, none touching another. A
// write that begins in a run or right after it joins it (appends grow a run at its end), the
// new bytes winning; reads lay the runs over what the file holds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace pn {

class HeldRuns {
 public:
  void add(int64_t at, const char* bytes, size_t n);
  // Lays the runs over out, which holds n bytes of the file from `at`, of which the first `valid`
  // came from the file. A run that begins within or right after the valid bytes makes more of
  // them valid; returns how many are valid then.
  size_t overlay(char* out, int64_t at, size_t n, size_t valid) const;
  // Drops what lies at or past size (a file cut short).
  void cut(int64_t size);
  void clear() {
    runs_.clear();
    bytes_ = 0;
  }
  bool empty() const { return runs_.empty(); }
  size_t bytes() const { return bytes_; }
  // Where the last run ends (0 when none).
  int64_t end() const;
  const std::map<int64_t, std::string>& runs() const { return runs_; }

 private:
  std::map<int64_t, std::string> runs_;
  size_t bytes_ = 0;
};

}  // namespace pn
