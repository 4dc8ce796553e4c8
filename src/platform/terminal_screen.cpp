#define NCURSES_NOMACROS
#include "platform/terminal_screen.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/pixel_surface.h"
#include "platform/sixel_image.h"

namespace pn {
namespace {
// DOS colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey) to the
// curses colour of the same hue; the bright half is the same plus 8.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// xterm mouse modes, switched off on every way out (ncurses only knows the ones it set).
constexpr std::string_view kAllMotionOn = "\033[?1003h";
constexpr std::string_view kMouseOff = "\033[?1003l\033[?1002l\033[?1000l\033[?1006l";

// What the signal handlers need, prepared before any signal can come: async-signal-safe code
// cannot call curses, so it writes these bytes and puts the saved terminal modes back itself.
struct RestoreState {
  volatile sig_atomic_t active = 0;
  bool xtermMouse = false;
  char bytes[512] = {};
  size_t length = 0;
  termios modes{};
  bool haveModes = false;
};
RestoreState g_restore;
SCREEN* g_term = nullptr;
bool g_hooksInstalled = false;
std::terminate_handler g_previousTerminate = nullptr;

constexpr int kReRaised[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_previous[NSIG];

// Bytes for the terminal outside curses, whose own output is flushed by every refresh; a
// complete sequence written between refreshes cannot split one of curses' own.
void send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void appendCap(std::string& out, const char* name) {
  const char* s = tigetstr(name);
  if (s && s != reinterpret_cast<const char*>(-1)) out += s;
}

void prepareRestoreBytes() {
  std::string out;
  if (g_restore.xtermMouse) out += kMouseOff;
  appendCap(out, "sgr0");
  appendCap(out, "Se");
  appendCap(out, "cnorm");
  appendCap(out, "rmkx");
  appendCap(out, "rmcup");
  // Terminfo strings may carry padding "$<..>"; terminals ignore it only in rare cases, so drop it.
  std::string clean;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '$' && i + 1 < out.size() && out[i + 1] == '<') {
      auto end = out.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    clean += out[i];
  }
  g_restore.length = std::min(clean.size(), sizeof g_restore.bytes);
  std::memcpy(g_restore.bytes, clean.data(), g_restore.length);
}

void restoreFromSignal() {
  if (!g_restore.active) return;
  g_restore.active = 0;
  ssize_t unused = write(STDOUT_FILENO, g_restore.bytes, g_restore.length);
  (void)unused;
  if (g_restore.haveModes) tcsetattr(STDIN_FILENO, TCSANOW, &g_restore.modes);
}

extern "C" void onEndingSignal(int sig) {
  restoreFromSignal();
  signal(sig, SIG_DFL);
  raise(sig);  // delivered when the handler returns: the process ends as the signal says
}

extern "C" void onFault(int sig) {
  restoreFromSignal();
  // Back to whatever handled the fault before (the default, or a sanitizer's report); the
  // faulting instruction runs again on return and reaches it.
  sigaction(sig, &g_previous[sig], nullptr);
}

void onTerminate() {
  TerminalScreen::restoreTerminal();
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

void installHooks() {
  for (int sig : kReRaised) {
    struct sigaction sa {};
    sa.sa_handler = onEndingSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, &g_previous[sig]);
  }
  for (int sig : kFaults) {
    struct sigaction sa {};
    sa.sa_handler = onFault;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(sig, &sa, &g_previous[sig]);
  }
  g_previousTerminate = std::set_terminate(onTerminate);
  if (!g_hooksInstalled) {
    std::atexit([] { TerminalScreen::restoreTerminal(); });
    g_hooksInstalled = true;
  }
}

void removeHooks() {
  for (int sig : kReRaised) sigaction(sig, &g_previous[sig], nullptr);
  for (int sig : kFaults) sigaction(sig, &g_previous[sig], nullptr);
  std::set_terminate(g_previousTerminate);
}

// The characters follow the locale's character set; only that category is taken from the
// environment, so numbers are read and written with a decimal point whatever the locale.
bool chooseLocale() {
  std::setlocale(LC_CTYPE, "");
  const std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// The VT100 letters of the alternate character set for CP437 0xB0..0xDF, the shades, lines and
// blocks: double lines become single ones and half blocks whole ones, which is all it has.
constexpr std::string_view kAcsLetters = "aaaxuuukkuxkjjjk" "mvwtqnttmlvwtqnv" "vwwmmllnnjl00000";

constexpr std::string_view kNotice[] = {"Please enlarge the terminal", "to at least 80 x 25"};

}  // namespace

bool attributesOfferSixel(std::string_view parameters) {
  for (size_t at = 0; at <= parameters.size();) {
    size_t semi = parameters.find(';', at);
    if (semi == std::string_view::npos) semi = parameters.size();
    if (parameters.substr(at, semi - at) == "4") return true;
    at = semi + 1;
  }
  return false;
}

TerminalScreen::TerminalScreen() {
  if (g_term) throw std::runtime_error("the terminal is already in use");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("standard input and output must be a terminal");
  const char* term = std::getenv("TERM");
  if (!term || !*term) throw std::runtime_error("TERM is not set");
  // The description is read first, so a terminal refused has been sent nothing. Without cursor
  // addressing nothing could be drawn where it belongs (TERM=dumb).
  int found = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &found) != OK)
    throw std::runtime_error(std::string("TERM=") + term + " names no terminal known here");
  const char* cup = tigetstr("cup");
  const bool addressable = cup && cup != reinterpret_cast<const char*>(-1);
  del_curterm(cur_term);
  if (!addressable)
    throw std::runtime_error(std::string("TERM=") + term + " names a terminal that cannot move the cursor");
  const bool unicode = chooseLocale();
  g_restore.haveModes = tcgetattr(STDIN_FILENO, &g_restore.modes) == 0;
  g_term = newterm(nullptr, stdout, stdin);
  if (!g_term) throw std::runtime_error(std::string("TERM=") + term + " names no terminal known here");
  set_term(g_term);
  chooseGlyphs(unicode);
  set_escdelay(25);
  raw();  // Ctrl+C, Ctrl+Z and Ctrl+S are keys, so they cannot stop the program mid-write
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    colours_ = COLORS;
  }
  const char* kmous = tigetstr("kmous");
  mouseinterval(0);  // presses are reported at once, never held back to detect clicks
  g_restore.xtermMouse =
      mousemask(BUTTON1_PRESSED | BUTTON3_PRESSED | REPORT_MOUSE_POSITION, nullptr) != 0 && kmous &&
      kmous != reinterpret_cast<const char*>(-1) && std::string_view(kmous).rfind("\033[", 0) == 0;
  const char* ss = tigetstr("Ss");
  shapeCapable_ = ss && ss != reinterpret_cast<const char*>(-1);
  prepareRestoreBytes();
  g_restore.active = 1;
  installHooks();
  if (auto chosen = graphicsFromEnvironment())
    graphics_ = *chosen;
  else
    graphics_ = probeSixel() ? Graphics::Sixel : Graphics::Blocks;
  resized();
  if (g_restore.xtermMouse) send(kAllMotionOn);  // movement without a button held
}

