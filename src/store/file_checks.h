#pragma once
// Index rebuild and the free-disk check.
#include <string>

#include "store/record_store.h"

namespace pn {

// Rebuilds every index of a slot's file from its records in one pass and the free chain in
// record-number order. With ask, asks "Ready To Re-Index " + displayName first. True when every
// index was rebuilt over every record.
bool Reindex(RecordStore& store, Dialogs& dialogs, int slot, const std::string& displayName, bool ask);

// Free-disk check of mode 1 (start-up, 100000 bytes), 2 (before the weekly update, 1000000) or
// 3 (every main-menu visit, 100000). Below the threshold shows the warning and returns false.
bool DISKCHEK(System& system, Dialogs& dialogs, int mode);

}  // namespace pn
