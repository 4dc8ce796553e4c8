// The weekly update run: posting, archiving, the lineup question and the week's rollover.
#include "scoring/update_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "league/players.h"
#include "league/roster.h"
#include "league/week_play.h"
#include "platform/file_stamp.h"
#include "store/scoped_open.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

// A league in week `week` of its season: the play file holds only what a test adds; the week
// play file of the week is loaded.
class UpdateRunTest : public test::LeagueFixture {
 protected:
  void SetUp() override {
    LeagueFixture::SetUp();
    emptyFile(slot::PlayFile);
  }
  void weeks(int current, int latest, int season = 26) {
    SaveCurrentWeek(s().define, s().league, TwoDigits(current));
    SaveLatestWeek(s().define, s().league, latest);
    s().league.seasonLength = season;
  }
  void startWeekFile(int week) {
    SetWeekPlayFile(s().store, week);
    emptyFile(slot::WeekPlayFile);
  }
  // A statistics record of the week play file: quantities (play type, text).
  void stats(const std::string& name, int position, std::vector<std::pair<int, std::string>> quantities) {
    std::vector<std::pair<int, std::string>> v = {
        {week_play_field::Team, "Tigers"}, {week_play_field::Name, name},
        {week_play_field::League, "AL"},   {week_play_field::TeamCode, "DET"},
        {week_play_field::PositionNumber, TwoDigits(position)},
        {week_play_field::PositionCode, "P"}, {week_play_field::Match, "Y"}};
    for (const auto& [t, q] : quantities) v.push_back({WeekPlayQuantityField(t), q});
    add(slot::WeekPlayFile, v);
    s().store.closeFile(slot::WeekPlayFile);
  }
  // A player's play record of a week on a franchise ("" for none).
  void roster(const std::string& name, int position, int week, const std::string& franchise,
              const char* status = "0") {
    add(slot::PlayFile, {{play_field::Name, name}, {play_field::PositionCode, "P"},
                         {play_field::Franchise, franchise}, {play_field::Status, status},
                         {play_field::Week, TwoDigits(week)}, {play_field::PositionNumber, TwoDigits(position)},
                         {play_field::Tag, "1234"}, {play_field::League, "AL"}, {play_field::TeamCode, "DET"}});
    s().store.closeFile(slot::PlayFile);
  }
  // The player's play record of the week, as fields; empty when he has none.
  Fields record(const std::string& name, int position, int week) {
    Fields f;
    const Found found = FindPlayRecord(s().store, week, name, position);
    std::string text;
    int st = 0;
    if (found.found) s().store.readRecordFields(slot::PlayFile, found.record, text, f, st);
    s().store.closeFile(slot::PlayFile);
    return f;
  }
  int32_t playRecords() {
    const int32_t n = s().store.recordCount(slot::PlayFile);
    s().store.closeFile(slot::PlayFile);
    return n;
  }
  void update(int week, const std::string& script = "") {
    keys(script);
    ASSERT_NO_THROW(RunUpdateRun(s(), week)) << "the run waited for more keys";
    EXPECT_FALSE(fs::exists(dir.file(kUpdateMarker)));
  }
  std::string quantity(const Fields& f, int playType) {
    return f.at(static_cast<size_t>(PlayFileQuantityField(playType)));
  }
};

// The season's last week: posted and archived, no lineup question, the current week stays.
TEST_F(UpdateRunTest, LastWeekPostsAndArchivesWithoutTheQuestion) {
  weeks(26, 26);
  roster("Able, Ace", 1, 26, "01", "1");
  startWeekFile(26);
  stats("Able, Ace", 1, {{2, "7"}, {1, "6.2"}});
  test::writeFile(dir.file("FRANINFO.26"), "old");
  test::writeFile(dir.file("rstrupdt.$$$"), "");
  update(26);
  const Fields p = record("Able, Ace", 1, 26);
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(quantity(p, 2), "7");
  EXPECT_EQ(quantity(p, 1), "6.2");
  EXPECT_EQ(p[play_field::Franchise], "01");
  EXPECT_FALSE(fs::exists(dir.file("PLAY26.DAT")));
  EXPECT_FALSE(fs::exists(dir.file("PLAY26.I01")));
  EXPECT_TRUE(fs::exists(dir.file("PNXPLAY.26")));
  EXPECT_FALSE(fs::exists(dir.file("FRANINFO.26")));
  EXPECT_FALSE(fs::exists(dir.file("rstrupdt.$$$")));
  EXPECT_EQ(s().league.currentWeekText, "26");
  EXPECT_EQ(s().league.latestWeek, 26);
}

