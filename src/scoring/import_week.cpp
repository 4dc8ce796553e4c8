#include "scoring/import_week.h"

#include <cstdlib>
#include <filesystem>

#include "league/statistics_csv.h"
#include "league/week_play.h"
#include "platform/file_copy.h"
#include "platform/status.h"
#include "platform/text.h"
#include "scoring/week_load.h"
#include "session/session.h"

namespace pn {
namespace {
constexpr int kColours = 4;
constexpr size_t kCopyBuffer = 4096;
constexpr int kPathLength = 60;

// A message window that waits for F10 (true) or Esc (false).
bool waitF10OrEsc(Session& s, const std::string& text) {
  const int box = s.ui.messageBox(text, kColours, false);
  for (;;) {
    // Other keys are ignored, so the window cannot be dismissed by accident.
    const UiKey k = s.ui.readKey();
    if (k.is(key::F10) || k.is(key::Esc)) {
      s.ui.closeWindow(box);
      return k.is(key::F10);
    }
  }
}

// The answer is not used: after F10 and Esc alike, ImportWeekFile returns false, because no file
// has arrived yet.
void prodigyInstructions(Session& s, const std::string& exe, const std::string& w) {
  waitF10OrEsc(s, "** INSTRUCTIONS FOR IMPORTING PRODIGY STAT FILE **!!"
                  "1. Download " + exe + " File from the PRODIGY Service.!"
                  "2. Type CD\\PNX and press ENTER.!"
                  "3. At the DOS prompt, type " + "PLAYWK" + w + " and press ENTER.!"
                  "4. Type STARTPNX and press ENTER.!"
                  "Press F10 to continue or ESC to exit.");
}

void meridianInstructions(Session& s, const std::string& exe, const std::string& w) {
  waitF10OrEsc(s, "** INSTRUCTIONS FOR COPYING " + exe + " TO YOUR PNX DIRECTORY **!!"
                  "1. Exit Communications Software used to Download " + exe + "!"
                  "2. At the DOS prompt, type 'COPY " + exe + " C:\\PNX' and press ENTER.!"
                  "3. Type CD\\PNX and press ENTER.!"
                  "4. At the DOS prompt, type " + "PLAYWK" + w + " and press ENTER.!"
                  "5. Type STARTPNX and press ENTER.!"
                  "Press F10 to continue or ESC to exit.");
}

// A directory as a message line shows it: a path too long for the screen keeps its end.
std::string shownPath(const std::string& path) {
  constexpr size_t kMost = 66;
  // A path of 80 characters becomes "..." and its last 63, which is 66 in all. The end is kept
  // because it tells similar directories apart.
  return path.size() <= kMost ? path : "..." + path.substr(path.size() - (kMost - 3));
}

bool isDirectory(const std::string& path) {
  // With an error code, a path that is missing or cannot be read gives false instead of an
  // exception.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(path, ec);
}

// The directory that stands for the drive chosen; empty for Esc or a drive without one.
std::string chooseDirectory(Session& s) {
  int current = 1;
  const int drive = s.ui.choiceBox("Copy Update File From Drive?", "Drive A!Drive B!Other",
                                   kColours, current);
  if (drive == 1 || drive == 2) {
    const char* setting = drive == 1 ? "PENNANTRY_DRIVE_A" : "PENNANTRY_DRIVE_B";
    const char* value = std::getenv(setting);
    // getenv gives null for a setting that does not exist; as an empty string it fails the
    // directory test and gets its own wording in the error below.
    const std::string dir = value ? value : "";
    if (isDirectory(dir)) return dir;
    s.ui.signal(1);
    s.ui.errorBox(std::string(drive == 1 ? "Drive A" : "Drive B") + " is the directory named by " +
                      setting + ";!" +
                      (dir.empty() ? "that setting is not set." : "'" + shownPath(dir) + "' is not a directory."),
                  3);
    return "";
  }
  // Only "Other" goes on to the typed path; leaving the menu ends here.
  if (drive != 3) return "";
  std::string typed;
  for (;;) {
    const FieldResult r = s.ui.inputWindow("Enter Directory Path", typed, kPathLength, kColours);
    if (r.key == key::Esc) return "";
    // The refused text is offered again, so a typing error can be corrected without starting over.
    // Only a real directory or Esc ends the loop.
    typed = r.text;
    if (isDirectory(typed)) return typed;
    s.ui.signal(1);
  }
}

bool copyFromDirectory(Session& s, int week) {
  const std::string dir = chooseDirectory(s);
  if (dir.empty()) return false;
  const std::string d = DownloadFileName(week), w = std::to_string(week);
  if (!waitF10OrEsc(s, "Put the PNX Update Disk for Week " + w + " in Directory!'" + shownPath(dir) +
                           "'!" + "Press F10 to Continue or " + "ESC to Exit"))
    return false;
  std::string found = FindFileIgnoringCase(dir, d);
  std::error_code ec;
  // A directory or a pipe of that name is not missing: the check below says what it is.
  if (found.empty() && std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::path(dir) / d, ec)))
    found = d;
  if (found.empty()) {
    s.ui.signal(1);
    s.ui.errorBox(d + " is not in!" + shownPath(dir), 1);
    return false;
  }
  const std::string from = (std::filesystem::path(dir) / found).string();
  // Checked where it lies, before it replaces the league's own: a damaged file on the drive
  // leaves the statistics file there as it was.
  if (!DownloadFileUsable(s, from)) return false;
  // The copy replaces a statistics file outside the store: the steps before go first.
  if (!s.store.settleSteps()) return false;
  const int box = s.ui.messageBox("Copying " + found + " File!from " + shownPath(dir), 3, true);
  const int st = CopyFileThrough(from, DownloadFilePath(s.store, week), kCopyBuffer);
  s.ui.closeWindow(box);
  if (st != status::Ok) {
    s.ui.errorBox("ERROR " + std::to_string(quotedStatus(st)) + " COPYING " + found + "!FROM " +
                      shownPath(dir) + diskFullLine(st, true),
                  2);
    return false;
  }
  return true;
}
// The paths typed, separated by blanks; a path with blanks in double quotes.
std::vector<std::string> typedPaths(const std::string& text) {
  std::vector<std::string> paths;
  std::string path;
  bool quoted = false;
  for (char c : text + ' ') {
    if (c == '"') quoted = !quoted;
    else if (c == ' ' && !quoted) {
      if (!path.empty()) paths.push_back(path);
      path.clear();
    } else {
      path += c;
    }
  }
  return paths;
}

