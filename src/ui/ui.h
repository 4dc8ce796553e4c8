#pragma once
// The screen toolkit: furniture, the window stack, colour sets, the standard dialogs, key reading
// and the field editor. One Ui per run; areas draw and ask through it.
//
// Coordinates are 1-based. A "window" argument is a window handle (1..12) and makes row and column
// count from that window's top-left frame corner; 0 means the screen itself.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_state.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace pn {

// The five attribute roles of a colour set.
enum class Role { Frame, Title, Field, Text, Bar };

constexpr int kMaxWindows = 12;
constexpr int kColourSets = 11;  // colour-set numbers 0..10
constexpr uint8_t kBackgroundChar = 177;
constexpr uint8_t kBackgroundAttr = 23;

// One column of a window's column layout.
struct WindowColumn {
  int start = 0;  // window column of the first character
  int width = 0;
  bool rightAligned = false;
};

struct Window {
  int top = 0, left = 0, bottom = 0, right = 0;
  int colourSet = 0;
  int headerRows = 0, footerRows = 0;  // counted with the frame rows
  std::vector<WindowColumn> columns;
  ScreenRect saved;  // what the window covers
  // Running state of the counter and progress windows.
  int counterCol = 0, counterWidth = 0;
  int barLength = 0, barDrawn = 0;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  int listRows() const { return height() - headerRows - footerRows; }
  int listRow(int i) const { return headerRows + i; }  // window row of list row i
};

// What the mouse means while a key is read. Keys: nothing (a click where nothing can be clicked
// is no key, and the pointer's moves never are). Clicks: the left button is a click at its cell
// (menus and choice boxes). Pointing: clicks, and the right button is Esc (lists, browse
// windows, the viewer).
enum class MouseUse { Keys, Clicks, Pointing };

// A key as the menus and lists see it: a mouse event comes back translated.
struct UiKey {
  Key key{};           // the key, or the mouse's translation (key::None for a click)
  bool click = false;  // left button at (row, col), screen coordinates
  int row = 0, col = 0;
  bool is(Key k) const { return !click && key == k; }
};

// The result of the field editor and the input window.
struct FieldResult {
  std::string text;  // trailing blanks removed
  Key key{};         // the key that ended the edit
};

// Where a form field sits, for checkRequired.
struct FieldPlace {
  int row = 0, col = 0, width = 0;
};

// A list window's request; the fields marked in/out carry results back.
// What F1 shows in a question (choice box) or an input window: a topic of the given help
// context (the running area's when none is given); topic 0 is the dialog's general topic.
// Thrown when the user answers Yes to Ctrl+C's "End the program?": the run ends as after "X" at
// the main menu.
struct EndRequested {};

struct QuestionHelp {
  int topic = 0;
  const char* context = nullptr;
};

struct ListOptions {
  std::string title;
  int visibleRows = 7;       // in/out: lowered to the entry count
  int columnWidth = 40;
  bool rightAligned = false; // alignment "2"
  int colourSet = 0;
  int current = 1;           // in/out: entry number (1-based) of the highlighted entry
  int first = 0;             // first entry number shown; 0 means 1
  int count = 0;             // last entry number; 0 means entries.size()
  bool editable = false;     // help authoring: entries edited in place
  std::string heading;       // optional heading line under the title
  // Further keys that end the list, as two-digit key codes ("61" for F3, as a menu's extra
  // keys); the list returns the key with the bar's entry current.
  std::string extraKeys;
  std::string chosen;        // out: the chosen entry's text (empty for Esc and Ins)
};

