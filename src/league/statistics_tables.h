#pragma once
// The tables the statistics import reads rows through: the team variants of the statistics sites
// and databases (shipped in data/import/team_aliases.txt, extended by a league's own
// "TEAMALIAS.TXT"), the most one week holds of each play type (data/import/weekly_limits.txt)
// and the position variants.
#include <string>
#include <string_view>
#include <vector>

#include "league/points.h"

namespace pn {

// The league's own variants, beside its other files.
inline constexpr const char* kLeagueTeamAliasFile = "TEAMALIAS.TXT";

struct TeamAlias {
  std::string variant;  // in the system's code page, as written
  std::string code;     // a team code of the team file
  int line = 0;
};

// The lines of a variants table ("variant,team code"; blank lines and lines beginning with "#"
// are none). False with the reason naming the file and line of a line that is not that form.
bool ParseTeamAliases(std::string_view text, const std::string& fileName, std::vector<TeamAlias>& out,
                      std::string& error);

// The shipped variants.
const std::vector<TeamAlias>& ShippedTeamAliases();

// The league's "TEAMALIAS.TXT" (found in any letter case, its name as found in `fileName`; none
// is no error), its text read as the CSV files are (UTF-8, UTF-16 or Windows-1252). False with
// the reason.
bool ReadLeagueTeamAliases(const std::string& leagueDir, std::vector<TeamAlias>& out, std::string& fileName,
                           std::string& error);

// The most one week holds of each play type; zero where there is no limit.
const PlayAmounts& ShippedWeeklyLimits();

// The league position code that a statistics site's position stands for, as the shipped
// positions name them: "LF", "CF", "RF" give "OF"; "SP", "RP" "P"; the scorers' numbers 1-9 ("3"
// gives "1B", "8" "OF"); "D" "DH". Baseball-Reference's summaries ("*3/DH", "8H/9", "H7") stand for
// their first position. Empty when the text stands for no position (a pinch hitter's "H").
std::string PositionVariant(std::string_view written);

// The first position of a position text: "*3/DH" gives "3", "C,1B" "C", "8H/9" "8H".
std::string FirstPositionOf(std::string_view written);

}  // namespace pn
