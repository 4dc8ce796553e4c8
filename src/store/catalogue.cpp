/*
 * Reads and writes the catalogue, a file of fixed-size entries, one per slot, each with a file's
 * name, record length, index keys and free chain position. Loading parses the entries, tests their
 * ranges and compares record lengths with the field widths fixed in code; saving lays the same
 * bytes out again. Parser and serialiser share their offsets, so a change to one needs the other
 * changed as well. Slots from slot::Count up are handed out at run time and are not saved.
 */
#include "store/catalogue.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/input_file.h"
#include "platform/status.h"

namespace pn {
namespace {
// Low byte first, whatever the machine's own order. The cast gives the sign back: bytes FF FF read
// as -1, which the parser's range tests can then refuse.
int16_t get16(const uint8_t* b) { return static_cast<int16_t>(b[0] | (b[1] << 8)); }
int32_t get32(const uint8_t* b) {
  // Each byte is widened to unsigned before its shift, because a top byte of 128 or more would
  // reach the sign bit of an int.
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}
// Keeps the low 16 bits only: 300 is stored as 2C 01.
void put16(uint8_t* b, int v) {
  b[0] = static_cast<uint8_t>(v & 0xFF);
  b[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
void put32(uint8_t* b, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}
// Blanks and NULs: a name field may be padded with either.
std::string trimPadding(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}
// Both numbers count from 1. A 5-byte segment is two words and a kind byte, and rows of 50 bytes
// group the segments by number, not by index: segment 2 of index 3 is at 86 + 50 + 10 = 146.
int segmentOffset(int s, int k) { return 86 + 50 * (s - 1) + 5 * (k - 1); }
}  // namespace

int FileTable::addEntry(const CatalogueEntry& e) {
  // A released place is filled before the list grows. Entries are not moved, so slot numbers in
  // use stay valid.
  for (size_t i = 0; i < extra.size(); ++i)
    if (!extraInUse[i]) {
      extra[i] = e;
      extraInUse[i] = true;
      return slot::Count + static_cast<int>(i);
    }
  extra.push_back(e);
  extraInUse.push_back(true);
  return slot::Count + static_cast<int>(extra.size()) - 1;
}

void FileTable::releaseEntry(int s) {
  // The fixed slots cannot be released. The place itself stays in the list, emptied, since
  // removing it would shift the numbers of the slots after it.
  if (s < slot::Count || s >= slotLimit()) return;
  const auto i = static_cast<size_t>(s - slot::Count);
  extra[i] = CatalogueEntry{};
  extraInUse[i] = false;
}

std::string CatalogueEntry::dataFileName() const {
  return name.find('.') == std::string::npos ? name + ".DAT" : name;
}

std::string CatalogueEntry::indexFileName(int k) const {
  std::string base = name.substr(0, name.find('.'));
  char num[8];
  std::snprintf(num, sizeof num, ".I%02d", k);
  return base + num;
}

void CatalogueEntry::setFieldWidths(const std::string& widthText) {
  // Position 0 is a filler, so fields count from 1, as do their starts. "010220" gives widths 1,
  // 2, 20 and starts 1, 2, 4. An odd last digit is ignored.
  widths.assign(1, 0);
  starts.assign(1, 0);
  int start = 1;
  for (size_t i = 0; i + 1 < widthText.size(); i += 2) {
    int w = (widthText[i] - '0') * 10 + (widthText[i + 1] - '0');
    widths.push_back(w);
    starts.push_back(start);
    start += w;
  }
}

// Two digits per field, in record order. Their sum must equal the record length in the catalogue:
// the help file's "01080440" is 1 + 8 + 4 + 40 = 53. An empty result means no fixed layout, and
// loadCatalogue then skips that test.
std::string fixedFieldWidths(int s) {
  switch (s) {
    case slot::PlayFile: {
      std::string w = "01200202010202040204";
      for (int i = 0; i < 24; ++i) w += "05";
      for (int i = 0; i < 28; ++i) w += "07";
      return w + "05050505";
    }
    case slot::PlayerFile: return "0120021004020102050204020102020409";
    case slot::HelpFile: return "01080440";
    case slot::TeamFile: return "01041002";
    case slot::FranchiseFile: return "0102200330303014141430303014141410";
    case slot::RosterTransactionFile: return "0102012002020210050502";
    case slot::PointAssignmentFile: return "0102250707040202040107";
    case slot::DivisionFile: return "01010220200102";
    case slot::WeekPlayFile: {  // the weekly statistics as loaded (one record per player)
      std::string w = "0110200202020204";
      for (int i = 0; i < 24; ++i) w += "09";
      w += "10";
      for (int i = 0; i < 28; ++i) w += "07";
      return w + "09090909020201";
    }
    default: return "";
  }
}

std::string slotDisplayName(const FileTable& table, int s) {
  switch (s) {
    case slot::PlayFile: return "PLAY FILE";
    case slot::PlayerFile: return "PLAYER FILE";
    case slot::HelpFile: return "HELP FILE";
    case slot::TeamFile: return "TEAM FILE";
    case slot::FranchiseFile: return "FRANCHISE FILE";
    case slot::RosterTransactionFile: return "ROSTER TRANSACTION FILE";
    case slot::PointAssignmentFile: return "POINT ASSIGNMENT FILE";
    case slot::DivisionFile: return "DIVISION FILE";
    default: return table[s].name;
  }
}

// On false, `e` may be partly filled and is not to be used.
bool parseCatalogueEntry(const uint8_t* b, CatalogueEntry& e) {
  e = CatalogueEntry{};
  e.name = trimPadding(std::string(reinterpret_cast<const char*>(b), 12));
  e.recordLength = get16(b + 14);
  e.indexCount = get16(b + 16);
  if (e.recordLength < 0 || e.recordLength > 4000 || e.indexCount < 0 || e.indexCount > kMaxIndexes)
    return false;
  for (int k = 1; k <= kMaxIndexes; ++k) {
    IndexDef& d = e.indexes[k - 1];
    d.segmentCount = get16(b + 46 + 2 * (k - 1));
    d.keyLength = get16(b + 66 + 2 * (k - 1));
    // Definitions past the index count are cleared, so stray bytes there neither fail the entry
    // nor stay in the table.
    if (k > e.indexCount) {
      d = IndexDef{};
      continue;
    }
    if (d.segmentCount < 1 || d.segmentCount > kMaxSegments || d.keyLength < 1 || d.keyLength > 400)
      return false;
    int total = 0;
    for (int s = 1; s <= d.segmentCount; ++s) {
      const uint8_t* p = b + segmentOffset(s, k);
      KeySegment& seg = d.segments[s - 1];
      seg.start = get16(p);
      seg.length = get16(p + 2);
      seg.kind = static_cast<char>(p[4]);
      // A segment's start counts from 0 here, unlike the field starts. In a record of 53 bytes,
      // start 45 with length 8 just fits and start 46 does not.
      if (seg.start < 0 || seg.length < 1 || seg.start + seg.length > e.recordLength ||
          (seg.kind != '1' && seg.kind != '2'))
        return false;
      total += seg.length;
    }
    // The segments may fill less than the key length, but not more.
    if (total > d.keyLength) return false;
  }
  e.freeChainPos = get32(b + 456);
  return e.freeChainPos >= 0;
}

void serialiseCatalogueEntry(const CatalogueEntry& e, uint8_t* b) {
  // Zeros first, so unused index places and gaps hold no leftovers; then the name field is
  // blanked, as names are padded with blanks. A name beyond 12 characters is cut.
  std::memset(b, 0, kCatalogueEntrySize);
  std::memset(b, ' ', 12);
  std::memcpy(b, e.name.data(), std::min<size_t>(e.name.size(), 12));
  put16(b + 14, e.recordLength);
  put16(b + 16, e.indexCount);
  // The parser does not read this count back; field layouts come from fixedFieldWidths.
  put16(b + 24, e.fieldCount());
  for (int k = 1; k <= e.indexCount && k <= kMaxIndexes; ++k) {
    const IndexDef& d = e.indexes[k - 1];
    put16(b + 46 + 2 * (k - 1), d.segmentCount);
    put16(b + 66 + 2 * (k - 1), d.keyLength);
    for (int s = 1; s <= d.segmentCount && s <= kMaxSegments; ++s) {
      uint8_t* p = b + segmentOffset(s, k);
      put16(p, d.segments[s - 1].start);
      put16(p + 2, d.segments[s - 1].length);
      p[4] = static_cast<uint8_t>(d.segments[s - 1].kind);
    }
  }
  put32(b + 456, e.freeChainPos);
}

int loadCatalogue(const std::string& path, FileTable& table) {
  // Read only, and only from a regular file: a pipe in its place would hold the start-up.
  std::string raw, why;
  const size_t want = kCatalogueEntrySize * slot::Count;
  if (!ReadInputStart(path, want, raw, why))
    return why == kInputFileMissing ? status::FileNotFound : status::DamagedFile;
  if (raw.size() != want) return status::DamagedFile;
  std::vector<uint8_t> bytes(raw.begin(), raw.end());
  for (int s = 1; s < slot::Count; ++s) {
    CatalogueEntry e;
    // These two slots get their entries after the loop, so whatever bytes the file holds for them
    // cannot fail the load.
    if (s != slot::Define && s != slot::WorkFile &&
        !parseCatalogueEntry(bytes.data() + s * kCatalogueEntrySize, e))
      return status::DamagedFile;
    if (std::string w = fixedFieldWidths(s); !w.empty()) {
      e.setFieldWidths(w);
      int total = 0;
      for (int i = 1; i <= e.fieldCount(); ++i) total += e.widths[i];
      // With another sum the fields would be cut from the record at the wrong places, so the whole
      // catalogue is refused. Entries before this one are already in the table by then: use it
      // only after status::Ok.
      if (total != e.recordLength) return status::DamagedFile;
    }
    table[s] = e;
  }
  table[0] = CatalogueEntry{};
  table[slot::WorkFile] = CatalogueEntry{};
  CatalogueEntry def;
  def.name = "DEFINE.DAT";
  def.recordLength = 128;
  table[slot::Define] = def;
  return status::Ok;
}

int saveCatalogue(const std::string& path, const FileTable& table) {
  // Slot 0 has its place in the file but stays all zeros, which keeps entry `s` at `s` times the
  // entry size.
  std::vector<uint8_t> bytes(kCatalogueEntrySize * slot::Count, 0);
  for (int s = 1; s < slot::Count; ++s)
    serialiseCatalogueEntry(table[s], bytes.data() + s * kCatalogueEntrySize);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return status::AccessDenied;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the stream is tested afterwards; tested earlier, a
  // failed last write would pass as Ok.
  out.close();
  return out ? status::Ok : status::WriteFault;
}

}  // namespace pn
