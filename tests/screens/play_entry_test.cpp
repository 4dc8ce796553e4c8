// The play entry screen: plays corrected by hand with their points at once, plays added.
#include "scoring/play_entry.h"

#include <gtest/gtest.h>

#include "league/players.h"
#include "league/settings.h"
#include "league/week_play.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

// Drives the play entry screen over a week file that starts with a single play, then reads the
// records back to see what was stored. Each test sends one key script through run and looks the
// play up by name and position. Between them they cover points worked out as quantities are typed,
// changes dropped on Esc, and a play added from the player file.
constexpr int kWeek = 2;

class PlayEntry : public test::LeagueFixture {
 protected:
  // The league must exist before the store is pointed at the week's file, and that must come
  // before the file is emptied. The play holds 55 points for type 2 without a quantity, so a
  // recalculation shows up.
  void SetUp() override {
    LeagueFixture::SetUp();
    SetWeekPlayFile(s().store, kWeek);
    emptyFile(slot::WeekPlayFile);
    add(slot::WeekPlayFile, {{week_play_field::Name, "HOPKINS, Shane"},
                             {week_play_field::DeliveredPosition, "01"},
                             {week_play_field::PositionNumber, "01"},
                             {week_play_field::PositionCode, "P"},
                             {week_play_field::Team, "Orioles"},
                             {WeekPlayPointsField(2), "55"}});
  }
  void run(const std::string& script) {
    keys(script);
    s().ui.titleBlock("UPDATE MENU");
    try {
      PlayEntryScreen(s(), kWeek);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the screen wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
  }
  // Gives empty fields when there is no such play, so callers check for that before they index
  // into the result.
  Fields play(const std::string& name, int position) {
    RecordStore& store = s().store;
    const int k = IndexNumber(WeekPlayIndex::NamePosition);
    Found f = store.findKey(slot::WeekPlayFile, k, IndexKey(store, slot::WeekPlayFile, k, {name, TwoDigits(position)}));
    Fields fields;
    std::string text;
    int st = 0;
    if (f.found) store.readRecordFields(slot::WeekPlayFile, f.record, text, fields, st);
    return fields;
  }
  static std::string enters(int n) {
    std::string k;
    for (int i = 0; i < n; ++i) k += "<Enter>";
    return k;
  }
};

// Innings, strikeouts and earned runs typed: each quantity's points at once, the ERA derived with
// its two decimals and scored; a fraction of strikeouts refused.
TEST_F(PlayEntry, QuantitiesScoreAtOnceAndDeriveTheEra) {
  // Each play type has a quantity and then a points field. After the refusal, Right and two Dels
  // turn 2.5 into 2. From the points of type 2, 17 Enters pass that field and both fields of types
  // 3 to 10, landing on quantity 11.
  run("<Enter>5.2<Enter><Enter>2.5<Enter><Dump><Right><Del><Del><Enter>" + enters(17) + "4<Enter><Dump><End><Esc>");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_NE(dumps[0].find("Must Be a Whole Number"), std::string::npos) << dumps[0];
  test::UiHarness::expectGolden("play_entry_form", dumps[1]);
  const Fields f = play("HOPKINS, Shane", 1);
  ASSERT_FALSE(f.empty());
  auto quantity = [&](int t) { return f[static_cast<size_t>(WeekPlayQuantityField(t))]; };
  auto points = [&](int t) { return f[static_cast<size_t>(WeekPlayPointsField(t))]; };
  EXPECT_EQ(quantity(1), "5.2");
  EXPECT_EQ(points(1), "9");   // 3.0 to 5.2 innings
  EXPECT_EQ(quantity(2), "2");  // "2.5" refused, then cut back to "2"
  EXPECT_EQ(points(2), "2");    // replaces the 55 it held
  EXPECT_EQ(quantity(11), "4");
  EXPECT_EQ(points(11), "-8");
  // 5.2 innings means five and two thirds, 5.6667; 4 earned runs times 9 is 36, and the quotient
  // 6.353 is kept to two decimals.
  EXPECT_EQ(quantity(9), "6.35");  // 36 / 5.6667
  EXPECT_EQ(points(9), "-2");      // 5.00 to 6.99
}

TEST_F(PlayEntry, EscapeAsksAndKeepsThePlay) {
  // The first Esc asks and Y drops the typed innings; the second Esc leaves the screen.
  run("<Enter>5.2<Enter><Esc>Y<Enter><Esc>");
  EXPECT_EQ(play("HOPKINS, Shane", 1)[static_cast<size_t>(WeekPlayQuantityField(1))], "");
}

TEST_F(PlayEntry, InsertAddsAPlayForAPlayerWithoutOne) {
  // The shipped player list begins with ABERNATHY, Craig; HOPKINS has a play already.
  run("<Ins>HOPKINS, S<Enter><Dump><Ins><Enter>3<Enter><End><Esc>");
  EXPECT_NE(dumps[0].find("A play record already exists for this player"), std::string::npos) << dumps[0];
  // The second Ins took the top entry of the player list, so the expected player is read from the
  // same order instead of being named here.
  Found first = s().store.firstEntry(slot::PlayerFile, IndexNumber(PlayerIndex::NamePosition));
  std::string text;
  Fields p;
  int st = 0;
  ASSERT_TRUE(s().store.readRecordFields(slot::PlayerFile, first.record, text, p, st));
  const Fields f = play(p[player_field::Name], FieldNumber(p[player_field::PositionNumber]));
  ASSERT_FALSE(f.empty()) << p[player_field::Name];
  EXPECT_EQ(f[week_play_field::Team], p[player_field::Team]);
  EXPECT_EQ(f[week_play_field::DeliveredPosition], p[player_field::PositionNumber]);
  EXPECT_EQ(f[week_play_field::TeamCode], p[player_field::TeamCode]);
  EXPECT_EQ(f[week_play_field::League], p[player_field::League]);
  EXPECT_EQ(f[week_play_field::Match], "Y");
  EXPECT_EQ(f[static_cast<size_t>(WeekPlayQuantityField(1))], "3");
  // The play from SetUp and the new one; the refused insert must have added nothing.
  EXPECT_EQ(s().store.recordCount(slot::WeekPlayFile), 2);
}

}  // namespace
}  // namespace pn
