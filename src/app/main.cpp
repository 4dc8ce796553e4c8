// The command line: pennantry [--dir DIR] [--keys FILE [--screen-dump FILE]] [WORDS...]
//                   pennantry --new-league DIR | --demo DIR | --version | --help
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "data/demo/demo_league.h"
#include "data/installer.h"
#include "platform/league_lock.h"
#include "platform/png_image.h"
#include "platform/printer.h"
#include "platform/script_keyboard.h"
#include "platform/system.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_screen.h"
#include "reports/command_line_report.h"
#include "session/session.h"
#include "shell/shell.h"

namespace {

const char* kUsage =
    "Usage: pennantry [--dir DIR] [--keys FILE] [--screen-dump FILE] [INPUTHELP] [S]\n"
    "       pennantry --new-league DIR | --demo DIR\n"
    "       pennantry [--dir DIR] --report N|list [--week W] [--output FILE]\n"
    "       pennantry --version | --help\n"
    "\n"
    "Runs the league manager on the league in DIR (default: the current directory).\n"
    "  --new-league DIR   create DIR with the shipped files of a new league\n"
    "  --demo DIR         create DIR with a drafted sample league and a statistics file per week\n"
    "  --keys FILE        run without the terminal, reading keys from FILE ('-' = standard input)\n"
    "  --screen-dump FILE append the screen to FILE at every <Dump> and at the end\n"
    "  --report N         write report N to FILE (default: its disk file name in DIR) without the\n"
    "                     screen, for ending week W (default: the week the report menu offers),\n"
    "                     every question taking its offered answer; 'list' prints the reports\n"
    "  INPUTHELP          switch on help authoring\n"
    "  S                  (first word) skip the graphics-driver restart\n"
    "Environment: PENNANTRY_NOW, PENNANTRY_SEED, PENNANTRY_PRINTER, PENNANTRY_VIDEO.\n";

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
  long holder = 0;
  int st = lock.acquire(".", holder);
  if (st == 0) return true;
  if (st == 5)
    message = "the league in " + dir + " is open in another window" +
              (holder > 0 ? " (process " + std::to_string(holder) + ")" : "");
  else
    message = "cannot lock the league in " + dir + " (error " + std::to_string(st) + ")";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = ".", keysFile, dumpFile, newLeague, demoLeague, commandLine;
  bool haveKeys = false, haveReport = false;
  pn::CommandLineReport report;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "pennantry FV2.4\n";
      return 0;
    } else if (a == "--dir") {
      if (!value(dir)) return fail("--dir needs a directory");
    } else if (a == "--new-league") {
      if (!value(newLeague)) return fail("--new-league needs a directory");
    } else if (a == "--demo") {
      if (!value(demoLeague)) return fail("--demo needs a directory");
    } else if (a == "--keys") {
      if (!value(keysFile)) return fail("--keys needs a file");
      haveKeys = true;
    } else if (a == "--report") {
      if (!value(report.which)) return fail("--report needs a report number or 'list'");
      haveReport = true;
    } else if (a == "--week") {
      if (!value(report.week)) return fail("--week needs a week number");
    } else if (a == "--output") {
      if (!value(report.output)) return fail("--output needs a file");
    } else if (a == "--screen-dump") {
      if (!value(dumpFile)) return fail("--screen-dump needs a file");
    } else if (a.rfind("--", 0) == 0) {
      return fail("unknown option " + a + "\n" + kUsage);
    } else {
      commandLine += (commandLine.empty() ? "" : " ") + a;
    }
  }

  pn::HostSystem system;
  if (!newLeague.empty() || !demoLeague.empty()) {
    std::string message;
    int rc = !demoLeague.empty() ? pn::InstallDemoLeague(demoLeague, system, message)
                                 : pn::installLeague(newLeague, system, message);
    (rc == 0 ? std::cout : std::cerr) << (rc == 0 ? "" : "pennantry: ") << message << "\n";
    return rc;
  }

  std::error_code ec;
  // File names on the command line are the caller's, relative to where it stands.
  if (haveKeys && keysFile != "-") keysFile = std::filesystem::absolute(keysFile, ec).string();
  if (!dumpFile.empty()) dumpFile = std::filesystem::absolute(dumpFile, ec).string();
  if (!report.output.empty()) report.output = std::filesystem::absolute(report.output, ec).string();
  if (!std::filesystem::is_directory(dir, ec)) return fail("no such directory: " + dir, 1);
  if (!std::filesystem::exists(std::filesystem::path(dir) / "PNXFDATA.DAT", ec))
    return fail(dir + " holds no league (PNXFDATA.DAT is missing); create one with: pennantry "
                      "--new-league " + dir, 1);
  if (::chdir(dir.c_str()) != 0) return fail("cannot enter " + dir + ": " + std::strerror(errno), 1);
  pn::LeagueLock lock;
  if (std::string refusal; !lockLeague(lock, dir, refusal)) return fail(refusal, 1);

  if (haveReport) return pn::RunCommandLineReport(system, report, std::cout, std::cerr);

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
      if (!dumpOut) return fail("cannot write the screen dump " + dumpFile + ": " + std::strerror(errno), 2);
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
