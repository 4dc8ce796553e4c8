#pragma once
// A freshly installed league opened in-process, as the start-up leaves it, so that an area's
// screens can be called directly and driven by key scripts on a headless screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/installer.h"
#include "league/divisions.h"
#include "league/franchise_balance.h"
#include "league/roster.h"
#include "league/settings.h"
#include "platform/status.h"
#include "session/session.h"
#include "store/file_checks.h"
#include "support/test_support.h"
#include "support/ui_harness.h"

namespace pn::test {

class LeagueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string message;
    ASSERT_EQ(installLeague(dir.str(), system, message), 0) << message;
    open();
  }

  // (Re)opens the league: catalogue, settings, tables, first indexes, as the start-up does.
  void open() {
    session.reset();
    session = std::make_unique<Session>(screen, keyboard, system, dir.str(), std::move(printerOnOpen));
    Session& s = *session;
    ASSERT_EQ(loadCatalogue(s.path("PNXFDATA.DAT"), s.files), 0);
    ASSERT_EQ(s.define.open(s.path("DEFINE.DAT"), true), 0);
    LoadLeagueSettings(s.define, s.league);
    if (s.league.monitorType == "1") s.league.monitorType = "3";
    s.ui.chooseScheme(s.league.monitorType);
    s.league.todayText = TodayText(system);
    DivisionSettingsAccess(s.define, s.league, 1);
    if (!std::filesystem::exists(s.path("PLAYERS.I01"))) {
      ASSERT_TRUE(Reindex(s.store, s.dialogs, slot::PlayerFile, "PLAYER FILE", false));
      ASSERT_TRUE(Reindex(s.store, s.dialogs, slot::PointAssignmentFile, "POINTS FILE", false));
    }
    LoadFranchiseNames(s.store, s.league);
    PositionTableAccess(s.define, s.league, 1);
    PlayTypeTableAccess(s.define, s.league, 1);
    if (s.league.leagueName == kLeagueNotSetUp) s.league.leagueName = "Test League";
  }

  // The printer of the session the next open() makes (a MemoryPrinter when none is given).
  std::unique_ptr<Printer> printerOnOpen;

  // Replaces the keys still to come; every <Dump> adds the screen to `dumps`.
  void keys(const std::string& script) {
    keyboard.load(script, [this] { dumps.push_back(screen.dump()); });
  }
  bool shown(size_t i, const std::string& text) const {
    return i < dumps.size() && dumps[i].find(text) != std::string::npos;
  }
  Session& s() { return *session; }

  // Adds a record of the given fields (field number, value) with its keys.
  void add(int slot, const std::vector<std::pair<int, std::string>>& values) {
    Fields f(static_cast<size_t>(s().files[slot].fieldCount()) + 1);
    for (const auto& [n, v] : values) f[static_cast<size_t>(n)] = v;
    int32_t rec = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.addRecordWithKeys(slot, f, rec, text, st));
  }
  // Adds a play record; further fields as (field number, value).
  int32_t addPlay(int week, const std::string& name, int position, const std::string& franchise,
                  const std::string& status, std::vector<std::pair<int, std::string>> more = {}) {
    Fields f(static_cast<size_t>(play_field::Count) + 1);
    for (const auto& [n, v] : more) f[static_cast<size_t>(n)] = v;
    f[play_field::Name] = name;
    f[play_field::Franchise] = franchise;
    f[play_field::Status] = status;
    f[play_field::Week] = TwoDigits(week);
    f[play_field::PositionNumber] = TwoDigits(position);
    int32_t record = 0;
    std::string text;
    int st = 0;
    EXPECT_TRUE(s().store.addRecordWithKeys(slot::PlayFile, f, record, text, st));
    return record;
  }
  // Franchises 1..n named "Club 1" .., the names loaded as the start-up loads them.
  void addFranchises(int n) {
    for (int i = 1; i <= n; ++i)
      add(slot::FranchiseFile, {{franchise_field::Number, std::to_string(i)},
                                {franchise_field::Name, "Club " + std::to_string(i)}});
    s().store.closeFile(slot::FranchiseFile);
    LoadFranchiseNames(s().store, s().league);
  }
  // The league's franchises named in memory, 1..names.size() (the rest blank), without a
  // franchise file.
  void nameFranchises(const std::vector<std::string>& names) {
    LeagueState& L = s().league;
    for (size_t i = 1; i <= 16; ++i) L.franchiseNames[i] = i <= names.size() ? names[i - 1] : "";
    L.franchiseCount = static_cast<int>(names.size());
  }
  // Empties a file and its indexes, so that a test holds only its own records.
  void emptyFile(int slot) {
    RecordStore& store = s().store;
    int st = 0;
    store.closeFile(slot);
    ASSERT_TRUE(store.createDataFile(slot, true, st));
    for (int k = 1; k <= store.entry(slot).indexCount; ++k) ASSERT_TRUE(store.createIndex(slot, k, true, st));
    store.closeFile(slot);
    ASSERT_TRUE(store.setFreeChainHead(slot, 0));
  }

  TempDir dir;
  FakeSystem system;
  HeadlessScreen screen;
  SwitchKeyboard keyboard;
  std::unique_ptr<Session> session;
  std::vector<std::string> dumps;
};

}  // namespace pn::test
