// The terminal backend on a pseudo-terminal: a child process runs TerminalScreen and
// TerminalKeyboard as the program would; the test types into the terminal, reads what was drawn
// and what the child read, and checks the terminal is given back.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/terminal_keyboard.h"
#include "platform/pixel_surface.h"
#include "platform/terminal_screen.h"
#include "support/test_support.h"

namespace pn {
namespace {
using namespace std::chrono_literals;
constexpr auto kPatience = 10s;  // generous: only a hung child waits this long

using Environment = std::vector<std::pair<std::string, std::string>>;

// The child: draws a frame, then reports every event it reads, one line each, until 'q'; 'w'
// also writes an X on the screen, 'f' shows a pixel frame.
[[noreturn]] void runChild(int report, const Environment& environment) {
  for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
  auto say = [&](const std::string& s) { (void)!write(report, s.data(), s.size()); };
  int status = 0;
  try {
    TerminalScreen screen;
    TerminalKeyboard keyboard(screen);
    screen.fill(1, 1, 25, 80, 177, 0x17);
    screen.write(1, 1, "\xc9\xcd\xbb", 0x1F);
    screen.write(12, 30, "Pennantry \x82", 0x4E);
    screen.write(20, 30, "[\xab\xf2\x18\x1a]", 0x1F);  // half, at least, arrows up and right
    // Only the characters follow the locale: numbers keep their decimal point.
    say(std::strtod("2.5", nullptr) == 2.5 ? "ready\n" : "numbers follow the locale's decimal comma\n");
    for (;;) {
      InputEvent ev = keyboard.next();
      char line[80];
      std::snprintf(line, sizeof line, "%d %d %d %d %d\n", static_cast<int>(ev.kind), ev.key.code,
                    ev.key.ext ? 1 : 0, ev.row, ev.col);
      say(line);
      if (ev.key == Key{'w'}) screen.put(5, 5, 'X', 0x1F);
      if (ev.key == Key{'f'}) {
        PixelSurface frame(64, 48, egaPalette());
        frame.fillBox(0, 0, 63, 10, 14);
        screen.showFrame(frame);
      }
      if (ev.key == Key{'q'}) break;
    }
  } catch (const std::exception& e) {
    say(std::string("error ") + e.what() + "\n");
    status = 3;
  }
  _exit(status);
}

class TerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    winsize size{30, 100, 0, 0};  // larger than the screen: it is drawn centred
    int slave = -1;
    ASSERT_EQ(openpty(&master_, &slave, nullptr, nullptr, &size), 0);
    // The modes are read before the child exists: read after the fork, they could already be
    // the child's raw modes.
    ASSERT_EQ(tcgetattr(master_, &modesBefore_), 0);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      close(pipeFds[0]);
      close(master_);
      if (login_tty(slave) != 0) _exit(4);
      runChild(pipeFds[1], environment());
    }
    close(slave);
    close(pipeFds[1]);
    report_ = pipeFds[0];
    reader_ = std::thread([this] { readOutput(); });
    std::string first = nextReport();
    if (first.rfind("error", 0) == 0) GTEST_SKIP() << "no terminal here: " << first;
    ASSERT_EQ(first, "ready");
  }

  // The child's TERM and locale.
  virtual Environment environment() const { return {{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}}; }

  void TearDown() override {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable()) {
      close(master_);
      reader_.join();
    }
    if (report_ >= 0) close(report_);
  }

  void readOutput() {
    char buf[4096];
    for (;;) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      std::lock_guard lock(mutex_);
      output_.append(buf, static_cast<size_t>(n));
      changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

  // Waits until the terminal has shown `text` after byte `from` of its output; where it starts.
  size_t waitForOutput(const std::string& text, size_t from = 0) {
    std::unique_lock lock(mutex_);
    size_t at = std::string::npos;
    changed_.wait_for(lock, kPatience, [&] {
      at = output_.find(text, from);
      return at != std::string::npos || closed_;
    });
    return at;
  }
  // Everything the terminal was sent, once the child has closed it.
  std::string finalOutput() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kPatience, [&] { return closed_; });
    return output_;
  }
  size_t outputSize() {
    std::lock_guard lock(mutex_);
    return output_.size();
  }
  std::string output() {
    std::lock_guard lock(mutex_);
    return output_;
  }

  // The child's next report line (empty when none came).
  std::string nextReport() {
    std::string line;
    char ch;
    pollfd pfd{report_, POLLIN, 0};
    while (poll(&pfd, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())) > 0 &&
           read(report_, &ch, 1) == 1) {
      if (ch == '\n') return line;
      line += ch;
    }
    return line;
  }

  void type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  // Waits until the child has read everything typed: for keys that report nothing, before
  // something else (a resize) that must come after them.
  void waitTypedRead() {
    int slave = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    const auto until = std::chrono::steady_clock::now() + kPatience;
    int waiting = 0;
    while (ioctl(slave, FIONREAD, &waiting) == 0 && waiting > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(1ms);
    close(slave);
    EXPECT_EQ(waiting, 0);
  }

  // Types the bytes of one key and returns what the child read.
  std::string event(const std::string& bytes) {
    type(bytes);
    return nextReport();
  }

  int waitChild() {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    return status;
  }

  void expectModesRestored() {
    termios after{};
    ASSERT_EQ(tcgetattr(master_, &after), 0);
    EXPECT_EQ(after.c_lflag, modesBefore_.c_lflag);
    EXPECT_EQ(after.c_iflag, modesBefore_.c_iflag);
    EXPECT_EQ(after.c_oflag, modesBefore_.c_oflag);
  }

  pid_t pid_ = -1;
  int master_ = -1, report_ = -1;
  bool reaped_ = false;
  termios modesBefore_{};
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string output_;
  bool closed_ = false;
};

