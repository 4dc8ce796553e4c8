#include "charts/chart_fonts.h"

#include <filesystem>
#include <fstream>

#include "platform/file_copy.h"
#include "platform/input_file.h"

namespace pn {

bool WriteMissingFonts(const std::string& dir, std::string& error) {
  for (const std::string& name : shippedFontNames()) {
    const std::string file = FontFileName(name);
    if (!FindFileIgnoringCase(dir, file).empty()) continue;
    const std::string bytes = *shippedFontFile(name);
    const std::string path = (std::filesystem::path(dir) / file).string();
    // Something else under the name (a directory, a pipe that would hold the write) is not
    // replaced: reading the font reports it.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) continue;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(path, ec);
      error = "Cannot write the font file " + file;
      return false;
    }
  }
  return true;
}

bool LoadChartFont(const std::string& dir, const std::string& name, StrokeFont& font, std::string& error) {
  const std::string file = FontFileName(name);
  std::string held = FindFileIgnoringCase(dir, file);
  if (held.empty()) {
    if (!WriteMissingFonts(dir, error)) return false;
    held = FindFileIgnoringCase(dir, file);
  }
  // Not found as a file: whatever stands under the name says why below ("it is a directory").
  if (held.empty()) held = file;
  std::string bytes, why;
  if (!ReadInputFile((std::filesystem::path(dir) / held).string(), bytes, why)) {
    error = "Cannot read the font file " + held + "!(" + why + ")";
    return false;
  }
  if (!StrokeFont::fromFileBytes(bytes, font, why)) {
    error = "The font file " + held + " is damaged!(" + why + ")";
    return false;
  }
  return true;
}

}  // namespace pn
