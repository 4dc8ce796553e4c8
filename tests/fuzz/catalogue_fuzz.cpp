// Parses arbitrary bytes as catalogue entries and loads them as a catalogue file: no input may
// crash the loader, and an entry it accepts must describe keys that lie inside its records.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "store/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= pn::kCatalogueEntrySize) {
    pn::CatalogueEntry e;
    if (pn::parseCatalogueEntry(data, e)) {
      for (int k = 1; k <= e.indexCount; ++k) {
        const pn::IndexDef& d = e.indexes[static_cast<size_t>(k - 1)];
        for (int s = 0; s < d.segmentCount; ++s)
          if (d.segments[static_cast<size_t>(s)].start + d.segments[static_cast<size_t>(s)].length > e.recordLength)
            std::abort();
      }
    }
  }
  static const MemoryFile file;
  file.fill(data, size);
  pn::FileTable table;
  pn::loadCatalogue(file.path(), table);
  return 0;
}
