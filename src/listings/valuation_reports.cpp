/*
 * Prints two listings of players with their dollar values and builds the work file that orders one
 * of them. The drafted listing reads the week's play records franchise by franchise, looks up each
 * player's value and sets two franchises side by side. The free agent listing follows either the
 * name index of the player file or the ranking file, leaving out players who have a play record in
 * the week. The ranking supplies only the order of names; printed values are read again from the
 * player records, so it has to be built before the position order is printed.
 */
#include "listings/valuation_reports.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "league/currency.h"
#include "league/league_files.h"
#include "league/schedule.h"
#include "listings/franchise_list.h"
#include "listings/listing_frame.h"
#include "platform/text.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_text.h"

namespace pn {
namespace {

constexpr int kWidth = 132;
constexpr int kProgressColours = 3;
constexpr int kPositions = 9;
// 20 name bytes and 4 value bytes. Writer and reader both work out their offsets from this, so the
// layout must change in both together.
constexpr int kRecordBytes = 24;
// A player with his value; in position order without the position. Headings that do not stand
// over cells of their own end the tables.
const ReportColumns kValueColumns{{1, 0, Align::Left, "Player"}, {24, 0, Align::Left},
                                  {29, 0, Align::Left, "MLB Team   / Lg"}, {42, 0, Align::Left},
                                  {47, 11, Align::Right, "Value"}, {23, 0, Align::Left, "Posn"}};
const ReportColumns kPositionValueColumns{{1, 0, Align::Left, "Player"}, {23, 0, Align::Left, "MLB Team   / Lg"},
                                          {36, 0, Align::Left}, {41, 11, Align::Right, "Value"}};
// Index of the "Value" entry in kValueColumns; it has to follow if columns are inserted before it.
constexpr size_t kValue = 4;
// Added to the column positions for the right-hand player. The values then end at 67 + 57 = 124,
// 69 + 57 = 126 and 59 + 51 = 110, all inside the 132 columns.
constexpr int kDraftedSide = 67, kNameOrderSide = 69, kPositionOrderSide = 59;

bool StartsWith(const std::string& key, const std::string& prefix) {
  return key.compare(0, prefix.size(), prefix) == 0;
}

// A value field rounded to whole dollars, halves away from zero.
int32_t WholeValue(const std::string& field) {
  return static_cast<int32_t>(FieldNumber(Currency::fromText(field).fixed(0)));
}

// PLYRVALU: a player's value and its text; 0 and "0" when he has no player record.
struct PlayerValue {
  int32_t value = 0;
  std::string text = "0";
};
// An index entry counts only when its key equals the one asked for; otherwise the defaults stand.
// The number is rounded for adding up, while the text is made from the unrounded field.
PlayerValue PLYRVALU(PlayerFile& players, RecordStore& store, const std::string& name, const std::string& position) {
  PlayerValue v;
  const std::string key = player_key::NamePosition(store, name, KeyNumber(position));
  const Found e = players.find(PlayerIndex::NamePosition, key);
  PlayerRecord p;
  if (e.found && e.key == key && players.read(e.record, p)) {
    v.value = WholeValue(p.value);
    v.text = MoneyMaskText(Currency::fromText(p.value));
  }
  return v;
}

}  // namespace

// Unused records have value 0 and a name of zero bytes, which sorts before any letter. They
// therefore land after the positive values but ahead of players worth 0, so names can follow the
// gap and a reader must skip empty records instead of stopping at the first.
void OrderValueRanking(std::vector<ValueRank>& block) {
  std::sort(block.begin(), block.end(), [](const ValueRank& a, const ValueRank& b) {
    if (a.value != b.value) return a.value > b.value;
    return std::memcmp(a.name.data(), b.name.data(), a.name.size()) < 0;
  });
}

// Collects one position at a time through the position index, sorts it and writes it as a block of
// fixed size. Unused records are written too, so a block's place depends only on its position
// number.
bool BuildValueRanking(Session& s, const std::string& fileName, int blockRecords) {
  const std::string path = s.path(fileName);
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // Binary mode keeps value bytes that look like line ends unchanged, which the fixed offsets rely
  // on.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  PlayerFile players(s.store, PlayerIndex::Position);
  if (!out || !players.ok()) {
    s.ui.errorBox("Cannot write " + fileName, 2);
    return false;
  }
  const long total = players.recordCount() + 1;
  const int box = s.ui.progressWindow("Creating Report File", kProgressColours, true);
  long done = 0;
  bool ok = true;
  const ReadFaultWatch faults(s.store);  // a player or the index that could not be read
  PlayerRecord p;
  for (int g = 1; g <= kPositions && ok; ++g) {
    std::vector<ValueRank> block(static_cast<size_t>(blockRecords));
    size_t n = 0;
    const std::string prefix = TwoDigits(g);
    for (Found e = players.seek(PlayerIndex::Position, prefix); e.found && StartsWith(e.key, prefix);
         e = players.next(PlayerIndex::Position)) {
      if (s.ui.abortRequested("Abort Process")) {
        // The players gathered so far are still sorted and written below, then the outer loop
        // ends. The false result keeps the caller from marking the ranking as built.
        ok = false;
        break;
      }
      s.ui.advanceProgress(box, total, ++done);
      if (!players.read(e.record, p)) {
        // A record that is merely unreadable as a player is passed over; a faulted file ends the
        // build.
        if (!players.faulted()) continue;
        ok = false;
        break;
      }
      // Tested before adding, so with 1000 records the 1001st player of a position is the one
      // refused.
      if (n == block.size()) {
        // A player left out would silently lose his place in the ranking.
        s.ui.closeWindow(box);
        const std::string most = std::to_string(blockRecords);
        s.ui.errorBox("More than " + most + " players at position " +
                          trimRight(s.league.positionNames[static_cast<size_t>(g)]) + "!The value ranking holds " +
                          most + " players per position",
                      2);
        // Closed before removal because Windows does not delete a file that is open in the
        // ordinary way.
        out.close();
        std::filesystem::remove(path, ec);
        return false;
      }
      ValueRank& r = block[n++];
      // Padded and then cut, so exactly 20 bytes exist to copy whatever the name's length.
      const std::string name = padRight(p.name, 20).substr(0, 20);
      std::memcpy(r.name.data(), name.data(), r.name.size());
      r.value = WholeValue(p.value);
    }
    OrderValueRanking(block);
    std::string bytes(block.size() * kRecordBytes, '\0');
    for (size_t i = 0; i < block.size(); ++i) {
      char* at = bytes.data() + i * kRecordBytes;
      std::memcpy(at, block[i].name.data(), 20);
      // Stored low byte first whatever the machine's own order: 300 is 0x12C and becomes 2C 01 00
      // 00. Going through unsigned keeps the shifts well defined for negative values.
      const uint32_t v = static_cast<uint32_t>(block[i].value);
      for (int b = 0; b < 4; ++b) at[20 + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
    }
    // With 1000 records a block is 24000 bytes, so position 3 starts at 2 * 24000 = 48000.
    out.seekp(static_cast<std::streamoff>(g - 1) * blockRecords * kRecordBytes);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  s.ui.closeWindow(box);
  out.close();
  // Tested after close, since buffered bytes may fail to reach the disk only then.
  if (!out) {
    s.ui.errorBox("Cannot write " + fileName, 2);
    return false;
  }
  // A ranking short of the players that could not be read is not kept.
  if (faults.met()) {
    std::filesystem::remove(path, ec);
    return false;
  }
  return ok;
}

// Franchises are taken two at a time. The lambdas read sides by reference, so it must be set
// before a heading is printed for the pair.
bool DraftedValuationReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const int week = FieldNumber(c.weekText);
  PlayFile plays(s.store, PlayIndex::WeekFranchiseStatusPosition);
  PlayerFile players(s.store, PlayerIndex::NamePosition);
  TeamFile teams(s.store);
  int sides[2] = {0, 0};
  ListingFrame f(s, c, {"DRAFTED PLAYER VALUATION REPORT", kWidth, c.weekText, 1},
                 "Printing Player Valuation Report", [&] { f.blank(2); });
  ReportWriter& w = f.w;
  if (!f.opened()) return f.finish();
  f.pages.start();
  const int block = kValueColumns[kValue].end();  // a franchise's block ends with the values
  auto offset = [](size_t side) { return static_cast<int>(side) * kDraftedSide; };
  // With 5 franchises the last pair is 5 and 6; 6 is not present and the right half stays empty.
  auto present = [&](int side) { return sides[side] >= 1 && sides[side] <= L.franchiseCount; };
  auto pairHeading = [&] {
    f.blank(2);
    for (int side = 0; side < 2; ++side)
      if (present(side)) {
        const std::string name = "** " + FranchiseNameOf(L, sides[side]) + " **";
        // Centres the name over the block; a name wider than the block starts at its first column.
        w.printColumn(offset(side) + 1 + std::max(0, (block - static_cast<int>(name.size())) / 2), name);
      }
    EndLine(w);
    f.blank();
    for (int side = 0; side < 2; ++side)
      if (present(side)) kValueColumns.printHeading(w, offset(side), false);
    EndLine(w);
  };
  constexpr PlayIndex k = PlayIndex::WeekFranchiseStatusPosition;
  const long total = L.franchiseCount + 1;
  long bar = 1;
  for (int left = 1; left <= L.franchiseCount && !w.aborted(); left += 2) {
    f.progress(bar, total);
    bar += 2;
    sides[0] = left, sides[1] = left + 1;
    std::string prefix[2];
    std::vector<PlayRecord> rows[2];
    for (int side = 0; side < 2; ++side) {
      if (!present(side)) continue;
      prefix[side] = play_key::WeekFranchiseStatusPosition(s.store, week, sides[side]);
      PlayRecord p;
      for (Found e = plays.seek(k, prefix[side]); e.found && StartsWith(e.key, prefix[side]); e = plays.next(k))
        if (plays.read(e.record, p)) rows[side].push_back(p);
    }
    // The 5 is the height of pairHeading: two blank lines, the names, a blank line and the column
    // headings. Franchises with 12 and 9 players ask for 12 + 5 = 17 lines.
    f.pages.keepTogether(static_cast<int>(std::max(rows[0].size(), rows[1].size())) + 5);
    pairHeading();
    long totals[2] = {0, 0};
    f.pages.sideBySide({rows[0].size(), rows[1].size()}, pairHeading, [&](size_t side, size_t i) {
      const PlayRecord& p = rows[side][i];
      const PlayerValue v = PLYRVALU(players, s.store, p.name, p.positionNumber);
      // The total adds whole dollars, so two players at 1.50 add 4 to it.
      totals[side] += v.value;
      kValueColumns.printRow(w, {p.name, p.positionCode, teams.nameForCode(p.teamCode), p.league, trimBlanks(v.text)},
                             offset(side), false);
    });
    if (f.pages.needLines(0)) pairHeading();
    for (size_t side = 0; side < 2; ++side) {
      if (!present(static_cast<int>(side)) || rows[side].empty()) continue;
      // The total in 13 ending with the values, its dashes over it on the line before.
      const int at = offset(side) + block - 12;
      const std::string t = rightJustify(MoneyMaskText(Currency::fromInt(totals[side])), 13);
      const std::string d = rightJustify(std::string(trimBlanks(t).size(), '-'), 13);
      w.printColumn(at, d);
      w.printColumn(at, t);
    }
  }
  EndLine(w);
  return f.finish();
}

bool NonDraftedValuationReport(Session& s, const ReportRunContext& c) {
  const LeagueState& L = s.league;
  const ReportAnswers& a = c.answers;
  WorkBuild once;
  WorkBuild& built = WorkBuildOf(c, ReportWork::ValueRanking, once);
  // Built only when no current ranking exists. done() is reached only after success, so an aborted
  // or refused build is not taken for a finished one.
  if (!built.current()) {
    if (!BuildValueRanking(s, kValueRankingFile)) return false;
    built.done();
  }
  std::ifstream ranking(s.path(kValueRankingFile), std::ios::binary);
  PlayerFile players(s.store);
  PlayFile plays(s.store, PlayIndex::WeekPlayer);
  // Any order other than 2 means name order.
  const bool byName = a.order != 2;
  const int week = FieldNumber(c.weekText);
  ListingFrame f(s, c,
                 {byName ? "NON-DRAFTED PLAYER VALUATION REPORT (PLAYER NAME ORDER)"
                         : "NON-DRAFTED PLAYER VALUATION REPORT (PLAYER POSITION ORDER)",
                  kWidth, c.weekText, 1},
                 "Printing Player Valuation Report", [&] {
                   f.blank(2);
                   // In position order the column headings come from groupHeading, which also
                   // needs the position's name.
                   if (!byName) return;
                   kValueColumns.printHeading(f.w, 0, false);
                   kValueColumns.printHeading(f.w, kNameOrderSide);
                 });
  ReportWriter& w = f.w;
  if (!f.opened()) return f.finish();
  int position = 0;
  bool started = false;
  auto groupHeading = [&] {
    w.printColumn(1, trimRight(L.positionNames[static_cast<size_t>(position)]), true);
    f.blank();
    kPositionValueColumns.printHeading(w, 0, false);
    kPositionValueColumns.printHeading(w, kPositionOrderSide);
  };
  // Counts the players considered, including those entry then leaves out, and so decides the
  // column: odd numbers go left, even ones right.
  long candidate = 0;
  auto entry = [&](const PlayerRecord& p) {
    const Currency value = Currency::fromText(p.value);
    if (value.isZero() && !a.showZeroValues) return;
    const std::string key = play_key::WeekPlayer(s.store, week, p.name, KeyNumber(p.positionNumber));
    const Found e = plays.find(PlayIndex::WeekPlayer, key);
    if (e.found && e.key == key) return;
    if (f.pages.needLines(1)) {
      if (!byName) groupHeading();
    } else if (!byName && !started) {
      // Printed with the first player listed, so a position with nobody to list gets no heading.
      groupHeading();
    }
    started = true;
    // Two players to a line, the second ending it.
    const bool right = candidate % 2 == 0;
    const std::string money = MoneyMaskText(value);
    if (byName)
      kValueColumns.printRow(w, {p.name, p.positionCode, p.team, p.league, money}, right ? kNameOrderSide : 0, right);
    else
      kPositionValueColumns.printRow(w, {p.name, p.team, p.league, money}, right ? kPositionOrderSide : 0, right);
  };
  f.pages.start();
  PlayerRecord p;
  if (byName) {
    const long total = players.recordCount() + 1;
    long done = 0;
    for (Found e = players.first(PlayerIndex::NamePosition); e.found; e = players.next(PlayerIndex::NamePosition)) {
      if (w.aborted()) break;
      f.progress(++done, total);
      ++candidate;
      if (players.read(e.record, p)) entry(p);
    }
  } else {
    std::string block(static_cast<size_t>(kRankingRecords) * kRecordBytes, '\0');
    for (position = 1; position <= kPositions; ++position) {
      f.progress(position, 10);
      candidate = 0;
      started = false;
      ranking.seekg(static_cast<std::streamoff>(position - 1) * kRankingRecords * kRecordBytes);
      // Cleared first, so a short read leaves empty records and not the names of the position
      // before.
      std::fill(block.begin(), block.end(), '\0');
      ranking.read(block.data(), static_cast<std::streamsize>(block.size()));
      // A short read sets the stream's end and fail flags, and the next seek would fail while they
      // stand.
      ranking.clear();
      for (int i = 0; i < kRankingRecords && !w.aborted(); ++i) {
        std::string name(block.data() + static_cast<size_t>(i) * kRecordBytes, 20);
        // An unused record is cut at its first zero byte and becomes empty; a used one loses its
        // padding.
        name = trimRight(name.substr(0, name.find('\0')));
        if (name.empty()) continue;
        const std::string key = player_key::NamePosition(s.store, name, position);
        const Found e = players.find(PlayerIndex::NamePosition, key);
        // A ranked name without a matching, readable player record is dropped before it is
        // counted, so it takes up no column.
        if (!e.found || e.key != key || !players.read(e.record, p)) continue;
        ++candidate;
        entry(p);
      }
      f.blank();
    }
  }
  EndLine(w);
  return f.finish();
}

}  // namespace pn
