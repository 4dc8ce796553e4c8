/*
 * Prepares and runs the reports of one visit to the report function. The catalogue is loaded
 * first, since it turns a record into a report number and a number into a disk file name. A run
 * then finds the report's row, builds a context, has the questions put their answers into it and
 * passes it to the output device. The franchise totals and work file flags belong to the visit, so
 * one report can use what an earlier one built.
 */
#include "reports/report_runner.h"

#include <filesystem>
#include <fstream>

#include "league/settings.h"
#include "listings/report_output.h"
#include "platform/input_file.h"
#include "reports/report_table.h"
#include "session/session.h"

namespace pn {

bool LoadReportCatalog(Session& s, ReportCatalog& catalog, std::string& message) {
  const std::string path = s.path(kReportCatalogueName);
  std::error_code ec;
  // Only a name that holds nothing at all gets the shipped file: a directory, a pipe or a link
  // in its place is refused below and left as it is.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    ReportCatalog shipped;
    std::string error;
    if (!ShippedReportCatalog(shipped, error)) {
      message = std::string(kReportCatalogueName) + " is missing!" + error;
      return false;
    }
    // The shipped catalogue is written and then read back below, so a new league's file passes the
    // same checks as an old one.
    const std::string bytes = EncodeReportCatalog(shipped);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      message = std::string("Cannot write ") + kReportCatalogueName;
      return false;
    }
  }
  std::string bytes, why;
  if (!ReadInputStart(path, kReportCatalogueSize, bytes, why)) {
    message = std::string("Cannot read ") + kReportCatalogueName + "!(" + why + ")";
    return false;
  }
  if (!DecodeReportCatalog(bytes, catalog, &why)) {
    message = std::string("The report catalogue ") + kReportCatalogueName + " is damaged!(" + why + ")";
    return false;
  }
  return true;
}

// With week 5 both current and latest, 4 is offered; with week 7 already open, 5 is. A current
// week of 0 counts as week 1.
int OfferedEndingWeek(const LeagueState& L) {
  const int current = std::max(1, L.currentWeek());
  return current == L.latestWeek && current > 1 ? current - 1 : current;
}

std::string ReportVisitRun::fileNameOf(int number) const {
  for (int r = 1; r <= kReportCount; ++r)
    if (catalog[static_cast<size_t>(r)].number == number) return catalog[static_cast<size_t>(r)].fileName;
  return "";
}

ReportRunContext ReportVisitRun::context(int number) {
  ReportRunContext c = ListingRequest(s_, fileNameOf(number));
  c.weekText = weekText;
  c.totals = &totals;
  c.visit = &visit;
  return c;
}

bool ReportVisitRun::run(int number, int copies) {
  const ReportDescriptor* report = FindReport(number);
  if (!report) {
    s_.ui.errorBox(kNotAvailable, 3);
    return false;
  }
  ReportRunContext c = context(number);
  if (!AskReportQuestions(s_, report->questions, c, true)) return false;
  if (report->graph && !visit.graphicsAvailable) {
    s_.ui.errorBox("CANNOT DISPLAY GRAPHS ON THIS HARDWARE", 1);
    return false;
  }
  if (c.device == output::Printer && copies < 0) copies = HowManyCopies(s_);
  // Cleared once per run, ahead of the first copy, so that new answers, such as another league for
  // report 16, do not meet a file built for the old ones.
  ForgetWorkFiles(visit, WorkKeep::Run);
  const bool done = ListingToDevice(s_, report->run, c, copies, !report->graph);
  if (report->graph) s_.ui.titleBlock(kReportsTitle);
  return done;
}

void ReportVisitRun::runRecords(const ReportBits& records) {
  int copies = -1;
  if (s_.league.outputDevice == output::Printer && (copies = HowManyCopies(s_)) == 0) return;
  // Bit r stands for a catalogue record, whose number then picks the report. The result of a run
  // is ignored, so escaping one report's question goes on to the next.
  for (int r = 1; r <= kReportCount; ++r)
    if (records.test(r)) run(catalog[static_cast<size_t>(r)].number, copies);
}

}  // namespace pn
