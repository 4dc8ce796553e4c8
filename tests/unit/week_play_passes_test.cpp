#include "league/week_play.h"

#include <gtest/gtest.h>

#include "league/players.h"
#include "league/point_rules.h"
#include "league/settings.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

TEST(WeekPlayNames, WeekFilesAreNamedByTheirWeek) {
  EXPECT_EQ(DownloadFileName(7), "PNXPLAY.7");
  EXPECT_EQ(DownloadFileName(12), "PNXPLAY.12");
  FileTable table;
  table[slot::WeekPlayFile].name = "PLAY01";
  table[slot::WeekPlayFile].indexCount = 5;
  for (auto [week, data, index5] : {std::tuple{7, "PLAY07.DAT", "PLAY07.I05"},
                                   std::tuple{12, "PLAY12.DAT", "PLAY12.I05"}}) {
    table[slot::WeekPlayFile].name = WeekPlayName(week);
    EXPECT_EQ(table[slot::WeekPlayFile].dataFileName(), data);
    EXPECT_EQ(table[slot::WeekPlayFile].indexFileName(5), index5);
  }
}

TEST(WeekPlayNames, PlayTypeFieldsFollowTheFileLayouts) {
  struct Case {
    int type, quantity, points, playQuantity, playPoints;
  } cases[] = {{1, 9, 34, 11, 35},   {12, 20, 45, 22, 46}, {13, 62, 58, 63, 59},
               {14, 63, 59, 64, 60}, {15, 21, 46, 23, 47}, {26, 32, 57, 34, 58},
               {27, 64, 60, 65, 61}, {28, 65, 61, 66, 62}, {29, 0, 0, 0, 0}};
  for (const Case& k : cases) {
    EXPECT_EQ(WeekPlayQuantityField(k.type), k.quantity) << k.type;
    EXPECT_EQ(WeekPlayPointsField(k.type), k.points) << k.type;
    EXPECT_EQ(PlayFileQuantityField(k.type), k.playQuantity) << k.type;
    EXPECT_EQ(PlayFilePointsField(k.type), k.playPoints) << k.type;
  }
}

// A week play file of week 5 holding only the records a test adds, scored by the shipped rules
// (strikeouts 1 a unit, walks allowed -1, hits 1, doubles 2, ...).
class WeekPlayPasses : public test::LeagueFixture {
 protected:
  static constexpr int kWeek = 5;
  void SetUp() override {
    LeagueFixture::SetUp();
    SetWeekPlayFile(s().store, kWeek);
    emptyFile(slot::WeekPlayFile);
  }
  // A record of the player with quantities (play type, text) and points (play type, text).
  void addPlay(const std::string& name, int position,
               const std::vector<std::pair<int, std::string>>& quantities,
               const std::vector<std::pair<int, std::string>>& points = {}) {
    std::vector<std::pair<int, std::string>> v = {{week_play_field::Name, name},
                                                  {week_play_field::PositionNumber, TwoDigits(position)}};
    for (const auto& [t, q] : quantities) v.push_back({WeekPlayQuantityField(t), q});
    for (const auto& [t, p] : points) v.push_back({WeekPlayPointsField(t), p});
    add(slot::WeekPlayFile, v);
  }
  // A range rule of the position and play type.
  void addRange(int position, int playType, const std::string& lower, const std::string& upper,
                int points) {
    add(slot::PointAssignmentFile, {{point_field::Kind, "1"},
                                    {point_field::Position, TwoDigits(position)},
                                    {point_field::PlayType, TwoDigits(playType)},
                                    {point_field::Lower, lower},
                                    {point_field::Upper, upper},
                                    {point_field::Points, std::to_string(points)}});
  }
  // The record of the player as field texts.
  Fields play(const std::string& name, int position) {
    RecordStore& store = s().store;
    Found f = store.findKey(slot::WeekPlayFile, IndexNumber(WeekPlayIndex::NamePosition),
                            IndexKey(store, slot::WeekPlayFile, IndexNumber(WeekPlayIndex::NamePosition),
                                     {name, TwoDigits(position)}));
    Fields fields;
    std::string text;
    int st = 0;
    if (f.found) store.readRecordFields(slot::WeekPlayFile, f.record, text, fields, st);
    return fields;
  }
  std::string points(const Fields& f, int playType) {
    return f.empty() ? "?" : f[static_cast<size_t>(WeekPlayPointsField(playType))];
  }
  test::RecordingDialogs dialogs;
};

