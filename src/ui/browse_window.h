#pragma once
// The record browse: the records of one indexed file in the order of one of its indexes, one
// record per row and chosen fields per column, with type-ahead, search, display orders, marks and
// the mouse. Almost every form picks its franchise, player, rule or play through it.
//
// Marks live in a work file named "TEMP" + the browsed slot as two digits, which has the browsed
// file's indexes: a record is marked when its keys are in them. Only the indexes are written; the
// work file has no data file. The caller reads the marks after the browse through a BrowseMarks
// of the same file (an index of marks gives the browsed file's record numbers) and removes them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "league/work_file.h"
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
  std::string topKey;        // the first row of a window kept where it was (a browse come back
                             // to, BrowseResult::topKey), the bar on the start key's entry
                             // (RecordRows::fillAround); empty: the rows begin at the start key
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
  std::string topKey;    // the first row's key; "" when no row is shown
  int window = 0;        // the window handle while it stays up, else 0
};

BrowseResult browseWindow(Ui& ui, RecordStore& store, BrowseSpec& request);

// ---- The marks -----------------------------------------------------------------------------
// "TEMP" + the slot as two digits.
std::string marksFileName(int slot);
// The marks of a browse over `slot`, in a work-file slot of their own while the object lives.
class BrowseMarks {
 public:
  BrowseMarks(RecordStore& store, int slot);
  // Opens the indexes of marks, created empty unless `keep` (then missing ones are created);
  // false when one could not be created or opened (the store has reported it).
  bool prepare(bool keep);
  // Whether the entry (key, record) of index k is marked.
  bool isMarked(int k, const std::string& key, int32_t record);
  // Marks or unmarks a record of the browsed file, given its text.
  bool set(int32_t record, const std::string& recordText, bool on);
  // The marked records in the order of index k.
  std::vector<int32_t> records(int k);
  void close() { file_.close(); }
  // Closes and deletes the files of marks.
  void remove() { file_.remove(); }

 private:
  RecordStore& store_;
  int browsed_;
  WorkFile file_;
};

}  // namespace pn
