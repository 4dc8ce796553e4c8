#pragma once
// One record of a week's download file as the statistics service delivers it: the player's
// delivered data and his quantities, counts written where they are not zero, ERA with innings
// and AVG with at-bats. The demo league's statistics and the CSV import both write through it,
// so their files agree byte for byte.
#include <string>

#include "league/points.h"
#include "store/record_store.h"

namespace pn {

struct DownloadPlayer {
  std::string name;          // "LAST, First"
  std::string positionCode;
  std::string team;          // team name, blank when unknown
  std::string league;        // "AL", "NL" or blank
  std::string teamCode;
  int position = 0;
};

// The 506-character record (flag byte blank) of the week play layout (slot 10 of the store).
// The quantities are taken as given (the user-defined play types too): ERA and AVG are set by
// the caller (PLAYAMNT).
std::string DownloadRecord(const RecordStore& store, const DownloadPlayer& player,
                           const PlayAmounts& quantities);

}  // namespace pn
