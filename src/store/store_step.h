#pragma once
// One step of the store: every change an operation makes to the league's data files and
// "DEFINE.DAT" reaches the disk whole or not at all, whatever stops the program.
//
//   StoreStep step(store);
//   ... writes ...
//   if (!step.commit()) ...;  // the store has shown why; nothing changed unless it says so
//
// A step that ends without commit() is given up: its writes are dropped. A step begun inside
// another joins it (the outer one commits); an inner one given up after writing gives up the
// outer one too.
#include "store/record_store.h"

namespace pn {

class StoreStep {
 public:
  explicit StoreStep(RecordStore& store) : store_(store) { store_.beginStep(); }
  ~StoreStep() {
    if (!ended_) store_.endStep(false);
  }
  StoreStep(const StoreStep&) = delete;
  StoreStep& operator=(const StoreStep&) = delete;

  // True when the step is on the disk (or, inside another step, joined it).
  [[nodiscard]] bool commit() {
    ended_ = true;
    return store_.endStep(true);
  }

 private:
  RecordStore& store_;
  bool ended_ = false;
};

}  // namespace pn
