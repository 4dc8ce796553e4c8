// The command line: pennantry [--dir DIR] [--keys FILE [--screen-dump FILE]] [INPUTHELP] [S],
// the league's installers, the commands without the screen (--report, --import-stats, --new-season),
// --help.
#include <unistd.h>

#include <cctype>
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
#include "data/season_start.h"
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

const char* kUsage =
    "Usage: pennantry [--dir DIR] [--keys FILE [--screen-dump FILE]] [INPUTHELP] [S]\n"
    "       pennantry --new-league DIR [--season YEAR] | --demo DIR [--season YEAR]\n"
    "       pennantry [--dir DIR] --report N|list [--week W] [--output FILE]\n"
    "       pennantry [--dir DIR] --import-stats WEEK FILE.csv [FILE2.csv ...] [--replace]\n"
    "       pennantry [--dir DIR] --new-season YEAR [--force]\n"
    "       pennantry --version | --help\n"
    "\n"
    "Runs the league manager on the league in DIR (default: the current directory).\n"
    "  --dir DIR          the league's directory\n"
    "  --new-league DIR   create DIR with the shipped files of a new league\n"
    "  --demo DIR         create DIR with a drafted sample league and a statistics file per week\n"
    "  --season YEAR      with --new-league or --demo: the season starts on the second Sunday of\n"
    "                     April of YEAR (1970-2069; default: the shipped 1994 season)\n"
    "  --keys FILE        run without the terminal, reading keys from FILE ('-' = standard input)\n"
    "  --screen-dump FILE append the screen to FILE at every <Dump> and at the end\n"
    "  --report N         write report N to FILE (default: its disk file name in DIR) without the\n"
    "                     screen, for ending week W (default: the week the report menu offers),\n"
    "                     every question taking its offered answer; 'list' prints the reports\n"
    "  --import-stats WEEK FILE.csv ...\n"
    "                     write the week's statistics file PNXPLAY.WEEK from CSV files of batting\n"
    "                     and pitching statistics (the columns are listed in the README)\n"
    "  --replace          with --import-stats: replace a statistics file that is there already\n"
    "  --new-season YEAR  archive the finished season in DIR/SEASON<its year> and start the season\n"
    "                     of YEAR with the franchises and their rosters kept\n"
    "  --force            with --new-season: start it although the season is not over\n"
    "  INPUTHELP          switch on help authoring: F1 edits the help text it would show\n"
    "  S                  (first word) skip the graphics-driver restart of a Hercules card\n"
    "Environment: PENNANTRY_NOW, PENNANTRY_SEED, PENNANTRY_PRINTER, PENNANTRY_VIDEO,\n"
    "PENNANTRY_GRAPHICS, PENNANTRY_DRIVE_A, PENNANTRY_DRIVE_B (see the README).\n";

// The one line a wrong command line ends with, after what was wrong.
const char* kShortUsage =
    "usage: pennantry [--dir DIR] [--keys FILE [--screen-dump FILE]] [INPUTHELP] [S]; "
    "pennantry --help lists every option";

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

// What the command line asks for.
struct Options {
  std::string dir = ".", keysFile, dumpFile, newLeague, demoLeague, season, words;
  bool haveKeys = false, haveReport = false, help = false, version = false;
  bool haveImport = false, haveNewSeason = false;
  pn::CommandLineReport report;
  pn::ImportStatsRequest import;
  pn::NewSeasonRequest newSeason;
};

