/*
 * Turns a file's bytes into rows of cells: ReadCsv decodes them, settles the separator from a
 * "sep=" line or by counting in the first row, and hands the rest to ParseCsv. ParseCsv makes one
 * pass over the characters, knowing whether it is inside quotes, which cell it is building and
 * which row that belongs to. Its errors name a line, so the line count has to stay right through
 * quoted breaks and a skipped "sep=" line.
 */
#include "platform/csv.h"

#include <array>

#include "platform/input_file.h"

namespace pn {
namespace {

constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};

// The separator the first row holds most of outside quotes; ties go to the earlier of the list.
char separatorOfHeader(std::string_view text) {
  // Counting stops at the first line break outside quotes. "a;b;c,d" counts two semicolons and one
  // comma, so the semicolon wins.
  std::array<size_t, kSeparators.size()> counts{};
  bool inQuotes = false;
  for (char c : text) {
    if (c == '"') inQuotes = !inQuotes;
    if (!inQuotes && (c == '\n' || c == '\r')) break;
    for (size_t k = 0; k < kSeparators.size(); ++k) counts[k] += !inQuotes && c == kSeparators[k];
  }
  size_t best = 0;
  for (size_t k = 1; k < kSeparators.size(); ++k)
    if (counts[k] > counts[best]) best = k;
  return kSeparators[best];
}

}  // namespace

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error, char separator,
              int firstLine) {
  rows.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line = firstLine;
  CsvRow row{line, {}};
  std::string cell;
  bool quoted = false, inQuotes = false, any = false;
  auto endCell = [&] {
    // A moved-from string has no promised content, so clear() makes it empty again for the next
    // cell.
    row.cells.push_back(std::move(cell));
    cell.clear();
    quoted = false;
  };
  auto endRow = [&] {
    endCell();
    // A line with nothing on it is no row (a last line break, a gap between blocks).
    if (any) rows.push_back(std::move(row));
    // A line end raises `line` before calling this, so the next row carries the line it starts on.
    row = CsvRow{line, {}};
    any = false;
  };
  int quoteLine = 0;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // CR LF, LF and a lone CR (old Macintosh files) each end a line.
    const bool lineEnd = c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    if (lineEnd) {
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
        if (lineEnd) ++line;
        cell += c;
      }
      continue;
    }
    // A quote opens a field just at the start of a cell; in 5" pipe it is plain text.
    if (c == '"' && cell.empty() && !quoted) {
      inQuotes = quoted = any = true;
      quoteLine = line;
    } else if (c == separator) {
      any = true;
      endCell();
    } else if (c == '\r' && !lineEnd) {
      continue;  // the LF ends the row
    } else if (lineEnd) {
      ++line;
      endRow();
    } else {
      // Text after a closing quote is kept, as spreadsheets read it.
      if (c != ' ' && c != '\t') any = true;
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

bool ReadCsv(std::string_view bytes, std::vector<CsvRow>& rows, CsvLayout& layout, std::string& error) {
  rows.clear();
  std::string text;
  if (!DecodeText(bytes, text, layout.encoding, error)) return false;
  std::string_view body = text;
  int firstLine = 1;
  if (body.size() >= 5 && (body.substr(0, 4) == "sep=" || body.substr(0, 4) == "SEP=") && body[4] != '\n' &&
      body[4] != '\r') {
    layout.separator = body[4];
    const size_t end = body.find_first_of("\r\n");
    // For "sep=;" with CR LF, `end` is 5 and seven bytes go, so the LF is not counted as a line of
    // its own.
    body.remove_prefix(end == std::string_view::npos ? body.size()
                                                     : end + (body.substr(end, 2) == "\r\n" ? 2 : 1));
    firstLine = 2;
  } else {
    layout.separator = separatorOfHeader(body);
  }
  return ParseCsv(body, rows, error, layout.separator, firstLine);
}

std::string SeparatorName(char separator) {
  switch (separator) {
    case ',': return "commas";
    case ';': return "semicolons";
    case '\t': return "tabs";
    default: return std::string("\"") + separator + "\"";
  }
}

}  // namespace pn
