#pragma once
// The two side-by-side browse windows of every roster screen: each lists one file through a key
// prefix, F9 steps through its orders and F10 searches in the order shown; the screen gets back
// Enter, Esc, the arrow to the other window and its own extra keys.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "ui/browse_window.h"

namespace pn {

class Session;

// The key symbols written in front of key-line labels: Enter, and the arrows.
inline constexpr const char* kEnterSymbol = "\x11\xd9";
inline constexpr const char* kRightSymbol = "\x1a";
inline constexpr const char* kLeftSymbol = "\x1b";

// One display order of a pane. The search asks `prompt` for a text; without a prompt the order
// is by position and the search is the position list.
struct PaneOrder {
  int index = 1;
  std::string prompt;
  bool capitals = false;  // the typed text is looked up as player names are stored
};

struct RosterPane {
  int slot = 0;
  std::string title;
  std::string heading;             // column headings, "!" between them
  std::string fields, widths;      // two-digit field numbers and display widths per column
  std::string prefix;              // the key prefix of the records listed
  std::vector<PaneOrder> orders;   // F9 steps through them
  size_t order = 0;
  std::array<std::string, 3> keyLines;  // rows 23, 24, 25 while this pane is active
  std::string extraKeys;           // keys the screen handles (two-digit codes)
  int helpTopic = 0;
  std::string startKey;            // the highlighted entry (blank: the first of the prefix)
  std::string topKey;              // the first row shown; empty: the highlighted entry's row
  int window = 0;

  int index() const { return orders.empty() ? 1 : orders[order].index; }
};

struct PaneResult {
  Key key{};            // Enter, Esc, Left, Right or one of the pane's extra keys
  int32_t record = 0;   // the highlighted record; 0 on an empty row
  std::string entryKey;
};

class RosterPanes {
 public:
  RosterPanes(Session& s, RosterPane& left, RosterPane& right) : s_(s), left_(left), right_(right) {}
  ~RosterPanes() { close(); }
  RosterPanes(const RosterPanes&) = delete;
  RosterPanes& operator=(const RosterPanes&) = delete;

  // Opens both windows (rows 8 to 21) with their titles and headings.
  void open();
  void close();
  // Shows both windows' rows without a highlight (while the screen asks something else).
  void refresh();
  // Shows both windows' rows and runs the key loop in one of them (0 left, 1 right).
  PaneResult browse(int side);
  // Changes a pane's prefix (another franchise): its rows begin again at the first.
  void setPrefix(RosterPane& pane, const std::string& prefix);

 private:
  BrowseSpec browseOf(RosterPane& pane, bool fillOnly) const;
  void fill(RosterPane& pane);
  void search(RosterPane& pane);

  Session& s_;
  RosterPane& left_;
  RosterPane& right_;
};

// Runs the windows, starting in the left one, until Esc: the arrow keys move between them; every
// other key that ends a browse goes to `act` with the side it came from (0 left, 1 right).
void RunPanes(RosterPanes& panes, const std::function<void(int side, const PaneResult&)>& act);

// A window of play records under a key prefix, listing name and position code, with a name
// order (searched through `prompt`) and a position order.
RosterPane PlayPane(const std::string& title, const std::string& prefix, int byName, int byPosition,
                    const std::string& prompt, std::array<std::string, 3> keyLines, int helpTopic);

// A screen that works on one franchise at a time: the title, then "Select Franchise" (its help
// topic `menuTopic`) again and again, `work` run for each franchise chosen, until Esc there.
// `moveOn`: the menu then offers the franchise after the one done (the first after the last),
// for a screen that goes through the franchises one after the other; else the one done.
void ForEachChosenFranchise(Session& s, const std::string& title, int menuTopic,
                            const std::function<void(int franchise)>& work, bool moveOn = false);

// "Fran:" + `gap` + the franchise's name: a window title.
std::string FranchiseTitle(const Session& s, int franchise, const std::string& gap);

// The key-line item of the Enter key: its symbol, then the label ("=Start Player").
std::string EnterLabel(const std::string& label);

// The franchise menu of the roster screens ("Select Franchise" or the title given): the names of
// franchises 1 to FranchiseCount, less `skip`. Returns the franchise number, 0 for Esc;
// `current` (a franchise number) is the default.
int ChooseRosterFranchise(Session& s, const std::string& title, int current, int helpTopic,
                          int skip = 0);

}  // namespace pn
