// Opens arbitrary bytes as an index file (random bytes, and damaged copies of real indexes from
// the corpus), with every key length the shipped catalogue uses, and walks it: no input may
// crash the index layer or abort in LMDB; damage is the status 101.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "memory_file.h"
#include "platform/index_file.h"
#include "platform/status.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const MemoryFile file;
  static const int kKeyLengths[] = {2, 3, 4, 10, 12, 20, 22, 23, 24, 25, 26, 27, 32, 33, 35};
  for (int keyLength : kKeyLengths) {
    file.fill(data, size);
    pn::IndexFile ix;
    if (ix.open(file.path(), keyLength) != pn::status::Ok) continue;
    int64_t entries = 0;
    const int verified = ix.verify(entries);
    if (verified != pn::status::Ok && verified != pn::status::DamagedIndex) std::abort();
    pn::IndexEntry e;
    int steps = 0;
    for (int st = ix.first(e); st == pn::status::Ok && steps < 100000; st = ix.next(e)) {
      if (e.key.size() != size_t(keyLength)) std::abort();
      ++steps;
    }
    if (verified == pn::status::Ok && steps != entries && steps < 100000) std::abort();
    ix.findExact(std::string(size_t(keyLength), 'M'), e);
    ix.previous(e);
    ix.last(e);
    ix.add(std::string(size_t(keyLength), 'A'), 1);
    ix.remove(std::string(size_t(keyLength), 'A'), 1);
    ix.close();
  }
  return 0;
}
