#pragma once
// The shipped data, read from the embedded text sources of data/ into the catalogue, the records
// of "DEFINE.DAT" and the field arrays of every data file shipped with records.
#include <array>
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/record_store.h"

namespace pn {

class System;

struct PositionDef {
  std::string code, name;
  int draft = 0, start = 0;
};

struct PlayTypeDef {
  std::string name;
  int decimals = 0;
};

struct Shipment {
  FileTable catalogue;                      // as shipped, field widths set
  std::vector<std::string> define;          // DEFINE.DAT records 1..n, 126 characters each; [0] unused
  std::array<PositionDef, 19> positions{};  // 1..18
  std::array<PlayTypeDef, 31> playTypes{};  // 1..30
  std::vector<Fields> teams, players, points, divisions;
};

// The last record of "DEFINE.DAT" that the system uses (the standard play-type names end there).
constexpr int kDefineRecords = 300;

// Reads every source. The random tags of the player and point-assignment records come from the
// system's random numbers. False with a message naming the source and line at fault.
bool readShipment(System& system, Shipment& out, std::string& error);

}  // namespace pn
