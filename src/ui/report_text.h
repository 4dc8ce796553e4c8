#pragma once
// Text and number formatting of the reports and forms.
//
// NumberToText is numberToText(float) of ui/checks.h: the shortest single-precision text, with a
// 0 before the point below 1 ("0.5") and an exponent from 1E+07 and below 1E-05 in magnitude
// ("1.234568E+07"). Reports and forms use that one function.
#include <string>
#include <string_view>

#include "ui/checks.h"

namespace pn {

// Blank-padded on the right to n characters; a longer text keeps its first n.
std::string leftJustify(std::string_view text, int n);
// At the right end of n blanks. A number wider than n is written whole, taking the blanks to its
// left (10000 in 4 is "10000": cutting it to "1000" would print a wrong figure); any other text
// longer than n keeps its first n characters. Every report's numbers go through here.
std::string rightJustify(std::string_view text, int n);
// Exactly n characters, a longer text always cut to its first n: screen cells and index keys
// have no blanks to give.
std::string rightJustifyFixed(std::string_view text, int n);
// A decimal number as the reports write it: an optional minus, digits with at most one point,
// an optional exponent ("-12.5", "1.234568E+07"); no blanks.
bool isNumberText(std::string_view text);
// Trailing blanks dropped, (n - length) / 2 leading blanks, padded to n; a longer text is cut.
std::string centreText(std::string_view text, int n);
// The number with exactly `places` decimals, rounded on its shortest decimal text (a first dropped
// digit of 5 or more raises the magnitude of the last kept digit): 2.675 gives "2.68". A 0 stands
// before the point below 1 ("0.50"), no point when places is 0, and a result that rounds to zero
// has no minus sign ("0.00").
std::string fixedDecimalText(float value, int places);
// The same rounding of a decimal text ("-12.345", "1.5E+07"), for numbers kept exactly in
// decimal; a text that is not a number gives the zero of that many places.
std::string roundedDecimalText(std::string_view decimalText, int places);
std::string repeatText(std::string_view text, int count);
// Writes text over a line from 1-based position `at`, lengthening the line with blanks as needed.
void placeText(std::string& line, int at, std::string_view text);
// Writes a number right-justified in the `width` characters from `at`; a wider number takes the
// blanks to its left (as far as position 1), so it still ends where the column ends.
void placeRight(std::string& line, int at, std::string_view text, int width);
// The numeric value of the `width` characters starting at position (index - 1) * width + 1
// (1-based), read like a typed number: leading blanks skipped, the numeric part taken, 0 when
// there is none.
double nthNumber(std::string_view text, int index, int width);

}  // namespace pn