// Points computed by the scoring pass reach the play record with the quantities; the team sort
// key is not posted, and a second posting of the week replaces the first.
TEST_F(UpdateRunTest, PostingCopiesQuantitiesAndPointsByTheFieldCorrespondence) {
  weeks(3, 3);
  roster("Able, Ace", 1, 3, "01", "1");
  startWeekFile(3);
  stats("Able, Ace", 1, {{2, "7"}, {13, "2"}, {28, "1.5"}});
  SetWeekPlayFile(s().store, 3);
  update(3, "<F10>N<Enter>");
  Fields p = record("Able, Ace", 1, 3);
  EXPECT_EQ(quantity(p, 2), "7");
  EXPECT_EQ(quantity(p, 13), "2");
  EXPECT_EQ(quantity(p, 28), "1.5");
  EXPECT_EQ(p[PlayFilePointsField(2)], "7");  // strikeouts: a point each by the shipped rules
  const int32_t records = playRecords();

  // Again, from the archived week: the download file is loaded anew and posted over the first.
  startWeekFile(3);
  stats("Able, Ace", 1, {{2, "4"}});
  update(3, "<F10>N<Enter>");
  p = record("Able, Ace", 1, 3);
  EXPECT_EQ(quantity(p, 2), "4");
  EXPECT_EQ(quantity(p, 13), "");
  EXPECT_EQ(playRecords(), records);
}

// A scored free agent gets a record of the week on no franchise; the next week's lineups come
// from the rosters only.
TEST_F(UpdateRunTest, FreeAgentGetsARecordButNoLineup) {
  weeks(5, 5);
  roster("Able, Ace", 1, 5, "02", "3");
  startWeekFile(5);
  stats("Able, Ace", 1, {{2, "1"}});
  stats("Free, Fred", 2, {{2, "3"}});
  update(5, "<Down><Dump><F10>Y<Enter>");
  EXPECT_TRUE(shown(0, "You should now re-set your current week"));
  EXPECT_TRUE(shown(0, "line-ups to week 06 unless you"));
  EXPECT_TRUE(shown(0, "want to update week 5 again."));
  const Fields fa = record("Free, Fred", 2, 5);
  ASSERT_FALSE(fa.empty());
  EXPECT_EQ(fa[play_field::Franchise], "");
  EXPECT_EQ(fa[play_field::Status], "0");
  EXPECT_EQ(fa[play_field::TeamCode], "DET");
  EXPECT_EQ(fa[play_field::Tag].size(), 4u);
  EXPECT_EQ(quantity(fa, 2), "3");
  EXPECT_TRUE(record("Free, Fred", 2, 6).empty());
  const Fields next = record("Able, Ace", 1, 6);
  ASSERT_FALSE(next.empty());
  EXPECT_EQ(next[play_field::Franchise], "02");
  EXPECT_EQ(next[play_field::Status], "3");  // the disabled list carries over
  EXPECT_EQ(quantity(next, 2), "");
  EXPECT_EQ(s().league.currentWeekText, "06");
  EXPECT_EQ(s().league.latestWeek, 6);
  EXPECT_FALSE(WeekChangedFlag(s().define, s().league, 0));
}

TEST_F(UpdateRunTest, NoAnswerNoRollover) {
  weeks(5, 5);
  roster("Able, Ace", 1, 5, "02", "1");
  startWeekFile(5);
  stats("Able, Ace", 1, {{2, "1"}});
  update(5, "<F10>N<Enter>");
  EXPECT_TRUE(record("Able, Ace", 1, 6).empty());
  EXPECT_EQ(s().league.currentWeekText, "05");
  EXPECT_EQ(s().league.latestWeek, 5);
}

// Week 5 updated again once week 6 is set up: nothing is asked and week 6 stays as it is.
TEST_F(UpdateRunTest, UpdatingAnEarlierWeekKeepsTheNextWeek) {
  weeks(6, 6);
  roster("Able, Ace", 1, 5, "02", "1");
  roster("Able, Ace", 1, 6, "03", "0");  // traded in week 6
  startWeekFile(5);
  stats("Able, Ace", 1, {{2, "1"}});
  update(5);
  EXPECT_EQ(record("Able, Ace", 1, 6)[play_field::Franchise], "03");
  EXPECT_EQ(s().league.currentWeekText, "06");
  EXPECT_EQ(s().league.latestWeek, 6);
}