TerminalScreen::~TerminalScreen() {
  restoreTerminal();
  removeHooks();
  if (g_term) {
    delscreen(g_term);
    g_term = nullptr;
  }
}

void TerminalScreen::restoreTerminal() {
  if (!g_restore.active || !g_term) return;
  g_restore.active = 0;
  curs_set(1);
  endwin();
  if (g_restore.xtermMouse) send(kMouseOff);
  const char* se = tigetstr("Se");
  if (se && se != reinterpret_cast<const char*>(-1)) send(se);
}

void TerminalScreen::redrawAll() {
  drawAll_ = true;
  clearok(curscr, TRUE);  // what the terminal shows is no longer what curses believes
}

bool TerminalScreen::inUse() { return g_restore.active && g_term; }

void TerminalScreen::resized() {
  int height = 0, width = 0;
  getmaxyx(stdscr, height, width);
  fits_ = height >= kScreenRows && width >= kScreenCols;
  top_ = fits_ ? (height - kScreenRows) / 2 : 0;
  left_ = fits_ ? (width - kScreenCols) / 2 : 0;
  werase(stdscr);
  if (fits_) {
    redrawAll();
    refresh();
    sendSixel();  // the terminal cleared the pixels with the rest, the cells keep the half blocks
  } else {
    drawNotice();
  }
}

