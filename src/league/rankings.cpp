/*
 * Builds the rankings from the play file, stores them as fixed-width binary records and reads them
 * back. Each build hands two callbacks to WalkPlayerGroups: one adds a play record to running
 * sums, the other runs when a player's consecutive records end, takes the sums, clears them for
 * the next player and offers the result to a table kept best first. The index walked must
 * therefore keep a player's records together. When the walk is over the tables are encoded and
 * written in one piece, and the readers decode them by position alone, so encoder and decoder must
 * agree on every offset.
 */
#include "league/rankings.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "league/league_files.h"
#include "league/players.h"
#include "league/play_fields.h"
#include "league/points.h"
#include "league/roster.h"
#include "league/schedule.h"
#include "league/week_play.h"
#include "platform/text.h"

namespace pn {
namespace {

constexpr int kNameWidth = 20;
constexpr int kProgressColours = 3;

// Cuts a longer text and fills a shorter one with blanks. It writes by index, so `out` must
// already reach to at + width.
void putText(std::string& out, size_t at, std::string_view text, size_t width) {
  for (size_t i = 0; i < width; ++i) out[at + i] = i < text.size() ? text[i] : ' ';
}
void put16(std::string& out, size_t at, int v) {
  // Clamped first, so that 40000 is stored as 32767 instead of wrapping to a negative number.
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, INT16_MIN, INT16_MAX)));
  out[at] = static_cast<char>(u & 0xFF);
  out[at + 1] = static_cast<char>(u >> 8);
}
void put32(std::string& out, size_t at, uint32_t u) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
// Stores the float's bit pattern, which getFloat turns back into exactly the same value.
void putFloat(std::string& out, size_t at, float v) { put32(out, at, std::bit_cast<uint32_t>(v)); }

std::string getText(std::string_view in, size_t at, size_t width) {
  // A field that would run past the end reads as empty. The blank padding is trimmed, so trailing
  // blanks do not survive a round trip.
  return at + width <= in.size() ? trimRight(std::string(in.substr(at, width))) : std::string();
}
int get16(std::string_view in, size_t at) {
  if (at + 2 > in.size()) return 0;
  // Each byte goes through uint8_t because a plain char of 0x80 or more may be negative and would
  // set the upper bits. The outer cast restores the sign: bytes FF FF give -1.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(in[at]) |
                                                    (static_cast<uint8_t>(in[at + 1]) << 8)));
}
uint32_t get32(std::string_view in, size_t at) {
  if (at + 4 > in.size()) return 0;
  uint32_t u = 0;
  // Runs from the highest byte down, the reverse of the order put32 writes.
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<uint8_t>(in[at + static_cast<size_t>(i)]);
  return u;
}
float getFloat(std::string_view in, size_t at) { return std::bit_cast<float>(get32(in, at)); }

// A file that cannot be opened gives an empty string, which the decoders turn into default
// records.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
bool writeWhole(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  // The outcome of the removal is ignored, as the open below truncates whatever is still there.
  std::filesystem::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the flush covers the open, the write and the flush together.
  return static_cast<bool>(out.flush());
}

// One player's run of consecutive play records (same name and position) in an index's order.
struct Group {
  std::string key;   // name (20) + position (2)
  std::string last;  // the text of its last record
};

// Walks the play records of index k whose keys begin with `prefix`, in key order, grouping the
// consecutive records of one player and position (the key's 22 characters from `nameAt`).
// `record` sees each record's text, `groupEnd` each finished group; Esc typed ahead asks
// `question` before each record. False when the user aborted or a record, the index or a
// look-up of the callbacks could not be read (the walk stops there).
template <class OnRecord, class OnGroup>
bool WalkPlayerGroups(RecordStore& store, Dialogs& dialogs, PlayIndex k, const std::string& prefix,
                      size_t nameAt, const std::string& question, int progressBox, OnRecord record,
                      OnGroup groupEnd) {
  const ReadFaultWatch faults(store);
  PlayFile plays(store, k);
  if (!plays.ok()) return true;
  // At least 1, so the progress total is not 0 when no record matches.
  const long total = std::max<long>(prefix.empty() ? plays.recordCount() : plays.countWithPrefix(k, prefix), 1);
  long done = 0;
  Group g;
  std::string text;
  int st = 0;
  for (Found e = prefix.empty() ? plays.first(k) : plays.seek(k, prefix);
       e.found && e.key.compare(0, prefix.size(), prefix) == 0; e = plays.next(k)) {
    if (dialogs.abortRequested(question) || faults.met()) return false;
    if (!store.readRecord(slot::PlayFile, e.record, text, st)) {
      if (ReadFailed(st)) return false;
      continue;
    }
    const std::string_view key = std::string_view(e.key).substr(nameAt, kNameWidth + 2);
    // The finished group is closed before the new player's first record reaches `record`. In the
    // other order that record would be added to the previous player's sums.
    if (key != g.key) {
      if (!g.key.empty()) groupEnd(g);
      g.key.assign(key);
    }
    record(text);
    // The swap keeps this record's text for groupEnd without copying it; `text` gets the old
    // buffer, which the next read fills.
    std::swap(g.last, text);
    if (++done % 64 == 0) dialogs.advanceProgress(progressBox, total, done);
  }
  // No later key closes the last group, so it is closed here; an empty key means that no record
  // was read.
  if (!g.key.empty()) groupEnd(g);
  dialogs.advanceProgress(progressBox, total, total);
  // Catches a fault that ended the loop or happened in the last groupEnd, after the test inside
  // the loop.
  return !faults.met();
}

