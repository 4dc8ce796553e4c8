#include "store/file_checks.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/io_faults.h"
#include "platform/status.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pn {
namespace {
// Statuses in these messages carry the leading blank of a positive number (as quoted).
std::string statusText(int st) {
  std::string n = std::to_string(quotedStatus(st));
  return st >= 0 ? n.insert(0, 1, ' ') : n;
}
// A failure's box, the words of a full disk under its line.
void faultBox(Dialogs& dialogs, const std::string& text, int st) {
  dialogs.errorBox(text + diskFullLine(st, true), 2);
}
}  // namespace

namespace {

std::string temporaryName(const CatalogueEntry& e, int k) {
  return e.indexFileName(k) + kTemporaryIndexSuffix;
}

// One rebuild pass over a slot's data file. The listed indexes are built under temporary names
// and moved into place only when every one is complete and synced, so a kill or a failure at
// any point leaves the indexes as they were. For a slot whose syncs are deferred the owner's
// syncDeferred() makes them and the new names durable before it trusts the file. With chain, the deleted records are rewritten as
// the free chain in record-number order and its head is written. A data file that was open
// stays open.
bool RebuildPass(RecordStore& store, Dialogs& dialogs, int s, const std::string& d,
                 const std::vector<int>& ks, bool chain) {
  const CatalogueEntry& e = store.entry(s);
  const std::string fileName = e.dataFileName();

  // The rebuild reports failures in its own words, so the store's boxes stay quiet meanwhile.
  const bool shown = store.showErrors;
  store.showErrors = false;
  int st = 0;
  const bool dataWasOpen = e.dataOpen;
  const bool exists = dataWasOpen || std::filesystem::exists(store.path(fileName));
  const bool opened =
      dataWasOpen || (exists ? store.openDataFile(s, true, st) : store.createDataFile(s, true, st));
  if (!opened) {
    store.showErrors = shown;
    faultBox(dialogs, "ERROR " + statusText(st) + (exists ? " OPENING " : " CREATING ") + fileName, st);
    return false;
  }
  auto removeTemporaries = [&] {
    std::error_code ec;
    for (int k : ks) std::filesystem::remove(store.path(temporaryName(e, k)), ec);
  };
  auto closeData = [&] {
    int cst = 0;
    if (!dataWasOpen) store.closeDataFile(s, cst);
  };
  for (size_t i = 0; i < ks.size(); ++i) {
    if (!store.createIndexAs(s, ks[i], temporaryName(e, ks[i]), st)) {
      store.showErrors = shown;
      faultBox(dialogs, "ERROR " + statusText(st) + " CREATING INDEX ", st);
      int cst = 0;
      for (size_t j = 0; j <= i; ++j) store.closeIndex(s, ks[j], cst);
      removeTemporaries();
      closeData();
      return false;
    }
  }

  int counter = dialogs.counterWindow("RE-INDEXING " + d, "AT RECORD", 6, 3, false);
  const int32_t n = store.recordCount(s);
  int32_t head = 0;
  bool result = true;
  std::string text;
  for (int32_t r = 1; r <= n; ++r) {
    char left[16];
    std::snprintf(left, sizeof left, "%06d", static_cast<int>(n - r + 1));
    dialogs.showCounter(counter, left);
    if (dialogs.abortRequested("ABORT FILE INDEX ROUTINE")) {
      dialogs.errorBox("YOU MAY EXIT THIS ROUTINE...!HOWEVER ALL INDEXES FOR FILE '" + fileName +
                           "' WILL BE INVALID.!"
                           "****************************************************!"
                           "****  THIS ROUTINE MUST BE COMPLETED IN ORDER   ****!"
                           "****   FOR THE PROGRAM TO OPERATE NORMALLY.     ****!"
                           "****************************************************",
                       2);
      if (dialogs.choiceBox("ARE YOU SURE?", "YES!NO", 4, 2) == 1) {
        result = false;
        break;
      }
    }
    if (!store.readRecord(s, r, text, st)) {
      faultBox(dialogs, "ERROR GETTING DATA " + statusText(st), st);
      result = false;
      break;
    }
    if (text[0] != '~') {
      const Keys keys = store.buildKeys(s, text);
      bool added = true;
      for (int k : ks)
        if (!(added = store.addKey(s, k, keys[static_cast<size_t>(k)], r, st))) break;
      if (!added) {
        faultBox(dialogs, "ERROR ADDING INDEX" + statusText(st), st);
        result = false;
        break;
      }
    } else if (chain) {
      // A chain link holds four characters: a record above 9999 stays deleted, off the chain.
      const bool chained = r <= kLastChainedRecord;
      std::string blank(static_cast<size_t>(e.recordLength), ' ');
      blank[0] = '~';
      if (chained) blank.replace(1, 4, padRight(std::to_string(head), 4));
      int32_t rec = r;
      if (!store.writeRecord(s, rec, blank, st)) {
        faultBox(dialogs, "ERROR PUTTING DELETED RECORD " + statusText(st), st);
        result = false;
        break;
      }
      if (chained) head = r;
    }
  }

  closeData();
  for (int k : ks)
    if (!store.closeIndex(s, k, st)) {
      // Keys still waiting in the index's batch go in at the close: a failed close lost them.
      faultBox(dialogs, "ERROR " + statusText(st) + " CLOSING INDEX ", st);
      result = false;
    }
  // Every index is complete and on the disk: only now do they replace the old ones.
  for (size_t i = 0; result && i < ks.size(); ++i) {
    if (int err = io::renameFile(store.path(temporaryName(e, ks[i])),
                                 store.path(e.indexFileName(ks[i])))) {
      st = statusFromErrno(err, status::WriteFault);
      faultBox(dialogs, "ERROR " + statusText(st) + " CLOSING INDEX ", st);
      result = false;
    }
  }
  if (result && !store.syncsDeferred(s)) io::syncDirectory(store.path("."));
  removeTemporaries();
  store.showErrors = shown;
  if (chain && !store.setFreeChainHead(s, head, st)) {
    faultBox(dialogs, "ERROR " + statusText(st) + " PUTTING DELETED RECORD ", st);
    result = false;
  }
  dialogs.closeWindow(counter);
  return result;
}

}  // namespace

