#include "league/franchise_totals.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "league/currency.h"
#include "league/divisions.h"
#include "league/play_fields.h"
#include "league/roster.h"
#include "league/settings.h"
#include "platform/file_stamp.h"
#include "platform/input_file.h"

namespace pn {
namespace {

constexpr int kFirstPointsField = 35, kLastPointsField = 62;

// The fields after the weekly points start here, two bytes each; the percentage takes 118-121.
constexpr int kOffsetPointsFor = 106;
constexpr int kOffsetPercentage = 118;

bool fits16(int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

void put16(uint8_t* out, int offset, int32_t v) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  out[offset] = static_cast<uint8_t>(u & 0xFF);
  out[offset + 1] = static_cast<uint8_t>(u >> 8);
}

int32_t get16(const uint8_t* in, int offset) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[offset] | (in[offset + 1] << 8)));
}

// The fields after the weekly points, one per two bytes from offset 106 to 136.
std::array<int32_t*, 16> tailFields(FranchiseTotals& t) {
  return {&t.pointsFor, &t.nonStartingSum, &t.division, &t.wins, &t.losses, &t.ties,
          nullptr, nullptr,  // the percentage, a float at 118
          &t.pointsAgainst, &t.tieBreakPoints, &t.divisionWins, &t.divisionLosses,
          &t.divisionTies, &t.otherWins, &t.otherLosses, &t.otherTies};
}

// A points field as a whole number: its value rounded, halves to the even neighbour. Whole
// numbers, what the scoring writes, are read directly.
int64_t roundedPoints(std::string_view text) {
  // One look at each character for a whole number between blanks.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  const bool negative = i < text.size() && text[i] == '-';
  size_t digits = 0;
  int64_t v = 0;
  for (size_t d = i + (negative ? 1 : 0); d < text.size() && text[d] >= '0' && text[d] <= '9'; ++d, ++digits)
    if (digits < 9) v = v * 10 + (text[d] - '0');
  size_t end = i + (negative ? 1 : 0) + digits;
  while (end < text.size() && text[end] == ' ') ++end;
  if (end == text.size() && digits <= 9) return negative ? -v : v;
  const int64_t units = Currency::fromText(text).units();
  const int64_t scale = Currency::kScale;
  int64_t whole = units / scale, rest = units % scale;
  if (rest < 0) {
    rest += scale;
    --whole;
  }
  if (rest * 2 > scale || (rest * 2 == scale && (whole % 2) != 0)) ++whole;
  return whole;
}

// The check of a cache's records (kTotalsCheckSize): nothing when the play data file cannot be
// looked at, so that no cache counts without one.
std::optional<uint64_t> cacheCheck(std::string_view records, const std::string& playData) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(playData, ec);
  const auto stamp = FileStamp(playData);
  if (ec || !stamp) return std::nullopt;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
  auto add = [&hash](uint8_t b) { hash = (hash ^ b) * 1099511628211ull; };
  for (char c : records) add(static_cast<uint8_t>(c));
  for (uint64_t v : {static_cast<uint64_t>(size), static_cast<uint64_t>(*stamp)})
    for (int i = 0; i < 8; ++i) add(static_cast<uint8_t>(v >> (8 * i)));
  return hash;
}

std::string checkBytes(uint64_t check) {
  std::string out(kTotalsCheckSize, '\0');
  for (int i = 0; i < kTotalsCheckSize; ++i) out[static_cast<size_t>(i)] = static_cast<char>(check >> (8 * i));
  return out;
}

