/*
 * Runs the report function from the choice of an ending week to the way back to the main menu.
 * ReportMenu holds one visit: visit() loads the tables, the catalogue and the totals for the week,
 * then mainMenu() loops over options that open sub-menus, run reports or change the week. Menu
 * items carry their action as a function, and an item without one leaves its menu. The menus and
 * the reports share run_, whose week text and totals must belong together; loadTotals() is what
 * keeps them in step.
 */
#include "reports/report_menu.h"

#include <vector>

#include "charts/standings_graphs.h"
#include "league/divisions.h"
#include "league/settings.h"
#include "reports/report_questions.h"
#include "reports/report_runner.h"
#include "reports/report_set.h"
#include "reports/report_table.h"
#include "reports/screen_report.h"
#include "session/session.h"

namespace pn {
namespace {

constexpr int kMenuColours = 4;

// The item keeps its own copy of the function and the number, because the actions passed in may be
// gone by the time the option is chosen.
MenuItem Report(const ReportMenuActions& a, const char* option, int number) {
  return {option, [report = a.report, number] { report(number); }};
}

}  // namespace

// The position in this list matters: the main menu opens the entries by index 0 to 5, so a
// sub-menu moved here would open under another letter. A report may stand on more than one menu,
// as number 1 does under "Weekly Winning Report" and "Weekly Standings".
std::vector<ReportSubMenu> ReportSubMenus(const ReportMenuActions& a) {
  return {
      {"SCRNRPT2",
       {{"A!User Defined Weekly Reports", a.userDefined},
        Report(a, "B!Weekly Winning Report", 1),
        Report(a, "C!Weekly League Summary", 2),
        Report(a, "D!Player Scoring Report", 3),
        Report(a, "E!Scoring Plays Report", 4),
        Report(a, "F!Starting Lineup Worksheets", 5),
        Report(a, "G!Pre-Game Starting Player Report", 6),
        Report(a, "H!Starting Roster Report", 7),
        {"I!Customize Weekly Reports", a.customize},
        {"X!MAIN REPORT MENU", {}}}},
      {"SCRNRPT3",
       {Report(a, "A!Player Point Assignments", 8),
        Report(a, "B!Player Positions", 9),
        Report(a, "C!Play-Types", 10),
        Report(a, "D!Division Setup", 11),
        Report(a, "E!Mailing Labels", 23),
        {"X!MAIN REPORT MENU", {}}}},
      {"SCRNRPT4",
       {Report(a, "A!Graph of Season Standings", 12),
        Report(a, "B!Graph of Points For / Against", 13),
        Report(a, "C!Season Standings", 14),
        Report(a, "D!Division Standings", 15),
        Report(a, "E!Weekly Standings", 1),
        {"X!MAIN REPORT MENU", {}}}},
      {"SCRNRPT6",
       {Report(a, "A!MLB Roster", 16),
        Report(a, "B!Franchise Rosters", 17),
        Report(a, "C!Draft Night Player List", 18),
        Report(a, "D!Non-Drafted Scoring Players", 19),
        Report(a, "E!Top 40 Point Leaders", 20),
        Report(a, "F!Released Players", 21),
        Report(a, "G!Protected / Disabled List", 22),
        Report(a, "H!Roster Transactions", 32),
        Report(a, "I!Drafted Player Valuation", 24),
        Report(a, "J!Non-Drafted Player Valuation", 25),
        {"X!MAIN REPORT MENU", {}}}},
      {"SCRNRPT8",
       {Report(a, "A!Schedules by Week", 30),
        Report(a, "B!Schedules by Franchise", 31),
        Report(a, "C!Schedule With Playoff Report", 33),
        {"X!Exit", {}}}},
      {"SCRNRPT7",
       {Report(a, "A!Season Franchise Stats Detailed", 26),
        Report(a, "B!Drafted Stat Detail", 27),
        Report(a, "C!Non-Drafted Stat Detail", 28),
        Report(a, "D!Top 40 Stat Leaders", 29),
        {"X!Exit", {}}}},
  };
}

namespace {

class ReportMenu {
 public:
  // The stored actions capture this, so the object must stay where it was built; a copy's menu
  // items would still act on the first object. Nothing is called during construction.
  explicit ReportMenu(Session& s)
      : s_(s),
        run_(s),
        subMenus_(ReportSubMenus({[this](int number) { run_.run(number); }, [this] { userDefined(); },
                                  [this] { customize(); }})) {}