// With "RESETWK.$$$" and Yes, week 6 is emptied and refilled from week 5: a week-6 player who is
// on no week-5 roster keeps his record on no franchise. The weeks do not move (5 is not the
// latest week).
TEST_F(UpdateRunTest, ResetWeekRefillsTheNextWeek) {
  weeks(6, 6);
  roster("Able, Ace", 1, 5, "02", "1");
  roster("Able, Ace", 1, 6, "03", "0");
  roster("Late, Lou", 3, 6, "01", "1");  // drafted in week 6
  test::writeFile(dir.file("RESETWK.$$$"), "");
  startWeekFile(5);
  stats("Able, Ace", 1, {{2, "1"}});
  update(5, "<F10>Y<Enter>");
  const Fields able = record("Able, Ace", 1, 6);
  EXPECT_EQ(able[play_field::Franchise], "02");
  EXPECT_EQ(able[play_field::Status], "1");
  const Fields lou = record("Late, Lou", 3, 6);
  ASSERT_FALSE(lou.empty());
  EXPECT_EQ(lou[play_field::Franchise], "");
  EXPECT_EQ(lou[play_field::Status], "1");
  EXPECT_EQ(s().league.currentWeekText, "06");
  EXPECT_EQ(s().league.latestWeek, 6);
  EXPECT_TRUE(fs::exists(dir.file("RESETWK.$$$")));
}

// A quantity whose whole part does not fit the play file's 5 characters stops the run before
// anything is written, naming the player and the play type; cut decimals do not.
TEST_F(UpdateRunTest, OversizedQuantityStopsTheRunBeforeAnyWrite) {
  weeks(5, 5);
  roster("Able, Ace", 1, 5, "02", "1");
  startWeekFile(5);
  stats("Able, Ace", 1, {{2, "123456"}});
  stats("Bell, Bo", 1, {{1, "12345.67"}});
  stats("Aaron, Al", 1, {{4, "777777"}, {3, "999999"}});  // after Able in the file, before him by name
  const std::string playBefore = test::readFile(dir.file("PLAYFILE.DAT"));
  const std::string weekBefore = test::readFile(dir.file("PLAY05.DAT"));
  update(5, "<Down><Dump><F10>");
  EXPECT_TRUE(shown(0, "Able, Ace")) << dumps.at(0);
  EXPECT_FALSE(shown(0, "Bell, Bo"));
  EXPECT_EQ(test::readFile(dir.file("PLAYFILE.DAT")), playBefore);
  EXPECT_EQ(test::readFile(dir.file("PLAY05.DAT")), weekBefore);

  // Listed by name, each player's play types in their order.
  const auto listed = OversizedQuantities(s(), 5);
  ASSERT_TRUE(listed);
  const std::vector<OversizedQuantity>& found = *listed;
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "Aaron, Al");
  EXPECT_EQ(found[0].playType, 3);
  EXPECT_EQ(found[1].playType, 4);
  EXPECT_EQ(found[2].name, "Able, Ace");
  EXPECT_EQ(found[2].playType, 2);
  EXPECT_EQ(found[2].value, "123456");
}

// A quantity must be blank or a plain decimal number: any other text would be posted as it
// stands and read as something else later ("1e308" as 1 by one reader, 1E+308 by another).
TEST_F(UpdateRunTest, QuantitiesThatAreNoNumbersAreListed) {
  weeks(5, 5);
  startWeekFile(5);
  const std::pair<const char*, bool> texts[] = {
      {"1e308", true}, {"inf", true},  {"nan", true}, {"0x10", true}, {"ABC", true},
      {"1.2.3", true}, {"--1", true},  {"5-", true},  {"12.5", false}, {"-3", false},
      {".5", false},   {"7.", false},  {"", false},
  };
  int player = 0;
  for (const auto& [text, refused] : texts)
    stats("Player, " + std::string(1, char('A' + player++)), 1, {{2, text}});
  const std::vector<OversizedQuantity> found = OversizedQuantities(s(), 5).value();
  std::vector<std::string> listed, expected;
  for (const OversizedQuantity& q : found) {
    EXPECT_TRUE(q.notANumber) << q.value;
    listed.push_back(q.value);
  }
  for (const auto& [text, refused] : texts)
    if (refused) expected.push_back(text);
  EXPECT_EQ(listed, expected);
}

