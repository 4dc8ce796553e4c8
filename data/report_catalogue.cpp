/*
 * Moves the report catalogue between its fixed 45-byte records and the ReportCatalog array, and
 * builds the shipped one from the embedded text. Decoding and encoding share the two field widths,
 * so both put the title at byte 2 of a record and the file name at byte 33. The disk bytes and the
 * text source are checked separately, each for report numbers of 1 to 33 without repeats. Both
 * readers fill `out` as they go, so it can be relied on only after a true result.
 */
#include "data/report_catalogue.h"

#include <set>

#include "data/embedded.h"
#include "data/text_source.h"

namespace pn {
namespace {

// With the two bytes of the number these make 2 + 31 + 12 = 45, which is kReportInfoSize; changing
// one alone would shift the records that follow.
constexpr size_t kTitleWidth = 31, kFileWidth = 12;

std::string trimmed(const std::string& bytes, size_t start, size_t width) {
  // Only the tail is cut: a blank or zero byte inside the text stays, and a field of nothing but
  // zero bytes comes out empty.
  std::string out = bytes.substr(start, width);
  while (!out.empty() && (out.back() == ' ' || out.back() == '\0')) out.pop_back();
  return out;
}

std::string padded(const std::string& text, size_t width) {
  // Longer text is cut, so a record keeps its length whatever the field holds.
  std::string out = text.substr(0, width);
  out.resize(width, ' ');
  return out;
}

}  // namespace

bool DecodeReportCatalog(const std::string& bytes, ReportCatalog& out, std::string* fault) {
  auto damaged = [fault](const std::string& why) {
    if (fault) *fault = why;
    return false;
  };
  if (bytes.size() < static_cast<size_t>(kReportCatalogueSize))
    return damaged("it holds " + std::to_string(bytes.size()) + " bytes, not " +
                   std::to_string(kReportCatalogueSize));
  std::set<int> seen;
  for (int r = 0; r <= kReportCount; ++r) {
    const size_t at = static_cast<size_t>(r) * kReportInfoSize;
    ReportInfo& info = out[static_cast<size_t>(r)];
    // Read through uint8_t because a char may be signed, and a byte above 127 would then spread
    // its sign into the high byte. The int16_t turns FF FF into -1, which the range check refuses.
    info.number = static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                                       (static_cast<uint8_t>(bytes[at + 1]) << 8));
    info.title = trimmed(bytes, at + 2, kTitleWidth);
    info.fileName = trimmed(bytes, at + 2 + kTitleWidth, kFileWidth);
    // Record 0 is read but not checked, so its contents cannot make the call fail.
    if (r == 0) continue;
    const std::string record = "record " + std::to_string(r);
    if (info.number < 1 || info.number > kReportCount)
      return damaged(record + " holds report number " + std::to_string(info.number));
    // 33 records with distinct numbers of 1 to 33 hold each number exactly once.
    if (!seen.insert(info.number).second)
      return damaged(record + " repeats report number " + std::to_string(info.number));
    // Reports are written under this name in the league directory, nowhere else.
    if (info.fileName.find_first_of(std::string("/\0", 2)) != std::string::npos || info.fileName == "." ||
        info.fileName == "..")
      return damaged(record + " names no file of the league: \"" + info.fileName + "\"");
  }
  return true;
}

std::string EncodeReportCatalog(const ReportCatalog& catalog) {
  std::string bytes;
  for (const ReportInfo& info : catalog) {
    // Unsigned, so the shift gives the plain high byte for a negative number too: -1 is written as
    // FF FF.
    const auto n = static_cast<uint16_t>(info.number);
    bytes += static_cast<char>(n & 0xFF);
    bytes += static_cast<char>(n >> 8);
    bytes += padded(info.title, kTitleWidth) + padded(info.fileName, kFileWidth);
  }
  return bytes;
}

bool ShippedReportCatalog(ReportCatalog& out, std::string& error) {
  const char* src = "reports.txt";
  auto text = embeddedText(src);
  std::vector<SourceLine> lines;
  if (!text) {
    error = std::string(src) + ": not in the program";
    return false;
  }
  if (!splitSource(src, *text, lines, error)) return false;
  // Record 0 keeps these defaults, number 0 and empty texts.
  out = ReportCatalog{};
  std::set<int> numbers;
  std::set<std::string> files;
  size_t record = 0;
  for (const SourceLine& l : lines) {
    int number = 0;
    if (l.words.size() != 3 || !parseInt(l.words[0], number)) {
      error = sourceError(src, l, "expected: NUMBER \"TITLE\" FILE");
      return false;
    }
    if (number < 1 || number > kReportCount || !numbers.insert(number).second) {
      error = sourceError(src, l, "a report number of 1 to 33, each once");
      return false;
    }
    if (l.words[1].size() > kTitleWidth || l.words[2].size() > kFileWidth ||
        !files.insert(l.words[2]).second) {
      error = sourceError(src, l, "a title of at most 31 characters and a distinct file name of at most 12");
      return false;
    }
    // The record comes from the order of the lines, not from the report number: a first line
    // numbered 7 goes into record 1.
    if (++record > static_cast<size_t>(kReportCount)) {
      error = sourceError(src, l, "more than 33 reports");
      return false;
    }
    out[record] = ReportInfo{number, l.words[1], l.words[2]};
  }
  if (record != static_cast<size_t>(kReportCount)) {
    error = std::string(src) + ": " + std::to_string(record) + " reports, 33 wanted";
    return false;
  }
  return true;
}

}  // namespace pn
