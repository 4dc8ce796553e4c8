#pragma once
// Draft by round: where the draft stands, read from the franchises' player counts, and the step to
// the next pick in either draft order.
#include <vector>

namespace pn {

struct RoundAndPick {
  int round = 1;
  int pick = 1;            // the franchise whose turn it is
  bool imbalance = false;  // the counts fit no draft order: round and pick are 1
};

// From the players on each franchise (counts[0] is franchise 1): a consistent draft is one run of
// equal counts followed by one run one lower, in the direction of the round in progress.
RoundAndPick CurrentRoundAndPick(const std::vector<int>& counts, bool serpentine);

// The pick after this one. Serpentine rounds turn at the ends: the franchise that closed a round
// opens the next one.
void AdvancePick(RoundAndPick& at, int franchiseCount, bool serpentine);

}  // namespace pn
