#pragma once
// The player rankings: the twenty best performances of one week, and over the whole season the
// forty best point scorers of each position and the forty leaders of each statistic. Each is
// built from the play file into a work file of fixed binary records (little-endian 16-bit
// numbers, 32-bit floats, blank-padded texts), which the ranking reports then print.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_state.h"
#include "store/dialogs.h"
#include "store/record_store.h"

namespace pn {

inline constexpr const char* kTopTwentyFile = "TOP20WK.RPT";
inline constexpr const char* kTopFortyPointsFile = "TOP40PT.RPT";
inline constexpr const char* kTopFortyStatsFile = "TOP40ST.RPT";
inline constexpr const char* kTopFortyStatsData = "TOP40ST.DAT";

inline constexpr int kTopTwentySlots = 20;
inline constexpr int kTopTwentyRecordSize = 58;
inline constexpr int kBlockRecords = 40;
inline constexpr int kRankRecordSize = 30;
inline constexpr int kRankedPositions = 18;
inline constexpr int kStatistics = 28;
inline constexpr int kStatValuesRecordSize = 4 * kStatistics;
// What the blocks of lower-is-better statistics start with: no player has been ranked there.
inline constexpr float kUnrankedLow = 999999.0f;

// The league answer of the ranking reports: 1 American, 2 National, 3 both.
namespace league_answer {
constexpr int American = 1, National = 2, Both = 3;
}
// The answer the league's draft-league setting stands for ("A", "N", anything else both).
int LeagueAnswerOf(const std::string& draftLeagues);
// Whether a player of league "AL" or "NL" is kept under the answer.
bool PassesLeague(int answer, const std::string& playerLeague);

// ---- Top Twenty of a week ------------------------------------------------------------------

struct TopTwentySlot {
  std::string name;
  int position = 0;
  int points = 0;  // 0: an empty slot
  std::string positionCode, teamName, league, franchiseName;
  bool operator==(const TopTwentySlot&) const = default;
};
using TopTwenty = std::array<TopTwentySlot, kTopTwentySlots>;

std::string EncodeTopTwenty(const TopTwenty& slots);
TopTwenty DecodeTopTwenty(std::string_view bytes);  // a short file leaves the rest empty

// Writes TOP20WK.RPT for the week (two digits): the twenty players with the most points in the
// week that pass the league's draft-league setting, best first; a later player takes slot 20
// only with strictly more points. False when the user aborted ("Abort Process") or a file could
// not be read (no file written).
bool BuildTopTwenty(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                    const std::string& weekText);
TopTwenty ReadTopTwenty(const RecordStore& store);

// ---- The forty best of each position and of each statistic --------------------------------

struct RankedPlayer {
  std::string name;
  std::string position;  // two digits
  float value = 0;       // season points, or the statistic's value
  int32_t offset = 0;    // statistics only: the byte offset of the player's values in TOP40ST.DAT
  bool operator==(const RankedPlayer&) const = default;
};
using RankBlock = std::array<RankedPlayer, kBlockRecords>;
// The 28 statistic values of one player, statistic k at [k - 1].
using StatValues = std::array<float, kStatistics>;

// Within the block, each run of exactly equal values is put in player-name order.
void OrderTiesByName(RankBlock& block);

// Statistics 3 (BB), 6 (L), 7 (HA), 9 (ERA), 11 (ER) and 26 (E) rank the lowest first.
bool LowerIsBetter(int statistic);
// The statistic's name: the system's own, or for 13, 14, 27 and 28 the user-defined play
// type's name ("" when it has none).
std::string StatisticName(const LeagueState& league, int statistic);

// Writes TOP40PT.RPT: per position 1 to 18 the forty players with the most points over the
// season. False when the user aborted ("ABORT PROCESS") or a file could not be read; the file
// then holds what was done.
bool BuildTopFortyPoints(RecordStore& store, Dialogs& dialogs, int leagueAnswer);
// Writes TOP40ST.RPT and TOP40ST.DAT: per statistic the forty leaders (a zero never ranks in a
// lower-is-better statistic) and every player's 28 season values. False when aborted or a file
// could not be read.
bool BuildTopFortyStats(RecordStore& store, Dialogs& dialogs, int leagueAnswer);

std::string EncodeRankBlocks(const std::vector<RankBlock>& blocks);
std::vector<RankBlock> DecodeRankBlocks(std::string_view bytes, int blocks);
std::vector<RankBlock> ReadTopFortyPoints(const RecordStore& store);  // 18 blocks
std::vector<RankBlock> ReadTopFortyStats(const RecordStore& store);   // 28 blocks
// TOP40ST.DAT whole, and the values at a byte offset of it (all 0 when it holds none there).
std::string ReadStatsData(const RecordStore& store);
StatValues StatValuesAt(std::string_view data, int32_t offset);

}  // namespace pn
