// The program: the league's installers, the commands without the screen (--report,
// --import-stats, --new-season) and the run on the terminal or from a key script. The options are
// read in app/command_line.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/command_line.h"
#include "data/demo/demo_league.h"
#include "data/installer.h"
#include "data/season_start.h"
#include "league/league_state.h"
#include "platform/league_lock.h"
#include "platform/png_image.h"
#include "platform/printer.h"
#include "platform/script_keyboard.h"
#include "platform/system.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_screen.h"
#include "reports/command_line_report.h"
#include "session/session.h"
#include "shell/league_commands.h"
#include "shell/shell.h"

namespace {

// Returns the code it was given, so a caller can report and leave in one statement. In main, 2
// stands for a bad command line, printer setting, key script or screen dump, and 1 for a
// directory, league or terminal that cannot be used.
int fail(const std::string& message, int code = 2) {
  std::cerr << "pennantry: " << message << "\n";
  return code;
}

// The key script's text; false with the reason when it cannot be read (a script that is not
// there must not run as an empty one).
bool readScript(const std::string& file, std::string& text, std::string& reason) {
  std::ostringstream ss;
  if (file == "-") {
    ss << std::cin.rdbuf();
    text = ss.str();
    return true;
  }
  // On some platforms a directory opens as a stream without complaint and fails only when read, so
  // it is refused by name before the open.
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    reason = "is a directory";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    reason = std::strerror(errno);
    return false;
  }
  ss << in.rdbuf();
  if (in.bad()) {
    reason = "read error";
    return false;
  }
  text = ss.str();
  return true;
}

// The lock of the league in the working directory; false with the one-line refusal.
bool lockLeague(pn::LeagueLock& lock, const std::string& dir, std::string& message) {
  using Result = pn::LeagueLock::Result;
  switch (lock.acquire(".")) {
    case Result::Taken:
      return true;
    case Result::Held:
      message = "the league in " + dir + " is open in another window" +
                (lock.holder() > 0 ? " (process " + std::to_string(lock.holder()) + ")" : "");
      return false;
    case Result::NotWritable:
      message = "the league directory " + dir + " cannot be written (" + std::strerror(lock.cause()) +
                "); nothing was changed";
      return false;
    case Result::Failed:
      break;
  }
  message = "cannot lock the league in " + dir + ": " + std::strerror(lock.cause());
  return false;
}

// The season year of --season, 0 when none is given; false when it is not a year that a
// season can start in.
bool seasonYear(const std::string& text, int& year) {
  year = 0;
  if (text.empty()) return true;
  // Four digits are demanded before std::stoi runs, so it can neither throw nor overflow: "1994"
  // passes, while "94" and "+994" are refused here.
  if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  year = std::stoi(text);
  // The range is not repeated here: an empty start text from SeasonStartText marks a year that
  // cannot be used. year is already set by then, so callers must look at the result first.
  return !pn::SeasonStartText(year).empty();
}

