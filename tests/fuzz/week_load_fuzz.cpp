// Arbitrary bytes as a week's statistics file (the download file "PNXPLAY.1"): its check
// (DownloadFileFault) and, for a file the check lets through, the load of the update area
// (LoadWeekPlayFile: the copy, the indexes' rebuild, the standard points). No file may crash
// them or make them read or write out of bounds; a box that waits for a key ends the load.
#include <cstdint>
#include <string>

#include "league/week_play.h"
#include "platform/keyboard.h"
#include "scoring/week_load.h"
#include "scratch_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScratchLeague& league = ScratchLeague::get();
  auto s = league.open();
  pn::SetWeekPlayFile(s->store, 1);
  pn::DeleteWeekPlayFiles(s->store, 1);
  const std::string download = pn::DownloadFilePath(s->store, 1);
  WriteFileBytes(download, data, size);
  const std::string fault = pn::DownloadFileFault(download);
  if (fault.empty()) {
    try {
      pn::LoadWeekPlayFile(*s, 1);
    } catch (const pn::ScriptEnded&) {
    }
  }
  s->store.closeAll();
  return 0;
}
