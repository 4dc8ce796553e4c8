// Arbitrary bytes as the report catalogue "REPTINFO.DAT" (DecodeReportCatalog, as the report
// menu and --report read it): no file may crash the reader, and a catalogue it accepts encodes
// again and reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/report_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pn::ReportCatalog catalog;
  if (!pn::DecodeReportCatalog(std::string(reinterpret_cast<const char*>(data), size), catalog)) return 0;
  pn::ReportCatalog again;
  if (!pn::DecodeReportCatalog(pn::EncodeReportCatalog(catalog), again)) std::abort();
  if (pn::EncodeReportCatalog(again) != pn::EncodeReportCatalog(catalog)) std::abort();
  return 0;
}
