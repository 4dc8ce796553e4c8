// The franchises of a week text in the order the weekly reports take them.
#include <gtest/gtest.h>

#include "league/matchup_order.h"

namespace pn {
namespace {

TEST(MatchupOrder, GamesFirstThenTheFranchisesWithAByeAndNoZeros) {
  struct Case {
    const char* week;
    std::vector<int> order;
  };
  for (const Case& k : {Case{"0102", {1, 2}}, Case{"01000203", {2, 3, 1}}, Case{"00050600", {5, 6}},
                        Case{"0000", {}}, Case{"", {}}, Case{"0304050", {3, 4}},
                        Case{"1200091011000102", {9, 10, 1, 2, 12, 11}}}) {
    SCOPED_TRACE(k.week);
    EXPECT_EQ(MatchupOrder(k.week), k.order);
  }
}

}  // namespace
}  // namespace pn
