/*
 * Starts report pages through the writer, whose line count, reset by each heading, tells needLines
 * whether a block still fits.
 */
#include "ui/report_page.h"

namespace pn {

ReportPage::ReportPage(ReportWriter& writer, PageTitle title, int linesPerPage,
                       std::function<void()> afterTitle)
    : writer_(writer),
      title_(std::move(title)),
      linesPerPage_(linesPerPage),
      afterTitle_(std::move(afterTitle)) {}

void ReportPage::newPage() {
  // The page number goes in as a variable that pageHeading itself raises.
  writer_.pageHeading(title_.title, page_, title_.width, title_.weekText, title_.mode);
  if (afterTitle_) afterTitle_();
}

bool ReportPage::needLines(int n) {
  if (linesLeft() >= n) return false;
  newPage();
  return true;
}

}  // namespace pn
