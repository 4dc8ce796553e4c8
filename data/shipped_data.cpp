/*
 * Builds the contents of a new league in memory from embedded text sources, checking them line by
 * line and stopping at the first fault. The catalogue comes first because its field widths shape
 * the records built later; the settings come next because players and point rules look up
 * positions and play types there. Teams must precede players, who name their team by code.
 * Settings and schedules share one DefinePlacer, which refuses two values on the same column.
 * Results gather in one Shipment, and errors name the source they come from.
 */
#include "data/shipped_data.h"

#include <cstdio>
#include <map>
#include <set>
#include <string_view>

#include "data/embedded.h"
#include "data/text_source.h"
#include "platform/system.h"
#include "platform/text.h"
#include "store/define_file.h"

namespace pn {
namespace {

constexpr int kRecordColumns = DefineFile::kTextLength;

// Reads one embedded source into lines.
bool sourceLines(std::string_view name, std::vector<SourceLine>& lines, std::string& error) {
  // A source that is not embedded is an error here, unlike one that splits into no lines, which
  // the callers have to judge themselves.
  auto text = embeddedText(name);
  if (!text) {
    error = std::string(name) + ": not in the program";
    return false;
  }
  return splitSource(name, *text, lines, error);
}

// True for an optional minus, at least one digit, and exactly the given number of digits after the
// point. With 2 decimals "-1.25" passes, while "1.5" and ".25" do not. A lone "-" is not taken as
// a sign and fails as a non-digit, and a second point fails the same way.
bool isNumberText(const std::string& t, int decimals) {
  size_t i = t.size() > 1 && t[0] == '-' ? 1 : 0;
  size_t point = t.find('.');
  size_t digitsBefore = (point == std::string::npos ? t.size() : point) - i;
  if (digitsBefore == 0) return false;
  for (size_t j = i; j < t.size(); ++j)
    if (j != point && (t[j] < '0' || t[j] > '9')) return false;
  size_t after = point == std::string::npos ? 0 : t.size() - point - 1;
  return static_cast<int>(after) == decimals && (decimals == 0 || after > 0);
}

// The number of the first field too wide for its width, or 0 when all fit.
int tooWideField(const CatalogueEntry& e, const Fields& f) {
  // Starts at 1 because field numbers do; entry 0 of a record carries nothing. The smaller of the
  // two counts ends the loop, so neither list is read past its end.
  for (int i = 1; i < static_cast<int>(f.size()) && i <= e.fieldCount(); ++i)
    if (f[static_cast<size_t>(i)].size() > static_cast<size_t>(e.widths[static_cast<size_t>(i)]))
      return i;
  return 0;
}

// One entry more than there are fields, so that a field number is its own index. The catalogue
// entry must define each field number that a reader sets.
Fields emptyFields(const CatalogueEntry& e) { return Fields(static_cast<size_t>(e.fieldCount()) + 1); }

// ---- catalogue.txt ----

bool readCatalogue(FileTable& table, std::string& error) {
  // The source is read as a sequence of blocks: a file line opens one, and the lines after it fill
  // that file's entry until the next file line. Within a block the order matters too, since key
  // lines use the widths and the index given before them.
  const char* src = "catalogue.txt";
  std::vector<SourceLine> lines;
  if (!sourceLines(src, lines, error)) return false;
  std::set<int> seen;
  // The entry being filled, inside table; null until the first file line.
  CatalogueEntry* e = nullptr;
  // Kept for faults that show only when a block ends, so the message can point at the line that
  // opened it.
  const SourceLine* fileLine = nullptr;
  bool chainGiven = false;
  IndexDef* ix = nullptr;

  auto fail = [&](const SourceLine& l, const std::string& what) {
    error = sourceError(src, l, what);
    return false;
  };
  // Checks that need the whole block. Runs when the next file line arrives and once more after the
  // loop; before the first file there is nothing to check and it succeeds.
  auto finish = [&]() {
    if (!e) return true;
    if (e->recordLength <= 0) return fail(*fileLine, "the file has neither widths nor a length");
    if (!chainGiven) return fail(*fileLine, "the file does not say whether it keeps a free chain");
    for (int k = 1; k <= e->indexCount; ++k)
      if (e->indexes[static_cast<size_t>(k - 1)].segmentCount == 0)
        return fail(*fileLine, "index " + std::to_string(k) + " has no key part");
    return true;
  };

  for (const SourceLine& l : lines) {
    const std::string& what = l.words[0];
    size_t n = l.words.size();
    if (what == "file") {
      if (!finish()) return false;
      int s = 0;
      if (n != 3 || !parseInt(l.words[1], s)) return fail(l, "expected: file SLOT NAME");
      if (s < 1 || s >= slot::Count || s == slot::WorkFile)
        return fail(l, "slot " + l.words[1] + " cannot be shipped");
      if (!seen.insert(s).second) return fail(l, "slot " + l.words[1] + " given twice");
      if (l.words[2].size() > 12) return fail(l, "a file name holds at most 12 characters");
      e = &table[s];
      *e = CatalogueEntry{};
      e->name = l.words[2];
      fileLine = &l;
      chainGiven = false;
      // Forgets the previous file's index, otherwise a key line before this file's first index
      // line would extend the wrong file's key.
      ix = nullptr;
      continue;
    }
    if (!e) return fail(l, "\"" + what + "\" before the first file");
    // The slot number recovered from the entry's place in the table, which works because the
    // entries lie next to each other.
    int slotNo = static_cast<int>(e - &table[0]);
    if (what == "widths") {
      // Two digits for each field, with an optional repeat: "25*3" adds "252525", three fields of
      // 25 characters.
      std::string text;
      for (size_t i = 1; i < n; ++i) {
        const std::string& w = l.words[i];
        size_t star = w.find('*');
        int repeat = 1;
        std::string unit = w.substr(0, star);
        if (star != std::string::npos && !parseInt(w.substr(star + 1), repeat))
          return fail(l, "bad repeat in " + w);
        if (unit.empty() || unit.size() % 2 || unit.find_first_not_of("0123456789") != std::string::npos)
          return fail(l, "widths are two digits each: " + w);
        for (int r = 0; r < repeat; ++r) text += unit;
      }
      // Where the program has a layout of its own for the slot, the source must match it digit for
      // digit; an empty result means there is nothing to compare with.
      std::string fixed = fixedFieldWidths(slotNo);
      if (!fixed.empty() && text != fixed) return fail(l, "the widths differ from the program's own");
      e->setFieldWidths(text);
      // The length is the sum of the widths, so widths 1, 25 and 2 make 28. It is reset first
      // because a length line may have set it already.
      e->recordLength = 0;
      for (int i = 1; i <= e->fieldCount(); ++i) e->recordLength += e->widths[static_cast<size_t>(i)];
    } else if (what == "length") {
      // Gives the record length directly, for a file without a widths line. Coming after one, it
      // replaces the sum.
      if (n != 2 || !parseInt(l.words[1], e->recordLength) || e->recordLength < 1)
        return fail(l, "expected: length N");
    } else if (what == "chain") {
      // A chain head is kept as a position in the settings file counted from 1, with 0 for no
      // chain. Record 2 column 5 becomes kRecordLength + 5. The head takes four columns, hence the
      // column + 3 in the bound. readDefine turns the position back into record and column.
      int record = 0, column = 0;
      if (n == 2 && l.words[1] == "none") {
        e->freeChainPos = 0;
      } else if (n == 3 && parseInt(l.words[1], record) && parseInt(l.words[2], column) &&
                 record >= 1 && column >= 1 && column + 3 <= kRecordColumns) {
        e->freeChainPos = (record - 1) * DefineFile::kRecordLength + column;
      } else {
        return fail(l, "expected: chain none, or chain RECORD COLUMN");
      }
      chainGiven = true;
    } else if (what == "index") {
      int k = 0;
      if (n != 2 || !parseInt(l.words[1], k)) return fail(l, "expected: index K");
      // Demanding the next number in turn leaves no gaps, so indexCount is also the number of the
      // last index given.
      if (k != e->indexCount + 1 || k > kMaxIndexes)
        return fail(l, "indexes are numbered 1, 2, ... up to " + std::to_string(kMaxIndexes));
      e->indexCount = k;
      ix = &e->indexes[static_cast<size_t>(k - 1)];
    } else if (what == "key") {
      int field = 0;
      if (!ix) return fail(l, "a key part outside an index");
      if (n != 3 || !parseInt(l.words[1], field) || (l.words[2] != "text" && l.words[2] != "number"))
        return fail(l, "expected: key FIELD text|number");
      // Before a widths line there are no fields to accept, so the widths have to come first. The
      // start and length are copied below, and a later widths line would not update them.
      if (field < 2 || field > e->fieldCount())
        return fail(l, "field " + l.words[1] + " is not a field of this file");
      if (ix->segmentCount == kMaxSegments)
        return fail(l, "an index holds at most " + std::to_string(kMaxSegments) + " key parts");
      // Claims the next free segment; the limit was tested just above, so the count cannot pass
      // the end of the array.
      KeySegment& seg = ix->segments[static_cast<size_t>(ix->segmentCount++)];
      seg.start = e->starts[static_cast<size_t>(field)] - 1;  // counted from 0 at the flag byte
      seg.length = e->widths[static_cast<size_t>(field)];
      seg.kind = l.words[2] == "text" ? '1' : '2';
      // The key is its parts joined together: parts of 25 and 2 characters make a key of 27.
      ix->keyLength += seg.length;
    } else {
      return fail(l, "unknown line \"" + what + "\"");
    }
  }
  // The last file has no file line after it to trigger the check.
  return finish();
}

// ---- define.txt ----

class DefinePlacer {
 public:
  // Lays values out on blank records of fixed width. Both lists have one entry more than there are
  // records, so a record number is its own index and entry 0 stays blank.
  explicit DefinePlacer(int records)
      : text_(static_cast<size_t>(records) + 1, std::string(kRecordColumns, ' ')),
        used_(static_cast<size_t>(records) + 1, std::vector<bool>(kRecordColumns, false)) {}

