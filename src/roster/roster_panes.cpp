/*
 * Drives a pair of browse windows over keyed files and the franchise menu that leads to them. The
 * caller owns both panes, and RosterPanes keeps references to them, storing in them the window
 * number, sort order and key position between calls. RunPanes calls browse for the active side;
 * browse handles sorting and searching itself and returns other keys, which either switch sides or
 * go to the screen's callback. The left window has to be opened before the right one, because
 * close relies on that order.
 */
#include "roster/roster_panes.h"

#include <algorithm>
#include <cctype>

#include "league/franchise_balance.h"
#include "league/players.h"
#include "league/settings.h"
#include "session/session.h"
#include "session/position_picker.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
constexpr int kTop = 8, kBottom = 21;
constexpr int kLeftFrom = 2, kLeftTo = 39, kRightFrom = 42, kRightTo = 79;
constexpr int kColours = 4;
constexpr int kSearchWidth = 20;
constexpr int kFranchiseRows = 16;
constexpr const char* kOrderAndSearchKeys = "6768";  // F9, F10
constexpr const char* kLeftKey = "75";
constexpr const char* kRightKey = "77";
}  // namespace

// Translates a pane into the request for browseWindow. With fillOnly the rows are drawn and no
// keys are read. The pane's identity, not a flag, decides the half of the screen and which arrow
// ends the browse: the left pane gets "6768" plus "77", the right one "6768" plus "75".
BrowseSpec RosterPanes::browseOf(RosterPane& pane, bool fillOnly) const {
  const bool isLeft = &pane == &left_;
  BrowseSpec b;
  b.slot = pane.slot;
  b.index = pane.index();
  b.startKey = isBlank(pane.startKey) ? pane.prefix : pane.startKey;
  b.topKey = pane.topKey;
  b.prefixLength = static_cast<int>(pane.prefix.size());
  b.title = pane.title;
  b.heading = pane.heading;
  b.fields = pane.fields;
  b.widths = pane.widths;
  // One alignment digit per column: the fields "0203" are four characters, so two columns and
  // "11".
  b.alignments = std::string(pane.fields.size() / 2, '1');
  b.orders = {DisplayOrder{"", b.index, 0, false, 0}};
  b.extraKeys = pane.extraKeys + kOrderAndSearchKeys + (isLeft ? kRightKey : kLeftKey);
  b.colourSet = kColours;
  b.top = kTop;
  b.bottom = kBottom;
  b.left = isLeft ? kLeftFrom : kRightFrom;
  b.right = isLeft ? kLeftTo : kRightTo;
  // A window number of 0 means not yet open, so the first fill opens the window and later ones
  // reuse it.
  b.openWindow = pane.window == 0;
  b.window = pane.window;
  b.closeWindow = false;
  b.fillOnly = fillOnly;
  return b;
}

void RosterPanes::fill(RosterPane& pane) {
  BrowseSpec b = browseOf(pane, true);
  browseWindow(s_.ui, s_.store, b);
  // The number has to be kept, or the next fill would open a second window on top of the first.
  pane.window = b.window;
}

void RosterPanes::open() {
  close();
  fill(left_);
  fill(right_);
}

void RosterPanes::refresh() {
  if (!left_.window || !right_.window) open();
  fill(left_);
  fill(right_);
}

void RosterPanes::close() {
  // The right window was opened after the left one: closing the left closes both.
  if (left_.window) s_.ui.closeWindow(left_.window);
  else if (right_.window) s_.ui.closeWindow(right_.window);
  // Clearing both numbers makes the next browse or refresh open the windows again, and lets the
  // destructor call close after an explicit close.
  left_.window = right_.window = 0;
}

void RosterPanes::setPrefix(RosterPane& pane, const std::string& prefix) {
  pane.prefix = prefix;
  pane.startKey = prefix;
  pane.topKey.clear();
}

// Moves the pane's start key to the entry looked for; the rows change when browse next draws them.
// The prefix stays in front, so the key still begins with the part that limits the list. Leaving
// the prompt or the position list without a choice keeps the old place.
void RosterPanes::search(RosterPane& pane) {
  if (pane.orders.empty()) return;
  const PaneOrder& o = pane.orders[pane.order];
  if (o.prompt.empty()) {
    const int p = ChoosePosition(s_, "Select Position", 1, pane.helpTopic);
    if (p > 0) {
      pane.startKey = pane.prefix + TwoDigits(p);
      pane.topKey.clear();  // the rows begin at what was found
    }
    return;
  }
  FieldResult r = s_.ui.inputWindow(o.prompt, "", kSearchWidth, 2);
  if (r.key != key::Enter) return;
  pane.startKey = pane.prefix + (o.capitals ? PlayerNameAsStored(r.text) : r.text);
  pane.topKey.clear();
}

