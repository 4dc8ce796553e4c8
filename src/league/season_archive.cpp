/*
 * Recognises a season archive by a marker file that holds the year as text: one function reads it,
 * one writes it and one words the refusal to change an archive.
 */
#include "league/season_archive.h"

#include <filesystem>
#include <fstream>

namespace pn {
namespace fs = std::filesystem;

int ArchivedSeasonYear(const std::string& dir) {
  std::ifstream in(fs::path(dir.empty() ? "." : dir) / kSeasonArchiveMarker, std::ios::binary);
  if (!in.is_open()) return 0;
  int year = 0;
  in >> year;
  return year > 0 ? year : -1;  // a marker whose year cannot be read still marks an archive
}

bool MarkSeasonArchive(const std::string& dir, int year, std::string& message) {
  const fs::path path = fs::path(dir) / kSeasonArchiveMarker;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << year << "\r\n";
  // Closing flushes the buffer, so the test below also catches a write that fails only then.
  out.close();
  if (out) return true;
  message = "cannot write " + path.string();
  return false;
}

std::string ArchiveRefusal(int year) {
  return "This is the archive of the " + (year > 0 ? std::to_string(year) + " " : std::string()) +
         "season; it cannot be changed";
}

}  // namespace pn
