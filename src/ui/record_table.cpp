/*
 * Keeps a window of index entries in step with the store's cursor, and runs a table that edits one
 * column of them. Each move first puts the cursor back on a row's own entry, then reads on or back
 * from there, stopping where the prefix ends; the fill methods rebuild the rows, while single
 * steps slide them by one. The table loop draws, reads a key through the edit field, writes what
 * is due to the bar row and only then moves the bar.
 */
#include "ui/record_table.h"

#include <algorithm>

#include "ui/help.h"
#include "ui/ui_text.h"

namespace pn {

// An entry that was not found counts as outside, so the reading loops need one test for both the
// end of the file and the end of the prefix. An empty prefix takes in every found entry.
bool RecordRows::inPrefix(const Found& f) const {
  if (!f.found) return false;
  return f.key.size() >= prefix.size() && f.key.compare(0, prefix.size(), prefix) == 0;
}

RecordRows::Row RecordRows::makeRow(const Found& f) {
  Row r{f.key, f.record, "", {}, false};
  int st = 0;
  store_.readRecordFields(slot, f.record, r.text, r.fields, st);
  // The fill loops step the cursor straight after this call, so a handler must leave this index's
  // cursor where it is.
  if (onRead) onRead(r);
  return r;
}

// Equal keys are walked until the record number matches too. False means the entry is no longer
// there, and the cursor then stands elsewhere.
bool RecordRows::positionOn(const Row& r) {
  for (Found f = store_.findKey(slot, index, r.key); f.found && f.key == r.key;
       f = store_.nextEntry(slot, index))
    if (f.record == r.record) return true;
  return false;
}

void RecordRows::fillForward(const Found& first) {
  rows.clear();
  for (Found f = first; inPrefix(f) && static_cast<int>(rows.size()) < capacity;
       f = store_.nextEntry(slot, index))
    rows.push_back(makeRow(f));
  bar = 0;
  // Reading forward left the cursor past the last row, so it goes back to the first row before
  // reading backwards. With capacity 10 and 4 rows found, up to 6 earlier entries are read nearest
  // first, put in front in reverse, and the bar moves to row 6, still on the first entry.
  if (rows.empty() || static_cast<int>(rows.size()) >= capacity || !positionOn(rows.front()))
    return;
  std::vector<Row> before;
  for (Found g = store_.previousEntry(slot, index);
       inPrefix(g) && static_cast<int>(rows.size() + before.size()) < capacity;
       g = store_.previousEntry(slot, index))
    before.push_back(makeRow(g));
  rows.insert(rows.begin(), before.rbegin(), before.rend());
  bar = static_cast<int>(before.size());
}

void RecordRows::seekAndFill(const std::string& key) {
  rows.clear();
  bar = 0;
  if (capacity <= 0) return;
  Found f = isBlank(key) ? store_.firstEntry(slot, index) : store_.seekKey(slot, index, key);
  if (!f.found) return;
  if (inPrefix(f)) {
    fillForward(f);
    return;
  }
  std::vector<Row> back;
  for (Found g = store_.previousEntry(slot, index);
       inPrefix(g) && static_cast<int>(back.size()) < capacity;
       g = store_.previousEntry(slot, index))
    back.push_back(makeRow(g));
  rows.assign(back.rbegin(), back.rend());
  bar = std::max(static_cast<int>(rows.size()) - 1, 0);
}

void RecordRows::fillAround(const std::string& top, const std::string& key) {
  seekAndFill(top);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].key >= key) {
      bar = static_cast<int>(i);
      return;
    }
  // Every row is before the key. In a window the prefix's entries do not fill, the key is past
  // them all: the bar on the last.
  if (rows.empty()) return;
  if (static_cast<int>(rows.size()) < capacity) {
    bar = static_cast<int>(rows.size()) - 1;
    return;
  }
  // The window is full and the key lies below it. With capacity 5, up to 4 entries before the
  // key's entry are stepped over to find the new top row, which puts that entry on the last row.
  const Found f = store_.seekKey(slot, index, key);
  if (!inPrefix(f)) {
    seekAndFill(key);
    return;
  }
  Found first = f;
  for (int n = 1; n < capacity; ++n) {
    const Found g = store_.previousEntry(slot, index);
    if (!inPrefix(g)) break;
    first = g;
  }
  // The walk back may have ended outside the prefix, and filling forward needs the cursor on its
  // first entry.
  if (!positionOn(Row{first.key, first.record, "", {}, false})) return;
  fillForward(first);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].key == f.key && rows[i].record == f.record) bar = static_cast<int>(i);
}

void RecordRows::down() {
  if (rows.empty()) return;
  if (bar < static_cast<int>(rows.size()) - 1) {
    ++bar;
    return;
  }
  // A window that is not full already shows the prefix's last entry, so nothing can follow it.
  if (static_cast<int>(rows.size()) < capacity || !positionOn(rows.back())) return;
  Found f = store_.nextEntry(slot, index);
  if (!inPrefix(f)) return;
  rows.erase(rows.begin());
  rows.push_back(makeRow(f));
}

