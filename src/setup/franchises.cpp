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

int NumberOf(Session& s, int32_t record) {
  FranchiseFile franchises(s.store);
  FranchiseRecord f;
  return franchises.read(record, f) ? f.numberValue() : 0;
}

// A deleted franchise leaves its custom division, so that a franchise numbered like it later
// does not start out in that division.
void LeaveDivision(Session& s, int number) {
  DivisionFile divisions(s.store, DivisionIndex::Franchise);
  Found f = divisions.find(DivisionIndex::Franchise, division_key::Franchise(s.store, number));
  DivisionRecord d;
  if (!f.found || !divisions.read(f.record, d)) return;
  if (d.division.empty() && d.divisionName.empty()) return;
  d.division.clear();
  d.divisionName.clear();
  // A failed write shows the store's own box; there is nothing to undo here.
  [[maybe_unused]] const bool left = divisions.update(f.record, d);
}

void AddFranchises(Session& s) {
  for (bool first = true;; first = false) {
    const int next = HighestFranchiseNumber(s) + 1;
    if (next > kMaxFranchises) {
      if (first) s.ui.errorBox("You have already set up the maximum number!of franchises allowed.", 2);
      return;
    }
    s.ui.titleBlock("ADD A FRANCHISE");
    FormLegend(s);
    FranchiseRecord franchise;
    franchise.number = std::to_string(next);
    if (!FranchiseForm(s, franchise, 0)) return;
    if (!FranchiseFile(s.store).add(franchise)) return;
  }
}

void EditFranchise(Session& s, int32_t record) {
  FranchiseFile franchises(s.store);
  FranchiseRecord franchise;
  if (!franchises.read(record, franchise)) return;
  FormLegend(s);
  if (FranchiseForm(s, franchise, record)) {
    // A failed write shows the store's own box; there is nothing to undo here.
    [[maybe_unused]] const bool saved = franchises.update(record, franchise);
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
  const int number = NumberOf(s, record);
  int st = 0;
  if (s.store.deleteRecordWithKeys(slot::FranchiseFile, record, st)) LeaveDivision(s, number);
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
    if (r.record == 0) continue;
    request.startKey = r.entryKey;
    if (r.key == key::Enter) EditFranchise(s, r.record);
    else if (r.key == key::Del) DeleteFranchise(s, r.record);
  }
}

void PrintFranchises(Session& s) {
  s.reports.printerSetup();
  int copies = 1;
  if (s.league.outputDevice == output::Printer && (copies = HowManyCopies(s)) == 0) return;
  ListingToDevice(s, PrintFranchiseList, ListingRequest(s, "FRANLIST.PRN"), copies);
}

void PrintLabels(Session& s) {
  int current = label_layout::OneColumn;
  const int layout = s.ui.choiceBox("Select Option", label_layout::kChoices, 4, current);
  if (layout == 0) return;
  s.reports.printerSetup();
  ReportRunContext request = ListingRequest(s, "MAILLABL.PRN");
  request.answers.labelLayout = layout;
  ListingToDevice(s, PrintMailingLabels, request, 1);
}

}  // namespace

int HighestFranchiseNumber(Session& s) {
  Found last = s.store.lastEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number));
  return last.found ? NumberOf(s, last.record) : 0;
}

std::string DeleteRefusal(Session& s, int32_t record) {
  const int number = NumberOf(s, record);
  if (number != HighestFranchiseNumber(s)) return "Cannot Delete This Franchise";
  const int week = s.league.latestWeek;
  constexpr PlayIndex byFranchise = PlayIndex::WeekFranchiseStatusName;
  if (PlayFile(s.store, byFranchise)
          .countWithPrefix(byFranchise, play_key::WeekFranchiseStatusName(s.store, week, number)) > 0)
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
    if (choice == 0 || choice == 5) break;
    switch (choice) {
      case 1: AddFranchises(s); break;
      case 2: DisplayEditFranchises(s); break;
      case 3: PrintFranchises(s); break;
      case 4: PrintLabels(s); break;
      default: break;
    }
  }
  LoadFranchiseNames(s.store, L);
  // A custom schedule always starts as the system schedule of the current franchise count.
  EnsureCustomSchedule(s.define, L);
}

}  // namespace pn
