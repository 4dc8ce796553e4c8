#pragma once
// The per-franchise weekly totals that most reports read: each franchise's starting and
// non-starting points week by week, its division, and the standings fields that the standings
// computation fills in. Built from the play file's records and kept between visits in the
// totals cache "FRANINFO." + week.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/league_state.h"
#include "store/dialogs.h"
#include "store/record_store.h"

namespace pn {

inline constexpr int kTotalsWeeks = 26;
// One franchise's record as the cache file stores it.
inline constexpr int kFranchiseTotalsRecordSize = 138;

// In memory every sum is 32-bit: a season of big scores passes the 16 bits the cache file has
// room for, and a wrapped total would give wrong standings.
struct FranchiseTotals {
  int32_t franchise = 0;
  std::array<int32_t, kTotalsWeeks + 1> starting{};     // week 1..26; element 0 unused
  std::array<int32_t, kTotalsWeeks + 1> nonStarting{};  // week 1..26; element 0 unused
  int32_t pointsFor = 0;       // starting points, weeks 1 to the ending week
  int32_t nonStartingSum = 0;  // non-starting points, weeks 1 to the ending week
  int32_t division = 0;        // 1..8, 0 = in no division
  int32_t wins = 0, losses = 0, ties = 0;
  float winningPercentage = 0;  // 0 to 1
  int32_t pointsAgainst = 0;
  int32_t tieBreakPoints = 0;   // a copy of points for, the tie-break key
  int32_t divisionWins = 0, divisionLosses = 0, divisionTies = 0;  // against the same division
  int32_t otherWins = 0, otherLosses = 0, otherTies = 0;           // against other divisions

  bool operator==(const FranchiseTotals&) const = default;
};

// Element f belongs to franchise f (1..FranchiseCount); element 0 exists and is unused.
using FranchiseTotalsTable = std::vector<FranchiseTotals>;

// The 138-byte record: 16-bit little-endian numbers, the percentage a 32-bit float at offset
// 118. False (nothing written) when a value does not fit 16 bits.
bool EncodeFranchiseTotals(const FranchiseTotals& totals, uint8_t* out);
FranchiseTotals DecodeFranchiseTotals(const uint8_t* bytes);

// "FRANINFO." + the week without leading zeros ("FRANINFO.7").
std::string TotalsCacheName(int week);

// The cache file ends after its records with a check of 8 bytes: a 64-bit FNV-1a hash,
// little-endian, of the records and of the play data file's size and stamp (both 64-bit
// little-endian) when the cache was written. A cache of other bytes, or made from another play
// file of the same stamp, does not match and is rebuilt; one without the check too.
inline constexpr int kTotalsCheckSize = 8;

// The cache file's bytes for the table (elements 0 to the last), its check made for the play
// data file at `playData` as it is now. False when a value does not fit 16 bits or the play data
// file cannot be looked at.
bool EncodeTotalsCache(const FranchiseTotalsTable& table, const std::string& playData, std::string& bytes);

// The first division (1..8) whose member list (two-digit franchise numbers) holds the
// franchise's number at an odd character position; a match straddling two entries is none.
int DivisionOfFranchise(const std::vector<std::string>& members, int franchise);

// Builds the table for weeks `first` to `last`: from the totals cache of `last` when its stamp
// equals the play file's to the second and its check matches, otherwise from the play records ("Reading All Player
// Records", Esc asks "ABORT PROCESS"), then writes the cache with the play file's stamp. A table
// whose numbers do not fit the cache's 16 bits is not cached (it is rebuilt on each visit).
// False when the user aborted the rebuild or a file could not be read (the store has said so; no
// cache written, the table not to be shown).
bool LoadFranchiseTotals(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                         FranchiseTotalsTable& table, int first, int last);

}  // namespace pn