PaneResult RosterPanes::browse(int side) {
  RosterPane& pane = side == 0 ? left_ : right_;
  RosterPane& other = side == 0 ? right_ : left_;
  if (!pane.window || !other.window) open();
  for (;;) {
    // The inactive window is redrawn on every pass, so a player just moved by the callback appears
    // there before the next key is read.
    fill(other);
    s_.ui.keyLines(pane.keyLines[0], pane.keyLines[1], pane.keyLines[2]);
    s_.league.helpTopic = pane.helpTopic;
    BrowseSpec b = browseOf(pane, false);
    const BrowseResult r = browseWindow(s_.ui, s_.store, b);
    // The window stays where it was for the next browse: after a move the rows above the
    // player acted on are still shown.
    if (r.key != key::Esc) pane.startKey = b.startKey, pane.topKey = r.topKey;
    if (r.key == key::F9) {
      // With two orders the index goes 0, 1, 0. The start key goes back to the bare prefix because
      // a key built for one order does not fit the other; a pane with a single order keeps its
      // place.
      if (pane.orders.size() > 1) {
        pane.order = (pane.order + 1) % pane.orders.size();
        pane.startKey = pane.prefix;
        pane.topKey.clear();
      }
      continue;
    }
    if (r.key == key::F10) {
      search(pane);
      continue;
    }
    return PaneResult{r.key, r.record, r.entryKey};
  }
}

void RunPanes(RosterPanes& panes, const std::function<void(int, const PaneResult&)>& act) {
  int side = 0;
  for (;;) {
    const PaneResult r = panes.browse(side);
    if (r.key == key::Esc) return;
    if (side == 0 && r.key == key::Right)
      side = 1;
    else if (side == 1 && r.key == key::Left)
      side = 0;
    else
      act(side, r);
  }
}

RosterPane PlayPane(const std::string& title, const std::string& prefix, int byName, int byPosition,
                    const std::string& prompt, std::array<std::string, 3> keyLines, int helpTopic) {
  RosterPane p;
  p.slot = slot::PlayFile;
  p.title = title;
  p.heading = "Player!PN";
  // Two digits per column in both strings: field 02 is shown 20 wide and field 03 is shown 2 wide.
  p.fields = "0203";
  p.widths = "2002";
  p.prefix = prefix;
  p.startKey = prefix;
  p.orders = {{byName, prompt, true}, {byPosition, ""}};
  p.keyLines = std::move(keyLines);
  p.helpTopic = helpTopic;
  return p;
}

void ForEachChosenFranchise(Session& s, const std::string& title, int menuTopic,
                            const std::function<void(int)>& work, bool moveOn) {
  int current = 1;
  s.ui.titleBlock(title);
  for (;;) {
    s.ui.keyLines(" ", " ", " ");
    const int f = ChooseRosterFranchise(s, "Select Franchise", current, menuTopic);
    if (f == 0) return;
    // With 12 franchises, 5 is followed by 6 and 12 by 1. The lower limit of 1 keeps the remainder
    // from dividing by zero.
    current = moveOn ? f % std::max(s.league.franchiseCount, 1) + 1 : f;
    work(f);
  }
}

std::string FranchiseTitle(const Session& s, int franchise, const std::string& gap) {
  const size_t i = static_cast<size_t>(std::clamp(franchise, 0, kMaxFranchises));
  return "Fran:" + gap + trimRight(s.league.franchiseNames[i]);
}

std::string EnterLabel(const std::string& label) { return kEnterSymbol + label; }

int ChooseRosterFranchise(Session& s, const std::string& title, int current, int helpTopic,
                          int skip) {
  const LeagueState& L = s.league;
  std::vector<std::string> names;
  std::vector<int> numbers;
  const int n = std::min(L.franchiseCount, kMaxFranchises);
  int at = 1;
  for (int f = 1; f <= n; ++f) {
    // Leaving out a franchise shifts the rows, so numbers records which franchise each row stands
    // for: without franchise 3, row 3 is franchise 4.
    if (f == skip) continue;
    names.push_back(trimRight(L.franchiseNames[static_cast<size_t>(f)]));
    numbers.push_back(f);
    // If current is the skipped franchise no row matches, and the menu opens on row 1.
    if (f == std::min(current, n)) at = static_cast<int>(names.size());
  }
  if (names.empty()) return 0;
  ListOptions o;
  o.title = title;
  o.visibleRows = kFranchiseRows;
  o.columnWidth = 20;
  o.colourSet = kColours;
  o.current = at;
  const Key k = [&] {
    HelpScope help(s.league, helpTopic);
    return s.ui.listWindow(names, o);
  }();
  if (k != key::Enter || o.current < 1 || o.current > static_cast<int>(numbers.size())) return 0;
  return numbers[static_cast<size_t>(o.current - 1)];
}

}  // namespace pn
