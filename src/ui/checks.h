#pragma once
// The shared checks that forms apply to typed values.
#include <string>
#include <string_view>

namespace pn {

// The text without trailing blanks when it is an optional "-" followed by digits only, else "".
std::string checkInteger(std::string_view text);
// The shortest decimal text of the text's leading numeric value at single precision, when the
// text starts with a digit or a sign and a digit; else "".
std::string numberText(std::string_view text);
// The shortest decimal text of a single-precision number: at most 7 significant digits, "-" for
// negatives, no leading blank, a 0 before the point below 1 (0.5); numbers from 1E+07 and below
// 1E-05 in magnitude are written with an exponent (1.234568E+07).
std::string numberToText(float value);
// A number typed into a form's numeric field `width` characters wide: the whole text, blanks
// around it aside, must be an optional sign and digits with an optional point ("1,000", "12abc"
// and "1E5" are refused), and the number's shortest text (numberToText) must fit the width and
// read back as the value typed (so nothing is stored in exponent form or rounded). Returns that
// text ("12.5" for "12.50"), or "" when the value is refused.
std::string formNumber(std::string_view text, int width);
// A whole number typed into a form, from `least` to `most` (blanks around it aside).
bool formWholeNumber(std::string_view text, int least, int most, int& value);
// A normalised phone number ("555-1234", "555-555-1234"), or "" when the text is not one.
std::string checkPhone(std::string_view text);

}  // namespace pn
