#pragma once
// `--season YEAR` of `--new-league` and `--demo`: a new league's season start date (the settings
// file's record 42, the day week 1 ends) set for another year than the shipped 1994 season. The
// program itself writes the record only here: for a new league and for `--new-season`.
#include <string>

namespace pn {

class DefineFile;

// Years a season can start in: a two-digit year reads back as 1970 to 2069.
constexpr int kFirstSeasonYear = 1970, kLastSeasonYear = 2069;

// The second Sunday of April of the year as the record holds it, "MM/DD/YY" ("04/10/94" for
// 1994, the shipped date); empty for a year outside the range.
std::string SeasonStartText(int year);

// Writes the season start of the year into DIR's "DEFINE.DAT". Returns 0 when done, 1 with the
// reason in `message` otherwise.
int WriteSeasonStart(const std::string& dir, int year, std::string& message);
// The same through the league's open settings file (a step of the store holds the write).
int WriteSeasonStart(DefineFile& define, int year, std::string& message);

}  // namespace pn
