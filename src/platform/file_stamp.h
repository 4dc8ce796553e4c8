#pragma once
// Last-modified date and time of files, to the second: the week play file takes its download
// file's stamp, and the totals caches take the play file's, so that an equal stamp means "the
// same data as when it was made".
#include <cstdint>
#include <optional>
#include <string>

namespace pn {

// Whole seconds since the epoch; nothing when the file does not exist.
std::optional<int64_t> FileStamp(const std::string& path);
// The stamp as twelve digits, two for each of year, month, day, hour, minute and second in local
// time ("940410183005"); empty when the file does not exist.
std::string FileStampText(const std::string& path);
// Sets the file's last-modified (and last-access) time; false when that fails.
bool SetFileStamp(const std::string& path, int64_t seconds);

}  // namespace pn
