#pragma once
// The demo league's weekly statistics, as the statistics service would deliver them: one
// week-play record per player who played, with figures that fit his position, made from a seeded
// generator so that every run writes the same files.
#include <string>
#include <vector>

#include "store/record_store.h"

namespace pn {

// One player of the statistics: the player file's data (or an invented player's).
struct DemoPlayer {
  std::string name, positionCode, team, league, teamCode;
  int position = 0;
  int index = 0;  // a number of his own, for his share of the generator
};

// Players the shipped player file does not know, in every week's file (the unmatched flow).
std::vector<DemoPlayer> DemoUnknownPlayers();

// The week-play records (506 characters each) of the players for the week; a player sits out a
// week now and then. The record layout is the week play file's (slot 10 of the store).
std::vector<std::string> DemoWeekRecords(const RecordStore& store, const std::vector<DemoPlayer>& players,
                                         int week);

}  // namespace pn
