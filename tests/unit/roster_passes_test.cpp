#include <gtest/gtest.h>

#include "league/players.h"
#include "league/roster.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class RosterPasses : public test::LeagueFixture {
 protected:
  // The player's drafted flag, and whether the undrafted-by-name index lists him.
  std::string drafted(const std::string& name, int position) {
    Found f = FindPlayer(s().store, name, position);
    EXPECT_TRUE(f.found) << name;
    std::string text;
    int st = 0;
    s().store.readRecord(slot::PlayerFile, f.record, text, st);
    return s().store.fieldText(text, slot::PlayerFile, player_field::Drafted);
  }
  bool listedUndrafted(const std::string& name, int position) {
    const std::string key = IndexKey(s().store, slot::PlayerFile, player_index::DraftedName,
                                     {"0", name, TwoDigits(position)});
    return s().store.findKey(slot::PlayerFile, player_index::DraftedName, key).found;
  }
  void setDrafted(const std::string& name, int position, const std::string& flag) {
    Found f = FindPlayer(s().store, name, position);
    Fields fields;
    std::string text;
    int st = 0;
    s().store.readRecordFields(slot::PlayerFile, f.record, text, fields, st);
    fields[player_field::Drafted] = flag;
    ASSERT_TRUE(s().store.updateRecordWithKeys(slot::PlayerFile, fields, f.record,
                                               s().store.buildKeys(slot::PlayerFile, text), st));
  }
};

TEST_F(RosterPasses, TalliesCountTheCurrentWeeksRosters) {
  s().league.currentWeekText = "02";
  s().league.franchiseCount = 3;
  addPlay(2, "A", 1, "01", "1");
  addPlay(2, "B", 1, "01", "0");
  addPlay(2, "C", 7, "01", "3");
  addPlay(2, "D", 7, "03", "1");
  addPlay(1, "E", 7, "03", "1");  // another week
  addPlay(2, "F", 2, "", "0");    // a scoring free agent
  RosterTallies t;
  t.position(4, 2) = 9;  // left over from before: cleared
  test::RecordingDialogs dialogs;
  LoadTallies(s().store, dialogs, s().league, t);
  EXPECT_EQ(t.position(1, 1), 2);
  EXPECT_EQ(t.position(7, 1), 1);
  EXPECT_EQ(t.position(7, 3), 1);
  EXPECT_EQ(t.position(4, 2), 0);
  EXPECT_EQ(t.franchise(1), 3);
  EXPECT_EQ(t.franchise(2), 0);
  EXPECT_EQ(t.franchise(3), 1);
  ASSERT_EQ(dialogs.windows.size(), 1u);
  EXPECT_EQ(dialogs.windows[0], "Setting Up Franchise Teams");

  // The lineup screen's tally: starters only, one franchise.
  LoadStarterTally(s().store, s().league, 1, t);
  EXPECT_EQ(t.position(1, 1), 1);
  EXPECT_EQ(t.position(7, 1), 0);
  EXPECT_EQ(t.position(7, 3), 1);  // another franchise's tally is left alone
}

TEST_F(RosterPasses, ResetSetsEveryDraftedFlagFromTheWeeksRosters) {
  addPlay(4, "HOPKINS, Shane", 1, "02", "1");  // on a franchise, flag "0"
  addPlay(4, "WARDLOW, Ramon", 1, "", "0");    // released or a scoring free agent, flag "1"
  addPlay(3, "BARLOW, Drew", 1, "05", "0");    // on a franchise in another week only
  setDrafted("WARDLOW, Ramon", 1, "1");
  setDrafted("BARLOW, Drew", 1, "1");
  test::RecordingDialogs dialogs;
  ASSERT_TRUE(RSTRSTR(s().store, dialogs, 4, true));
  EXPECT_EQ(drafted("HOPKINS, Shane", 1), "1");
  EXPECT_EQ(drafted("WARDLOW, Ramon", 1), "0");
  EXPECT_EQ(drafted("BARLOW, Drew", 1), "0");
  EXPECT_EQ(drafted("BRIGGS, Sam", 1), "0");
  // The indexes follow the flag.
  EXPECT_FALSE(listedUndrafted("HOPKINS, Shane", 1));
  EXPECT_TRUE(listedUndrafted("WARDLOW, Ramon", 1));
  ASSERT_EQ(dialogs.windows.size(), 1u);
  EXPECT_EQ(dialogs.windows[0], "Resetting Roster for Week 4");
}

TEST_F(RosterPasses, AnAbortedResetStopsAtTheRecordItReached) {
  addPlay(4, "HOPKINS, Shane", 1, "02", "1");
  test::RecordingDialogs dialogs;
  dialogs.abortAfterCalls = 0;  // Esc at the first player: nothing is changed
  EXPECT_FALSE(RSTRSTR(s().store, dialogs, 4, true));
  EXPECT_EQ(drafted("HOPKINS, Shane", 1), "0");
  // Without progress no Esc is looked for.
  test::RecordingDialogs quiet;
  quiet.abortAfterCalls = 0;
  EXPECT_TRUE(RSTRSTR(s().store, quiet, 4, false));
  EXPECT_EQ(drafted("HOPKINS, Shane", 1), "1");
  EXPECT_TRUE(quiet.windows.empty());
}

}  // namespace
}  // namespace pn
