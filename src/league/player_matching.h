#pragma once
// The player file as the statistics import matches names against it: read once, every player's
// name, position, team and league by the key of his name (NameKey), so a name written with
// other accents, letter case or punctuation ("José Riddle", "RIDDLE, Jose") finds him.
#include <string>
#include <unordered_map>
#include <vector>

#include "store/record_store.h"

namespace pn {

struct KnownPlayer {
  std::string name;  // as the player file holds it
  int position = 0;
  std::string team, teamCode, league;
};

class PlayerMatching {
 public:
  explicit PlayerMatching(RecordStore& store);

  // The players of the first reading whose key the player file has (in record order); then, when
  // none has, of the first whose key without a "Jr." or the like it has. Empty when none.
  std::vector<const KnownPlayer*> find(const std::vector<std::string>& readings) const;

  // Whether the player file has the name (as stored) at the position.
  bool has(const std::string& name, int position) const;

 private:
  std::vector<KnownPlayer> players_;
  std::unordered_map<std::string, std::vector<size_t>> byKey_, byPlainKey_;
};

}  // namespace pn
