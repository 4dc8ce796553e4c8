#include <cctype>
#include <filesystem>
#include <fstream>

#include "league/divisions.h"
#include "league/league_files.h"
#include "league/settings.h"
#include "platform/status.h"
#include "scoring/update_run.h"
#include "session/league_open.h"
#include "session/memory_log.h"
#include "session/session.h"
#include "shell/shell.h"
#include "store/file_checks.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

std::string centred70(const std::string& text) {
  if (text.size() >= 70) return text;
  size_t left = (70 - text.size()) / 2;
  return std::string(left, ' ') + text;
}

// Each franchise number 1..16 keeps one record in the division file.
void EnsureDivisionRecords(Session& s) {
  DivisionFile divisions(s.store);
  if (!divisions.ok()) return;
  for (int n = 1; n <= 16; ++n) {
    if (divisions.find(DivisionIndex::Franchise, division_key::Franchise(s.store, n)).found) continue;
    DivisionRecord d;
    d.franchise = TwoDigits(n);
    d.inUse = "0";
    if (!divisions.add(d)) return;  // the store showed why; the file test follows
  }
}

}  // namespace

namespace {
RunResult Run(Session& s, const StartOptions& options);
}

RunResult RunPennantry(Session& s, const StartOptions& options) {
  // A key script that runs out, and Yes to Ctrl+C's question, end as after "X" at the main menu.
  // Boxes that the closing shows after the script's end no longer wait: they are reported.
  auto endAsX = [&s] {
    if (s.beforeEnd) s.beforeEnd();
    s.store.closeAll();
    s.define.close();
    MemoryLog(s, 2, "");
    return RunResult{};
  };
  RunResult r;
  try {
    r = Run(s, options);
  } catch (const ScriptEnded&) {
    r = endAsX();
  } catch (const EndRequested&) {
    r = endAsX();
  }
  // Errors no one answered mean what they reported may not be done (a failed write, a sync):
  // a key script's run says so rather than end as a finished one.
  r.unansweredErrors = s.ui.unansweredErrors();
  if (!r.unansweredErrors.empty() && r.exitCode == 0) r.exitCode = 1;
  return r;
}