bool Reindex(RecordStore& store, Dialogs& dialogs, int s, const std::string& d, bool ask) {
  if (ask && dialogs.choiceBox("Ready To Re-Index " + d, "Yes!No", 4, 2) != 1) return false;
  std::vector<int> all;
  for (int k = 1; k <= store.entry(s).indexCount; ++k) all.push_back(k);
  return RebuildPass(store, dialogs, s, d, all, true);
}

bool RebuildIndexes(RecordStore& store, Dialogs& dialogs, int s, const std::string& d) {
  std::vector<int> all;
  for (int k = 1; k <= store.entry(s).indexCount; ++k) all.push_back(k);
  return RebuildPass(store, dialogs, s, d, all, false);
}

bool RepairIndex(RecordStore& store, Dialogs& dialogs, int s, int k, const std::string& why) {
  // Without its data file there is nothing to rebuild from: that file is to be restored, and the
  // start-up file test says so.
  const CatalogueEntry& e = store.entry(s);
  if (!e.dataOpen && !std::filesystem::exists(store.path(e.dataFileName()))) return false;
  dialogs.errorBox(why, 1);
  return RebuildPass(store, dialogs, s, slotDisplayName(store.table(), s), {k}, false);
}

void RemoveInterruptedRebuilds(const std::string& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
    const std::string name = entry.path().filename().string();
    const size_t n = name.size(), suffix = std::strlen(kTemporaryIndexSuffix);
    // NAME.Ikk + the suffix
    if (n > suffix + 4 && name.compare(n - suffix, suffix, kTemporaryIndexSuffix) == 0 &&
        name.compare(n - suffix - 4, 2, ".I") == 0 &&
        std::isdigit(static_cast<unsigned char>(name[n - suffix - 2])) &&
        std::isdigit(static_cast<unsigned char>(name[n - suffix - 1])))
      left.push_back(entry.path());
  }
  for (const auto& p : left) std::filesystem::remove(p, ec);
}

bool DISKCHEK(System& system, Dialogs& dialogs, int mode) {
  const int64_t threshold = mode == 2 ? 1000000 : 100000;
  const int64_t free = system.freeDisk();
  if (free >= threshold) return true;
  const std::string k = std::to_string((threshold - free) / 1000);
  std::string text;
  switch (mode) {
    case 1:
      text = std::string("You Need At Least 100K of Free!") + "Disk Space to Run the PNX.!" +
             "You Must Free Up About " + k + "K of Disk Space";
      break;
    case 2:
      text = std::string("You Need At Least 1MB of Free!") + "Disk Space to Run the PNX.!" +
             "You Must Free Up About " + k + "K of Disk Space!" +
             "in order to run the weekly update";
      break;
    default:
      text = "Your available disk space has dropped below " + std::to_string(threshold / 1000) +
             " K!" + "You need to free up about " + k + "K of Disk Space!" +
             "The program will now terminate";
      break;
  }
  dialogs.errorBox(text, 3);
  return false;
}

}  // namespace pn
