#include "ui/checks.h"

#include <cctype>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ui/ui_text.h"

namespace pn {
namespace {
bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "#" a digit, "!" a letter, "?" any printable character, anything else itself; the pattern
// matches from the first character, the text may go on.
bool matches(std::string_view text, std::string_view pattern) {
  if (text.size() < pattern.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char p = pattern[i], c = text[i];
    bool ok = p == '#' ? digit(c) : p == '!' ? letter(c) : p == '?' ? (c >= 32 && c < 127) : c == p;
    if (!ok) return false;
  }
  return true;
}

// Significant digits (no trailing zeros) and decimal exponent of a finite non-zero number.
void decimalDigits(float value, std::string& digits, int& exponent) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string s(buf, res.ptr);
  size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  exponent = std::atoi(s.c_str() + e + 1);
  digits.clear();
  for (char c : mantissa)
    if (digit(c)) digits += c;
  if (digits.size() > 7) {  // more than single precision shows: round to 7 digits
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    s = buf;
    e = s.find('e');
    exponent = std::atoi(s.c_str() + e + 1);
    digits.clear();
    for (char c : s.substr(0, e))
      if (digit(c)) digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// A text that is wholly a decimal number, a sign before it allowed, written canonically: no
// "+", no leading zeros before the point, no trailing zeros after it, no point without
// decimals, "-" only before a non-zero value ("-012.50" gives "-12.5"). "" when the text is
// not such a number.
std::string canonicalDecimal(std::string_view text) {
  const std::string all = trimBlanks(text);
  std::string_view t = all;
  const bool negative = !t.empty() && t.front() == '-';
  if (negative || (!t.empty() && t.front() == '+')) t.remove_prefix(1);
  const size_t point = t.find('.');
  std::string_view whole = t.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : t.substr(point + 1);
  if (whole.empty() && fraction.empty()) return "";
  for (std::string_view part : {whole, fraction})
    for (char c : part)
      if (!digit(c)) return "";
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  std::string out(whole.empty() ? "0" : whole);
  if (!fraction.empty()) out += "." + std::string(fraction);
  return negative && out != "0" ? "-" + out : out;
}
}  // namespace

std::string formNumber(std::string_view text, int width) {
  const std::string typed = canonicalDecimal(text);
  if (typed.empty()) return "";
  const std::string stored = numberText(typed);
  if (static_cast<int>(stored.size()) > width || canonicalDecimal(stored) != typed) return "";
  return stored;
}

bool formWholeNumber(std::string_view text, int least, int most, int& value) {
  const std::string n = checkInteger(trimBlanks(text));
  if (n.empty() || n.size() > 9) return false;
  const int v = std::atoi(n.c_str());
  if (v < least || v > most) return false;
  value = v;
  return true;
}

std::string checkInteger(std::string_view text) {
  std::string t = trimRight(text);
  size_t start = !t.empty() && t[0] == '-' ? 1 : 0;
  if (start >= t.size()) return "";
  for (size_t i = start; i < t.size(); ++i)
    if (!digit(t[i])) return "";
  return t;
}

std::string numberToText(float value) {
  if (!std::isfinite(value)) return "";
  if (value == 0) return "0";
  std::string digits;
  int exp = 0;
  decimalDigits(std::fabs(value), digits, exp);
  std::string out = value < 0 ? "-" : "";
  const int k = static_cast<int>(digits.size());
  if (exp >= -5 && exp <= 6) {
    if (exp < 0) {
      out += "0." + std::string(-exp - 1, '0') + digits;
    } else if (k <= exp + 1) {
      out += digits + std::string(exp + 1 - k, '0');
    } else {
      out += digits.substr(0, exp + 1) + "." + digits.substr(exp + 1);
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (k > 1) out += "." + digits.substr(1);
  char e[16];
  std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
  return out + e;
}

std::string numberText(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !digit(text[i])) return "";
  // The numeric part at the start: digits, an optional fraction, an optional exponent.
  std::string number;
  while (i < text.size() && digit(text[i])) number += text[i++];
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && digit(text[i])) number += text[i++];
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    size_t j = i + 1;
    std::string exp = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    if (j < text.size() && digit(text[j])) {
      while (j < text.size() && digit(text[j])) exp += text[j++];
      number += exp;
    }
  }
  float value = 0;
  auto res = std::from_chars(number.data(), number.data() + number.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    double wide = 0;
    std::from_chars(number.data(), number.data() + number.size(), wide);
    if (!(wide < FLT_MAX)) return "";  // too large for single precision
    value = 0;                          // too small: it is zero
  } else if (res.ec != std::errc()) {
    return "";
  }
  return numberToText(negative ? -value : value);
}

std::string checkPhone(std::string_view input) {
  std::string text = trimRight(input);
  if (text.size() <= 6) return "";
  if (text.size() == 7 && matches(text, "#######")) return text.substr(0, 3) + "-" + text.substr(3);
  if (text.size() == 10 && matches(text, "##########"))
    return text.substr(0, 3) + "-" + text.substr(3, 3) + "-" + text.substr(6);
  // A pattern matches from the first character; a digit running on past its end ("555-12345")
  // is a wrong number, not an extension, so it does not match.
  for (std::string_view p : {"###-###-####", "###-####", "###-!!#-####", "!!#-####"})
    if (matches(text, p) && !(text.size() > p.size() && std::isdigit(static_cast<unsigned char>(text[p.size()]))))
      return text;
  return "";
}

}  // namespace pn