// Read only, and only a regular file of the size the league's franchises give.
bool readCache(const std::string& path, const std::string& playData, int franchises,
               FranchiseTotalsTable& table) {
  const size_t records = static_cast<size_t>(kFranchiseTotalsRecordSize) * (franchises + 1);
  std::string bytes, why;
  size_t size = 0;
  // A cache made for another franchise count is no cache of this league.
  if (!ReadInputStart(path, records + kTotalsCheckSize, bytes, why, &size) ||
      size != records + kTotalsCheckSize)
    return false;
  const std::string_view recordBytes = std::string_view(bytes).substr(0, records);
  const auto check = cacheCheck(recordBytes, playData);
  if (!check || bytes.compare(records, kTotalsCheckSize, checkBytes(*check)) != 0) return false;
  table.assign(static_cast<size_t>(franchises) + 1, FranchiseTotals{});
  for (int f = 0; f <= franchises; ++f)
    table[static_cast<size_t>(f)] = DecodeFranchiseTotals(
        reinterpret_cast<const uint8_t*>(bytes.data()) + kFranchiseTotalsRecordSize * f);
  return true;
}

void writeCache(const std::string& path, const std::string& playData,
                const FranchiseTotalsTable& table) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::string bytes;
  if (!EncodeTotalsCache(table, playData, bytes)) return;  // too big for the file: rebuilt on each visit
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      out.close();
      std::filesystem::remove(path, ec);
      return;
    }
  }
  const auto stamp = FileStamp(playData);
  // Without the play file's stamp the cache could pass for valid later: keep none.
  if (!stamp || !SetFileStamp(path, *stamp)) std::filesystem::remove(path, ec);
}

void finish(RecordStore& store, const LeagueState& league, FranchiseTotalsTable& table, int last) {
  const std::vector<std::string> members = DivisionMembers(store, league);
  for (size_t f = 1; f < table.size(); ++f) {
    FranchiseTotals& t = table[f];
    t.franchise = static_cast<int32_t>(f);
    t.division = DivisionOfFranchise(members, static_cast<int>(f));
    t.pointsFor = t.nonStartingSum = 0;
    for (int w = 1; w <= last && w <= kTotalsWeeks; ++w) {
      t.pointsFor += t.starting[static_cast<size_t>(w)];
      t.nonStartingSum += t.nonStarting[static_cast<size_t>(w)];
    }
  }
}

}  // namespace

bool EncodeFranchiseTotals(const FranchiseTotals& totals, uint8_t* out) {
  FranchiseTotals t = totals;
  std::memset(out, 0, kFranchiseTotalsRecordSize);
  if (!fits16(t.franchise)) return false;
  put16(out, 0, t.franchise);
  for (int w = 1; w <= kTotalsWeeks; ++w) {
    const int32_t s = t.starting[static_cast<size_t>(w)], n = t.nonStarting[static_cast<size_t>(w)];
    if (!fits16(s) || !fits16(n)) return false;
    put16(out, 2 + 2 * (w - 1), s);
    put16(out, 54 + 2 * (w - 1), n);
  }
  const auto tail = tailFields(t);
  for (size_t i = 0; i < tail.size(); ++i) {
    if (!tail[i]) continue;
    if (!fits16(*tail[i])) return false;
    put16(out, kOffsetPointsFor + 2 * static_cast<int>(i), *tail[i]);
  }
  std::memcpy(out + kOffsetPercentage, &t.winningPercentage, sizeof(float));
  return true;
}

FranchiseTotals DecodeFranchiseTotals(const uint8_t* in) {
  FranchiseTotals t;
  t.franchise = get16(in, 0);
  for (int w = 1; w <= kTotalsWeeks; ++w) {
    t.starting[static_cast<size_t>(w)] = get16(in, 2 + 2 * (w - 1));
    t.nonStarting[static_cast<size_t>(w)] = get16(in, 54 + 2 * (w - 1));
  }
  const auto tail = tailFields(t);
  for (size_t i = 0; i < tail.size(); ++i)
    if (tail[i]) *tail[i] = get16(in, kOffsetPointsFor + 2 * static_cast<int>(i));
  std::memcpy(&t.winningPercentage, in + kOffsetPercentage, sizeof(float));
  return t;
}