  // Esc at the week choice, or totals that cannot be built, ends the visit before any menu
  // appears. A league without franchises is turned away before any table is loaded.
  void visit() {
    LeagueState& L = s_.league;
    if (L.franchiseCount == 0) {
      const int box = s_.ui.messageBox("You Need to Set Up Some Franchises", 3, false);
      s_.ui.pause(2);
      s_.ui.closeWindow(box);
      return;
    }
    run_.visit.graphicsAvailable = GraphicsAvailable();
    PositionTableAccess(s_.define, L, 1);
    PlayTypeTableAccess(s_.define, L, 1);
    LoadPlayTypeNames(s_.define, L);
    DivisionSettingsAccess(s_.define, L, 1);
    std::string message;
    if (!LoadReportCatalog(s_, run_.catalog, message)) {
      s_.ui.errorBox(message, 2);
      return;
    }
    s_.ui.titleBlock(kReportsTitle);
    std::string week = TwoDigits(OfferedEndingWeek(L));
    if (!ChooseWeek(s_, week, "Select Ending Week For Reports", false)) return;
    if (!loadTotals(week)) return;
    mainMenu();
  }

 private:
  // The graphs need a graphics screen (InitCharts): a Hercules card without its resident
  // driver has none the charts can use; the monochrome text adapter is told so by the graph.
  bool GraphicsAvailable() { return InitCharts(s_); }

  // The week text changes only after the totals were built, so a failed rebuild never leaves the
  // new week's name on the prompt.
  bool loadTotals(const std::string& week) {
    if (!LoadFranchiseTotals(s_.store, s_.dialogs, s_.league, run_.totals, 1, FieldNumber(week)))
      return false;
    run_.weekText = week;
    return true;
  }

  // Built anew for each showing of a menu, so a changed week appears at once.
  std::string prompt() const {
    const int w = FieldNumber(run_.weekText);
    return "Select Option For Week " + std::to_string(w) + " Ending " + s_.reports.weekDate(w);
  }

  void mainMenu() {
    // The index is captured by value: the function runs long after open() has returned, when a
    // reference to its parameter would be dead.
    auto open = [this](size_t i) { return [this, i] { subMenu(subMenus_[i]); }; };
    const std::vector<MenuItem> menu = {
        {"A!Weekly Reports", open(0)},
        {"B!League Setup Reports", open(1)},
        {"C!Franchise Standings", open(2)},
        {"D!Player Information", open(3)},
        {"E!PNX Schedules", open(4)},
        {"F!Fantasy MLB Season Reports", open(5)},
        {"G!Screen Report", [this] { ScreenReport(s_, run_.totals, FieldNumber(run_.weekText)); }},
        {"H!All Reports", [this] { allReports(); }},
        // An aborted rebuild for the new week ends the report function.
        {"I!Change Week", [this] { leave_ = !changeWeek(); }},
        {"J!Printer Options",
         [this] {
           s_.reports.printerSetup();
           SaveLeagueSettings(s_.define, s_.league);
         }},
        {"X!MAIN MENU", {}},
    };
    const std::vector<std::string> options = MenuOptions(menu);
    int current = 1;
    // Two ways out: RunMenuItem gives false for X or Esc, and a failed week change sets leave_,
    // which is seen when the loop comes round again.
    while (!leave_) {
      s_.ui.titleBlock(kReportsTitle);
      s_.league.helpContext = "SCRNRPT1";
      const int c = s_.ui.optionMenu(prompt(), options, 1, 0, kMenuColours, current, "", "F1=Help!!");
      if (!RunMenuItem(menu, c)) return;  // X or Esc
    }
  }

  // Returning from here leads back to the main menu's loop. The title and the help context are set
  // in each round, since the option just run may have replaced them.
  void subMenu(const ReportSubMenu& m) {
    const std::vector<std::string> options = MenuOptions(m.items);
    int current = 1;
    for (;;) {
      s_.ui.titleBlock(kReportsTitle);
      s_.league.helpContext = m.help;
      const int c = s_.ui.optionMenu(prompt(), options, 1, 0, kMenuColours, current, "", "F1=Help!!");
      if (!RunMenuItem(m.items, c)) return;
    }
  }

