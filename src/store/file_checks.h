#pragma once
// Index rebuild and the free-disk check.
#include <string>

#include "store/record_store.h"

namespace pn {

// Rebuilds every index of a slot's file from its records in one pass and the free chain in
// record-number order. With ask, asks "Ready To Re-Index " + displayName first. True when every
// index was rebuilt over every record.
// The indexes are built under temporary names and replace the old ones only when all are
// complete and synced: a kill, a failure or an abort leaves the old ones as they were.
bool Reindex(RecordStore& store, Dialogs& dialogs, int slot, const std::string& displayName, bool ask);

// Rebuilds every index of a slot the same way, the data file and its free chain left as they
// are (what a replayed step wrote is whole, its chain included).
bool RebuildIndexes(RecordStore& store, Dialogs& dialogs, int slot, const std::string& displayName);

// Rebuilds index k of a slot from its data file after showing why (one line), with the rebuild's
// counter window; the data file and the other indexes stay as they were.
bool RepairIndex(RecordStore& store, Dialogs& dialogs, int slot, int k, const std::string& why);

// What a rebuild's temporary index file adds to the index file's name.
constexpr const char* kTemporaryIndexSuffix = ".TMP";
// Removes the temporary index files an interrupted rebuild left in dir.
void RemoveInterruptedRebuilds(const std::string& dir);

// Free-disk check of mode 1 (start-up, 100000 bytes), 2 (before the weekly update, 1000000) or
// 3 (every main-menu visit, 100000). Below the threshold shows the warning and returns false.
bool DISKCHEK(System& system, Dialogs& dialogs, int mode);

}  // namespace pn