std::string GroupName(const Group& g) { return trimRight(g.key.substr(0, kNameWidth)); }
int GroupPosition(const Group& g) { return FieldNumber(g.key.substr(kNameWidth, 2)); }

// A group's player record: the league, team and position code the reports show.
class PlayerLookup {
 public:
  explicit PlayerLookup(RecordStore& store) : players_(store, PlayerIndex::NamePosition) {}
  // The player record's league; the play record's when the player is not in the player file.
  std::string league(const Group& g, RecordStore& store) {
    const std::string key = player_key::NamePosition(store, GroupName(g), GroupPosition(g));
    const Found f = players_.find(PlayerIndex::NamePosition, key);
    int st = 0;
    // The key found is compared with the key asked for, so that another player's entry is not
    // taken for this one.
    if (f.found && f.key == key && store.readRecord(slot::PlayerFile, f.record, text_, st))
      return store.fieldText(text_, slot::PlayerFile, player_field::League);
    return trimRight(store.fieldText(g.last, slot::PlayFile, play_field::League));
  }

 private:
  PlayerFile players_;
  std::string text_;
};

// Puts `candidate` into a block sorted best first when it beats the last record strictly: after
// every record at least as good, so the one met first keeps its place.
void Rank(RankBlock& block, const RankedPlayer& candidate, bool lowerFirst) {
  // Strict in both directions: an equal value is not better, so it displaces nobody.
  auto better = [&](float a, float b) { return lowerFirst ? a < b : a > b; };
  // The last record is the one to beat, which turns most weak candidates away without a search.
  if (!better(candidate.value, block.back().value)) return;
  size_t at = 0;
  while (at < block.size() && !better(candidate.value, block[at].value)) ++at;
  // Moves the records from the end so that none is overwritten before it is copied; the last one
  // drops out. With 9, 7, 7, 5 ranked highest first, an 8 gives 9, 8, 7, 7, while another 7 goes
  // behind both and replaces the 5.
  for (size_t i = block.size() - 1; i > at; --i) block[i] = block[i - 1];
  block[at] = candidate;
}

}  // namespace

int LeagueAnswerOf(const std::string& d) {
  return d == "A" ? league_answer::American : d == "N" ? league_answer::National : league_answer::Both;
}

// A league text other than "AL" and "NL", such as a blank one, passes only when both leagues are
// wanted.
bool PassesLeague(int answer, const std::string& playerLeague) {
  if (answer == league_answer::American) return playerLeague == "AL";
  if (answer == league_answer::National) return playerLeague == "NL";
  return true;
}

// ---- Top Twenty ------------------------------------------------------------------------------

std::string EncodeTopTwenty(const TopTwenty& slots) {
  std::string out(static_cast<size_t>(kTopTwentySlots * kTopTwentyRecordSize), ' ');
  for (size_t i = 0; i < slots.size(); ++i) {
    const TopTwentySlot& s = slots[i];
    const size_t at = i * kTopTwentyRecordSize;
    // The offsets follow from the widths: 20 + 2 + 2 + 2 + 10 + 2 + 20 = 58 bytes, the record
    // size. A changed width shifts everything after it, here and in DecodeTopTwenty.
    putText(out, at, s.name, 20);
    put16(out, at + 20, s.position);
    put16(out, at + 22, s.points);
    putText(out, at + 24, s.positionCode, 2);
    putText(out, at + 26, s.teamName, 10);
    putText(out, at + 36, s.league, 2);
    putText(out, at + 38, s.franchiseName, 20);
  }
  return out;
}

