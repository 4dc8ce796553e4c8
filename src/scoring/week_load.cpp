#include "scoring/week_load.h"

#include <filesystem>

#include "league/week_play.h"
#include "platform/file_copy.h"
#include "platform/file_stamp.h"
#include "platform/status.h"
#include "session/session.h"
#include "store/file_checks.h"

namespace pn {
namespace {
constexpr size_t kCopyBuffer = 2048;

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The download file over the work file, once it proves to be a statistics file.
bool copyDownload(Session& s, const std::string& from, const std::string& to) {
  const std::string name = std::filesystem::path(from).filename().string();
  if (!DownloadFileUsable(s, from)) return false;
  // The copy replaces the week play file outside the store: the steps before go first.
  if (!s.store.settleSteps()) return false;
  const int box = s.ui.messageBox("Loading Download File", 3, true);
  // The copy needs no sync of its own: until the work file carries the download file's stamp it
  // is not trusted, and it is synced before it gets the stamp.
  const int st = CopyFileThrough(from, to, kCopyBuffer, false);
  s.ui.closeWindow(box);
  if (st != status::Ok) {
    s.ui.errorBox("ERROR " + std::to_string(quotedStatus(st)) + " COPYING " + name + diskFullLine(st, true), 2);
    return false;
  }
  return true;
}
}  // namespace

bool DownloadFileUsable(Session& s, const std::string& path) {
  const std::string fault = DownloadFileFault(path);
  if (fault.empty()) return true;
  s.ui.errorBox("The download file " + std::filesystem::path(path).filename().string() +
                    " cannot be loaded:!" + fault + ".!" + "Nothing was changed.",
                2);
  return false;
}

bool LoadWeekPlayFile(Session& s, int week) {
  RecordStore& store = s.store;
  SetWeekPlayFile(store, week);
  store.closeFile(slot::WeekPlayFile);
  const CatalogueEntry& e = store.entry(slot::WeekPlayFile);
  const std::string download = DownloadFilePath(store, week);
  const std::string work = store.path(e.dataFileName());
  const bool haveDownload = exists(download), haveWork = exists(work);
  const bool haveIndex = exists(store.path(e.indexFileName(IndexNumber(WeekPlayIndex::NamePosition))));

  bool copy = false;
  if (haveDownload && haveWork) {
    // Equal stamps: loaded already. Without its indexes the work file is rebuilt all the same.
    if (FileStampText(download) == FileStampText(work)) {
      if (haveIndex) return true;
    } else {
      copy = true;
    }
  } else if (haveDownload) {
    copy = true;
  } else if (haveWork && haveIndex) {
    return true;
  }
  // Without either file the rebuild makes an empty week, for plays entered by hand.
  if (copy && !copyDownload(s, download, work)) return false;

  // A fresh copy is trusted only once it has the download file's stamp, and it gets the stamp
  // only after its data file, indexes and their names are synced together at the end: a kill or
  // a power cut before that leaves a work file the next entry loads again. So its rebuild and
  // points pass make no syncs of their own (six files, one journal commit in place of eight).
  struct Deferral {
    RecordStore& store;
    ~Deferral() { store.deferSyncs(slot::WeekPlayFile, false); }
  } deferral{store};
  store.deferSyncs(slot::WeekPlayFile, copy);

  if (!Reindex(store, s.dialogs, slot::WeekPlayFile, "Down Load File", false)) {
    DeleteWeekPlayFiles(store, week);
    return false;
  }
  const bool scored = AssignStandardPoints(store, s.dialogs, s.league, week);
  store.closeFile(slot::WeekPlayFile);
  if (!scored) return false;
  if (copy) {
    if (const int st = store.syncDeferred(slot::WeekPlayFile); st != status::Ok) {
      s.ui.errorBox("ERROR " + std::to_string(quotedStatus(st)) + " WRITING " + e.dataFileName() +
                        diskFullLine(st, true),
                    2);
      DeleteWeekPlayFiles(store, week);
      return false;
    }
    StampWeekPlayFile(store, week);
  } else if (haveDownload && SyncFile(work)) {
    StampWeekPlayFile(store, week);
  }
  return true;
}

}  // namespace pn
