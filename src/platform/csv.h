#pragma once
// Comma-separated values as RFC 4180 writes them: fields separated by commas, records by CR LF
// (a lone LF or CR too), a field in double quotes may hold separators, line breaks and doubled
// quotes. Spreadsheets of countries whose decimal mark is a comma separate fields by semicolons,
// and tab-separated text is the same with tabs: the reader finds which from the header row or
// from a first line "sep=;" that spreadsheets write.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_decoding.h"

namespace pn {

struct CsvRow {
  int line = 0;  // the line the row starts on, counting from 1
  std::vector<std::string> cells;
};

// The longest line a file may have: far more than any row of statistics, and a bound on what
// one row can hold.
inline constexpr size_t kCsvLineLimit = size_t(64) << 10;

// The rows of the text, blank lines left out; a UTF-8 byte-order mark at the start is dropped.
// Fields are separated by `separator`; the first row's line is `firstLine`. False with the reason
// (and its line) when a quoted field is never closed or a line is longer than kCsvLineLimit.
bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error, char separator = ',',
              int firstLine = 1);

// What a file's reading found: its encoding and its separator.
struct CsvLayout {
  TextEncoding encoding = TextEncoding::Utf8;
  char separator = ',';
};

// The rows of a file's bytes: decoded as DecodeText has it; a first line "sep=X" names the
// separator (and is no row), otherwise the one of comma, semicolon and tab that the header row
// (outside quotes) holds most of; a comma when it holds none.
bool ReadCsv(std::string_view bytes, std::vector<CsvRow>& rows, CsvLayout& layout, std::string& error);

// "commas", "semicolons", "tabs": a separator as messages name it.
std::string SeparatorName(char separator);

}  // namespace pn
