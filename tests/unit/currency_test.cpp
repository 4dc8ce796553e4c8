#include "league/currency.h"

#include <gtest/gtest.h>

namespace pn {
namespace {

Currency c(const char* text) { return Currency::fromText(text); }

TEST(Currency, ReadsTheLeadingNumberOfAText) {
  struct Case {
    const char* text;
    int64_t units;
    bool ok;
  };
  // Reading stops at the first character that can't continue the number, so "5x" is 5. Without any
  // digit the value is 0 and ok is false, which sets "abc" apart from "0.00004", a valid number
  // that rounds to 0.
  const Case cases[] = {
      {"12.5", 125000, true},    {"  -0.25", -2500, true},  {"7", 70000, true},
      {".5", 5000, true},        {"5x", 50000, true},       {"1.23456", 12346, true},
      {"1.23454", 12345, true},  {"-1.00005", -10001, true},  // halves away from zero
      {"0.00004", 0, true},      {"", 0, false},            {"abc", 0, false},
      {"-", 0, false},           {"999.000", 9990000, true},
  };
  for (const Case& t : cases) {
    // Starts as the opposite of the expected answer, so the check fails if fromText leaves the
    // flag untouched.
    bool ok = !t.ok;
    EXPECT_EQ(Currency::fromText(t.text, &ok).units(), t.units) << t.text;
    EXPECT_EQ(ok, t.ok) << t.text;
  }
}

TEST(Currency, WritesShortestAndFixedTexts) {
  struct Case {
    int64_t units;
    const char* shortest;
    int decimals;
    const char* fixed;
  };
  const Case cases[] = {
      {125000, "12.5", 2, "12.50"},   {100000, "10", 0, "10"},      {-2500, "-0.25", 1, "-0.3"},
      {0, "0", 3, "0.000"},           {1, "0.0001", 4, "0.0001"},   {26750, "2.675", 2, "2.68"},
      {-26750, "-2.675", 2, "-2.68"}, {-4000, "-0.4", 0, "0"},      {-5000, "-0.5", 0, "-1"},
      {52000, "5.2", 1, "5.2"},       {9990000, "999", 3, "999.000"},
      // The ends of the range (a CSV quantity of 64 digits reads as the largest value) round
      // to the last step inside it (found by the statistics CSV fuzz target).
      {INT64_MAX, "922337203685477.5807", 0, "922337203685477"},
      {-INT64_MAX, "-922337203685477.5807", 0, "-922337203685477"},
      {INT64_MAX, "922337203685477.5807", 3, "922337203685477.580"},
  };
  for (const Case& t : cases) {
    const Currency v = Currency::fromUnits(t.units);
    EXPECT_EQ(v.text(), t.shortest) << t.units;
    EXPECT_EQ(v.fixed(t.decimals), t.fixed) << t.units;
    // The sums that keep a value in place of its text rely on the two agreeing.
    EXPECT_EQ(v.rounded(t.decimals), Currency::fromText(t.fixed)) << t.units;
  }
}

// Products and quotients keep four places, rounded half away from zero; that rounding is what
// the increment rules see (2.3333 x 3 is 6.9999, not 7).
TEST(Currency, ArithmeticRoundsToFourPlaces) {
  EXPECT_EQ((c("7") / c("3")).text(), "2.3333");
  EXPECT_EQ((c("2") / c("3")).text(), "0.6667");
  EXPECT_EQ((c("-2") / c("3")).text(), "-0.6667");
  EXPECT_EQ((c("36") / c("5.6667")).text(), "6.3529");
  // Division by zero is defined to give 0 rather than to trap.
  EXPECT_EQ((c("5") / c("0")).text(), "0");
  EXPECT_EQ((c("7") / c("3") * 3).text(), "6.9999");
  EXPECT_EQ((c("1.5") * c("1.5")).text(), "2.25");
  // The exact product is 0.00005, half a unit, so it moves away from zero to a whole unit; the
  // next line mirrors this below zero.
  EXPECT_EQ((c("0.0001") * c("0.5")).text(), "0.0001");
  EXPECT_EQ((c("-0.0001") * c("0.5")).text(), "-0.0001");
  EXPECT_EQ((c("0.1") + c("0.2")).text(), "0.3");
  EXPECT_EQ((c("5") - c("3") + Currency::fromInt(1)).text(), "3");
}

TEST(Currency, WholePartGoesTowardsZero) {
  EXPECT_EQ(c("6.9999").whole(), 6);
  EXPECT_EQ(c("-6.9999").whole(), -6);
  EXPECT_EQ(c("-0.5").whole(), 0);
  EXPECT_EQ(c("12").whole(), 12);
}

TEST(Currency, ComparesByValue) {
  EXPECT_LT(c("2.49"), c("2.5"));
  // Both texts become 10000 units, so the way a number was written plays no part in equality.
  EXPECT_EQ(c("1.0"), c("1"));
  EXPECT_GT(c("-1"), c("-1.0001"));
  EXPECT_TRUE(c("0.00").isZero());
}

}  // namespace
}  // namespace pn