// A run whose marker cannot be written begins nothing: a kill in it could not be recovered.
TEST_F(UpdateRunTest, AMarkerThatCannotBeWrittenStopsTheRunBeforeAnyWrite) {
  weeks(5, 5);
  roster("Able, Ace", 1, 5, "02", "1");
  startWeekFile(5);
  stats("Able, Ace", 1, {{2, "3"}});
  fs::create_directory(dir.file(kUpdateMarker));  // where the marker file would go
  const std::string playBefore = test::readFile(dir.file("PLAYFILE.DAT"));
  keys("<Dump><F10>");
  ASSERT_NO_THROW(RunUpdateRun(s(), 5)) << "the run waited for more keys";
  EXPECT_TRUE(shown(0, std::string("Unable To Write ") + kUpdateMarker)) << dumps.at(0);
  s().store.closeAll();
  EXPECT_EQ(test::readFile(dir.file("PLAYFILE.DAT")), playBefore);
  EXPECT_TRUE(fs::exists(dir.file("PLAY05.DAT")));
  EXPECT_EQ(s().league.currentWeekText, "05");
}

TEST_F(UpdateRunTest, DecimalsThatDoNotFitAreCut) {
  weeks(5, 5);
  roster("Bell, Bo", 1, 5, "02", "1");
  startWeekFile(5);
  stats("Bell, Bo", 1, {{1, "12345.67"}, {9, "3.5714"}});
  update(5, "<F10>N<Enter>");
  const Fields p = record("Bell, Bo", 1, 5);
  EXPECT_EQ(quantity(p, 1), "12345");
  EXPECT_EQ(quantity(p, 9), "3.571");
}

// "NOPURGE.$$$": the week play file stays, with the download file's stamp, so the next entry
// does not load it again over the points.
TEST_F(UpdateRunTest, NoPurgeKeepsTheWeekFileWithItsStamp) {
  weeks(5, 5);
  roster("Able, Ace", 1, 5, "02", "1");
  startWeekFile(5);
  stats("Able, Ace", 1, {{2, "1"}});
  fs::copy_file(dir.file("PLAY05.DAT"), dir.file("PNXPLAY.5"));
  ASSERT_TRUE(SetFileStamp(dir.file("PNXPLAY.5"), 770000000));
  test::writeFile(dir.file("NOPURGE.$$$"), "");
  update(5, "<F10>N<Enter>");
  EXPECT_TRUE(fs::exists(dir.file("PLAY05.DAT")));
  EXPECT_TRUE(fs::exists(dir.file("PLAY05.I01")));
  EXPECT_EQ(FileStamp(dir.file("PLAY05.DAT")), FileStamp(dir.file("PNXPLAY.5")));
}

// The rollover resets the drafted flags from week n's rosters.
// The rollover sets each player's drafted flag from week n's rosters as the lineup copy left
// them: a player carried from week w onto a new record or onto the one he had, "1"; one whose
// week-n record lost its franchise to the removal of the old lineups, "0".
TEST_F(UpdateRunTest, RolloverResetsDraftedFlags) {
  weeks(5, 5);
  struct Player {
    int32_t record = 0;
    std::string name;
    int position = 0;
  };
  std::vector<Player> players;
  std::string text;
  int st = 0;
  std::optional<ScopedOpen> open(std::in_place, s().store, slot::PlayerFile);
  for (Found f = s().store.firstEntry(slot::PlayerFile, 7); f.found && players.size() < 3;
       f = s().store.nextEntry(slot::PlayerFile, 7)) {
    Fields p;
    ASSERT_TRUE(s().store.readRecordFields(slot::PlayerFile, f.record, text, p, st));
    players.push_back({f.record, p[2], FieldNumber(p[10])});
  }
  open.reset();
  ASSERT_EQ(players.size(), 3u);
  const Player &carried = players[0], &kept = players[1], &removed = players[2];
  roster(carried.name, carried.position, 5, "04", "1");
  roster(kept.name, kept.position, 5, "02", "0");
  roster(kept.name, kept.position, 6, "07", "1");
  roster(removed.name, removed.position, 6, "03", "1");
  test::writeFile(dir.file("RESETWK.$$$"), "");  // week 6 begun: re-set it
  startWeekFile(5);
  stats(carried.name, carried.position, {{2, "1"}});
  update(5, "<F10>Y<Enter>");
  for (const auto& [p, flag] : {std::pair{carried, "1"}, std::pair{kept, "1"}, std::pair{removed, "0"}}) {
    SCOPED_TRACE(p.name);
    Fields fields;
    ASSERT_TRUE(s().store.readRecordFields(slot::PlayerFile, p.record, text, fields, st));
    s().store.closeFile(slot::PlayerFile);
    EXPECT_EQ(fields[7], flag);
    EXPECT_EQ(PlayerDraftedInWeek(s().store, 6, p.name, p.position), std::string(flag) == "1");
  }
}

}  // namespace
}  // namespace pn