class Ui {
 public:
  Ui(Screen& screen, Keyboard& keyboard, System& system, LeagueState& league);
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  Screen& screen() { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  System& system() { return system_; }
  LeagueState& league() { return league_; }

  // ---- Colour sets ------------------------------------------------------------------------
  // "2" selects the monochrome scheme, anything else the colour scheme. Called at start-up and
  // whenever setup changes the monitor type.
  void chooseScheme(std::string_view monitorType);
  bool monochrome() const { return mono_; }
  uint8_t colour(Role role, int colourSet) const;
  uint8_t windowColour(int window, Role role) const;  // at the window's colour set (0: set 0)
  uint8_t keyLineColour() const;
  uint8_t keyLineTextColour() const;
  uint8_t errorFrameColour() const;
  uint8_t errorTextColour() const;

  // ---- Furniture --------------------------------------------------------------------------
  void paintBackground();
  // Background, then the title block on rows 1..5 (1..4 when the title is empty).
  void titleBlock(const std::string& title);
  // Key lines on rows 23, 24, 25: up to three "Key=Text" items separated by "!". A line of one
  // blank restores the background; an empty line leaves the row as it is.
  void keyLines(const std::string& row23, const std::string& row24, const std::string& row25);
  void keyLine(int row, const std::string& line);

  // ---- Drawing inside a window (window 0: the screen) -------------------------------------
  void printAt(int row, int col, std::string_view text, uint8_t attr, int window = 0);
  void printCentred(int row, std::string_view text, uint8_t attr, int window = 0);
  // A horizontal line; where it meets the window's side frame it joins it.
  void separatorLine(int row, int fromCol, int toCol, uint8_t attr, int window = 0);
  void fillAttrAt(int row, int fromCol, int toCol, uint8_t attr, int window = 0);
  // Frame styles: 1 single, 2 double, 3 double horizontal/single vertical, 4 single
  // horizontal/double vertical, anything else that character all round. Screen coordinates.
  void drawFrame(int top, int left, int bottom, int right, int style, uint8_t attr);

  // ---- Window stack -----------------------------------------------------------------------
  // Column widths: two digits per column; alignments: one character per column ("2" right).
  // Returns the handle, or 0 (nothing drawn) when 12 windows are open.
  int openWindow(int top, int left, int bottom, int right, int colourSet,
                 std::string_view columnWidths = "", std::string_view alignments = "",
                 int columnGap = 1, int headerRows = 1, int footerRows = 1);
  // Restores the screen under the window. Windows opened after it are closed first, so the
  // screen always comes back exactly.
  void closeWindow(int handle);
  int windowCount() const { return static_cast<int>(windows_.size()); }
  const Window* window(int handle) const;  // nullptr for 0 or a closed handle

  // ---- Keys -------------------------------------------------------------------------------
  // Waits for a key; the mouse counts as `mouse` says.
  UiKey readKey(MouseUse mouse = MouseUse::Keys);
  // Keys read so far, every way (a message said once for what one key began).
  uint64_t keysRead() const { return keysRead_; }
  // Waits up to the given time or until a key (which is consumed); true when a key came.
  bool pause(double seconds);
  // Speaker signals 1..10.
  void signal(int n);
  // F1 in menus and lists calls this hook with the topic (the help screens set it).
  void setHelpHook(std::function<void(int topic)> hook) { help_ = std::move(hook); }
  void help(int topic);
  // Help of the toolkit's own dialogs (context "TOOLKIT"), whatever area is running.
  void toolkitHelp(int topic);
  // F1 in a question or input window: the caller's topic, else the toolkit's `general` one.
  void questionHelp(QuestionHelp help, int general);

  // ---- Dialogs ----------------------------------------------------------------------------
  // Lines separated by "!". The caller closes the box.
  int messageBox(const std::string& text, int colourSet, bool blink);
  // Kind 1 "- ERROR -" (two seconds or a key), 2 "Error - Press 'F10' To Continue",
  // 3 and 0 "- Warning - Press 'F10' To Continue" (both wait for F10).
  void errorBox(const std::string& text, int kind);
  // The errors (kind 2) that no one could answer, each on one line ("; " between its lines): the
  // one waiting when the keys ran out (a key script's end) and every one after, which no longer
  // waits; the run reports them at its end.
  const std::vector<std::string>& unansweredErrors() const { return unanswered_; }
  // Options: "H!Label" (hot key H) or a plain label. Layout 1 or 2 (two columns), spacing 0
  // or 1. Returns the chosen option number, an extra key's code, or 0 for Esc; `current` is
  // left on the highlighted option. extraKeys: two-digit key codes ("60" = F2). keyLine goes
  // on row 25 while the menu is up.
  int optionMenu(const std::string& title, const std::vector<std::string>& options, int layout,
                 int spacing, int colourSet, int& current, const std::string& extraKeys = "",
                 const std::string& keyLine = "");
  // Choices separated by "!", each one's first character its hot key ("Yes!No"). Returns the
  // chosen number (1 = first) or 0 for Esc; `current` is left on the highlighted choice.
  int choiceBox(const std::string& title, const std::string& choices, int colourSet, int& current,
                QuestionHelp help = {});
  // A framed list with a highlight bar. Returns the key that ended it (Enter, Esc, Ins, or F3
  // on the schedule list).
  Key listWindow(std::vector<std::string>& entries, ListOptions& options);
  int counterWindow(const std::string& title, const std::string& label, int counterWidth,
                    int colourSet, bool abortable);
  void showCounter(int handle, const std::string& value);
  int progressWindow(const std::string& title, int colourSet, bool abortable);
  void advanceProgress(int handle, long total, long done);
  // When a key is waiting and it is Esc: discards typed keys and asks the question ("Yes!No",
  // No highlighted); true for Yes. Any other waiting key is consumed.
  bool abortRequested(const std::string& question);

  // ---- Field input ------------------------------------------------------------------------
  // The line editor. The label, when not empty, is written at (row, col) followed by a blank and
  // the field starts after it. Clears league().selectNextField.
  FieldResult editField(const std::string& label, const std::string& value, int row, int col,
                        int maxLength, bool arrowsLeave, int window);
  // A one-field prompt on rows 9..13; asks again until Enter, Esc or an extra key ends it.
  FieldResult inputWindow(const std::string& title, const std::string& value, int maxLength,
                          int colourSet, const std::string& extraKeys = "", QuestionHelp help = {});
  // Required fields as two-digit field numbers ("0103"); values[n - 1] and places[n - 1] belong
  // to field n. Marks the empty ones with blinking "x", shows "Incomplete Record", blanks them
  // again and returns the first empty field's number; 0 when all are filled.
  int checkRequired(std::string_view required, const std::vector<std::string>& values,
                    const std::vector<FieldPlace>& places, int window = 0);

 private:
  struct Scheme {
    std::array<std::array<uint8_t, kColourSets>, 5> roles;
    uint8_t keyLine, keyLineText, errorFrame, errorText;
  };
  // The next event of the keyboard; Ctrl+C asks "End the program?" first (Yes throws
  // EndRequested, No reads on).
  InputEvent nextEvent();
  int screenRow(int window, int row) const;
  int screenCol(int window, int col) const;

  Screen& screen_;
  Keyboard& keyboard_;
  System& system_;
  LeagueState& league_;
  Scheme scheme_{};
  bool mono_ = false;
  std::vector<Window> windows_;
  std::function<void(int)> help_;
  bool keysEnded_ = false;  // the keyboard has run out: no box can be answered
  std::vector<std::string> unanswered_;
  // The error box starts the next edit begun only for the field it is about: the field edited
  // last, with no window opened since but the box's own.
  struct FieldMark {
    int window = -1, row = 0, col = 0;
    uint64_t windowsOpened = 0;
  };
  uint64_t windowsOpened_ = 0;  // counts every window opened
  uint64_t keysRead_ = 0;
  FieldMark lastEdit_, retryField_;
  bool askingToEnd_ = false;  // Ctrl+C's question is up: a Ctrl+C in it is an ordinary key
};

}  // namespace pn
