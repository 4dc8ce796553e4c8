/*
 * Turns the bytes of a text file into UTF-8 and tells which encoding they were read in. DecodeText
 * tries a UTF-16 byte-order mark first, then strict UTF-8, and last Windows-1252. That order
 * matters: nearly any bytes pass as Windows-1252, so it may only be tried once IsValidUtf8 has
 * refused them. ConvertToUtf8 does the two conversions through iconv and leaves the output empty
 * when it fails.
 */
#include "platform/text_decoding.h"

#include <iconv.h>

#include <cerrno>

namespace pn {

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so they get
    // length 0 like a stray continuation byte.
    const size_t n = b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xF0 && b < 0xF5 ? 4 : 0;
    if (n == 0 || i + n > bytes.size()) return false;
    char32_t cp = n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // A smaller value was written in more bytes than it needs: E0 80 80 decodes to 0, below the
    // 0x800 that three bytes must reach.
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

bool ConvertToUtf8(std::string_view bytes, const char* charset, std::string& utf8, std::string& error) {
  utf8.clear();
  iconv_t cd = ::iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    error = std::string("the system cannot read ") + charset;
    return false;
  }
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char buffer[16384];
  size_t r = 0;
  int err = 0;
  do {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    r = ::iconv(cd, &in, &inLeft, &out, &outLeft);
    // errno is kept at once, since the append and iconv_close that follow may change it.
    err = errno;
    utf8.append(buffer, sizeof buffer - outLeft);
  } while (r == static_cast<size_t>(-1) && err == E2BIG);
  ::iconv_close(cd);
  if (r == static_cast<size_t>(-1)) {
    // iconv moves past what it has converted, so the bytes left over begin at the one that stopped
    // it.
    const size_t at = bytes.size() - inLeft;
    const auto b = static_cast<unsigned char>(bytes[at]);
    error = err == EINVAL ? std::string("the text ends inside a character")
                          : "byte " + std::to_string(at + 1) + " is 0x" + "0123456789ABCDEF"[b >> 4] +
                                "0123456789ABCDEF"[b & 15];
    utf8.clear();
    return false;
  }
  return true;
}

bool DecodeText(std::string_view bytes, std::string& utf8, TextEncoding& found, std::string& error) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    found = TextEncoding::Utf16;
    if (ConvertToUtf8(bytes.substr(2), bytes[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE", utf8, error)) return true;
    error = "is not the UTF-16 its byte-order mark says (" + error + ")";
    return false;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) {
    found = TextEncoding::Utf8;
    utf8.assign(bytes);
    return true;
  }
  found = TextEncoding::Windows1252;
  if (ConvertToUtf8(bytes, "WINDOWS-1252", utf8, error)) return true;
  error = "is neither UTF-8 nor Windows-1252 (" + error + ")";
  return false;
}

}  // namespace pn
