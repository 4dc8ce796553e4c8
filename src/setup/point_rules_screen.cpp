/*
 * Lets the user pick a scoring method and then maintain the point rules of the matching kind,
 * which share one file with the other kind. PointAssignments opens the file, records the choice in
 * the league state and runs a RuleScreens object bound to that kind. Its browser loop turns each
 * key the list returns into an add, change, delete or search, and steers where the list reopens
 * through the request's start key. Mass deletion runs a second list whose marks live in a work
 * file, so marking, checking and deleting reach them through separate BrowseMarks objects rather
 * than through a shared field.
 */
#include "setup/point_rules_screen.h"

#include <string>
#include <vector>

#include "league/point_rules.h"
#include "league/settings.h"
#include "platform/status.h"
#include "session/session.h"
#include "setup/point_rule_form.h"
#include "ui/browse_window.h"
#include "ui/help.h"
#include "store/store_step.h"

namespace pn {
namespace {

constexpr int kSlot = slot::PointAssignmentFile;
constexpr int kColourSet = 1;
// The ENTER key's sign on the key line: a left arrow, a line and a corner.
constexpr const char* kEnterSign = "\x11\xC4\xD9";

// Ends a walk over the index: keys are sorted, so the first entry without the prefix means the
// kind has no more rules.
bool inKind(const Found& f, const std::string& prefix) {
  return f.found && f.key.compare(0, prefix.size(), prefix) == 0;
}

// The position number in an index-2 key (kind, then two digits).
int keyPosition(const std::string& key) {
  // A key that begins 207 gives position 7; a key too short to hold a position, such as an empty
  // one, gives 0.
  return key.size() >= 3 ? FieldNumber(key.substr(1, 2)) : 0;
}

class RuleScreens {
 public:
  RuleScreens(Session& s, int kind) : s_(s), ui_(s.ui), store_(s.store), kind_(kind) {}
  void browse();

 private:
  BrowseSpec browserSpec(int window) const;
  bool anyMarks();
  void markAll();
  bool deleteMarked();
  void massDelete();
  void deleteRule(const BrowseResult& r);

