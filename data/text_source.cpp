/*
 * Turns a shipped text source into numbered lines of words and offers helpers to read them.
 * splitSource makes one left-to-right pass and drops lines without words, and each kept line
 * carries its original number, so sourceError can still point at the right place. parseInt and
 * rest then interpret single words.
 */
#include "data/text_source.h"

#include <charconv>

namespace pn {

std::string SourceLine::rest(size_t i) const {
  std::string out;
  for (; i < words.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

bool splitSource(std::string_view source, std::string_view text, std::vector<SourceLine>& lines,
                 std::string& error) {
  lines.clear();
  int number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Blank and comment lines are counted too, so numbers match the source as an editor shows it.
    ++number;
    SourceLine line;
    line.number = number;
    size_t i = 0;
    while (i < raw.size()) {
      char c = raw[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        size_t close = raw.find('"', i + 1);
        if (close == std::string_view::npos) {
          error = std::string(source) + ":" + std::to_string(number) + ": unclosed quote";
          return false;
        }
        line.words.emplace_back(raw.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        // A quote inside an unquoted word is an ordinary character: ab"c stays one word, while
        // "ab"c gives two, ab and c.
        size_t j = i;
        while (j < raw.size() && raw[j] != ' ' && raw[j] != '\t' && raw[j] != '\r' && raw[j] != '#')
          ++j;
        line.words.emplace_back(raw.substr(i, j - i));
        i = j;
      }
    }
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return true;
}

std::string sourceError(std::string_view source, const SourceLine& line, const std::string& what) {
  return std::string(source) + ":" + std::to_string(line.number) + ": " + what;
}

bool parseInt(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  // std::from_chars accepts a minus sign but no plus, so a leading plus is stepped over here.
  if (first != last && *first == '+') ++first;
  auto [p, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && p == last && first != last;
}

}  // namespace pn
