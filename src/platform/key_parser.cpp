#include "platform/key_parser.h"

#include <vector>

#include "platform/cp437.h"

namespace pn {
namespace {
using Status = KeyParse::Status;

constexpr char kEsc = 0x1B;
constexpr size_t kLongestSequence = 32;  // longer runs without a final byte are noise

KeyParse found(Key k, size_t length) { return {Status::Key, k, length}; }
KeyParse skip(size_t length) { return {Status::Skip, {}, length}; }
KeyParse incomplete() { return {Status::Incomplete, {}, 0}; }
// What to do with an unfinished sequence: wait, or drop it once nothing more can come.
KeyParse unfinished(size_t have, bool final) { return final ? skip(have) : incomplete(); }

// Function key n (1..10), with Shift when `shift`: the PC gives Shift+F1..F10 as 84..93.
Key functionKey(int n, bool shift) { return shift ? Key{83 + n, true} : key::F(n); }

// Modifier parameter of xterm-style sequences: 1 none, 2 Shift. The system has no
// Ctrl or Alt variants of these keys, so those come back as nothing.
std::optional<bool> shifted(int modifier) {
  if (modifier == 1) return false;
  if (modifier == 2) return true;
  return std::nullopt;
}

std::optional<Key> cursorKey(char final) {
  switch (final) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    default: return std::nullopt;
  }
}

std::optional<int> functionNumberPQRS(char final) {
  if (final >= 'P' && final <= 'S') return final - 'P' + 1;
  return std::nullopt;
}

// Numbers of a parameter string "1;2"; empty fields count as absent (0). Fails on anything
// but digits and ';'.
std::optional<std::vector<int>> numbers(std::string_view params) {
  std::vector<int> out{0};
  for (char c : params) {
    if (c == ';') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (out.back() > 9999) return std::nullopt;
      out.back() = out.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return out;
}

int modifierOf(const std::vector<int>& nums) {
  return nums.size() >= 2 && nums[1] != 0 ? nums[1] : 1;
}

// ESC [ ... : the "~" forms of the editing and function keys and the letter forms of the
// cursor keys, F1-F4 and Shift+Tab.
std::optional<Key> csiKey(std::string_view params, char final) {
  auto nums = numbers(params);
  if (!nums) return std::nullopt;
  auto shift = shifted(modifierOf(*nums));
  if (!shift) return std::nullopt;
  if (final == '~') {
    switch ((*nums)[0]) {
      case 1: case 7: return key::Home;
      case 2: return key::Ins;
      case 3: return key::Del;
      case 4: case 8: return key::End;
      case 5: return key::PgUp;
      case 6: return key::PgDn;
      case 11: case 12: case 13: case 14: case 15: return functionKey((*nums)[0] - 10, *shift);
      case 17: case 18: case 19: case 20: case 21: return functionKey((*nums)[0] - 11, *shift);
      case 25:  // F13: Shift+F1 where the terminal numbers shifted keys on
        return *shift ? std::nullopt : std::optional<Key>(key::ShiftF1);
      default: return std::nullopt;
    }
  }
  if (auto k = cursorKey(final)) return k;
  if (auto n = functionNumberPQRS(final)) return functionKey(*n, *shift);
  if (final == 'Z' && !*shift) return key::ShiftTab;
  return std::nullopt;
}

// ESC O ... : application-mode cursor and keypad keys, F1-F4 (optionally with a modifier,
// "ESC O 2 P" of older xterms).
std::optional<Key> ss3Key(std::string_view params, char final) {
  auto nums = numbers(params);
  if (!nums) return std::nullopt;
  auto shift = shifted(nums->back() != 0 ? nums->back() : 1);
  if (!shift) return std::nullopt;
  if (auto n = functionNumberPQRS(final)) return functionKey(*n, *shift);
  if (auto k = cursorKey(final)) return k;
  if (*shift) return std::nullopt;
  if (final == 'M') return key::Enter;
  if (final >= 'p' && final <= 'y') return Key{'0' + (final - 'p')};
  static constexpr std::string_view keypadFrom = "jklmno", keypadTo = "*+,-./";
  if (auto at = keypadFrom.find(final); at != std::string_view::npos) return Key{keypadTo[at]};
  return std::nullopt;
}

bool isParam(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// ESC [ or ESC O followed by parameters, intermediates and one final byte.
KeyParse controlSequence(std::string_view b, bool final) {
  const bool csi = b[1] == '[';
  if (csi && b.size() > 2 && b[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (b.size() < 4) return unfinished(b.size(), final);
    if (b[3] >= 'A' && b[3] <= 'E') return found(key::F(b[3] - 'A' + 1), 4);
    return skip(4);
  }
  if (csi && b.size() > 2 && b[2] == 'M') {  // X10 mouse report: three raw bytes follow
    if (b.size() < 6) return unfinished(b.size(), final);
    return skip(6);
  }
  auto at = [&](size_t k) { return static_cast<unsigned char>(b[k]); };
  size_t i = 2;
  while (i < b.size() && i < kLongestSequence && isParam(at(i))) ++i;
  const size_t paramsEnd = i;
  while (i < b.size() && i < kLongestSequence && isIntermediate(at(i))) ++i;
  if (i >= kLongestSequence) return skip(i);
  if (i >= b.size()) return unfinished(b.size(), final);
  if (!isFinal(at(i))) return skip(i);  // broken sequence: drop it, keep the byte that broke it
  std::string_view params = b.substr(2, paramsEnd - 2);
  const size_t length = i + 1;
  if (paramsEnd != i) return skip(length);  // intermediates: nothing a key sends
  auto k = csi ? csiKey(params, b[i]) : ss3Key(params, b[i]);
  return k ? found(*k, length) : skip(length);
}

KeyParse escape(std::string_view b, bool final) {
  if (b.size() == 1) return final ? found(key::Esc, 1) : incomplete();
  auto c = static_cast<unsigned char>(b[1]);
  if (c == '[' || c == 'O') {
    if (b.size() == 2 && final) return skip(2);  // Alt+[ or Alt+O
    return controlSequence(b, final);
  }
  // Alt+character arrives as ESC and the character; the PC reports Alt keys as scan codes the
  // system does not use, so both go. Esc followed by a control key is two keys.
  if (c >= 0x20 && c < 0x7F) return skip(2);
  return found(key::Esc, 1);
}

KeyParse utf8(std::string_view b, bool final) {
  auto lead = static_cast<unsigned char>(b[0]);
  size_t n;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, cp = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, cp = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, cp = lead & 0x07;
  else return skip(1);
  for (size_t i = 1; i < n; ++i) {
    if (i >= b.size()) return unfinished(b.size(), final);
    auto c = static_cast<unsigned char>(b[i]);
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range rules out overlong forms
    if (i == 1 && lead == 0xE0) lo = 0xA0;
    if (i == 1 && lead == 0xED) hi = 0x9F;
    if (i == 1 && lead == 0xF0) lo = 0x90;
    if (i == 1 && lead == 0xF4) hi = 0x8F;
    if (c < lo || c > hi) return skip(i);
    cp = (cp << 6) | (c & 0x3F);
  }
  if (auto ch = unicodeToCp437(cp)) return found(Key{*ch}, n);
  return skip(n);
}
}  // namespace

std::optional<uint8_t> unicodeToCp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<uint8_t>(cp);
  if (cp < 0x80) return std::nullopt;
  for (int ch = 128; ch < 256; ++ch)
    if (cp437ToUnicode(static_cast<uint8_t>(ch)) == cp) return static_cast<uint8_t>(ch);
  return std::nullopt;
}

KeyParse parseKeyBytes(std::string_view bytes, bool final) {
  if (bytes.empty()) return incomplete();
  auto b0 = static_cast<unsigned char>(bytes[0]);
  if (b0 == kEsc) return escape(bytes, final);
  if (b0 >= 0x80) return utf8(bytes, final);
  switch (b0) {
    case 0: return skip(1);
    case '\r': case '\n': return found(key::Enter, 1);
    case 0x7F: case 0x08: return found(key::Backspace, 1);
    default: return found(Key{b0}, 1);
  }
}

}  // namespace pn
