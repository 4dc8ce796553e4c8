#include "league/franchise_balance.h"

#include "league/players.h"
#include "league/settings.h"
#include "platform/text.h"
#include "store/scoped_open.h"

namespace pn {

Found FindFranchise(RecordStore& store, int number) {
  Found f = store.findKey(slot::FranchiseFile, 1, padLeft(std::to_string(number), 2));
  if (!f.found && number >= 0 && number <= 9) f = store.findKey(slot::FranchiseFile, 1, TwoDigits(number));
  return f;
}

Currency WholeDollars(std::string_view text) {
  const int64_t units = Currency::fromText(text).units();
  const int64_t half = Currency::kScale / 2;
  return Currency::fromInt((units >= 0 ? units + half : units - half) / Currency::kScale);
}

Currency RosterValue(RecordStore& store, const std::string& weekText, int franchise) {
  Currency sum;
  ScopedOpen plays(store, slot::PlayFile, 1);
  ScopedOpen players(store, slot::PlayerFile, 7);
  if (!plays.ok()) return sum;
  int st = 0;
  const std::string prefix = TwoDigits(FieldNumber(weekText)) + TwoDigits(franchise);
  std::string play, player;
  for (Found f = store.seekKey(slot::PlayFile, 1, prefix);
       f.found && f.key.compare(0, prefix.size(), prefix) == 0; f = store.nextEntry(slot::PlayFile, 1)) {
    if (!store.readRecord(slot::PlayFile, f.record, play, st)) continue;
    Found p = FindPlayer(store, store.fieldText(play, slot::PlayFile, 2),
                         FieldNumber(store.fieldText(play, slot::PlayFile, 7)));
    if (!p.found || !store.readRecord(slot::PlayerFile, p.record, player, st)) continue;
    sum += WholeDollars(store.fieldText(player, slot::PlayerFile, 17));
  }
  return sum;
}

FranchiseMoney FRANBAL(RecordStore& store, const std::string& weekText, int franchise) {
  FranchiseMoney money;
  int st = 0;
  Found f = FindFranchise(store, franchise);
  std::string text;
  if (f.found && store.readRecord(slot::FranchiseFile, f.record, text, st))
    money.allowance = WholeDollars(store.fieldText(text, slot::FranchiseFile, franchise_field::Allowance));
  money.spent = RosterValue(store, weekText, franchise);
  return money;
}

}  // namespace pn
