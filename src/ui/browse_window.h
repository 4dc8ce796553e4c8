#pragma once
// The record browse: the records of one indexed file in the order of one of its indexes, one
// record per row and chosen fields per column, with type-ahead, search, display orders, marks and
// the mouse. Almost every form picks its franchise, player, rule or play through it.
//
// Marks live in the work file (slot 5) named "TEMP" + the browsed slot as two digits, which has
// the browsed file's indexes: a record is marked when its keys are in them. Only the indexes are
// written; the work file has no data file. The caller reads the marks after the browse (walking a
// work-file index gives the browsed file's record numbers) and removes them with deleteWorkFile.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "store/record_store.h"
#include "ui/ui.h"

namespace pn {

// One display order: F9 lists the names, F10 asks for a key in the current one.
struct DisplayOrder {
  std::string name;         // up to 30 characters
  int index = 1;
  int searchKeyLength = 0;  // key characters after the prefix that type-ahead and F10 fill;
                            // 0: the rest of the key
  bool numeric = false;     // key kind "2": typed text right-justified, else left-justified
  int searchWidth = 0;      // input length of the F10 window; 0: the search-key length
  // Puts typed text (type-ahead and F10) into the form the keys are stored in; none: as typed.
  std::string (*searchForm)(std::string_view) = nullptr;
};

struct BrowseSpec {
  int slot = 0;
  int index = 1;             // in/out: the order shown (F9 changes it)
  std::string startKey;      // in: where to begin (blank: the first entry); out: the key of the
                             // highlighted entry when the browse ends on one
  int prefixLength = 0;      // not 0: only entries whose key begins with the start key's first
                             // that-many characters
  std::string title;         // centred on row 2, a separator line under it
  std::string heading;       // items separated by "!", one per column
  std::string fields;        // two-digit field numbers, one per column ("0203")
  std::string alignments;    // one character per column: "1" left, "2" right
  std::string widths;        // two-digit display widths per column; "00" or none: the field's own
  // When set, the text shown for a column's field of a record (a name looked up from a number
  // the record holds); otherwise the field's stored text.
  std::function<std::string(int field, const std::string& record)> cellText;
  int columnGap = 1;
  std::vector<DisplayOrder> orders;
  std::string extraKeys;     // two-digit key codes that end the browse returning that key
  Key markKey = key::None;   // the key that marks and unmarks records; None: no marks
  // The work file of marks is recreated empty at the start of every marking browse, unless this
  // is set: then the marks of the last browse over this file are kept (a caller that comes back
  // to the browse after an extra key, or that marked records itself with setMark).
  bool keepMarks = false;
  int colourSet = 0;
  int top = 0, left = 0, bottom = 0, right = 0;  // all 0: rows 8..19, width from the columns
  bool openWindow = true;    // false: draw the rows in `window` (one kept from an earlier
                             // browse, or the caller's own: then title and heading are its own)
  bool closeWindow = true;   // the window is closed on return; false: it stays up (its handle
                             // in `window`)
  bool fillOnly = false;     // draw the rows without the highlight bar and return at once
  int window = 0;            // in/out: the window handle
};

struct BrowseResult {
  Key key{};             // Enter, Esc or an extra key; None after a fill-only call
  std::string entryKey;  // the highlighted entry's key; "" on an empty row
  int32_t record = 0;    // and its record number; 0 on an empty row
  int window = 0;        // the window handle while it stays up, else 0
};

BrowseResult browseWindow(Ui& ui, RecordStore& store, BrowseSpec& request);

// ---- The marks -----------------------------------------------------------------------------
// "TEMP" + the slot as two digits.
std::string marksFileName(int slot);
// Sets the work-file entry for marks over `slot` (its name, record length, fields and indexes)
// and opens its indexes, created empty unless `keep` (then missing ones are created). Leaves them
// open; false when one could not be created or opened (the store has reported it).
bool prepareMarks(RecordStore& store, int slot, bool keep);
// Whether the entry (key, record) of index k is marked. The work file must be set for marks.
bool isMarked(RecordStore& store, int k, const std::string& key, int32_t record);
// Marks or unmarks a record of the browsed slot, given its text.
bool setMark(RecordStore& store, int slot, int32_t record, const std::string& recordText, bool on);

}  // namespace pn
