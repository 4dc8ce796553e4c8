#include "platform/cp437_letters.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <array>
#include <cctype>

#include "platform/cp437.h"

namespace pn {
namespace {

// Transliteration follows the calling thread's locale: C.UTF-8 has the C library's tables for
// every script, the plain C locale none.
locale_t unicodeLocale() {
  static const locale_t loc = [] {
    locale_t l = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!l) l = ::newlocale(LC_CTYPE_MASK, "C.utf8", locale_t(nullptr));
    return l;
  }();
  return loc;
}

// The code point in the character set `to` (with iconv's transliteration); empty when the set
// has nothing for it (iconv writes "?").
std::string transliterated(char32_t cp, const char* to) {
  const locale_t loc = unicodeLocale();
  if (!loc) return "";
  std::string utf8;
  appendUtf8(utf8, cp);
  const std::string target = std::string(to) + "//TRANSLIT";
  const locale_t before = ::uselocale(loc);
  std::string result;
  if (iconv_t cd = ::iconv_open(target.c_str(), "UTF-8"); cd != reinterpret_cast<iconv_t>(-1)) {
    char buffer[16];
    char* in = utf8.data();
    char* out = buffer;
    size_t inLeft = utf8.size(), outLeft = sizeof buffer;
    if (::iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1) && inLeft == 0)
      result.assign(buffer, sizeof buffer - outLeft);
    ::iconv_close(cd);
  }
  ::uselocale(before);
  if (result.find('?') != std::string::npos) result.clear();
  return result;
}

// The code page's byte for a code point, -1 when it has none.
int cp437Byte(char32_t cp) {
  std::string utf8, out, bad;
  appendUtf8(utf8, cp);
  return utf8ToCp437(utf8, out, bad) && out.size() == 1 ? static_cast<unsigned char>(out[0]) : -1;
}

bool isUnicodeSpace(char32_t cp) {
  // The no-break spaces are no spaces to iswspace; names and cells take them as blanks.
  if (cp == 0x00A0 || cp == 0x2007 || cp == 0x202F) return true;
  const locale_t loc = unicodeLocale();
  return cp >= 0x80 && loc && ::iswspace_l(static_cast<wint_t>(cp), loc);
}

struct CaseTables {
  std::array<unsigned char, 256> upper{}, lower{};
  std::array<std::string, 256> folded;

  CaseTables() {
    const locale_t loc = unicodeLocale();
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      upper[b] = lower[b] = byte;
      folded[b] = std::string(1, static_cast<char>(byte));
      if (b < 128) {
        upper[b] = static_cast<unsigned char>(std::toupper(b));
        lower[b] = static_cast<unsigned char>(std::tolower(b));
        folded[b] = std::string(1, static_cast<char>(upper[b]));
        continue;
      }
      if (!loc) continue;
      const char32_t cp = cp437ToUnicode(byte);
      upper[b] = caseOf(byte, static_cast<char32_t>(::towupper_l(static_cast<wint_t>(cp), loc)));
      lower[b] = caseOf(byte, static_cast<char32_t>(::towlower_l(static_cast<wint_t>(cp), loc)));
      if (!::iswalpha_l(static_cast<wint_t>(cp), loc)) continue;
      const std::string plain = transliterated(cp, "ASCII");
      bool letters = !plain.empty();
      for (char c : plain) letters = letters && std::isalpha(static_cast<unsigned char>(c));
      if (!letters) continue;
      folded[b].clear();
      for (char c : plain) folded[b] += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }

  // The byte of the other case: the code page's own letter, else the plain ASCII letter.
  static unsigned char caseOf(unsigned char byte, char32_t other) {
    if (other == cp437ToUnicode(byte)) return byte;
    if (const int b = cp437Byte(other); b >= 128) return static_cast<unsigned char>(b);
    const std::string plain = transliterated(other, "ASCII");
    if (plain.size() == 1 && std::isalpha(static_cast<unsigned char>(plain[0])))
      return static_cast<unsigned char>(plain[0]);
    return byte;
  }
};

const CaseTables& tables() {
  static const CaseTables t;
  return t;
}

template <typename Map>
std::string mapped(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) map(out, static_cast<unsigned char>(c));
  return out;
}

}  // namespace

bool utf8ToCp437Letters(std::string_view text, std::string& out, std::string& bad) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    const size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    const std::string_view one = text.substr(i, n);
    std::string mine;
    if (utf8ToCp437(one, mine, bad)) {
      out += mine == "\xFF" ? " " : mine;  // 0xFF is the code page's no-break space
      i += n;
      continue;
    }
    if (bad.find("not UTF-8") != std::string::npos) return false;
    char32_t cp = 0;
    Utf8Sequence(text, i, cp);  // valid: utf8ToCp437 took it apart already
    if (isUnicodeSpace(cp)) {
      out += ' ';
    } else {
      const std::string letters = transliterated(cp, "IBM437");
      if (letters.empty()) {
        bad = std::string(one);
        return false;
      }
      out += letters;
    }
    i += n;
  }
  return true;
}

std::string cp437Upper(std::string_view text) {
  return mapped(text, [](std::string& out, unsigned char c) { out += static_cast<char>(tables().upper[c]); });
}

std::string cp437Lower(std::string_view text) {
  return mapped(text, [](std::string& out, unsigned char c) { out += static_cast<char>(tables().lower[c]); });
}

std::string cp437Folded(std::string_view text) {
  return mapped(text, [](std::string& out, unsigned char c) { out += tables().folded[c]; });
}

}  // namespace pn
