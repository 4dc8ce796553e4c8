/*
 * Small helpers that keep no state between calls: splitting and comparing text, rounding, click
 * and key tests, and a spelled-out date.
 */
#include "ui/ui_text.h"

#include <cctype>

namespace pn {

std::vector<std::string> splitBang(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t bang = text.find('!', start);
    if (bang == std::string_view::npos) {
      // A trailing "!" leaves an empty last part: "A!" gives "A" and "".
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, bang - start));
    start = bang + 1;
  }
}

std::string comparableText(std::string_view text) { return upper(trimBlanks(text)); }

int roundHalfEven(int num, int den) {
  int q = num / den, r = num % den;
  // Division truncates toward zero, so a negative remainder is first brought into 0..den-1: -3 / 2
  // gives q = -1, r = -1, then q = -2, r = 1, and the half stays at the even -2.
  if (r < 0) r += den, --q;  // floor division
  if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
  return q;
}

bool ClickChooses(int hit, int& current) {
  if (hit == 0) return false;
  if (hit == current) return true;
  current = hit;
  return false;
}

bool extraKeyMatches(std::string_view extraKeys, Key key) {
  if (!key.ext && key.code >= 32) return false;
  // Steps by whole pairs, so "6083" holds 60 and 83 but not 08; an odd last character is ignored.
  for (size_t i = 0; i + 1 < extraKeys.size(); i += 2) {
    char a = extraKeys[i], b = extraKeys[i + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') continue;
    if ((a - '0') * 10 + (b - '0') == key.code) return true;
  }
  return false;
}

std::string longDateText(const DateTime& date) {
  static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",
                                        "May",     "June",     "July",      "August",
                                        "September", "October", "November", "December"};
  // A month outside 1 to 12 counts as January, for the weekday as well as the name.
  int m = date.month >= 1 && date.month <= 12 ? date.month - 1 : 0;
  int wd = weekdayOf(date.year, m + 1, date.day);
  return std::string(kDays[wd]) + " " + kMonths[m] + " " + std::to_string(date.day) + ", " +
         std::to_string(date.year);
}

}  // namespace pn
