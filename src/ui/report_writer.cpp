/*
 * Builds a report one line at a time in a buffer and sends each finished line to the printer or to
 * an open file. beginReport opens the target and startReport resets the line state; printColumn
 * and printRight then place text in `line_`, and finishLine sends it out and blanks it. Esc, a
 * read fault of the store or a given-up printer sets `aborted_`, after which ordinary text is
 * dropped until endReport closes the file or settles the printer job. The rest is the
 * output-settings dialog and the listing and removal of report files.
 */
#include "ui/report_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <vector>

#include "league/settings.h"
#include "platform/text.h"
#include "ui/checks.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui.h"
#include "ui/ui_text.h"

namespace pn {
namespace {
constexpr char kFormFeed = '\f';

// The report work files that the reports rebuild whenever franchises, rosters or scores change.
constexpr const char* kWorkFiles[] = {
    "FRANHIST.DAT", "FRANHIST.I01", "FRANHIST.I02", "FRANHIST.I03", "RSTRTEAM.DAT",
    "RSTRTEAM.I01", "SCORPLAY.DAT", "SCORPLAY.I01", "PLYRVALU.RPT", "NDRFSTAT.DAT",
    "NDRFSTAT.I01", "NDRFSTAT.I02", "NDRFSTAT.I03", "TOP40ST.RPT",  "TOP40ST.DAT",
    "TOP20WK.RPT",  "TOP40PT.RPT",  "DRFTSTAT.DAT", "DRFTSTAT.I01", "DRFTSTAT.I02",
    "DRFTSTAT.I03"};

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",
                                   "June",    "July",     "August",    "September", "October",
                                   "November", "December"};

bool hasFormFeed(std::string_view text) { return text.find(kFormFeed) != std::string_view::npos; }

}  // namespace

ReportWriter::ReportWriter(Ui& ui, LeagueState& league, System& system, Printer& printer,
                           std::string dir)
    : ui_(ui), league_(league), system_(system), printer_(printer), dir_(std::move(dir)) {}

ReportWriter::~ReportWriter() {
  if (file_) std::fclose(file_);
  if (active_ && toPrinter_) printer_.endJob();
}

std::string ReportWriter::filePath(const std::string& name) const {
  return (std::filesystem::path(dir_) / name).string();
}

// ---- One report ---------------------------------------------------------------------------

bool ReportWriter::openReportFile(const std::string& name) {
  if (file_) std::fclose(file_);
  fileName_ = name;
  fileFailed_ = false;
  // Binary mode keeps the "\r\n" of writeFileLine as it is on systems that translate line ends.
  file_ = std::fopen(filePath(name).c_str(), "wb");
  if (!file_) {
    ui_.errorBox("Unable To Create " + name, 2);
    return false;
  }
  return true;
}

void ReportWriter::startReport(bool toPrinter, int width) {
  // A report left open is ended: what it wrote is kept. (Its file was closed already when a new
  // one was opened.)
  if (active_ && toPrinter_) endReport();
  // Done for the printer only: before a file report, `file_` is the one openReportFile has just
  // opened.
  if (toPrinter && file_) closeFile();
  active_ = true;
  toPrinter_ = toPrinter;
  width_ = width > 0 ? width : 80;
  line_.assign(static_cast<size_t>(width_), ' ');
  linePosition_ = 0;
  lineCount_ = 0;
  aborted_ = false;
  // Faults counted before this point do not concern the report; faulted() looks only for a change
  // from here on.
  readFaultsAtStart_ = store_ ? store_->readFaults() : 0;
  // The printer's own line width (width + 5) has no counterpart: a sink never wraps lines.
  if (toPrinter_) printer_.beginJob();
}

bool ReportWriter::beginReport(int device, const std::string& fileName, int width) {
  toDisk_ = device == output::Disk;
  if (device == output::Printer) {
    startReport(true, width);
    return true;
  }
  if (!openReportFile(fileName)) return false;
  startReport(false, width);
  return true;
}

void ReportWriter::checkAbortKey() {
  auto ev = ui_.keyboard().poll();
  if (!ev) return;
  if (ev->kind != InputEvent::Kind::Key || ev->key != key::Esc) return;  // consumed and ignored
  ui_.keyboard().discard();
  int current = 1;
  if (ui_.choiceBox("ABORT REPORT", "YES!NO", 4, current,
                    help_topic::toolkit(help_topic::AbortReport)) == 1)
    aborted_ = true;
}

