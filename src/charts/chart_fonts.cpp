/*
 * Keeps a directory supplied with the shipped chart fonts and loads one of them. Loading looks for
 * the file first, writes the missing ones only when it is absent, then looks again and parses the
 * bytes. Files already there are not overwritten, even damaged ones.
 */
#include "charts/chart_fonts.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/file_copy.h"

namespace pn {

bool WriteMissingFonts(const std::string& dir, std::string& error) {
  for (const std::string& name : shippedFontNames()) {
    const std::string file = FontFileName(name);
    if (!FindFileIgnoringCase(dir, file).empty()) continue;
    const std::string bytes = *shippedFontFile(name);
    const std::string path = (std::filesystem::path(dir) / file).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush brings out write errors still held in the buffer. The partial file is removed
    // because the check above goes by presence alone and would accept it next time.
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
    if (held.empty()) {
      error = "The font file " + file + " is missing";
      return false;
    }
  }
  std::ifstream in(std::filesystem::path(dir) / held, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Catches a file that could not be opened; an empty one passes on to the parser.
  if (!in.good() && !in.eof()) {
    error = "Cannot read the font file " + held;
    return false;
  }
  std::string why;
  if (!StrokeFont::fromFileBytes(bytes, font, why)) {
    error = "The font file " + held + " is damaged!(" + why + ")";
    return false;
  }
  return true;
}

}  // namespace pn