TEST_F(TerminalTest, DrawsTheCellsAsUnicodeInColourThenOnlyWhatChanged) {
  EXPECT_NE(waitForOutput("\x1b[?1049h"), std::string::npos);  // the user's screen is kept aside
  EXPECT_NE(waitForOutput("\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"), std::string::npos);  // the frame
  EXPECT_NE(waitForOutput("Pennantry \xc3\xa9"), std::string::npos);
  EXPECT_NE(waitForOutput("\xe2\x96\x92"), std::string::npos);  // background shade
  EXPECT_NE(waitForOutput("\x1b[93m"), std::string::npos);      // bright yellow, not brown
  EXPECT_NE(waitForOutput("\x1b[41m"), std::string::npos);      // red background
  EXPECT_EQ(event("w"), "0 119 0 0 0");
  size_t x = waitForOutput("X", waitForOutput("Pennantry"));
  ASSERT_NE(x, std::string::npos);
  // Only the cell is sent: no shade of the background between the first drawing and the X.
  size_t lastShade = output().rfind("\xe2\x96\x92");
  EXPECT_LT(lastShade, x);
  EXPECT_LT(x - lastShade, 100u);
  EXPECT_EQ(event("q"), "0 113 0 0 0");
}

TEST_F(TerminalTest, KeysArriveInTheSystemsCodes) {
  struct Case {
    const char* bytes;
    const char* read;  // kind code ext row col
  } cases[] = {
      {"\x1bOP", "0 59 1 0 0"},        // F1 as terminfo knows it
      {"\x1b[21~", "0 68 1 0 0"},      // F10
      {"\x1b[1;2P", "0 84 1 0 0"},     // Shift+F1
      {"\x1b[A", "0 72 1 0 0"},        // Up
      {"\x1b[6~", "0 81 1 0 0"},       // PgDn
      {"\x1b[2~", "0 82 1 0 0"},       // Ins
      {"\x1b[3~", "0 83 1 0 0"},       // Del
      {"\x1b[[A", "0 59 1 0 0"},       // F1 of the Linux console: not in this terminfo
      {"\x1b[25~", "0 84 1 0 0"},      // Shift+F1 as F13
      {"\x1b", "0 27 0 0 0"},          // a lone Esc
      {"\r", "0 13 0 0 0"},
      {"\x7f", "0 8 0 0 0"},
      {"\t", "0 9 0 0 0"},
      {"H", "0 72 0 0 0"},             // the letter, not Up
      {"\xc3\xa9", "0 130 0 0 0"},     // UTF-8 back to CP437
      {"\x03", "0 3 0 0 0"},           // Ctrl+C is a key, not a way out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(event(c.bytes), c.read);
  }
  // Keys the system has none for are dropped: the next key read is the one after them.
  type("\x1b[1;5A");
  EXPECT_EQ(event("z"), "0 122 0 0 0");
  EXPECT_EQ(event("q"), "0 113 0 0 0");
  EXPECT_EQ(waitChild(), 0);
  EXPECT_NE(waitForOutput("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(waitForOutput("\x1b[?1003l"), std::string::npos);
  expectModesRestored();
}

TEST_F(TerminalTest, MousePositionsAreScreenCells) {
  // 100 x 30 terminal: the screen starts at line 3, column 11 (1-based), as the terminal counts.
  EXPECT_EQ(event("\x1b[<0;11;3M"), "1 0 0 1 1");     // left press on cell (1, 1)
  type("\x1b[<0;11;3m");                               // its release is no event
  EXPECT_EQ(event("\x1b[<35;90;27M"), "3 0 0 25 80");  // movement onto the last cell
  type("\x1b[<35;90;27M");                             // within the same cell: nothing
  type("\x1b[<0;5;5M");                                // outside the screen: nothing
  EXPECT_EQ(event("\x1b[<2;40;14M"), "2 0 0 12 30");   // right press
  EXPECT_EQ(event("q"), "0 113 0 0 0");
}

TEST_F(TerminalTest, SmallTerminalShowsANoticeAndDropsKeysUntilResized) {
  size_t start = outputSize();
  winsize small{20, 70, 0, 0};
  ioctl(master_, TIOCSWINSZ, &small);
  size_t notice = waitForOutput("Please enlarge the terminal", start);
  ASSERT_NE(notice, std::string::npos);
  type("a");
  waitTypedRead();  // read while the terminal is small; it would count were the resize first
  winsize big{25, 80, 0, 0};
  ioctl(master_, TIOCSWINSZ, &big);
  ASSERT_NE(waitForOutput("Pennantry", notice), std::string::npos);  // drawn whole again
  EXPECT_EQ(event("b"), "0 98 0 0 0");
  // Now at 80 x 25 the screen starts at the terminal's first cell.
  EXPECT_EQ(event("\x1b[<0;1;1M"), "1 0 0 1 1");
  EXPECT_EQ(event("q"), "0 113 0 0 0");
}

// Locales compiled for the tests into a folder of their own (LOCPATH), so no system locale has
// to exist but C.UTF-8. Empty when localedef (the locales package) cannot make it.
std::string testLocale(const std::string& source, const std::string& charmap) {
  static const test::TempDir made;
  static const std::string folder = made.str();
  const std::string name = source + "." + charmap;
  const std::string path = folder + "/" + name;
  if (folder.empty()) return "";
  if (access(path.c_str(), F_OK) != 0 &&
      std::system(("localedef -i " + source + " -f " + charmap + " " + path + " >/dev/null 2>&1").c_str()) < 0)
    return "";
  return access((path + "/LC_CTYPE").c_str(), F_OK) == 0 ? folder : "";
}

// The bytes the screen is written in under each locale and TERM: Unicode in a UTF-8 locale;
// elsewhere the lines and shades in the terminal's alternate character set, the rest in the
// locale's own set or, where it lacks a character, its close ASCII form.
struct CharsetCase {
  const char* name;
  const char* term;
  const char* locale;   // LC_ALL
  const char* source;   // the locale's source and charmap when it must be compiled, else null
  const char* charmap;
  std::vector<std::string> shown;  // byte runs the terminal receives
  std::string highBytes;           // the only bytes above 0x7F it may receive ("*": any)
  const char* typedE;              // how the terminal sends "é", or null
};

void PrintTo(const CharsetCase& c, std::ostream* out) { *out << c.name; }

class TerminalCharsetTest : public TerminalTest, public testing::WithParamInterface<CharsetCase> {
 protected:
  void SetUp() override {
    const CharsetCase& c = GetParam();
    if (c.source) {
      locales_ = testLocale(c.source, c.charmap);
      if (locales_.empty()) GTEST_SKIP() << "cannot make the locale " << c.locale;
    }
    TerminalTest::SetUp();
  }
  Environment environment() const override {
    const CharsetCase& c = GetParam();
    Environment e{{"TERM", c.term}, {"LC_ALL", c.locale}, {"PENNANTRY_GRAPHICS", "blocks"}};
    if (!locales_.empty()) e.emplace_back("LOCPATH", locales_);
    return e;
  }
  std::string locales_;
};

// The terminal's output without its colour changes (ESC [ ... m), which come between any two
// cells of other colours.
std::string withoutColours(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t end = bytes.find_first_not_of("0123456789;", i + 2);
      if (end != std::string::npos && bytes[end] == 'm') {
        i = end;
        continue;
      }
    }
    out += bytes[i];
  }
  return out;
}

TEST_P(TerminalCharsetTest, WritesTheScreenInTheLocalesCharacterSet) {
  const CharsetCase& c = GetParam();
  if (c.typedE) {
    EXPECT_EQ(event(c.typedE), "0 130 0 0 0");  // typed in the locale's set too
  }
  EXPECT_EQ(event("q"), "0 113 0 0 0");
  EXPECT_EQ(waitChild(), 0);
  const std::string shown = withoutColours(finalOutput());
  for (const std::string& run : c.shown)
    EXPECT_NE(shown.find(run), std::string::npos) << testing::PrintToString(run) << " in\n"
                                                  << testing::PrintToString(shown);
  if (c.highBytes == "*") return;
  std::string unexpected;
  for (char b : shown)
    if (static_cast<unsigned char>(b) > 0x7F && c.highBytes.find(b) == std::string::npos) unexpected += b;
  EXPECT_EQ(unexpected, "");
}

const std::string kUtf8Frame = "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97";  // ╔═╗
const std::string kUtf8Row20 = "[\xc2\xbd\xe2\x89\xa5\xe2\x86\x91\xe2\x86\x92]";  // [½≥↑→]

INSTANTIATE_TEST_SUITE_P(
    LocalesAndTerms, TerminalCharsetTest,
    testing::Values(
        CharsetCase{"Utf8Xterm", "xterm-256color", "C.UTF-8", nullptr, nullptr,
                    {kUtf8Frame, "Pennantry \xc3\xa9", kUtf8Row20}, "*", "\xc3\xa9"},
        CharsetCase{"Latin1Xterm", "xterm", "en_US.ISO-8859-1", "en_US", "ISO-8859-1",
                    {"\x1b(0lqk", "\x1b(0a", "Pennantry \xe9", "[\xbd>^>]"}, "\xe9\xbd", "\xe9"},
        CharsetCase{"Utf8German", "xterm", "de_DE.UTF-8", "de_DE", "UTF-8",
                    {kUtf8Frame, "Pennantry \xc3\xa9", kUtf8Row20}, "*", "\xc3\xa9"},
        CharsetCase{"CXterm", "xterm", "C", nullptr, nullptr, {"\x1b(0lqk", "\x1b(0a", "Pennantry e", "[%>^>]"}, "", nullptr},
        CharsetCase{"PosixVt100", "vt100", "POSIX", nullptr, nullptr, {"\x0elqk", "\x0e" "a", "Pennantry e", "[%>^>]"}, "",
                    nullptr},
        CharsetCase{"CLinuxConsole", "linux", "C", nullptr, nullptr, {"\x0elqk", "\x0e" "a", "Pennantry e", "[%>^>]"}, "",
                    nullptr},
        CharsetCase{"Utf8LinuxConsole", "linux", "C.UTF-8", nullptr, nullptr, {kUtf8Frame, kUtf8Row20}, "*",
                    nullptr}),
    [](const testing::TestParamInfo<CharsetCase>& info) { return std::string(info.param.name); });

// A terminal that cannot place the cursor is refused as an unknown or unset one is.
TEST(TerminalRefusal, TermDumbUnknownOrUnsetIsRefusedInOneLine) {
  struct Case {
    const char* term;  // null: unset
    const char* says;
  } cases[] = {{"dumb", "error TERM=dumb names a terminal that cannot move the cursor"},
               {"no-such-terminal", "error TERM=no-such-terminal names no terminal known here"},
               {"", "error TERM is not set"},
               {nullptr, "error TERM is not set"}};
  for (const Case& c : cases) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    int master = -1;
    winsize size{25, 80, 0, 0};
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(pipeFds[0]);
      if (c.term)
        setenv("TERM", c.term, 1);
      else
        unsetenv("TERM");
      setenv("PENNANTRY_GRAPHICS", "blocks", 1);
      std::string line = "constructed\n";
      try {
        TerminalScreen screen;
      } catch (const std::exception& e) {
        line = std::string("error ") + e.what() + "\n";
      }
      (void)!write(pipeFds[1], line.data(), line.size());
      _exit(TerminalScreen::inUse() ? 1 : 0);
    }
    close(pipeFds[1]);
    std::string report, shown;
    std::thread drain([&] {
      char more[4096];
      for (ssize_t n; (n = read(master, more, sizeof more)) > 0;) shown.append(more, static_cast<size_t>(n));
    });
    char ch;
    pollfd p{pipeFds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0 && read(pipeFds[0], &ch, 1) == 1 && ch != '\n') report += ch;
    int status = 0;
    waitpid(pid, &status, 0);
    drain.join();
    close(master);
    close(pipeFds[0]);
    EXPECT_EQ(report, c.says) << (c.term ? c.term : "(unset)");
    EXPECT_EQ(shown, "") << "a refused terminal is sent nothing";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the terminal was left taken over";
  }
}