void RecordRows::up() {
  if (rows.empty()) return;
  if (bar > 0) {
    --bar;
    return;
  }
  if (!positionOn(rows.front())) return;
  Found f = store_.previousEntry(slot, index);
  if (!inPrefix(f)) return;
  rows.insert(rows.begin(), makeRow(f));
  if (static_cast<int>(rows.size()) > capacity) rows.pop_back();
}

void RecordRows::pageDown() {
  if (rows.empty() || !positionOn(rows.back())) return;
  Found f = store_.nextEntry(slot, index);
  if (!inPrefix(f)) return;
  // With capacity 10, 4 entries left and the bar on row 2, the refill puts the new entry on row 6
  // and the bar ends on row 8; from row 5 it would be 11 and is held at 9.
  const int was = bar;
  fillForward(f);  // the bar on f
  // The bar on the entry as many rows on: in a full last window that is not the row it was on.
  bar = std::min(bar + was, static_cast<int>(rows.size()) - 1);
}

void RecordRows::pageUp() {
  if (rows.empty() || !positionOn(rows.front())) return;
  Found start;
  for (int n = 0; n < capacity; ++n) {
    Found g = store_.previousEntry(slot, index);
    if (!inPrefix(g)) break;
    start = g;
  }
  // Nothing before the top row: the window and the bar stay as they are.
  if (!start.found) return;
  const int was = bar;
  if (!positionOn(Row{start.key, start.record, "", {}, false})) return;
  fillForward(start);
  bar = std::min(was, static_cast<int>(rows.size()) - 1);
}

void RunEditableTable(Ui& ui, RecordRows& rows, const EditableColumn& column,
                      const std::vector<Key>& movingKeys, const std::function<void()>& draw,
                      const std::function<void(Key)>& onKey) {
  bool emptied = false;  // the bar row's value was deleted (F8) and is not yet written
  std::string retry;     // a refused text, offered again
  bool retrying = false;
  auto moving = [&](Key k) {
    return std::find(movingKeys.begin(), movingKeys.end(), k) != movingKeys.end();
  };
  // Writes to the row the bar is on now, so it has to run before anything moves the bar or refills
  // the rows.
  auto writeEmptied = [&] {
    if (!emptied || rows.empty()) return;
    emptied = false;
    column.write(rows.barRow(), column.emptiedValue);
  };
  for (;;) {
    draw();
    Key k{};
    std::string text;
    if (rows.empty()) {
      k = ui.readKey().key;
    } else {
      // A refused text comes first so the user can correct it, then the blank of a cell emptied
      // with F8, then the stored value.
      const std::string offered = retrying ? retry : emptied ? "" : column.stored(rows.barRow());
      retrying = false;
      FieldResult res = ui.editField("", offered, column.firstRow + rows.bar, column.col,
                                     column.width, false, column.window);
      k = res.key;
      text = res.text;
    }
    // Up gives the editor's value from before the edit back, so it writes nothing new.
    const bool typed = !rows.empty() && !text.empty() && text != column.stored(rows.barRow());
    const bool leaves = k == key::Down || k == key::PgDn || k == key::PgUp || k == key::End || moving(k);
    // Enter has its text checked and written even when it is empty or unchanged; the other keys
    // write only a new, non-empty text.
    if ((k == key::Enter && !rows.empty()) || (typed && leaves)) {
      const FieldCheck c = column.check(text);
      if (!c.message.empty()) {
        ui.errorBox(c.message, 1);
        retry = text;
        retrying = true;
        continue;
      }
      emptied = false;
      column.write(rows.barRow(), c.value);
      // Only Enter is finished here. The other keys go on below to do their own move, and with the
      // flag cleared the emptied value cannot overwrite the one just written.
      if (k == key::Enter) {
        rows.down();
        continue;
      }
    }
    if (k == key::Down || k == key::Up || k == key::PgDn || k == key::PgUp) {
      writeEmptied();
      if (k == key::Down) rows.down();
      if (k == key::Up) rows.up();
      if (k == key::PgDn) rows.pageDown();
      if (k == key::PgUp) rows.pageUp();
    } else if (k == key::F8) {
      emptied = !rows.empty();
    } else if (k == key::End) {
      writeEmptied();
      return;
    } else if (k == key::Esc) {
      if (!emptied) return;
      // The question starts on No, and any answer but Yes returns to the table with the cell still
      // waiting to be written.
      int current = 2;
      if (ui.choiceBox(column.escapeQuestion, "Yes!No", column.colourSet, current,
                       help_topic::toolkit(help_topic::LeavingUnsaved)) == 1)
        return;
    } else {
      // A key whose handler moves the bar or refills the rows belongs in movingKeys; otherwise the
      // waiting emptied value would later be written to another row.
      if (moving(k)) writeEmptied();
      onKey(k);
    }
  }
}

}  // namespace pn
