/*
 * Lists the report catalogue or writes one report to disk, in a session that has no screen.
 * RunCommandLineReport hands Run to RunWithoutScreen, which supplies the session and the message
 * text that Run fills in when it fails. Run opens the league and reads the catalogue before
 * anything else, because the list needs both. For a report it then checks the number, the league
 * and the week, builds the totals up to that week, and only then runs it.
 */
#include "reports/command_line_report.h"

#include <iomanip>

#include "charts/standings_graphs.h"
#include "league/divisions.h"
#include "league/settings.h"
#include "platform/status.h"
#include "reports/report_runner.h"
#include "reports/report_table.h"
#include "session/league_open.h"
#include "session/session.h"

namespace pn {
namespace {

// Accepts digits alone, so a sign or a blank fails, and at most four of them, so std::stoi cannot
// go out of range. On failure the value keeps what it held.
bool WholeNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoi(text);
  return true;
}

int Run(Session& s, const CommandLineReport& r, std::ostream& out, std::string& message) {
  if (!OpenLeagueWithoutScreen(s, message, &out)) return 1;
  ReportVisitRun run(s);
  if (!LoadReportCatalog(s, run.catalog, message)) {
    // The error goes out as one line, so the '!' marks in the text become blanks.
    for (char& c : message)
      if (c == '!') c = ' ';
    return 1;
  }
  if (r.which == "list") {
    for (int i = 1; i <= kReportCount; ++i) {
      const ReportInfo& info = run.catalog[static_cast<size_t>(i)];
      // A graph writes a picture for every four franchises, not the file the catalogue names.
      const ReportDescriptor* report = FindReport(info.number);
      std::string files = info.fileName;
      if (report && report->graph) {
        files.clear();
        for (const std::string& name : GraphFileNames(info.fileName, s.league.franchiseCount))
          files += (files.empty() ? "" : " ") + name;
      }
      out << std::setw(2) << info.number << "  " << std::left << std::setw(31) << info.title
          << std::right << "  " << files << "\n";
    }
    return 0;
  }
  const LeagueState& L = s.league;
  int number = 0;
  if (!WholeNumber(r.which, number) || number < 1 || number > kReportCount) {
    message = "unknown report " + r.which + " (pennantry --report list names them)";
    return 1;
  }
  const ReportDescriptor* report = FindReport(number);
  if (!report) {
    message = "report " + std::to_string(number) + " is not available yet";
    return 1;
  }
  if (!L.leagueSetUp()) {
    message = "the league is not set up";
    return 1;
  }
  if (L.franchiseCount == 0) {
    message = "the league has no franchises";
    return 1;
  }
  // The offered week stands when no week was given; otherwise WholeNumber overwrites it.
  int week = OfferedEndingWeek(L);
  if (!r.week.empty() && (!WholeNumber(r.week, week) || week < 1 || week > L.latestWeek)) {
    message = "week " + r.week + " is not a week of the season so far (1 to " +
              std::to_string(L.latestWeek) + ")";
    return 1;
  }
  run.weekText = TwoDigits(week);
  if (!LoadFranchiseTotals(s.store, s.dialogs, L, run.totals, 1, week)) {
    message = "the franchise totals could not be built";
    return 1;
  }
  ReportRunContext c = run.context(number);
  c.device = output::Disk;
  // A name from the command line replaces the one the context brought along; with neither there is
  // no file to write.
  if (!r.output.empty()) c.outputFile = r.output;
  if (c.outputFile.empty()) {
    message = "report " + std::to_string(number) + " has no disk file name; give one with --output";
    return 1;
  }
  AskReportQuestions(s, report->questions, c, false);
  // The watch must exist before the report runs. Its result is looked at before the report's own,
  // so a read fault is named as the cause even when the report says it succeeded.
  const ReadFaultWatch faults(s.store);
  const bool done = report->run(s, c);
  if (faults.met()) {
    message = "a league file could not be read: report " + std::to_string(number) + " was not written";
    return 1;
  }
  if (!done) {
    message = "report " + std::to_string(number) + " had nothing to print or could not be written";
    return 1;
  }
  return 0;
}

}  // namespace

int RunCommandLineReport(System& system, const CommandLineReport& request, std::ostream& out,
                         std::ostream& err) {
  return RunWithoutScreen(system, err,
                          "the report stopped at a message that waits for a key; run it from the "
                          "report menu",
                          [&](Session& s, std::string& message) { return Run(s, request, out, message); });
}

}  // namespace pn
