/*
 * Tests the league's files at start-up and tells the caller whether the program may go on. It
 * clears what interrupted rebuilds left, builds the first indexes if the player file has none,
 * then tries the data files and indexes in one pass. Problems are gathered in tables by slot and
 * listed after the files are closed again. A failed first build or too many open files returns
 * false; missing data or indexes are only reported, and the result is still true.
 */
#include <filesystem>

#include "platform/status.h"
#include "scoring/update_run.h"
#include "session/session.h"
#include "shell/shell.h"
#include "store/file_checks.h"

namespace pn {

bool CHKFILES(Session& s, int& mainMenuDefault) {
  // Past week 1 the main menu opens on its second option; a first index build below sets it back
  // to 1, the league set-up.
  if (s.league.latestWeek > 1) mainMenuDefault = 2;
  int busy = s.ui.messageBox("Checking Files", 3, true);
  RemoveInterruptedRebuilds(s.dir);

  const CatalogueEntry& players = s.files[slot::PlayerFile];
  bool anyPlayerIndex = false;
  // One existing index file is enough to count the roster as built; only when all are absent does
  // the first build run.
  for (int k = 1; k <= players.indexCount; ++k) anyPlayerIndex |= s.fileExists(players.indexFileName(k));
  if (!anyPlayerIndex) {
    s.ui.closeWindow(busy);
    int box = s.ui.messageBox("The PNX Will Now Create Your Roster!Press F10 to Continue", 2, false);
    while (s.ui.readKey().key != key::F10) {
    }
    s.ui.closeWindow(box);
    // A failed first build removes every index it made, so the next start builds them again
    // (leaving the later ones would make the next start think the league was indexed).
    auto removeIndexes = [&](int slotNo) {
      for (int k = 1; k <= s.files[slotNo].indexCount; ++k)
        IndexFile::removeFile(s.path(s.files[slotNo].indexFileName(k)));
    };
    if (!Reindex(s.store, s.dialogs, slot::PlayerFile, "PLAYER FILE", false)) {
      removeIndexes(slot::PlayerFile);
      return false;
    }
    if (!Reindex(s.store, s.dialogs, slot::PointAssignmentFile, "POINTS FILE", false)) {
      removeIndexes(slot::PointAssignmentFile);
      return false;
    }
    mainMenuDefault = 1;
    busy = s.ui.messageBox("Checking Files", 3, true);
  }

  const int checked[] = {slot::PlayFile,      slot::PlayerFile,          slot::HelpFile,
                         slot::TeamFile,      slot::PointAssignmentFile, slot::DivisionFile,
                         slot::RosterTransactionFile, slot::FranchiseFile};
  // Indexed by slot number, not by position in checked, hence the size slot::Count.
  bool dataMissing[slot::Count] = {}, indexMissing[slot::Count] = {};
  bool cannotOpen = false;
  // Failures in this pass are collected for one message each at the end, so the store's own error
  // boxes are off. They come back on for a repair and after the loop.
  s.store.showErrors = false;
  for (int f : checked) {
    const CatalogueEntry& e = s.files[f];
    dataMissing[f] = !s.fileExists(e.dataFileName());
    int st = 0;
    // Files opened here are not closed until the pass ends, which is how it finds out whether the
    // system allows them all open together.
    if (!s.store.openDataFile(f, true, st) && st == status::TooManyOpenFiles) cannotOpen = true;
    // A file cut inside a record keeps the cut record's bytes aside, and its indexes, which may
    // hold the lost record, are built again.
    int32_t cut = 0;
    std::string side;
    // If the file breaks off inside record 41, cut is 41 and the file then ends at record 40.
    if (e.dataOpen && s.store.setAsidePartialRecord(f, cut, side, st)) {
      s.ui.errorBox(
          e.dataFileName() + " ends inside record " + std::to_string(cut) +
              (side.empty() ? "!Its bytes could not be kept (error " + std::to_string(st) + ")"
                            : "!Its bytes are kept in " + side + ";!the file now ends at record " +
                                  std::to_string(cut - 1) + " and its indexes are rebuilt"),
          2);
      s.store.showErrors = true;
      // With no side file the rebuild is not tried at all: the test stops at side.empty() and the
      // indexes go on the list for the user.
      if (side.empty() || !Reindex(s.store, s.dialogs, f, slotDisplayName(s.files, f), false))
        indexMissing[f] = true;
      s.store.showErrors = false;
    }
    // An interrupted update run rebuilds these right after the test: no box for each.
    const bool rebuiltLater = IndexesRebuiltOnResume(s, f);
    for (int k = 1; k <= e.indexCount; ++k) {
      if (!s.fileExists(e.indexFileName(k))) {
        indexMissing[f] = true;
        continue;
      }
      if (rebuiltLater) continue;
      if (!s.store.openIndex(f, k, true, st)) {
        if (st == status::TooManyOpenFiles)
          cannotOpen = true;
        else
          indexMissing[f] = true;
      }
    }
  }
  s.store.showErrors = true;
  s.ui.closeWindow(busy);

  auto waitF10 = [&](const std::string& text, int colourSet) {
    int box = s.ui.messageBox(text, colourSet, false);
    while (s.ui.readKey().key != key::F10) {
    }
    s.ui.closeWindow(box);
  };
  // Checked before the lists: when the open-file limit was hit, the remedy is configuration, not
  // restoring or re-indexing.
  if (cannotOpen) {
    for (int f : checked) s.store.closeFile(f);
    waitF10(
        "The PNX was unable to open all of your files!"
        "You must have the statements 'FILES=50' and 'BUFFERS=30' in your!"
        "'CONFIG.SYS' file, and the statement 'DBFILES=50'!"
        "in the file 'STARTPNX.BAT'!!"
        "If you are using Windows, you must exit completely!"
        "before running the PNX!!"
        "Reference your user's manual for further instructions.!!"
        "Press F10 to Continue",
        3);
    return false;
  }
  for (int f : checked) s.store.closeFile(f);

  // Each name starts with "!", the message box's line break, so the names appear one per line. A
  // file is named once, however many of its indexes are bad.
  std::string data, index;
  for (int f : checked) {
    if (dataMissing[f]) data += "!" + s.files[f].name + ".DAT";
    if (indexMissing[f]) index += "!" + s.files[f].name;
  }
  if (!data.empty())
    waitF10("The PNX was unable to open all of your files!You should restore the following files!"
            "from your last backup:!" + data + "!Press F10 to Continue",
            3);
  if (!index.empty())
    waitF10("The PNX was unable to open all of your index files!"
            "Please run re-index routines for the following files:!" + index + "!Press F10 to Continue",
            3);
  return true;
}

}  // namespace pn
