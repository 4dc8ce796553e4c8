#include "store/file_checks.h"

#include <cstdio>
#include <filesystem>

#include "platform/status.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pn {
namespace {
// Statuses in these messages carry the leading blank of a positive number.
std::string statusText(int st) {
  std::string n = std::to_string(st);
  return st >= 0 ? n.insert(0, 1, ' ') : n;
}
}  // namespace

bool Reindex(RecordStore& store, Dialogs& dialogs, int s, const std::string& d, bool ask) {
  if (ask && dialogs.choiceBox("Ready To Re-Index " + d, "Yes!No", 4, 2) != 1) return false;
  const CatalogueEntry& e = store.entry(s);
  const std::string fileName = e.dataFileName();

  // The rebuild reports failures in its own words, so the store's boxes stay quiet meanwhile.
  bool shown = store.showErrors;
  store.showErrors = false;
  int st = 0;
  bool exists = std::filesystem::exists(store.path(fileName));
  bool opened = exists ? store.openDataFile(s, true, st) : store.createDataFile(s, true, st);
  if (!opened) {
    store.showErrors = shown;
    dialogs.errorBox("ERROR " + statusText(st) + (exists ? " OPENING " : " CREATING ") + fileName, 2);
    return false;
  }
  for (int k = 1; k <= e.indexCount; ++k) {
    if (!store.createIndex(s, k, true, st)) {
      store.showErrors = shown;
      dialogs.errorBox("ERROR " + statusText(st) + " CREATING INDEX ", 2);
      store.closeFile(s);
      return false;
    }
  }

  int counter = dialogs.counterWindow("RE-INDEXING " + d, "AT RECORD", 6, 3, false);
  const int32_t n = store.recordCount(s);
  int32_t head = 0;
  bool result = true;
  for (int32_t r = 1; r <= n; ++r) {
    char left[16];
    std::snprintf(left, sizeof left, "%06d", static_cast<int>(n - r + 1));
    dialogs.showCounter(counter, left);
    if (dialogs.abortRequested("ABORT FILE INDEX ROUTINE")) {
      dialogs.errorBox(
          "YOU MAY EXIT THIS ROUTINE...!HOWEVER ALL INDEXES FOR FILE '" + fileName +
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
    std::string text;
    if (!store.readRecord(s, r, text, st)) {
      dialogs.errorBox("ERROR GETTING DATA " + statusText(st), 2);
      result = false;
      break;
    }
    if (text[0] != '~') {
      if (!store.addKeys(s, store.buildKeys(s, text), r, st)) {
        dialogs.errorBox("ERROR ADDING INDEX" + statusText(st), 2);
        result = false;
        break;
      }
    } else {
      // A chain link holds four characters: a record above 9999 stays deleted, off the chain.
      const bool chained = r <= kLastChainedRecord;
      std::string blank(static_cast<size_t>(e.recordLength), ' ');
      blank[0] = '~';
      if (chained) blank.replace(1, 4, padRight(std::to_string(head), 4));
      int32_t rec = r;
      if (!store.writeRecord(s, rec, blank, st)) {
        dialogs.errorBox("ERROR PUTTING DELETED RECORD " + statusText(st), 2);
        result = false;
        break;
      }
      if (chained) head = r;
    }
  }

  store.closeDataFile(s, st);
  for (int k = 1; k <= e.indexCount; ++k)
    if (!store.closeIndex(s, k, st)) {
      // Keys still waiting in the index's batch go in at the close: a failed close lost them.
      dialogs.errorBox("ERROR " + statusText(st) + " CLOSING INDEX ", 2);
      result = false;
    }
  store.showErrors = shown;
  store.setFreeChainHead(s, head);
  dialogs.closeWindow(counter);
  return result;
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
             "You Must Free Up About " + k + "K of Disk Space!" + "in order to run the weekly update";
      break;
    default:
      text = "Your available disk space has dropped below " + std::to_string(threshold / 1000) + " K!" +
             "You need to free up about " + k + "K of Disk Space!" + "The program will now terminate";
      break;
  }
  dialogs.errorBox(text, 3);
  return false;
}

}  // namespace pn
