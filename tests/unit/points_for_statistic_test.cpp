/*
 * Scores single statistic values by point rules, first as plain evaluation over rule lists built
 * in memory, then through the rule file of an installed test league. The table cases hand ranges
 * and increments straight to the evaluator. The fixture stores each rule as a record with its keys
 * and asks for points through the store, so the order of the index counts there too. The last
 * tests compare the rule book held in memory with lookups in the file, and follow a flag kept in
 * the define file.
 */
#include "league/point_rules.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/league_fixture.h"

namespace pn {
namespace {

Currency c(const char* text) { return Currency::fromText(text); }

// A range pays its points once, however far the value lies inside the bounds: 1 to 999 for 7
// points gives 7 for a value of 5.
PointRule range(const char* lower, const char* upper, int points) {
  PointRule r;
  r.kind = rule_kind::Range;
  r.lower = c(lower), r.upper = c(upper), r.points = points;
  return r;
}

// An increment pays for each quantity of units counted from the start, the start itself being the
// first unit. With start 3, quantity 1 and 2 points, a value of 5 counts 5 - 3 + 1 = 3 units and
// earns 6. Start and end share the bound fields that a range uses.
PointRule increment(const char* start, const char* end, int points, const char* quantity) {
  PointRule r;
  r.kind = rule_kind::Increment;
  r.lower = c(start), r.upper = c(end), r.points = points, r.quantity = c(quantity);
  return r;
}

// The evaluation over rules given in index order.
TEST(PointsForStatistic, EvaluationTable) {
  struct Case {
    const char* what;
    // 1 tries the ranges first and 2 the increments; the other kind has its turn when the first
    // finds nothing.
    int method;
    std::vector<PointRule> ranges, increments;
    const char* value;
    int points;
    // Tells a rule worth 0 points from no rule at all. A range that holds and pays 0 is still
    // found, and so keeps the increments from being tried.
    bool found;
  };
  // The rounding cases rest on the order of the steps. For 7 units at 3 points per 3, the ratio is
  // kept as 2.3333, times 3 is 6.9999, and the fraction is dropped, giving 6 and not 7. For 3
  // units at -1 per 2 the product -1.5 becomes -1, not -2.
  const Case cases[] = {
      {"two points a unit", 1, {}, {increment("1", "999", 2, "1")}, "5", 10, true},
      {"from the third unit on", 1, {}, {increment("3", "999", 2, "1")}, "5", 6, true},
      {"below the start", 1, {}, {increment("3", "999", 2, "1")}, "2", 0, false},
      {"a value of 0 earns nothing", 1, {}, {increment("1", "999", 2, "1")}, "0", 0, false},
      {"one point per three units", 1, {}, {increment("1", "999", 1, "3")}, "7", 2, true},
      {"the ratio keeps four places", 1, {}, {increment("1", "999", 3, "3")}, "7", 6, true},
      {"counted up to the end", 1, {}, {increment("1", "5", 1, "1")}, "8", 5, true},
      {"quantity 0 adds nothing", 1, {}, {increment("1", "999", 2, "0")}, "5", 0, false},
      {"quantity 0 leaves the ranges", 2, {range("1", "999", 7)}, {increment("1", "999", 2, "0")},
       "5", 7, true},
      {"ranges first", 1, {range("1", "999", 7)}, {increment("1", "999", 2, "1")}, "5", 7, true},
      {"increments first", 2, {range("1", "999", 7)}, {increment("1", "999", 2, "1")}, "5", 10,
       true},
      {"increments when no range holds", 1, {range("10", "20", 7)}, {increment("1", "999", 2, "1")},
       "5", 10, true},
      {"ranges when no increment applies", 2, {range("1", "4", 7)}, {increment("6", "999", 2, "1")},
       "3", 7, true},
      {"two increments add", 1, {}, {increment("1", "999", 1, "1"), increment("1", "999", 1, "2")},
       "4", 6, true},
      {"the walk stops at a start above", 1, {},
       {increment("1", "999", 1, "1"), increment("10", "999", 5, "1")}, "5", 5, true},
      {"both rules past the second start", 1, {},
       {increment("1", "999", 1, "1"), increment("10", "999", 5, "1")}, "12", 27, true},
      {"the first range in order wins", 1, {range("1", "999", 1), range("5", "10", 9)}, {}, "7", 1,
       true},
      {"bounds are inclusive below", 1, {range("3", "5", 4)}, {}, "3", 4, true},
      {"bounds are inclusive above", 1, {range("3", "5", 4)}, {}, "5", 4, true},
      {"just above the upper bound", 1, {range("3", "5", 4)}, {}, "5.0001", 0, false},
      {"a negative range", 1, {range("5.00", "6.99", -2)}, {}, "6.35", -2, true},
      {"a penalty per unit", 1, {}, {increment("1", "999", -1, "1")}, "3", -3, true},
      {"negative products go towards zero", 1, {}, {increment("1", "999", -1, "2")}, "3", -1,
       true},
      {"a found rule of 0 points", 1, {range("0", "0", 0)}, {increment("0", "999", 2, "1")}, "0", 0,
       true},
      {"no rules", 1, {}, {}, "5", 0, false},
  };
  // The expectations do not end the test, so one wrong case still lets the others run; the
  // description tells them apart in the output.
  for (const Case& t : cases) {
    PointsResult r = EvaluatePointRules(t.method, t.ranges, t.increments, c(t.value));
    EXPECT_EQ(r.points, t.points) << t.what;
    EXPECT_EQ(r.found, t.found) << t.what;
  }
}

// The first key part is one digit and each later part two, padded with a zero. Leaving out the
// last parts therefore gives a prefix of the full key.
TEST(PointsForStatistic, KeyPrefixesAndDecimals) {
  EXPECT_EQ(PointRuleKey(1), "1");
  EXPECT_EQ(PointRuleKey(2, 7), "207");
  EXPECT_EQ(PointRuleKey(1, 12, 9), "11209");
  // Play types count from 1 and the array from 0, hence t - 1 below. The types with decimals here,
  // 1, 9 and 15, are the ones that refuse increments.
  const int decimals[] = {1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0};
  for (int t = 1; t <= 16; ++t) EXPECT_EQ(PointRuleDecimals(t), decimals[t - 1]) << t;
  EXPECT_FALSE(IncrementAllowed(1));
  EXPECT_FALSE(IncrementAllowed(9));
  EXPECT_FALSE(IncrementAllowed(15));
  EXPECT_TRUE(IncrementAllowed(2));
}

// The rule file of a freshly installed league, with rules added as the form writes them.
class PointRuleFileTest : public test::LeagueFixture {
 protected:
  // Kind 1 is a range and 2 an increment, which also needs a quantity. A failed ASSERT returns
  // from this helper alone, not from the test that called it.
  void addRule(int kind, int position, int type, const std::string& lower, const std::string& upper,
               int points, const std::string& quantity = "") {
    RecordStore& store = s().store;
    Fields f(12);
    f[point_field::PositionCode] = "C";
    f[point_field::PlayTypeName] = "Test";
    f[point_field::Lower] = lower;
    f[point_field::Upper] = upper;
    f[point_field::Points] = std::to_string(points);
    // Two digits, as in the key parts; an unpadded 7 would not match a lookup for 07.
    f[point_field::Position] = TwoDigits(position);
    f[point_field::PlayType] = TwoDigits(type);
    f[point_field::Tag] = "0001";
    f[point_field::Kind] = std::to_string(kind);
    f[point_field::Quantity] = quantity;
    int st = 0;
    int32_t record = 0;
    std::string text;
    ASSERT_TRUE(store.openFile(slot::PointAssignmentFile, true, st));
    ASSERT_TRUE(store.addRecordWithKeys(slot::PointAssignmentFile, f, record, text, st)) << st;
    store.closeFile(slot::PointAssignmentFile);
  }
  PointsResult points(int method, int position, int type, const char* value) {
    return PointsForStatistic(s().store, method, position, type, c(value));
  }
};

// The shipped rules: strikeouts a point each, a point per ten at-bats, the ERA ranges.
TEST_F(PointRuleFileTest, ShippedRulesScore) {
  EXPECT_EQ(points(1, 1, 2, "7").points, 7);
  // 25 / 10 is 2.5, and the half point is dropped.
  EXPECT_EQ(points(1, 3, 16, "25").points, 2);
  EXPECT_EQ(points(1, 1, 9, "3.1").points, 2);
  EXPECT_EQ(points(1, 1, 9, "7.5").points, -4);
  EXPECT_EQ(points(1, 1, 1, "5.2").points, 9);
  EXPECT_FALSE(points(1, 1, 9, "0").found);
  EXPECT_FALSE(points(1, 2, 2, "7").found);  // strikeouts score for pitchers only
  EXPECT_FALSE(s().store.entry(slot::PointAssignmentFile).dataOpen);  // opened for the call only
}

// The walk follows index 2 (ascending bounds), not the order in which rules were added.
TEST_F(PointRuleFileTest, RulesComeInBoundOrder) {
  // The range with the higher start goes in first on purpose. In bound order 1 to 999 comes before
  // 5 to 10, so 7 earns 1; in the order of adding it would earn 9.
  addRule(1, 2, 13, "5", "10", 9);
  addRule(1, 2, 13, "1", "999", 1);
  EXPECT_EQ(points(1, 2, 13, "7").points, 1);
  // Again the higher start goes in first. A walk in the order of adding would meet the start of 10
  // at once, stop there and give 5 no points.
  addRule(2, 2, 14, "10", "999", 5, "1");
  addRule(2, 2, 14, "1", "999", 1, "1");
  EXPECT_EQ(points(1, 2, 14, "5").points, 5);    // stops at the start of 10
  EXPECT_EQ(points(1, 2, 14, "12").points, 27);  // 12 + 3 x 5
}

TEST_F(PointRuleFileTest, ScoringMethodPicksTheKindTriedFirst) {
  addRule(1, 4, 13, "1", "999", 50);
  addRule(2, 4, 13, "1", "999", 2, "1");
  EXPECT_EQ(points(1, 4, 13, "3").points, 50);
  EXPECT_EQ(points(2, 4, 13, "3").points, 6);
  // Position 5 keeps these two rules apart from those of position 4, which would otherwise answer
  // as well.
  addRule(2, 5, 13, "1", "999", 2, "0");
  addRule(1, 5, 13, "1", "999", 50);
  EXPECT_EQ(points(2, 5, 13, "3").points, 50);  // quantity 0 did not apply
}

// The book in memory gives what the file gives, for every position, play type and method.
TEST_F(PointRuleFileTest, BookAgreesWithTheFile) {
  // A penalty with a start and an end: 7 counts 5 units from 3, and 5 / 2 x -1 = -2.5 becomes -2,
  // while 12 is capped at 8, counts 6 units and gives -3.
  addRule(2, 7, 13, "3", "8", -1, "2");
  PointRuleBook book;
  // Loaded after the rule is added, so that both sides of the comparison work from the same rules.
  ASSERT_TRUE(book.load(s().store));
  const char* values[] = {"0", "1", "2.5", "3.1", "5.2", "7", "12", "1000"};
  int scored = 0;
  for (int method = 1; method <= 2; ++method)
    for (int p = 1; p <= 8; ++p)
      for (int t = 1; t <= 28; ++t)
        for (const char* v : values) {
          const PointsResult a = book.points(method, p, t, c(v)), b = points(method, p, t, v);
          EXPECT_EQ(a.points, b.points) << method << " " << p << " " << t << " " << v;
          EXPECT_EQ(a.found, b.found) << method << " " << p << " " << t << " " << v;
          scored += a.found;
        }
  // Two sides that never find a rule would agree as well; this shows that some values did score.
  EXPECT_GT(scored, 0);
}

// Action 0 reads the flag, 1 sets it and 2 clears it. The define file holds it as the text 1 or 0,
// and a new league reads as not changed.
TEST_F(PointRuleFileTest, ChangedFlagInRecordSeventeen) {
  EXPECT_FALSE(PointsChangedFlagAccess(s().define, 0));
  PointsChangedFlagAccess(s().define, 1);
  EXPECT_EQ(s().define.value(17, 1, 126), "1");
  EXPECT_TRUE(PointsChangedFlagAccess(s().define, 0));
  PointsChangedFlagAccess(s().define, 2);
  EXPECT_EQ(s().define.value(17, 1, 126), "0");
  EXPECT_FALSE(PointsChangedFlagAccess(s().define, 0));
}

}  // namespace
}  // namespace pn
