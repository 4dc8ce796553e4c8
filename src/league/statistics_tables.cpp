/*
 * Turns text tables into team aliases and weekly limits, and maps position texts to league
 * position codes. Both kinds of table pass through one line reader, which hands each useful line
 * to a callback. The shipped tables are parsed on first use and kept, while a league's alias file
 * is read on each call, then decoded and converted to code page 437 before the shared alias parser
 * sees it.
 */
#include "league/statistics_tables.h"

#include <cctype>

#include "league/shipped_import_tables.h"
#include "platform/cp437_letters.h"
#include "platform/file_copy.h"
#include "platform/input_file.h"
#include "platform/text.h"
#include "platform/text_decoding.h"

namespace pn {
namespace {

// The lines of a shipped table that are not comments or blank, with their numbers.
template <typename Each>
void tableLines(std::string_view text, Each each) {
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Skipped lines count too, so an error names the line number an editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = trimBlanks(line);
    if (!trimmed.empty() && trimmed[0] != '#') each(number, trimmed);
  }
}

std::string_view shipped(const char* name) {
  const auto text = import_tables::embeddedText(name);
  return text ? *text : std::string_view();
}

}  // namespace

bool ParseTeamAliases(std::string_view text, const std::string& fileName, std::vector<TeamAlias>& out,
                      std::string& error) {
  out.clear();
  error.clear();
  tableLines(text, [&](int line, const std::string& t) {
    // Splitting at the last comma lets a variant hold commas itself: "A, B,xyz" gives variant "A,
    // B" and code "XYZ".
    const size_t comma = t.rfind(',');
    TeamAlias a{comma == std::string::npos ? "" : trimBlanks(t.substr(0, comma)),
                comma == std::string::npos ? "" : upper(trimBlanks(t.substr(comma + 1))), line};
    if (a.variant.empty() || a.code.empty()) {
      // Only the first bad line is reported. Parsing goes on, so `out` still holds the good lines
      // when the result is false.
      if (error.empty())
        error = fileName + " line " + std::to_string(line) + " is not \"variant,team code\": \"" + t + "\"";
      return;
    }
    out.push_back(std::move(a));
  });
  return error.empty();
}

const std::vector<TeamAlias>& ShippedTeamAliases() {
  static const std::vector<TeamAlias> aliases = [] {
    std::vector<TeamAlias> a;
    std::string error;
    ParseTeamAliases(shipped("team_aliases.txt"), "team_aliases.txt", a, error);
    return a;
  }();
  return aliases;
}

bool ReadLeagueTeamAliases(const std::string& leagueDir, std::vector<TeamAlias>& out, std::string& fileName,
                           std::string& error) {
  out.clear();
  const std::string found = fileName = FindFileIgnoringCase(leagueDir, kLeagueTeamAliasFile);
  // With no file, `out` and `fileName` are left empty and `error` is untouched.
  if (found.empty()) return true;
  std::string bytes, text, why;
  TextEncoding encoding{};
  if (!ReadInputFile(leagueDir + "/" + found, bytes, why)) {
    error = "cannot read " + found + ": " + why;
    return false;
  }
  if (!DecodeText(bytes, text, encoding, why)) {
    error = found + " " + why;
    return false;
  }
  std::string mine, bad;
  if (!utf8ToCp437Letters(text, mine, bad)) {
    error = found + " has \"" + bad + "\", which the system's code page (437) cannot hold";
    return false;
  }
  return ParseTeamAliases(mine, found, out, error);
}

const PlayAmounts& ShippedWeeklyLimits() {
  static const PlayAmounts limits = [] {
    PlayAmounts most{};
    tableLines(shipped("weekly_limits.txt"), [&](int, const std::string& t) {
      const size_t comma = t.find(',');
      const int type = FieldNumber(t.substr(0, comma));
      // Amounts are indexed by play type itself, so entry 0 stays zero. Lines without a comma or
      // with a type out of range are passed over, and a repeated type keeps its last amount.
      if (comma != std::string::npos && type >= 1 && type <= kPlayTypes)
        most[static_cast<size_t>(type)] = Currency::fromInt(FieldNumber(t.substr(comma + 1)));
    });
    return most;
  }();
  return limits;
}

std::string FirstPositionOf(std::string_view written) {
  std::string text = trimBlanks(written);
  // Baseball-Reference marks the position of most games with "*".
  while (!text.empty() && text[0] == '*') text.erase(0, 1);
  // Without a separator `end` is npos and the whole text is kept; a text that begins with one
  // gives an empty result.
  const size_t end = text.find_first_of("/, -");
  return trimBlanks(text.substr(0, end));
}

std::string PositionVariant(std::string_view written) {
  struct Variant {
    const char* written;
    const char* code;
  };
  static constexpr Variant kVariants[] = {{"LF", "OF"}, {"CF", "OF"}, {"RF", "OF"}, {"SP", "P"}, {"RP", "P"}};
  // The scorers' numbers, pitcher to right fielder.
  static constexpr const char* kNumbers[] = {"P", "C", "1B", "2B", "3B", "SS", "OF", "OF", "OF"};
  const std::string first = upper(FirstPositionOf(written));
  for (const Variant& v : kVariants)
    if (first == v.written) return v.code;
  // A summary of one character a position ("8H": center field, then pinch hitting) stands for its
  // first; "1B" and "SS" are codes, not summaries. Pinch hitting ("H") is no position.
  if (first.find_first_not_of("123456789DH") != std::string::npos) return "";
  // Skips leading pinch-hitting marks: "H7" finds '7' at 1, and 7 - 1 = 6 picks "OF". Text that is
  // empty or all "H" finds nothing.
  const size_t at = first.find_first_not_of('H');
  if (at == std::string::npos) return "";
  // The character check above leaves only 'D' or '1' to '9' here, which keeps the index within 0
  // to 8.
  return first[at] == 'D' ? "DH" : kNumbers[first[at] - '1'];
}

}  // namespace pn
