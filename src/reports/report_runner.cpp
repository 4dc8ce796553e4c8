#include "reports/report_runner.h"

#include <filesystem>
#include <fstream>

#include "league/settings.h"
#include "listings/report_output.h"
#include "platform/input_file.h"
#include "reports/report_questions.h"
#include "reports/report_table.h"
#include "session/session.h"
#include "ui/file_viewer.h"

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
  ReportRunContext c;
  c.device = s_.league.outputDevice;
  c.outputFile = fileNameOf(number);
  c.weekText = weekText;
  c.paperSize = s_.league.paperSize;
  c.printerKind = s_.league.printerKind;
  c.totals = &totals;
  c.visit = &visit;
  return c;
}

bool ReportVisitRun::run(int number, int copies) {
  const ReportRoutine routine = ReportRoutineFor(number);
  if (!routine) {
    s_.ui.errorBox(kNotAvailable, 3);
    return false;
  }
  ReportRunContext c = context(number);
  if (!ReportQuestions(s_, number, c, true)) return false;
  const bool graph = number == 12 || number == 13;
  if (graph && !visit.graphicsAvailable) {
    s_.ui.errorBox("CANNOT DISPLAY GRAPHS ON THIS HARDWARE", 1);
    return false;
  }
  bool done = false;
  // A read that failed while the report was built (the store showed it) leaves it not done,
  // and it is not shown.
  const ReadFaultWatch faults(s_.store);
  if (c.device == output::Printer) {
    if (copies < 0) copies = HowManyCopies(s_);
    for (c.copy = 1; c.copy <= copies; ++c.copy)
      if (!(done = routine(s_, c) && !faults.met())) break;
  } else {
    done = routine(s_, c) && !faults.met();
    if (done && c.device == output::Screen && !c.outputFile.empty() && !graph) {
      // The viewer's window of 22 rows by 78 columns opens at the cursor.
      s_.ui.screen().setCursor(2, 2);
      fileViewer(s_.ui, s_.path(c.outputFile), 22, 78, 1);
    }
  }
  if (graph) s_.ui.titleBlock(kReportsTitle);
  return done;
}

void ReportVisitRun::runRecords(const ReportBits& records) {
  int copies = -1;
  if (s_.league.outputDevice == output::Printer && (copies = HowManyCopies(s_)) == 0) return;
  for (int r = 1; r <= kReportCount; ++r)
    if (records.test(r)) run(catalog[static_cast<size_t>(r)].number, copies);
}

}  // namespace pn