TopTwenty DecodeTopTwenty(std::string_view in) {
  TopTwenty slots{};
  for (size_t i = 0; i < slots.size(); ++i) {
    const size_t at = i * kTopTwentyRecordSize;
    // A record cut off at the end is dropped as a whole, not filled in part.
    if (at + kTopTwentyRecordSize > in.size()) break;
    TopTwentySlot& s = slots[i];
    s.name = getText(in, at, 20);
    s.position = get16(in, at + 20);
    s.points = get16(in, at + 22);
    s.positionCode = getText(in, at + 24, 2);
    s.teamName = getText(in, at + 26, 10);
    s.league = getText(in, at + 36, 2);
    s.franchiseName = getText(in, at + 38, 20);
  }
  return slots;
}

bool BuildTopTwenty(RecordStore& store, Dialogs& dialogs, const LeagueState& L,
                    const std::string& weekText) {
  const int box = dialogs.progressWindow("Creating Top Twenty Players Report", kProgressColours, true);
  // Empty slots hold 0 points, so a player needs more than 0 to enter the table.
  TopTwenty slots{};
  const int answer = LeagueAnswerOf(L.draftLeagues);
  PlayerLookup players(store);
  TeamFile teams(store, TeamIndex::Code);
  const PlayFields amounts(store);
  // Lives outside the callbacks to carry the sum from record to record; the group callback must
  // reset it.
  Currency points;
  // The index key starts with the week's two digits, which serve as the prefix, so the name begins
  // at character 2.
  const bool done = WalkPlayerGroups(
      store, dialogs, PlayIndex::WeekPlayer, TwoDigits(FieldNumber(weekText)), 2, "Abort Process", box,
      [&](const std::string& text) {
        for (int t = 1; t <= kPlayTypes; ++t)
          points = AddPoints(points, amounts.points(text, t));
      },
      [&](const Group& g) {
        const long sum = static_cast<long>(points.whole());
        // Cleared before the return below; otherwise the points of a player who is passed over
        // would count for the next one.
        points = Currency();
        // The points are compared first, so the player file is searched only for someone who would
        // get a slot.
        if (sum <= slots.back().points || !PassesLeague(answer, players.league(g, store))) return;
        auto field = [&](int f) { return trimRight(store.fieldText(g.last, slot::PlayFile, f)); };
        TopTwentySlot s;
        s.name = GroupName(g);
        s.position = GroupPosition(g);
        s.points = static_cast<int>(sum);
        s.positionCode = field(play_field::PositionCode);
        s.teamName = teams.nameForCode(field(play_field::TeamCode));
        s.league = field(play_field::League);
        const int f = FieldNumber(field(play_field::Franchise));
        // A franchise number below 1 leaves the name blank without a look-up.
        s.franchiseName = f >= 1 ? trimRight(FranchiseNameOf(L, f)) : "";
        // The weakest slot is given up. After the sort the last slot is again the score to beat.
        slots.back() = s;
        // Best first; among equal points the one met first stays ahead.
        std::stable_sort(slots.begin(), slots.end(),
                         [](const TopTwentySlot& a, const TopTwentySlot& b) { return a.points > b.points; });
      });
  dialogs.closeWindow(box);
  // Returns before the write, so an earlier report file stays as it was.
  if (!done) return false;
  return writeWhole(store.path(kTopTwentyFile), EncodeTopTwenty(slots));
}

TopTwenty ReadTopTwenty(const RecordStore& store) { return DecodeTopTwenty(readWhole(store.path(kTopTwentyFile))); }

// ---- Top forty -------------------------------------------------------------------------------

void OrderTiesByName(RankBlock& block) {
  // Each pass takes one run of equal values from i up to j. In 9, 7, 7, 5 only records 1 and 2 are
  // sorted, so no record leaves its run and the ranking by value holds.
  for (size_t i = 0; i < block.size();) {
    size_t j = i + 1;
    while (j < block.size() && block[j].value == block[i].value) ++j;
    if (j - i > 1)
      std::stable_sort(block.begin() + static_cast<long>(i), block.begin() + static_cast<long>(j),
                       [](const RankedPlayer& a, const RankedPlayer& b) {
                         // Compared as blank-filled texts of 20 characters, the form in which the
                         // names are stored.
                         return padRight(a.name, kNameWidth) < padRight(b.name, kNameWidth);
                       });
    i = j;
  }
}

