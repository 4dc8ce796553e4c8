#include "reports/report_menu.h"

#include <vector>

#include "charts/standings_graphs.h"
#include "league/divisions.h"
#include "league/settings.h"
#include "reports/report_questions.h"
#include "reports/report_runner.h"
#include "reports/report_set.h"
#include "reports/screen_report.h"
#include "session/session.h"

namespace pn {
namespace {

constexpr int kMenuColours = 4;

// A sub-menu: its options, help context, and the report each option runs (0: an option with an
// action of its own, handled by the caller; the last option leaves).
struct SubMenu {
  const char* help;
  std::vector<std::string> options;
  std::vector<int> reports;
};

const SubMenu kWeekly{"SCRNRPT2",
                      {"A!User Defined Weekly Reports", "B!Weekly Winning Report",
                       "C!Weekly League Summary", "D!Player Scoring Report", "E!Scoring Plays Report",
                       "F!Starting Lineup Worksheets", "G!Pre-Game Starting Player Report",
                       "H!Starting Roster Report", "I!Customize Weekly Reports", "X!MAIN REPORT MENU"},
                      {0, 1, 2, 3, 4, 5, 6, 7, 0}};
const SubMenu kLeagueSetup{"SCRNRPT3",
                           {"A!Player Point Assignments", "B!Player Positions", "C!Play-Types",
                            "D!Division Setup", "E!Mailing Labels", "X!MAIN REPORT MENU"},
                           {8, 9, 10, 11, 23}};
const SubMenu kStandings{"SCRNRPT4",
                         {"A!Graph of Season Standings", "B!Graph of Points For / Against",
                          "C!Season Standings", "D!Division Standings", "E!Weekly Standings",
                          "X!MAIN REPORT MENU"},
                         {12, 13, 14, 15, 1}};
const SubMenu kPlayers{"SCRNRPT6",
                       {"A!MLB Roster", "B!Franchise Rosters", "C!Draft Night Player List",
                        "D!Non-Drafted Scoring Players", "E!Top 40 Point Leaders", "F!Released Players",
                        "G!Protected / Disabled List", "H!Roster Transactions",
                        "I!Drafted Player Valuation", "J!Non-Drafted Player Valuation",
                        "X!MAIN REPORT MENU"},
                       {16, 17, 18, 19, 20, 21, 22, 32, 24, 25}};
const SubMenu kSchedules{"SCRNRPT8",
                         {"A!Schedules by Week", "B!Schedules by Franchise",
                          "C!Schedule With Playoff Report", "X!Exit"},
                         {30, 31, 33}};
const SubMenu kSeason{"SCRNRPT7",
                      {"A!Season Franchise Stats Detailed", "B!Drafted Stat Detail",
                       "C!Non-Drafted Stat Detail", "D!Top 40 Stat Leaders", "X!Exit"},
                      {26, 27, 28, 29}};

const std::vector<std::string> kMainOptions{
    "A!Weekly Reports",   "B!League Setup Reports", "C!Franchise Standings",
    "D!Player Information", "E!PNX Schedules",      "F!Fantasy MLB Season Reports",
    "G!Screen Report",    "H!All Reports",          "I!Change Week",
    "J!Printer Options",  "X!MAIN MENU"};

class ReportMenu {
 public:
  explicit ReportMenu(Session& s) : s_(s), run_(s) {}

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

  bool loadTotals(const std::string& week) {
    if (!LoadFranchiseTotals(s_.store, s_.dialogs, s_.league, run_.totals, 1, FieldNumber(week)))
      return false;
    run_.weekText = week;
    return true;
  }

  std::string prompt() const {
    const int w = FieldNumber(run_.weekText);
    return "Select Option For Week " + std::to_string(w) + " Ending " + s_.reports.weekDate(w);
  }

  void mainMenu() {
    int current = 1;
    for (;;) {
      s_.ui.titleBlock(kReportsTitle);
      s_.league.helpContext = "SCRNRPT1";
      const int c = s_.ui.optionMenu(prompt(), kMainOptions, 1, 0, kMenuColours, current, "", "F1=Help!!");
      switch (c) {
        case 1: subMenu(kWeekly); break;
        case 2: subMenu(kLeagueSetup); break;
        case 3: subMenu(kStandings); break;
        case 4: subMenu(kPlayers); break;
        case 5: subMenu(kSchedules); break;
        case 6: subMenu(kSeason); break;
        case 7: ScreenReport(s_, run_.totals, FieldNumber(run_.weekText)); break;
        case 8: allReports(); break;
        case 9:
          if (!changeWeek()) return;
          break;
        case 10:
          s_.reports.printerSetup();
          SaveLeagueSettings(s_.define, s_.league);
          break;
        default:
          return;  // X or Esc
      }
    }
  }

  void subMenu(const SubMenu& m) {
    int current = 1;
    const int leave = static_cast<int>(m.options.size());
    for (;;) {
      s_.ui.titleBlock(kReportsTitle);
      s_.league.helpContext = m.help;
      const int c = s_.ui.optionMenu(prompt(), m.options, 1, 0, kMenuColours, current, "", "F1=Help!!");
      if (c <= 0 || c >= leave) return;
      if (&m == &kWeekly && c == 1) {
        userDefined();
      } else if (&m == &kWeekly && c == 9) {
        customize();
      } else {
        run_.run(m.reports[static_cast<size_t>(c - 1)]);
      }
    }
  }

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
      if (c == key::F4.code) {
        std::vector<bool> selected(kReportCount, false);
        if (!selectReports(selected)) continue;
        ReportBits records;
        for (int r = 1; r <= kReportCount; ++r) records.set(r, selected[static_cast<size_t>(r - 1)]);
        run_.runRecords(records);
      } else if (c >= 1 && c <= kReportCount) {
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
    std::string fault;
    ReadReportSet(s_.path(kReportSetName), set, &fault);
    if (fault.empty()) return true;
    s_.ui.errorBox(std::string("The report set ") + kReportSetName + " cannot be read!(" + fault + ")", 2);
    return false;
  }

  // False when the rebuild for the new week was aborted: the report function then ends.
  bool changeWeek() {
    std::string week = run_.weekText;
    if (!ChooseWeek(s_, week, "Select Week For Reports", false) || week == run_.weekText) return true;
    run_.visit.endingWeekChanged();
    return loadTotals(week);
  }

  Session& s_;
  ReportVisitRun run_;
};

}  // namespace

void RunReportMenu(Session& s) {
  CloseLoadingBox(s);
  ReportMenu(s).visit();
  s.league.helpContext = "MAINMENU";
}

}  // namespace pn
