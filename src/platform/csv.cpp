#include "platform/csv.h"

#include "platform/input_file.h"

namespace pn {

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error) {
  rows.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line = 1;
  CsvRow row{1, {}};
  std::string cell;
  bool quoted = false, inQuotes = false, any = false;
  auto endCell = [&] {
    row.cells.push_back(std::move(cell));
    cell.clear();
    quoted = false;
  };
  auto endRow = [&] {
    endCell();
    // A line with nothing on it is no row (a last line break, a gap between blocks).
    if (any) rows.push_back(std::move(row));
    row = CsvRow{line, {}};
    any = false;
  };
  int quoteLine = 0;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') {
      lineStart = i + 1;
    } else if (i - lineStart >= kCsvLineLimit) {
      error = "line " + std::to_string(line) + " is longer than " + SizeText(kCsvLineLimit) +
              ", the most a line may hold";
      return false;
    }
    if (inQuotes) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    if (c == '"' && cell.empty() && !quoted) {
      inQuotes = quoted = any = true;
      quoteLine = line;
    } else if (c == ',') {
      any = true;
      endCell();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      continue;  // the LF ends the row
    } else if (c == '\n') {
      ++line;
      endRow();
    } else {
      // Text after a closing quote is kept, as spreadsheets read it.
      if (c != ' ' && c != '\t' && c != '\r') any = true;
      cell += c;
    }
  }
  if (inQuotes) {
    error = "line " + std::to_string(quoteLine) + ": a quoted field is never closed";
    return false;
  }
  endRow();
  return true;
}

}  // namespace pn
