#pragma once
// The pages of a report: a page object that knows the lines left on the current page and starts
// a new one, with the report's own heading, when a block needs more lines than are left.
//
//   ReportPage pages(w, {kTitle, kWidth, weekText, 2}, league.linesPerPage,
//                    [&] { w.printColumn(1, "NAME", true); });  // column headings, after the title
//   pages.start();                      // the first page: title lines, then the callback
//   for (...) {
//     pages.needLines(2);               // a block of two lines stays on one page
//     ...
//   }
#include <functional>
#include <string>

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
  // When fewer than n lines are left, a new page. True when it started one.
  bool needLines(int n);
  int page() const { return page_; }
  int linesPerPage() const { return linesPerPage_; }

 private:
  ReportWriter& writer_;
  PageTitle title_;
  int linesPerPage_;
  std::function<void()> afterTitle_;
  int page_ = 0;
};

}  // namespace pn
