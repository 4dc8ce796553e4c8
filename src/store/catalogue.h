#pragma once
// The file catalogue ("PNXFDATA.DAT"): 13 entries of 460 bytes describing each data file, its
// fields and its index keys.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pn {

namespace slot {
constexpr int PlayFile = 1, PlayerFile = 2, HelpFile = 3, WorkFile = 5, Define = 6, TeamFile = 7,
              FranchiseFile = 8, RosterTransactionFile = 9, WeekPlayFile = 10,
              PointAssignmentFile = 11, DivisionFile = 12;
constexpr int Count = 13;  // entries 0..12
}  // namespace slot

constexpr int kCatalogueEntrySize = 460;
constexpr int kMaxIndexes = 10;
constexpr int kMaxSegments = 7;

struct FileTable;

struct KeySegment {
  int start = 0;     // offset in the record, 0 = the flag byte
  int length = 0;
  char kind = '1';   // '1' text (left-justified), '2' number (right-justified)
};

struct IndexDef {
  int segmentCount = 0;
  int keyLength = 0;
  std::array<KeySegment, kMaxSegments> segments{};
};

struct CatalogueEntry {
  std::string name;  // as stored, trailing blanks removed
  int recordLength = 0;
  int indexCount = 0;
  std::array<IndexDef, kMaxIndexes> indexes{};  // index k at [k - 1]
  int32_t freeChainPos = 0;                     // byte position in DEFINE.DAT, 0 = no chain

  // Field layout (fixed in the program per slot, or set with the work file): widths[i] and
  // starts[i] for field i = 1..fieldCount(); element 0 unused. starts count from 1.
  std::vector<int> widths{0};
  std::vector<int> starts{0};
  int fieldCount() const { return static_cast<int>(widths.size()) - 1; }

  // Run-time state.
  bool dataOpen = false;
  std::array<bool, kMaxIndexes> indexOpen{};

  // The data file's name: the catalogue name, ".DAT" appended when it holds no ".".
  std::string dataFileName() const;
  // Index k's file: the name without extension + ".I" + two digits ("PLAYERS.I01").
  std::string indexFileName(int k) const;
  // Sets the widths from a text of two-digit widths and derives the starts.
  void setFieldWidths(const std::string& widthText);
};

// The widths text fixed in the program for a slot ("" for slots without one).
std::string fixedFieldWidths(int slot);
// The name a slot's file goes by in messages ("PLAYER FILE"); the catalogue name for the slots
// that have none of their own.
std::string slotDisplayName(const FileTable& table, int slot);

// The catalogue's slots, and beyond them entries that the program defines for a while (work
// files, each in a slot of its own so that two never share one). Only the catalogue's slots are
// saved.
struct FileTable {
  std::array<CatalogueEntry, slot::Count> entries{};
  std::deque<CatalogueEntry> extra;  // slot Count + i; a deque keeps references valid
  std::vector<bool> extraInUse;

  CatalogueEntry& operator[](int s) { return s < slot::Count ? entries.at(s) : extraAt(s); }
  const CatalogueEntry& operator[](int s) const {
    return s < slot::Count ? entries.at(s) : const_cast<FileTable*>(this)->extraAt(s);
  }
  // One slot past the highest slot in use.
  int slotLimit() const { return slot::Count + static_cast<int>(extra.size()); }
  // A free slot beyond the catalogue's, holding the entry.
  int addEntry(const CatalogueEntry& e);
  void releaseEntry(int s);

 private:
  CatalogueEntry& extraAt(int s) { return extra.at(static_cast<size_t>(s - slot::Count)); }
};

// Parses one 460-byte entry (run-time fields ignored). False when the bytes are not a sane entry.
bool parseCatalogueEntry(const uint8_t* bytes, CatalogueEntry& out);
void serialiseCatalogueEntry(const CatalogueEntry& e, uint8_t* bytes);

// Reads the catalogue file, applies the fixed field widths and sets entry 6 to "DEFINE.DAT".
// Returns a status (0 = done).
int loadCatalogue(const std::string& path, FileTable& table);
int saveCatalogue(const std::string& path, const FileTable& table);

}  // namespace pn
