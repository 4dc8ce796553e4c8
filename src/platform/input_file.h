#pragma once
// Files that come from outside the program's own writes (statistics and CSV files, the report
// catalogue and set, the fonts, the totals caches, the catalogue and the update marker) are read
// only when they are regular files of a bounded size. A directory, a device or a named pipe put
// where such a file is expected is refused before anything reads from it: a pipe would block
// the program, a device would never end, and a directory throws from the stream library.
#include <cstddef>
#include <string>

namespace pn {

// The most a whole-file read takes: far beyond a week's statistics, small enough for memory.
inline constexpr size_t kInputFileLimit = size_t(64) << 20;

// InputFileFault's words for a path where nothing is.
inline constexpr const char* kInputFileMissing = "it is missing";

// Why the path is no regular file to read, in words for a message: "it is missing", "it is a
// directory, not a file", "it is a named pipe, not a file", "it is a device, not a file", "it
// cannot be read (Permission denied)"; empty when it is one. Nothing is opened.
std::string InputFileFault(const std::string& path);

// Opens a regular file for reading only, without blocking and without becoming a controlling
// terminal (a pipe or device swapped in after a look is refused all the same). The descriptor,
// or -1 with `why` set.
int OpenInputFile(const std::string& path, std::string& why);

// The whole file; false with `why` when it is not a regular file, cannot be read or holds more
// than `limit` bytes ("it is larger than 64 MB, the most a file may hold").
bool ReadInputFile(const std::string& path, std::string& bytes, std::string& why,
                   size_t limit = kInputFileLimit);

// The first `most` bytes of a regular file (all of it when it is shorter); `size` is the file's
// whole size. False with `why` as ReadInputFile.
bool ReadInputStart(const std::string& path, size_t most, std::string& bytes, std::string& why,
                    size_t* size = nullptr);

// "64 MB", "512 KB", "100 bytes": a limit as messages state it.
std::string SizeText(size_t bytes);

}  // namespace pn
