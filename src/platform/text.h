#pragma once
// Text helpers that every layer uses: trimming, letter case, fixed-width numbers and padding.
// They live at the bottom of the layers so that no layer keeps a copy of its own.
#include <string>
#include <string_view>
#include <vector>

namespace pn {

std::string trimRight(std::string_view text);
// Blanks dropped at both ends.
std::string trimBlanks(std::string_view text);
bool isBlank(std::string_view text);
// ASCII capitals; other bytes (CP437 letters among them) stay as they are.
std::string upper(std::string_view text);
// The last two characters of "0" followed by the text ("7" -> "07", "" -> "0").
std::string TwoDigits(const std::string& text);
inline std::string TwoDigits(int n) { return TwoDigits(std::to_string(n)); }
// The number as n digits with leading zeros ("%0nd").
std::string zeroPadded(long value, int n);
// The two-digit number at a position of a text, -1 when the two characters are not digits.
int twoDigitNumber(std::string_view text, size_t at);
// Numeric value of a field's leading digits (leading blanks and a minus sign read; an empty field
// is 0; more digits than an int holds give the largest int, with its sign).
int FieldNumber(std::string_view text);
// A number written as plain decimal digits: blanks around, an optional minus sign, digits with
// at most one decimal point among or before them. No exponent, no "inf" or "nan", no
// hexadecimal, nothing after the digits: what a statistics field may hold.
bool IsPlainDecimal(std::string_view text);
// Blank-padded on the right to n characters; a longer text keeps its first n.
std::string padRight(std::string_view text, size_t n);
// Blank-padded on the left to n characters; a longer text keeps its first n.
std::string padLeft(std::string_view text, size_t n);
// The text in lines of at most `width` characters, broken at the last blank that fits (the
// blanks at a break dropped); a word longer than a line is broken inside. An empty text is one
// empty line.
std::vector<std::string> wrapWords(std::string_view text, size_t width);

}  // namespace pn
