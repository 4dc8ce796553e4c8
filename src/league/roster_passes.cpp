// The passes over whole files of the roster model: the tallies and the drafted-flag reset.
#include <algorithm>
#include <optional>

#include "league/players.h"
#include "league/roster.h"
#include "league/settings.h"
#include "store/scoped_open.h"

namespace pn {
namespace {
constexpr int kProgressColours = 3;

// Adds one to the position tally of every record whose index-1 key begins with the prefix.
// False when a record or the index could not be read: the tally is short.
bool tallyPrefix(PlayFile& plays, const std::string& prefix, int franchise, RosterTallies& tallies,
                 bool countFranchise) {
  constexpr PlayIndex k = PlayIndex::WeekFranchiseStatusName;
  PlayRecord r;
  Found f = plays.find(k, prefix);
  for (; f.found && f.key.compare(0, prefix.size(), prefix) == 0; f = plays.next(k)) {
    if (!plays.read(f.record, r)) {
      if (plays.faulted()) return false;
      continue;
    }
    const int p = r.position();
    if (p >= 1 && p <= RosterTallies::kPositions) ++tallies.position(p, franchise);
    if (countFranchise) ++tallies.franchise(franchise);
  }
  return !f.fault();
}

int franchiseCount(const LeagueState& league) {
  return std::min(std::max(league.franchiseCount, 0), RosterTallies::kFranchises);
}
}  // namespace

bool LoadTallies(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                 RosterTallies& tallies) {
  const int n = franchiseCount(league);
  const int box = dialogs.progressWindow("Setting Up Franchise Teams", kProgressColours, false);
  PlayFile plays(store, PlayIndex::WeekFranchiseStatusName);
  bool read = true;
  for (int f = 1; read && f <= n; ++f) {
    for (int p = 1; p <= RosterTallies::kPositions; ++p) tallies.position(p, f) = 0;
    tallies.franchise(f) = 0;
    if (plays.ok())
      read = tallyPrefix(plays, play_key::WeekFranchiseStatusName(store, league.currentWeekText, f), f,
                         tallies, true);
    dialogs.advanceProgress(box, n, f);
  }
  dialogs.closeWindow(box);
  return read;
}

bool LoadStarterTally(RecordStore& store, const LeagueState& league, int franchise,
                      RosterTallies& tallies) {
  if (franchise < 1 || franchise > RosterTallies::kFranchises) return true;
  for (int p = 1; p <= RosterTallies::kPositions; ++p) tallies.position(p, franchise) = 0;
  PlayFile plays(store, PlayIndex::WeekFranchiseStatusName);
  if (!plays.ok()) return true;
  return tallyPrefix(plays,
                     play_key::WeekFranchiseStatusName(store, league.currentWeekText, franchise,
                                                       lineup_status::Starting),
                     franchise, tallies, false);
}

bool RSTRSTR(RecordStore& store, Dialogs& dialogs, int week, bool showProgress,
             const std::function<bool()>& beforeFirstWrite) {
  constexpr PlayerIndex k = PlayerIndex::NamePosition;
  // A roster that could not be read whole (below) would set flags from part of it.
  const ReadFaultWatch faults(store);
  // The walk's index alone: most flags are right already, and the other indexes are opened at
  // the first that is not.
  PlayerFile players(store, k);
  std::optional<ScopedOpen> writing;
  const DraftedInWeek drafted(store, week);
  const long total = static_cast<long>(players.recordCount()) + 1;
  const int box = showProgress ? dialogs.progressWindow(
                                     "Resetting Roster for Week " + std::to_string(week),
                                     kProgressColours, true)
                               : 0;
  bool completed = true;
  long done = 0;
  PlayerRecord p;
  std::string text;
  Found f = players.ok() ? players.first(k) : Found{};
  for (; f.found && !faults.met(); f = players.next(k)) {
    if (showProgress && dialogs.abortRequested("Abort Process")) {
      completed = false;
      break;
    }
    if (showProgress) dialogs.advanceProgress(box, total, ++done);
    // Most flags are right already: the three fields are read in the text, the record whole
    // only when it changes.
    int st = 0;
    if (!store.readRecord(slot::PlayerFile, f.record, text, st)) continue;  // a fault ends the walk
    const auto field = [&](int n) { return store.fieldText(text, slot::PlayerFile, n); };
    const std::string wanted =
        drafted.contains(field(player_field::Name), FieldNumber(field(player_field::PositionNumber))) ? "1" : "0";
    if (field(player_field::Drafted) == wanted || !players.read(f.record, p)) continue;
    // The drafted flag is no part of the walk's key, so the rewrite leaves the walk in place.
    p.drafted = wanted;
    if (!writing) {
      if (beforeFirstWrite && !beforeFirstWrite()) {
        completed = false;
        break;
      }
      writing.emplace(store, slot::PlayerFile);
    }
    // A write that failed (the store showed it) ends the pass as not completed.
    if (!writing->ok() || !players.update(f.record, p)) {
      completed = false;
      break;
    }
  }
  if (faults.met()) completed = false;
  if (showProgress) dialogs.closeWindow(box);
  return completed;
}

}  // namespace pn