  // False when the value falls outside the record or on columns already given a value.
  bool place(int record, int column, const std::string& value, std::string& why) {
    if (record < 1 || record >= static_cast<int>(text_.size())) {
      why = "no record " + std::to_string(record);
      return false;
    }
    // Columns count from 1, so a value of 4 characters at column 1 ends on column 4. An empty
    // value takes no columns and cannot clash.
    if (column < 1 || column - 1 + static_cast<int>(value.size()) > kRecordColumns) {
      why = "beyond column " + std::to_string(kRecordColumns);
      return false;
    }
    // Columns are claimed one at a time, so a clash halfway leaves the earlier part in place. The
    // callers give up the whole read on false, and the half-placed value goes no further.
    for (size_t i = 0; i < value.size(); ++i) {
      size_t c = static_cast<size_t>(column - 1) + i;
      if (used_[static_cast<size_t>(record)][c]) {
        why = "record " + std::to_string(record) + " column " + std::to_string(c + 1) +
              " already holds a value";
        return false;
      }
      used_[static_cast<size_t>(record)][c] = true;
      text_[static_cast<size_t>(record)][c] = value[i];
    }
    return true;
  }
  // True when any of the columns holds a value.
  bool used(int record, int column, int length) const {
    // Does no range check of its own: the caller must pass a record and columns that exist.
    for (int c = column; c < column + length; ++c)
      if (used_[static_cast<size_t>(record)][static_cast<size_t>(c - 1)]) return true;
    return false;
  }
  // Entry 0 is the unused blank one, so a reader of the list starts at 1.
  std::vector<std::string> records() const { return text_; }

