#pragma once
// Help screens. F1 shows the help file's topic for the place where the user stands: the area's
// help context and a topic number. With help authoring on ("INPUTHELP" on the command line) F1
// opens the topic for editing instead and writes it back, so texts are written on the screens
// they describe.
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace pn {

class RecordStore;
class Ui;

// Lines a topic keeps after its title; help authoring edits the title as line 1 of these.
constexpr int kHelpLines = 25;
constexpr int kHelpLineWidth = 40;

// The help file's index 1 key: the context cut or blank-padded to 8, then the topic padded on the
// left with zeros to 4 digits (the last 4 kept). ("SCHD3", 2) gives "SCHD3   0002".
std::string helpKey(std::string_view context, int topic);

// The title as the help window shows it: cut before "HELP SCREEN", each word's first letter in
// capitals and the rest in lower case, then centred in 37 columns and followed by a vertical line
// and " Help" (the key "MAINMENU0010" keeps the case change alone).
std::string helpWindowTitle(const std::string& title, const std::string& key);

// Shows the topic, or with help authoring on edits and saves it. Failures show error boxes; a
// topic without text shows nothing.
void showHelp(Ui& ui, RecordStore& store, const std::string& context, int topic);

// Makes F1 in the toolkit's menus and lists show the topic under the league's help context.
// F1 pressed inside a help window itself does nothing.
void installHelp(Ui& ui, RecordStore& store);

// Shows a topic of the toolkit's own dialogs, whatever area is running.
void showToolkitHelp(Ui& ui, int topic);

// Topics of the screens whose help ships with the program. Option menus use the option's number.
namespace help_topic {
constexpr const char* kMainMenu = "MAINMENU";      // options 1..10
constexpr int WeekPicker = 11;                     // F2 at the main menu, one after the options
constexpr const char* kFileIndexing = "FILEINDX";  // options 1..9

// The setup menu (context SETUP): topics 1..16 are its options in menu order; a question that is
// the whole of its option shows the option's topic, the others have their own.
constexpr const char* kSetup = "SETUP";
constexpr int SetupLeagueName = 1, SetupWarnings = 3, SetupDraftCriteria = 4, SetupCurrentWeek = 5,
              SetupScheduling = 10, SetupPlayerValues = 11, SetupPurge = 12, SetupReset = 13,
              SetupMonitor = 14;
constexpr int SetupDraftOrder = 17, SetupDraftLeagues = 18, SetupKeepFranchises = 19,
              SetupKeepLineups = 20;

// The toolkit's own dialogs (the list window and the browse window show the area's topic).
constexpr const char* kToolkit = "TOOLKIT";
constexpr int ChoiceBox = 1;     // Yes/No and letter choices
constexpr int InputWindow = 2;   // typing one value, and the keys of the line editor
constexpr int FileViewer = 3;    // screen output of reports
constexpr int OutputDevice = 4;  // printer setup: "Output To"
constexpr int PaperOption = 5;   // printer setup: "Select Paper Option"
constexpr int LinesPerPage = 6;  // printer setup: "Enter Lines per Page"
constexpr int PrinterNotReady = 7;  // "Try Again"
constexpr int AbortReport = 8;      // "ABORT REPORT"
constexpr int LeavingUnsaved = 9;   // every "Escape Without Saving ..." question
constexpr int EndProgram = 10;      // Ctrl+C: "End the program?"
// F1 in a question of the toolkit's topics.
constexpr QuestionHelp toolkit(int topic) { return QuestionHelp{topic, kToolkit}; }
}  // namespace help_topic

// Sets the help context or topic (or both) for a scope and gives back, when the scope ends, what
// it changed: F1 inside shows the scope's help, and the caller's comes back on every way out.
class HelpScope {
 public:
  // Keeps both as they are, to be given back at the end (a loop that sets them as it goes).
  explicit HelpScope(LeagueState& league)
      : league_(league), context_(league.helpContext), topic_(league.helpTopic),
        keepsContext_(true), keepsTopic_(true) {}
  HelpScope(LeagueState& league, int topic)
      : league_(league), topic_(league.helpTopic), keepsTopic_(true) {
    league.helpTopic = topic;
  }
  HelpScope(LeagueState& league, std::string context)
      : league_(league), context_(league.helpContext), keepsContext_(true) {
    league.helpContext = std::move(context);
  }
  HelpScope(LeagueState& league, std::string context, int topic)
      : league_(league), context_(league.helpContext), topic_(league.helpTopic),
        keepsContext_(true), keepsTopic_(true) {
    league.helpContext = std::move(context);
    league.helpTopic = topic;
  }
  ~HelpScope() {
    if (keepsContext_) league_.helpContext = context_;
    if (keepsTopic_) league_.helpTopic = topic_;
  }
  HelpScope(const HelpScope&) = delete;
  HelpScope& operator=(const HelpScope&) = delete;
  // A new topic within the scope (the one before the scope still comes back at its end).
  void topic(int t) { league_.helpTopic = t; }

 private:
  LeagueState& league_;
  std::string context_;
  int topic_ = 0;
  bool keepsContext_ = false, keepsTopic_ = false;
};

}  // namespace pn
