/*
 * Formats the text and numbers of report lines: justifying, rounding and placing text in a line.
 * Rounding works on decimal digits held as characters, so no binary fraction can tip a result. The
 * functions share no state, and widths of zero or less give empty text or 0 instead of failing.
 * The placing functions build on the justifying ones and change the caller's line.
 */
#include "ui/report_text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "ui/ui_text.h"

namespace pn {
namespace {
bool digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string leftJustify(std::string_view text, int n) {
  if (n <= 0) return "";
  std::string out(text.substr(0, static_cast<size_t>(n)));
  out.resize(static_cast<size_t>(n), ' ');
  return out;
}

bool isNumberText(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (digit(text[i])) {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      // A second point or any other character stops the scan, and the test at the end then refuses
      // the text. A leading plus is refused too.
      break;
    }
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t from = i;
    while (i < text.size() && digit(text[i])) ++i;
    // An exponent needs a digit of its own: "1E+" is no number.
    if (i == from) return false;
  }
  return i == text.size();
}

std::string rightJustify(std::string_view text, int n) {
  if (n <= 0) return "";
  const size_t w = static_cast<size_t>(n);
  if (text.size() > w && isNumberText(text)) return std::string(text);
  return rightJustifyFixed(text, n);
}

std::string rightJustifyFixed(std::string_view text, int n) {
  if (n <= 0) return "";
  const size_t w = static_cast<size_t>(n);
  if (text.size() >= w) return std::string(text.substr(0, w));
  return std::string(w - text.size(), ' ') + std::string(text);
}

std::string centreText(std::string_view text, int n) {
  if (n <= 0) return "";
  std::string t = trimRight(text);
  const size_t w = static_cast<size_t>(n);
  if (t.size() >= w) return t.substr(0, w);
  // An odd blank goes to the right: 3 letters in 8 get 2 blanks before and 3 after.
  std::string out((w - t.size()) / 2, ' ');
  out += t;
  out.resize(w, ' ');
  return out;
}

// Collects the digits without their point, cuts them after the wanted decimals, rounds and puts
// the point back. 2.675 to 2 places: digits "2675", point after 1, kept "267", dropped '5', so
// "268" and "2.68".
std::string roundedDecimalText(std::string_view text, int places) {
  if (places < 0) places = 0;
  // Sign, digits with an optional point, optional exponent.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string digits;
  int pointAt = -1;  // digits before the point
  for (; i < text.size(); ++i) {
    if (digit(text[i])) {
      digits += text[i];
    } else if (text[i] == '.' && pointAt < 0) {
      pointAt = static_cast<int>(digits.size());
    } else {
      break;
    }
  }
  if (pointAt < 0) pointAt = static_cast<int>(digits.size());
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e') && !digits.empty()) {
    int exponent = 0;
    const char* from = text.data() + i + 1;
    // from_chars accepts a minus but no plus, so the plus is stepped over.
    if (from < text.data() + text.size() && *from == '+') ++from;
    auto res = std::from_chars(from, text.data() + text.size(), exponent);
    // The exponent only shifts the point: "1.5E+07" has digits "15" and its point moves from 1 to
    // 8.
    if (res.ec == std::errc()) pointAt += exponent;
  }
  if (pointAt < 0) {
    // A point left of all digits needs zeros between: 1.5E-03 has its point at -2 and becomes
    // "0015" with the point at 0.
    digits.insert(0, static_cast<size_t>(-pointAt), '0');
    pointAt = 0;
  }
  // Integer part and `places` decimals as one digit string, then the first dropped digit.
  std::string whole;
  for (int k = 0; k < pointAt + places; ++k)
    whole += k < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(k)] : '0';
  const int dropped = pointAt + places;
  const char next = dropped < static_cast<int>(digits.size())
                        ? digits[static_cast<size_t>(dropped)]
                        : '0';
  // ".5" to 0 places keeps no digit at all; the zero gives the rounding something to raise, and
  // the result is "1".
  if (whole.empty()) whole = "0";
  if (next >= '5') {
    int k = static_cast<int>(whole.size()) - 1;
    // Nines turn to zeros and carry left. 9.996 to 2 places: "999" becomes "000", a 1 goes in
    // front, and "1000" reads "10.00".
    for (; k >= 0 && whole[static_cast<size_t>(k)] == '9'; --k) whole[static_cast<size_t>(k)] = '0';
    if (k < 0)
      whole.insert(whole.begin(), '1');
    else
      ++whole[static_cast<size_t>(k)];
  }
  const size_t p = static_cast<size_t>(places);
  // At least one digit must stand before the point: ".25" to 1 place has only "3" here and is
  // padded to "03" for "0.3".
  if (whole.size() < p + 1) whole.insert(0, p + 1 - whole.size(), '0');
  std::string intPart = whole.substr(0, whole.size() - p);
  size_t lead = intPart.find_first_not_of('0');
  intPart = lead == std::string::npos ? "0" : intPart.substr(lead);
  std::string out = intPart;
  if (places > 0) out += "." + whole.substr(whole.size() - p);
  if (negative && out.find_first_of("123456789") != std::string::npos) out.insert(0, "-");
  return out;
}

std::string fixedDecimalText(float value, int places) {
  return roundedDecimalText(numberToText(value), places);
}

std::string repeatText(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

void placeText(std::string& line, int at, std::string_view text) {
  if (at < 1) at = 1;
  const size_t from = static_cast<size_t>(at - 1);
  if (line.size() < from + text.size()) line.resize(from + text.size(), ' ');
  line.replace(from, text.size(), text);
}

void placeRight(std::string& line, int at, std::string_view text, int width) {
  const std::string justified = rightJustify(text, width);
  // A number too wide starts earlier by its excess: "12345" at 10 in width 4 starts at 9 and still
  // ends at 13.
  placeText(line, std::max(at - (static_cast<int>(justified.size()) - std::max(width, 0)), 1), justified);
}

double nthNumber(std::string_view text, int index, int width) {
  if (index < 1 || width < 1) return 0;
  // Fields lie side by side without separators: the third of width 4 starts at offset 8.
  const size_t start = static_cast<size_t>(index - 1) * static_cast<size_t>(width);
  if (start >= text.size()) return 0;
  std::string_view part = text.substr(start, static_cast<size_t>(width));
  size_t i = 0;
  while (i < part.size() && part[i] == ' ') ++i;
  size_t j = i;
  if (j < part.size() && (part[j] == '-' || part[j] == '+')) ++j;
  size_t k = j;
  while (k < part.size() && (digit(part[k]) || part[k] == '.')) ++k;
  if (k == j) return 0;
  // The sign is left out here and applied to the result; strtod stops at a second point.
  std::string number(part.substr(j, k - j));
  double value = std::strtod(number.c_str(), nullptr);
  return i < part.size() && part[i] == '-' ? -value : value;
}

}  // namespace pn
