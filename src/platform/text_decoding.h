#pragma once
// Text files written outside the program (statistics exports, a league's own tables) in the
// encodings spreadsheets save them in, read as UTF-8. The character sets are the C library's
// (iconv), not tables of our own.
#include <string>
#include <string_view>

namespace pn {

enum class TextEncoding { Utf8, Utf16, Windows1252 };

// The bytes as UTF-8: a UTF-8 byte-order mark dropped; UTF-16 (either byte order) by its
// byte-order mark; any other bytes that are not valid UTF-8 read as Windows-1252, the code page
// of Western European spreadsheets. False with the reason, to follow the file's name ("is
// neither UTF-8 nor Windows-1252 (byte 9 is 0x81)"), when they are none of these: a UTF-16 file
// cut inside a character, one of the five bytes Windows-1252 leaves undefined.
bool DecodeText(std::string_view bytes, std::string& utf8, TextEncoding& found, std::string& error);

// Whether the bytes are UTF-8 as the standard has it (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view bytes);

// The UTF-8 text from text in the named character set ("WINDOWS-1252", "UTF-16LE"); false with
// the first byte that is not of that set ("byte 9 is 0x81") or "the text ends inside a character".
bool ConvertToUtf8(std::string_view bytes, const char* charset, std::string& utf8, std::string& error);

}  // namespace pn
