// `pennantry --dir DIR --import-stats WEEK FILE.csv ... [--replace] [--force]`.
#include "league/settings.h"
#include "league/statistics_csv.h"
#include "league/week_play.h"
#include "league/season_archive.h"
#include "session/league_open.h"
#include "session/session.h"
#include "shell/league_commands.h"

namespace pn {
namespace {

// Each refusal returns 1 with its reason in `message`. The week's file is written as the last
// step, once the league, the week, the file already there and the CSV rows have passed.
int Run(Session& s, const ImportStatsRequest& r, std::ostream& out, std::string& message) {
  if (!OpenLeagueWithoutScreen(s, message, &out)) return 1;
  if (s.league.archivedSeason != 0) {
    message = ArchiveRefusal(s.league.archivedSeason);
    return 1;
  }
  PlayTypeTableAccess(s.define, s.league, 1);  // the current names, user-defined ones too
  const int seasonLength = s.league.seasonLength;
  // At most two digits, so std::stoi can neither throw nor overflow. "07" gives 7, while "", "7a"
  // and "123" give 0, which the range test refuses.
  const bool digits = !r.week.empty() && r.week.size() <= 2 &&
                      r.week.find_first_not_of("0123456789") == std::string::npos;
  const int week = digits ? std::stoi(r.week) : 0;
  if (week < 1 || week > seasonLength) {
    message = "week " + r.week + " is not a week of the season (1 to " + std::to_string(seasonLength) + ")";
    return 1;
  }
  // Asked before the CSV files are read, so a refusal comes without an import. An empty message
  // means nothing stands in the way.
  if (message = StatisticsFileInTheWay(s.store, week, r.replace); !message.empty()) return 1;
  const StatisticsImport result = ImportStatisticsCsv(s.store, s.league, r.files, {.force = r.force});
  if (!result.error.empty()) {
    message = result.error + "; nothing written";
    return 1;
  }
  // These lines go out before the test for an empty result, so a run that writes nothing still
  // tells which columns and rows were left out.
  for (const std::string& line : result.ignored) out << "ignored columns of " << line << "\n";
  for (const std::string& line : result.refusals) out << "refused: " << line << "\n";
  for (const std::string& line : result.notes) out << "note: " << line << "\n";
  for (const std::string& line : StatisticsImportCounts(result)) out << line << "\n";
  if (result.rowsBeyondLimits > 0) out << "--force takes the rows beyond what a week holds\n";
  if (result.records.empty()) {
    message = "no player's statistics to write; " + DownloadFileName(week) + " is left as it was";
    return 1;
  }
  if (!WriteWeekStatistics(s.store, week, result.records, r.replace, message)) return 1;
  out << DownloadFileName(week) << " written: the update area loads it for week " << week << "\n";
  return 0;
}

}  // namespace

int RunImportStats(System& system, const ImportStatsRequest& request, std::ostream& out,
                   std::ostream& err) {
  return RunWithoutScreen(system, err, "the import stopped at a message that waits for a key",
                          [&](Session& s, std::string& message) { return Run(s, request, out, message); });
}

}  // namespace pn
