#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pn {
// Unicode code point of a CP437 byte (0..255), the glyphs of the IBM PC text screen.
char32_t cp437ToUnicode(uint8_t ch);
// A close ASCII form of a CP437 byte, one character ("e" for "é", "+" for a corner, "#" for a
// block); ASCII itself stays.
char cp437ToAscii(uint8_t ch);
// UTF-8 text of a CP437 byte.
std::string cp437ToUtf8(uint8_t ch);
// A CP437 byte stream (a printer's) in UTF-8: each character as cp437ToUtf8 gives it, but the
// control bytes (line ends, form feeds, a printer's escape codes) and DEL stay as they are.
std::string cp437TextToUtf8(std::string_view bytes);
// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t cp);
// The UTF-8 sequence at text[i] of a character above ASCII: its length, with its code point in
// cp; 0 when the bytes there are not UTF-8.
size_t Utf8Sequence(std::string_view text, size_t i, char32_t& cp);
// UTF-8 text in CP437: every character the code page has (ASCII as itself, the accented letters
// and symbols of the upper half); false at the first one it lacks or at bytes that are not
// UTF-8, with `bad` holding that character (as it was written) for the message.
bool utf8ToCp437(std::string_view text, std::string& out, std::string& bad);
}  // namespace pn
