#pragma once
// Opens a file (and its indexes) for a scope when they are not open already, and closes again
// only what it opened: the auto-open rule, for a caller that walks a file.
#include <array>

#include "store/record_store.h"

namespace pn {

class ScopedOpen {
 public:
  // index 0: every index of the file; otherwise that one index only.
  ScopedOpen(RecordStore& store, int slot, int index = 0);
  ~ScopedOpen();
  ScopedOpen(const ScopedOpen&) = delete;
  ScopedOpen& operator=(const ScopedOpen&) = delete;
  bool ok() const { return ok_; }

 private:
  RecordStore& store_;
  int slot_;
  bool ok_ = false;
  bool openedData_ = false;
  std::array<bool, kMaxIndexes> openedIndex_{};
};

}  // namespace pn
