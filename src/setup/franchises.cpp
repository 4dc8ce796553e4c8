/*
 * Runs the franchise menu and the work behind it: adding, browsing, editing, deleting and
 * printing. Numbers are given out as the highest in use plus one, and only the highest-numbered
 * franchise may be deleted, so these paths leave no gaps in the numbering. Writes that belong
 * together sit inside a StoreStep and count only once it is committed. When the menu is left, the
 * franchise names are loaded into the league state again and the custom schedule is brought into
 * line with them.
 */
#include "setup/franchises.h"

#include "league/league_files.h"
#include "league/schedule.h"

#include <vector>

#include "league/franchise_balance.h"
#include "league/settings.h"
#include "listings/franchise_list.h"
#include "listings/mailing_labels.h"
#include "session/session.h"
#include "setup/franchise_form.h"
#include "store/store_step.h"
#include "listings/report_output.h"
#include "ui/browse_window.h"
#include "ui/help.h"

namespace pn {
namespace {

using namespace franchise_field;

const std::vector<std::string> kOptions = {"A!Add a Franchise", "B!Display / Edit Franchises",
                                           "C!Print Franchises", "D!Print Mailing Labels",
                                           "X!Exit Franchise Menu"};

void FormLegend(Session& s) {
  s.ui.keyLines("F1=Help!!", "ESC=Quit!END=Save Franchise!F8=Delete Field", " ");
}

// A record that can't be read gives 0, the same answer as an empty file, so callers that must tell
// the two apart keep a ReadFaultWatch around the call.
int NumberOf(Session& s, int32_t record) {
  FranchiseFile franchises(s.store);
  FranchiseRecord f;
  return franchises.read(record, f) ? f.numberValue() : 0;
}

// A deleted franchise leaves its custom division, so that a franchise numbered like it later
// does not start out in that division.
bool LeaveDivision(Session& s, int number) {
  // The division record is found by franchise number, not by the franchise's record number, so
  // this works after the franchise itself is gone. Having no division record, or one already
  // blank, counts as success and writes nothing; only a failed update returns false and holds back
  // the caller's commit.
  DivisionFile divisions(s.store, DivisionIndex::Franchise);
  Found f = divisions.find(DivisionIndex::Franchise, division_key::Franchise(s.store, number));
  DivisionRecord d;
  if (!f.found || !divisions.read(f.record, d)) return true;
  if (d.division.empty() && d.divisionName.empty()) return true;
  d.division.clear();
  d.divisionName.clear();
  return divisions.update(f.record, d);  // a failed write shows the store's own box
}

void AddFranchises(Session& s) {
  for (bool first = true;; first = false) {
    const ReadFaultWatch faults(s.store);  // a number not read would be given twice
    // With franchises 1 to 5 on file the next number is 6, and an empty file gives 1. It is worked
    // out anew on each pass because the previous pass may have added a franchise.
    const int next = HighestFranchiseNumber(s) + 1;
    if (faults.met()) return;
    // The box is for a user who starts with a full file. Someone who has just added the last
    // possible franchise returns to the menu without it.
    if (next > kMaxFranchises) {
      if (first) s.ui.errorBox("You have already set up the maximum number!of franchises allowed.", 2);
      return;
    }
    s.ui.titleBlock("ADD A FRANCHISE");
    FormLegend(s);
    FranchiseRecord franchise;
    franchise.number = std::to_string(next);
    // Record 0 marks a new franchise for the duplicate-name check. Leaving the form without saving
    // ends the whole run of additions.
    if (!FranchiseForm(s, franchise, 0)) return;
    StoreStep step(s.store);  // the record, its keys and the free chain: all or none
    if (!FranchiseFile(s.store).add(franchise) || !step.commit()) return;
  }
}

void EditFranchise(Session& s, int32_t record) {
  FranchiseFile franchises(s.store);
  FranchiseRecord franchise;
  // The record is read afresh from the file, so the form doesn't depend on what the browse window
  // was showing.
  if (!franchises.read(record, franchise)) return;
  FormLegend(s);
  if (FranchiseForm(s, franchise, record)) {
    // A failed write shows the store's own box and leaves the franchise as it was.
    StoreStep step(s.store);
    [[maybe_unused]] const bool saved = franchises.update(record, franchise) && step.commit();
  }
}

void DeleteFranchise(Session& s, int32_t record) {
  const std::string refusal = DeleteRefusal(s, record);
  if (!refusal.empty()) {
    s.ui.errorBox(refusal, 3);
    return;
  }
  int current = 1;
  if (s.ui.choiceBox("Delete This Franchise", "Yes!No", 4, current) != 1) return;
  // The number must be taken before the delete, since afterwards the record can no longer supply
  // it and LeaveDivision needs it.
  const int number = NumberOf(s, record);
  int st = 0;
  StoreStep step(s.store);  // the franchise and its division place go together
  // The commit is reached only when both writes succeed. If the division place can't be cleared,
  // the franchise delete is not committed either.
  if (s.store.deleteRecordWithKeys(slot::FranchiseFile, record, st) && LeaveDivision(s, number))
    [[maybe_unused]] const bool deleted = step.commit();
}

void DisplayEditFranchises(Session& s) {
  LeagueState& L = s.league;
  BrowseSpec request;
  request.slot = slot::FranchiseFile;
  request.index = IndexNumber(FranchiseIndex::Number);
  request.title = "Available Franchises";
  request.heading = "#!Name!";
  request.fields = "0203";
  request.alignments = "21";
  request.orders = {{"Franchise Number", IndexNumber(FranchiseIndex::Number), 2, true, 2},
                    {"Franchise Name", IndexNumber(FranchiseIndex::Name), 20, false, 20}};
  request.extraKeys = "83";  // Del
  request.colourSet = 1;
  for (;;) {
    s.ui.titleBlock("DISPLAY/EDIT A FRANCHISE");
    s.ui.keyLines("F1=Help!ESC=Return to Menu!ENTER=Edit Franchise",
                  "DEL=Delete Franchise!F9=Sort Order!F10=Search", " ");
    L.helpTopic = franfm_topic::Browse;
    const BrowseResult r = browseWindow(s.ui, s.store, request);
    if (r.key == key::Esc) return;
    // Without a record there is nothing to edit or delete, so the list is simply opened again.
    if (r.record == 0) continue;
    // The list reopens from the entry just handled instead of from its beginning.
    request.startKey = r.entryKey;
    if (r.key == key::Enter) EditFranchise(s, r.record);
    else if (r.key == key::Del) DeleteFranchise(s, r.record);
  }
}

void PrintFranchises(Session& s) {
  s.reports.printerSetup();
  int copies = 1;
  // Copies are asked for only when the output goes to the printer, and an answer of 0 cancels the
  // listing. The device is tested after printerSetup has run.
  if (s.league.outputDevice == output::Printer && (copies = HowManyCopies(s)) == 0) return;
  ListingToDevice(s, PrintFranchiseList, ListingRequest(s, "FRANLIST.PRN"), copies);
}

void PrintLabels(Session& s) {
  int current = label_layout::OneColumn;
  const int layout = s.ui.choiceBox("Select Option", label_layout::kChoices, 4, current);
  if (layout == 0) return;
  s.reports.printerSetup();
  ReportRunContext request = ListingRequest(s, "MAILLABL.PRN");
  // The chosen layout travels in the request's answers, where the label listing can read it; the
  // layout question is asked before the printer setup, so cancelling it skips both.
  request.answers.labelLayout = layout;
  ListingToDevice(s, PrintMailingLabels, request, 1);
}

}  // namespace

// Takes the last entry of the number index instead of reading through the file, so it relies on
// that index sorting by number.
int HighestFranchiseNumber(Session& s) {
  Found last = s.store.lastEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number));
  return last.found ? NumberOf(s, last.record) : 0;
}

