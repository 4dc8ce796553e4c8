#pragma once
// What one run of the program holds: the league state, the catalogue and record store, the
// screen toolkit and the machine's services. Areas take a Session&.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "league/league_state.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "store/catalogue.h"
#include "store/define_file.h"
#include "store/record_store.h"
#include "ui/ui.h"
#include "ui/report_writer.h"
#include "ui/ui_dialogs.h"

namespace pn {

class Session {
 public:
  // dir: the league directory; file names are relative to it. Without a printer, reports sent
  // to the printer are kept in memory (tests).
  Session(Screen& screen, Keyboard& keyboard, System& system, std::string dir = ".",
          std::unique_ptr<Printer> printer = nullptr);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // In a season's archive (league.archivedSeason): says that it cannot be changed and returns
  // true, for the areas that would change it to ask first; otherwise false. The store and the
  // settings file refuse every other write of it with the same words.
  bool refuseChange();

  // Path of a file in the league directory.
  std::string path(const std::string& name) const { return store.path(name); }
  bool fileExists(const std::string& name) const;

  System& system;
  const std::string dir;
  LeagueState league;
  FileTable files;
  DefineFile define;
  Ui ui;
  UiDialogs dialogs;
  RecordStore store;
  std::unique_ptr<Printer> printer;
  ReportWriter reports;
  int loadingBox = 0;  // the main menu's loading box; each area closes it first
  // Called once when the program ends, before the start-up screen is restored (the final
  // screen dump of a key-script run).
  std::function<void()> beforeEnd;

 private:
  // The archive's refusal, said once for the writes that one key began.
  void sayArchived();
  uint64_t saidAfterKeys_ = UINT64_MAX;
};

// The week picker: weeks 1 to LatestWeek, preselected on weekText (week 1 when not above 0).
// Enter sets weekText to the chosen two-digit week and, with save, writes it as the current week
// (in an archive, refused before the picker).
bool ChooseWeek(Session& session, std::string& weekText, const std::string& title, bool save);

// Closes the main menu's loading box if it is up.
void CloseLoadingBox(Session& session);

}  // namespace pn
