#pragma once
// Command-line operations on the league in the working directory, without the screen:
// `--import-stats` and `--new-season`. Each returns the exit status (0 done, 1 refused or
// failed, with a message on `err`).
#include <ostream>
#include <string>
#include <vector>

namespace pn {

class System;

struct ImportStatsRequest {
  std::string week;
  std::vector<std::string> files;  // CSV paths
  bool replace = false;
  bool force = false;  // take quantities beyond what a week holds
};
int RunImportStats(System& system, const ImportStatsRequest& request, std::ostream& out,
                   std::ostream& err);

struct NewSeasonRequest {
  std::string year;
  bool force = false;  // start it although the season is not over
};
int RunNewSeason(System& system, const NewSeasonRequest& request, std::ostream& out,
                 std::ostream& err);

}  // namespace pn
