// The positions screen on a freshly installed league.
#include "setup/positions_screen.h"

#include <gtest/gtest.h>

#include "league/settings.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class PositionsScreenTest : public test::LeagueFixture {
 protected:
  void run(const std::string& script) {
    s().ui.titleBlock("LEAGUE SET UP");
    keys(script);
    EditPositions(s());
  }
  // What a later run reads back from the file.
  LeagueState reread() {
    DefineFile d;
    EXPECT_EQ(d.open(dir.file("DEFINE.DAT"), true), 0);
    LeagueState L;
    PositionTableAccess(d, L, 1);
    return L;
  }
  std::string record(int n) {
    DefineFile d;
    EXPECT_EQ(d.open(dir.file("DEFINE.DAT"), true), 0);
    return d.read(n);
  }
};

// Down the first column: sixteen fields of the pre-defined positions come first.
const std::string kToPosition9 = "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                                 "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>";

TEST_F(PositionsScreenTest, ScreenAsItOpens) {
  run("<Dump><Esc>");
  ASSERT_EQ(dumps.size(), 1u);
  test::UiHarness::expectGolden("positions_screen", dumps[0]);
  EXPECT_EQ(s().league.helpContext, "MAINMENU");
}

// A user-defined position typed in, another whose code is emptied again: both stored, the
// one-digit counts as a digit and a blank.
TEST_F(PositionsScreenTest, RoundTripThroughTheFile) {
  run(kToPosition9 +
      "XY" "Utility<Enter>" "3<Enter>" "1<Enter>"  // position 9: code, name, counts
      "ZZ" "Bench Guy<Enter>" "12" "4<Enter>"      // position 10
      "<Up><F8><Dump><Esc>");                       // back to position 10's code, emptied
  LeagueState L = reread();
  EXPECT_EQ(L.positionCodes[9], "XY");
  EXPECT_EQ(L.positionNames[9], "Utility");
  EXPECT_EQ(L.positionDraftCounts[9], 3);
  EXPECT_EQ(L.positionStartCounts[9], 1);
  EXPECT_EQ(L.positionCodes[10], "");
  EXPECT_EQ(L.positionNames[10], "Bench Guy");
  EXPECT_EQ(L.positionDraftCounts[10], 12);
  EXPECT_EQ(L.positionStartCounts[10], 4);
  EXPECT_EQ(L.positionNames[8], "Designated Hitter");
  EXPECT_EQ(L.positionNames[1], "Pitcher");
  EXPECT_EQ(L.positionDraftCounts[1], 11);
  // Position 9 is the third slot of record 15 (columns 43-63), position 10 the fourth (64-84).
  const std::string r15 = record(15);
  EXPECT_EQ(r15.substr(42, 21), "XYUtility        3 1 ");
  EXPECT_EQ(r15.substr(63, 21), "  Bench Guy      124 ");
  // Code, name and the two counts follow one another without a gap.
  EXPECT_EQ(record(14).substr(0, 21), "P Pitcher        119 ");
  // Position 8 is written with the 15 characters its field holds and read back whole.
  EXPECT_EQ(record(15).substr(21, 17), "DHDesignated Hitt");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "USER-DEFINED POSITIONS"));
}

TEST_F(PositionsScreenTest, TotalsFollowEveryAcceptedChange) {
  // Draft counts of positions 1-8 sum to 30, start counts to 21.
  run("<Dump><F8>5<Enter><Dump><F8><Dump><Esc>");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_NE(dumps[0].find("TOTAL PLAYERS....:  30      21"), std::string::npos) << dumps[0];
  EXPECT_NE(dumps[1].find("TOTAL PLAYERS....:  24      21"), std::string::npos) << dumps[1];
  EXPECT_NE(dumps[2].find("TOTAL PLAYERS....:  24      12"), std::string::npos) << dumps[2];
  LeagueState L = reread();
  EXPECT_EQ(L.positionDraftCounts[1], 5);
  EXPECT_EQ(L.positionStartCounts[1], 0);  // emptied: stored as 0
}

