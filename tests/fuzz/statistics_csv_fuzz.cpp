// Arbitrary bytes as a statistics CSV file, converted as --import-stats converts one
// (ConvertStatisticsCsv, with the league's players, teams and positions), and the bytes split
// at the first NUL as a pitching and a batting file given together. No file may crash the
// import; every record it makes is a download-file record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "league/statistics_csv.h"
#include "league/week_play.h"
#include "scratch_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto s = ScratchLeague::get().open();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<pn::CsvSource> files{{"stats.csv", text}};
  if (const size_t nul = text.find('\0'); nul != std::string::npos)
    files = {{"pitching.csv", text.substr(0, nul)}, {"batting.csv", text.substr(nul + 1)}};
  const pn::StatisticsImport result = pn::ConvertStatisticsCsv(s->store, s->league, files);
  for (const std::string& record : result.records)
    if (record.size() != size_t(pn::kWeekPlayRecordLength - 1) && record.size() != size_t(pn::kWeekPlayRecordLength))
      std::abort();
  pn::StatisticsImportCounts(result);
  return 0;
}
