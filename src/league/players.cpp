#include "league/players.h"

#include <algorithm>

#include "league/roster.h"
#include "league/settings.h"

namespace pn {
namespace {
constexpr size_t kNameWidth = 20;

int keyPartLength(const RecordStore& store, int slot, int k, int part) {
  const CatalogueEntry& e = store.entry(slot);
  if (k < 1 || k > e.indexCount) return 0;
  const IndexDef& d = e.indexes[static_cast<size_t>(k - 1)];
  return part < d.segmentCount ? d.segments[static_cast<size_t>(part)].length : 0;
}

std::string readField(RecordStore& store, int slot, int32_t record, int field) {
  std::string text;
  int st = 0;
  if (!store.readRecord(slot, record, text, st)) return "";
  return store.fieldText(text, slot, field);
}
}  // namespace

std::string IndexKey(const RecordStore& store, int slot, int k,
                     std::initializer_list<std::string> parts) {
  const CatalogueEntry& e = store.entry(slot);
  if (k < 1 || k > e.indexCount) return "";
  const IndexDef& d = e.indexes[static_cast<size_t>(k - 1)];
  std::string key;
  int i = 0;
  for (const std::string& part : parts) {
    if (i >= d.segmentCount) break;
    const KeySegment& seg = d.segments[static_cast<size_t>(i++)];
    const auto len = static_cast<size_t>(std::max(seg.length, 0));
    std::string text = trimRight(part).substr(0, len);
    const std::string pad(len - text.size(), ' ');
    key += seg.kind == '2' ? pad + text : text + pad;
  }
  return key;
}

std::string PlayerKey(const RecordStore& store, const std::string& name, int position) {
  return IndexKey(store, slot::PlayerFile, player_index::NamePosition, {name, TwoDigits(position)});
}

Found FindPlayer(RecordStore& store, const std::string& name, int position) {
  return store.findKey(slot::PlayerFile, player_index::NamePosition,
                       PlayerKey(store, name, position));
}

std::string PlayerName(const std::string& lastName, const std::string& firstName) {
  std::string name = trimRight(lastName);
  if (!trimRight(firstName).empty()) name += ", " + trimRight(firstName);
  return name.substr(0, std::min(name.size(), kNameWidth));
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
  if (from < name.size() && name[from] == ' ') ++from;
  firstName = trimRight(name.substr(from));
}

std::string TeamCodeForName(RecordStore& store, const std::string& teamName) {
  const std::string name = trimRight(teamName);
  const int width = keyPartLength(store, slot::TeamFile, team_index::Name, 0);
  // A longer text would match the team whose name it begins with once cut to the key.
  if (name.empty() || static_cast<int>(name.size()) > width) return "";
  Found f = store.findKey(slot::TeamFile, team_index::Name,
                          IndexKey(store, slot::TeamFile, team_index::Name, {name}));
  if (!f.found) return "";
  return readField(store, slot::TeamFile, f.record, team_field::Code);
}

bool TeamNameIsValid(RecordStore& store, const std::string& teamName) {
  const std::string name = trimRight(teamName);
  const int width = keyPartLength(store, slot::TeamFile, team_index::Name, 0);
  if (name.empty() || static_cast<int>(name.size()) > width) return false;
  return store
      .findKey(slot::TeamFile, team_index::Name,
               IndexKey(store, slot::TeamFile, team_index::Name, {name}))
      .found;
}

std::string TeamNameForCode(RecordStore& store, const std::string& teamCode) {
  if (trimRight(teamCode).empty()) return "";
  Found f = store.findKey(slot::TeamFile, team_index::Code,
                          IndexKey(store, slot::TeamFile, team_index::Code, {teamCode}));
  if (!f.found) return "";
  return readField(store, slot::TeamFile, f.record, team_field::Name);
}

bool PlayerDraftedInWeek(RecordStore& store, int week, const std::string& name, int position) {
  Found f = FindPlayRecord(store, week, name, position);
  if (!f.found) return false;
  return !readField(store, slot::PlayFile, f.record, play_field::Franchise).empty();
}

}  // namespace pn
