#pragma once
// The record-table engine: the rows of a window over one index of a file, with the bar, read on
// through the index as the bar moves (equal keys told apart by record number), limited to the
// keys that begin with a prefix. The browse window and the player-values table draw these rows
// their own way; RunEditableTable edits a column of them.
#include <functional>
#include <string>
#include <vector>

#include "store/record_store.h"
#include "ui/form.h"
#include "ui/ui.h"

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
  // The rows from `top` again (a window kept where it was) with the bar on the first entry at or
  // after `key`, when that entry is among them; otherwise that entry on the last row with as
  // many entries before it above as fit.
  void fillAround(const std::string& top, const std::string& key);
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

// The column a table edits in place: the bar row's cell is an edit field.
struct EditableColumn {
  int window = 0;
  int firstRow = 0;  // window row of the table's first row
  int col = 0, width = 0;
  std::function<std::string(const RecordRows::Row&)> stored;  // the cell's value as stored
  // The value to write for a typed text (an empty text too), or the message refusing it.
  std::function<FieldCheck(const std::string& typed)> check;
  std::string emptiedValue;  // written for a cell emptied with F8
  std::function<bool(RecordRows::Row&, const std::string& value)> write;
  std::string escapeQuestion;  // asked at Esc while an emptied cell is not yet written
  int colourSet = 0;
};

// Runs the table until End or Esc. Enter writes the cell and moves down; a text typed and left
// with a key that moves on (the arrows, the pages, End and the caller's `movingKeys`) is written
// as Enter's, Up giving the stored value back; a refused text shows its message and is offered
// again. F8 empties the cell, and the emptied value is written before the bar leaves the row
// (asked first at Esc). Every other key goes to `onKey`, after the emptied value is written when
// it is one of `movingKeys`; `draw` draws the rows before each key.
void RunEditableTable(Ui& ui, RecordRows& rows, const EditableColumn& column,
                      const std::vector<Key>& movingKeys, const std::function<void()>& draw,
                      const std::function<void(Key)>& onKey);

}  // namespace pn
