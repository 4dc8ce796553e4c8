/*
 * Reads, formats and sets a file's modification time in whole seconds; the fraction is dropped on
 * reading and zeroed on setting, so a stamp carried to another file compares equal.
 */
#include "platform/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace pn {

std::optional<int64_t> FileStamp(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<int64_t>(st.st_mtim.tv_sec);
}

std::string FileStampText(const std::string& path) {
  const std::optional<int64_t> stamp = FileStamp(path);
  if (!stamp) return "";
  const time_t t = static_cast<time_t>(*stamp);
  struct tm parts {};
  if (::localtime_r(&t, &parts) == nullptr) return "";
  char text[80];
  // tm_year counts from 1900 and tm_mon from 0: April 1994 is 94 and 3, printed "9404"; 2005 is
  // 105, printed "05".
  std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", parts.tm_year % 100, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

bool SetFileStamp(const std::string& path, int64_t seconds) {
  struct timespec times[2];
  times[0].tv_sec = times[1].tv_sec = static_cast<time_t>(seconds);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace pn
