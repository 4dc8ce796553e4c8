/*
 * Answers the program's questions about its machine: the time, random numbers, the video adapter,
 * free disk space and free memory. Environment variables can replace the host's answers, which
 * makes runs repeatable. The clock, seed and adapter settings are read once, at construction,
 * while those for disk and memory are read at each call. A malformed date or number is treated as
 * if it were not set.
 */
#include "platform/system.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace pn {
namespace {
// The start-up checks were written for a 640K machine (136000 bytes to start, 40000 after
// loading); any real machine passes them, so the figure is reported at most this.
constexpr int64_t kConventionalMemory = 640 * 1024;

// A variable set to nothing gives an empty string, which differs from one that is not set.
std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

// A whole number of at most 18 digits; anything else is no number.
std::optional<int64_t> wholeNumber(const std::string& text) {
  // 18 digits stay below the 64-bit limit of about 9.2e18, so std::stoll cannot overflow.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoll(text);
}

std::optional<int64_t> envBytes(const char* name) {
  auto v = env(name);
  return v ? wholeNumber(*v) : std::nullopt;
}

// The month must be 1 to 12, as it indexes the table. 1900 has no leap day, 2000 has one.
int daysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Names are matched exactly, in lower case; an unknown one gives Vga.
VideoAdapter videoFromName(const std::string& name) {
  if (name == "ega") return VideoAdapter::Ega;
  if (name == "ega-mono") return VideoAdapter::EgaMono;
  if (name == "cga") return VideoAdapter::Cga;
  if (name == "mcga") return VideoAdapter::Mcga;
  if (name == "herc") return VideoAdapter::Hercules;
  if (name == "herc-driver") return VideoAdapter::HerculesDriver;
  if (name == "mono") return VideoAdapter::Mono;
  return VideoAdapter::Vga;
}

// splitmix64: small, fast, and the same sequence for the same seed on every machine.
uint64_t nextSplitmix(uint64_t& state) {
  // The step is stored back through state, so the next call continues the sequence; the arithmetic
  // wraps at 64 bits by design.
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// MemAvailable of /proc/meminfo in bytes.
std::optional<int64_t> availableMemory() {
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("MemAvailable:", 0) != 0) continue;
    // 13 is the length of "MemAvailable:"; the number after it is in KiB.
    std::istringstream fields(line.substr(13));
    int64_t kib = 0;
    if (fields >> kib) return kib * 1024;
  }
  // Reached when the file cannot be read or has no such line.
  long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
  if (pages > 0 && size > 0) return static_cast<int64_t>(pages) * size;
  return std::nullopt;
}
}  // namespace

int weekdayOf(int year, int month, int day) {
  // Sakamoto's method.
  static constexpr int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so that a leap day takes effect only from
  // March. For 2024-02-29 the sum is 2023 + 505 - 20 + 5 + 3 + 29 = 2545, and 2545 % 7 = 4, a
  // Thursday (0 is Sunday).
  if (month < 3) year -= 1;
  int w = (year + year / 4 - year / 100 + year / 400 + t[month - 1] + day) % 7;
  return w < 0 ? w + 7 : w;
}

bool parseDateTime(const std::string& text, DateTime& out) {
  // YYYY-MM-DDTHH:MM:SS
  static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < shape.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // After this loop each number is known to be plain digits, so std::stoi below cannot throw.
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  auto num = [&](size_t at, size_t len) { return std::stoi(text.substr(at, len)); };
  DateTime d;
  d.year = num(0, 4), d.month = num(5, 2), d.day = num(8, 2);
  d.hour = num(11, 2), d.minute = num(14, 2), d.second = num(17, 2);
  // The month is tested before daysInMonth uses it as an index. A leap second, 60, is refused.
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month) ||
      d.hour > 23 || d.minute > 59 || d.second > 59)
    return false;
  d.weekday = weekdayOf(d.year, d.month, d.day);
  out = d;
  return true;
}

int System::adapterCode() {
  switch (video()) {
    case VideoAdapter::Mono: return 1;
    case VideoAdapter::Hercules:
    case VideoAdapter::HerculesDriver: return 2;
    case VideoAdapter::Cga: return 3;
    case VideoAdapter::EgaMono: return 4;
    case VideoAdapter::Ega: return 5;
    case VideoAdapter::Mcga: return 7;
    case VideoAdapter::Vga: return 9;
  }
  // Reached only by a value outside the named adapters, which counts as Vga.
  return 9;
}

HostSystem::HostSystem() {
  // parseDateTime leaves fixed_ alone on failure, and the clock then stays the host's.
  if (auto now = env("PENNANTRY_NOW"); now && parseDateTime(*now, fixed_)) fixedClock_ = true;
  if (auto seed = env("PENNANTRY_SEED"); seed && wholeNumber(*seed)) {
    seed_ = static_cast<uint64_t>(*wholeNumber(*seed));
  } else {
    // The process id goes into the upper half, so two processes started at the same tick still get
    // different seeds.
    seed_ = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
            (static_cast<uint64_t>(getpid()) << 32);
  }
  if (auto v = env("PENNANTRY_VIDEO")) video_ = videoFromName(*v);
}

DateTime HostSystem::now() {
  // A fixed clock does not advance: each call returns the same moment.
  if (fixedClock_) return fixed_;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  DateTime d;
  // std::tm counts years from 1900 and months from 0; its weekday starts with Sunday as 0, like
  // weekdayOf.
  d.year = tm.tm_year + 1900, d.month = tm.tm_mon + 1, d.day = tm.tm_mday;
  d.hour = tm.tm_hour, d.minute = tm.tm_min, d.second = tm.tm_sec;
  d.weekday = tm.tm_wday;
  return d;
}

// seed_ is the generator's running state, and the upper 32 of the 64 bits are returned.
uint32_t HostSystem::random() { return static_cast<uint32_t>(nextSplitmix(seed_) >> 32); }

int64_t HostSystem::freeDisk() {
  if (auto v = envBytes("PENNANTRY_FREE_DISK")) return *v;
  struct statvfs fs {};
  if (statvfs(".", &fs) != 0) return 0;  // unknown: the disk checks then warn rather than trust
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize.
  return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

int64_t HostSystem::freeMemory() {
  // This value is returned as given, without the 640K limit applied to measured memory.
  if (auto v = envBytes("PENNANTRY_FREE_MEMORY")) return *v;
  auto avail = availableMemory();
  if (!avail) return kConventionalMemory;
  // 8 GiB available is reported as 655360, while 300000 bytes are reported as they are.
  return *avail < kConventionalMemory ? *avail : kConventionalMemory;
}

}  // namespace pn
