/*
 * Decides when a report starts a new page, from the lines left or the group being printed, and
 * prints lists side by side under the same rule.
 */
#include "ui/report_page.h"

#include <algorithm>

namespace pn {

ReportPage::ReportPage(ReportWriter& writer, PageTitle title, int linesPerPage,
                       std::function<void()> afterTitle)
    : writer_(writer),
      title_(std::move(title)),
      linesPerPage_(linesPerPage),
      afterTitle_(std::move(afterTitle)) {}

void ReportPage::newPage() {
  // pageHeading raises page_ by reference, which is what makes started() true.
  writer_.pageHeading(title_.title, page_, title_.width, title_.weekText, title_.mode);
  if (afterTitle_) afterTitle_();
}

bool ReportPage::needLines(int n) {
  if (started() && linesLeft() >= n) return false;
  newPage();
  return true;
}

bool ReportPage::keepTogether(int n) {
  // With 60 lines a page and 50 used, a block of 12 starts a page; one of 60 does not, since n
  // must be below linesPerPage_.
  if (started() && !(n < linesPerPage_ && n > linesLeft())) return false;
  newPage();
  return true;
}

bool ReportPage::pageForGroup(int group) {
  if (started() && group_ == group) return false;
  group_ = group;
  newPage();
  return true;
}

void ReportPage::sideBySide(const std::vector<size_t>& lengths, const std::function<void()>& heading,
                            const std::function<void(size_t, size_t)>& cell) {
  const size_t longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
  for (size_t row = 0; row < longest && !writer_.aborted(); ++row) {
    // On a page already begun with room left, the first row gets no heading from here.
    if (needLines(0)) heading();
    for (size_t list = 0; list < lengths.size(); ++list)
      if (row < lengths[list]) cell(list, row);
    EndLine(writer_);
  }
}

}  // namespace pn