void TerminalScreen::followTerminalSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return;
  if (!is_term_resized(ws.ws_row, ws.ws_col)) return;
  resize_term(ws.ws_row, ws.ws_col);
  resized();
}

void TerminalScreen::drawNotice() {
  int height = 0, width = 0;
  getmaxyx(stdscr, height, width);
  int first = std::max(0, height / 2 - 1);
  for (size_t i = 0; i < std::size(kNotice); ++i) {
    int len = static_cast<int>(kNotice[i].size());
    mvwaddnstr(stdscr, first + static_cast<int>(i), std::max(0, (width - len) / 2), kNotice[i].data(),
               std::min(len, width));
  }
  curs_set(0);
  shownShape_ = -1;
  wrefresh(stdscr);
}

void TerminalScreen::chooseGlyphs(bool unicode) {
  for (int c = 0; c < 256; ++c) {
    Glyph& g = glyphs_[static_cast<size_t>(c)];
    const auto code = static_cast<uint8_t>(c);
    const auto u = static_cast<wchar_t>(cp437ToUnicode(code));
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    if (unicode || (c >= 32 && c < 127)) {
      g = {u, A_NORMAL};
    } else if (c >= 0xB0 && c <= 0xDF) {
      // The terminal's own character, or curses' ASCII stand-in where it has none.
      const chtype acs = NCURSES_ACS(kAcsLetters[static_cast<size_t>(c - 0xB0)]);
      g = {static_cast<wchar_t>(acs & A_CHARTEXT), static_cast<attr_t>(acs & A_ALTCHARSET)};
    } else if (std::wcrtomb(bytes, u, &state) != static_cast<size_t>(-1) && wcwidth(u) == 1) {
      g = {u, A_NORMAL};
    } else {
      g = {static_cast<wchar_t>(cp437ToAscii(code)), A_NORMAL};
    }
  }
}

short TerminalScreen::pairFor(int fg, int bg) {
  if (colours_ < 16) fg &= 7;  // the bright half is drawn bold instead
  short& pair = pairs_[fg * 8 + bg];
  if (pair == 0 && nextPair_ < COLOR_PAIRS && nextPair_ < 32767) {
    short fore = static_cast<short>(kCursesColour[fg & 7] + (fg >= 8 ? 8 : 0));
    if (init_pair(nextPair_, fore, kCursesColour[bg]) == OK) pair = nextPair_++;
  }
  return pair;
}

void TerminalScreen::drawCell(int index) {
  const Cell c = cells_[index];
  const int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 0x07;
  attr_t attrs = (c.attr & 0x80) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (colours_ >= 8) {
    pair = pairFor(fg, bg);
    if (colours_ < 16 && fg >= 8) attrs |= A_BOLD;
  } else {
    // No colours: the monochrome adapter's reading of the attribute.
    if (bg != 0) attrs |= A_REVERSE;
    if (fg >= 8) attrs |= A_BOLD;
    if ((fg & 7) == 1 && bg == 0) attrs |= A_UNDERLINE;
  }
  const Glyph& glyph = glyphs_[c.ch];
  wchar_t text[2] = {glyph.ch, L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs | glyph.attrs, pair, nullptr);
  mvwadd_wch(stdscr, top_ + index / kScreenCols, left_ + index % kScreenCols, &cc);
}

