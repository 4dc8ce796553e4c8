/*
 * Splits a text file into lines through one movable buffer and pages them in a window. TextLines
 * finds lines in order and remembers where some of them start, so a known line is reached again
 * without reading from the top. Its methods share one read position, so each public reading method
 * places the reader itself before it reads. Viewer holds the top line, the sideways shift and the
 * last match, and its loop redraws from these before each key. fileViewer opens the file first,
 * then the window, and closes the window when the loop ends.
 */
#include "ui/file_viewer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "ui/ui_text.h"

namespace pn {

// ---- TextLines -----------------------------------------------------------------------------

TextLines::TextLines(const std::string& path) : buf_(kBufferSize) {
  // Binary mode keeps byte counts equal to file offsets, which the kept line starts rely on.
  file_ = std::fopen(path.c_str(), "rb");
}

TextLines::~TextLines() {
  if (file_) std::fclose(file_);
}

int TextLines::get() {
  if (bufPos_ == bufLen_) {
    if (!file_) return -1;
    // The next block starts where the used one ended. After a seek outside the buffer bufLen_ is
    // 0, so bufStart_ is already the wanted offset.
    bufStart_ += static_cast<int64_t>(bufLen_);
    bufPos_ = bufLen_ = 0;
    // seek() only notes the offset, so the file itself has to be moved here before each read.
    if (fseeko(file_, static_cast<off_t>(bufStart_), SEEK_SET) != 0) return -1;
    bufLen_ = std::fread(buf_.data(), 1, buf_.size(), file_);
    bytesRead_ += static_cast<int64_t>(bufLen_);
    if (bufLen_ == 0) return -1;
  }
  // The cast keeps byte 0xFF at 255; as a plain char it could come out as -1 and pass for the end.
  return static_cast<unsigned char>(buf_[bufPos_++]);
}

void TextLines::seek(int64_t offset) {
  // The offset just past the buffer counts as inside: get() then finds the buffer used up and
  // loads the block that follows.
  if (offset >= bufStart_ && offset <= bufStart_ + static_cast<int64_t>(bufLen_)) {
    bufPos_ = static_cast<size_t>(offset - bufStart_);
    return;
  }
  bufStart_ = offset;
  bufPos_ = bufLen_ = 0;
}

// One line from the reader's position; false at the end of the file. `length` is the line's
// whole length, of which `out` keeps kLineKept characters.
bool TextLines::readLine(std::string* out, size_t& length) {
  if (out) out->clear();
  length = 0;
  int c = get();
  if (c < 0) return false;
  auto put = [&](int ch) {
    if (out && out->size() < kLineKept) out->push_back(static_cast<char>(ch));
    ++length;
  };
  bool cr = false;
  for (; c >= 0; c = get()) {
    if (c == '\n') return true;
    // A CR is held back until the next byte is known: "a\r\n" gives "a", while "a\rb\n" keeps its
    // CR and gives "a\rb".
    if (cr) put('\r');
    cr = c == '\r';
    if (cr) continue;
    if (c == '\f') {
      // Looks past the form feed for a CR LF or LF that belongs to it. Anything else is the start
      // of the next line, so the reader goes back to it.
      const int64_t at = tell();
      int d = get();
      if (d == '\r') d = get();
      if (d != '\n') seek(at);
      return true;
    }
    put(c);
  }
  return true;  // the last line has no line end; a lone CR at the very end is dropped
}

// Reads line n, which starts at the reader's position, and notes it when it is met first.
bool TextLines::readAt(int64_t n, std::string* out) {
  const int64_t start = tell();
  size_t length = 0;
  if (!readLine(out, length)) {
    if (n >= known_) complete_ = true;
    return false;
  }
  // Only a line met for the first time is recorded. Reading it again must not add a second
  // checkpoint or move the frontier.
  if (n == known_) {
    if (n % kCheckpointStep == 0) checkpoints_.push_back(start);
    ++known_;
    longest_ = std::max(longest_, std::min(length, kLineKept));
    frontier_ = tell();
  }
  return true;
}

// Puts the reader at the start of line n (n <= known_).
void TextLines::seekLine(int64_t n) {
  if (n >= known_) {
    seek(frontier_);
    return;
  }
  const int64_t base = n - n % kCheckpointStep;
  seek(checkpoints_[static_cast<size_t>(base / kCheckpointStep)]);
  for (int64_t i = base; i < n; ++i) readAt(i, nullptr);
}

// Afterwards either line n is known or complete_ is set. The reader may have moved, so callers
// place it again before reading.
void TextLines::scanTo(int64_t n) {
  if (complete_ || known_ > n) return;
  seek(frontier_);
  while (!complete_ && known_ <= n) readAt(known_, nullptr);
}

std::vector<std::string> TextLines::lines(int64_t first, int count) {
  std::vector<std::string> out;
  if (first < 0 || count <= 0) return out;
  scanTo(first);
  if (first >= known_) return out;
  seekLine(first);
  for (int i = 0; i < count; ++i) {
    std::string line;
    if (!readAt(first + i, &line)) break;
    out.push_back(std::move(line));
  }
  return out;
}

bool TextLines::has(int64_t n) {
  if (n < 0) return false;
  scanTo(n);
  return n < known_;
}

// The first call reads the rest of the file; once complete_ is set the known number comes back
// without reading.
int64_t TextLines::count() {
  seek(frontier_);
  while (!complete_) readAt(known_, nullptr);
  return known_;
}

// The search runs line by line over the kept characters, so text that spans two lines or lies
// beyond kLineKept is not found.
int64_t TextLines::find(int64_t from, const std::string& text, int& column) {
  column = 0;
  if (text.empty() || from < 0) return -1;
  scanTo(from);
  if (from >= known_) return -1;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  seekLine(from);
  std::string line;
  for (int64_t n = from; readAt(n, &line); ++n) {
    auto it = std::search(line.begin(), line.end(), text.begin(), text.end(), same);
    if (it != line.end()) {
      column = static_cast<int>(it - line.begin());
      return n;
    }
  }
  return -1;
}

// ---- fileViewer ----------------------------------------------------------------------------

namespace {
constexpr uint8_t kDoubleLine = 205;
constexpr const char* kSearchPrompt = " Enter Search Text: ";
constexpr const char* kNotFound = "Match not found!";
constexpr int kSearchLength = 40;

class Viewer {
 public:
  Viewer(Ui& ui, TextLines& text, int handle) : ui_(ui), text_(text), handle_(handle) {
    const Window* w = ui.window(handle);
    width_ = w->width();
    height_ = w->height();
    view_ = std::max(height_ - 2, 0);
    cols_ = std::max(width_ - 2, 0);
  }
  void run();

