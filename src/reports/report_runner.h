#pragma once
// One visit of the report function: the catalogue, the ending week and its franchise totals,
// and running a report with its questions, copies and output device.
#include <string>

#include "data/report_catalogue.h"
#include "listings/report_context.h"

namespace pn {

class Session;

inline constexpr const char* kReportsTitle = "FANTASY REPORTS";
inline constexpr const char* kNotAvailable = "This function is not available yet.";

// Reads "REPTINFO.DAT"; a league without one gets the shipped catalogue written first. False
// with a message naming the file when it is short or damaged (or cannot be written).
bool LoadReportCatalog(Session& session, ReportCatalog& catalog, std::string& message);

// The ending week the report function offers: the current week, or the week before it when the
// current week is the latest week opened and not the first.
int OfferedEndingWeek(const LeagueState& league);

class ReportVisitRun {
 public:
  explicit ReportVisitRun(Session& session) : s_(session) {}

  Session& session() { return s_; }
  ReportCatalog catalog;
  FranchiseTotalsTable totals;
  ReportVisit visit;
  std::string weekText = "01";

  // A fresh context for the ending week and the league's output settings.
  ReportRunContext context(int number);
  // Runs report `number`: its questions, then the output. On the printer `copies` copies are
  // printed (a negative count asks "How Many Copies?"), each until one returns false; on the
  // screen the report file is shown in the viewer afterwards. False when the report did not run
  // (not available, a question escaped, no copies) or returned false.
  bool run(int number, int copies = -1);
  // Runs, in catalogue order, the reports of the catalogue records set in `records`, asking
  // "How Many Copies?" once for the printer.
  void runRecords(const ReportBits& records);
  // The disk file name of a report number in the catalogue ("" when it has none).
  std::string fileNameOf(int number) const;

 private:
  Session& s_;
};

}  // namespace pn
