/*
 * Writes a report's heading row and its cells from one column table: the heading is built as a
 * single text, the cells go out one by one through the writer call their alignment needs.
 */
#include "ui/report_columns.h"

#include <algorithm>

#include "ui/report_text.h"

namespace pn {

std::string ReportColumns::headingText() const {
  std::string line;
  for (const ReportColumn& c : columns_) {
    if (c.heading.empty()) continue;
    const int length = static_cast<int>(c.heading.size());
    // A Right heading is placed back from the column's end: with at 29 and width 4 the end is 32,
    // so two letters start at 31.
    placeText(line, c.align == Align::Right ? c.end() - length + 1 : c.at, c.heading);
  }
  return line;
}

void ReportColumns::printHeading(ReportWriter& w, int offset, bool endOfLine) const {
  const std::string text = headingText();
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    if (endOfLine) EndLine(w);
    return;
  }
  // Starting at the first letter, not at offset + 1, keeps a line already begun to the left open;
  // printColumn ends the line when given a column left of its position.
  w.printColumn(offset + 1 + static_cast<int>(first), std::string_view(text).substr(first), endOfLine);
}

void ReportColumns::print(ReportWriter& w, size_t i, std::string_view text, int offset, bool endOfLine) const {
  const ReportColumn& c = columns_[i];
  switch (c.align) {
    case Align::Left: w.printColumn(offset + c.at, text, endOfLine); break;
    case Align::Right: w.printRight(offset + c.at, text, c.width, endOfLine); break;
    case Align::Fixed: w.printColumn(offset + c.at, leftJustify(text, c.width), endOfLine); break;
  }
}

void ReportColumns::printRow(ReportWriter& w, std::initializer_list<std::string_view> cells, int offset,
                             bool endOfLine) const {
  const size_t n = std::min(cells.size(), columns_.size());
  if (n == 0 && endOfLine) EndLine(w);
  for (size_t i = 0; i < n; ++i) print(w, i, cells.begin()[i], offset, endOfLine && i + 1 == n);
}

}  // namespace pn
