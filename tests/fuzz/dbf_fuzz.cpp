// Opens arbitrary bytes as a data file, reads every record the open admits, appends one and
// closes: no input may crash the reader or make it read or write out of bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "platform/dbf.h"
#include "platform/status.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const MemoryFile scratch;
  scratch.fill(data, size);
  const std::string& path = scratch.path();

  pn::DbfFile dbf;
  if (dbf.open(path, false) != pn::status::Ok) return 0;
  std::string record;
  const int32_t n = dbf.count() < 4096 ? dbf.count() : 4096;
  for (int32_t i = 1; i <= n; ++i) {
    if (dbf.read(i, record) != pn::status::Ok) std::abort();
    if (record.size() != size_t(dbf.recordLength())) std::abort();
  }
  if (dbf.read(dbf.count() + 1, record) != pn::status::ReadFault) std::abort();
  const int32_t before = dbf.count();
  if (dbf.write(0, std::string(size_t(dbf.recordLength()), ' ')) == pn::status::Ok &&
      dbf.count() != before + 1)
    std::abort();
  dbf.close();
  // What was closed must open again with the same figures.
  if (dbf.open(path, false) != pn::status::Ok || dbf.count() != before + 1) std::abort();
  dbf.close();
  return 0;
}