namespace {
RunResult Run(Session& s, const StartOptions& options) {
  RunResult result;
  LeagueState& L = s.league;
  Screen& screen = s.ui.screen();

  L.memoryLogOn = s.fileExists("CHKMEM");
  MemoryLog(s, 1, "");
  MemoryLog(s, 0, "MAINMENU AFTER COMMON");
  MemoryLog(s, 0, "MAINMENU AFTER STACK");

  const int64_t freeAtStart = s.system.freeMemory();
  if (freeAtStart < 136000) {
    screen.fill(1, 1, kScreenRows, kScreenCols, ' ', 7);
    screen.write(10, 5, centred70("You don't have enough memory to run the PNX"), 7);
    screen.write(12, 5,
                 centred70("You need to free up approximately " + std::to_string(136000 - freeAtStart) +
                           " bytes of Base Memory"),
                 7);
    screen.refresh();
    s.ui.readKey();
    MemoryLog(s, 2, "");
    result.exitCode = 1;
    return result;
  }

  const ScreenRect savedScreen = screen.save(1, 1, kScreenRows, kScreenCols);
  const int savedCursorRow = screen.cursorRow();
  auto end = [&]() {
    if (s.beforeEnd) s.beforeEnd();
    screen.restore(savedScreen);
    screen.setCursor(savedCursorRow, 1);
    screen.refresh();
    s.store.closeAll();
    s.define.close();
    MemoryLog(s, 2, "");
    return result;
  };

  const LeagueTables tables = OpenLeagueTables(s);
  if (tables.result == LeagueTables::NotCompleted) {
    s.ui.errorBox(tables.failure, 2);
    result.exitCode = 1;
    return end();
  }
  // A settings file cut short would read its missing records as blanks: it is as corrupt as a
  // missing one.
  if (tables.result == LeagueTables::Corrupted || s.define.recordCount() < DefineFile::kRecords) {
    s.ui.errorBox("System Tables are Corrupted", 2);
    result.exitCode = 1;
    return end();
  }

  // Settings or tables read as blanks because a read failed would be used, and written back,
  // as the league's: a read fault (shown in its box) ends the start as a failed check.
  const ReadFaultWatch faults(s.store);
  LoadLeagueSettings(s.define, L);
  DivisionSettingsAccess(s.define, L, 1);
  // A setting outside what the league can hold (a current week of 99) would be shown and used.
  if (const std::string fault = SettingsFault(L); !fault.empty()) {
    s.ui.errorBox("System Tables are Corrupted!" + fault, 2);
    result.exitCode = 1;
    return end();
  }
  // "1" (automatic) is resolved for the colours only, so leaving setup keeps the setting.
  s.ui.chooseScheme(ResolvedMonitorType(L.monitorType, s.system.adapterCode()));

  // The command line is read in capitals, as the DOS command tail was.
  std::string commandLine = options.commandLine;
  for (char& c : commandLine) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  L.inputHelpOn = commandLine.find("INPUTHELP") != std::string::npos;
  if (commandLine.empty() || commandLine[0] != 'S') {
    // The Hercules graphics driver must be resident before the program starts. Nothing is typed
    // on the user's behalf: the batch file is written and the user is told to run it.
    if (s.system.adapterCode() == 2 && !s.system.herculesDriverLoaded()) {
      std::error_code ec;
      std::filesystem::remove(s.path("QPNX.BAT"), ec);
      std::ofstream bat(s.path("QPNX.BAT"), std::ios::binary | std::ios::trunc);
      bat << "MSHERC\r\nSTARTPNX\r\n";
      bat.close();
      s.store.closeAll();
      s.define.close();
      result.afterwards =
          "The graphics driver must be loaded before Pennantry starts.\n"
          "Run QPNX.BAT in the league directory (" + s.dir + "): it loads MSHERC and starts the "
          "program again.\n";
      return result;
    }
  }

  screen.setCursor(1, 1);
  screen.setCursorShape(CursorShape::Hidden);
  L.todayText = TodayText(s.system);
  // A change cut off before this start was completed: said once, then its files' indexes are
  // rebuilt, before anything reads them.
  if (tables.changeCompleted) {
    s.ui.titleBlock("SYSTEM CHECK");
    const int box = s.ui.messageBox(std::string(kChangeCompleted) + "!Press F10 to Continue", 3, false);
    while (!s.ui.readKey().is(key::F10)) {
    }
    s.ui.closeWindow(box);
    RebuildReplayedIndexes(s, tables);
  }
  EnsureDivisionRecords(s);
  LoadFranchiseNames(s.store, L);
  PositionTableAccess(s.define, L, 1);
  LoadPlayTypeNames(s.define, L);
  if (faults.met()) {
    result.exitCode = 1;
    return end();
  }

  s.ui.titleBlock("SYSTEM CHECK");
  if (int64_t free = s.system.freeMemory(); free < 40000) {
    s.ui.errorBox("You Don't Have Enough Memory to Run This Program!You Must Free Up About " +
                      std::to_string((40000 - free) / 1000) + "K of Memory",
                  2);
    result.exitCode = 1;
    return end();
  }
  // Every end other than option X (or a key script running out) is a failed check: the caller
  // of a headless run must be able to tell.
  result.exitCode = 1;
  if (!DISKCHEK(s.system, s.dialogs, 1)) return end();
  int mainMenuDefault = 0;
  if (!CHKFILES(s, mainMenuDefault)) return end();
  // An update run cut off by a kill or a power cut is completed before anything else is done.
  ResumeInterruptedUpdate(s);
  if (MainMenu(s, mainMenuDefault)) result.exitCode = 0;
  return end();
}
}  // namespace

}  // namespace pn
