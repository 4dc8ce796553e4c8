// Parses arbitrary bytes as a CSV file of statistics and puts every cell into the code page: no
// file may crash the reader, and every row keeps a line inside the text. The bytes are read as
// they come (UTF-8, UTF-16, Windows-1252, any separator) too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/cp437_letters.h"
#include "platform/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<pn::CsvRow> rows;
  std::string error;
  pn::CsvLayout layout;
  pn::ReadCsv(text, rows, layout, error);
  if (!pn::ParseCsv(text, rows, error)) return 0;
  // CR LF, LF and a lone CR end a line.
  int lines = 1;
  for (size_t i = 0; i < text.size(); ++i)
    lines += text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  for (const pn::CsvRow& row : rows) {
    if (row.line < 1 || row.line > lines) std::abort();
    for (const std::string& cell : row.cells) {
      std::string out, bad;
      if (pn::utf8ToCp437(cell, out, bad) && out.size() > cell.size()) std::abort();
      pn::utf8ToCp437Letters(cell, out, bad);
      if (pn::cp437Upper(out).size() != out.size()) std::abort();
    }
  }
  return 0;
}
