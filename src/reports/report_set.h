#pragma once
// The user-defined weekly report set "REPTSELC.DAT": 10 bytes, bit n set for catalogue record n.
#include <string>

#include "listings/report_context.h"

namespace pn {

inline constexpr const char* kReportSetName = "REPTSELC.DAT";

// ReadReportSet: true when the file existed and was read (the whole file, at most 10 bytes);
// otherwise the set is empty. A set that is there but cannot be one (no regular file, or longer
// than 10 bytes) sets `fault` to why, when asked, and is left as it is.
bool ReadReportSet(const std::string& path, ReportBits& bits, std::string* fault = nullptr);
// WriteReportSet: the old file is deleted and the 10 bytes written. False when that fails.
bool WriteReportSet(const std::string& path, const ReportBits& bits);

}  // namespace pn