bool ReportWriter::faulted() const {
  return active_ && store_ && store_->readFaults() != readFaultsAtStart_;
}

void ReportWriter::printColumn(int column, std::string_view text, bool endOfLine) {
  if (!active_) return;
  // A read fault becomes an abort before the key check, so no abort question is asked for a report
  // already lost.
  if (faulted()) aborted_ = true;
  if (!aborted_) checkAbortKey();
  if (aborted_) {
    if (toPrinter_ && hasFormFeed(text)) sendToPrinter(std::string_view(&kFormFeed, 1));
    return;
  }
  const int length = static_cast<int>(text.size());
  if (column == 0) column = roundHalfEven(width_ - length, 2);
  if (column < 1) column = 1;
  // `linePosition_` is the column after the last text: four letters at column 1 leave it at 5, so
  // text at 5 joins the line and text at 4 ends it first.
  if (column < linePosition_) finishLine();
  if (aborted_) return;  // the printer was given up while the line went out
  // The text replaces the line's characters from the column on, within the report width (or
  // the longer line a wide number made).
  for (int i = 0; i < length && column - 1 + i < static_cast<int>(line_.size()); ++i)
    line_[static_cast<size_t>(column - 1 + i)] = text[static_cast<size_t>(i)];
  // Even an empty text at column 1 leaves the position at 1, which marks the line as begun for
  // EndLine.
  linePosition_ = column + length;
  if (endOfLine) finishLine();
}

// Works out where the number must start and leaves the writing to printColumn. With column 10 and
// width 4, "12345" is one too long and starts at 9, still ending at 13. If the line is already at
// position 10 and the gap is 0, it starts at 10 and ends at 14.
void ReportWriter::printRight(int column, std::string_view text, int width, bool endOfLine, int gap) {
  const std::string justified = rightJustify(text, width);
  const int overflow = static_cast<int>(justified.size()) - std::max(width, 0);
  const int after = overflow > 0 && linePosition_ > 0 ? linePosition_ + gap : linePosition_;
  // For a gap of 0 or more the start is never left of the line position, so printColumn does not
  // end the line in progress first.
  const int start = std::max({column - overflow, after, 1});
  // Numbers are never cut: one moved right past the report width lengthens its line.
  const size_t end = static_cast<size_t>(start - 1) + justified.size();
  if (active_ && end > line_.size()) line_.resize(end, ' ');
  printColumn(start, justified, endOfLine);
}

void EndLine(ReportWriter& w) {
  if (w.linePosition() > 0) w.printColumn(w.linePosition(), "", true);
}

void ReportWriter::finishLine() {
  // A form feed anywhere in the line replaces the whole line, so other text placed with it is not
  // sent.
  const bool formFeed = hasFormFeed(line_);
  if (toPrinter_) {
    ++lineCount_;
    sendToPrinter(formFeed ? std::string(1, kFormFeed) : line_ + "\r\n");
  } else if (formFeed) {
    const std::string blank(static_cast<size_t>(width_), ' ');
    for (int i = 0; i < 5; ++i) writeFileLine(blank);
  } else {
    writeFileLine(line_);
  }
  // Back to the report width, even after printRight lengthened this line.
  line_.assign(static_cast<size_t>(width_), ' ');
  linePosition_ = 0;
}

void ReportWriter::writeFileLine(std::string_view line) {
  if (!file_) return;
  // A failure is only remembered here; closeFile shows one box for the whole file.
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fwrite("\r\n", 1, 2, file_) != 2)
    fileFailed_ = true;
}

bool ReportWriter::sendToPrinter(std::string_view bytes) {
  size_t done = 0;
  int misses = 0;
  while (done < bytes.size()) {
    // The printer may take only part of the bytes; the rest is offered from `done`, also after
    // F10, so what it accepted is not repeated.
    size_t n = printer_.send(bytes.substr(done));
    if (n > 0) {
      done += n;
      misses = 0;
      continue;
    }
    if (++misses < 2) continue;  // every character is tried twice before the send fails
    misses = 0;
    if (!printerNotReady()) {
      aborted_ = true;
      return false;
    }
  }
  return true;
}

bool ReportWriter::printerNotReady() {
  int box = ui_.messageBox(kPrinterNotReady, 3, false);
  bool retry = false;
  for (;;) {
    UiKey k = ui_.readKey();
    if (k.is(key::F10)) {
      retry = true;
      break;
    }
    if (k.is(key::Esc)) break;
  }
  ui_.closeWindow(box);
  return retry;
}