TEST_F(WeekPlayPasses, LoadingFlagsUnknownPlayersAndScoresTheStandardPlayTypesOnly) {
  const std::string known = "HOPKINS, Shane";  // a shipped pitcher
  addRange(1, 13, "0", "99", 8);                // a rule for a user-defined play type
  addRange(1, 12, "0", "0", 3);                 // quantity 0 (a blank field) earns here
  addPlay(known, 1, {{2, "7"}, {3, "2"}, {13, "4"}}, {{2, "55"}});
  addPlay("NOBODY, Known", 1, {{2, "3"}});
  ASSERT_TRUE(AssignStandardPoints(s().store, dialogs, s().league, kWeek));
  EXPECT_EQ(dialogs.windows.back(), "Verifying Player Roster and Assigning Player Points");

  Fields k = play(known, 1), u = play("NOBODY, Known", 1);
  EXPECT_EQ(k[week_play_field::Match], "");
  EXPECT_EQ(u[week_play_field::Match], "N");
  EXPECT_EQ(points(k, 2), "7");   // overwritten, whatever it held
  EXPECT_EQ(points(k, 3), "-2");
  EXPECT_EQ(points(k, 12), "3");  // blank quantity, scored as 0
  EXPECT_EQ(points(k, 5), "0");
  EXPECT_EQ(points(k, 13), "");   // left for the update run
  EXPECT_EQ(points(u, 2), "3");   // an unknown player is scored all the same
  // The flag is in the unmatched players' indexes.
  EXPECT_TRUE(s().store.findKey(slot::WeekPlayFile, IndexNumber(WeekPlayIndex::MatchName), "N").found);
  EXPECT_EQ(s().store.countWithPrefix(slot::WeekPlayFile, "N", IndexNumber(WeekPlayIndex::MatchPosition)), 1);
}

TEST_F(WeekPlayPasses, ScoringKeepsNonZeroPointsAndIsRepeatable) {
  addRange(1, 13, "0", "99", 8);
  addPlay("ABLE, Ann", 1, {{2, "3"}, {3, "1"}, {5, "1"}, {13, "1"}},
          {{2, "7"}, {3, "-2"}, {5, "0"}});
  ASSERT_TRUE(ScoreWeekPlays(s().store, dialogs, s().league, kWeek));
  EXPECT_EQ(dialogs.windows.back(), "Scoring Plays for Week 5");
  Fields once = play("ABLE, Ann", 1);
  EXPECT_EQ(points(once, 2), "7");   // a hand entry stays
  EXPECT_EQ(points(once, 3), "-2");  // a negative is not zero
  EXPECT_EQ(points(once, 5), "5");   // "0" is recomputed: a win is five
  EXPECT_EQ(points(once, 13), "8");  // user-defined play types are scored here
  EXPECT_EQ(points(once, 6), "");    // no points: the field stays as it was
  ASSERT_TRUE(ScoreWeekPlays(s().store, dialogs, s().league, kWeek));
  EXPECT_EQ(play("ABLE, Ann", 1), once);
}

TEST_F(WeekPlayPasses, ZeroThenScoreRecomputesEveryPlayType) {
  addPlay("ABLE, Ann", 1, {{2, "3"}, {3, "1"}}, {{2, "7"}, {3, "-9"}, {14, "4"}});
  addPlay("BAKER, Bo", 7, {{18, "2"}}, {{18, "1"}});
  ASSERT_TRUE(ZeroWeekPoints(s().store, dialogs, kWeek));
  Fields z = play("ABLE, Ann", 1);
  for (int t = 1; t <= 28; ++t) EXPECT_EQ(points(z, t), "") << t;
  ASSERT_TRUE(ScoreWeekPlays(s().store, dialogs, s().league, kWeek));
  EXPECT_EQ(points(play("ABLE, Ann", 1), 2), "3");
  EXPECT_EQ(points(play("ABLE, Ann", 1), 3), "-1");
  EXPECT_EQ(points(play("ABLE, Ann", 1), 14), "");
  EXPECT_EQ(points(play("BAKER, Bo", 7), 18), "4");
}

TEST_F(WeekPlayPasses, EscStopsAPassAtARecordBoundary) {
  addPlay("ABLE, Ann", 1, {{2, "3"}});
  addPlay("BAKER, Bo", 1, {{2, "4"}});
  dialogs.abortAfterCalls = 1;  // Esc before the second record
  EXPECT_FALSE(ScoreWeekPlays(s().store, dialogs, s().league, kWeek));
  EXPECT_EQ(points(play("ABLE, Ann", 1), 2), "3");
  EXPECT_EQ(points(play("BAKER, Bo", 1), 2), "");
}

}  // namespace
}  // namespace pn
