/*
 * Works out a franchise's allowance and the value of its roster in a week. FRANBAL reads the
 * allowance through FindFranchise and gets the spending from RosterValue, which walks the week's
 * plays and looks each player up for his value. Both amounts go through WholeDollars.
 */
#include "league/franchise_balance.h"

#include "league/players.h"
#include "league/settings.h"
#include "platform/text.h"
#include "store/scoped_open.h"

namespace pn {

Found FindFranchise(RecordStore& store, int number) {
  constexpr int k = static_cast<int>(FranchiseIndex::Number);
  Found f = store.findKey(slot::FranchiseFile, k, franchise_key::Number(store, number));
  // Only 0 to 9 differ between the two spellings, so larger numbers need no second search.
  if (!f.found && number >= 0 && number <= 9) f = store.findKey(slot::FranchiseFile, k, TwoDigits(number));
  return f;
}

Currency WholeDollars(std::string_view text) {
  const int64_t units = Currency::fromText(text).units();
  const int64_t half = Currency::kScale / 2;
  // The half is moved away from zero before the truncating division: -12.5 is -125000 - 5000 =
  // -130000 units, giving -13.
  return Currency::fromInt((units >= 0 ? units + half : units - half) / Currency::kScale);
}

Currency RosterValue(RecordStore& store, const std::string& weekText, int franchise) {
  Currency sum;
  constexpr PlayIndex k = PlayIndex::WeekFranchiseStatusName;
  PlayFile plays(store, k);
  PlayerFile players(store, PlayerIndex::NamePosition);
  if (!plays.ok()) return sum;
  const std::string prefix = play_key::WeekFranchiseStatusName(store, FieldNumber(weekText), franchise);
  PlayRecord play;
  PlayerRecord player;
  // Keys sharing a prefix are adjacent in the index, so the first key without it ends the roster;
  // the prefix leaves status open, so every status counts.
  for (Found f = plays.seek(k, prefix); f.found && f.key.compare(0, prefix.size(), prefix) == 0;
       f = plays.next(k)) {
    if (!plays.read(f.record, play)) continue;
    Found p = FindPlayer(store, play.name, play.position());
    if (!p.found || !players.read(p.record, player)) continue;
    // Each value is rounded before it is added: two players at 1.5 cost 4, not 3.
    sum += WholeDollars(player.value);
  }
  return sum;
}

FranchiseMoney FRANBAL(RecordStore& store, const std::string& weekText, int franchise) {
  FranchiseMoney money;
  FranchiseFile franchises(store, FranchiseIndex::Number);
  Found f = FindFranchise(store, franchise);
  FranchiseRecord r;
  if (f.found && franchises.read(f.record, r)) money.allowance = WholeDollars(r.allowance);
  money.spent = RosterValue(store, weekText, franchise);
  return money;
}

}  // namespace pn
