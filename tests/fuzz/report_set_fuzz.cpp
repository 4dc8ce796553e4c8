// Arbitrary bytes as the weekly report set "REPTSELC.DAT" (ReadReportSet): no file may crash the
// reader, and the set it gives writes out and reads back the same.
#include <cstdint>
#include <cstdlib>

#include "memory_file.h"
#include "reports/report_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const MemoryFile file, copy;
  file.fill(data, size);
  pn::ReportBits bits;
  if (!pn::ReadReportSet(file.path(), bits)) return 0;
  if (!pn::WriteReportSet(copy.path(), bits)) return 0;
  pn::ReportBits again;
  if (!pn::ReadReportSet(copy.path(), again) || again.bytes != bits.bytes) std::abort();
  return 0;
}