 private:
  std::vector<std::string> text_;
  // Needed beside the text because a placed value may itself contain blanks, which look the same
  // as columns nobody has claimed.
  std::vector<std::vector<bool>> used_;
};

// ---- schedules.txt ----

// The system schedule tables: table n (4, 6, ..., 16) holds 26 weeks, its week w in record
// 50 + 27 * (n / 2 - 2) + w - 1, the match-ups one after the other from column 1.
constexpr int kScheduleFirstRecord = 50, kScheduleBlock = 27, kScheduleWeeks = 26;

// Places the weeks of all seven table sizes through the caller's placer, so a week that runs into
// a setting of define.txt is refused like a clash between two settings.
bool readSchedules(DefinePlacer& placer, std::string& error) {
  const char* src = "schedules.txt";
  std::vector<SourceLine> lines;
  if (!sourceLines(src, lines, error)) return false;
  std::set<int> tables;
  // The size of the current table and the last week accepted in it.
  int n = 0, weeks = 0;
  const SourceLine* tableLine = nullptr;
  std::string why;
  auto fail = [&](const SourceLine& l, const std::string& what) {
    error = sourceError(src, l, what);
    return false;
  };
  // A table's week count is known only when the next table line or the end of the source is
  // reached, and the fault is then reported at the line that opened the table.
  auto finish = [&]() {
    if (tableLine && weeks != kScheduleWeeks)
      return fail(*tableLine, "table " + std::to_string(n) + " has " + std::to_string(weeks) +
                                  " weeks, not " + std::to_string(kScheduleWeeks));
    return true;
  };
  for (const SourceLine& l : lines) {
    const std::string& what = l.words[0];
    if (what == "table") {
      if (!finish()) return false;
      if (l.words.size() != 2 || !parseInt(l.words[1], n)) return fail(l, "expected: table N");
      if (n < 4 || n > 16 || n % 2) return fail(l, "tables are for 4, 6, ..., 16 franchises");
      if (!tables.insert(n).second) return fail(l, "table " + l.words[1] + " given twice");
      tableLine = &l;
      weeks = 0;
    } else if (what == "week") {
      int w = 0;
      if (!tableLine) return fail(l, "a week before the first table");
      if (l.words.size() < 2 || !parseInt(l.words[1], w))
        return fail(l, "expected: week W MATCHUP...");
      if (w != weeks + 1 || w > kScheduleWeeks)
        return fail(l, "weeks are 1 to " + std::to_string(kScheduleWeeks) + " in order");
      // The first two words are the keyword and the week number; the rest are match-ups, two of
      // them for a table of 4 and eight for a table of 16.
      if (static_cast<int>(l.words.size()) - 2 != n / 2)
        return fail(l, "a week of " + std::to_string(n) + " franchises holds " +
                           std::to_string(n / 2) + " match-ups");
      // With n / 2 match-ups, all numbers from 1 to n and none repeated, a week that passes has
      // each franchise playing exactly once.
      std::vector<bool> seen(static_cast<size_t>(n) + 1, false);
      std::string text;
      for (size_t i = 2; i < l.words.size(); ++i) {
        const std::string& m = l.words[i];
        int a = 0, b = 0;
        // The digit test comes before the parsing so that a sign cannot pass as part of a
        // two-character number.
        if (m.size() != 4 || m.find_first_not_of("0123456789") != std::string::npos ||
            !parseInt(m.substr(0, 2), a) || !parseInt(m.substr(2), b))
          return fail(l, "a match-up is two two-digit franchise numbers: " + m);
        for (int f : {a, b}) {
          if (f < 1 || f > n)
            return fail(l, "no franchise " + std::to_string(f) + " in table " + std::to_string(n));
          if (seen[static_cast<size_t>(f)])
            return fail(l, "franchise " + std::to_string(f) + " plays twice");
          seen[static_cast<size_t>(f)] = true;
        }
        text += m;
      }
      // Week 3 of table 6 goes to 50 + 27 * 1 + 2 = 79. A block is one record longer than the
      // weeks it holds: table 4 fills records 50 to 75 and table 6 begins at 77.
      int record = kScheduleFirstRecord + kScheduleBlock * (n / 2 - 2) + w - 1;
      if (!placer.place(record, 1, text, why)) return fail(l, why);
      weeks = w;
    } else {
      return fail(l, "unknown line \"" + what + "\"");
    }
  }
  if (!finish()) return false;
  // Each even size from 4 to 16 must be there. Repeats were refused above, so this completes the
  // set.
  for (int size = 4; size <= 16; size += 2)
    if (!tables.count(size)) {
      error = std::string(src) + ": no table for " + std::to_string(size) + " franchises";
      return false;
    }
  return true;
}

// Fills the settings records, and beside them the position and play-type tables that readPlayers
// and readPoints look up. The catalogue must have been read already, because the free-chain check
// at the end uses it.
bool readDefine(Shipment& out, const FileTable& catalogue, std::string& error) {
  const char* src = "define.txt";
  std::vector<SourceLine> lines;
  if (!sourceLines(src, lines, error)) return false;
  DefinePlacer placer(kDefineRecords);
  // Indexed by the numbers themselves, 1 to 18 and 1 to 30, with entry 0 unused.
  std::array<bool, 19> positionSeen{};
  std::array<bool, 31> playTypeSeen{};
  std::string why;
  auto fail = [&](const SourceLine& l, const std::string& what) {
    error = sourceError(src, l, what);
    return false;
  };
  // place() refuses overlaps but knows nothing of a field's width. A play-type name of 26
  // characters would still end short of its decimals column and pass there, so the width is tested
  // separately.
  auto fitText = [&](const SourceLine& l, const std::string& value, size_t width, const char* what) {
    if (value.size() <= width) return true;
    return fail(l, std::string(what) + " holds at most " + std::to_string(width) + " characters");
  };

  for (const SourceLine& l : lines) {
    const std::string& what = l.words[0];
    size_t n = l.words.size();
    if (what == "record") {
      int record = 0, column = 0;
      if (n != 4 || !parseInt(l.words[1], record) || !parseInt(l.words[2], column))
        return fail(l, "expected: record R COLUMN \"TEXT\"");
      if (!placer.place(record, column, l.words[3], why)) return fail(l, why);
    } else if (what == "position") {
      int p = 0;
      PositionDef d;
      if (n != 6 || !parseInt(l.words[1], p) || !parseInt(l.words[4], d.draft) ||
          !parseInt(l.words[5], d.start))
        return fail(l, "expected: position N CODE \"NAME\" DRAFT START");
      if (p < 1 || p > 18 || positionSeen[static_cast<size_t>(p)])
        return fail(l, "positions are 1-18, each given once");
      d.code = l.words[2];
      d.name = l.words[3];
      if (!fitText(l, d.code, 2, "a position code") || !fitText(l, d.name, 15, "a position name"))
        return false;
      if (d.draft < 0 || d.draft > 99 || d.start < 0 || d.start > 99)
        return fail(l, "counts are 0-99");
      // Positions 9 to 18 may be left blank, which is why the later readers test for an empty code
      // before they use a position.
      if (p <= 8 && (d.code.empty() || d.name.empty()))
        return fail(l, "positions 1-8 are the system's own: they need a code and a name");
      // Six positions share a record, 21 columns each: 2 for the code, 15 for the name and 2 for
      // each count. Position 8 falls in record 15 from column 22, with its name at 24 and its
      // counts at 39 and 41.
      int record = 14 + (p - 1) / 6;
      int column = (p - 1) % 6 * 21 + 1;
      if (!placer.place(record, column, d.code, why) || !placer.place(record, column + 2, d.name, why) ||
          !placer.place(record, column + 17, std::to_string(d.draft), why) ||
          !placer.place(record, column + 19, std::to_string(d.start), why))
        return fail(l, why);
      positionSeen[static_cast<size_t>(p)] = true;
      out.positions[static_cast<size_t>(p)] = d;
    } else if (what == "playtype") {
      int t = 0;
      PlayTypeDef d;
      if (n != 4 || !parseInt(l.words[1], t) || !parseInt(l.words[3], d.decimals))
        return fail(l, "expected: playtype N \"NAME\" DECIMALS");
      if (t < 1 || t > 30 || playTypeSeen[static_cast<size_t>(t)])
        return fail(l, "play types are 1-30, each given once");
      if (d.decimals < 0 || d.decimals > 9) return fail(l, "decimals are one digit");
      d.name = l.words[2];
      if (!fitText(l, d.name, 25, "a play-type name")) return false;
      // Three play types share a record, 35 columns each, with the decimals digit in the last.
      // Type 5 falls in record 5 with its name from column 36 and its digit at column 70. The 30
      // types fill records 4 to 13, just ahead of the positions.
      int record = 4 + (t - 1) / 3;
      int base = (t - 1) % 3 * 35;
      if (!placer.place(record, base + 1, d.name, why) ||
          !placer.place(record, base + 35, std::to_string(d.decimals), why))
        return fail(l, why);
      // The standard names again, one per record, for the start-up and the setup menu.
      if (t <= 28 && !placer.place(272 + t, 1, d.name, why)) return fail(l, why);
      playTypeSeen[static_cast<size_t>(t)] = true;
      out.playTypes[static_cast<size_t>(t)] = d;
    } else {
      return fail(l, "unknown line \"" + what + "\"");
    }
  }
  // Comes before the free-chain check so that a chain head is tested against the schedule weeks as
  // well as the settings.
  if (!readSchedules(placer, error)) return false;
  // A missing entry has no line of its own, so it is reported at the last line of the source.
  SourceLine end;
  end.number = static_cast<int>(lines.empty() ? 0 : lines.back().number);
  for (int p = 1; p <= 18; ++p)
    if (!positionSeen[static_cast<size_t>(p)]) return fail(end, "position " + std::to_string(p) + " missing");
  for (int t = 1; t <= 30; ++t)
    if (!playTypeSeen[static_cast<size_t>(t)]) return fail(end, "play type " + std::to_string(t) + " missing");
  // The free-chain heads must not sit on a setting.
  for (int s = 0; s < slot::Count; ++s) {
    // Undoes the sum made in readCatalogue; the - 1 is there because positions and columns both
    // count from 1. A position of kRecordLength + 5 gives record 2, column 5. Zero means the file
    // keeps no chain.
    int32_t p = catalogue[s].freeChainPos;
    if (p <= 0) continue;
    int record = (p - 1) / DefineFile::kRecordLength + 1;
    int column = (p - 1) % DefineFile::kRecordLength + 1;
    // The record is tested first, which keeps used() within its lists. The four columns are the
    // ones readCatalogue reserved for a head.
    if (record > kDefineRecords || placer.used(record, column, 4)) {
      error = "catalogue.txt: the free chain of " + catalogue[s].name + " lies on a setting of define.txt";
      return false;
    }
  }
  out.define = placer.records();
  return true;
}

// ---- teams.txt, players.txt, points.txt ----

struct Team {
  // What a player line needs to know of its team once it has found it by code.
  std::string code, league, name;
};

// Makes one record for each line and fills byCode for readPlayers. The map has to outlive this
// call, so the caller owns it.
bool readTeams(Shipment& out, std::map<std::string, Team>& byCode, std::string& error) {
  const char* src = "teams.txt";
  std::vector<SourceLine> lines;
  if (!sourceLines(src, lines, error)) return false;
  const CatalogueEntry& e = out.catalogue[slot::TeamFile];
  std::set<std::string> names;
  for (const SourceLine& l : lines) {
    if (l.words.size() < 3) {
      error = sourceError(src, l, "expected: CODE LEAGUE NAME");
      return false;
    }
    Team t{l.words[0], l.words[1], l.rest(2)};
    if (t.league != "AL" && t.league != "NL") {
      error = sourceError(src, l, "the league is AL or NL");
      return false;
    }
    // Both must be distinct: the code is how players.txt refers to a team, and the name is what a
    // player's record stores.
    if (!byCode.emplace(t.code, t).second || !names.insert(t.name).second) {
      error = sourceError(src, l, "a team code or name given twice");
      return false;
    }
    Fields f = emptyFields(e);
    f[2] = t.code;
    f[3] = t.name;
    f[4] = t.league;
    // The limits come from the catalogue rather than from constants here, so the record is filled
    // first and then measured.
    if (int bad = tooWideField(e, f)) {
      error = sourceError(src, l, "field " + std::to_string(bad) + " too wide");
      return false;
    }
    out.teams.push_back(std::move(f));
  }
  return true;
}

// The record tag of a new player: INT(r * 86400 + 1) as four digits, r uniform in [0, 1).
std::string recordTag(System& system) {
  // The division brings the random number into [0, 1). With r = 0.5 the value is 43201 and its
  // last four digits give "3201"; with r = 0 it is 1, and the zeros in front make it "0001". Tags
  // can repeat.
  double r = system.random() / 4294967296.0;
  std::string digits = "0000" + std::to_string(static_cast<long>(r * 86400 + 1));
  return digits.substr(digits.size() - 4);
}

bool readPlayers(Shipment& out, const std::map<std::string, Team>& teams, System& system,
                 std::string& error) {
  const char* src = "players.txt";
  std::vector<SourceLine> lines;
  if (!sourceLines(src, lines, error)) return false;
  const CatalogueEntry& e = out.catalogue[slot::PlayerFile];
  std::set<std::string> keys;  // name and position identify a player
  for (const SourceLine& l : lines) {
    int position = 0, value = 0;
    auto fail = [&](const std::string& what) {
      error = sourceError(src, l, what);
      return false;
    };
    if (l.words.size() < 4 || !parseInt(l.words[1], position) || !parseInt(l.words[2], value))
      return fail("expected: TEAM POSITION VALUE NAME");
    auto team = teams.find(l.words[0]);
    if (team == teams.end()) return fail("no team " + l.words[0] + " in teams.txt");
    // The range test must stay first, as it guards the lookup behind it. A position left blank in
    // define.txt counts as missing.
    if (position < 1 || position > 18 || out.positions[static_cast<size_t>(position)].code.empty())
      return fail("no position " + l.words[1] + " in define.txt");
    if (value < 0) return fail("a value is not negative");
    std::string name = l.rest(3);
    // The separator and the two-digit number keep name and position apart, so that two different
    // pairs cannot join into the same key.
    if (!keys.insert(name + "|" + TwoDigits(position)).second)
      return fail("the same name and position twice: " + name);
    Fields f = emptyFields(e);
    f[2] = name;
    // Code, team name and league are copied from the tables, not taken from the line, so they
    // agree with define.txt and teams.txt.
    f[3] = out.positions[static_cast<size_t>(position)].code;
    f[4] = team->second.name;
    f[7] = "0";   // not drafted
    f[8] = "00";  // as the player editor makes a new player
    f[10] = TwoDigits(position);
    // Takes a random number for each player in line order. readPoints draws from the same source
    // afterwards, so a change in the number or order of draws changes the tags that follow.
    f[11] = recordTag(system);
    f[13] = "0";  // never released
    f[15] = team->second.league;
    f[16] = team->second.code;
    f[17] = std::to_string(value);
    if (int bad = tooWideField(e, f)) return fail("field " + std::to_string(bad) + " too wide");
    out.players.push_back(std::move(f));
  }
  return true;
}

// Turns each rule line into one record per position in its span, so a rule for positions 1-8
// yields eight records that differ in position and tag.
bool readPoints(Shipment& out, System& system, std::string& error) {
  const char* src = "points.txt";
  std::vector<SourceLine> lines;
  if (!sourceLines(src, lines, error)) return false;
  const CatalogueEntry& e = out.catalogue[slot::PointAssignmentFile];
  for (const SourceLine& l : lines) {
    auto fail = [&](const std::string& what) {
      error = sourceError(src, l, what);
      return false;
    };
    const std::string& kind = l.words[0];
    bool range = kind == "range";
    if (!range && kind != "increment") return fail("a rule is a range or an increment");
    // An increment has one word more than a range, its quantity. The count is compared before the
    // later words are read, which keeps those lookups within the line.
    size_t words = range ? 6 : 7;
    int first = 0, last = 0, type = 0, points = 0;
    const std::string& span = l.words.size() > 1 ? l.words[1] : "";
    // "3-5" gives first 3 and last 5; a single "7" has no dash and is used for both ends.
    size_t dash = span.find('-');
    if (l.words.size() != words || !parseInt(span.substr(0, dash), first) ||
        !parseInt(dash == std::string::npos ? span : span.substr(dash + 1), last) ||
        !parseInt(l.words[2], type) || !parseInt(l.words[5], points))
      return fail(range ? "expected: range POSITIONS TYPE LOWER UPPER POINTS"
                        : "expected: increment POSITIONS TYPE START END POINTS QUANTITY");
    // define.txt also has play types 29 and 30, but a point rule cannot use them.
    if (type < 1 || type > 28 || out.playTypes[static_cast<size_t>(type)].name.empty())
      return fail("play type " + l.words[2] + " has no name in define.txt");
    if (!range && (type == 1 || type == 9 || type == 15))
      return fail("play types 1, 9 and 15 take no increments");
    int decimals = out.playTypes[static_cast<size_t>(type)].decimals;
    // Words 3 and 4 are the two limits and word 6 is the quantity, which a range does not have;
    // the i < words test skips it there. A play type with one decimal wants "3.0", not "3".
    for (size_t i : {size_t{3}, size_t{4}, size_t{6}})
      if (i < words && !isNumberText(l.words[i], decimals))
        return fail(l.words[i] + " is not a number with " + std::to_string(decimals) + " decimals");
    for (int p = first; p <= last; ++p) {
      if (p < 1 || p > 18 || out.positions[static_cast<size_t>(p)].code.empty())
        return fail("no position " + std::to_string(p) + " in define.txt");
      char tag[8];
      // The remainder is 0 to 9999, so the text is four digits with zeros in front, 42 becoming
      // "0042".
      std::snprintf(tag, sizeof tag, "%04u", system.random() % 10000u);
      Fields f = emptyFields(e);
      f[2] = out.positions[static_cast<size_t>(p)].code;
      f[3] = out.playTypes[static_cast<size_t>(type)].name;
      f[4] = l.words[3];
      f[5] = l.words[4];
      // The points are written from the parsed number, whereas the limits keep the source's own
      // text, whose decimals were checked above.
      f[6] = std::to_string(points);
      f[7] = TwoDigits(p);
      f[8] = TwoDigits(type);
      f[9] = tag;
      // Marks the kind of rule: "1" for a range, "2" for an increment. Field 11, the quantity,
      // stays empty for a range.
      f[10] = range ? "1" : "2";
      if (!range) f[11] = l.words[6];
      if (int bad = tooWideField(e, f)) return fail("field " + std::to_string(bad) + " too wide");
      out.points.push_back(std::move(f));
    }
  }
  return true;
}

// The division file holds one record for each franchise number, none of them in use yet.
void makeDivisions(Shipment& out) {
  // Numbers the records "01" to "16", up to the size of the largest schedule table. It needs the
  // catalogue for the field count and has no way to report a failure.
  const CatalogueEntry& e = out.catalogue[slot::DivisionFile];
  for (int f = 1; f <= 16; ++f) {
    Fields fields = emptyFields(e);
    fields[3] = TwoDigits(f);
    fields[6] = "0";
    out.divisions.push_back(std::move(fields));
  }
}

}  // namespace

bool readShipment(System& system, Shipment& out, std::string& error) {
  // Clears anything left from an earlier read, since the readers append to the lists. After a
  // failure out holds whatever was read up to that point, so it is usable only when the result is
  // true.
  out = Shipment{};
  std::map<std::string, Team> teams;
  // The order is a dependency chain, and || stops it at the first reader that fails, which leaves
  // that reader's message in error.
  if (!readCatalogue(out.catalogue, error) || !readDefine(out, out.catalogue, error) ||
      !readTeams(out, teams, error) || !readPlayers(out, teams, system, error) ||
      !readPoints(out, system, error))
    return false;
  makeDivisions(out);
  return true;
}

}  // namespace pn
