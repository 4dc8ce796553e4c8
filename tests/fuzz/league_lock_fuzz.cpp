// Arbitrary bytes as the lock file "PENNANTRY.LCK" of a league that another program holds: the
// refusal reads the holder's id from it (LeagueLock::acquire). No lock file may crash it, and a
// lock another holds is never taken.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/league_lock.h"
#include "scratch_league.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = ScratchLeague::get().dir();
  const std::string path = dir + "/" + pn::LeagueLock::kFileName;
  WriteFileBytes(path, data, size);
  const int other = ::open(path.c_str(), O_RDWR | O_CLOEXEC);  // the program in the other window
  if (other < 0 || ::flock(other, LOCK_EX | LOCK_NB) != 0) std::abort();
  pn::LeagueLock lock;
  if (lock.acquire(dir) != pn::LeagueLock::Result::Held) std::abort();
  (void)lock.holder();
  ::close(other);
  return 0;
}
