// Parses arbitrary bytes as a CSV file of statistics and puts every cell into the code page: no
// file may crash the reader, and every row keeps a line inside the text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<pn::CsvRow> rows;
  std::string error;
  if (!pn::ParseCsv(text, rows, error)) return 0;
  int lines = 1;
  for (char c : text) lines += c == '\n';
  for (const pn::CsvRow& row : rows) {
    if (row.line < 1 || row.line > lines) std::abort();
    for (const std::string& cell : row.cells) {
      std::string out, bad;
      if (pn::utf8ToCp437(cell, out, bad) && out.size() > cell.size()) std::abort();
    }
  }
  return 0;
}