  Session& s_;
  Ui& ui_;
  RecordStore& store_;
  const int kind_;
};

// The list is drawn inside a window that browse has already opened, so opening and closing are
// switched off and the title and headings stay up between calls.
BrowseSpec RuleScreens::browserSpec(int window) const {
  BrowseSpec b;
  b.slot = kSlot;
  b.index = kPointRulesIndex;
  b.startKey = PointRuleKey(kind_);
  b.prefixLength = 1;
  const bool ranges = kind_ == rule_kind::Range;
  // The three strings must describe the same columns: two digits per column in fields and widths,
  // one in alignments. Ranges have five columns and increments six, so a change to one string
  // needs the same change in the others and in the headings.
  b.fields = ranges ? "0203040506" : "020304050611";
  b.alignments = ranges ? "11222" : "112222";
  b.widths = ranges ? "0225060604" : "022506060406";  // the numbers under their headings
  b.columnGap = ranges ? 5 : 4;
  b.extraKeys = "82836368";  // Insert, Delete, F5, F10
  b.openWindow = false;
  b.closeWindow = false;
  b.window = window;
  return b;
}

void RuleScreens::browse() {
  LeagueState& L = s_.league;
  const bool ranges = kind_ == rule_kind::Range;
  const int w = ui_.openWindow(11, ranges ? 3 : 1, 22, ranges ? 77 : 80, kColourSet, "", "",
                               ranges ? 5 : 4, 4, 1);
  const uint8_t title = ui_.windowColour(w, Role::Title);
  ui_.printCentred(2, ranges ? "PNX POINT ASSIGNMENT RANGES" : "PNX POINT ASSIGNMENT INCREMENTS",
                   title, w);
  ui_.separatorLine(3, 1, ui_.window(w)->width(), ui_.windowColour(w, Role::Frame), w);
  ui_.printAt(4, 2,
              ranges ? "    Posn    Play Type                        ---Range---      Points"
                     : "   Posn   Play Type                     Start       End   Points     Qnty",
              title, w);
  // Kept outside the loop so that a start key set by a save or a search still holds when the list
  // is shown again.
  BrowseSpec request = browserSpec(w);
  for (;;) {
    ui_.keyLines(" ", std::string("F1=Help!") + kEnterSign + "=Select!F5=Mass Delete",
                 "ESC=Setup Menu!INSERT=Add!DELETE=Delete");
    const BrowseResult r = [&] {
      // The help scope covers the list alone and ends before a form or box is opened below.
      HelpScope help(L, ranges ? pontfm_topic::RangeBrowser : pontfm_topic::IncrementBrowser);
      return browseWindow(ui_, store_, request);
    }();
    std::string saved;
    if (r.key == key::Esc) break;
    if (r.key == key::Enter) {
      // The list reopens on the saved rule; a form left without saving keeps the earlier start
      // key.
      if (EditPointRule(s_, kind_, r.record, saved)) request.startKey = saved;
    } else if (r.key == key::Ins) {
      if (EditPointRule(s_, kind_, 0, saved)) request.startKey = saved;
    } else if (r.key == key::Del) {
      deleteRule(r);
    } else if (r.key == key::F10) {
      // The picker starts on the position of the current entry, and 0 means that none was chosen.
      const int p = ChoosePosition(s_, "Select Position to Find", keyPosition(r.entryKey), pontfm_topic::PositionList);
      if (p != 0) request.startKey = PointRuleKey(kind_, p);
    } else if (r.key == key::F5) {
      massDelete();
    }
  }
  ui_.closeWindow(w);
}

void RuleScreens::deleteRule(const BrowseResult& r) {
  if (r.record == 0) return;
  // No is preselected, so a stray ENTER deletes nothing.
  int current = 2;
  if (ui_.choiceBox("Delete Point Assignment", "Yes!No", 4, current) != 1) return;
  int st = 0;
  StoreStep step(store_);  // the rule, its keys and the free chain
  if (!store_.deleteRecordWithKeys(kSlot, r.record, st))
    ui_.errorBox("Error " + std::to_string(quotedStatus(st)) + " Deleting Point Assignment" + diskFullLine(st), 2);
  else
    [[maybe_unused]] const bool deleted = step.commit();
}

// Whether the work file holds a mark.
bool RuleScreens::anyMarks() {
  // When the work file cannot be prepared this answers false, and leaving the mass delete then
  // asks no question.
  BrowseMarks marks(store_, kSlot);
  return marks.prepare(true) && !marks.records(kPointRulesIndex).empty();
}

// Walks the kind's index entries and reads each record, because a mark is set with the record's
// text as well as its number.
void RuleScreens::markAll() {
  BrowseMarks marks(store_, kSlot);
  if (!marks.prepare(true)) return;
  const std::string prefix = PointRuleKey(kind_);
  const long total = store_.countWithPrefix(kSlot, prefix, kPointRulesIndex);
  const int box = ui_.progressWindow("Selecting all Point Assignments", 3, false);
  long done = 0;
  std::string text;
  for (Found f = store_.seekKey(kSlot, kPointRulesIndex, prefix); inKind(f, prefix);
       f = store_.nextEntry(kSlot, kPointRulesIndex)) {
    // A record that gives no text without a read failure is skipped unmarked but still counted, so
    // the progress keeps in step with the total.
    int st = 0;
    if (store_.readRecord(kSlot, f.record, text, st))
      marks.set(f.record, text, true);
    else if (ReadFailed(st))
      break;  // the store said why; the rules marked so far stay marked
    ui_.advanceProgress(box, total, ++done);
  }
  ui_.closeWindow(box);
}

// Deletes the marked rules; true when it ran (to its end or to an abort).
bool RuleScreens::deleteMarked() {
  // Only declining this box returns false, which keeps massDelete in its list with the marks
  // intact.
  int current = 1;
  if (ui_.choiceBox("Delete Selected Point Assignments", "Yes!No", 4, current) != 1) return false;
  std::vector<int32_t> records;
  // The record numbers are copied out first, so the deletions do not walk an index that they are
  // changing.
  if (BrowseMarks marks(store_, kSlot); marks.prepare(true)) records = marks.records(kPointRulesIndex);
  const int box = ui_.progressWindow("Deleting Selected Point Assignments", 3, true);
  long done = 0;
  // The rules deleted up to an abort go together; a failed write deletes none of them.
  StoreStep step(store_);
  bool deleted = true;
  for (int32_t record : records) {
    if (ui_.abortRequested("Abort Deletion")) break;
    int st = 0;
    if (!store_.deleteRecordWithKeys(kSlot, record, st)) {
      ui_.errorBox("Error " + std::to_string(quotedStatus(st)) + " Deleting Point Assignment" + diskFullLine(st), 2);
      deleted = false;
      break;
    }
    ui_.advanceProgress(box, static_cast<long>(records.size()), ++done);
  }
  // An abort leaves the flag true: stopped before the 41st of 100 rules, the step commits 40.
  // After a failed write the commit is skipped.
  if (deleted) deleted = step.commit();
  ui_.closeWindow(box);
  return true;
}

void RuleScreens::massDelete() {
  LeagueState& L = s_.league;
  const bool ranges = kind_ == rule_kind::Range;
  BrowseSpec m;
  m.slot = kSlot;
  m.index = kPointRulesIndex;
  m.startKey = PointRuleKey(kind_);
  m.prefixLength = 1;
  // Each heading ends with an exclamation mark, and their number must match the five or six
  // columns below.
  m.heading = ranges ? "Pn!Play Type!Lower!Upper!Pnts!" : "Pn!Play Type!Lower!Upper!Pnts!Qnty!";
  m.fields = ranges ? "0203040506" : "020304050611";
  m.alignments = ranges ? "11222" : "112222";
  m.widths = ranges ? "0225060604" : "022506060406";
  m.markKey = key::F2;
  m.extraKeys = "616368";  // F3, F5, F10
  m.colourSet = kColourSet;
  // Over the rule browser, in its place.
  m.top = 11, m.bottom = 22;
  m.left = ranges ? 3 : 1, m.right = ranges ? 77 : 80;
  for (;;) {
    ui_.keyLines(" ", "F1=Help!F2=Mark Point Assignment!F3=Delete Selections",
                 "F5=Select All!F10=Search!ESC=Return");
    const BrowseResult r = [&] {
      HelpScope help(L, pontfm_topic::MassDelete);
      return browseWindow(ui_, store_, m);
    }();
    m.keepMarks = true;  // from now on the marks stay across the returns
    if (r.key == key::Esc) {
      if (!anyMarks()) break;
      // Only an explicit Yes gives up the marks; No or ESC returns to the list with them.
      int current = 2;
      if (ui_.choiceBox("Escape Without Deleting", "Yes!No", 4, current) == 1) break;
    } else if (r.key == key::F5) {
      // The new marks show when the list comes back, since keepMarks is already set.
      markAll();
    } else if (r.key == key::F10) {
      const int p = ChoosePosition(s_, "Select Position to Find", keyPosition(r.entryKey), pontfm_topic::PositionList);
      if (p != 0) m.startKey = PointRuleKey(kind_, p);
    } else if (r.key == key::F3) {
      if (deleteMarked()) break;
    }
  }
  // Each way out of the loop passes here, so the marks do not outlast the mass delete.
  BrowseMarks(store_, kSlot).remove();
}

}  // namespace

void PointAssignments(Session& s) {
  LeagueState& L = s.league;
  HelpScope help(L, "PONTFM");
  // Mode 1 reads a table into the league state; the position and play-type lists need both.
  PlayTypeTableAccess(s.define, L, 1);
  PositionTableAccess(s.define, L, 1);
  int st = 0;
  // A file that was already open on entry is left open for whoever opened it.
  const bool wasOpen = s.store.entry(kSlot).dataOpen;
  if (s.store.openFile(kSlot, true, st)) {
    s.ui.titleBlock("POINT ASSIGNMENTS");
    for (;;) {
      s.ui.keyLines(" ", " ", "!ESC=Setup Menu!");
      // Any stored method other than 2 preselects the ranges.
      int current = L.scoringMethod == 2 ? 2 : 1;
      const int choice = s.ui.choiceBox(
          "Select Type of Scoring Method",
          "A  PNX Point Assignment Ranges!B  PNX Point Assignment Increments", 4, current,
          {pontfm_topic::ScoringMethod});
      if (choice == 0) break;
      // Opening a browser is enough to set the method, even if no rule is changed. The same number
      // serves as the rule kind.
      L.scoringMethod = choice;
      RuleScreens(s, choice).browse();
    }
  }
  if (!wasOpen) s.store.closeFile(kSlot);
  s.ui.keyLines(" ", " ", " ");
}

}  // namespace pn