class TerminalSixelTest : public TerminalTest {
 protected:
  Environment environment() const override {
    Environment e = TerminalTest::environment();
    e.emplace_back("PENNANTRY_GRAPHICS", "sixel");
    return e;
  }
};

// The terminal clears its pixels with everything else when it is resized: the frame comes back
// in pixels where the screen now sits, not only in its half blocks.
TEST_F(TerminalSixelTest, AFrameInPixelsIsDrawnInPixelsAgainAfterAResize) {
  EXPECT_EQ(event("f"), "0 102 0 0 0");
  ASSERT_NE(waitForOutput("\x1b[3;11H\x1bP"), std::string::npos);  // 100 x 30: from line 3, column 11
  size_t start = outputSize();
  winsize bigger{40, 120, 0, 0};
  ioctl(master_, TIOCSWINSZ, &bigger);
  EXPECT_NE(waitForOutput("\x1b[8;21H\x1bP", start), std::string::npos);
  start = outputSize();
  winsize small{20, 70, 0, 0};
  ioctl(master_, TIOCSWINSZ, &small);
  const size_t notice = waitForOutput("Please enlarge the terminal", start);
  ASSERT_NE(notice, std::string::npos);
  EXPECT_EQ(output().find("\x1bP", start), std::string::npos);  // no picture over the notice
  winsize exact{25, 80, 0, 0};
  ioctl(master_, TIOCSWINSZ, &exact);
  EXPECT_NE(waitForOutput("\x1b[1;1H\x1bP", notice), std::string::npos);
  EXPECT_EQ(event("q"), "0 113 0 0 0");
}

