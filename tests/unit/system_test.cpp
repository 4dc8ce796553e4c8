/*
 * Checks the date helpers and the host system's clock, random numbers, free figures and video
 * adapter. The host tests steer these through environment variables: EnvGuard sets them, a
 * HostSystem is then built and asked, and the guard puts the old values back when the test ends.
 * The order matters, because the tests set a variable before they build the object that is to
 * follow it.
 */
#include "platform/system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace pn {
namespace {

// Days count from Sunday as 0. The dates lie around the leap day rules: 2000 has a February 29 and
// 1900 does not, so March 1, 1900 comes straight after the 28th.
TEST(Weekday, KnownDates) {
  struct Case {
    int y, m, d, weekday;
  } cases[] = {
      {1994, 4, 4, 1},   {1970, 1, 1, 4},  {2000, 2, 29, 2}, {1900, 1, 1, 1}, {1900, 3, 1, 4},
      {2000, 3, 1, 3},   {1994, 12, 31, 6}, {1995, 1, 1, 0}, {2024, 2, 29, 4}, {1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
    EXPECT_EQ(weekdayOf(c.y, c.m, c.d), c.weekday);
  }
}

TEST(ParseDateTime, ReadsAllFieldsAndTheWeekday) {
  DateTime d;
  ASSERT_TRUE(parseDateTime("1994-04-04T10:30:05", d));
  EXPECT_EQ(d.year, 1994);
  EXPECT_EQ(d.month, 4);
  EXPECT_EQ(d.day, 4);
  EXPECT_EQ(d.hour, 10);
  EXPECT_EQ(d.minute, 30);
  EXPECT_EQ(d.second, 5);
  EXPECT_EQ(d.weekday, 1);
  ASSERT_TRUE(parseDateTime("2000-02-29T23:59:59", d));
  EXPECT_EQ(d.weekday, 2);
}

TEST(ParseDateTime, RejectsMalformedTextAndLeavesTheValue) {
  // Several of these have the right length and fail only on a digit or a range. "+994" and "1a"
  // are there because a lenient number reader would accept them.
  for (const char* bad : {"", "1994-04-04", "1994-04-04 10:30:00", "1994-4-04T10:30:00",
                          "1994-04-04T10:30:00Z", "94-04-04T10:30:00", "1994-13-01T00:00:00",
                          "1994-00-01T00:00:00", "1994-02-29T00:00:00", "1900-02-29T00:00:00",
                          "1994-04-31T00:00:00", "1994-04-00T00:00:00", "1994-04-04T24:00:00",
                          "1994-04-04T10:60:00", "1994-04-04T10:30:60", "0000-01-01T00:00:00",
                          "1994-04-04T1a:30:00", "+994-04-04T10:30:00"}) {
    SCOPED_TRACE(bad);
    // Starts from recognisable values, so a parser that stored fields before it found the fault
    // would show up in the first or the last of them.
    DateTime d{2001, 2, 3, 4, 5, 6, 6};
    EXPECT_FALSE(parseDateTime(bad, d));
    EXPECT_EQ(d.year, 2001);
    EXPECT_EQ(d.second, 6);
  }
}

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied at once, since the pointer from getenv may not outlive the change
    // below. An unset variable is kept as nullopt, which differs from one set to empty text.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvGuard() {
    // Goes backwards because a name may be set twice, as the seed test does: the value saved first
    // is the true old one and must be restored last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(HostSystem, FixedClockFromTheEnvironment) {
  EnvGuard env;
  env.set("PENNANTRY_NOW", "1994-07-15T08:09:10");
  HostSystem sys;
  DateTime d = sys.now();
  EXPECT_EQ(d.year, 1994);
  EXPECT_EQ(d.month, 7);
  EXPECT_EQ(d.day, 15);
  EXPECT_EQ(d.hour, 8);
  EXPECT_EQ(d.minute, 9);
  EXPECT_EQ(d.second, 10);
  // The text holds no weekday, so the Friday is worked out from the date.
  EXPECT_EQ(d.weekday, 5);
}

TEST(HostSystem, MalformedClockFallsBackToTheRealOne) {
  EnvGuard env;
  // A date without a time is a form parseDateTime refuses.
  env.set("PENNANTRY_NOW", "1994-07-15");
  HostSystem sys;
  DateTime d = sys.now();
  EXPECT_GE(d.year, 2020);
  EXPECT_EQ(d.weekday, weekdayOf(d.year, d.month, d.day));
}

TEST(HostSystem, SeedMakesTheRandomSequenceRepeat) {
  EnvGuard env;
  env.set("PENNANTRY_SEED", "42");
  HostSystem a, b;
  std::vector<uint32_t> first, second;
  // The draws alternate between the two objects, so the sequences agree only if each keeps its own
  // state.
  for (int i = 0; i < 8; ++i) first.push_back(a.random()), second.push_back(b.random());
  EXPECT_EQ(first, second);
  // Guards against a generator that repeats one number, which would pass the comparison above.
  EXPECT_NE(first[0], first[1]);

  env.set("PENNANTRY_SEED", "43");
  HostSystem c;
  EXPECT_NE(c.random(), first[0]);
}

TEST(HostSystem, FreeFiguresCanBeFixedForTests) {
  EnvGuard env;
  env.set("PENNANTRY_FREE_MEMORY", "39999");
  env.set("PENNANTRY_FREE_DISK", "102399");
  HostSystem sys;
  EXPECT_EQ(sys.freeMemory(), 39999);
  EXPECT_EQ(sys.freeDisk(), 102399);
}

TEST(HostSystem, RealFreeFigures) {
  EnvGuard env;
  // Null removes the variable, in case the environment running the tests has it set.
  env.set("PENNANTRY_FREE_MEMORY", nullptr);
  env.set("PENNANTRY_FREE_DISK", "not a number");  // ignored
  HostSystem sys;
  // Memory is reported as a 640K machine at most, so the start-up thresholds pass.
  EXPECT_GT(sys.freeMemory(), 136000);
  EXPECT_LE(sys.freeMemory(), 640 * 1024);
  EXPECT_GT(sys.freeDisk(), 0);
}

TEST(HostSystem, VideoFromTheEnvironmentAndAdapterCodes) {
  // An unknown name and an unset variable both end as VGA with code 9. The two Hercules entries
  // share code 2, and only herculesDriverLoaded tells them apart.
  struct Case {
    const char* name;
    VideoAdapter video;
    int code;
  } cases[] = {
      {"vga", VideoAdapter::Vga, 9},
      {"ega", VideoAdapter::Ega, 5},
      {"ega-mono", VideoAdapter::EgaMono, 4},
      {"cga", VideoAdapter::Cga, 3},
      {"mcga", VideoAdapter::Mcga, 7},
      {"herc", VideoAdapter::Hercules, 2},
      {"herc-driver", VideoAdapter::HerculesDriver, 2},
      {"mono", VideoAdapter::Mono, 1},
      {"tandy", VideoAdapter::Vga, 9},
      {nullptr, VideoAdapter::Vga, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(unset)");
    // Made anew on each pass, so the old setting is back before the next case begins.
    EnvGuard env;
    env.set("PENNANTRY_VIDEO", c.name);
    HostSystem sys;
    EXPECT_EQ(sys.video(), c.video);
    EXPECT_EQ(sys.adapterCode(), c.code);
    EXPECT_EQ(sys.herculesDriverLoaded(), c.video == VideoAdapter::HerculesDriver);
  }
}

}  // namespace
}  // namespace pn
