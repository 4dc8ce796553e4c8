#include "league/franchise_totals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/file_stamp.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

TEST(FranchiseTotalsRecord, FieldsSitAtTheirOffsets) {
  FranchiseTotals t;
  // The values are all different, so a swapped pair of fields would show. Numbers take two bytes:
  // starting[w] sits at 2 * w and nonStarting[w] at 52 + 2 * w, which puts week 26 of the starters
  // at 52 and week 1 of the bench at 54.
  t.franchise = 7;
  t.starting[1] = 120;
  t.starting[26] = -3;
  t.nonStarting[1] = 45;
  t.pointsFor = 31000;
  t.division = 2;
  t.winningPercentage = 0.75f;
  t.pointsAgainst = 900;
  t.otherTies = 4;
  uint8_t bytes[kFranchiseTotalsRecordSize];
  ASSERT_TRUE(EncodeFranchiseTotals(t, bytes));
  // The cast to int16_t brings the sign back: -3 is stored as FD FF, which reads as 65533 before
  // the cast.
  auto at = [&](int offset) { return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8)); };
  EXPECT_EQ(at(0), 7);
  EXPECT_EQ(at(2), 120);
  EXPECT_EQ(at(52), -3);
  EXPECT_EQ(at(54), 45);
  EXPECT_EQ(at(106), 31000);
  EXPECT_EQ(at(110), 2);
  EXPECT_EQ(at(122), 900);
  EXPECT_EQ(at(136), 4);
  float pct = 0;
  // Offset 118 is not a multiple of four, so the float is copied out instead of being read through
  // a pointer.
  std::memcpy(&pct, bytes + 118, 4);
  EXPECT_EQ(pct, 0.75f);
  EXPECT_EQ(DecodeFranchiseTotals(bytes), t);
}

TEST(FranchiseTotalsRecord, ValuesPastSixteenBitsAreNotEncoded) {
  // The fields are 32 bits wide in memory and 16 in the record. 32768 is the first value too
  // large, and -32769 below is the first too small.
  for (int32_t FranchiseTotals::*field : {&FranchiseTotals::pointsFor, &FranchiseTotals::otherTies}) {
    FranchiseTotals t;
    t.*field = 32768;
    uint8_t bytes[kFranchiseTotalsRecordSize];
    EXPECT_FALSE(EncodeFranchiseTotals(t, bytes));
  }
  FranchiseTotals t;
  t.nonStarting[26] = -32769;
  uint8_t bytes[kFranchiseTotalsRecordSize];
  EXPECT_FALSE(EncodeFranchiseTotals(t, bytes));
}

