/*
 * Loads the live player records that have a name into one list, with two maps from name key to
 * places in that list, the second by the plain key. Look-ups then run in memory, so players stored
 * after construction are not found.
 */
#include "league/player_matching.h"

#include "league/league_files.h"
#include "league/players.h"
#include "league/statistics_names.h"
#include "platform/text.h"

namespace pn {

PlayerMatching::PlayerMatching(RecordStore& store) {
  int st = 0;
  store.scanLiveRecords(slot::PlayerFile, [&](int32_t, std::string_view text) {
    auto field = [&](int f) { return trimRight(store.fieldView(text, slot::PlayerFile, f)); };
    KnownPlayer p{field(player_field::Name), FieldNumber(field(player_field::PositionNumber)),
                  field(player_field::Team), field(player_field::TeamCode), field(player_field::League)};
    if (p.name.empty()) return true;
    byKey_[NameKey(p.name)].push_back(players_.size());
    byPlainKey_[NameKey(p.name, true)].push_back(players_.size());
    players_.push_back(std::move(p));
    return true;
  }, st);
}

std::vector<const KnownPlayer*> PlayerMatching::find(const std::vector<std::string>& readings) const {
  std::vector<const KnownPlayer*> found;
  // Every reading is tried by its full key before a plain key is tried, so a later reading's full
  // match beats an earlier one's plain match.
  for (const bool plain : {false, true}) {
    const auto& keys = plain ? byPlainKey_ : byKey_;
    for (const std::string& reading : readings) {
      const auto at = keys.find(NameKey(reading, plain));
      if (at == keys.end()) continue;
      // These pointers lead into players_ and last only as long as this object.
      for (size_t i : at->second) found.push_back(&players_[i]);
      return found;
    }
  }
  return found;
}

bool PlayerMatching::has(const std::string& name, int position) const {
  const auto at = byKey_.find(NameKey(name));
  if (at == byKey_.end()) return false;
  for (size_t i : at->second)
    if (players_[i].name == name && players_[i].position == position) return true;
  return false;
}

}  // namespace pn
