/*
 * Turns script text into a queue of items and hands them out as keyboard input. parseKeyScript
 * goes through the text once, appending an item for each typed character or tag, and
 * ScriptKeyboard takes items from the front. Both next() and poll() first run the dumps waiting
 * there, so a dump happens when the program next asks for input after the preceding event. next()
 * takes whatever event follows, while poll() takes it only if it was marked as typed ahead.
 */
#include "platform/script_keyboard.h"

#include <cstring>
#include <map>

#include "platform/key_parser.h"
#include "platform/screen.h"

namespace pn {
namespace {
const std::map<std::string, Key>& namedKeys() {
  static const std::map<std::string, Key> keys = [] {
    std::map<std::string, Key> m{
        {"Enter", key::Enter}, {"Esc", key::Esc},   {"Tab", key::Tab},     {"Bksp", key::Backspace},
        {"Up", key::Up},       {"Down", key::Down}, {"Left", key::Left},   {"Right", key::Right},
        {"Home", key::Home},   {"End", key::End},   {"PgUp", key::PgUp},   {"PgDn", key::PgDn},
        {"Ins", key::Ins},     {"Del", key::Del},   {"S-F1", key::ShiftF1}, {"#", Key{'#'}}};
    for (int n = 1; n <= 10; ++n) m["F" + std::to_string(n)] = key::F(n);
    return m;
  }();
  return keys;
}

// A screen coordinate 1..limit written in decimal.
bool coordinate(const std::string& text, int limit, int& out) {
  // The length test keeps std::stoi in range and refuses "007", though "07" passes as 7.
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoi(text);
  return out >= 1 && out <= limit;
}

// Writes to ev only once both numbers are valid, so a failed try leaves the item clean for the
// next branch of the tag chain.
bool parseClick(const std::string& body, InputEvent& ev) {
  // "Click:ROW,COL", a cell of the screen
  auto comma = body.find(',');
  if (body.rfind("Click:", 0) != 0 || comma == std::string::npos) return false;
  int row = 0, col = 0;
  // The prefix is 6 bytes long and has no comma, so comma is at least 6. In "Click:12,40" it is 8,
  // giving "12" and "40".
  if (!coordinate(body.substr(6, comma - 6), kScreenRows, row) ||
      !coordinate(body.substr(comma + 1), kScreenCols, col))
    return false;
  ev.kind = InputEvent::Kind::Click;
  ev.row = row;
  ev.col = col;
  return true;
}

// One character of UTF-8 script text as the PC character it stands for; length 0 when the text
// there is not UTF-8 or the character has no PC code.
Key scriptCharacter(std::string_view text, size_t& length) {
  // Without the unsigned cast, a byte from 0x80 up could be negative and pass for ASCII.
  auto ch = static_cast<unsigned char>(text[0]);
  length = 1;
  if (ch < 0x80) return Key{ch, false};
  KeyParse p = parseKeyBytes(text, true);
  length = p.status == KeyParse::Status::Key ? p.length : 0;
  return p.key;
}

// Whether `body` is exactly one character, and which.
bool oneCharacter(std::string_view body, Key& key) {
  if (body.empty()) return false;
  size_t length = 0;
  key = scriptCharacter(body, length);
  // A failed decode has length 0, which cannot equal the size of a body that is not empty; "ab"
  // fails as 1 against 2.
  return length == body.size();
}
}  // namespace

// Items are appended as they are parsed, so those before a syntax error stay in out when this
// returns false.
bool parseKeyScript(const std::string& text, std::deque<ScriptItem>& out, std::string& error) {
  int line = 1;
  bool lineStart = true;
  for (size_t i = 0; i < text.size();) {
    char ch = text[i];
    // Skipped without touching lineStart or the line count, so CRLF files behave like LF ones.
    if (ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '\n') {
      ++line, ++i, lineStart = true;
      continue;
    }
    // Only a '#' in the first column starts a comment; later in a line it is typed, and <#> types
    // one at the start. The newline is left for the branch above, which counts it.
    if (lineStart && ch == '#') {  // comment line
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    lineStart = false;
    if (ch != '<') {
      ScriptItem item;
      size_t length = 0;
      item.event.key = scriptCharacter(std::string_view(text).substr(i), length);
      if (length == 0) {
        error = "line " + std::to_string(line) + ": a character that is not UTF-8 or has no PC code";
        return false;
      }
      out.push_back(item);
      i += length;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '<') {
      ScriptItem item;
      item.event.key = Key{'<', false};
      out.push_back(item);
      i += 2;
      continue;
    }
    // Only the text up to the '>' is looked at, so a line of many tags parses in linear time.
    const auto close = text.find('>', i);
    // A '>' found on a later line does not close the tag.
    if (close == std::string::npos ||
        std::memchr(text.data() + i, '\n', close - i) != nullptr) {
      error = "line " + std::to_string(line) + ": '<' without '>' (write '<<' to type '<')";
      return false;
    }
    std::string body = text.substr(i + 1, close - i - 1);
    i = close + 1;
    ScriptItem item;
    if (!body.empty() && body[0] == '!') {
      item.typedAhead = true;
      body.erase(0, 1);
    }
    // <!Dump> matches no branch and is reported as an unknown key.
    if (body == "Dump" && !item.typedAhead) {
      item.kind = ScriptItem::Kind::Dump;
    } else if (body == "RClick") {
      item.event.kind = InputEvent::Kind::RightClick;
    } else if (parseClick(body, item.event)) {
    } else if (auto it = namedKeys().find(body); it != namedKeys().end()) {
      // A single character needs the '!': <!x> is accepted, <x> is an error.
      item.event.key = it->second;
    } else if (item.typedAhead && oneCharacter(body, item.event.key)) {  // <!x>
    } else {
      error = "line " + std::to_string(line) + ": unknown key <" + (item.typedAhead ? "!" : "") +
              body + ">";
      return false;
    }
    out.push_back(item);
  }
  return true;
}

void ScriptKeyboard::runDumps() {
  while (!items_.empty() && items_.front().kind == ScriptItem::Kind::Dump) {
    // Removed before the callback runs, so empty() called from there no longer counts this dump.
    items_.pop_front();
    if (dump_) dump_();
  }
}

InputEvent ScriptKeyboard::next() {
  runDumps();
  // Dumps at the very end of the script have already run by now.
  if (items_.empty()) throw ScriptEnded{};
  InputEvent ev = items_.front().event;
  items_.pop_front();
  return ev;
}

std::optional<InputEvent> ScriptKeyboard::poll() {
  runDumps();
  // An event without '!' at the front hides typed-ahead ones behind it until next() takes it,
  // which keeps the script's order.
  if (items_.empty() || !items_.front().typedAhead) return std::nullopt;
  InputEvent ev = items_.front().event;
  items_.pop_front();
  return ev;
}

}  // namespace pn
