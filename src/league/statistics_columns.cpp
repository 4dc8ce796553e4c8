/*
 * Works out from a header row which kind of statistics file it heads and what its columns hold.
 * MapStatisticsColumns refuses repeated headings, then goes over the header twice: the first pass
 * collects the headings that give the kind away, the second gives the columns their roles. The
 * kind has to be settled first because "BB" and "H" stand for different play types in a pitching
 * and a batting file. The league's own play-type names are tried before the usual abbreviations.
 */
#include "league/statistics_columns.h"

#include <algorithm>
#include <map>
#include <span>

#include "league/points.h"
#include "platform/text.h"

namespace pn {
namespace {

struct Abbreviation {
  const char* text;  // in capitals
  int playType;
};
// The abbreviations of the usual statistics exports, by the kind of file.
constexpr Abbreviation kPitching[] = {{"IP", 1}, {"SO", 2}, {"K", 2},   {"BB", 3},  {"SV", 4},
                                      {"W", 5},  {"L", 6},  {"H", 7},   {"SHO", 8}, {"CG", 10},
                                      {"ER", 11}, {"NH", 12}};
// A batter's strikeouts go to the Strikeouts play type, for leagues that score them for hitters.
constexpr Abbreviation kBatting[] = {{"AB", 16}, {"1B", 17}, {"2B", 18},  {"3B", 19},
                                     {"HR", 20}, {"GSL", 21}, {"SB", 22}, {"BB", 23},
                                     {"RBI", 24}, {"R", 25},  {"E", 26},  {"SO", 2},
                                     {"K", 2}};
// Columns only one kind of file has: they say which kind a file is.
constexpr const char* kPitchingOnly[] = {"IP", "IPOUTS", "W", "L", "SV", "ER", "ERA", "GS",
                                         "CG", "SHO", "BF",  "BFP", "TBF", "NH"};
// "H", "HR", "R", "BB" and "SO" are in neither list, since both kinds of file may carry them; a
// file with no more than those is not recognised by its abbreviations.
constexpr const char* kBattingOnly[] = {"AB", "PA", "1B", "2B", "3B", "RBI", "SB", "CS", "GSL"};

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

template <size_t N>
bool among(const std::string& h, const char* const (&list)[N]) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* x) { return h == x; });
}

std::string listed(const std::vector<std::string>& headings) {
  std::string out;
  for (const std::string& h : headings) out += (out.empty() ? "" : ", ") + (h.empty() ? "(no heading)" : h);
  return out;
}

// Two columns of one heading (letter case and blanks aside): which one a row's value came from
// would be a guess. "has two columns "Name": 1 and 3"; empty when none. Columns without a
// heading are ignored and may be many.
std::string repeatedColumn(const std::vector<std::string>& header) {
  std::map<std::string, size_t> first;
  for (size_t i = 0; i < header.size(); ++i) {
    const std::string h = upper(trimBlanks(header[i]));
    if (h.empty()) continue;
    // try_emplace keeps the first index, so "Name, Team, name" finds "NAME" at 0 when it reaches 2
    // and reports columns 1 and 3, counted from one.
    const auto [at, fresh] = first.try_emplace(h, i);
    if (!fresh)
      return "has two columns " + inQuotes(trimBlanks(header[i])) + ": " + std::to_string(at->second + 1) +
             " and " + std::to_string(i + 1);
  }
  return "";
}

// The play type whose current name the heading is, 0 when none.
int nameOfPlayType(const LeagueState& league, const std::string& heading) {
  // An empty heading ends the loop at once and gives 0. Where two play types share a name, the
  // lower number is returned.
  const std::string h = upper(trimBlanks(heading));
  for (int t = 1; t <= kPlayTypes && !h.empty(); ++t)
    if (!league.playTypeNames[static_cast<size_t>(t)].empty() &&
        upper(trimBlanks(league.playTypeNames[static_cast<size_t>(t)])) == h)
      return t;
  return 0;
}

// Compares exactly, so the caller passes the heading trimmed and in capitals.
ColumnRole roleOfHeading(const std::string& h) {
  if (h == "NAME" || h == "PLAYER") return ColumnRole::Name;
  if (h == "NAMEASCII") return ColumnRole::MatchName;
  if (h == "NAMEFIRST") return ColumnRole::FirstName;
  if (h == "NAMELAST") return ColumnRole::LastName;
  if (h == "PLAYERID") return ColumnRole::PlayerId;
  if (h == "TEAM" || h == "TM" || h == "TEAMID") return ColumnRole::Team;
  if (h == "LG" || h == "LGID" || h == "LEAGUE") return ColumnRole::League;
  if (h == "POS" || h == "POSITION" || h == "POS SUMMARY") return ColumnRole::Position;
  return ColumnRole::Ignored;
}

}  // namespace

bool StatisticsColumns::has(ColumnRole role) const { return indexOf(role) < columns.size(); }

// Stops at the size of the list when no column has the role; callers compare with columns.size()
// before they use the index.
size_t StatisticsColumns::indexOf(ColumnRole role) const {
  size_t i = 0;
  while (i < columns.size() && columns[i].role != role) ++i;
  return i;
}

