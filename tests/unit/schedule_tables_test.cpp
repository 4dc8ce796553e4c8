// The system schedule tables as a new league ships them (DEFINE.DAT records 50-237).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "data/installer.h"
#include "league/schedule.h"
#include "store/define_file.h"
#include "support/test_support.h"

namespace pn {
namespace {

class SystemTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    test::FakeSystem system;
    std::string message;
    ASSERT_EQ(installLeague(dir_->str(), system, message), 0) << message;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(define.open(dir_->file("DEFINE.DAT"), true), 0); }

  static inline test::TempDir* dir_ = nullptr;
  DefineFile define;
};

// Every week of every table holds each franchise exactly once, and over the 26 weeks every pair
// of franchises meets 26 / (n - 1) times, rounded down or up: no pair meets two more times than
// another.
TEST_F(SystemTables, EveryFranchiseOncePerWeekAndPairsMeetAsEvenlyAsTwentySixWeeksAllow) {
  for (int n = 4; n <= 16; n += 2) {
    SCOPED_TRACE("table for " + std::to_string(n) + " franchises");
    SeasonSchedule weeks = SystemSchedule(define, n, schedule::kMaxWeeks);
    std::map<std::pair<int, int>, int> meetings;
    for (int w = 1; w <= schedule::kMaxWeeks; ++w) {
      const std::string& text = weeks[static_cast<size_t>(w)];
      ASSERT_EQ(text.size(), static_cast<size_t>(n / 2 * 4)) << "week " << w << ": " << text;
      std::map<int, int> seen;
      for (const Matchup& m : WeekMatchups(text)) {
        ++seen[m.first];
        ++seen[m.second];
        ++meetings[{std::min(m.first, m.second), std::max(m.first, m.second)}];
      }
      ASSERT_EQ(seen.size(), static_cast<size_t>(n)) << "week " << w << ": " << text;
      for (const auto& [f, times] : seen) {
        EXPECT_TRUE(f >= 1 && f <= n) << "week " << w << ": franchise " << f;
        EXPECT_EQ(times, 1) << "week " << w << ": franchise " << f;
      }
    }
    const int fewest = schedule::kMaxWeeks / (n - 1);
    const int most = fewest + (schedule::kMaxWeeks % (n - 1) ? 1 : 0);
    EXPECT_EQ(meetings.size(), static_cast<size_t>(n * (n - 1) / 2)) << "some pair never meets";
    for (const auto& [pair, times] : meetings)
      EXPECT_TRUE(times >= fewest && times <= most)
          << pair.first << " and " << pair.second << " meet " << times << " times";
  }
}

// Blocks of 27 records from 50; the record between two blocks, and 238, stay blank.
TEST_F(SystemTables, LieInTheirRecordBlocksWithBlankRecordsBetween) {
  EXPECT_EQ(SystemScheduleRecord(4, 1), 50);
  EXPECT_EQ(SystemScheduleRecord(6, 1), 77);
  EXPECT_EQ(SystemScheduleRecord(16, 26), 237);
  EXPECT_EQ(SystemScheduleRecord(9, 1), 0);
  EXPECT_EQ(SystemScheduleRecord(8, 27), 0);
  for (int n = 4; n <= 16; n += 2) {
    EXPECT_EQ(define.value(SystemScheduleRecord(n, 1), 1, 126).size(), static_cast<size_t>(n * 2));
    EXPECT_EQ(define.value(SystemScheduleRecord(n, 26) + 1, 1, 126), "") << n;
  }
  EXPECT_EQ(define.value(49, 1, 126), "");
}

// The shipped source is what its generator writes: the tables are reviewed through the script.
TEST(SystemTableSource, IsTheGeneratorsOutput) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const std::string command =
      std::string("python3 ") + PENNANTRY_SOURCE_DIR + "/data/make_schedules.py --check";
  EXPECT_EQ(std::system(command.c_str()), 0) << "run python3 data/make_schedules.py";
}

}  // namespace
}  // namespace pn