bool LowerIsBetter(int k) { return k == 3 || k == 6 || k == 7 || k == 9 || k == 11 || k == 26; }

std::string StatisticName(const LeagueState& L, int k) {
  static const char* const kNames[kStatistics + 1] = {
      "",    "IP", "K",  "BB", "SV", "W",  "L",  "HA", "SO",    "ERA", "CG", "ER", "NH", "", "",
      "AVG", "AB", "1B", "2B", "3B", "HR", "GS", "SB", "Walks", "RBI", "RS", "E",  "",   ""};
  // Tested before either table is indexed.
  if (k < 1 || k > kStatistics) return "";
  // The fixed table holds empty names at these numbers, so the league's own names must be taken
  // first.
  if (UserDefinedPlayType(k)) return trimRight(L.playTypeNames[static_cast<size_t>(k)]);
  return kNames[k];
}

std::string EncodeRankBlocks(const std::vector<RankBlock>& blocks) {
  std::string out(blocks.size() * kBlockRecords * kRankRecordSize, '\0');
  size_t at = 0;
  for (const RankBlock& b : blocks)
    for (const RankedPlayer& r : b) {
      // A record is 20 + 2 + 4 + 4 = 30 bytes. Block and rank are not stored: record r of block b,
      // both from 0, starts at (b x 40 + r) x 30.
      putText(out, at, r.name, 20);
      putText(out, at + 20, r.position, 2);
      putFloat(out, at + 22, r.value);
      put32(out, at + 26, static_cast<uint32_t>(r.offset));
      at += kRankRecordSize;
    }
  return out;
}

std::vector<RankBlock> DecodeRankBlocks(std::string_view in, int count) {
  std::vector<RankBlock> blocks(static_cast<size_t>(count));
  size_t at = 0;
  for (RankBlock& b : blocks)
    for (RankedPlayer& r : b) {
      if (at + kRankRecordSize <= in.size()) {
        r.name = getText(in, at, 20);
        r.position = getText(in, at + 20, 2);
        r.value = getFloat(in, at + 22);
        r.offset = static_cast<int32_t>(get32(in, at + 26));
      }
      // Advances even when the record was missing, so the remaining records keep their defaults
      // and the caller gets `count` blocks from a short or empty file too.
      at += kRankRecordSize;
    }
  return blocks;
}

bool BuildTopFortyPoints(RecordStore& store, Dialogs& dialogs, int answer) {
  // Values start at 0, so only a player with more than 0 points is ranked; position "00" marks a
  // place nobody has taken.
  std::vector<RankBlock> blocks(kRankedPositions);
  for (RankBlock& b : blocks)
    for (RankedPlayer& r : b) r.position = "00";
  const std::string path = store.path(kTopFortyPointsFile);
  // Puts empty tables in place of an earlier ranking before the long walk starts; the write at the
  // end replaces them.
  writeWhole(path, EncodeRankBlocks(blocks));
  const int box = dialogs.progressWindow("Calculating Top 40 Points Report", kProgressColours, true);
  PlayerLookup players(store);
  const PlayFields amounts(store);
  Currency points;
  // The empty prefix takes in the whole file. The key begins with name and position, so all weeks
  // of a player form one group and the name is at character 0.
  const bool done = WalkPlayerGroups(
      store, dialogs, PlayIndex::NamePositionWeek, "", 0, "ABORT PROCESS", box,
      [&](const std::string& text) {
        for (int t = 1; t <= kPlayTypes; ++t)
          points = AddPoints(points, amounts.points(text, t));
      },
      [&](const Group& g) {
        const float sum = static_cast<float>(points.whole());
        points = Currency();
        const int p = GroupPosition(g);
        // The position test also guards the block index below, and it comes first to spare the
        // league look-up.
        if (p < 1 || p > kRankedPositions || !PassesLeague(answer, players.league(g, store))) return;
        Rank(blocks[static_cast<size_t>(p - 1)], {GroupName(g), TwoDigits(p), sum, 0}, false);
      });
  dialogs.closeWindow(box);
  // Rank leaves tied players in the order they were met; name order is applied once, after a
  // complete walk.
  if (done)
    for (RankBlock& b : blocks) OrderTiesByName(b);
  const bool written = writeWhole(path, EncodeRankBlocks(blocks));
  return done && written;
}

