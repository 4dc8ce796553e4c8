// The text helpers every layer reads numbers and fields with.
#include <gtest/gtest.h>

#include <limits>

#include "platform/text.h"

namespace pn {
namespace {

// A field's number: its leading digits after blanks and a sign. Outside input (a marker file, a
// settings record) may hold any number of digits: more than an int holds stay at its largest
// rather than overflow (found by the update marker's fuzz target: "12010120010 R").
TEST(FieldNumber, ReadsLeadingDigitsAndStaysInRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},          {"  12abc", 12},       {"-7", -7},
      {"07 SCORE", 7},  {"abc", 0},            {"2147483647", kMax},
      {"2147483648", kMax}, {"12010120010 R", kMax}, {"-99999999999999999999", -kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace pn
