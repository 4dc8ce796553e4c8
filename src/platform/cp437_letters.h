#pragma once
// Letters of code page 437 for names that come from outside files: the case rules of the code
// page and the letters it lacks. The Unicode side (capitals, transliteration) is the C library's
// (towupper, iconv's transliteration in the C.UTF-8 locale), not tables of our own.
#include <string>
#include <string_view>

namespace pn {

// UTF-8 text in code page 437: every character the code page has as itself; a letter it lacks
// transliterated ("Á" gives "A", "ł" "l", "Œ" "OE"); a no-break space (or another Unicode
// space) a blank. False at the first character without such a letter, or at bytes that are not
// UTF-8, with `bad` holding it as utf8ToCp437 does.
bool utf8ToCp437Letters(std::string_view text, std::string& out, std::string& bad);

// Capitals by the code page's own rules: a small letter whose capital the code page has takes
// it ("ü" gives "Ü", "ñ" "Ñ"); one whose capital it lacks takes its plain letter's ("á" gives
// "A"), as DOS capitalised.
std::string cp437Upper(std::string_view text);
// Small letters by the same rules ("É" gives "é").
std::string cp437Lower(std::string_view text);

// The text in capitals without accents, for comparing names whatever their letter case and
// accents ("Jos\x82" gives "JOSE", "\x91" (æ) "AE"); characters that are no letters stay.
std::string cp437Folded(std::string_view text);

}  // namespace pn
