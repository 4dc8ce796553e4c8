#include "roster/draft_order.h"

#include <cstddef>

namespace pn {
namespace {

// Walks the franchises in the order of the round in progress: each count equals the first one
// until at most one step down by one, where the pick is. False on anything else.
bool scan(const std::vector<int>& counts, bool downward, int& c, int& pick) {
  const int n = static_cast<int>(counts.size());
  const int first = downward ? n : 1;
  c = counts[static_cast<size_t>(first - 1)];
  pick = 0;
  for (int i = 1; i < n; ++i) {
    const int f = downward ? n - i : 1 + i;
    const int t = counts[static_cast<size_t>(f - 1)];
    if (t == c) continue;
    if (pick != 0 || t != c - 1) return false;
    c = t;
    pick = f;
  }
  return true;
}

}  // namespace

RoundAndPick CurrentRoundAndPick(const std::vector<int>& counts, bool serpentine) {
  RoundAndPick at;
  const int n = static_cast<int>(counts.size());
  if (n == 0) return at;
  int c = 0, pick = 0;
  bool ok = true;
  if (!serpentine) {
    ok = scan(counts, false, c, pick);
  } else {
    const int a = counts.front(), b = counts.back();
    if (b > a)
      ok = b % 2 == 0 && scan(counts, true, c, pick);
    else if (b < a)
      ok = a % 2 == 1 && scan(counts, false, c, pick);
    else
      ok = scan(counts, a % 2 == 0, c, pick);
  }
  if (!ok) {
    at.imbalance = true;
    return at;
  }
  at.round = c + 1;
  at.pick = pick != 0 ? pick : serpentine && at.round % 2 == 0 ? n : 1;
  return at;
}

void AdvancePick(RoundAndPick& at, int n, bool serpentine) {
  if (!serpentine) {
    if (at.pick >= n) {
      ++at.round;
      at.pick = 1;
    } else {
      ++at.pick;
    }
  } else if (at.round % 2 == 1) {
    if (at.pick >= n)
      ++at.round;
    else
      ++at.pick;
  } else {
    if (at.pick <= 1)
      ++at.round;
    else
      --at.pick;
  }
}

}  // namespace pn
