#include "league/franchise_totals.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "league/currency.h"
#include "league/divisions.h"
#include "league/roster.h"
#include "league/settings.h"
#include "platform/file_stamp.h"
#include "store/scoped_open.h"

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
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return 0;
  const bool negative = text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (!digits.empty() && digits.size() <= 9 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
    int64_t v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return negative ? -v : v;
  }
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

bool readCache(const std::string& path, int franchises, FranchiseTotalsTable& table) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A cache made for another franchise count is no cache of this league.
  if (bytes.size() != static_cast<size_t>(kFranchiseTotalsRecordSize) * (franchises + 1)) return false;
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
  std::string bytes(table.size() * kFranchiseTotalsRecordSize, '\0');
  for (size_t f = 0; f < table.size(); ++f)
    if (!EncodeFranchiseTotals(table[f], reinterpret_cast<uint8_t*>(bytes.data()) +
                                             kFranchiseTotalsRecordSize * f))
      return;  // too big for the file: rebuilt on each visit instead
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
  const std::string cache = store.path(TotalsCacheName(last));
  const std::string playData = store.path(store.entry(slot::PlayFile).dataFileName());
  const auto cacheStamp = FileStamp(cache), playStamp = FileStamp(playData);
  if (cacheStamp && playStamp && *cacheStamp == *playStamp && readCache(cache, franchises, table)) {
    finish(store, league, table, last);
    return true;
  }

  table.assign(static_cast<size_t>(franchises) + 1, FranchiseTotals{});
  const int box = dialogs.progressWindow("Reading All Player Records", 3, true);
  bool aborted = false;
  {
    ScopedOpen open(store, slot::PlayFile, play_index::WeekFranchiseStatusName);
    const int k = play_index::WeekFranchiseStatusName;
    const int weeks = std::max(1, last - first + 1);
    for (int w = first; open.ok() && !aborted && w <= last && w <= kTotalsWeeks; ++w) {
      for (int f = 1; !aborted && f <= franchises; ++f) {
        const std::string prefix = TwoDigits(w) + TwoDigits(f);
        FranchiseTotals& t = table[static_cast<size_t>(f)];
        for (Found e = store.seekKey(slot::PlayFile, k, prefix); e.key.compare(0, 4, prefix) == 0;
             e = store.nextEntry(slot::PlayFile, k)) {
          if (dialogs.abortRequested("ABORT PROCESS")) {
            aborted = true;
            break;
          }
          std::string text;
          int st = 0;
          if (!store.readRecord(slot::PlayFile, e.record, text, st)) continue;
          int64_t sum = 0;
          const CatalogueEntry& layout = store.entry(slot::PlayFile);
          for (int field = kFirstPointsField; field <= kLastPointsField; ++field) {
            const auto start = static_cast<size_t>(layout.starts[static_cast<size_t>(field)] - 1);
            if (start < text.size())
              sum += roundedPoints(std::string_view(text).substr(start, static_cast<size_t>(layout.widths[static_cast<size_t>(field)])));
          }
          const bool starting =
              store.fieldText(text, slot::PlayFile, play_field::Status) == lineup_status::Starting;
          (starting ? t.starting : t.nonStarting)[static_cast<size_t>(w)] += static_cast<int32_t>(sum);
        }
      }
      dialogs.advanceProgress(box, weeks, w - first + 1);
    }
  }
  finish(store, league, table, last);
  if (!aborted) writeCache(cache, playData, table);
  dialogs.closeWindow(box);
  return !aborted;
}

}  // namespace pn
