/*
 * A failed open makes the constructor return early with ok_ still false; the destructor then
 * closes just what had been opened by that point, indexes first and data file last.
 */
#include "store/scoped_open.h"

namespace pn {

ScopedOpen::ScopedOpen(RecordStore& store, int slot, int index) : store_(store), slot_(slot) {
  const CatalogueEntry& e = store.entry(slot);
  int st = 0;
  if (!e.dataOpen) {
    if (!store.openDataFile(slot, true, st)) return;
    openedData_ = true;
  }
  const int from = index == 0 ? 1 : index, to = index == 0 ? e.indexCount : index;
  if (from < 1 || to > e.indexCount) return;
  for (int k = from; k <= to; ++k) {
    if (e.indexOpen[static_cast<size_t>(k - 1)]) continue;
    if (!store.openIndex(slot, k, true, st)) return;
    openedIndex_[static_cast<size_t>(k - 1)] = true;
  }
  ok_ = true;
}

ScopedOpen::~ScopedOpen() {
  // Needs the marked indexes still open, so it comes before the first close.
  store_.commitTogether(slot_, openedIndex_);
  int st = 0;
  for (int k = 1; k <= kMaxIndexes; ++k)
    if (openedIndex_[static_cast<size_t>(k - 1)]) store_.closeIndex(slot_, k, st);
  if (openedData_) store_.closeDataFile(slot_, st);
}

}  // namespace pn