  // The catalogue counts from 1 and this list from 0, so report r has its title at r - 1. The
  // loops that move marks between a selection and a ReportBits make the same shift.
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (int r = 1; r <= kReportCount; ++r) out.push_back(run_.catalog[static_cast<size_t>(r)].title);
    return out;
  }

  // The multiple-selection window over the titles; false for Esc.
  bool selectReports(std::vector<bool>& selected) {
    return SelectForReports(s_, "Select Reports to Print", 31, titles(), selected);
  }


  void allReports() {
    int current = 1;
    const std::vector<std::string> entries = titles();
    for (;;) {
      s_.ui.titleBlock(kReportsTitle);
      s_.league.helpContext = "SCRNRPT9";
      const int c = s_.ui.optionMenu(prompt(), entries, 2, 0, kMenuColours, current, "62",
                                     "F1=Help!F4=Multiple Selections!");
      if (c == 0) return;
      // The menu's result is either a key code or a position in the list, so F4 is tested before
      // the number is taken as a report. Esc in the selection window returns to this list without
      // running anything.
      if (c == key::F4.code) {
        std::vector<bool> selected(kReportCount, false);
        if (!selectReports(selected)) continue;
        ReportBits records;
        // Three marks on the 1st, 4th and 9th titles set bits 1, 4 and 9.
        for (int r = 1; r <= kReportCount; ++r) records.set(r, selected[static_cast<size_t>(r - 1)]);
        run_.runRecords(records);
      } else if (c >= 1 && c <= kReportCount) {
        // The choice is a position in the catalogue; the report is run by the number stored there.
        run_.run(run_.catalog[static_cast<size_t>(c)].number);
      }
    }
  }

  void userDefined() {
    ReportBits set;
    if (!readSet(set)) return;
    run_.runRecords(set);
  }

  void customize() {
    ReportBits set;
    // A set that cannot be read starts empty, so that a fresh one can replace it.
    readSet(set);
    // The window opens with the stored set already marked. Esc returns before the write, so the
    // file on disk stays as it was.
    std::vector<bool> selected(kReportCount);
    for (int r = 1; r <= kReportCount; ++r) selected[static_cast<size_t>(r - 1)] = set.test(r);
    if (!selectReports(selected)) return;
    ReportBits fresh;
    for (int r = 1; r <= kReportCount; ++r) fresh.set(r, selected[static_cast<size_t>(r - 1)]);
    if (!WriteReportSet(s_.path(kReportSetName), fresh))
      s_.ui.errorBox(std::string("Cannot write ") + kReportSetName, 2);
  }

  // The weekly report set; a missing one is empty. False after an error box when the file
  // there cannot be a set.
  bool readSet(ReportBits& set) {
    // The fault text alone decides: the result of ReadReportSet is not used, and an empty text
    // counts as success even if no set was there.
    std::string fault;
    ReadReportSet(s_.path(kReportSetName), set, &fault);
    if (fault.empty()) return true;
    s_.ui.errorBox(std::string("The report set ") + kReportSetName + " cannot be read!(" + fault + ")", 2);
    return false;
  }

  // False when the rebuild for the new week was aborted: the report function then ends.
  bool changeWeek() {
    // Works on a copy, so Esc or choosing the same week leaves the totals and the work files
    // untouched and counts as success.
    std::string week = run_.weekText;
    if (!ChooseWeek(s_, week, "Select Week For Reports", false) || week == run_.weekText) return true;
    // Done before the totals are rebuilt, and only once the week is known to differ.
    ForgetWorkFiles(run_.visit, WorkKeep::Week);
    return loadTotals(week);
  }

  Session& s_;
  ReportVisitRun run_;
  std::vector<ReportSubMenu> subMenus_;
  // Set by Change Week alone and read by the main menu's loop.
  bool leave_ = false;
};

}  // namespace

void RunReportMenu(Session& s) {
  CloseLoadingBox(s);
  ReportMenu(s).visit();
  // Set here rather than in visit(), so it is restored whichever way the visit ended.
  s.league.helpContext = "MAINMENU";
}

}  // namespace pn
