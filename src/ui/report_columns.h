#pragma once
// A report's columns as one table: where each begins, its width, how its cells stand in it and
// its heading, so that the heading row and the cells under it are placed from the same numbers.
//
//   const ReportColumns kColumns{{1, 21, Align::Left, "Player"},
//                                {23, 4, Align::Left, "Posn"},
//                                {29, 4, Align::Right, "Week"}};
//   kColumns.printHeading(w);                          // "Player                Posn  Week"
//   kColumns.printRow(w, {name, code, std::to_string(points)});
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/report_writer.h"

namespace pn {

enum class Align {
  Left,   // the whole text from the column's first position
  Right,  // a number ending at the column's last position; a wider one takes the blanks to its
          // left (ReportWriter::printRight), never text already on the line
  Fixed,  // exactly `width` characters from the first position, cut or padded with blanks
};

struct ReportColumn {
  int at = 1;      // first position, 1-based
  int width = 0;   // the cells' width (Right and Fixed)
  Align align = Align::Left;
  // Its text in the heading row, placed as the cells are (a Right heading ends where the cells
  // end). A heading may run on over the columns after it; those then have none.
  std::string heading = {};
  int end() const { return at + width - 1; }  // the last position of a Right or Fixed cell
};

class ReportColumns {
 public:
  ReportColumns(std::initializer_list<ReportColumn> columns) : columns_(columns) {}
  explicit ReportColumns(std::vector<ReportColumn> columns) : columns_(std::move(columns)) {}

  size_t size() const { return columns_.size(); }
  const ReportColumn& operator[](size_t i) const { return columns_[i]; }

  // The heading row from position 1: every heading at its place, blanks between.
  std::string headingText() const;
  // Writes the heading row `offset` positions to the right (a block beside another); the line
  // ends unless told otherwise.
  void printHeading(ReportWriter& w, int offset = 0, bool endOfLine = true) const;
  // Writes column i's cell, `offset` positions to the right.
  void print(ReportWriter& w, size_t i, std::string_view text, int offset = 0, bool endOfLine = false) const;
  // Writes the cells of the first columns in order; the line ends unless told otherwise.
  void printRow(ReportWriter& w, std::initializer_list<std::string_view> cells, int offset = 0,
                bool endOfLine = true) const;

 private:
  std::vector<ReportColumn> columns_;
};

}  // namespace pn
