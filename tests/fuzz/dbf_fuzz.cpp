// Opens arbitrary bytes as a data file, reads every record the open admits, appends one and
// closes: no input may crash the reader or make it read or write out of bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dbf.h"
#include "platform/status.h"

namespace {

struct ScratchFile {
  std::string path;
  ScratchFile() {
    char name[] = "/tmp/pennantry-dbf-fuzz-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) std::abort();
    ::close(fd);
    path = name;
  }
  ~ScratchFile() { ::unlink(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);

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
