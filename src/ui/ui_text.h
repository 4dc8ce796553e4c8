#pragma once
// Small text and layout rules shared by the toolkit's dialogs (and the browse, viewer and help).
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pn {

// Splits at "!"; an empty text gives one empty part.
std::vector<std::string> splitBang(std::string_view text);
// Without blanks at either end and in capitals: names and codes as they are compared.
std::string comparableText(std::string_view text);
// num / den rounded to the nearest integer, halves to even (den > 0).
int roundHalfEven(int num, int den);
// Whether a key is among the extra keys: a text of two-digit key codes ("6083"). Only extended
// keys and control keys (codes below 32) can be extra keys, so typing '<' is never F2.
bool extraKeyMatches(std::string_view extraKeys, Key key);
// A click on entry `hit` of a menu or list (0: on none): true when it chooses the highlighted
// entry; a click on another entry highlights it.
bool ClickChooses(int hit, int& current);
// "Monday April 4, 1994".
std::string longDateText(const DateTime& date);

}  // namespace pn
