#include <gtest/gtest.h>

#include <filesystem>

#include "league/league_files.h"
#include "league/play_fields.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/work_file.h"
#include "platform/text.h"
#include "support/league_fixture.h"

namespace pn {
namespace {

class LeagueFiles : public test::LeagueFixture {};

// A play record of distinct field texts, so that a field landing in the wrong place shows.
PlayRecord samplePlay() {
  PlayRecord p;
  p.name = "SMITH, Al";
  p.positionCode = "SS";
  p.franchise = "03";
  p.status = "1";
  p.week = "07";
  p.positionNumber = "06";
  p.tag = "4711";
  p.league = "AL";
  p.teamCode = "BAL";
  for (int t = 1; t <= kPlayTypes; ++t) {
    p.quantity[static_cast<size_t>(t)] = std::to_string(100 + t);
    p.points[static_cast<size_t>(t)] = std::to_string(200 + t);
  }
  return p;
}

TEST_F(LeagueFiles, PlayTypesGoToTheirFieldsAndRecordsReadBackWhole) {
  RecordStore& store = s().store;
  const PlayRecord p = samplePlay();
  Fields f(static_cast<size_t>(store.entry(slot::PlayFile).fieldCount()) + 1);
  p.toFields(f);
  // The user-defined play types sit after the standard ones in the record.
  const std::vector<std::pair<int, std::string>> placed = {
      {11, "101"}, {22, "112"}, {63, "113"}, {64, "114"}, {23, "115"}, {34, "126"},
      {65, "127"}, {66, "128"}, {35, "201"}, {46, "212"}, {59, "213"}, {60, "214"},
      {47, "215"}, {58, "226"}, {61, "227"}, {62, "228"}};
  for (const auto& [field, text] : placed) EXPECT_EQ(f[static_cast<size_t>(field)], text) << field;

  PlayFile plays(store);
  ASSERT_TRUE(plays.ok());
  int32_t record = 0;
  ASSERT_TRUE(plays.add(p, record));
  PlayRecord back;
  ASSERT_TRUE(plays.read(record, back));
  EXPECT_EQ(back.quantity, p.quantity);
  EXPECT_EQ(back.points, p.points);
  EXPECT_EQ(back.teamCode, "BAL");
  EXPECT_EQ(back.franchiseNumber(), 3);

  WeekPlayRecord w;
  Fields wf(static_cast<size_t>(store.entry(slot::WeekPlayFile).fieldCount()) + 1);
  w.quantity = p.quantity;
  w.points = p.points;
  w.toFields(wf);
  for (const auto& [field, text] : std::vector<std::pair<int, std::string>>{
           {9, "101"}, {62, "113"}, {21, "115"}, {65, "128"}, {34, "201"}, {58, "213"},
           {46, "215"}, {61, "228"}})
    EXPECT_EQ(wf[static_cast<size_t>(field)], text) << field;
}

// Every shipped record read and written back through its type keeps its bytes.
// A play record's fields read in place give what its typed record holds; quantities read as
// their texts' values, the blank and lone-0 ones included, at the first and last play types.
TEST_F(LeagueFiles, PlayFieldsReadInPlaceAsTheTypedRecord) {
  RecordStore& store = s().store;
  PlayRecord p = samplePlay();
  const char* texts[] = {"", "0", "05", "0.5", " 7", "12", "-3", "1.2", "0 ", "99999"};
  for (int t = 1; t <= kPlayTypes; ++t) p.quantity[static_cast<size_t>(t)] = texts[(t - 1) % 10];
  p.quantity[kPlayTypes] = "0.25";
  Fields f(static_cast<size_t>(store.entry(slot::PlayFile).fieldCount()) + 1);
  p.toFields(f);
  const std::string text = store.buildRecord(slot::PlayFile, f);
  const PlayFields fields(store);
  EXPECT_EQ(fields.field(text, play_field::Name), "SMITH, Al");
  EXPECT_EQ(fields.field(text, play_field::TeamCode), "BAL");
  for (int t = 1; t <= kPlayTypes; ++t) {
    const std::string& q = p.quantity[static_cast<size_t>(t)];
    EXPECT_EQ(fields.quantityText(text, t), trimRight(q)) << t;
    EXPECT_EQ(fields.quantity(text, t), Currency::fromText(q)) << t << " " << q;
    EXPECT_EQ(fields.points(text, t), Currency::fromText(p.points[static_cast<size_t>(t)])) << t;
  }
}

TEST_F(LeagueFiles, ShippedRecordsKeepTheirBytesThroughTheirTypes) {
  RecordStore& store = s().store;
  auto roundTrip = [&](auto& file, auto index) {
    using Record = typename std::decay_t<decltype(file)>::Record;
    int checked = 0;
    for (Found f = file.first(index); f.found && checked < 40; f = file.next(index), ++checked) {
      std::string before;
      int st = 0;
      ASSERT_TRUE(store.readRecord(file.kSlot, f.record, before, st));
      Record r;
      ASSERT_TRUE(file.read(f.record, r));
      Fields fields(static_cast<size_t>(store.entry(file.kSlot).fieldCount()) + 1);
      r.toFields(fields);
      EXPECT_EQ(store.buildRecord(file.kSlot, fields), before) << file.kSlot << " " << f.record;
    }
    EXPECT_GT(checked, 0) << file.kSlot;
  };
  PlayerFile players(store);
  roundTrip(players, PlayerIndex::NamePosition);
  TeamFile teams(store);
  roundTrip(teams, TeamIndex::Name);
  PointRuleFile rules(store);
  roundTrip(rules, PointRuleIndex::KindPositionPlayType);
  DivisionFile divisions(store);
  roundTrip(divisions, DivisionIndex::Franchise);
}

// The key builders give the keys the store derives from the catalogue, and prefixes of them.
TEST_F(LeagueFiles, PlayKeyBuildersMatchTheCatalogueKeys) {
  RecordStore& store = s().store;
  const PlayRecord p = samplePlay();
  Fields f(static_cast<size_t>(store.entry(slot::PlayFile).fieldCount()) + 1);
  p.toFields(f);
  const Keys keys = store.buildKeys(slot::PlayFile, store.buildRecord(slot::PlayFile, f));
  ASSERT_EQ(keys.size(), 8u);
  const std::string name = p.name;
  const std::vector<std::pair<PlayIndex, std::string>> built = {
      {PlayIndex::WeekFranchiseStatusName, play_key::WeekFranchiseStatusName(store, 7, 3, "1", name)},
      {PlayIndex::WeekFranchiseStatusPosition,
       play_key::WeekFranchiseStatusPosition(store, 7, 3, "1", 6, name)},
      {PlayIndex::WeekFranchiseName, play_key::WeekFranchiseName(store, 7, 3, name)},
      {PlayIndex::WeekPlayer, play_key::WeekPlayer(store, 7, name, 6)},
      {PlayIndex::PlayerWeeks, play_key::PlayerWeeks(store, 6, name, 7)},
      {PlayIndex::WeekFranchisePosition, play_key::WeekFranchisePosition(store, 7, 3, 6, name)},
      {PlayIndex::NamePositionWeek, play_key::NamePositionWeek(store, name, 6, 7)}};
  for (const auto& [k, key] : built) {
    const std::string& want = keys[static_cast<size_t>(IndexNumber(k))];
    // Index 1 ends in the position number after the name, a part the builder leaves out.
    EXPECT_EQ(key, want.substr(0, key.size())) << IndexNumber(k);
    EXPECT_GE(key.size(), want.size() - 2) << IndexNumber(k);
  }
  // Parts left out give the leading part; a franchise of 0 is the blank one.
  EXPECT_EQ(play_key::WeekFranchiseStatusName(store, 7, 3), "0703");
  EXPECT_EQ(play_key::WeekFranchiseName(store, 7, 0), "07  ");
  EXPECT_EQ(play_key::WeekFranchisePosition(store, 7, "3", 6), "07 306");
  EXPECT_EQ(play_key::WeekPlayer(store, 12), "12");
  // A number as stored keeps its own digits, justified as the part's kind says.
  EXPECT_EQ(play_key::WeekPlayer(store, 1, "A", "7").substr(22), " 7");
  // The look-ups' own builder gives what the general one gives.
  for (const std::string& n : {name, std::string("SHORT, Al   "), std::string(30, 'Z'), std::string()})
    EXPECT_EQ(PlayRecordKey(store, 7, n, 6), play_key::WeekPlayer(store, 7, n, 6)) << n;
}

TEST_F(LeagueFiles, UpdatesMoveTheKeysAndLookUpsNeedTheWholeName) {
  RecordStore& store = s().store;
  PlayerFile players(store);
  ASSERT_TRUE(players.ok());
  PlayerRecord r;
  r.name = "NEWMAN, Al";
  r.positionNumber = "04";
  r.drafted = "0";
  int32_t record = 0;
  ASSERT_TRUE(players.add(r, record));
  const auto byName = [&](const std::string& n) {
    return players.find(PlayerIndex::NamePosition, player_key::NamePosition(store, n, 4));
  };
  EXPECT_EQ(byName("NEWMAN, Al").record, record);
  r.name = "OLDMAN, Al";
  ASSERT_TRUE(players.update(record, r));
  EXPECT_FALSE(byName("NEWMAN, Al").found);
  EXPECT_EQ(byName("OLDMAN, Al").record, record);
  ASSERT_TRUE(players.erase(record));
  EXPECT_FALSE(byName("OLDMAN, Al").found);

  TeamFile teams(store);
  EXPECT_EQ(teams.codeForName("Orioles"), "BAL");
  EXPECT_EQ(teams.nameForCode("TOR"), "Blue Jays");
  for (const char* bad : {"Oriole", "Blue JaysXY", "", "OriolesOrioles"}) {
    EXPECT_EQ(teams.codeForName(bad), "") << bad;
    EXPECT_FALSE(teams.hasName(bad)) << bad;
  }
}

// Held open, the file stays open past the store's own opens and closes only what it opened.
TEST_F(LeagueFiles, AFileObjectClosesOnlyWhatItOpened) {
  RecordStore& store = s().store;
  int st = 0;
  ASSERT_TRUE(store.openDataFile(slot::TeamFile, true, st));
  {
    TeamFile teams(store);
    EXPECT_TRUE(store.entry(slot::TeamFile).indexOpen[0]);
  }
  EXPECT_TRUE(store.entry(slot::TeamFile).dataOpen);
  EXPECT_FALSE(store.entry(slot::TeamFile).indexOpen[0]);
  store.closeFile(slot::TeamFile);
}

CatalogueEntry sortLayout(const std::string& name) {
  CatalogueEntry e = WorkFileLayout(name, "011002");
  AddWorkIndex(e, {{3, true}, {2}});
  return e;
}

TEST_F(LeagueFiles, TwoWorkFilesOpenAtOnceKeepTheirOwnRecords) {
  RecordStore& store = s().store;
  int st = 0;
  auto addRow = [&](WorkFile& w, const std::string& name, const std::string& n) {
    Fields f(4);
    f[2] = name;
    f[3] = n;
    int32_t record = 0;
    std::string text;
    ASSERT_TRUE(store.addRecordWithKeys(w.slot(), f, record, text, st));
  };
  auto names = [&](WorkFile& w) {
    std::string out;
    for (Found f = store.firstEntry(w.slot(), 1); f.found; f = store.nextEntry(w.slot(), 1)) {
      std::string text;
      EXPECT_TRUE(store.readRecord(w.slot(), f.record, text, st));
      out += store.fieldText(text, w.slot(), 2) + ";";
    }
    return out;
  };
  int firstSlot = 0;
  {
    WorkFile outer(store, sortLayout("TEMPA"));
    ASSERT_TRUE(outer.create(st));
    addRow(outer, "Bravo", "2");
    {
      // A second work file inside the first: a slot of its own, the first untouched.
      WorkFile inner(store, sortLayout("TEMPB"));
      EXPECT_NE(inner.slot(), outer.slot());
      EXPECT_GE(inner.slot(), slot::Count);
      ASSERT_TRUE(inner.create(st));
      addRow(inner, "Xray", "9");
      addRow(outer, "Alpha", "10");
      EXPECT_EQ(names(inner), "Xray;");
      // And the match-up file of the schedule editor inside them both.
      ASSERT_TRUE(LoadMatchupFile(store, s().league, "0102"));
      EXPECT_EQ(MatchupFileText(store), "0102");
    }
    // " 2" sorts before "10": the number part is right-justified.
    EXPECT_EQ(names(outer), "Bravo;Alpha;");
    EXPECT_TRUE(outer.isOpen());
    firstSlot = outer.slot();
  }
  // The files outlive their objects; a new object finds them, and its slot is reused.
  WorkFile again(store, sortLayout("TEMPA"));
  EXPECT_EQ(again.slot(), firstSlot);
  EXPECT_TRUE(again.exists());
  ASSERT_TRUE(again.open(st));
  EXPECT_EQ(names(again), "Bravo;Alpha;");
  again.remove();
  EXPECT_FALSE(std::filesystem::exists(s().path("TEMPA.DAT")));
  EXPECT_FALSE(std::filesystem::exists(s().path("TEMPA.I01")));
  EXPECT_TRUE(std::filesystem::exists(s().path("TEMPB.DAT")));
  // The catalogue's own work-file slot was never used.
  EXPECT_TRUE(s().files[slot::WorkFile].name.empty());
}

}  // namespace
}  // namespace pn
