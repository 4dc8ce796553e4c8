/*
 * Reads and writes the weekly play records behind a roster, and appends moves to the transaction
 * log. A week loop looks each record up by key, changes the copy it read and writes it back by
 * record number. A fault while finding or reading ends the loop at once, but a failed write is
 * only remembered and the later weeks still run. A false result can therefore leave some weeks
 * changed, and no StoreStep is opened here: a caller that needs all or nothing opens one around
 * the calls.
 */
#include "league/roster.h"

#include <algorithm>

#include "league/players.h"
#include "league/settings.h"
#include "platform/system.h"

namespace pn {
namespace {
// In the order of the action codes from 1, each padded to 13 characters so that report columns
// line up.
constexpr const char* kActionTexts[] = {"DRAFTED      ", "CUT          ", "TRADED       ",
                                        "WAIVED       ", "OFF THE BENCH", "BENCHED      ",
                                        "PLACED ON D/L", "TAKEN OFF D/L"};

}  // namespace

// Codes start at 1 and the table at 0: action 3 takes entry 2, "TRADED". A code outside 1 to 8
// gives 13 blanks, which keeps the column width.
std::string ActionText(int action) {
  if (action < 1 || action > 8) return std::string(13, ' ');
  return kActionTexts[action - 1];
}

std::string RecordTag(System& system) {
  const double r = system.random() / 4294967296.0;  // [0, 1)
  // With r = 0 the number is 1 and the tag "0001"; with r = 0.5 it is 43201 and the tag "3201".
  // The leading digit is lost, so tags can repeat and cannot identify a record.
  const std::string digits = "0000" + std::to_string(static_cast<long>(r * 86400 + 1));
  return digits.substr(digits.size() - 4);
}

WeekRange AffectedWeeks(const LeagueState& league) {
  // With current week 5 and latest week 4 the range is 5 to 4, and a loop over it does nothing.
  return WeekRange{league.currentWeek(), std::min(league.latestWeek, league.seasonLength)};
}

std::string PlayRecordKey(const RecordStore& store, int week, const std::string& name, int position) {
  // The parts as play_key::WeekPlayer takes them, without its copies: the update run and the
  // drafted-flag reset make one for every player they look up.
  return IndexKey(store, slot::PlayFile, IndexNumber(PlayIndex::WeekPlayer), {TwoDigits(week), name, TwoDigits(position)});
}

bool BlankPlayStatistics(const RecordStore& store, std::string& text) {
  const CatalogueEntry& e = store.entry(slot::PlayFile);
  // The catalogue start is one-based, the string offset zero-based.
  const auto from = static_cast<size_t>(e.starts[static_cast<size_t>(play_field::FirstQuantity)] - 1);
  // A text that ends before the statistics counts as blank and is left untouched.
  if (from >= text.size() || text.find_first_not_of(' ', from) == std::string::npos) return false;
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), ' ');
  return true;
}

Found FindPlayRecord(RecordStore& store, int week, const std::string& name, int position) {
  return PlayFile(store, PlayIndex::WeekPlayer)
      .find(PlayIndex::WeekPlayer, PlayRecordKey(store, week, name, position));
}

std::string CURRFRAN(RecordStore& store, int week, const std::string& name, int position) {
  // A failed lookup or read also ends in an empty result, the same as no franchise.
  PlayFile plays(store, PlayIndex::WeekPlayer);
  const Found f = plays.find(PlayIndex::WeekPlayer, PlayRecordKey(store, week, name, position));
  PlayRecord r;
  return f.found && plays.read(f.record, r) ? r.franchise : "";
}

PlayRecord NewPlayRecord(const PlayerRecord& player, int week, int franchise,
                         const std::string& tag) {
  PlayRecord r;
  r.name = player.name;
  r.positionCode = player.positionCode;
  r.franchise = TwoDigits(franchise);
  r.status = lineup_status::Bench;
  r.week = TwoDigits(week);
  r.positionNumber = player.positionNumber;
  r.tag = tag;
  r.league = player.league;
  r.teamCode = player.teamCode;
  return r;
}

bool PutOnFranchise(RecordStore& store, const LeagueState& league, System& system,
                    const PlayerRecord& player, int franchise) {
  PlayFile plays(store);
  if (!plays.ok()) return false;
  const WeekRange weeks = AffectedWeeks(league);
  bool ok = true;
  PlayRecord r;
  for (int w = weeks.first; w <= weeks.last; ++w) {
    const Found f = plays.find(PlayIndex::WeekPlayer,
                               PlayRecordKey(store, w, player.name, player.position()));
    // A record not found because the index could not be read would be added a second time.
    if (f.fault()) return false;
    if (!f.found) {
      // The write stands left of "&& ok" so that it still runs after an earlier week has failed.
      ok = plays.add(NewPlayRecord(player, w, franchise, RecordTag(system))) && ok;
    } else if (plays.read(f.record, r)) {
      // Whatever franchise held him that week is overwritten; this is how a trade takes him from
      // the giving side.
      r.franchise = TwoDigits(franchise);
      r.status = lineup_status::Bench;
      ok = plays.update(f.record, r) && ok;
    } else if (plays.faulted()) {
      return false;
    } else {
      ok = false;
    }
  }
  return ok;
}

bool SetStatusFromWeek(RecordStore& store, const LeagueState& league, const std::string& name,
                       int position, int franchise, int firstWeek, const std::string& status) {
  PlayFile plays(store);
  if (!plays.ok()) return false;
  bool ok = true;
  PlayRecord r;
  // Runs to latestWeek without the season limit that AffectedWeeks applies. Each week gets a fresh
  // lookup, so emptying the franchise, which is part of this index's key, cannot upset the next
  // one.
  for (int w = firstWeek; w <= league.latestWeek; ++w) {
    const Found f =
        plays.find(PlayIndex::WeekFranchisePosition,
                   play_key::WeekFranchisePosition(store, w, franchise, position, name));
    if (f.fault()) return false;  // the weeks after keep what they had
    if (!f.found) continue;
    if (!plays.read(f.record, r)) {
      if (plays.faulted()) return false;
      ok = false;
      continue;
    }
    r.status = status;
    if (status.empty()) r.franchise.clear();
    ok = plays.update(f.record, r) && ok;
  }
  return ok;
}

bool WriteTransaction(RecordStore& store, const LeagueState& league, System& system,
                      const Transaction& move) {
  const DateTime now = system.now();
  TransactionRecord t;
  t.week = std::to_string(league.currentWeek());
  t.action = std::to_string(move.action);
  t.name = move.name;
  t.position = TwoDigits(move.position);
  t.secondFranchise = move.secondFranchise > 0 ? std::to_string(move.secondFranchise) : "";
  // Draft, cut, trade and release write the franchise as a number; the lineup moves copy the play
  // record's two-digit field.
  t.franchise = move.action <= roster_action::Waived ? std::to_string(move.franchise)
                                                     : TwoDigits(move.franchise);
  t.team = move.team;
  t.date = std::to_string(DayNumber(now.year, now.month, now.day));
  // Seconds since midnight: 14:05:09 gives 50400 + 300 + 9 = 50709.
  t.time = std::to_string(now.hour * 3600 + now.minute * 60 + now.second);
  t.league = move.league;
  TransactionFile log(store);
  return log.ok() && log.add(t);
}

}  // namespace pn