bool MapStatisticsColumns(const std::vector<std::string>& header, const LeagueState& league,
                          StatisticsColumns& out, std::string& error) {
  // Starts from an empty result, so nothing of an earlier header survives, and a refusal leaves no
  // columns behind.
  out = StatisticsColumns{};
  if (std::string twice = repeatedColumn(header); !twice.empty()) {
    error = twice;
    return false;
  }
  std::vector<std::string> pitchingSeen, battingSeen, written;
  bool named = false;
  for (const std::string& heading : header) {
    const std::string c = trimBlanks(heading), h = upper(c);
    written.push_back(c);
    const int t = nameOfPlayType(league, c);
    named |= t != 0;
    // The league's name for innings pitched counts like "IP", so a file that uses that name alone
    // is still a pitching file.
    if (among(h, kPitchingOnly) || t == play_type::InningsPitched) pitchingSeen.push_back(c);
    if (among(h, kBattingOnly)) battingSeen.push_back(c);
  }
  // "playerID" and "nameLast" together are enough here; "nameFirst" is not required.
  const bool people = std::any_of(written.begin(), written.end(), [](const std::string& c) { return upper(c) == "PLAYERID"; }) &&
                      std::any_of(written.begin(), written.end(), [](const std::string& c) { return upper(c) == "NAMELAST"; });
  if (!pitchingSeen.empty() && !battingSeen.empty()) {
    error = "has batting columns (" + listed(battingSeen) + ") and pitching columns (" + listed(pitchingSeen) +
            "): give batting and pitching statistics in files of their own";
    return false;
  }
  // The order matters: a batting file that also has "playerID" and "nameLast" stays a batting
  // file, and People is taken only when no heading is a statistic.
  if (!pitchingSeen.empty()) out.kind = StatisticsFileKind::Pitching;
  else if (!battingSeen.empty()) out.kind = StatisticsFileKind::Batting;
  else if (named) out.kind = StatisticsFileKind::PlayTypeNames;
  else if (people) out.kind = StatisticsFileKind::People;
  else {
    error = "is neither a batting file (AB, PA, 1B, 2B, 3B, RBI, SB, CS or GSL) nor a pitching file (IP, "
            "IPouts, W, L, SV, ER, ERA, GS, CG, SHO or BF): its columns are " + listed(written);
    return false;
  }

  // Files of the other two kinds get an empty table, so there only the league's play-type names
  // are matched.
  const std::span<const Abbreviation> abbreviations =
      out.kind == StatisticsFileKind::Pitching  ? std::span<const Abbreviation>(kPitching)
      : out.kind == StatisticsFileKind::Batting ? std::span<const Abbreviation>(kBatting)
                                                : std::span<const Abbreviation>();
  // Both lists are indexed directly, by play type (0 unused) and by role. The second is sized from
  // Derived, so Derived has to stay the last of the roles.
  std::vector<bool> taken(kPlayTypes + 1, false);
  std::vector<bool> roleTaken(static_cast<size_t>(ColumnRole::Derived) + 1, false);
  bool singles = false;
  for (const std::string& c : written) {
    StatisticsColumn col;
    col.heading = c;
    const std::string h = upper(c);
    int t = nameOfPlayType(league, c);
    bool outs = false;
    if (t == 0) {
      for (const Abbreviation& a : abbreviations)
        if (h == a.text) t = a.playType;
      // The outs flag tells the converter to turn the number into innings: 20 outs become 6.2.
      if (out.kind == StatisticsFileKind::Pitching && h == "IPOUTS") t = play_type::InningsPitched, outs = true;
    }
    const ColumnRole role = roleOfHeading(h);
    if (role != ColumnRole::Ignored) {
      // "Name" and "Player" both: the first names the player.
      if (!roleTaken[static_cast<size_t>(role)]) col.role = role;
      roleTaken[static_cast<size_t>(role)] = true;
    } else if (h == "ERA" || h == "AVG" || t == play_type::EarnedRunAverage || t == play_type::BattingAverage) {
      // A play type the league names itself is caught here as well, so an average is not read even
      // under its full name.
      col.role = ColumnRole::Derived;
    } else if (t != 0 && !taken[static_cast<size_t>(t)]) {
      col.role = ColumnRole::PlayType;
      col.playType = t;
      col.outs = outs;
      // The first column of a play type wins: with "SO" and "K" both present, the second stays
      // Ignored and strikeouts are not counted twice.
      taken[static_cast<size_t>(t)] = true;
      singles |= t == play_type::Singles;
    } else if (out.kind == StatisticsFileKind::Batting && h == "H") {
      col.role = ColumnRole::Hits;
    }
    // Ignored columns are added too, which keeps columns[i] in step with cell i of the rows.
    out.columns.push_back(col);
  }
  // Hits only count where they give the singles.
  if (singles)
    for (StatisticsColumn& c : out.columns)
      if (c.role == ColumnRole::Hits) c.role = ColumnRole::Ignored;
  // A People file needs no name check: its kind already rests on "playerID" and "nameLast".
  if (out.kind == StatisticsFileKind::People) return true;
  if (!out.has(ColumnRole::Name) && !(out.has(ColumnRole::FirstName) && out.has(ColumnRole::LastName)) &&
      !out.has(ColumnRole::PlayerId)) {
    error = "has no \"Name\" or \"Player\" column";
    return false;
  }
  return true;
}

}  // namespace pn