std::string DeleteRefusal(Session& s, int32_t record) {
  const ReadFaultWatch faults(s.store);  // what could not be read (the store said so) refuses
  const int number = NumberOf(s, record);
  // With franchises 1 to 8 only number 8 passes. Once it is deleted, the next franchise added gets
  // number 8 again, which is why its division place has to be cleared.
  if (number != HighestFranchiseNumber(s) || faults.met()) return "Cannot Delete This Franchise";
  const int week = s.league.latestWeek;
  constexpr PlayIndex byFranchise = PlayIndex::WeekFranchiseStatusName;
  // Counts index entries whose key begins with this week and franchise, whatever their status or
  // name, so no play record has to be read.
  const int32_t players =
      PlayFile(s.store, byFranchise).countWithPrefix(byFranchise, play_key::WeekFranchiseStatusName(s.store, week, number));
  // Checked again because a count cut short by a read fault could look like an empty roster.
  if (faults.met()) return "Cannot Delete This Franchise";
  if (players > 0)
    return "This Franchise has players on its roster as of Week " + std::to_string(week) +
           "!All Players must be released from this franchise before deleting";
  return "";
}

void EditFranchises(Session& s) {
  LeagueState& L = s.league;
  HelpScope help(L);
  int current = 1;
  for (;;) {
    s.ui.titleBlock("FRANCHISE OPTIONS MENU");
    L.helpContext = "FRANFM";
    const int choice = s.ui.optionMenu("Select Option", kOptions, 1, 0, 4, current, "", "F1=Help!!");
    // Both 0, a menu left without a choice, and 5, the exit option, go on to the closing work
    // below instead of returning directly.
    if (choice == 0 || choice == 5) break;
    switch (choice) {
      case 1: AddFranchises(s); break;
      case 2: DisplayEditFranchises(s); break;
      case 3: PrintFranchises(s); break;
      case 4: PrintLabels(s); break;
      default: break;
    }
  }
  StoreStep step(s.store);  // the division marks and a new custom schedule: all or none
  // The names are loaded before the schedule call, which works from the same league state.
  LoadFranchiseNames(s.store, L);
  // A custom schedule always starts as the system schedule of the current franchise count.
  EnsureCustomSchedule(s.define, L);
  [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
}

}  // namespace pn
