/*
 * Pins down the helpers that stand between typed or stored text and the values a form accepts, as
 * tables of input and expected output. The phone, integer and number helpers return the normalised
 * text, or an empty string for a refusal, so an empty input and a refused one look alike. Numbers
 * are held to single precision and written with at most seven significant digits, which decides
 * many of the expected texts. The remaining tests cover rounding, key matching, splitting on '!'
 * and dates.
 */
#include <gtest/gtest.h>

#include "ui/checks.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

struct Case {
  const char* in;
  // An empty string means the input is refused.
  const char* out;
};

// Text after a complete number is kept unless a digit follows directly: "555-1234 ext 9" passes
// whole, while "555-12345" is refused.
TEST(CheckPhone, NormalisesOrRejects) {
  const Case cases[] = {
      {"5551234", "555-1234"},           // seven digits: 3-4
      {"6125551234", "612-555-1234"},    // ten digits: 3-3-4
      {"612-555-1234", "612-555-1234"},  // already grouped
      {"555-1234", "555-1234"},
      {"612-KL5-1234", "612-KL5-1234"},  // middle group of two letters and a digit
      {"KL5-1234", "KL5-1234"},
      {"555-1234 ext 9", "555-1234 ext 9"},  // the pattern matches from the start
      {"5551234   ", "555-1234"},            // trailing blanks of a padded field
      {"555123", ""},                        // six characters
      {"555-12AB", ""},                      // letters in the last group
      {"555-12345", ""},                     // a digit running on past the pattern
      {"612-555-12345", ""},
      {"55512345", ""},                      // eight digits fit no pattern
      {"555 1234", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(checkPhone(c.in), c.out) << "'" << c.in << "'";
}

// Trailing blanks are dropped but a leading one refuses the text, and leading zeros survive
// because the result stays text: "007  " gives "007".
TEST(CheckInteger, AcceptsOptionalMinusAndDigits) {
  const Case cases[] = {
      {"123", "123"}, {"-45", "-45"}, {"007  ", "007"}, {"0", "0"},
      {"1 2", ""},    {"+5", ""},     {"-", ""},        {"", ""},
      {" 5", ""},     {"5-", ""},     {"1.5", ""},      {"12a", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(checkInteger(c.in), c.out) << "'" << c.in << "'";
}

// Reading stops at the first character that cannot continue the number, so "12abc" gives "12" and
// the unfinished exponent in "1e" is ignored. The text must start with a digit after any sign,
// which is why ".5" gives nothing. An exponent may use 'd' as well as 'E'. A value too large gives
// an empty string, one too small gives "0".
TEST(NumberText, ShortestSinglePrecisionTextOfLeadingNumber) {
  const Case cases[] = {
      {"12.5", "12.5"},      {"12.50", "12.5"},   {"0", "0"},         {"-0", "0"},
      {"+7", "7"},           {"-3.25", "-3.25"},  {"12abc", "12"},    {"3.", "3"},
      {"0.1", "0.1"},        {"0.3", "0.3"},      {".5", ""},         {"abc", ""},
      {"-x", ""},            {" 5", ""},          {"", ""},           {"1E3", "1000"},
      {"2d2", "200"},        {"1e", "1"},         {"100000", "100000"},
      {"1234567", "1234567"},                     // seven digits: exact
      {"12345678", "1.234568E+07"},               // beyond single precision
      {"16777217", "1.677722E+07"},
      {"0.001", "0.001"},    {"0.0000001", "1E-07"}, {"1e50", ""},    {"1e-60", "0"},
      {"1.0000001", "1"},                         // shown at seven digits
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.in), c.out) << "'" << c.in << "'";
}

// Stricter than numberText: trailing text, exponents and grouping commas refuse the entry instead
// of being cut off, though surrounding blanks and a bare leading point are allowed.
TEST(FormNumber, TakesOnlyWholeNumbersThatFitAndReadBackAsTyped) {
  struct Case {
    const char* typed;
    int width;
    const char* kept;  // "" when refused
  };
  const Case cases[] = {
      {"260", 10, "260"},         {" 12.50 ", 9, "12.5"},    {"-3", 4, "-3"},
      {"007", 3, "7"},            {".5", 9, "0.5"},          {"5.", 9, "5"},
      {"-0", 4, "0"},             {"9999999", 10, "9999999"},
      {"9999999999", 10, ""},     // single precision would store 1E+10
      {"999999999", 9, ""},       // and 1E+09
      {"12345678", 10, ""},       // rounded to 12345680
      {"1234567.5", 10, ""},      // rounded to 1234568
      {"123456", 5, ""},          // wider than the field
      {"1,000", 10, ""},          {"12abc", 10, ""},         {"30abc", 9, ""},
      {"abc", 10, ""},            {"1E5", 10, ""},           {"1 000", 10, ""},
      {"+5", 10, "5"},            {"+0.5", 9, "0.5"},        {"+", 10, ""},
      {"++5", 10, ""},            {"+-5", 10, ""},           {"-+5", 10, ""},
      {"+ 5", 10, ""},            {"--5", 10, ""},           {"1.2.3", 10, ""},
      {"", 10, ""},               {".", 10, ""},             {"-", 10, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(formNumber(c.typed, c.width), c.kept) << c.typed;
}

// The bounds 20 and 99 reject 19 and 100.
TEST(FormWholeNumber, RefusesTextAndNumbersOutsideTheRange) {
  int v = 0;
  EXPECT_TRUE(formWholeNumber(" 60 ", 20, 99, v));
  EXPECT_EQ(v, 60);
  for (const char* bad : {"abc", "0", "5", "-10", "19", "100", "6O", "60.5", "", "9999999999"})
    EXPECT_FALSE(formWholeNumber(bad, 20, 99, v)) << bad;
  // A refusal leaves the caller's variable untouched, so it still holds the 60 read earlier.
  EXPECT_EQ(v, 60);
}

TEST(NumberToText, WritesFloats) {
  EXPECT_EQ(numberToText(12.5f), "12.5");
  EXPECT_EQ(numberToText(0.0f), "0");
  EXPECT_EQ(numberToText(-0.5f), "-0.5");
  // The single precision sum is slightly off 0.3, and seven digits hide the difference.
  EXPECT_EQ(numberToText(0.1f + 0.2f), "0.3");
  EXPECT_EQ(numberToText(9999999.0f), "9999999");
  // Eight digits before the point switch to exponent form; 9999999 is the last whole number
  // written plainly.
  EXPECT_EQ(numberToText(10000000.0f), "1E+07");
  EXPECT_EQ(numberToText(1.0f / 3.0f), "0.3333333");
}

// Each row is numerator, divisor, result. 5/2 = 2.5 goes down to 2 and 7/2 = 3.5 up to 4, while
// 11/3 is no half and goes to the nearest, 4.
TEST(RoundHalfEven, HalvesGoToEven) {
  const int cases[][3] = {{5, 2, 2}, {7, 2, 4}, {9, 2, 4}, {3, 2, 2}, {1, 2, 0},
                          {-1, 2, 0}, {-3, 2, -2}, {10, 2, 5}, {11, 3, 4}, {10, 3, 3}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

// The list is read as two-digit codes side by side, so "8283" holds 82 and 83.
TEST(ExtraKeys, OnlyOddPositionsAndOnlyKeysThatCannotBeTyped) {
  EXPECT_TRUE(extraKeyMatches("8283", key::Ins));
  EXPECT_TRUE(extraKeyMatches("8283", key::Del));
  EXPECT_FALSE(extraKeyMatches("8283", Key{28, true}));  // "28" only at position 2
  EXPECT_FALSE(extraKeyMatches("6083", key::Up));
  EXPECT_TRUE(extraKeyMatches("60", key::F2));
  EXPECT_FALSE(extraKeyMatches("60", Key{'<'}));  // the character '<' is code 60 too
  EXPECT_TRUE(extraKeyMatches("2760", key::Esc));
  // Codes below ten need their leading zero to keep the pairs aligned.
  EXPECT_TRUE(extraKeyMatches("0913", key::Tab));
  EXPECT_FALSE(extraKeyMatches("", key::F2));
  // Half a pair matches nothing.
  EXPECT_FALSE(extraKeyMatches("6", key::F2));
}

// The result has one piece more than there are bangs, so a closing '!' leaves an empty last piece
// and empty text gives one empty piece.
TEST(SplitBang, SplitsEveryBang) {
  EXPECT_EQ(splitBang("F1=Help!F2=Change Week!"),
            (std::vector<std::string>{"F1=Help", "F2=Change Week", ""}));
  EXPECT_EQ(splitBang(""), (std::vector<std::string>{""}));
  EXPECT_EQ(splitBang("Yes!No"), (std::vector<std::string>{"Yes", "No"}));
}

// The weekday is worked out from the date, including a leap day in a century year.
TEST(LongDate, FourDigitYear) {
  EXPECT_EQ(longDateText(DateTime{1994, 4, 4}), "Monday April 4, 1994");
  EXPECT_EQ(longDateText(DateTime{2000, 2, 29}), "Tuesday February 29, 2000");
  EXPECT_EQ(longDateText(DateTime{2024, 12, 25}), "Wednesday December 25, 2024");
}

}  // namespace
}  // namespace pn
