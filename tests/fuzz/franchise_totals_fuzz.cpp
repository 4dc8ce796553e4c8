// Arbitrary bytes as the franchise totals cache "FRANINFO.1", stamped as the play file is, so
// that the standings read it (LoadFranchiseTotals): no file may crash the reader or give a table
// of another size than the league's franchises.
#include <sys/stat.h>
#include <utime.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "league/franchise_totals.h"
#include "league/league_files.h"
#include "scratch_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto s = [] {
    auto opened = ScratchLeague::get().open();
    opened->league.franchiseCount = 12;
    return opened;
  }();
  const std::string play = s->store.path(s->files[pn::slot::PlayFile].dataFileName());
  const std::string cache = s->store.path(pn::TotalsCacheName(1));
  WriteFileBytes(cache, data, size);
  struct stat st {};
  if (::stat(play.c_str(), &st) != 0) std::abort();
  const struct utimbuf times {
    st.st_atime, st.st_mtime
  };
  ::utime(cache.c_str(), &times);
  pn::FranchiseTotalsTable table;
  try {
    if (pn::LoadFranchiseTotals(s->store, s->dialogs, s->league, table, 1, 1) &&
        table.size() != size_t(s->league.franchiseCount) + 1)
      std::abort();
  } catch (const pn::ScriptEnded&) {
  }
  return 0;
}
