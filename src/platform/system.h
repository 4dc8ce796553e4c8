#pragma once
// Services of the machine the program runs on, behind one interface so tests can fix them.
#include <cstdint>
#include <ctime>
#include <string>

namespace pn {

struct DateTime {
  int year = 1994, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 0;  // 0 = Sunday
};

enum class VideoAdapter { Vga, Ega, EgaMono, Cga, Mcga, Hercules, HerculesDriver, Mono };

class System {
 public:
  virtual ~System() = default;
  virtual DateTime now() = 0;
  virtual uint32_t random() = 0;
  // Free bytes on the file system of the league directory.
  virtual int64_t freeDisk() = 0;
  // Free memory in bytes as the start-up checks see it.
  virtual int64_t freeMemory() = 0;
  virtual VideoAdapter video() = 0;
  // Adapter probe code: 2 = Hercules monochrome graphics; monochrome adapters give 1, 2, 4, 6, 8, 11.
  int adapterCode();
  bool herculesDriverLoaded() { return video() == VideoAdapter::HerculesDriver; }
};

// The real machine, with the fixed clock, seed and video of the environment
// (PENNANTRY_NOW, PENNANTRY_SEED, PENNANTRY_VIDEO) when they are set; malformed values are
// ignored. PENNANTRY_FREE_MEMORY and PENNANTRY_FREE_DISK (bytes) fix the free figures for tests
// of the low-memory and low-disk paths. Free memory is reported as at most 640K.
class HostSystem : public System {
 public:
  HostSystem();
  DateTime now() override;
  uint32_t random() override;
  int64_t freeDisk() override;
  int64_t freeMemory() override;
  VideoAdapter video() override { return video_; }

 private:
  bool fixedClock_ = false;
  DateTime fixed_{};
  uint64_t seed_ = 0;
  VideoAdapter video_ = VideoAdapter::Vga;
};

// Parses "YYYY-MM-DDTHH:MM:SS"; false when malformed.
bool parseDateTime(const std::string& text, DateTime& out);
// Day of week (0 = Sunday) of a proleptic Gregorian date.
int weekdayOf(int year, int month, int day);

}  // namespace pn
