#pragma once
// Start-up checks, the main menu and its dispatch to the function areas.
#include <string>
#include <vector>

namespace pn {

class Session;

struct StartOptions {
  // The program's command line after the options: "INPUTHELP" anywhere switches on help
  // authoring; a first character "S" skips the graphics-driver restart.
  std::string commandLine;
};

struct RunResult {
  int exitCode = 0;
  // Printed after the terminal is restored (what to run when the graphics driver is needed).
  std::string afterwards;
  // The errors no one could answer, a line each (a key script that ran out at or before them);
  // such a run ends with status 1.
  std::vector<std::string> unansweredErrors;
};

// Runs the program from the start-up checks to the end.
RunResult RunPennantry(Session& session, const StartOptions& options);

// The file test of start-up: builds the first indexes of a fresh league, then reports missing
// data and index files. May change the main menu's default option.
bool CHKFILES(Session& session, int& mainMenuDefault);

// The "File Indexing" menu.
void FileIndexing(Session& session);

// The main menu loop until option X; false when a check ended the program.
bool MainMenu(Session& session, int& mainMenuDefault);

}  // namespace pn
