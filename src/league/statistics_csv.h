#pragma once
// A week's statistics from CSV files (a statistics site's batting and pitching exports) turned
// into the records of the week's download file "PNXPLAY." + week, which the update area loads as
// it loads a file of the statistics service.
//
// The header row names the columns, in any letter case: "Name" or "Player", "Team" or "Tm" (a
// team name or code of the team file), "Lg", "Pos" (a position code), and one column per play
// type: a play type's current name always, otherwise the usual abbreviations of the file's kind
// (a file with an "IP" column is a pitching file, any other a batting file). ERA and AVG are
// derived from the counts, never read. Rows of one player (name and position) merge, so a
// batting and a pitching file of a week make one record per player.
#include <string>
#include <vector>

#include "league/league_state.h"
#include "store/record_store.h"

namespace pn {

struct CsvSource {
  std::string name;  // as messages name the file
  std::string text;  // its bytes, UTF-8
};

struct StatisticsImport {
  std::vector<std::string> records;  // download-file records, players in the order first met
  int rowsRead = 0, playersWritten = 0, unknownPlayers = 0, rowsRefused = 0;
  std::vector<std::string> refusals;  // "bat.csv line 7: unknown team "Hawks""
  std::vector<std::string> ignored;   // "bat.csv: OPS, GS" once per file with such columns
  std::string error;                  // a file that cannot be read as statistics at all
};

// "LAST, First" from a name as an export writes it: "John Smith", "Smith, John", "John Smith
// Jr." and "Smith Jr., John" (the suffix stays with the last name), in the system's code page.
std::string StatisticsPlayerName(const std::string& written);

// Reads the files (their text, not their paths) with the player, team and position tables of
// the league. The play-type names are the league's current ones (PlayTypeTableAccess).
StatisticsImport ConvertStatisticsCsv(RecordStore& store, const LeagueState& league,
                                      const std::vector<CsvSource>& files);

// Reads the CSV files at the paths; a file that cannot be read sets `error`.
StatisticsImport ImportStatisticsCsv(RecordStore& store, const LeagueState& league,
                                     const std::vector<std::string>& paths);

// Writes the records as the week's download file, through a temporary file renamed into place.
// An existing download file is replaced only with `replace`. False with the reason.
bool WriteWeekStatistics(RecordStore& store, int week, const std::vector<std::string>& records,
                         bool replace, std::string& message);

// The counts of an import in one line each, for the command line and the update area.
std::vector<std::string> StatisticsImportCounts(const StatisticsImport& result);

}  // namespace pn
