// The passes over whole files of the roster model: the tallies and the drafted-flag reset.
#include <algorithm>

#include "league/players.h"
#include "league/roster.h"
#include "league/settings.h"
#include "store/scoped_open.h"

namespace pn {
namespace {
constexpr int kProgressColours = 3;

// Adds one to the position tally of every record whose index-1 key begins with the prefix.
void tallyPrefix(RecordStore& store, const std::string& prefix, int franchise,
                 RosterTallies& tallies, bool countFranchise) {
  constexpr int k = play_index::WeekFranchiseStatusName;
  std::string text;
  int st = 0;
  for (Found f = store.findKey(slot::PlayFile, k, prefix);
       f.found && f.key.compare(0, prefix.size(), prefix) == 0; f = store.nextEntry(slot::PlayFile, k)) {
    if (!store.readRecord(slot::PlayFile, f.record, text, st)) continue;
    const int p = FieldNumber(store.fieldText(text, slot::PlayFile, play_field::PositionNumber));
    if (p >= 1 && p <= RosterTallies::kPositions) ++tallies.position(p, franchise);
    if (countFranchise) ++tallies.franchise(franchise);
  }
}

int franchiseCount(const LeagueState& league) {
  return std::min(std::max(league.franchiseCount, 0), RosterTallies::kFranchises);
}
}  // namespace

void LoadTallies(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                 RosterTallies& tallies) {
  const int n = franchiseCount(league);
  const int box = dialogs.progressWindow("Setting Up Franchise Teams", kProgressColours, false);
  ScopedOpen plays(store, slot::PlayFile);
  for (int f = 1; f <= n; ++f) {
    for (int p = 1; p <= RosterTallies::kPositions; ++p) tallies.position(p, f) = 0;
    tallies.franchise(f) = 0;
    if (plays.ok()) tallyPrefix(store, league.currentWeekText + TwoDigits(f), f, tallies, true);
    dialogs.advanceProgress(box, n, f);
  }
  dialogs.closeWindow(box);
}

void LoadStarterTally(RecordStore& store, const LeagueState& league, int franchise,
                      RosterTallies& tallies) {
  if (franchise < 1 || franchise > RosterTallies::kFranchises) return;
  for (int p = 1; p <= RosterTallies::kPositions; ++p) tallies.position(p, franchise) = 0;
  ScopedOpen plays(store, slot::PlayFile);
  if (!plays.ok()) return;
  tallyPrefix(store, league.currentWeekText + TwoDigits(franchise) + lineup_status::Starting,
              franchise, tallies, false);
}

bool RSTRSTR(RecordStore& store, Dialogs& dialogs, int week, bool showProgress) {
  constexpr int k = player_index::NamePosition;
  ScopedOpen players(store, slot::PlayerFile);
  ScopedOpen plays(store, slot::PlayFile);
  const long total = static_cast<long>(store.recordCount(slot::PlayerFile)) + 1;
  const int box = showProgress ? dialogs.progressWindow(
                                     "Resetting Roster for Week " + std::to_string(week),
                                     kProgressColours, true)
                               : 0;
  bool completed = true;
  long done = 0;
  std::string text;
  Fields fields;
  int st = 0;
  for (Found f = players.ok() ? store.firstEntry(slot::PlayerFile, k) : Found{}; f.found;
       f = store.nextEntry(slot::PlayerFile, k)) {
    if (showProgress && dialogs.abortRequested("Abort Process")) {
      completed = false;
      break;
    }
    if (showProgress) dialogs.advanceProgress(box, total, ++done);
    if (!store.readRecordFields(slot::PlayerFile, f.record, text, fields, st)) continue;
    const bool drafted =
        PlayerDraftedInWeek(store, week, fields[player_field::Name],
                            FieldNumber(fields[player_field::PositionNumber]));
    const std::string wanted = drafted ? "1" : "0";
    if (fields[player_field::Drafted] == wanted) continue;
    fields[player_field::Drafted] = wanted;
    store.updateRecordWithKeys(slot::PlayerFile, fields, f.record,
                               store.buildKeys(slot::PlayerFile, text), st);
  }
  if (showProgress) dialogs.closeWindow(box);
  return completed;
}

}  // namespace pn
