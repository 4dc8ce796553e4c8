#include <gtest/gtest.h>

#include "support/test_support.h"

namespace pn::test {
namespace {

// Only the rows that differ are listed, with what makes them differ visible.
TEST(GoldenDifference, ListsTheRowsThatDifferWithBlanksAndLineEndsShown) {
  const struct {
    const char* want;
    const char* got;
    const char* diff;
  } cases[] = {
      {"a\nb\n", "a\nb\n", ""},
      {"a\nb\nc\n", "a\nB\nc\n", "row 2\n  want: [b]\n  got:  [B]\n"},
      {"a \r\n", "a\r\n", "row 1\n  want: [a \\r]\n  got:  [a\\r]\n"},
      {"a\n", "a\nb\n", "row 2\n  want: (none)\n  got:  [b]\n"},
      {"a\n", "a", "the texts differ after their last row\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(rowDifferences(c.want, c.got), c.diff) << c.want;
}

}  // namespace
}  // namespace pn::test
