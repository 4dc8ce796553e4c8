#pragma once
// `--season YEAR` of `--new-league` and `--demo`: a new league's season start date (the settings
// file's record 42, the day week 1 ends) set for another year than the shipped 1994 season. The
// program itself never writes the record; only a new league's set-up does, through this.
#include <string>

namespace pn {

// Years a season can start in: a two-digit year reads back as 1970 to 2069.
constexpr int kFirstSeasonYear = 1970, kLastSeasonYear = 2069;

// The second Sunday of April of the year as the record holds it, "MM/DD/YY" ("04/10/94" for
// 1994, the shipped date); empty for a year outside the range.
std::string SeasonStartText(int year);

// Writes the season start of the year into DIR's "DEFINE.DAT". Returns 0 when done, 1 with the
// reason in `message` otherwise.
int WriteSeasonStart(const std::string& dir, int year, std::string& message);

}  // namespace pn