TEST(FranchiseTotalsDivision, OnlyOddPositionsCount) {
  // Each list is a run of two-digit numbers, and the division is the place of the list counted
  // from 1, or 0 when none holds the franchise. Franchise 4 is looked for as "04", found at the
  // third character of "0204", and so is in division 2.
  struct Case {
    std::vector<std::string> members;
    int franchise, division;
  } cases[] = {
      {{"0103", "0204"}, 4, 2},
      {{"0103", "0204"}, 1, 1},
      {{"1020"}, 2, 0},          // "02" only straddles "10" and "20"
      {{"1020", "02"}, 2, 2},    // the straddling list is passed over, the next one matches
      {{"0512", "1216"}, 12, 1}, // the first list that holds it
      {{}, 3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DivisionOfFranchise(c.members, c.franchise), c.division) << c.franchise;
}

class LoadTotalsTest : public test::LeagueFixture {
 protected:
  void SetUp() override {
    LeagueFixture::SetUp();
    emptyFile(slot::PlayFile);
    // The table has one entry more than this, because entry 0 belongs to no franchise.
    s().league.franchiseCount = 2;
  }
  void play(const std::string& name, int week, int franchise, const char* status,
            std::vector<std::pair<int, std::string>> points) {
    // points is the caller's list by value, so the common fields can be added to it here. The
    // pairs are field number and text.
    points.push_back({2, name});
    points.push_back({4, franchise ? TwoDigits(franchise) : ""});
    points.push_back({5, status});
    points.push_back({6, TwoDigits(week)});
    points.push_back({7, "01"});
    add(slot::PlayFile, points);
    // Closed after each record, so the load has to open the file itself, and the tests can read
    // its bytes and stamp by path.
    s().store.closeFile(slot::PlayFile);
  }
  std::string playData() { return s().path("PLAYFILE.DAT"); }
  // The name depends on the ending week, so loads up to different weeks keep separate caches.
  std::string cache(int w) { return s().path(TotalsCacheName(w)); }
  test::RecordingDialogs dialogs;
  FranchiseTotalsTable table;
};

TEST_F(LoadTotalsTest, SumsStartersAndBenchByWeekAndWritesTheCache) {
  play("Adams, Al", 1, 1, "1", {{35, "10"}, {36, "2.5"}, {62, "-1"}});  // 2.5 rounds to 2: 11
  play("Baker, Bo", 1, 1, "0", {{40, "7"}});
  play("Cole, Cy", 1, 1, "3", {{40, "3.5"}});                          // disabled: bench, 4
  play("Dunn, Di", 2, 1, "1", {{50, "5"}});
  play("Eddy, Ed", 2, 2, "1", {{35, "20"}});
  play("Ford, Fa", 2, 0, "0", {{35, "99"}});                            // on no franchise
  play("Gray, Gu", 3, 2, "1", {{35, "50"}});                            // after the ending week
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 2));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].franchise, 1);
  EXPECT_EQ(table[1].starting[1], 11);
  EXPECT_EQ(table[1].nonStarting[1], 11);
  EXPECT_EQ(table[1].starting[2], 5);
  EXPECT_EQ(table[1].pointsFor, 16);
  EXPECT_EQ(table[1].nonStartingSum, 11);
  EXPECT_EQ(table[2].pointsFor, 20);
  EXPECT_EQ(table[2].starting[3], 0);
  EXPECT_EQ(dialogs.windows, std::vector<std::string>{"Reading All Player Records"});
  EXPECT_EQ(test::readFile(cache(2)).size(), 3u * kFranchiseTotalsRecordSize + kTotalsCheckSize);
  EXPECT_EQ(FileStamp(cache(2)), FileStamp(playData()));
}

// The cache counts while its stamp equals the play file's to the second; one second off, it is
// rebuilt from the records.
TEST_F(LoadTotalsTest, CacheIsUsedOnlyWithAnEqualStamp) {
  play("Adams, Al", 1, 1, "1", {{35, "10"}});
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  // A marked cache: week 1 of franchise 1 says 500.
  FranchiseTotalsTable marked = table;
  marked[1].starting[1] = 500;
  marked.resize(2);  // the cache of a league of one franchise
  std::string bytes;
  ASSERT_TRUE(EncodeTotalsCache(marked, playData(), bytes));
  s().league.franchiseCount = 1;
  test::writeFile(cache(1), bytes);
  const int64_t stamp = *FileStamp(playData());

  ASSERT_TRUE(SetFileStamp(cache(1), stamp));
  dialogs.windows.clear();
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  EXPECT_EQ(table[1].starting[1], 500);
  EXPECT_EQ(table[1].pointsFor, 500);  // finished from the cached weeks
  EXPECT_TRUE(dialogs.windows.empty());

  ASSERT_TRUE(SetFileStamp(cache(1), stamp + 1));
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  EXPECT_EQ(table[1].starting[1], 10);
  EXPECT_EQ(dialogs.windows, std::vector<std::string>{"Reading All Player Records"});
  EXPECT_EQ(FileStamp(cache(1)), stamp);
}

