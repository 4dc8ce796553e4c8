#pragma once
// The file viewer: pages through a text file (every report shown on the screen) in a double-framed
// window, with sideways scrolling and a forward search.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/ui.h"

namespace pn {

// A text file read line by line through one small buffer, never whole: a 10 MB report opens at
// once. Lines are found as far as they are asked for, and the start of every 64th line is kept,
// so any line is reached by reading at most 63 lines before it.
//
// Lines end at LF (a CR before it is dropped) or at a form feed. A form feed is a page break: it
// ends the line it is in and is not shown, and a line end right after it belongs to it, so
// "text\f\r\n" is the one line "text" and a form feed at the start of a line gives an empty line
// between the pages. Other bytes are CP437 characters and are shown as they are.
class TextLines {
 public:
  static constexpr int kCheckpointStep = 64;
  static constexpr size_t kBufferSize = 64 * 1024;
  static constexpr size_t kLineKept = 4096;  // characters of a line kept for showing and search

  explicit TextLines(const std::string& path);
  ~TextLines();
  TextLines(const TextLines&) = delete;
  TextLines& operator=(const TextLines&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // Lines first .. first + count - 1 (0-based) as far as they exist.
  std::vector<std::string> lines(int64_t first, int count);
  // Whether line n exists.
  bool has(int64_t n);
  // Number of lines (reads to the end of the file).
  int64_t count();
  // The first line from `from` on that holds `text` (ASCII letters match in either case), and the
  // text's offset in it; -1 when no line does.
  int64_t find(int64_t from, const std::string& text, int& column);

  // Longest line among those read so far (at most kLineKept).
  size_t longestLine() const { return longest_; }
  int64_t linesKnown() const { return known_; }
  int64_t bytesRead() const { return bytesRead_; }

 private:
  int get();
  void seek(int64_t offset);
  int64_t tell() const { return bufStart_ + static_cast<int64_t>(bufPos_); }
  bool readLine(std::string* out, size_t& length);
  bool readAt(int64_t n, std::string* out);
  void seekLine(int64_t n);
  void scanTo(int64_t n);

  std::FILE* file_ = nullptr;
  std::vector<char> buf_;
  int64_t bufStart_ = 0;
  size_t bufLen_ = 0, bufPos_ = 0;
  int64_t bytesRead_ = 0;

  std::vector<int64_t> checkpoints_;  // start of line i * kCheckpointStep
  int64_t known_ = 0;                 // lines found so far
  int64_t frontier_ = 0;              // where line known_ starts
  bool complete_ = false;             // every line found
  size_t longest_ = 0;
};

// Shows the file in a window of `rows` by `cols` (frame included) whose top-left corner is at the
// screen's cursor position (moved up or left as needed to fit the screen). Returns on Esc with
// the screen restored.
void fileViewer(Ui& ui, const std::string& fileName, int rows, int cols, int colourSet);

}  // namespace pn
