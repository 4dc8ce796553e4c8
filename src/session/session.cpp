/*
 * Builds the session that the areas share and wires its parts together: failed settings reads and
 * writes are shown through the dialogs, and a season's archive gets handlers that refuse changes.
 * Both the store and the settings file refuse through sayArchived, as refuseChange does, so one
 * key brings one box.
 */
#include "session/session.h"

#include <filesystem>

#include "league/season_archive.h"
#include "league/settings.h"
#include "platform/status.h"
#include "ui/help.h"

namespace pn {

Session::Session(Screen& screen, Keyboard& keyboard, System& sys, std::string directory,
                 std::unique_ptr<Printer> printerOut)
    : system(sys),
      dir(std::move(directory)),
      ui(screen, keyboard, sys, league),
      dialogs(ui),
      store(files, define, dialogs, sys, dir),
      printer(printerOut ? std::move(printerOut) : std::make_unique<MemoryPrinter>()),
      reports(ui, league, sys, *printer, dir) {
  // Members are built in the order session.h declares them, not in the order of the list above.
  // The store is given files, define and dialogs, so those must stay declared before it.
  installHelp(ui, store);
  // A settings write that failed is shown, as the store's own write failures are.
  define.onFailure([this](int st) { dialogs.errorBox("Error 29 Writing DEFINE.DAT" + diskFullLine(st), 2); });
  define.onReadFailure([this] { dialogs.errorBox("Error 30 Reading DEFINE.DAT", 2); });
  // A report built across a failed read is not written.
  reports.watchReadFaults(store);
  league.archivedSeason = ArchivedSeasonYear(dir);
  if (league.archivedSeason != 0) {
    store.readOnly = [this] { sayArchived(); };
    define.readOnly = [this] { sayArchived(); };
  }
}

bool Session::refuseChange() {
  if (league.archivedSeason == 0) return false;
  sayArchived();
  return true;
}

void Session::sayArchived() {
  // The count starts at UINT64_MAX, so a first refusal is shown even before a key was read.
  if (saidAfterKeys_ == ui.keysRead()) return;  // said already for what this key began
  ui.errorBox(ArchiveRefusal(league.archivedSeason), 2);
  // Taken after the box, because the key that closes it is counted too; a count from before would
  // let the same action's next write open the box again.
  saidAfterKeys_ = ui.keysRead();
}

Session::~Session() {
  store.closeAll();
  define.close();
}

bool Session::fileExists(const std::string& name) const {
  std::error_code ec;
  return std::filesystem::exists(path(name), ec);
}

bool ChooseWeek(Session& s, std::string& weekText, const std::string& title, bool save) {
  if (save && s.refuseChange()) return false;  // an archive's current week stays
  std::vector<std::string> entries;
  for (int w = 1; w <= s.league.latestWeek; ++w) entries.push_back("Week " + std::to_string(w));
  if (entries.empty()) entries.push_back("Week 1");
  int week = FieldNumber(weekText);
  ListOptions opt;
  opt.title = title;
  opt.visibleRows = 10;
  opt.columnWidth = 10;
  opt.colourSet = 4;
  opt.current = week > 0 && week <= static_cast<int>(entries.size()) ? week : 1;
  s.ui.keyLines("", "", "!ESC=Return!");
  Key k = s.ui.listWindow(entries, opt);
  s.ui.keyLines("", "", " ");
  if (k != key::Enter || opt.chosen.empty()) return false;
  // The text keeps two digits: choosing week 3 gives "03".
  weekText = TwoDigits(opt.current);
  if (save) SaveCurrentWeek(s.define, s.league, weekText);
  return true;
}

void CloseLoadingBox(Session& s) {
  if (s.loadingBox) s.ui.closeWindow(s.loadingBox);
  s.loadingBox = 0;
}

}  // namespace pn