std::string ReportWriter::weekLine(const std::string& weekText, int mode) const {
  const std::string season = std::to_string(league_.seasonYear) + " Season";
  if (isBlank(weekText)) return season;
  const int week = FieldNumber(weekText);
  return "Week " + std::to_string(week) + (mode == 1 ? " Beginning: " : " Ending: ") +
         weekDate(week, mode) + " " + season;
}

std::string ReportWriter::weekDate(int week, int mode) const {
  // Week 1 ends on seasonStartDay itself. Week 3 ends 14 days after it and, with mode 1, begins 8
  // days after it.
  long day = league_.seasonStartDay + static_cast<long>(week - 1) * 7;
  if (mode == 1) day -= 6;
  int y = 0, m = 1, d = 1;
  DateOfDayNumber(day, y, m, d);
  return std::string(kMonths[m >= 1 && m <= 12 ? m - 1 : 0]) + " " + std::to_string(d);
}

void ReportWriter::pageHeading(const std::string& title, int& page, int width,
                               const std::string& weekText, int mode) {
  // Reset before the form feed, so the form-feed line counts on the new page, as does an open line
  // that has to be finished ahead of it.
  lineCount_ = 0;
  if (page != 0) formFeed();
  ++page;
  const DateTime now = system_.now();
  const std::string time =
      "Time: " + zeroPadded(now.hour, 2) + ":" + zeroPadded(now.minute, 2) + ":" + zeroPadded(now.second, 2);
  const std::string today = league_.todayText.empty() ? TodayText(system_) : league_.todayText;
  const int right = width - 15;

  printColumn((width - 36) / 2, "PENNANTRY");
  printColumn(right, "Page: " + std::to_string(page), true);
  printColumn(0, trimRight(league_.leagueName));
  printColumn(right, "Date: " + today, true);
  if (!title.empty()) {
    printColumn(0, title);
    printColumn(right, time, true);
  }
  printColumn(0, weekLine(weekText, mode));
  // Without a title there is no title line to carry the time, so it goes on the week line and ends
  // it.
  if (title.empty()) printColumn(right, time, true);
}

void ReportWriter::condensedPrint(bool on) {
  if (!active_ || !toPrinter_) return;
  const bool laser = league_.printerKind == 2;
  const std::string codes = laser ? (on ? "\x1b(s16.67H" : "\x1b(s10H") : (on ? "\x0f" : "\x12");
  // The codes bypass the line buffer, so text still held there is sent first; otherwise it would
  // print in the new pitch.
  if (!aborted_ && linePosition_ > 0) finishLine();
  ++lineCount_;
  sendToPrinter(printer_.condensed(on, codes) + "\r\n");
}

bool ReportWriter::closeFile() {
  if (!file_) return true;
  bool ok = !fileFailed_ && !std::ferror(file_);
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  if (!ok) ui_.errorBox("Unable To Write " + fileName_, 2);
  return ok;
}

bool ReportWriter::printPicture(std::string_view png) {
  while (!printer_.printPicture(png))
    if (!printerNotReady()) return false;
  return true;
}

// A report with read faults is discarded, a printer job is offered until taken or given up, and a
// file is closed and kept even when aborted by Esc. A line still in progress is not written here,
// so the caller finishes it first with endOfLine, EndLine or formFeed.
bool ReportWriter::endReport() {
  if (!active_) return false;
  // Read before `active_` is cleared, because faulted() is false for an inactive report.
  const bool faulted = this->faulted();
  if (faulted) aborted_ = true;
  active_ = false;
  bool written = true;
  if (faulted) {
    // Built from records that could not all be read: nothing of it goes out.
    if (toPrinter_) {
      printer_.cancelJob();
    } else {
      // Closed first, since some systems refuse to remove an open file.
      closeFile();
      std::error_code ec;
      std::filesystem::remove(filePath(fileName_), ec);
    }
    toDisk_ = false;
    return false;
  }
  if (toPrinter_) {
    while (!printer_.endJob()) {
      if (!printerNotReady()) {
        printer_.cancelJob();
        aborted_ = true;
        break;
      }
    }
  } else {
    written = closeFile();
    // Disk output is otherwise silent: the commissioner is told where the report went.
    if (written && !aborted_ && toDisk_) tellWritten({fileName_});
    toDisk_ = false;
  }
  return written && !aborted_;
}

