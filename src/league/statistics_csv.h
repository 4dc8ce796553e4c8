#pragma once
// A week's statistics from CSV files (the batting and pitching exports of the statistics sites
// and databases) turned into the records of the week's download file "PNXPLAY." + week, which
// the update area loads as it loads a file of the statistics service.
//
// The header row names the columns, in any letter case (league/statistics_columns.h): the
// player's name ("Name" or "Player"; "NameASCII" for matching; "nameFirst" and "nameLast"; a
// Lahman "playerID" named by a People.csv given with it), "Team" or "Tm", "Lg", "Pos", and one
// column per play type: a play type's current name always, otherwise the usual abbreviations of
// the file's kind, which its columns decide. ERA and AVG are derived from the counts, never
// read. Rows of one player (name and position) merge, so a batting and a pitching file of a week
// make one record per player. Names match the player file whatever their accents and letter
// case; teams go through the team variants (league/statistics_tables.h); a quantity beyond what
// a week holds is refused unless forced.
#include <string>
#include <vector>

#include "league/league_state.h"
#include "league/statistics_names.h"
#include "store/record_store.h"

namespace pn {

struct CsvSource {
  std::string name;  // as messages name the file
  std::string text;  // its bytes (UTF-8, UTF-16 or Windows-1252)
};

struct StatisticsImportOptions {
  bool force = false;  // take quantities beyond what a week holds
};

struct StatisticsImport {
  std::vector<std::string> records;  // download-file records, players in the order first met
  int rowsRead = 0, playersWritten = 0, unknownPlayers = 0, rowsRefused = 0;
  // Rows that are no player's line: blank rows, the headings again, lines of totals or averages,
  // a player's total over teams whose team lines are there.
  int rowsSkipped = 0;
  // Rows kept on the player file's word (a position or team the import does not know), names
  // cut to the name field, rows refused as beyond what a week holds.
  int positionsFromPlayerFile = 0, teamsFromPlayerFile = 0, namesCut = 0, rowsBeyondLimits = 0;
  std::vector<std::string> refusals;     // "bat.csv line 7: unknown team "Hawks""
  std::vector<std::string> notes;        // "bat.csv line 4: position "H" unknown: the player file's "OF" taken"
  std::vector<std::string> ignored;      // "bat.csv: OPS, GS" once per file with such columns
  std::vector<std::string> windows1252;  // the files read as Windows-1252, not being UTF-8
  std::string error;                     // a file that cannot be read as statistics at all
};

// Reads the files (their bytes, not their paths) with the player, team and position tables of
// the league and its "TEAMALIAS.TXT". The play-type names are the league's current ones
// (PlayTypeTableAccess).
StatisticsImport ConvertStatisticsCsv(RecordStore& store, const LeagueState& league,
                                      const std::vector<CsvSource>& files,
                                      const StatisticsImportOptions& options = {});

// Reads the CSV files at the paths; a file that cannot be read sets `error`.
StatisticsImport ImportStatisticsCsv(RecordStore& store, const LeagueState& league,
                                     const std::vector<std::string>& paths,
                                     const StatisticsImportOptions& options = {});

// Why the week's download file may not be written: it is there and `replace` was not given ("" when
// it may). Asked before an import's work, so nothing is counted as written that never will be.
std::string StatisticsFileInTheWay(const RecordStore& store, int week, bool replace);

// Writes the records as the week's download file, through a temporary file renamed into place.
// An existing download file is replaced only with `replace`. False with the reason.
bool WriteWeekStatistics(RecordStore& store, int week, const std::vector<std::string>& records,
                         bool replace, std::string& message);

// The counts of an import in one line each, for the command line and the update area (the
// counts that are nought of rows skipped and kept on the player file's word left out).
std::vector<std::string> StatisticsImportCounts(const StatisticsImport& result);

}  // namespace pn
