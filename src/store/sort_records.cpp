/*
 * Sorts fixed-size records in place by swapping their raw bytes, reading only the key field to
 * compare them. SortRecords checks its arguments and hands the range to a Sorter, which partitions
 * around a middle element and recurses into both sides.
 */
#include <cstring>
#include <vector>

#include "store/record_store.h"

namespace pn {
namespace {
// The quicksort's exact steps fix the order of equal keys, which shows in printed reports.
class Sorter {
 public:
  Sorter(unsigned char* base, int size, int offset, int kind, bool descending)
      : base_(base), size_(size), offset_(offset), kind_(kind), descending_(descending), tmp_(size) {}

  void sort(int lo, int hi) {
    if (lo >= hi) return;
    // p is the pivot's position, not a copy of its key, so it has to follow the pivot when a swap
    // moves it. Ascending 3, 1, 2: p = 1, i stops at 0 and j at 1; the swap gives 1, 3, 2 and p
    // becomes 0.
    int i = lo, j = hi, p = (lo + hi) / 2;
    for (;;) {
      if (descending_) {
        while (compare(i, p) > 0 && i < hi) ++i;
        while (compare(j, p) < 0 && j > lo) --j;
      } else {
        while (compare(i, p) < 0 && i < hi) ++i;
        while (compare(j, p) > 0 && j > lo) --j;
      }
      if (i > j) break;
      if (i < j) {
        if (p == i)
          p = j;
        else if (p == j)
          p = i;
        swap(i, j);
      }
      ++i;
      --j;
      if (i > j) break;
    }
    if (lo < j) sort(lo, j);
    if (i < hi) sort(i, hi);
  }

 private:
  const unsigned char* key(int n) const { return base_ + static_cast<size_t>(n) * size_ + offset_; }
  template <typename T>
  static int cmp(const unsigned char* a, const unsigned char* b) {
    // Copied out because a key inside a packed record may not be aligned for its type.
    T x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  int compare(int a, int b) const {
    const unsigned char* x = key(a);
    const unsigned char* y = key(b);
    switch (kind_) {
      case -1: return cmp<int16_t>(x, y);
      case -2: return cmp<int32_t>(x, y);
      case -3: return cmp<float>(x, y);
      case -4: return cmp<double>(x, y);
      default: return std::memcmp(x, y, static_cast<size_t>(kind_));
    }
  }
  void swap(int a, int b) {
    unsigned char* x = base_ + static_cast<size_t>(a) * size_;
    unsigned char* y = base_ + static_cast<size_t>(b) * size_;
    std::memcpy(tmp_.data(), x, size_);
    std::memcpy(x, y, size_);
    std::memcpy(y, tmp_.data(), size_);
  }
  unsigned char* base_;
  int size_, offset_, kind_;
  bool descending_;
  std::vector<unsigned char> tmp_;
};
}  // namespace

void SortRecords(void* first, int count, int direction, int elementSize, int keyOffset, int keyKind) {
  // Arguments outside these limits leave the records as they are, without any sign to the caller.
  if (count < 2 || count > 32767 || elementSize <= 0 || keyKind == 0 || keyKind < -4) return;
  Sorter(static_cast<unsigned char*>(first), elementSize, keyOffset, keyKind, direction != 0)
      .sort(0, count - 1);
}

}  // namespace pn