// The options, one row each: its name, what its value is called (none: it takes none), where
// the value goes, and where the words after the value go (an option of a list of files). A new
// option is one more row.
struct OptionRow {
  const char* name;
  const char* value;
  void (*set)(Options&, const std::string&);
  void (*more)(Options&, const std::string&) = nullptr;
};
const OptionRow kOptions[] = {
    {"--help", nullptr, [](Options& o, const std::string&) { o.help = true; }},
    {"--version", nullptr, [](Options& o, const std::string&) { o.version = true; }},
    {"--dir", "a directory", [](Options& o, const std::string& v) { o.dir = v; }},
    {"--new-league", "a directory", [](Options& o, const std::string& v) { o.newLeague = v; }},
    {"--demo", "a directory", [](Options& o, const std::string& v) { o.demoLeague = v; }},
    {"--season", "a year", [](Options& o, const std::string& v) { o.season = v; }},
    {"--keys", "a file", [](Options& o, const std::string& v) { o.keysFile = v, o.haveKeys = true; }},
    {"--screen-dump", "a file", [](Options& o, const std::string& v) { o.dumpFile = v; }},
    {"--report", "a report number or 'list'",
     [](Options& o, const std::string& v) { o.report.which = v, o.haveReport = true; }},
    {"--week", "a week number", [](Options& o, const std::string& v) { o.report.week = v; }},
    {"--output", "a file", [](Options& o, const std::string& v) { o.report.output = v; }},
    {"--import-stats", "a week number",
     [](Options& o, const std::string& v) { o.import.week = v, o.haveImport = true; },
     [](Options& o, const std::string& v) { o.import.files.push_back(v); }},
    {"--replace", nullptr, [](Options& o, const std::string&) { o.import.replace = true; }},
    {"--new-season", "a year",
     [](Options& o, const std::string& v) { o.newSeason.year = v, o.haveNewSeason = true; }},
    {"--force", nullptr, [](Options& o, const std::string&) { o.newSeason.force = true; }},
};

std::string upperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Reads the command line; false with what is wrong. Besides the options only the program's two
// words are taken, in any letter case: INPUTHELP anywhere, and a first word beginning with S.
bool parseCommandLine(int argc, char** argv, Options& o, std::string& error) {
  const OptionRow* taking = nullptr;  // the option whose words follow
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (taking && !(a.size() > 1 && a[0] == '-')) {
      taking->more(o, a);
      continue;
    }
    taking = nullptr;
    if (a.size() > 1 && a[0] == '-') {
      const OptionRow* row = nullptr;
      for (const OptionRow& r : kOptions)
        if (a == r.name) row = &r;
      if (!row) {
        error = "unknown option " + a;
        return false;
      }
      std::string value;
      if (row->value) {
        if (i + 1 >= argc) {
          error = a + " needs " + row->value;
          return false;
        }
        value = argv[++i];
      }
      row->set(o, value);
      if (row->more) taking = row;
    } else if (upperCase(a) == "INPUTHELP" ||
               (o.words.empty() && upperCase(a.substr(0, 1)) == "S")) {
      o.words += (o.words.empty() ? "" : " ") + a;
    } else {
      error = "unknown word " + a;
      return false;
    }
  }
  const bool installing = !o.newLeague.empty() || !o.demoLeague.empty();
  if (!o.newLeague.empty() && !o.demoLeague.empty())
    error = "--new-league and --demo cannot go together";
  else if (!o.season.empty() && !installing) error = "--season goes with --new-league or --demo";
  else if ((!o.report.week.empty() || !o.report.output.empty()) && !o.haveReport)
    error = "--week and --output go with --report";
  else if (installing && (o.haveKeys || o.haveReport || o.haveImport || o.haveNewSeason ||
                          !o.dumpFile.empty()))
    error = "--new-league and --demo take no other options but --season";
  else if (o.import.replace && !o.haveImport) error = "--replace goes with --import-stats";
  else if (o.haveImport && o.import.files.empty()) error = "--import-stats needs a week and CSV files";
  else if (o.haveImport && (o.haveKeys || o.haveReport || !o.dumpFile.empty()))
    error = "--import-stats goes with --dir and --replace only";
  else if (o.newSeason.force && !o.haveNewSeason) error = "--force goes with --new-season";
  else if (o.haveNewSeason && (o.haveKeys || o.haveReport || o.haveImport || !o.dumpFile.empty()))
    error = "--new-season goes with --dir and --force only";
  return error.empty();
}

// The season year of --season, 0 when none is given; false when it is not a year that a
// season can start in.
bool seasonYear(const std::string& text, int& year) {
  year = 0;
  if (text.empty()) return true;
  if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  year = std::stoi(text);
  return !pn::SeasonStartText(year).empty();
}

// --new-league DIR and --demo DIR, with the season year when one is given.
int installNewLeague(const Options& o, pn::System& system) {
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
  Options o;
  if (std::string error; !parseCommandLine(argc, argv, o, error))
    return fail(error + "; " + kShortUsage);
  if (o.help) {
    std::cout << kUsage;
    return 0;
  }
  if (o.version) {
    std::cout << "pennantry FV2.4\n";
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
