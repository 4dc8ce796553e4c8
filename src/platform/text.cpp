/*
 * Works on strings without keeping state between calls: trimming, ASCII capitals, fixed-width
 * fields, number reading and word wrapping. The string results are new strings, so they stay good
 * after the input is gone. Only the ASCII blank counts as blank here; a tab or a line break is
 * ordinary text.
 */
#include "platform/text.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace pn {

std::string trimRight(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string trimBlanks(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  return trimRight(text.substr(start));
}

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string TwoDigits(const std::string& text) {
  const std::string t = "0" + text;
  // "123" becomes "0123" and gives "23"; an empty text leaves just "0", too short to start two
  // characters from its end.
  return t.substr(t.size() >= 2 ? t.size() - 2 : 0);
}

std::string zeroPadded(long value, int n) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*ld", n, value);
  return b;
}

int twoDigitNumber(std::string_view text, size_t at) {
  if (at + 2 > text.size()) return -1;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

int FieldNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  // Digits past what an int holds keep it at its largest: a number no range check lets through.
  int n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // The limit is tested before multiplying, because signed overflow is undefined. With a 32-bit
    // int, 214748364 followed by 7 still fits; followed by 8 it becomes the largest int, and
    // further digits leave it there.
    n = n > (std::numeric_limits<int>::max() - digit) / 10 ? std::numeric_limits<int>::max() : n * 10 + digit;
  }
  return negative ? -n : n;
}

bool IsPlainDecimal(std::string_view text) {
  size_t i = 0, end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  if (i < end && text[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < end; ++i) {
    if (text[i] >= '0' && text[i] <= '9') digits = true;
    else if (text[i] == '.' && !point) point = true;
    else return false;
  }
  return digits;
}

std::string padRight(std::string_view text, size_t n) {
  std::string out(text.substr(0, n));
  out.resize(n, ' ');
  return out;
}

std::string padLeft(std::string_view text, size_t n) {
  if (text.size() >= n) return std::string(text.substr(0, n));
  return std::string(n - text.size(), ' ') + std::string(text);
}

std::vector<std::string> wrapWords(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  while (width > 0 && rest.size() > width) {
    // One character past the width is searched too, so a blank right after a full line is a break:
    // "abc def" at width 3 cuts at 3 and gives "abc" and "def".
    size_t cut = rest.substr(0, width + 1).find_last_of(' ');
    if (cut == std::string_view::npos || cut == 0) cut = width;  // one long word: broken inside
    lines.push_back(trimRight(rest.substr(0, cut)));
    rest.remove_prefix(cut);
    // When only blanks are left, find_first_not_of gives npos; the smaller value, the size, then
    // empties the rest.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  }
  if (!rest.empty() || lines.empty()) lines.emplace_back(rest);
  return lines;
}

}  // namespace pn
