/*
 * Loads and stores the report set as raw bytes, telling an absent file (false, `fault` untouched)
 * from one that is there but unfit.
 */
#include "reports/report_set.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/input_file.h"

namespace pn {

bool ReadReportSet(const std::string& path, ReportBits& bits, std::string* fault) {
  // Cleared first, so a 6-byte file leaves the last 4 bytes at zero and a failed read leaves no
  // old bits.
  bits = ReportBits{};
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
  std::string bytes, why;
  size_t size = 0;
  if (ReadInputStart(path, bits.bytes.size(), bytes, why, &size) && size > bits.bytes.size())
    why = "it holds " + std::to_string(size) + " bytes, not " + std::to_string(bits.bytes.size());
  if (!why.empty()) {
    if (fault) *fault = why;
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), bits.bytes.begin());
  return true;
}

bool WriteReportSet(const std::string& path, const ReportBits& bits) {
  std::error_code ec;
  // Removing first replaces a link instead of writing through it; an error here is left for the
  // write to show.
  std::filesystem::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bits.bytes.data()), static_cast<std::streamsize>(bits.bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace pn