 private:
  void drawLines();
  void bottomBorder(const char* text = nullptr);  // the key labels, or a text from column 3
  int64_t lastTop();  // the top line that shows the last line on the bottom row
  int64_t topAt(int64_t line);  // the line on top, or the last page when it is near the end
  bool search();  // true when it shows "Match not found!"

  Ui& ui_;
  TextLines& text_;
  int handle_;
  int width_ = 0, height_ = 0, view_ = 0, cols_ = 0;
  int64_t top_ = 0;
  int shift_ = 0;
  std::string searchText_;
  int64_t matchLine_ = -1;
  int matchCol_ = 0;
};

int64_t Viewer::lastTop() { return std::max<int64_t>(text_.count() - view_, 0); }

int64_t Viewer::topAt(int64_t line) {
  // Asking only for the page's bottom line avoids counting a long file on each page. With 100
  // lines and 22 rows, 70 stays 70, but 90 becomes 78.
  return text_.has(line + view_ - 1) ? line : std::min(line, lastTop());
}

void Viewer::drawLines() {
  auto lines = text_.lines(top_, view_);
  const uint8_t attr = ui_.windowColour(handle_, Role::Text);
  for (int i = 0; i < view_; ++i) {
    std::string shown;
    // substr throws when its start is past the end of the string, so a line shorter than the shift
    // is left blank.
    if (i < static_cast<int>(lines.size()) && shift_ < static_cast<int>(lines[i].size()))
      shown = lines[i].substr(static_cast<size_t>(shift_), static_cast<size_t>(cols_));
    // Padding to the full width wipes what the row showed before.
    shown.resize(static_cast<size_t>(cols_), ' ');
    ui_.printAt(i + 2, 2, shown, attr, handle_);
  }
  if (matchLine_ >= top_ && matchLine_ < top_ + view_) {
    // The match is clipped to the visible columns: at column 70 with length 10, no shift and 78
    // columns, it covers 70 to 77. When it is scrolled out sideways, from exceeds to and nothing
    // is marked.
    const int from = std::max(matchCol_ - shift_, 0);
    const int to = std::min(matchCol_ + static_cast<int>(searchText_.size()) - shift_, cols_) - 1;
    if (from <= to) {
      const int row = static_cast<int>(matchLine_ - top_) + 2;
      ui_.fillAttrAt(row, from + 2, to + 2, ui_.windowColour(handle_, Role::Bar), handle_);
    }
  }
}

void Viewer::bottomBorder(const char* text) {
  const uint8_t title = ui_.windowColour(handle_, Role::Title);
  ui_.printAt(height_, 2, std::string(static_cast<size_t>(std::max(width_ - 2, 0)),
                                      static_cast<char>(kDoubleLine)),
              ui_.windowColour(handle_, Role::Frame), handle_);
  if (text) {
    ui_.printAt(height_, 3, text, title, handle_);
    return;
  }
  // A label is left out unless it ends before the right corner: "[End]" needs a window at least 30
  // wide.
  for (auto [col, label] : {std::pair{3, "[F3-Search]"}, {16, "[Home]"}, {24, "[End]"}})
    if (col + static_cast<int>(std::string_view(label).size()) <= width_ - 1)
      ui_.printAt(height_, col, label, title, handle_);
}

bool Viewer::search() {
  const int promptLen = static_cast<int>(std::string_view(kSearchPrompt).size());
  const int fieldCol = 3 + promptLen;
  // The prompt takes 20 columns, so the field starts at 23 and stops short of the corner: 40
  // characters at width 80, 27 at width 50.
  const int length = std::min(kSearchLength, width_ - fieldCol);
  if (length < 1) return false;
  bottomBorder(kSearchPrompt);
  FieldResult r = ui_.editField("", searchText_, height_, fieldCol, length, false, handle_);
  bottomBorder();
  if (r.key != key::Enter || r.text.empty()) return false;
  searchText_ = r.text;
  // Forward from the top line, or after the last match when it is still shown (a repeated
  // search goes on to the next one).
  int64_t from = top_;
  if (matchLine_ >= top_ && matchLine_ < top_ + view_) from = matchLine_ + 1;
  int column = 0;
  const int64_t found = text_.find(from, searchText_, column);
  if (found < 0) {
    matchLine_ = -1;
    bottomBorder(kNotFound);
    return true;
  }
  matchLine_ = found;
  matchCol_ = column;
  top_ = topAt(found);
  const int len = static_cast<int>(searchText_.size());
  if (column < shift_) shift_ = column;
  // Shifts just far enough to show the end of the match: column 100, length 5 and 78 columns give
  // a shift of 27.
  if (column + len > shift_ + cols_) shift_ = std::max(column + len - cols_, 0);
  return false;
}

void Viewer::run() {
  bool notice = false;
  bottomBorder();
  for (;;) {
    drawLines();
    UiKey k = ui_.readKey(MouseUse::Pointing);
    // The not-found text stays on the border until the next key or click, then the labels return.
    if (notice) bottomBorder(), notice = false;
    if (k.click) continue;
    const Key key = k.key;
    if (key == key::Esc) return;
    if (key == key::F1) {
      ui_.toolkitHelp(3);
      continue;
    }
    // F3 keeps the match because search() needs it to go on from there; other keys drop the
    // highlight.
    if (key != key::F3) matchLine_ = -1;
    if (key == key::Down) {
      if (text_.has(top_ + view_)) ++top_;
    } else if (key == key::Up) {
      if (top_ > 0) --top_;
    } else if (key == key::PgDn) {
      top_ = topAt(top_ + view_);
    } else if (key == key::PgUp) {
      top_ = std::max<int64_t>(top_ - view_, 0);
    } else if (key == key::Home) {
      top_ = 0;
    } else if (key == key::End) {
      top_ = lastTop();
    } else if (key == key::Right) {
      // The limit is the longest line read so far, so it can grow as more of the file is paged
      // through.
      if (shift_ + cols_ < static_cast<int>(text_.longestLine())) ++shift_;
    } else if (key == key::Left) {
      if (shift_ > 0) --shift_;
    } else if (key == key::F3) {
      notice = search();
    }
  }
}
}  // namespace

void fileViewer(Ui& ui, const std::string& fileName, int rows, int cols, int colourSet) {
  const std::string path = trimRight(fileName);
  const std::string name = upper(std::filesystem::path(path).filename().string());
  TextLines text(path);
  if (!text.isOpen()) {
    ui.errorBox("Error Opening File " + name, 2);
    return;
  }
  // At least 3 rows and columns leave one row and column of text inside the frame. Clamping the
  // size first also keeps the upper bounds for top and left at 1 or more.
  rows = std::clamp(rows, 3, kScreenRows);
  cols = std::clamp(cols, 3, kScreenCols);
  Screen& screen = ui.screen();
  const int top = std::clamp(screen.cursorRow(), 1, kScreenRows - rows + 1);
  const int left = std::clamp(screen.cursorCol(), 1, kScreenCols - cols + 1);
  const int handle = ui.openWindow(top, left, top + rows - 1, left + cols - 1, colourSet, "", "",
                                   1, 1, 1);
  // Viewer's constructor reads the window's size through its handle, so it must not be built
  // without an open window.
  if (handle == 0) return;
  const std::string title = "[ " + name + " ]";
  if (static_cast<int>(title.size()) <= cols - 2)
    ui.printCentred(1, title, ui.windowColour(handle, Role::Title), handle);
  Viewer viewer(ui, text, handle);
  viewer.run();
  ui.closeWindow(handle);
}

}  // namespace pn