// With the right size and stamp a cache still counts only when its check matches its records and
// the play file it was made from: garbage, a cache of the format without the check, and one made
// before the play file grew in the same second are rebuilt.
TEST_F(LoadTotalsTest, CacheCountsOnlyWithItsCheck) {
  play("Adams, Al", 1, 1, "1", {{35, "10"}});
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  FranchiseTotalsTable marked = table;
  marked[1].starting[1] = 500;  // what a trusted cache would give
  std::string valid;
  ASSERT_TRUE(EncodeTotalsCache(marked, playData(), valid));
  const size_t records = valid.size() - kTotalsCheckSize;
  struct Case {
    const char* what;
    std::function<void()> make;
    int32_t week1;
  } cases[] = {
      {"its check matches", [&] { test::writeFile(cache(1), valid); }, 500},
      {"garbage", [&] { test::writeFile(cache(1), std::string(valid.size(), '\x7F')); }, 10},
      {"records changed", [&] {
         std::string b = valid;
         b[2] = '\x01';  // week 1 of element 0
         test::writeFile(cache(1), b);
       }, 10},
      {"no check", [&] {
         test::writeFile(cache(1), valid.substr(0, records));
       }, 10},
      {"play file grown since", [&] {
         test::writeFile(cache(1), valid);
         const int64_t stamp = *FileStamp(playData());
         test::writeFile(playData(), test::readFile(playData()) + "x");
         ASSERT_TRUE(SetFileStamp(playData(), stamp));
       }, 10},
  };
  const std::string play = test::readFile(playData());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s().store.closeFile(slot::PlayFile);
    test::writeFile(playData(), play);
    s().league.franchiseCount = 2;
    c.make();
    ASSERT_TRUE(SetFileStamp(cache(1), *FileStamp(playData())));
    ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
    EXPECT_EQ(table[1].starting[1], c.week1);
  }
}

TEST_F(LoadTotalsTest, CacheOfAnotherFranchiseCountIsRebuilt) {
  play("Adams, Al", 1, 1, "1", {{35, "10"}});
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  s().league.franchiseCount = 3;
  dialogs.windows.clear();
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  EXPECT_EQ(table.size(), 4u);
  EXPECT_EQ(dialogs.windows.size(), 1u);
  EXPECT_EQ(test::readFile(cache(1)).size(), 4u * kFranchiseTotalsRecordSize + kTotalsCheckSize);
}

TEST_F(LoadTotalsTest, AbortWritesNoCache) {
  play("Adams, Al", 1, 1, "1", {{35, "10"}});
  dialogs.abortAfterCalls = 0;
  EXPECT_FALSE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  EXPECT_FALSE(std::filesystem::exists(cache(1)));
}

// A play file that cannot be read leaves no cache that would pass for its totals later.
TEST_F(LoadTotalsTest, AnUnreadablePlayFileWritesNoCache) {
  play("Adams, Al", 1, 1, "1", {{35, "10"}});
  std::string bytes = test::readFile(playData());
  bytes[0] = '\0';  // no data file's version byte
  test::writeFile(playData(), bytes);
  s().store.showErrors = false;
  // Nor totals for a report or a screen: the build is not completed.
  EXPECT_FALSE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  EXPECT_EQ(table[1].starting[1], 0);
  EXPECT_FALSE(std::filesystem::exists(cache(1)));
}

// A season total past 32,767 stays right in memory; the 16-bit cache is then not written.
TEST_F(LoadTotalsTest, WideTotalsStayRightAndAreNotCached) {
  // One week gives 9,999,999 + 5,001 = 10,005,000, and three weeks give 30,015,000, both far past
  // what a 16-bit field holds.
  for (int w = 1; w <= 3; ++w) play("Adams, Al", w, 1, "1", {{35, "9999999"}, {36, "5001"}});
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 3));
  EXPECT_EQ(table[1].starting[2], 10'005'000);
  EXPECT_EQ(table[1].pointsFor, 30'015'000);
  EXPECT_FALSE(std::filesystem::exists(cache(3)));
}

TEST_F(LoadTotalsTest, DivisionsOfTheLeagueAreFilledIn) {
  s().league.divisionMode = 1;  // system divisions for 8 named franchises: odd and even numbers
  for (int f = 1; f <= 8; ++f) s().league.franchiseNames[static_cast<size_t>(f)] = "Club " + std::to_string(f);
  s().league.franchiseCount = 8;
  // The play file is empty here: divisions come from the league's settings and need no player
  // records.
  ASSERT_TRUE(LoadFranchiseTotals(s().store, dialogs, s().league, table, 1, 1));
  EXPECT_EQ(table[3].division, 1);
  EXPECT_EQ(table[8].division, 2);
}

}  // namespace
}  // namespace pn
