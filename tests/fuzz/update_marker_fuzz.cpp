// Arbitrary bytes as the update run's marker "UPDTRUN.$$$", read as the start-up's file test
// reads it (IndexesRebuiltOnResume, for every slot): no marker may crash the reader.
#include <cstdint>
#include <string>

#include "scoring/update_run.h"
#include "scratch_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto s = ScratchLeague::get().open();
  WriteFileBytes(s->path(pn::kUpdateMarker), data, size);
  for (int slot = 1; slot <= 10; ++slot) (void)pn::IndexesRebuiltOnResume(*s, slot);
  return 0;
}