TEST(TerminalGraphics, DeviceAttributesNameSixel) {
  struct Case {
    const char* parameters;
    bool sixel;
  } cases[] = {{"62;4;22", true}, {"4", true}, {"64;1;2;6;9;15;18;21;22;4", true},
               {"1;2", false}, {"64;14;44", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(attributesOfferSixel(c.parameters), c.sixel) << c.parameters;
}

// The start-up question to the terminal on a pseudo-terminal: the answer chooses sixel, and a
// key typed before the answer still reaches the program.
TEST(TerminalGraphics, TheTerminalsAnswerChoosesSixel) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  int master = -1, slave = -1;
  winsize size{25, 80, 0, 0};
  // The key and the answer wait in the input before the program starts: answered only after the
  // question was seen, they could come later than the program waits under a loaded machine. Raw
  // modes from the start keep them from being echoed or held as a line.
  termios raw{};
  cfmakeraw(&raw);
  ASSERT_EQ(openpty(&master, &slave, nullptr, &raw, &size), 0);
  const std::string answer = "k\x1b[?62;4;22c";
  ASSERT_EQ(write(master, answer.data(), answer.size()), ssize_t(answer.size()));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipeFds[0]);
    close(master);
    if (login_tty(slave) != 0) _exit(4);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("PENNANTRY_GRAPHICS");
    std::string line;
    try {
      TerminalScreen screen;
      TerminalKeyboard keyboard(screen);
      line = std::to_string(static_cast<int>(screen.graphics())) + " " +
             std::to_string(keyboard.next().key.code) + "\n";
      PixelSurface frame(64, 48, egaPalette());
      frame.fillBox(0, 0, 63, 10, 14);
      screen.showFrame(frame);
    } catch (const std::exception& e) {
      line = std::string("error ") + e.what() + "\n";
    }
    (void)!write(pipeFds[1], line.data(), line.size());
    _exit(0);
  }
  close(slave);
  close(pipeFds[1]);
  std::string report, shown;
  std::thread drain([&] {
    char more[4096];
    for (ssize_t n; (n = read(master, more, sizeof more)) > 0;) shown.append(more, static_cast<size_t>(n));
  });
  char ch;
  pollfd p{pipeFds[0], POLLIN, 0};
  while (poll(&p, 1, 10000) > 0 && read(pipeFds[0], &ch, 1) == 1 && ch != '\n') report += ch;
  waitpid(pid, nullptr, 0);
  drain.join();  // the terminal closes with the child
  close(master);
  close(pipeFds[0]);
  if (report.rfind("error", 0) == 0) GTEST_SKIP() << report;
  EXPECT_NE(shown.find("\x1b[c"), std::string::npos);  // the question was asked
  EXPECT_EQ(report, std::to_string(static_cast<int>(Graphics::Sixel)) + " 107");
  // The frame went out as a sixel picture at the screen's first cell, its yellow in the palette.
  const size_t at = shown.find("\x1b[1;1H\x1bP");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(shown.find("#14;2;100;100;33", at), std::string::npos);
  EXPECT_NE(shown.find("\x1b\\", at), std::string::npos);
}

class TerminalSignalTest : public TerminalTest, public testing::WithParamInterface<int> {};

TEST_P(TerminalSignalTest, GivesTheTerminalBackAndEndsAsTheSignalSays) {
  const int sig = GetParam();
  ASSERT_NE(waitForOutput("Pennantry"), std::string::npos);
  kill(pid_, sig);
  int status = waitChild();
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), sig);
  EXPECT_NE(waitForOutput("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(waitForOutput("\x1b[?1003l"), std::string::npos);
  expectModesRestored();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignalTest, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace pn
