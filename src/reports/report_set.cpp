/*
 * Stores the chosen weekly reports as the raw bytes of ReportBits, with nothing else in the file.
 */
#include "reports/report_set.h"

#include <filesystem>
#include <fstream>

namespace pn {

bool ReadReportSet(const std::string& path, ReportBits& bits) {
  bits = ReportBits{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // A shorter file fills the first bytes and the rest stay zero, so those records count as not
  // chosen.
  in.read(reinterpret_cast<char*>(bits.bytes.data()), static_cast<std::streamsize>(bits.bytes.size()));
  return true;
}

bool WriteReportSet(const std::string& path, const ReportBits& bits) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bits.bytes.data()), static_cast<std::streamsize>(bits.bytes.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace pn
