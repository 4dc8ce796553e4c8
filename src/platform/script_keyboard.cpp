#include "platform/script_keyboard.h"

#include <cstdlib>
#include <map>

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

bool parseClick(const std::string& body, InputEvent& ev) {
  // "Click:ROW,COL"
  auto comma = body.find(',');
  if (body.rfind("Click:", 0) != 0 || comma == std::string::npos) return false;
  std::string r = body.substr(6, comma - 6), c = body.substr(comma + 1);
  if (r.empty() || c.empty() || r.find_first_not_of("0123456789") != std::string::npos ||
      c.find_first_not_of("0123456789") != std::string::npos)
    return false;
  ev.kind = InputEvent::Kind::Click;
  ev.row = std::atoi(r.c_str());
  ev.col = std::atoi(c.c_str());
  return true;
}
}  // namespace

bool parseKeyScript(const std::string& text, std::deque<ScriptItem>& out, std::string& error) {
  int line = 1;
  bool lineStart = true;
  for (size_t i = 0; i < text.size();) {
    char ch = text[i];
    if (ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '\n') {
      ++line, ++i, lineStart = true;
      continue;
    }
    if (lineStart && ch == '#') {  // comment line
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    lineStart = false;
    if (ch != '<') {
      ScriptItem item;
      item.event.key = Key{static_cast<unsigned char>(ch), false};
      out.push_back(item);
      ++i;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '<') {
      ScriptItem item;
      item.event.key = Key{'<', false};
      out.push_back(item);
      i += 2;
      continue;
    }
    auto close = text.find('>', i);
    auto nl = text.find('\n', i);
    if (close == std::string::npos || (nl != std::string::npos && nl < close)) {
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
    if (body == "Dump" && !item.typedAhead) {
      item.kind = ScriptItem::Kind::Dump;
    } else if (body == "RClick") {
      item.event.kind = InputEvent::Kind::RightClick;
    } else if (parseClick(body, item.event)) {
    } else if (auto it = namedKeys().find(body); it != namedKeys().end()) {
      item.event.key = it->second;
    } else if (body.size() == 1) {  // <!x>: a typed-ahead character
      item.event.key = Key{static_cast<unsigned char>(body[0]), false};
      if (!item.typedAhead) {
        error = "line " + std::to_string(line) + ": unknown key <" + body + ">";
        return false;
      }
    } else {
      error = "line " + std::to_string(line) + ": unknown key <" + body + ">";
      return false;
    }
    out.push_back(item);
  }
  return true;
}

void ScriptKeyboard::runDumps() {
  while (!items_.empty() && items_.front().kind == ScriptItem::Kind::Dump) {
    items_.pop_front();
    if (dump_) dump_();
  }
}

InputEvent ScriptKeyboard::next() {
  runDumps();
  if (items_.empty()) throw ScriptEnded{};
  InputEvent ev = items_.front().event;
  items_.pop_front();
  return ev;
}

std::optional<InputEvent> ScriptKeyboard::poll() {
  runDumps();
  if (items_.empty() || !items_.front().typedAhead) return std::nullopt;
  InputEvent ev = items_.front().event;
  items_.pop_front();
  return ev;
}

}  // namespace pn
