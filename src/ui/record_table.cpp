#include "ui/record_table.h"

#include <algorithm>

#include "ui/ui_text.h"

namespace pn {

bool RecordRows::inPrefix(const Found& f) const {
  if (!f.found) return false;
  return f.key.size() >= prefix.size() && f.key.compare(0, prefix.size(), prefix) == 0;
}

RecordRows::Row RecordRows::makeRow(const Found& f) {
  Row r{f.key, f.record, "", {}, false};
  int st = 0;
  store_.readRecordFields(slot, f.record, r.text, r.fields, st);
  if (onRead) onRead(r);
  return r;
}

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

void RecordRows::down() {
  if (rows.empty()) return;
  if (bar < static_cast<int>(rows.size()) - 1) {
    ++bar;
    return;
  }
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
  if (!start.found) return;
  const int was = bar;
  if (!positionOn(Row{start.key, start.record, "", {}, false})) return;
  fillForward(start);
  bar = std::min(was, static_cast<int>(rows.size()) - 1);
}

}  // namespace pn
