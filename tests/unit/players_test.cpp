/*
 * Checks the look-ups that tie names to stored records: team names to codes, player names to their
 * joined and stored forms, values to fixed-width index keys, and a player in a week to a
 * franchise. The tests share a league fixture that supplies the record store, and the draft test
 * first adds its own plays to it. The last test covers how a file opened for one scope leaves the
 * store's open state.
 */
#include <gtest/gtest.h>

#include "league/players.h"
#include "league/roster.h"
#include "store/scoped_open.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

using Players = test::LeagueFixture;

TEST_F(Players, TeamLookUpsGoByTheWholeName) {
  RecordStore& store = s().store;
  EXPECT_EQ(TeamCodeForName(store, "Orioles"), "BAL");
  EXPECT_EQ(TeamCodeForName(store, "Blue Jays"), "TOR");
  EXPECT_TRUE(TeamNameIsValid(store, "Blue Jays"));
  // Not a prefix, not another letter case, not a longer text that begins with a team's name.
  for (const char* bad : {"Oriole", "orioles", "Blue JaysXY", "", "Nobody"}) {
    EXPECT_FALSE(TeamNameIsValid(store, bad)) << bad;
    // A failed look-up gives empty text, not an error; the code look-up below does the same for
    // "XXX".
    EXPECT_EQ(TeamCodeForName(store, bad), "") << bad;
  }
  EXPECT_EQ(TeamNameForCode(store, "TOR"), "Blue Jays");
  EXPECT_EQ(TeamNameForCode(store, "XXX"), "");
}

TEST_F(Players, NamesJoinAndSplitAtTheFirstComma) {
  struct Case {
    const char* last;
    const char* first;
    const char* name;
  } cases[] = {
      {"SMITH", "", "SMITH"},
      {"SMITH", "John", "SMITH, John"},
      {"VAN DER BERGHE", "Christopher", "VAN DER BERGHE, Chri"},  // cut to 20
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerName(c.last, c.first), c.name);

  std::string last, first;
  SplitPlayerName("SMITH, John", last, first);
  EXPECT_EQ(last, "SMITH");
  EXPECT_EQ(first, "John");
  // The strings still hold "SMITH" and "John" here, so a name without a comma has to clear the
  // first name, not leave it alone.
  SplitPlayerName("CHARLES", last, first);
  EXPECT_EQ(last, "CHARLES");
  EXPECT_EQ(first, "");
  SplitPlayerName("JONES,Bob, Jr", last, first);  // no blank after the first comma
  EXPECT_EQ(last, "JONES");
  EXPECT_EQ(first, "Bob, Jr");
}

// The surname goes to capitals and the first name to one capital and small letters, with a blank
// put after the comma if none was typed. A trailing comma and blank survive. Code page 437 has no
// capital for \xA0, so it becomes a plain A.
TEST_F(Players, TypedNamesTakeTheFormNamesAreStoredIn) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"monroe", "MONROE"},          {"MONROE", "MONROE"},     {"mon", "MON"},
      {"monroe, bill", "MONROE, Bill"}, {"Monroe,BILL", "MONROE, Bill"},
      {"monroe, ", "MONROE, "},      {"van der berghe", "VAN DER BERGHE"},
      // The code page's letters by its own case rules (typed and stored in code page 437).
      {"m\x81ller, \x90MILE", "M\x9ALLER, \x90mile"}, {"s\xA0nchez, a", "SANCHEZ, A"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerNameAsStored(c.typed), c.stored) << c.typed;
}

TEST_F(Players, KeysJustifyEachPartAsItsKind) {
  // Play index 4: week (text), name (text, 20), position (number, 2).
  EXPECT_EQ(PlayRecordKey(s().store, 9, "SMITH, John", 7), "09SMITH, John         07");
  // Here "2" and "7" are filled on the left with a blank, while the play key above turns the
  // number 7 into "07".
  EXPECT_EQ(IndexKey(s().store, slot::PlayFile, play_index::WeekFranchisePosition, {"03", "2", "7"}),
            "03 2 7");
  EXPECT_EQ(PlayerKey(s().store, "A VERY LONG NAME THAT GOES ON", 1), "A VERY LONG NAME THA01");
}

TEST_F(Players, DraftedInAWeekMeansARecordThatNamesAFranchise) {
  addPlay(9, "SMITH, John", 7, "03", "0");
  addPlay(9, "JONES, Bob", 1, "", "0");  // a scoring free agent
  addPlay(9, "BROWN, Al", 2, "", "0");    // a record found twice answers by its first
  addPlay(9, "BROWN, Al", 2, "04", "0");
  addPlay(10, "JONES, Bob", 1, "05", "0");
  RecordStore& store = s().store;
  struct Question {
    int week;
    const char* name;
    int position;
    bool drafted;
  };
  const Question questions[] = {{9, "SMITH, John", 7, true},  {9, "SMITH, John", 1, false},  // another position
                                {8, "SMITH, John", 7, false}, {9, "JONES, Bob", 1, false},
                                {10, "JONES, Bob", 1, true},  {9, "BROWN, Al", 2, false}};
  // Asked one at a time, and of a whole week at once.
  for (const Question& q : questions) {
    EXPECT_EQ(PlayerDraftedInWeek(store, q.week, q.name, q.position), q.drafted) << q.week << q.name;
    // Both ways must agree on duplicates too: BROWN's first record has no franchise, so the "04"
    // in the second must not count as drafted.
    EXPECT_EQ(DraftedInWeek(store, q.week).contains(q.name, q.position), q.drafted) << q.week << q.name;
  }
  EXPECT_EQ(CURRFRAN(store, 9, "SMITH, John", 7), "03");
  // Empty text stands both for a play without a franchise and for no play at all, so the result
  // cannot tell them apart.
  EXPECT_EQ(CURRFRAN(store, 9, "JONES, Bob", 1), "");
  EXPECT_EQ(CURRFRAN(store, 9, "NOBODY", 1), "");
}

TEST_F(Players, AnOpenedFileKeepsWhatWasOpenBefore) {
  RecordStore& store = s().store;
  int st = 0;
  // Indexes are numbered from 1 but indexOpen from 0: index 7 is indexOpen[6], and indexOpen[2]
  // below is index 3.
  ASSERT_TRUE(store.openIndex(slot::PlayerFile, 7, true, st));
  {
    ScopedOpen players(store, slot::PlayerFile);
    ASSERT_TRUE(players.ok());
    EXPECT_TRUE(store.entry(slot::PlayerFile).indexOpen[2]);
  }
  // Leaving the scope closes index 3, which it had opened, but not index 7, which was open before
  // it.
  EXPECT_TRUE(store.entry(slot::PlayerFile).indexOpen[6]);
  EXPECT_FALSE(store.entry(slot::PlayerFile).indexOpen[2]);
  EXPECT_FALSE(store.entry(slot::PlayerFile).dataOpen);
}

}  // namespace
}  // namespace pn
