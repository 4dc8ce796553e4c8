#pragma once
// The screen on the user's terminal (ncursesw). The cells stay CP437 codes and DOS attribute
// bytes; only here do they become the terminal's characters, colours and blink: Unicode in a
// UTF-8 locale; elsewhere the lines, shades and blocks of the terminal's alternate character
// set, the other characters in the locale's set where it has them, else in a close ASCII form. The 80 x 25 screen
// sits centred in a larger terminal; a smaller one shows a notice until it is made large enough.
#include <array>
#include <string_view>

#include "platform/screen.h"

namespace pn {

// Whether the parameters of a terminal's primary device attributes answer (ESC [ ? ... c) name
// sixel graphics, attribute 4: "62;4;22" does, "1;2" and "64;14" do not.
bool attributesOfferSixel(std::string_view parameters);

class TerminalScreen : public Screen {
 public:
  // Takes the terminal over: alternate screen (so the user's own contents come back at the end),
  // raw keys, mouse reports. Throws std::runtime_error when standard input and output are not a
  // terminal, TERM is unset, names no terminal known or one that cannot move the cursor
  // (TERM=dumb). Only one may exist at a time.
  TerminalScreen();
  // Gives the terminal back as it was found.
  ~TerminalScreen() override;
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Sends the cells changed since the last refresh, then the cursor's place and shape.
  void refresh() override;
  void beep() override;
  // With sixel graphics the frame is drawn in pixels over rows 1 to 24 of the screen, scaled to
  // the terminal's cell size; the cells beneath hold its half-block picture.
  void showFrame(const PixelSurface& frame, const PixelSurface* plain = nullptr) override;
  void clearFrame() override;

  // The screen cell (1-based) under terminal position (line, column), 0-based as the terminal
  // counts; false outside the 80 x 25 area or while the notice is up.
  bool cellAt(int line, int column, int& row, int& col) const;
  bool fits() const { return fits_; }
  // False once the terminal has been given back.
  static bool inUse();
  // The terminal changed size: places the screen again and draws it whole, a frame shown in
  // pixels again (or the notice).
  void resized();
  // Asks the terminal for its size and follows a change that curses has not reported (its
  // resize signal is missed when it comes between two reads).
  void followTerminalSize();
  // Draws every cell on the next refresh, after something else has written to the terminal.
  void redrawAll();

  // Puts the terminal back as it was found; safe to call more than once. Also run at exit,
  // from std::terminate and on SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT and fatal faults.
  static void restoreTerminal();

 private:
  // Asks the terminal (primary device attributes, a short wait) whether it shows sixels.
  bool probeSixel();
  // The terminal's character for each CP437 code (the locale's and the terminal's sets known).
  void chooseGlyphs(bool unicode);
  void drawCell(int index);
  void drawNotice();
  // The frame shown, in pixels over its half-block cells, when the terminal shows sixels.
  void sendSixel();
  void placeCursor();
  short pairFor(int fg, int bg);

  struct Glyph {
    wchar_t ch = L' ';
    unsigned int attrs = 0;  // the alternate character set, or nothing
  };
  std::array<Glyph, 256> glyphs_{};
  std::array<Cell, kScreenRows * kScreenCols> sent_{};
  bool drawAll_ = true;
  bool fits_ = false;
  int top_ = 0, left_ = 0;  // terminal position of cell (1, 1)
  int colours_ = 0;         // colours the terminal has (0: none)
  std::array<short, 16 * 8> pairs_{};  // colour pair of (fg, bg), 0 while unallocated
  short nextPair_ = 1;
  int shownShape_ = -1;  // the cursor shape last sent
  bool shapeCapable_ = false;  // the terminal sets the cursor's shape (DECSCUSR)
};

}  // namespace pn