TEST_F(PositionsScreenTest, NotANumberIsRefused) {
  // After the message the field is edited again and must be finished with Enter.
  run("a<Enter><Dump><Esc><Enter>-3<Dump><Enter><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Invalid Number"));
  EXPECT_TRUE(shown(1, "Invalid Number"));
  LeagueState L = reread();
  EXPECT_EQ(L.positionDraftCounts[1], 11);
  EXPECT_EQ(L.positionStartCounts[1], 9);
}

// A code another position has, in any letter case, is refused; the field keeps what it held.
TEST_F(PositionsScreenTest, ADuplicateCodeIsRefused) {
  run(kToPosition9 + "p<Enter><Dump>" +     // position 9: the pitchers' code
      "UT<Enter><Enter><Enter>" +            // taken: position 9 is the utility man
      "ut<Dump><Up><Esc>");                  // position 10: the same code in small letters
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(shown(0, "Duplicate Position Code"));
  EXPECT_TRUE(shown(1, "Duplicate Position Code"));
  LeagueState L = reread();
  EXPECT_EQ(L.positionCodes[9], "UT");
  EXPECT_EQ(L.positionCodes[10], "");
}

// A start count above the draft count of its position is refused when the form is left,
// whichever of the two was changed; the start count is then edited again.
TEST_F(PositionsScreenTest, AStartCountAboveTheDraftCountIsRefused) {
  const struct {
    const char* what;
    std::string keys;
    const char* message;
    int position, draft, start;  // the counts stored at last
  } cases[] = {
      {"start raised", "<Enter><Enter><F8>1<Enter><F8>2<Enter><Esc><Dump><F8>1<Enter><Esc>",
       "Start Limit 2 Above Draft Limit 1 For Catcher", 2, 1, 1},
      {"draft lowered", "<Enter><Enter><F8>0<Enter><End><Dump><Del><Esc>",
       "Start Limit 1 Above Draft Limit 0 For Catcher", 2, 0, 0},
      {"a user-defined position", kToPosition9 + "XYUtility<Enter>1<Enter>3<Enter><Esc><Dump><F8><Esc>",
       "Start Limit 3 Above Draft Limit 1 For Utility", 9, 1, 0},
  };
  for (const auto& c : cases) {
    dumps.clear();
    run(c.keys);
    EXPECT_TRUE(keyboard.empty()) << c.what;
    ASSERT_EQ(dumps.size(), 1u) << c.what;
    EXPECT_TRUE(shown(0, c.message)) << c.what << "\n" << dumps[0];
    LeagueState L = reread();
    EXPECT_EQ(L.positionDraftCounts[c.position], c.draft) << c.what;
    EXPECT_EQ(L.positionStartCounts[c.position], c.start) << c.what;
  }
}

// Up and Down stay in a column of one window, wrapping round; Left and Right run along the
// screen rows across both windows.
TEST_F(PositionsScreenTest, ArrowKeysFollowTheNavigationTables) {
  run("<Up>7<Enter>"             // position 1's draft count: Up wraps to position 8's
      "<Right>QQ"                // from position 8's start count to position 17's code (same row)
      "<Down><Down>Utility<Enter>"  // typed QQ went on to 17's name: down to 18's, wrapping to 9's
      "<Left><Left>RR<Esc>");    // from 9's draft count back to its code
  LeagueState L = reread();
  EXPECT_EQ(L.positionDraftCounts[8], 7);
  EXPECT_EQ(L.positionStartCounts[8], 1);
  EXPECT_EQ(L.positionCodes[17], "QQ");
  EXPECT_EQ(L.positionNames[18], "");
  EXPECT_EQ(L.positionNames[9], "Utility");
  EXPECT_EQ(L.positionCodes[9], "RR");
}

}  // namespace
}  // namespace pn
