#pragma once
#include <cstdint>
#include <string>

namespace pn {
// Unicode code point of a CP437 byte (0..255), the glyphs of the IBM PC text screen.
char32_t cp437ToUnicode(uint8_t ch);
// UTF-8 text of a CP437 byte.
std::string cp437ToUtf8(uint8_t ch);
// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t cp);
}  // namespace pn
