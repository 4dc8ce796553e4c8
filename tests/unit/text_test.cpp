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

// Lines for a message box: broken at blanks, a word too long for a line broken inside, nothing
// lost and no line wider than asked.
TEST(WrapWords, BreaksAtBlanksAndKeepsEveryWord) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    size_t width;
    Lines lines;
  } cases[] = {
      {"", 10, {""}},
      {"short", 10, {"short"}},
      {"exactly ten", 11, {"exactly ten"}},
      {"one two three", 7, {"one two", "three"}},
      {"one   two", 4, {"one", "two"}},
      {"abcdefghij kl", 4, {"abcd", "efgh", "ij", "kl"}},
      {"is not innings and thirds (.1 or .2)", 20, {"is not innings and", "thirds (.1 or .2)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapWords(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace pn
