/*
 * Builds a work file's catalogue entry in code and drives its data and index files through the
 * record store. A caller makes a layout, appends its indexes, then hands it to a WorkFile, which
 * takes a slot in the store's table and passes that slot to each store call. Indexes are numbered
 * from 1 in those calls, and the destructor gives the slot back.
 */
#include "league/work_file.h"

#include <filesystem>

#include "platform/status.h"

namespace pn {

CatalogueEntry WorkFileLayout(const std::string& name, const std::string& widths) {
  CatalogueEntry e;
  e.name = name;
  e.setFieldWidths(widths);
  int length = 0;
  // Field numbers count from 1: widths of 1, 2 and 20 give a record length of 23.
  for (int i = 1; i <= e.fieldCount(); ++i) length += e.widths[static_cast<size_t>(i)];
  e.recordLength = length;
  e.freeChainPos = 0;
  return e;
}

void AddWorkIndex(CatalogueEntry& layout, std::initializer_list<WorkKeyPart> parts) {
  IndexDef& ix = layout.indexes.at(static_cast<size_t>(layout.indexCount++));
  for (const WorkKeyPart& p : parts) {
    KeySegment& seg = ix.segments.at(static_cast<size_t>(ix.segmentCount++));
    // A field that starts at 4 gets segment start 3, as segments count from 0.
    seg.start = layout.starts.at(static_cast<size_t>(p.field)) - 1;
    seg.length = layout.widths.at(static_cast<size_t>(p.field));
    seg.kind = p.number ? '2' : '1';
    ix.keyLength += seg.length;
  }
}

WorkFile::WorkFile(RecordStore& store, const CatalogueEntry& layout, bool indexOnly)
    : store_(store), slot_(store.addEntry(layout)), indexOnly_(indexOnly) {
  CatalogueEntry& e = store_.table()[slot_];
  e.dataOpen = false;
  e.indexOpen.fill(false);
}

WorkFile::~WorkFile() { store_.releaseEntry(slot_); }

bool WorkFile::exists() const {
  const CatalogueEntry& e = entry();
  // With an error code passed, a file-system error does not throw but reads as "not there".
  std::error_code ec;
  if (hasData() && !std::filesystem::exists(store_.path(e.dataFileName()), ec)) return false;
  for (int k = 1; k <= e.indexCount; ++k)
    if (!std::filesystem::exists(store_.path(e.indexFileName(k)), ec)) return false;
  return true;
}

bool WorkFile::create(int& st) {
  remove();
  st = status::Ok;
  bool ok = !hasData() || store_.createDataFile(slot_, true, st);
  for (int k = 1; ok && k <= entry().indexCount; ++k) ok = store_.createIndex(slot_, k, true, st);
  if (!ok) store_.closeFile(slot_);
  return ok;
}

bool WorkFile::open(int& st, int only) {
  st = status::Ok;
  bool ok = !hasData() || store_.openDataFile(slot_, true, st);
  for (int k = 1; ok && k <= entry().indexCount; ++k)
    if (only == 0 || k == only) ok = store_.openIndex(slot_, k, true, st);
  // One failure closes the whole slot, including files that were open before the call.
  if (!ok) store_.closeFile(slot_);
  return ok;
}

bool WorkFile::isOpen() const {
  const CatalogueEntry& e = entry();
  if (hasData()) return e.dataOpen;
  return e.indexCount > 0 && e.indexOpen[0];
}

void WorkFile::close() { store_.closeFile(slot_); }

void WorkFile::remove() { store_.removeFiles(slot_); }

}  // namespace pn
