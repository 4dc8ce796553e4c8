// The play-types screen on a freshly installed league.
#include "setup/play_types_screen.h"

#include <gtest/gtest.h>

#include "league/settings.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class PlayTypesScreenTest : public test::LeagueFixture {
 protected:
  std::string record(int n) {
    DefineFile d;
    EXPECT_EQ(d.open(dir.file("DEFINE.DAT"), true), 0);
    return d.read(n);
  }
};

TEST_F(PlayTypesScreenTest, ScreenAsItOpens) {
  keys("<Dump><Esc>");
  EditPlayTypes(s());
  ASSERT_EQ(dumps.size(), 1u);
  test::UiHarness::expectGolden("play_types_screen", dumps[0]);
}

// The four fields name play types 13, 14, 27 and 28; the others and the decimals stay.
TEST_F(PlayTypesScreenTest, OwnPlayTypesAreSavedOnLeaving) {
  keys("Holds<Enter>"              // 13
       "Balks<Up>"                 // 14: Up gives the field back its old value and goes to 13
       "<Right>Hit By Pitch<Enter>"  // the same row of the hitters: 27
       "Sacrifices<Enter>"         // 28, then round to 13 again
       "<Down><Right><F8><Dump><End>");  // 14 -> 28, emptied
  EditPlayTypes(s());
  DefineFile d;
  ASSERT_EQ(d.open(dir.file("DEFINE.DAT"), true), 0);
  LeagueState L;
  PlayTypeTableAccess(d, L, 1);
  EXPECT_EQ(L.playTypeNames[13], "Holds");
  EXPECT_EQ(L.playTypeNames[14], "");
  EXPECT_EQ(L.playTypeNames[27], "Hit By Pitch");
  EXPECT_EQ(L.playTypeNames[28], "");
  EXPECT_EQ(L.playTypeNames[1], "Innings Pitched");
  EXPECT_EQ(L.playTypeDecimals[1], 1);
  EXPECT_EQ(L.playTypeDecimals[15], 3);
  // Play type 13 opens record 8; play type 27 is the third of record 12 (columns 71-105).
  EXPECT_EQ(record(8).substr(0, 25), "Holds                    ");
  EXPECT_EQ(record(12).substr(70, 25), "Hit By Pitch             ");
  EXPECT_EQ(record(12).substr(104, 1), "0");
  EXPECT_EQ(s().league.helpContext, "MAINMENU");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_TRUE(shown(0, "Hit By Pitch"));
}

}  // namespace
}  // namespace pn
