/*
 * Turns a name cell into one or more "LAST, First" readings, builds comparison keys from stored
 * names, and tells lines of totals from players. A reading comes from cutting the id and trailing
 * marks, splitting at commas, lifting out a suffix and handing the remaining words to storedForm,
 * which puts the suffix back behind the last name. NameKey works on that stored form and relies on
 * its comma to keep the two names apart. No state is kept between calls.
 */
#include "league/statistics_names.h"

#include <cctype>

#include "league/players.h"
#include "platform/cp437_letters.h"
#include "platform/text.h"

namespace pn {
namespace {

// "JR.", "SR.", "II", "III", "IV", "V" for a suffix as written ("Jr", "jr.", "III"); empty for
// any other word.
std::string suffixOf(std::string_view word) {
  std::string w = upper(word);
  if (!w.empty() && w.back() == '.') w.pop_back();
  if (w == "JR" || w == "SR") return w + ".";
  if (w == "II" || w == "III" || w == "IV" || w == "V") return w;
  return "";
}

// Runs of spaces yield no empty words, so callers can decide by the number of words.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t from = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > from) out.emplace_back(text.substr(from, i - from));
  }
  return out;
}

std::string joined(const std::vector<std::string>& w, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += (out.empty() ? "" : " ") + w[i];
  return out;
}

// Drops a suffix that ends the words (and is not all of them) into `suffix`.
void takeSuffix(std::vector<std::string>& w, std::string& suffix) {
  // A lone word stays even if it reads as a suffix, so a last name "V" is not lost.
  if (w.size() < 2) return;
  if (std::string s = suffixOf(w.back()); !s.empty()) {
    // The first suffix found wins; a later one is still taken off the words.
    if (suffix.empty()) suffix = s;
    w.pop_back();
  }
}

std::string storedForm(const std::string& last, const std::string& suffix, const std::string& first,
                       bool* cut) {
  const std::string l = cp437Upper(last) + (suffix.empty() ? "" : " " + suffix);
  const std::string f = first.empty() ? "" : CapitalisedFirstName(first);
  // The 2 is the ", " between the names: "SMITH JR." and "John" need 9 + 2 + 4 = 15.
  if (cut) *cut = l.size() + (f.empty() ? 0 : 2 + f.size()) > kPlayerNameWidth;
  return PlayerName(l, f);
}

// The letters and digits of a name part without accents, in capitals.
std::string keyPart(std::string_view part, bool withoutSuffix) {
  std::vector<std::string> w = words(part);
  std::string ignored;
  if (withoutSuffix) takeSuffix(w, ignored);
  std::string key;
  for (const std::string& word : w)
    for (char c : cp437Folded(word))
      if (std::isalnum(static_cast<unsigned char>(c))) key += c;
  return key;
}

}  // namespace

StatisticsName ReadStatisticsName(std::string_view cell) {
  StatisticsName name;
  std::string text(cell.substr(0, cell.find('\\')));  // Baseball-Reference's "\abreujo02"
  // Runs after the id is cut, since the marks stand before the backslash and only then end the
  // text.
  while (!text.empty() && (text.back() == ' ' || text.back() == '*' || text.back() == '#' ||
                           text.back() == '+' || text.back() == '?'))
    text.pop_back();
  std::vector<std::string> parts;
  std::string suffix;
  for (size_t from = 0; from <= text.size();) {
    const size_t comma = std::min(text.find(',', from), text.size());
    const std::string part = trimBlanks(text.substr(from, comma - from));
    // With no comma left this becomes text.size() + 1, which ends the loop.
    from = comma + 1;
    if (part.empty()) continue;
    // "John Smith, Jr.": a part that is only a suffix.
    if (const std::string s = suffixOf(part); !s.empty() && (!parts.empty() || comma < text.size())) {
      if (suffix.empty()) suffix = s;
      continue;
    }
    parts.push_back(part);
  }
  if (parts.empty()) return name;
  // A comma settles which name is the last, so there is one reading; further parts join the first
  // name: "Smith, John, Paul" gives "SMITH, John Paul".
  if (parts.size() >= 2) {
    std::vector<std::string> last = words(parts[0]), first = words(joined(parts, 1, parts.size()));
    takeSuffix(last, suffix);
    takeSuffix(first, suffix);
    name.stored.push_back(storedForm(joined(last, 0, last.size()), suffix, joined(first, 0, first.size()), &name.cut));
    return name;
  }
  // With several words the loop below stops at index 1, leaving a word for the first name; a
  // single word becomes a last name alone.
  std::vector<std::string> w = words(parts[0]);
  takeSuffix(w, suffix);
  // The last word is the last name; then the readings of a last name of more words.
  for (size_t from = w.size(); from-- > (w.size() > 1 ? 1 : 0);)
    name.stored.push_back(storedForm(joined(w, from, w.size()), suffix, joined(w, 0, from),
                                     name.stored.empty() ? &name.cut : nullptr));
  return name;
}

std::string StatisticsPlayerName(const std::string& written) {
  const StatisticsName name = ReadStatisticsName(written);
  return name.stored.empty() ? "" : name.stored.front();
}

// "SMITH JR., John" gives "SMITHJR,JOHN", or "SMITH,JOHN" without the suffix; a name without a
// comma gives a key without one.
std::string NameKey(std::string_view stored, bool withoutSuffix) {
  const size_t comma = stored.find(',');
  std::string key = keyPart(stored.substr(0, comma), withoutSuffix);
  if (comma != std::string_view::npos) key += "," + keyPart(stored.substr(comma + 1), withoutSuffix);
  return key;
}

bool IsTotalsLine(std::string_view cell) {
  const std::string folded = cp437Folded(cell);
  std::string word;
  std::vector<std::string> w;
  // The added blank flushes the last word.
  for (char c : folded + ' ') {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      w.push_back(word);
      word.clear();
    }
  }
  for (const std::string& x : w)
    if (x == "TOTAL" || x == "TOTALS" || x == "AVERAGE" || x == "AVERAGES" || x == "LGAVG") return true;
  return w.size() >= 2 && w[0] == "RANK" && w[1] == "IN";
}

}  // namespace pn
