/*
 * Builds and takes apart stored player names, and answers look-ups on the player, team and play
 * files. Names pass through SplitPlayerName and the capitalising helpers before they can serve as
 * keys. Whether a player is on a franchise in a week can be asked two ways: record by record, or
 * from a set of keys gathered in one walk, and the two must agree on duplicate keys.
 */
#include "league/players.h"

#include <algorithm>

#include "league/roster.h"
#include "league/settings.h"
#include "platform/cp437_letters.h"

namespace pn {
namespace {
// An empty result means either an empty field or a record that could not be read.
std::string readField(RecordStore& store, int slot, int32_t record, int field) {
  std::string text;
  int st = 0;
  if (!store.readRecord(slot, record, text, st)) return "";
  return store.fieldText(text, slot, field);
}
}  // namespace

std::string PlayerKey(const RecordStore& store, const std::string& name, int position) {
  return player_key::NamePosition(store, name, position);
}

Found FindPlayer(RecordStore& store, const std::string& name, int position) {
  return store.findKey(slot::PlayerFile, player_index::NamePosition,
                       PlayerKey(store, name, position));
}

std::string PlayerName(const std::string& lastName, const std::string& firstName) {
  std::string name = trimRight(lastName);
  if (!trimRight(firstName).empty()) name += ", " + trimRight(firstName);
  // The cut comes after joining, so the first name loses letters first: "CHRISTOPHERSON" and
  // "Alexander" give "CHRISTOPHERSON, Alex", 20 characters.
  return name.substr(0, std::min(name.size(), kPlayerNameWidth));
}

void SplitPlayerName(const std::string& name, std::string& lastName, std::string& firstName) {
  const size_t comma = name.find(',');
  if (comma == std::string::npos) {
    lastName = trimRight(name);
    firstName.clear();
    return;
  }
  lastName = trimRight(name.substr(0, comma));
  size_t from = comma + 1;
  // Only one blank is skipped; further ones stay in the first name. With the comma last, from
  // equals the size and substr gives an empty text.
  if (from < name.size() && name[from] == ' ') ++from;
  firstName = trimRight(name.substr(from));
}

std::string CapitalisedFirstName(std::string_view name) {
  // The test for empty is needed because substr(1) throws on an empty view.
  return name.empty() ? std::string() : cp437Upper(name.substr(0, 1)) + cp437Lower(name.substr(1));
}

std::string PlayerNameAsStored(std::string_view typed) {
  const std::string text(typed);
  std::string last, first;
  SplitPlayerName(text, last, first);
  std::string name = cp437Upper(last);
  // Blanks that SplitPlayerName left in front must go first, or the capital would fall on a blank.
  if (text.find(',') != std::string::npos) name += ", " + CapitalisedFirstName(trimBlanks(first));
  return name;
}

std::string TeamCodeForName(RecordStore& store, const std::string& teamName) {
  return TeamFile(store, TeamIndex::Name).codeForName(teamName);
}

bool TeamNameIsValid(RecordStore& store, const std::string& teamName) {
  return TeamFile(store, TeamIndex::Name).hasName(teamName);
}

std::string TeamNameForCode(RecordStore& store, const std::string& teamCode) {
  return TeamFile(store, TeamIndex::Code).nameForCode(teamCode);
}

DraftedInWeek::DraftedInWeek(RecordStore& store, int week) : store_(store), week_(week) {
  constexpr PlayIndex k = PlayIndex::WeekPlayer;
  PlayFile plays(store, k);
  if (!plays.ok()) return;
  const std::string prefix = TwoDigits(week);
  std::string previous, text;
  int st = 0;
  for (Found f = plays.seek(k, prefix); f.found && f.key.compare(0, prefix.size(), prefix) == 0;
       f = plays.next(k)) {
    // A key found twice is answered by its first record, as a look-up finds it.
    if (f.key == previous) continue;
    // Remembered before the read, so when the first record of a key fails to read or has no
    // franchise, a duplicate does not answer in its place.
    previous = f.key;
    if (!store.readRecord(slot::PlayFile, f.record, text, st)) {
      if (ReadFailed(st)) break;  // its users watch the store's read faults
      continue;
    }
    if (!store.fieldText(text, slot::PlayFile, play_field::Franchise).empty()) keys_.insert(f.key);
  }
}

bool DraftedInWeek::contains(const std::string& name, int position) const {
  // Must build the key exactly as the play index holds it, since whole key texts are compared.
  return keys_.count(PlayRecordKey(store_, week_, name, position)) > 0;
}

bool PlayerDraftedInWeek(RecordStore& store, int week, const std::string& name, int position) {
  Found f = FindPlayRecord(store, week, name, position);
  if (!f.found) return false;
  return !readField(store, slot::PlayFile, f.record, play_field::Franchise).empty();
}

}  // namespace pn
