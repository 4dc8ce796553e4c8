// Draft by round: the round and pick read from the franchises' player counts, and the next pick.
#include <gtest/gtest.h>

#include <vector>

#include "roster/draft_order.h"

namespace pn {
namespace {

TEST(DraftOrder, RoundAndPickFromTheCounts) {
  struct Case {
    std::vector<int> counts;
    bool serpentine;
    int round, pick;
    bool imbalance;
  } cases[] = {
      // Serpentine round 2 runs 4 -> 1: franchise 1 must not be ahead of franchise 4.
      {{2, 2, 1, 1}, true, 1, 1, true},
      {{1, 1, 2, 2}, true, 2, 2, false},
      {{1, 1, 1, 1}, true, 2, 4, false},
      {{0, 0, 0, 0}, true, 1, 1, false},
      {{1, 0, 0, 0}, true, 1, 2, false},
      {{3, 2, 2, 2}, true, 3, 2, false},  // round 3 runs 1 -> 4 again
      {{2, 2, 2, 1}, true, 1, 1, true},   // round 2 began at franchise 4
      {{2, 1, 1, 2}, true, 1, 1, true},   // two steps
      {{3, 3, 3}, false, 4, 1, false},
      {{3, 2, 3}, false, 1, 1, true},
      {{3, 3, 2}, false, 3, 3, false},
      {{3, 1, 1}, false, 1, 1, true},     // a step of two
      {{5}, true, 6, 1, false},
  };
  for (const Case& c : cases) {
    const RoundAndPick at = CurrentRoundAndPick(c.counts, c.serpentine);
    std::string label = ::testing::PrintToString(c.counts) + (c.serpentine ? " serpentine" : "");
    EXPECT_EQ(at.imbalance, c.imbalance) << label;
    EXPECT_EQ(at.round, c.round) << label;
    EXPECT_EQ(at.pick, c.pick) << label;
  }
}

TEST(DraftOrder, TheNextPickTurnsAtTheEndsOfASerpentineRound) {
  struct Case {
    int round, pick;
    bool serpentine;
    int nextRound, nextPick;
  } cases[] = {{1, 2, false, 1, 3}, {1, 4, false, 2, 1}, {1, 3, true, 1, 4}, {1, 4, true, 2, 4},
               {2, 4, true, 2, 3},  {2, 1, true, 3, 1},  {3, 1, true, 3, 2}};
  for (const Case& c : cases) {
    RoundAndPick at{c.round, c.pick, false};
    AdvancePick(at, 4, c.serpentine);
    EXPECT_EQ(at.round, c.nextRound) << c.round << "/" << c.pick;
    EXPECT_EQ(at.pick, c.nextPick) << c.round << "/" << c.pick;
  }
}

// The counts a serpentine draft leaves after every pick read back as the pick that made them.
TEST(DraftOrder, EveryPickOfASerpentineDraftReadsBack) {
  std::vector<int> counts(5, 0);
  RoundAndPick at = CurrentRoundAndPick(counts, true);
  for (int n = 0; n < 5 * 6; ++n) {
    ++counts[static_cast<size_t>(at.pick - 1)];
    AdvancePick(at, 5, true);
    const RoundAndPick read = CurrentRoundAndPick(counts, true);
    ASSERT_FALSE(read.imbalance) << n;
    EXPECT_EQ(read.round, at.round) << n;
    EXPECT_EQ(read.pick, at.pick) << n;
  }
}

}  // namespace
}  // namespace pn
