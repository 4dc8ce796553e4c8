#pragma once
// The report catalogue "REPTINFO.DAT": 34 records of 45 bytes (record 0 unused, then the 33
// reports in the order of the "All Reports" list), each a 16-bit little-endian report number,
// a 31-character title and a 12-character disk file name, blank-padded.
#include <array>
#include <string>

namespace pn {

inline constexpr const char* kReportCatalogueName = "REPTINFO.DAT";
inline constexpr int kReportCount = 33;
inline constexpr int kReportInfoSize = 45;
inline constexpr int kReportCatalogueSize = (kReportCount + 1) * kReportInfoSize;

struct ReportInfo {
  int number = 0;
  std::string title;     // trailing blanks removed
  std::string fileName;  // trailing blanks removed
};

// Records 0..33.
using ReportCatalog = std::array<ReportInfo, kReportCount + 1>;

// Reads the catalogue from the first 1530 bytes. False, with why in `fault` when asked, when they
// are fewer, a record 1..33 holds no report number of 1..33 or one given twice, or a disk file
// name that is no plain name in the league directory (a path, "." or "..").
bool DecodeReportCatalog(const std::string& bytes, ReportCatalog& out, std::string* fault = nullptr);
std::string EncodeReportCatalog(const ReportCatalog& catalog);

// The shipped catalogue from data/reports.txt. False with a message naming the line at fault.
bool ShippedReportCatalog(ReportCatalog& out, std::string& error);

}  // namespace pn
