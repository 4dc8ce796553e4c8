#pragma once
// Comma-separated values as RFC 4180 writes them: fields separated by commas, records by CR LF
// (a lone LF too), a field in double quotes may hold commas, line breaks and doubled quotes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pn {

struct CsvRow {
  int line = 0;  // the line the row starts on, counting from 1
  std::vector<std::string> cells;
};

// The longest line a file may have: far more than any row of statistics, and a bound on what
// one row can hold.
inline constexpr size_t kCsvLineLimit = size_t(64) << 10;

// The rows of the text, blank lines left out; a UTF-8 byte-order mark at the start is dropped.
// False with the reason (and its line) when a quoted field is never closed or a line is longer
// than kCsvLineLimit.
bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error);

}  // namespace pn