void ReportWriter::tellWritten(const std::vector<std::string>& files) {
  std::string text = "Report Written To";
  for (size_t i = 0; i < files.size(); ++i) text += (i == 0 ? " " : "!") + files[i];
  const int box = ui_.messageBox(text, 3, false);
  ui_.pause(2);
  ui_.closeWindow(box);
}

// ---- Output settings and work files -------------------------------------------------------

void ReportWriter::printerSetup() {
  bool paperChosen = false;
  for (;;) {
    int device = league_.outputDevice;
    int choice = ui_.choiceBox("Output To", "A  Printer!B  Screen!C  Disk", 4, device,
                                 help_topic::toolkit(help_topic::OutputDevice));
    if (choice == 0) break;
    // Stored before the paper question: Esc there returns to this box, and leaving it then keeps
    // the printer as the device.
    league_.outputDevice = choice;
    if (choice != output::Printer) break;
    int paper = league_.paperSize;
    int size = ui_.choiceBox("Select Paper Option",
                             "A  8 1/2 x 11 SIZE PAPER!B  14 x 11 SIZE!C  HP Compatible Laser", 4,
                             paper, help_topic::toolkit(help_topic::PaperOption));
    if (size == 0) continue;  // back to "Output To"
    for (;;) {
      int busy = ui_.messageBox("Checking Printer", 3, true);
      bool ready = printerReady();
      ui_.closeWindow(busy);
      if (ready) break;
      ui_.errorBox("Printer Not Ready", 2);
      int again = 1;
      // Any answer but Yes ends the check, and the paper choice is still stored below although the
      // printer is not ready.
      if (ui_.choiceBox("Try Again", "Yes!No", 4, again,
                        help_topic::toolkit(help_topic::PrinterNotReady)) != 1)
        break;
    }
    league_.paperSize = size;
    paperChosen = true;
    break;
  }
  // Also reached when the first box was left with Esc, as long as the stored device is the
  // printer.
  if (league_.outputDevice == output::Printer) {
    std::string value = std::to_string(league_.linesPerPage);
    for (;;) {
      FieldResult r = ui_.inputWindow("Enter Lines per Page", value, 3, 2, "",
                                      help_topic::toolkit(help_topic::LinesPerPage));
      if (r.key == key::Esc) break;
      int lines = 0;
      if (formWholeNumber(r.text, 5, 66, lines)) {
        league_.linesPerPage = lines;
        break;
      }
      ui_.errorBox("Invalid Number", 1);
      value = r.text;
    }
  }
  // The printer kind follows the paper answer; without one (another device, Esc) it stays, so
  // sending a report to the screen never forgets a laser printer.
  if (paperChosen) {
    // Choice 3 is kept as paper 1 with printer kind 2, the kind condensedPrint tests for its laser
    // codes.
    if (league_.paperSize == 3) {
      league_.paperSize = 1;
      league_.printerKind = 2;
      league_.laserSetting = "100";
    } else {
      league_.printerKind = 1;
      league_.laserSetting.clear();
    }
  }
}

std::vector<std::string> ReportWriter::reportFiles(int mode) const {
  // One look at the directory, then only the files that are there: most of them are not.
  std::set<std::string> present;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir_.empty() ? "." : dir_, ec), end; !ec && it != end; it.increment(ec))
    present.insert(it->path().filename().string());
  // When the directory cannot be read to its end, every candidate name is returned, present or
  // not, rather than leaving out one that is there.
  const bool listed = !ec;
  std::vector<std::string> out;
  const auto take = [&](const std::string& name) {
    if (!listed || present.count(name) > 0) out.push_back(name);
  };
  for (const char* name : kWorkFiles) take(name);
  if (mode == 1)
    for (int n = 1; n <= league_.seasonLength; ++n) take("FRANINFO." + std::to_string(n));
  return out;
}

void ReportWriter::clearReportFiles(int mode) {
  if (league_.archivedSeason != 0) return;
  std::error_code ec;
  // Errors are ignored, so a name that is absent or cannot be removed does not stop the rest.
  for (const std::string& name : reportFiles(mode)) std::filesystem::remove(filePath(name), ec);
}

std::vector<std::string> ReportWriter::reportOutputs() const {
  std::vector<std::string> outputs;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir_.empty() ? "." : dir_, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string extension = upper(it->path().extension().string());
    // The extension was raised to capitals, so "week.prn" and "WEEK.PRN" both match; a directory
    // with such a name is passed over.
    if (it->is_regular_file(ec) && (extension == ".PRN" || extension == ".PNG"))
      outputs.push_back(it->path().filename().string());
  }
  return outputs;
}

}  // namespace pn
