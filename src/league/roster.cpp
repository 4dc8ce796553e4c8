#include "league/roster.h"

#include <algorithm>

#include "league/players.h"
#include "league/settings.h"
#include "platform/system.h"

namespace pn {
namespace {
constexpr const char* kActionTexts[] = {"DRAFTED      ", "CUT          ", "TRADED       ",
                                        "WAIVED       ", "OFF THE BENCH", "BENCHED      ",
                                        "PLACED ON D/L", "TAKEN OFF D/L"};

// Rewrites a record of the play file with changed fields, its index entries following.
bool rewritePlay(RecordStore& store, int32_t record, const std::string& text, const Fields& fields) {
  int st = 0;
  return store.updateRecordWithKeys(slot::PlayFile, fields, record,
                                    store.buildKeys(slot::PlayFile, text), st);
}
}  // namespace

std::string ActionText(int action) {
  if (action < 1 || action > 8) return std::string(13, ' ');
  return kActionTexts[action - 1];
}

std::string RecordTag(System& system) {
  const double r = system.random() / 4294967296.0;  // [0, 1)
  const std::string digits = "0000" + std::to_string(static_cast<long>(r * 86400 + 1));
  return digits.substr(digits.size() - 4);
}

WeekRange AffectedWeeks(const LeagueState& league) {
  return WeekRange{league.currentWeek(), std::min(league.latestWeek, league.seasonLength)};
}

std::string PlayRecordKey(const RecordStore& store, int week, const std::string& name, int position) {
  return play_key::WeekPlayer(store, week, name, position);
}

Found FindPlayRecord(RecordStore& store, int week, const std::string& name, int position) {
  return store.findKey(slot::PlayFile, play_index::WeekPlayer,
                       PlayRecordKey(store, week, name, position));
}

std::string CURRFRAN(RecordStore& store, int week, const std::string& name, int position) {
  Found f = FindPlayRecord(store, week, name, position);
  if (!f.found) return "";
  std::string text;
  int st = 0;
  if (!store.readRecord(slot::PlayFile, f.record, text, st)) return "";
  return store.fieldText(text, slot::PlayFile, play_field::Franchise);
}

Fields PlayRecordFields(const RecordStore& store, const Fields& player, int week, int franchise,
                        const std::string& tag) {
  Fields f(static_cast<size_t>(store.entry(slot::PlayFile).fieldCount()) + 1);
  auto from = [&](int field) {
    return field < static_cast<int>(player.size()) ? player[static_cast<size_t>(field)] : "";
  };
  f[play_field::Name] = from(player_field::Name);
  f[play_field::PositionCode] = from(player_field::PositionCode);
  f[play_field::Franchise] = TwoDigits(franchise);
  f[play_field::Status] = lineup_status::Bench;
  f[play_field::Week] = TwoDigits(week);
  f[play_field::PositionNumber] = from(player_field::PositionNumber);
  f[play_field::Tag] = tag;
  f[play_field::League] = from(player_field::League);
  f[play_field::TeamCode] = from(player_field::TeamCode);
  return f;
}

bool PutOnFranchise(RecordStore& store, const LeagueState& league, System& system,
                    const Fields& player, int franchise) {
  const std::string name = player.size() > player_field::Name ? player[player_field::Name] : "";
  const int position = player.size() > player_field::PositionNumber
                           ? FieldNumber(player[player_field::PositionNumber])
                           : 0;
  const WeekRange weeks = AffectedWeeks(league);
  bool ok = true;
  for (int w = weeks.first; w <= weeks.last; ++w) {
    Found f = FindPlayRecord(store, w, name, position);
    int st = 0;
    if (f.found) {
      std::string text;
      Fields fields;
      if (!store.readRecordFields(slot::PlayFile, f.record, text, fields, st)) {
        ok = false;
        continue;
      }
      fields[play_field::Franchise] = TwoDigits(franchise);
      fields[play_field::Status] = lineup_status::Bench;
      ok = rewritePlay(store, f.record, text, fields) && ok;
    } else {
      int32_t record = 0;
      std::string text;
      ok = store.addRecordWithKeys(slot::PlayFile,
                                   PlayRecordFields(store, player, w, franchise, RecordTag(system)),
                                   record, text, st) &&
           ok;
    }
  }
  return ok;
}

bool SetStatusFromWeek(RecordStore& store, const LeagueState& league, const std::string& name,
                       int position, int franchise, int firstWeek, const std::string& status) {
  bool ok = true;
  for (int w = firstWeek; w <= league.latestWeek; ++w) {
    const std::string key = play_key::WeekFranchisePosition(store, w, franchise, position, name);
    Found f = store.findKey(slot::PlayFile, play_index::WeekFranchisePosition, key);
    if (!f.found) continue;
    std::string text;
    Fields fields;
    int st = 0;
    if (!store.readRecordFields(slot::PlayFile, f.record, text, fields, st)) {
      ok = false;
      continue;
    }
    fields[play_field::Status] = status;
    if (status.empty()) fields[play_field::Franchise].clear();
    ok = rewritePlay(store, f.record, text, fields) && ok;
  }
  return ok;
}

bool WriteTransaction(RecordStore& store, const LeagueState& league, System& system,
                      const Transaction& move) {
  using namespace transaction_field;
  Fields f(static_cast<size_t>(store.entry(slot::RosterTransactionFile).fieldCount()) + 1);
  const DateTime now = system.now();
  f[Week] = std::to_string(league.currentWeek());
  f[Action] = std::to_string(move.action);
  f[Name] = move.name;
  f[Position] = TwoDigits(move.position);
  f[SecondFranchise] = move.secondFranchise > 0 ? std::to_string(move.secondFranchise) : "";
  // Draft, cut, trade and release write the franchise as a number; the lineup moves copy the play
  // record's two-digit field.
  f[Franchise] = move.action <= roster_action::Waived ? std::to_string(move.franchise)
                                                      : TwoDigits(move.franchise);
  f[Team] = move.team;
  f[Date] = std::to_string(DayNumber(now.year, now.month, now.day));
  f[Time] = std::to_string(now.hour * 3600 + now.minute * 60 + now.second);
  f[League] = move.league;
  int32_t record = 0;
  std::string text;
  int st = 0;
  return store.addRecordWithKeys(slot::RosterTransactionFile, f, record, text, st);
}

}  // namespace pn
