#pragma once
// The record-table engine: the rows of a window over one index of a file, with the bar, read on
// through the index as the bar moves (equal keys told apart by record number), limited to the
// keys that begin with a prefix. The browse window and the player-values table draw these rows
// their own way; the values table edits a column of them.
#include <functional>
#include <string>
#include <vector>

#include "store/record_store.h"

namespace pn {

class RecordRows {
 public:
  struct Row {
    std::string key;
    int32_t record = 0;
    std::string text;
    Fields fields;
    bool marked = false;
  };

  RecordRows(RecordStore& store, int slot) : slot(slot), store_(store) {}

  // The cursor must be on `first`. When the entries end before the window is full, the entries
  // before `first` fill it from the top (a search or a page near the end shows a full window);
  // the bar is on `first`.
  void fillForward(const Found& first);
  // The rows from the key (the first entry for a blank key); past the prefix, the prefix's last
  // entries with the bar on the one nearest the key.
  void seekAndFill(const std::string& key);
  void down();
  void up();
  void pageDown();
  void pageUp();
  bool inPrefix(const Found& f) const;
  // Puts the index cursor on the row's own entry.
  bool positionOn(const Row& r);
  bool empty() const { return rows.empty(); }
  Row& barRow() { return rows[static_cast<size_t>(bar)]; }

  const int slot;
  int index = 1;
  std::string prefix;
  int capacity = 0;
  std::vector<Row> rows;
  int bar = 0;  // 0-based row of the highlight
  // Called for every row read (the browse's marks).
  std::function<void(Row&)> onRead;

 private:
  Row makeRow(const Found& f);
  RecordStore& store_;
};

}  // namespace pn
