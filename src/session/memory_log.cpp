#include "session/memory_log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "session/session.h"

namespace pn {
namespace {
// The five figures of the log. The string areas of the original machine have no counterpart
// here: they show the largest 16-bit figure; the heap is the platform's free memory and the stack
// the 12000 bytes reserved at start.
void figures(Session& s, long out[5]) {
  out[0] = out[1] = out[2] = 65535;
  long heap = static_cast<long>(s.system.freeMemory());
  out[3] = heap > 9999999 ? 9999999 : heap;
  out[4] = 12000;
}
}  // namespace

std::string MemoryLogLine(const std::string& location, const long f[5], int month, int day, int year,
                          int hour, int minute, int second) {
  char buf[160];
  std::string loc = location.substr(0, 28);
  loc.resize(28, ' ');
  std::snprintf(buf, sizeof buf, "%s%6ld%6ld%6ld%7ld%6ld  %02d-%02d-%02d %02d:%02d:%02d", loc.c_str(),
                f[0], f[1], f[2], f[3], f[4], month, day, year % 100, hour, minute, second);
  return buf;
}

void MemoryLog(Session& s, int mode, const std::string& location) {
  if (!s.league.memoryLogOn) return;
  const std::string file = s.path("MEMMAP.DAT");
  DateTime t = s.system.now();
  if (mode == 1) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "LOCATION                      COMN    A$    'A'  HEAP   STK   DATE    TIME\r\n"
        << std::string(79, '-') << "\r\n";
    return;
  }
  if (mode == 2) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d%02d%02d.MMP", t.hour, t.minute, t.second);
    std::error_code ec;
    std::filesystem::rename(file, s.path(name), ec);
    return;
  }
  long f[5];
  figures(s, f);
  // Opened and closed for every line, so the log survives a crash.
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << MemoryLogLine(location, f, t.month, t.day, t.year, t.hour, t.minute, t.second) << "\r\n";
}

}  // namespace pn