// --new-league DIR and --demo DIR, with the season year when one is given.
int installNewLeague(const pn::Options& o, pn::System& system) {
  int year = 0;
  if (!seasonYear(o.season, year))
    return fail("--season needs a year from " + std::to_string(pn::kFirstSeasonYear) + " to " +
                std::to_string(pn::kLastSeasonYear));
  const bool demo = !o.demoLeague.empty();
  const std::string& target = demo ? o.demoLeague : o.newLeague;
  std::string message;
  int rc = demo ? pn::InstallDemoLeague(target, system, message)
                : pn::installLeague(target, system, message);
  if (rc == 0 && year != 0) {
    std::string written;
    rc = pn::WriteSeasonStart(target, year, written);
    message = rc == 0 ? message + "; " + written : written;
  }
  (rc == 0 ? std::cout : std::cerr) << (rc == 0 ? "" : "pennantry: ") << message << "\n";
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  pn::Options o;
  if (std::string error; !parseCommandLine(argc, argv, o, error))
    return fail(error + "; " + pn::ShortUsage());
  if (o.help) {
    std::cout << pn::HelpText();
    return 0;
  }
  if (o.version) {
    std::cout << "pennantry " << pn::kVersionLabel << "\n";
    return 0;
  }
  std::string dir = o.dir, keysFile = o.keysFile, dumpFile = o.dumpFile, commandLine = o.words;
  const bool haveKeys = o.haveKeys, haveReport = o.haveReport;
  pn::CommandLineReport report = o.report;

  pn::HostSystem system;
  if (!o.newLeague.empty() || !o.demoLeague.empty()) return installNewLeague(o, system);

  std::error_code ec;
  // File names on the command line are the caller's, relative to where it stands.
  if (haveKeys && keysFile != "-") keysFile = std::filesystem::absolute(keysFile, ec).string();
  if (!dumpFile.empty()) dumpFile = std::filesystem::absolute(dumpFile, ec).string();
  if (!report.output.empty()) report.output = std::filesystem::absolute(report.output, ec).string();
  for (std::string& file : o.import.files) file = std::filesystem::absolute(file, ec).string();
  if (!std::filesystem::is_directory(dir, ec)) return fail("no such directory: " + dir, 1);
  if (!std::filesystem::exists(std::filesystem::path(dir) / "PNXFDATA.DAT", ec))
    return fail((dir == "." ? std::string("the current directory") : dir) +
                " holds no league (PNXFDATA.DAT is missing); create one with: pennantry "
                "--new-league " + dir, 1);
  if (::chdir(dir.c_str()) != 0) return fail("cannot enter " + dir + ": " + std::strerror(errno), 1);
  pn::LeagueLock lock;
  if (std::string refusal; !lockLeague(lock, dir, refusal)) return fail(refusal, 1);

  if (haveReport) return pn::RunCommandLineReport(system, report, std::cout, std::cerr);
  if (o.haveImport) return pn::RunImportStats(system, o.import, std::cout, std::cerr);
  if (o.haveNewSeason) return pn::RunNewSeason(system, o.newSeason, std::cout, std::cerr);

  std::string printerError;
  std::unique_ptr<pn::Printer> printer = pn::printerFromEnvironment(printerError);
  if (!printer) return fail(printerError, 2);

  if (haveKeys) {
    std::string script, reason;
    if (!readScript(keysFile, script, reason))
      return fail("cannot read the key script " + keysFile + ": " + reason, 2);
    std::deque<pn::ScriptItem> items;
    std::string error;
    if (!pn::parseKeyScript(script, items, error)) return fail("key script: " + error, 2);
    // The dump file is opened before the run, so a dump that could not be written is known now.
    std::ofstream dumpOut;
    if (!dumpFile.empty()) {
      dumpOut.open(dumpFile, std::ios::binary | std::ios::app);
      if (!dumpOut)
        return fail("cannot write the screen dump " + dumpFile + ": " + std::strerror(errno), 2);
    }
    pn::HeadlessScreen screen;
    pn::ScriptKeyboard keyboard(std::move(items));
    pn::Session session(screen, keyboard, system, ".", std::move(printer));
    bool dumpFailed = false;
    int dumps = 0;
    auto dump = [&]() {
      if (!dumpOut.is_open()) return;
      dumpOut << screen.dump();
      dumpOut.flush();
      dumpFailed |= !dumpOut;
      // A chart on the screen goes beside the dump as a picture, numbered by the dump.
      std::string error;
      ++dumps;
      if (screen.frame())
        dumpFailed |= !pn::writePng(*screen.frame(), dumpFile + "." + std::to_string(dumps) + ".png", error);
    };
    keyboard.onDump(dump);
    session.beforeEnd = dump;
    pn::RunResult r = pn::RunPennantry(session, pn::StartOptions{commandLine});
    if (!r.afterwards.empty()) std::cout << r.afterwards;
    for (const std::string& error : r.unansweredErrors)
      fail("the key script ended before this message was answered: " + error);
    if (dumpFailed) return fail("cannot write the screen dump " + dumpFile, 2);
    return r.exitCode;
  }

  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
    return fail("needs a terminal (or --keys FILE to run from a key script)", 1);
  pn::RunResult r;
  try {
    pn::TerminalScreen screen;
    pn::TerminalKeyboard keyboard(screen);
    pn::Session session(screen, keyboard, system, ".", std::move(printer));
    r = pn::RunPennantry(session, pn::StartOptions{commandLine});
  } catch (const std::exception& e) {
    pn::TerminalScreen::restoreTerminal();
    return fail(std::string("cannot run in this terminal: ") + e.what(), 1);
  }
  if (!r.afterwards.empty()) std::cout << r.afterwards;
  return r.exitCode;
}