std::string TotalsCacheName(int week) { return "FRANINFO." + std::to_string(week); }

bool EncodeTotalsCache(const FranchiseTotalsTable& table, const std::string& playData, std::string& bytes) {
  bytes.assign(table.size() * kFranchiseTotalsRecordSize, '\0');
  for (size_t f = 0; f < table.size(); ++f)
    if (!EncodeFranchiseTotals(table[f], reinterpret_cast<uint8_t*>(bytes.data()) + kFranchiseTotalsRecordSize * f))
      return false;
  const auto check = cacheCheck(bytes, playData);
  if (!check) return false;
  bytes += checkBytes(*check);
  return true;
}

int DivisionOfFranchise(const std::vector<std::string>& members, int franchise) {
  const std::string number = TwoDigits(franchise);
  for (size_t d = 0; d < members.size() && d < 8; ++d)
    for (size_t i = 0; i + 1 < members[d].size(); i += 2)
      if (members[d].compare(i, 2, number) == 0) return static_cast<int>(d) + 1;
  return 0;
}

bool LoadFranchiseTotals(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                         FranchiseTotalsTable& table, int first, int last) {
  const int franchises = league.franchiseCount;
  const ReadFaultWatch faults(store);  // the division members' look-ups too
  const std::string cache = store.path(TotalsCacheName(last));
  const std::string playData = store.path(store.entry(slot::PlayFile).dataFileName());
  const auto cacheStamp = FileStamp(cache), playStamp = FileStamp(playData);
  if (cacheStamp && playStamp && *cacheStamp == *playStamp && readCache(cache, playData, franchises, table)) {
    finish(store, league, table, last);
    return !faults.met();
  }

  table.assign(static_cast<size_t>(franchises) + 1, FranchiseTotals{});
  const int box = dialogs.progressWindow("Reading All Player Records", 3, true);
  bool aborted = false;
  // One pass over the play file in record order: a record counts for the week and franchise its
  // index-1 key begins with, as a walk of that index under each week and franchise would find it.
  PlayFields fields(store);
  const CatalogueEntry& layout = store.entry(slot::PlayFile);
  std::vector<std::pair<size_t, size_t>> points;  // where each points field is
  for (int field = kFirstPointsField; field <= kLastPointsField && field <= layout.fieldCount(); ++field)
    points.emplace_back(layout.starts[static_cast<size_t>(field)] - 1, layout.widths[static_cast<size_t>(field)]);
  const int lastWeek = std::min(last, kTotalsWeeks);
  const long total = store.recordCount(slot::PlayFile);
  int32_t counted = 0;
  int st = 0;
  const bool read = store.scanLiveRecords(slot::PlayFile, [&](int32_t record, std::string_view text) {
    if (record % RecordStore::kScanProgressStep == 0) dialogs.advanceProgress(box, total, record);
    int w = 0, f = 0;
    if (!fields.weekAndFranchise(text, w, f) || w < first || w > lastWeek || f < 1 || f > franchises) return true;
    if (counted++ % RecordStore::kScanProgressStep == 0 && dialogs.abortRequested("ABORT PROCESS")) {
      aborted = true;
      return false;
    }
    int64_t sum = 0;
    for (const auto& [start, width] : points)
      if (start < text.size()) sum += roundedPoints(text.substr(start, width));
    const bool starting = fields.field(text, play_field::Status) == lineup_status::Starting;
    FranchiseTotals& t = table[static_cast<size_t>(f)];
    (starting ? t.starting : t.nonStarting)[static_cast<size_t>(w)] += static_cast<int32_t>(sum);
    return true;
  }, st);
  finish(store, league, table, last);
  // A play file that could not be read leaves no cache to pass for its totals, and no totals
  // for a report or a screen to show.
  const bool whole = read && !faults.met();
  if (!aborted && whole) writeCache(cache, playData, table);
  dialogs.closeWindow(box);
  return !aborted && whole;
}

}  // namespace pn
