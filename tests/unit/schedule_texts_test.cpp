// Week schedule texts and the stored schedules (system tables, custom records, match-up file).
#include <gtest/gtest.h>

#include "league/divisions.h"
#include "league/playoffs.h"
#include "league/schedule.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

TEST(WeekText, MatchupsReadFourCharactersAtATime) {
  EXPECT_EQ(WeekMatchups("05070300"), (std::vector<Matchup>{{5, 7}, {3, 0}}));
  EXPECT_EQ(WeekMatchups("0507030"), (std::vector<Matchup>{{5, 7}}));  // incomplete tail dropped
  EXPECT_EQ(WeekText({{5, 7}, {3, 0}, {12, 16}}), "050703001216");
  // "00" is a bye: franchise 7 of "0700" has no opponent; a franchise not listed has nothing.
  EXPECT_EQ(OpponentInWeek("01020700", 7), "00");
  // The opponent is found from either side of a match-up: franchise 2 stands second in "0102" and
  // gets "01".
  EXPECT_EQ(OpponentInWeek("01020700", 2), "01");
  // An empty text means not scheduled at all, which callers must keep apart from the "00" of a
  // bye.
  EXPECT_EQ(OpponentInWeek("01020700", 3), "");
}

// A regular week must be whole match-ups in which each franchise from 1 to the count appears
// exactly once. 00 is exempt from that and may repeat, as in "0100020003000400", where everybody
// has a bye.
TEST(WeekText, BalancedWeeks) {
  struct Case {
    const char* text;
    int franchises;
    // playoff drops only the demand that everybody plays. A franchise listed twice or a number
    // above the count still fails.
    bool playoff, balanced;
  };
  const Case cases[] = {
      {"01040203", 4, false, true},
      {"01040201", 4, false, false},    // franchise 1 twice, 3 missing
      {"0104", 4, false, false},        // 2 and 3 missing
      {"010402", 4, false, false},      // not whole match-ups
      {"01040205", 4, false, false},    // no franchise 5
      {"010402030500", 5, false, true}, // an odd league with a bye
      {"0100020003000400", 4, false, true},
      {"0a040203", 4, false, false},
      {"", 4, false, false},
      {"0104", 4, true, true},          // a playoff week need not list everybody
      {"01040102", 4, true, false},
      {"0109", 8, true, false},
      {"", 4, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WeekIsBalanced(c.text, c.franchises, c.playoff), c.balanced)
        << c.text << " with " << c.franchises << (c.playoff ? " (playoff)" : "");
}

// The regular season ends the week before the first playoff week, so 24 gives 23. A first week of
// 0 or 1 leaves no such week, and the whole season counts as regular.
TEST(SeasonWeeks, RegularSeasonAndPlayoffWeeks) {
  struct Case {
    int season, first, regularEnd;
  };
  for (const Case& c : {Case{26, 24, 23}, Case{26, 0, 26}, Case{26, 26, 25}, Case{20, 20, 19},
                        Case{26, 1, 26}, Case{26, 2, 1}}) {
    LeagueState L;
    L.seasonLength = c.season;
    L.firstPlayoffWeek = c.first;
    EXPECT_EQ(RegularSeasonLastWeek(L), c.regularEnd) << c.season << "/" << c.first;
  }
  struct Playoff {
    int season, weeks, first, last;
  };
  // The playoffs fill the last weeks of the season: first is season - weeks + 1, so 20 and 3 give
  // 18. No playoff weeks give 0 and 0.
  for (const Playoff& p : {Playoff{26, 3, 24, 26}, Playoff{26, 2, 25, 26}, Playoff{26, 1, 26, 26},
                           Playoff{26, 0, 0, 0}, Playoff{20, 3, 18, 20}}) {
    // Starting from -1 shows that both are really set to 0 when there are no playoffs.
    int first = -1, last = -1;
    SystemPlayoffWeeks(p.season, p.weeks, first, last);
    EXPECT_EQ(first, p.first) << p.season << "/" << p.weeks;
    EXPECT_EQ(last, p.last) << p.season << "/" << p.weeks;
  }
}

// Works on the league's real define records. A schedule in memory is indexed by week number, so
// week 1 is weeks[1] and not weeks[0].
class StoredSchedules : public test::LeagueFixture {
 protected:
  // Names the first n franchises in the league state, as the franchise-list loader would.
  void franchises(int n) {
    static const char* names[] = {"Aces",   "Bears", "Colts", "Dukes", "Eagles", "Foxes",
                                  "Giants", "Hawks", "Jets",  "Kings", "Lions",  "Mets",
                                  "Owls",   "Pumas", "Rams",  "Sox"};
    // All 16 names are written, blanks included, so a call with fewer franchises leaves no names
    // from an earlier, larger one.
    for (int i = 1; i <= 16; ++i) s().league.franchiseNames[static_cast<size_t>(i)] = i <= n ? names[i - 1] : "";
    s().league.franchiseCount = n;
  }
  std::string record(int n) { return s().define.value(n, 1, 126); }
};

TEST_F(StoredSchedules, SystemScheduleFollowsTheNumberOfFranchises) {
  franchises(9);  // an odd league has no system schedule: it needs a custom one with byes
  SeasonSchedule weeks = LoadSeasonSchedule(s().define, s().league, false);
  for (const std::string& w : weeks) EXPECT_EQ(w, "");

  // Two franchises can only meet each other, so every week of the season has the same match-up.
  franchises(2);
  s().league.seasonLength = 20;
  weeks = LoadSeasonSchedule(s().define, s().league, false);
  EXPECT_EQ(weeks[1], "0102");
  EXPECT_EQ(weeks[20], "0102");
  EXPECT_EQ(weeks[21], "");  // only the season's weeks are read

  franchises(8);
  weeks = LoadSeasonSchedule(s().define, s().league, false);
  // Expected texts are read from the system table itself, so the test does not depend on which
  // match-ups it holds.
  EXPECT_EQ(weeks[1], record(SystemScheduleRecord(8, 1)));
  EXPECT_EQ(weeks[20], record(SystemScheduleRecord(8, 20)));
  // The table does have a week 21 for 8 franchises; the season length of 20 keeps it from being
  // read.
  EXPECT_EQ(weeks[21], "");
}

TEST_F(StoredSchedules, CustomScheduleReadsItsOwnRecordsWithoutTrailingBlanks) {
  franchises(4);
  s().define.write(schedule::kCustomFirstRecord, "01020304   ");
  // Week w is kept in record kCustomFirstRecord + w - 1, so 25 further on is week 26.
  s().define.write(schedule::kCustomFirstRecord + 25, "0304");
  SeasonSchedule weeks = LoadSeasonSchedule(s().define, s().league, true);
  EXPECT_EQ(weeks[1], "01020304");
  EXPECT_EQ(weeks[2], "");
  EXPECT_EQ(weeks[26], "0304");
}

TEST_F(StoredSchedules, ResetWritesAllTwentySixWeeksAlsoForAShorterSeason) {
  franchises(10);
  s().league.seasonLength = 20;
  EXPECT_FALSE(CustomScheduleExists(s().define));
  // The season length does not limit the copy, so the later weeks are already filled if the season
  // is made longer.
  ResetCustomSchedule(s().define, s().league);
  EXPECT_TRUE(CustomScheduleExists(s().define));
  for (int w = 1; w <= 26; ++w)
    EXPECT_EQ(record(schedule::kCustomFirstRecord + w - 1), record(SystemScheduleRecord(10, w))) << w;
  EXPECT_EQ(record(schedule::kCustomFirstRecord + 26), "");  // record 265 is not the schedule's
}

TEST_F(StoredSchedules, ResetOfOneWeekTouchesOnlyThatWeek) {
  franchises(6);
  for (int w = 1; w <= 26; ++w) SaveCustomWeek(s().define, w, "010203040506");
  // Loaded before the reset, because ResetCustomWeek must change the copy in memory as well as the
  // record.
  SeasonSchedule weeks = LoadSeasonSchedule(s().define, s().league, true);
  ResetCustomWeek(s().define, s().league, weeks, 5);
  EXPECT_EQ(weeks[5], record(SystemScheduleRecord(6, 5)));
  EXPECT_EQ(record(schedule::kCustomFirstRecord + 4), weeks[5]);
  // The records of weeks 4 and 6, on either side of the one reset, keep their text.
  EXPECT_EQ(record(schedule::kCustomFirstRecord + 3), "010203040506");
  EXPECT_EQ(record(schedule::kCustomFirstRecord + 5), "010203040506");
}

// Keeping a custom schedule available copies the system one only while week 1 is blank, and
// never blanks the weeks of an odd league (which has no system schedule) saved by hand.
TEST_F(StoredSchedules, KeepingACustomScheduleAvailableCopiesOnlyWhenThereIsSomethingToCopy) {
  franchises(9);
  SaveCustomWeek(s().define, 3, "01020304050607080900");
  // Only week 1 decides whether a custom schedule exists, so the saved week 3 does not count.
  EXPECT_FALSE(CustomScheduleExists(s().define));
  EnsureCustomSchedule(s().define, s().league);
  EXPECT_EQ(record(schedule::kCustomFirstRecord + 2), "01020304050607080900");

  franchises(8);
  // With 8 franchises there is a system schedule to copy, and week 1 is still blank, so the whole
  // schedule is copied and replaces the week 3 saved above.
  EnsureCustomSchedule(s().define, s().league);
  EXPECT_TRUE(CustomScheduleExists(s().define));
  EXPECT_EQ(record(schedule::kCustomFirstRecord + 2), record(SystemScheduleRecord(8, 3)));
  SaveCustomWeek(s().define, 3, "0102030405060708");
  EnsureCustomSchedule(s().define, s().league);  // a custom schedule exists: left alone
  EXPECT_EQ(record(schedule::kCustomFirstRecord + 2), "0102030405060708");
}

TEST_F(StoredSchedules, ClearingLeavesWhatLiesBeyondTheSchedules) {
  franchises(8);
  s().league.seasonLength = 20;
  // Fills all 26 weeks, which leaves weeks 21 to 26 for the clearing of a 20-week season to pass
  // by.
  ResetCustomSchedule(s().define, s().league);
  ClearSeasonSchedule(s().define, s().league);
  EXPECT_EQ(record(schedule::kCustomFirstRecord), "");
  EXPECT_EQ(record(schedule::kCustomFirstRecord + 19), "");
  EXPECT_NE(record(schedule::kCustomFirstRecord + 20), "");  // week 21, beyond the season

  const std::string standardName = record(define_record::StandardPlayTypeNames);
  // Makes sure the record holds a text before the clearing; otherwise the last comparison could
  // match two blanks.
  ASSERT_EQ(standardName, "Innings Pitched");
  for (int r = 0; r < 3; ++r) s().define.write(schedule::kPlayoffFirstRecord + r, "0108");
  ClearPlayoffSchedule(s().define);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(record(schedule::kPlayoffFirstRecord + r), "");
  EXPECT_EQ(record(define_record::StandardPlayTypeNames), standardName);
}

// The season length and the playoff weeks of a 26-week season with a 3-week playoff survive the
// division settings record.
TEST_F(StoredSchedules, PlayoffWeeksOfATwentySixWeekSeasonAreStoredAsTwentyFourToTwentySix) {
  LeagueState& L = s().league;
  SystemPlayoffWeeks(L.seasonLength, 3, L.firstPlayoffWeek, L.lastPlayoffWeek);
  L.customSchedule = true;
  // Mode 2 writes the settings to the record and mode 1, further down, reads them back.
  DivisionSettingsAccess(s().define, L, 2);
  // The leading 1 is the custom schedule flag, followed by three two-digit numbers, of which 24 is
  // the first playoff week.
  EXPECT_EQ(s().define.value(define_record::DivisionSettings, 4, 7), "1242626");
  // A new state, so the values checked below can only have come from the record.
  LeagueState again;
  DivisionSettingsAccess(s().define, again, 1);
  EXPECT_EQ(again.firstPlayoffWeek, 24);
  EXPECT_EQ(again.lastPlayoffWeek, 26);
  EXPECT_TRUE(again.customSchedule);
  EXPECT_EQ(RegularSeasonLastWeek(again), 23);
}

TEST_F(StoredSchedules, MatchupFileKeepsTheWeekInOrderOfItsFirstFranchises) {
  franchises(5);
  // The match-ups are given as 4-5, 1-2 and 3-bye; reading the file back sorts them by first
  // franchise.
  ASSERT_TRUE(LoadMatchupFile(s().store, s().league, "040501020300"));
  EXPECT_EQ(MatchupFileText(s().store), "010203000405");
  // The names come from the franchise list, 0 as "Bye".
  const auto records = MatchupFile(s().store).records();
  ASSERT_EQ(records.size(), 3u);
  // records() follows the same order, so index 1 is the match-up of franchise 3 and the bye.
  EXPECT_EQ(records[1].second.firstName, "Colts");
  EXPECT_EQ(records[1].second.secondName, "Bye");

  // Goes in as 0 for a new match-up and comes back as its record number, which DeleteMatchup needs
  // below.
  int32_t added = 0;
  // Franchise 5 already plays in "0405" and is saved again all the same: saving does not check
  // that the week is balanced. 00 sorts ahead of 01, so the new match-up comes first.
  ASSERT_TRUE(SaveMatchup(s().store, s().league, added, {0, 5}));
  EXPECT_GT(added, 0);
  EXPECT_EQ(MatchupFileText(s().store), "0005010203000405");
  ASSERT_TRUE(DeleteMatchup(s().store, added));
  EXPECT_EQ(MatchupFileText(s().store), "010203000405");
  // The data file and its index must both go.
  RemoveMatchupFile(s().store);
  EXPECT_FALSE(std::filesystem::exists(s().path("TEMPSCHD.DAT")));
  EXPECT_FALSE(std::filesystem::exists(s().path("TEMPSCHD.I01")));
}

// A name is found whatever its case and trailing blanks, but only as a whole: "Bear" does not find
// "Bears". Since 0 is the bye, an unknown or empty name gives -1.
TEST(FranchiseNames, ByeAndNamesLookUpEitherWay) {
  LeagueState L;
  L.franchiseNames[1] = "Aces";
  L.franchiseNames[2] = "Bears";
  L.franchiseCount = 2;
  EXPECT_EQ(CountFranchiseNames(L), 2);
  EXPECT_EQ(FranchiseNameOf(L, 0), "Bye");
  EXPECT_EQ(FranchiseNameOf(L, 2), "Bears");
  EXPECT_EQ(FranchiseNumberOf(L, "Bears"), 2);
  EXPECT_EQ(FranchiseNumberOf(L, "bears  "), 2);
  EXPECT_EQ(FranchiseNumberOf(L, "BYE"), 0);
  EXPECT_EQ(FranchiseNumberOf(L, "Bear"), -1);
  EXPECT_EQ(FranchiseNumberOf(L, ""), -1);
}

}  // namespace
}  // namespace pn