// The week's download file written from CSV files of statistics (league/statistics_csv.h); the
// counts and the first rows refused are shown. True when the file was written.
bool importCsvFiles(Session& s, int week) {
  constexpr int kPathsLength = 70, kRefusalsShown = 6;
  constexpr size_t kLineWidth = 70;
  std::string typed;
  std::vector<std::string> paths;
  for (;;) {
    const FieldResult r = s.ui.inputWindow("Enter CSV File Paths", typed, kPathsLength, kColours);
    if (r.key == key::Esc) return false;
    typed = r.text;
    paths = typedPaths(typed);
    std::string missing;
    for (std::string& p : paths) {
      if (std::filesystem::path(p).is_relative()) p = s.path(p);  // from the league directory
      std::error_code ec;
      // What is there but is no file (a directory, a pipe) the import refuses in its own words.
      if (missing.empty() && !std::filesystem::exists(p, ec)) missing = p;
    }
    if (!paths.empty() && missing.empty()) break;
    s.ui.signal(1);
    if (!missing.empty()) s.ui.errorBox("File Not Found!" + shownPath(missing), 1);
  }
  const std::string d = DownloadFileName(week);
  std::error_code ec;
  if (std::filesystem::exists(DownloadFilePath(s.store, week), ec)) {
    int current = 2;
    if (s.ui.choiceBox("Replace " + d, "Yes!No", kColours, current) != 1) {
      waitF10OrEsc(s, "Nothing was imported: " + d + " is as it was.!!Press F10 to Continue");
      return false;
    }
  }
  const int box = s.ui.messageBox("Importing Statistics From CSV Files", 3, true);
  StatisticsImport result = ImportStatisticsCsv(s.store, s.league, paths);
  s.ui.closeWindow(box);
  if (!result.error.empty()) {
    s.ui.errorBox(result.error.substr(0, kLineWidth), 2);
    return false;
  }
  std::string text;
  for (const std::string& line : StatisticsImportCounts(result)) text += line + "!";
  // The ignored columns and the refusals in the command line's words, each wrapped whole.
  auto add = [&](const std::string& item) {
    for (const std::string& line : wrapWords(item, kLineWidth)) text += line + "!";
  };
  if (!result.ignored.empty()) text += "!";
  for (const std::string& line : result.ignored) add("Ignored columns of " + line);
  if (!result.refusals.empty()) text += "!";
  for (size_t i = 0; i < result.refusals.size() && i < kRefusalsShown; ++i) add(result.refusals[i]);
  if (result.refusals.size() > kRefusalsShown)
    text += "... and " + std::to_string(result.refusals.size() - kRefusalsShown) + " more!";
  if (result.records.empty()) text += "!Nothing was written: " + d + " is as it was.!";
  waitF10OrEsc(s, text + "!Press F10 to Continue");
  // The command line's --force: the rows beyond what a week holds, taken when the user says so.
  if (int current = 2; result.rowsBeyondLimits > 0 &&
                       s.ui.choiceBox("Take The Rows Beyond A Week's Limits", "Yes!No", kColours, current) == 1)
    result = ImportStatisticsCsv(s.store, s.league, paths, {.force = true});
  if (result.records.empty()) return false;
  std::string message;
  if (!WriteWeekStatistics(s.store, week, result.records, true, message)) {
    s.ui.errorBox(message, 2);
    return false;
  }
  return true;
}
}  // namespace

bool ImportWeekFile(Session& s, int week) {
  const std::string w = std::to_string(week);
  const std::string exe = "PLAYWK" + w + ".EXE";
  int current = 1;
  // The result is the position in the list, not the letter: "X" is 4 and "D" is 5. Choice 4
  // imports nothing and gives false, as Esc does.
  const int choice = s.ui.choiceBox("Select Option",
                                    "A  PRODIGY Service Updates!"
                                    "B  MERIDIAN Bulletin Board!"
                                    "C  Copy " + DownloadFileName(week) + " File From Diskette!"
                                    "X  Manually Enter / Edit Scores!"
                                    "D  Import Statistics From CSV Files",
                                    kColours, current);
  switch (choice) {
    case 1: prodigyInstructions(s, exe, w); return false;
    case 2: meridianInstructions(s, exe, w); return false;
    case 3: return copyFromDirectory(s, week);
    case 5: return importCsvFiles(s, week);
    default: return false;
  }
}

}  // namespace pn