void TerminalScreen::placeCursor() {
  int shape = cursorShape_ == CursorShape::Hidden ? 0 : cursorShape_ == CursorShape::Overwrite ? 1 : 2;
  if (shape != shownShape_) {
    if (shape == 0) {
      curs_set(0);
    } else if (shapeCapable_) {
      // Overwrite shows the PC's thin underline cursor, insert a block.
      send(tiparm(tigetstr("Ss"), shape == 1 ? 4 : 2));
      curs_set(1);
    } else if (curs_set(shape) == ERR) {
      curs_set(1);
    }
    shownShape_ = shape;
  }
  int row = std::clamp(cursorRow_, 1, kScreenRows), col = std::clamp(cursorCol_, 1, kScreenCols);
  wmove(stdscr, top_ + row - 1, left_ + col - 1);
}

void TerminalScreen::refresh() {
  if (!fits_ || !g_restore.active) return;
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) {
    if (drawAll_ || cells_[i] != sent_[i]) {
      drawCell(i);
      sent_[i] = cells_[i];
    }
  }
  drawAll_ = false;
  placeCursor();
  wrefresh(stdscr);
}

bool TerminalScreen::probeSixel() {
  // The answer is ESC [ ? Pn ; Pn ... c, where parameter 4 means sixel graphics. A terminal
  // that does not answer costs the wait once; keys typed meanwhile go back to the input.
  send("\033[c");
  std::string got;
  bool answered = false;
  for (int waited = 0; waited < 300 && !answered;) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) {
      waited += 50;
      continue;
    }
    char c;
    if (::read(STDIN_FILENO, &c, 1) != 1) break;
    got += c;
    size_t start = got.find("\033[?");
    answered = start != std::string::npos && c == 'c' && got.size() > start + 3;
  }
  size_t start = got.find("\033[?");
  std::string rest = start == std::string::npos ? got : got.substr(0, start);
  for (auto it = rest.rbegin(); it != rest.rend(); ++it) ungetch(static_cast<unsigned char>(*it));
  return answered && attributesOfferSixel(std::string_view(got).substr(start + 3, got.size() - start - 4));
}

void TerminalScreen::showFrame(const PixelSurface& frame, const PixelSurface* plain) {
  Screen::showFrame(frame, plain);
  refresh();
  sendSixel();
}

void TerminalScreen::sendSixel() {
  if (!frame_ || graphics_ != Graphics::Sixel || !fits_ || !g_restore.active) return;
  const PixelSurface& frame = *frame_;
  // The terminal's cell size in pixels, when it tells it; else a common 8 x 16.
  winsize ws{};
  int cellW = 8, cellH = 16;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0 && ws.ws_col > 0 &&
      ws.ws_row > 0) {
    cellW = std::max(1, ws.ws_xpixel / ws.ws_col);
    cellH = std::max(1, ws.ws_ypixel / ws.ws_row);
  }
  // One row short of the screen: a picture that reached the terminal's last line would scroll it.
  std::string image = encodeSixel(scaleFrame(frame, kScreenCols * cellW, (kScreenRows - 1) * cellH));
  if (image.empty()) return;
  send("\033[" + std::to_string(top_ + 1) + ";" + std::to_string(left_ + 1) + "H");
  send(image);
}

void TerminalScreen::clearFrame() {
  Screen::clearFrame();
  redrawAll();  // clears the terminal, the pixels with it
}

void TerminalScreen::beep() {
  if (g_restore.active) ::beep();
}

bool TerminalScreen::cellAt(int line, int column, int& row, int& col) const {
  if (!fits_) return false;
  int r = line - top_ + 1, c = column - left_ + 1;
  if (r < 1 || r > kScreenRows || c < 1 || c > kScreenCols) return false;
  row = r, col = c;
  return true;
}

}  // namespace pn
