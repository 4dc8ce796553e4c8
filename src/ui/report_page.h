#pragma once
// The pages of a report: a page object that knows the lines left on the current page and starts
// a new one, with the report's own heading, as its page rules say.
//
//   ReportPage pages(w, {kTitle, kWidth, weekText, 2}, league.linesPerPage,
//                    [&] { w.printColumn(1, "NAME", true); });  // column headings, after the title
//   pages.start();                      // the first page: title lines, then the callback
//   for (...) {
//     pages.needLines(2);               // a block of two lines stays on one page
//     ...
//   }
//
// Lines are counted on the printer only, as the report writer counts them, so the rules break
// pages on paper alone.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/report_writer.h"

namespace pn {

// What ReportWriter::pageHeading writes at the top of every page.
struct PageTitle {
  std::string title;
  int width = 80;
  std::string weekText;
  int mode = 2;  // 1 the week's beginning date, otherwise its ending date
};

class ReportPage {
 public:
  ReportPage(ReportWriter& writer, PageTitle title, int linesPerPage,
             std::function<void()> afterTitle = {});

  // The first page (no form feed before it).
  void start() { newPage(); }
  // A new page: the title lines, then the report's own heading lines.
  void newPage();
  // Lines still free on the page; negative once the page ran over.
  int linesLeft() const { return linesPerPage_ - writer_.lineCount(); }
  int page() const { return page_; }
  bool started() const { return page_ > 0; }
  int linesPerPage() const { return linesPerPage_; }

  // ---- Page rules. Each starts a new page when its condition holds, or the first page when
  // none is started yet, and says whether it did.
  // Fewer than n lines are left. needLines(0): the page has run over (a line went past its end).
  bool needLines(int n);
  // A block of n lines stays together: it starts a page when it fits on one but not on what is
  // left (a block longer than a page goes on where it is).
  bool keepTogether(int n);
  // A page for each group: `group` is not the group the current page was started for.
  bool pageForGroup(int group);

  // Lists printed side by side, a line per row number: `cell(list, row)` for each list that has
  // that row, then the line ends. A page that ran over goes on, before a line, on a new page
  // under `heading` again. Stops when the report is aborted.
  void sideBySide(const std::vector<size_t>& lengths, const std::function<void()>& heading,
                  const std::function<void(size_t list, size_t row)>& cell);

 private:
  ReportWriter& writer_;
  PageTitle title_;
  int linesPerPage_;
  std::function<void()> afterTitle_;
  int page_ = 0;
  std::optional<int> group_;
};

}  // namespace pn
