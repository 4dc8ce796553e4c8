#pragma once
// The report writer: every listing and report is built line by line here and each finished line
// goes to the printer or to a report file in the league directory (screen output is that file,
// shown in the viewer afterwards; disk output is the file left in place).
//
// A report, as an area writes it:
//
//   ReportWriter& w = ...;
//   if (!w.beginReport(league.outputDevice, "MLBRSTR.PRN", 132)) return false;
//   if (league.paperSize == 1) w.condensedPrint(true);
//   int page = 0;
//   w.pageHeading("MLB ROSTER", page, 132, league.currentWeekText, 2);
//   w.printColumn(1, "", true);                            // ends the open week line, then a blank line
//   for (...) {
//     if (w.aborted()) break;
//     if (w.lineCount() >= league.linesPerPage) w.pageHeading(...);
//     w.printColumn(4, name);                              // placed, line left open
//     w.printColumn(37, team, true);                       // placed, line finished
//   }
//   w.condensedPrint(false);
//   w.formFeed();                                          // reaches the printer even after an abort
//   bool done = w.endReport();                             // false when aborted or not written
//   // screen output: show w.fileName() in the viewer when done
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "league/league_state.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "store/record_store.h"

namespace pn {

class Ui;

// OutputDevice values.
namespace output {
constexpr int Printer = 1, Screen = 2, Disk = 3;
}

// The printer-not-ready message (one text, "!" breaks the lines).
inline constexpr const char* kPrinterNotReady =
    "PRINTER IS NOT READY!READY PRINTER AND PRESS F10 TO CONTINUE!OR PRESS ESCAPE TO ABORT PRINTING";

class ReportWriter {
 public:
  // dir: the league directory, where report files are made.
  ReportWriter(Ui& ui, LeagueState& league, System& system, Printer& printer, std::string dir = ".");
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // ---- One report -------------------------------------------------------------------------
  // Creates the report file empty in the league directory and opens it for the next
  // startReport(false, ...). False, after an error box, when it cannot be created.
  bool openReportFile(const std::string& name);
  // A fresh report to the printer (a new job) or to the open report file: blank line, line
  // position 0, line count 0, not aborted. A report still open is ended first.
  void startReport(bool toPrinter, int width);
  // The usual opening: the printer for device 1, else the report file `fileName` (screen and
  // disk); then startReport. False when the file cannot be created.
  bool beginReport(int device, const std::string& fileName, int width);
  // Places text on the current line from `column` (1-based; 0 centres it in the report width);
  // a column left of the line position finishes the current line first; endOfLine finishes the
  // line. Checks first for Esc typed meanwhile ("ABORT REPORT"); once aborted only a form feed
  // still reaches the printer.
  void printColumn(int column, std::string_view text, bool endOfLine = false);
  // Places a number right-justified in the `width` columns from `column`. A number wider than
  // its column takes the blanks to its left (never text already placed on the line, nor the
  // `gap` blanks after it), so a column's figures stay aligned on their last digit; one pushed
  // past the report width lengthens its line rather than being cut.
  void printRight(int column, std::string_view text, int width, bool endOfLine = false, int gap = 0);
  // A form-feed line: a new sheet on the printer, five blank lines in a file.
  void formFeed() { printColumn(1, "\f", true); }
  // Starts a page: line count 0, a form feed unless the page number is 0, the page number raised,
  // the heading lines. mode 1 writes the week's beginning date, any other mode its ending date.
  // The week line stays open when there is a title (the report's next text ends it).
  void pageHeading(const std::string& title, int& page, int width, const std::string& weekText,
                   int mode);
  // Condensed print on or off for the printer kind, as a line of its own to the printer only.
  // The codes are sent even after an abort, so the printer is never left condensed.
  void condensedPrint(bool on);
  // Ends the report: the file is closed, or the printer job handed over (a refusal shows the
  // printer-not-ready box: F10 tries again, Esc gives the job up). True when the report ran to
  // its end and was all written.
  bool endReport();
  // The box that ends a report written to disk: "Report Written To " and its files, one a line
  // (colour set 3, two seconds or a key).
  void tellWritten(const std::vector<std::string>& files);
  // A picture (PNG bytes) to a printer that takes pictures, as a job of its own; a refusal
  // shows the printer-not-ready box (F10 tries again). False when given up.
  bool printPicture(std::string_view png);
  bool printerTakesPictures() const { return printer_.takesPictures(); }
  // Where a raw-stream printer's pictures go instead (its target's path).
  std::string printerPictureBase() const { return printer_.pictureBase(); }
  // Marks the report aborted (a report's own abort question said Yes).
  void abortReport() { aborted_ = true; }
  // A read fault of the store (its box shown) while a report runs aborts the report as Esc
  // does, and the report is not written: its file is removed, a printer job given up, and
  // nothing says it was written. A report's walks stop at it (their loops ask aborted()).
  void watchReadFaults(const RecordStore& store) { store_ = &store; }

  bool aborted() const { return aborted_ || faulted(); }
  int lineCount() const { return lineCount_; }
  int linePosition() const { return linePosition_; }
  int width() const { return width_; }
  bool toPrinter() const { return toPrinter_; }
  const std::string& fileName() const { return fileName_; }  // the last report file opened
  std::string filePath(const std::string& name) const;        // a file in the league directory
  // The week's date, "April 10": its ending date, or with mode 1 its beginning date.
  std::string weekDate(int week, int mode = 2) const;

  // ---- Output settings and work files -----------------------------------------------------
  // The output-settings dialog ("Output To", "Select Paper Option", "Enter Lines per Page").
  // Changes the league state only; the setup area saves it to "DEFINE.DAT".
  void printerSetup();
  // True when the printer accepts data.
  bool printerReady() { return printer_.ready(); }
  // Deletes the report work files; mode 1 also the weekly totals caches "FRANINFO.n". In a
  // season's archive nothing changes, so they stay true and stay.
  void clearReportFiles(int mode);
  // Those of them in the league directory, for a caller that removes them itself (a step).
  std::vector<std::string> reportFiles(int mode) const;
  // What the reports wrote into the league directory: the report texts (".PRN") and the charts'
  // pictures (".png"), in any letter case; a new season leaves them with the old one's archive.
  std::vector<std::string> reportOutputs() const;

 private:
  void checkAbortKey();
  bool faulted() const;
  void finishLine();
  // Sends bytes to the printer, offering the not-ready box on a refusal; false when given up.
  bool sendToPrinter(std::string_view bytes);
  // The not-ready box: true for F10 (try again), false for Esc.
  bool printerNotReady();
  void writeFileLine(std::string_view line);
  bool closeFile();
  std::string weekLine(const std::string& weekText, int mode) const;

  Ui& ui_;
  LeagueState& league_;
  System& system_;
  Printer& printer_;
  std::string dir_;

  const RecordStore* store_ = nullptr;
  long readFaultsAtStart_ = 0;  // the store's read faults when the report began
  std::FILE* file_ = nullptr;  // the open report file (OutputFile), or none for the printer
  bool fileFailed_ = false;    // a write to it failed
  std::string fileName_;
  bool toDisk_ = false;  // the report began for the disk (not for the screen's viewer)
  bool active_ = false;        // a report is started and not ended
  bool toPrinter_ = false;
  int width_ = 80;             // ReportWidth
  std::string line_;           // LineBuffer
  int linePosition_ = 0;       // LinePosition
  int lineCount_ = 0;          // LineCount
  bool aborted_ = false;       // ReportAborted
};

// Finishes the line in progress, if any.
void EndLine(ReportWriter& writer);

}  // namespace pn
