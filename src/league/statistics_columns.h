#pragma once
// What the columns of a statistics file are, from its header row, and so which kind of file it
// is: a batting file, a pitching file, one of play-type names only, or the Lahman database's
// People.csv (the names of its player IDs).
#include <string>
#include <vector>

#include "league/league_state.h"

namespace pn {

enum class ColumnRole {
  Ignored,
  Name,       // "Name", "Player"
  MatchName,  // "NameASCII": the name without accents, for matching
  FirstName,  // "nameFirst"
  LastName,   // "nameLast"
  PlayerId,   // "playerID", named by People.csv
  Team,
  League,
  Position,
  PlayType,
  Hits,     // a batting file's "H", which gives the singles
  Derived,  // ERA and AVG: computed, never read
};

struct StatisticsColumn {
  ColumnRole role = ColumnRole::Ignored;
  int playType = 0;
  bool outs = false;    // "IPouts": innings in outs
  std::string heading;  // as written, blanks trimmed
};

enum class StatisticsFileKind { Batting, Pitching, PlayTypeNames, People };

struct StatisticsColumns {
  StatisticsFileKind kind = StatisticsFileKind::Batting;
  std::vector<StatisticsColumn> columns;  // one per heading

  bool has(ColumnRole role) const;
  size_t indexOf(ColumnRole role) const;  // the first such column; columns.size() when none
  bool pitching() const { return kind == StatisticsFileKind::Pitching; }
};

// The columns of the header row with the league's play-type names. A column of innings ("IP",
// "IPouts", "Innings Pitched") or of a statistic only pitchers have ("W", "L", "SV", "ER", "ERA",
// "GS", "CG", "SHO", "BF") makes a pitching file; one only batters have ("AB", "PA", "1B", "2B",
// "3B", "RBI", "SB", "CS", "GSL") a batting file; a file of neither but some play-type names
// reads those names only; "playerID", "nameFirst" and "nameLast" without statistics are a People
// file. False with the reason, to follow the file's name, for a file of two columns of one
// heading, of both kinds, of neither, or without a name.
bool MapStatisticsColumns(const std::vector<std::string>& header, const LeagueState& league,
                          StatisticsColumns& out, std::string& error);

}  // namespace pn