bool BuildTopFortyStats(RecordStore& store, Dialogs& dialogs, int answer) {
  std::vector<RankBlock> blocks(kStatistics);
  // The start value must lose to real results: 999999 where low is good, so that an ERA of 4.5
  // beats it, and 0 elsewhere, so that only values above 0 rank.
  for (int k = 1; k <= kStatistics; ++k)
    for (RankedPlayer& r : blocks[static_cast<size_t>(k - 1)]) r.value = LowerIsBetter(k) ? kUnrankedLow : 0;
  const std::string path = store.path(kTopFortyStatsFile), dataPath = store.path(kTopFortyStatsData);
  std::error_code ec;
  // Offsets in the tables refer to the values file of the same run, so the old one goes before new
  // tables are written.
  std::filesystem::remove(dataPath, ec);
  writeWhole(path, EncodeRankBlocks(blocks));
  const int box = dialogs.progressWindow("Calculating Top 40 Status Report", kProgressColours, true);
  PlayerLookup players(store);
  const PlayFields amounts(store);
  PlayAmounts sums{};
  std::string values;  // TOP40ST.DAT
  const bool done = WalkPlayerGroups(
      store, dialogs, PlayIndex::NamePositionWeek, "", 0, "ABORT PROCESS", box,
      [&](const std::string& text) {
        for (int t = 1; t <= kPlayTypes; ++t) {
          const Currency q = amounts.quantity(text, t);
          // Innings need their own addition: a plain sum of 5.2 and 3.2 would give 8.4 instead of
          // 9.1.
          sums[static_cast<size_t>(t)] =
              t == play_type::InningsPitched ? AddInnings(sums[static_cast<size_t>(t)], q) : sums[static_cast<size_t>(t)] + q;
        }
      },
      [&](const Group& g) {
        // Overwrites the ERA and batting average elements, where the loop above merely added up
        // weekly figures, with values worked out from the season's sums.
        PLAYAMNT(sums);
        // Copied and cleared before the league test, so a rejected player leaves nothing in the
        // sums.
        PlayAmounts group = sums;
        sums = PlayAmounts{};
        if (!PassesLeague(answer, players.league(g, store))) return;
        // Taken before the append, so it marks the start of this player's 112 bytes; the third
        // player kept gets 224. Players rejected by the league test take no space.
        const auto offset = static_cast<int32_t>(values.size());
        values.append(kStatValuesRecordSize, '\0');
        RankedPlayer r{GroupName(g), TwoDigits(GroupPosition(g)), 0, offset};
        for (int k = 1; k <= kStatistics; ++k) {
          r.value = static_cast<float>(group[static_cast<size_t>(k)].toDouble());
          putFloat(values, static_cast<size_t>(offset) + 4 * static_cast<size_t>(k - 1), r.value);
          const bool low = LowerIsBetter(k);
          // Comes after the value has been stored, so the zero still appears in the values file
          // and is only kept out of the ranking.
          if (low && r.value == 0) continue;  // nothing allowed is no record in a lower-is-better statistic
          Rank(blocks[static_cast<size_t>(k - 1)], r, low);
        }
      });
  dialogs.closeWindow(box);
  if (done)
    for (RankBlock& b : blocks) OrderTiesByName(b);
  // The values are written first, and the tables only when that succeeded; otherwise the tables
  // could hold offsets into values that were not saved.
  const bool written = writeWhole(dataPath, values) && writeWhole(path, EncodeRankBlocks(blocks));
  return done && written;
}

std::vector<RankBlock> ReadTopFortyPoints(const RecordStore& store) {
  return DecodeRankBlocks(readWhole(store.path(kTopFortyPointsFile)), kRankedPositions);
}

std::vector<RankBlock> ReadTopFortyStats(const RecordStore& store) {
  return DecodeRankBlocks(readWhole(store.path(kTopFortyStatsFile)), kStatistics);
}

std::string ReadStatsData(const RecordStore& store) { return readWhole(store.path(kTopFortyStatsData)); }

StatValues StatValuesAt(std::string_view data, int32_t offset) {
  StatValues v{};
  // The negative test comes first because the cast would turn a negative offset into a huge one.
  // All 112 bytes must lie inside the data, or the zeros are returned.
  if (offset < 0 || static_cast<size_t>(offset) + kStatValuesRecordSize > data.size()) return v;
  for (int k = 0; k < kStatistics; ++k)
    v[static_cast<size_t>(k)] = getFloat(data, static_cast<size_t>(offset) + 4 * static_cast<size_t>(k));
  return v;
}

}  // namespace pn
