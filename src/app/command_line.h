#pragma once
// The command line: one table of options, read by the parser and written out as the --help text
// and as the manual page's SYNOPSIS, OPTIONS and ENVIRONMENT, so the three cannot drift apart.
#include <string>

#include "reports/command_line_report.h"
#include "shell/league_commands.h"

namespace pn {

// What the command line asks for.
struct Options {
  std::string dir = ".", keysFile, dumpFile, newLeague, demoLeague, season, words;
  bool haveKeys = false, haveReport = false, help = false, version = false;
  bool haveImport = false, haveNewSeason = false;
  CommandLineReport report;
  ImportStatsRequest import;
  NewSeasonRequest newSeason;
};

// Reads the command line; false with what is wrong. Besides the options only the program's two
// words are taken, in any letter case: INPUTHELP and a word beginning with S, anywhere (the S
// word skips the restart only as the first word: the command line begins with it).
bool parseCommandLine(int argc, char** argv, Options& o, std::string& error);

// The --help text.
std::string HelpText();
// The one line a wrong command line ends with, after what was wrong.
std::string ShortUsage();

// The manual page's sections drawn from the table, in the man macros: the synopsis lines, the
// options with the program's two words, and the settings of the environment.
std::string ManualSynopsis();
std::string ManualOptions();
std::string ManualEnvironment();

}  // namespace pn
