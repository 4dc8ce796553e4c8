#include "platform/cp437.h"

namespace pn {
namespace {
// Glyphs of the PC text screen; the control range shows its symbols as the hardware did.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
// Indexed by the byte less 128: 0x82 is entry 2, U+00E9.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
// The close ASCII forms of the control-range glyphs and of the upper half.
constexpr char kAsciiLow[] = " oo*****#o#oodd*><|!PS_|^v><L-^v";
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf" "aiounNao?--%%!<>" "###|++++++|+++++"
    "++++-++++++++=++" "+++++++++++#####" "asGpSsutFOOd8fen" "=+><()/~o..vn2# ";
// 32 and 128 characters plus the closing zero; a character dropped from either string would shift
// all those after it.
static_assert(sizeof kAsciiLow == 33 && sizeof kAsciiHigh == 129);
}  // namespace

char cp437ToAscii(uint8_t ch) {
  if (ch < 32) return kAsciiLow[ch];
  if (ch == 127) return '^';
  if (ch < 128) return static_cast<char>(ch);
  return kAsciiHigh[ch - 128];
}

char32_t cp437ToUnicode(uint8_t ch) {
  if (ch < 32) return kLow[ch];
  if (ch == 127) return 0x2302;
  if (ch < 128) return ch;
  return kHigh[ch - 128];
}

// Picks the length by size and spreads the bits six to each following byte: U+00E9 becomes C3 A9
// and U+2500 becomes E2 94 80. The caller must pass a valid code point, as the value is not
// checked.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string cp437ToUtf8(uint8_t ch) {
  std::string s;
  appendUtf8(s, cp437ToUnicode(ch));
  return s;
}

std::string cp437TextToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    // char may be signed, and a negative value would pass the test below as ASCII.
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80)
      out += c;
    else
      appendUtf8(out, kHigh[b - 128]);
  }
  return out;
}

// i must lie inside text. ASCII also returns 0, so callers deal with it first, and cp has meaning
// only when the result is not 0.
size_t Utf8Sequence(std::string_view text, size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(text[i]);
  // The sequence's length from its lead byte; continuation bytes are 10xxxxxx.
  const size_t n = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  // Also refuses a sequence cut off by the end of the text, before a byte beyond it is read.
  if (n == 0 || i + n > text.size()) return 0;
  cp = n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    // For E2 94 80, cp goes from 2 to 0x94 and then to 0x2500.
    cp = (cp << 6) | (c & 0x3F);
  }
  return n;
}

// On failure, out keeps what was converted before the offending character; on success, bad is left
// untouched.
bool utf8ToCp437(std::string_view text, std::string& out, std::string& bad) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    char32_t cp = 0;
    const size_t n = Utf8Sequence(text, i, cp);
    if (n == 0) {
      // The std::string around the first digit makes each + join text; a literal plus a char would
      // move a pointer instead.
      bad = "byte 0x" + std::string(1, "0123456789ABCDEF"[b >> 4]) + "0123456789ABCDEF"[b & 15] +
            " (not UTF-8)";
      return false;
    }
    int found = -1;
    // Only the upper half is searched, so the symbols shown for control bytes, such as U+263A, are
    // refused like any other missing character.
    for (int c = 128; c < 256 && found < 0; ++c)
      if (kHigh[c - 128] == cp) found = c;
    if (found < 0) {
      bad = std::string(text.substr(i, n));
      return false;
    }
    out += static_cast<char>(found);
    i += n;
  }
  return true;
}

}  // namespace pn
