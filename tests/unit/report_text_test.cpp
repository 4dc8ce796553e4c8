#include <gtest/gtest.h>

#include "ui/report_text.h"

namespace pn {
namespace {

struct JustifyCase {
  std::string text;
  int width;
  std::string left, right, centre;
};

TEST(ReportText, Justification) {
  const JustifyCase cases[] = {
      {"abc", 6, "abc   ", "   abc", " abc  "},
      {"abcd", 7, "abcd   ", "   abcd", " abcd  "},  // (7 - 4) \ 2 = 1 leading blank
      {"abcdef", 4, "abcd", "abcd", "abcd"},        // longer texts keep their first n
      {"ab  ", 6, "ab    ", "  ab  ", "  ab  "},    // centring drops trailing blanks first
      {"", 3, "   ", "   ", "   "},
      {"xy", 0, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" in " + std::to_string(c.width));
    EXPECT_EQ(leftJustify(c.text, c.width), c.left);
    EXPECT_EQ(rightJustify(c.text, c.width), c.right);
    EXPECT_EQ(centreText(c.text, c.width), c.centre);
  }
}

// A number wider than its column prints whole (10000 points must not read as 1000); other texts
// are still cut, and screen cells always are.
TEST(ReportText, RightJustifiedNumbersAreNeverCut) {
  const struct {
    std::string text;
    int width;
    std::string report, fixed;
  } cases[] = {
      {"10000", 4, "10000", "1000"},
      {"-1234", 4, "-1234", "-123"},
      {"12.5", 3, "12.5", "12."},
      {"1.234568E+07", 4, "1.234568E+07", "1.23"},
      {"999", 4, " 999", " 999"},
      {"10000A", 4, "1000", "1000"},   // not a number: cut
      {"12 34", 4, "12 3", "12 3"},    // a blank inside is a text
      {"-", 0, "", ""},
      {"1E", 1, "1", "1"},             // an exponent needs digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" in " + std::to_string(c.width));
    EXPECT_EQ(rightJustify(c.text, c.width), c.report);
    EXPECT_EQ(rightJustifyFixed(c.text, c.width), c.fixed);
  }
}

TEST(ReportText, PlacingOnALine) {
  std::string line(10, '.');
  placeText(line, 3, "ab");
  placeRight(line, 6, "7", 3);
  EXPECT_EQ(line, "..ab.  7..");
  placeRight(line, 6, "12345", 3);  // two wider: starts two to the left, still ends at 8
  EXPECT_EQ(line, "..a12345..");
  placeText(line, 10, "xyz");       // the line grows
  EXPECT_EQ(line, "..a12345.xyz");
  std::string start;
  placeRight(start, 1, "1000", 2);  // no room to the left: from position 1
  EXPECT_EQ(start, "1000");
}

TEST(ReportText, NumberToTextIsTheSharedShortestText) {
  EXPECT_EQ(numberToText(12.5f), "12.5");
  EXPECT_EQ(numberToText(0.0f), "0");
  EXPECT_EQ(numberToText(-3.0f), "-3");
  EXPECT_EQ(numberToText(0.25f), "0.25");
  EXPECT_EQ(numberToText(0.001f), "0.001");
  EXPECT_EQ(numberToText(9999999.0f), "9999999");
  EXPECT_EQ(numberToText(12345678.0f), "1.234568E+07");
}

struct FixedCase {
  float value;
  int places;
  std::string text;
};

TEST(ReportText, FixedDecimalText) {
  const FixedCase cases[] = {
      {12.5f, 2, "12.50"},      {2.675f, 2, "2.68"},    // rounded on the text "2.675", not binary
      {1.005f, 2, "1.01"},      {-2.5f, 0, "-3"},       // the magnitude is raised
      {2.4f, 0, "2"},           {0.5f, 0, "1"},         {0.25f, 1, "0.3"},
      {0.05f, 1, "0.1"},        {-0.004f, 2, "0.00"},   // a zero result has no minus sign
      {9.996f, 2, "10.00"},     {999.95f, 1, "1000.0"}, {0.0f, 3, "0.000"},
      {3.0f, 0, "3"},           {-12.345f, 2, "-12.35"},
      {12345678.0f, 2, "12345680.00"},                  // the 7 digits, written out in full
      {0.00001f, 6, "0.000010"}, {0.000015f, 5, "0.00002"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.places));
    EXPECT_EQ(fixedDecimalText(c.value, c.places), c.text);
  }
}

TEST(ReportText, RoundedDecimalTextOfExactDecimals) {
  EXPECT_EQ(roundedDecimalText("1234.5678", 2), "1234.57");
  EXPECT_EQ(roundedDecimalText("-0.125", 2), "-0.13");
  EXPECT_EQ(roundedDecimalText("99.5", 0), "100");
  EXPECT_EQ(roundedDecimalText("7", 3), "7.000");
  EXPECT_EQ(roundedDecimalText("not a number", 1), "0.0");
}

TEST(ReportText, RepeatText) {
  EXPECT_EQ(repeatText("-", 5), "-----");
  EXPECT_EQ(repeatText("ab", 3), "ababab");
  EXPECT_EQ(repeatText("x", 0), "");
}

TEST(ReportText, NthNumber) {
  const std::string topics = "02 4204100 x";
  EXPECT_EQ(nthNumber(topics, 1, 2), 2);
  EXPECT_EQ(nthNumber(topics, 2, 2), 4);    // " 4"
  EXPECT_EQ(nthNumber(topics, 3, 2), 20);
  EXPECT_EQ(nthNumber(topics, 4, 2), 41);
  EXPECT_EQ(nthNumber(topics, 6, 2), 0);    // " x": no number
  EXPECT_EQ(nthNumber(topics, 9, 2), 0);    // past the end
  EXPECT_EQ(nthNumber("-12.5", 1, 5), -12.5);
  EXPECT_EQ(nthNumber("12ab", 1, 4), 12);
}

}  // namespace
}  // namespace pn
