#pragma once
// A league fixture for roster moves: the current week 3 with LatestWeek 5, and readers of the
// player, play and transaction records that the moves write.
#include <string>
#include <utility>
#include <vector>

#include "league/players.h"
#include "league/roster.h"
#include "support/league_fixture.h"

namespace pn::test {

class RosterFixture : public LeagueFixture {
 protected:
  void SetUp() override {
    LeagueFixture::SetUp();
    s().league.currentWeekText = "03";
    s().league.latestWeek = 5;
  }
  int32_t playerRecord(const std::string& name, int position) {
    Found f = FindPlayer(s().store, name, position);
    EXPECT_TRUE(f.found) << name;
    return f.record;
  }
  Fields player(const std::string& name, int position) {
    Fields fields;
    std::string text;
    int st = 0;
    s().store.readRecordFields(slot::PlayerFile, playerRecord(name, position), text, fields, st);
    return fields;
  }
  // The player's play record of the week; empty when he has none.
  Fields play(int week, const std::string& name, int position) {
    Fields fields;
    Found f = FindPlayRecord(s().store, week, name, position);
    if (!f.found) return fields;
    std::string text;
    int st = 0;
    s().store.readRecordFields(slot::PlayFile, f.record, text, fields, st);
    return fields;
  }
  // Rewrites one field of the player's play record of the week, index entries following.
  void setPlayField(int week, const std::string& name, int position, int field,
                    const std::string& value) {
    Found f = FindPlayRecord(s().store, week, name, position);
    ASSERT_TRUE(f.found) << name << " week " << week;
    Fields fields;
    std::string text;
    int st = 0;
    ASSERT_TRUE(s().store.readRecordFields(slot::PlayFile, f.record, text, fields, st));
    fields[static_cast<size_t>(field)] = value;
    ASSERT_TRUE(s().store.updateRecordWithKeys(slot::PlayFile, fields, f.record,
                                               s().store.buildKeys(slot::PlayFile, text), st));
  }
  Fields transaction(int32_t record) {
    Fields f;
    std::string text;
    int st = 0;
    EXPECT_TRUE(s().store.readRecordFields(slot::RosterTransactionFile, record, text, f, st));
    return f;
  }
  long prefixCount(int k, const std::string& prefix) {
    return s().store.countWithPrefix(slot::PlayFile, prefix, k);
  }
};

}  // namespace pn::test
