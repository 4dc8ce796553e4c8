// The real terminal backend in tmux: the main menu is drawn, F1 shows help, X ends the program and
// the terminal comes back with what it showed before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace pn {
namespace {

std::string capture(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

class Tmux {
 public:
  // A server of its own: no other session's server, its options or its end can touch the test.
  explicit Tmux(std::string name) : name_(std::move(name)), tmux_("tmux -L " + name_ + " -f /dev/null ") {}
  ~Tmux() { std::system((tmux_ + "kill-server 2>/dev/null").c_str()); }
  bool start(const std::string& dir) {
    return std::system((tmux_ + "new-session -d -s " + name_ + " -x 100 -y 30 -c " + dir +
                        " 'env -i PATH=/usr/bin:/bin HOME=/tmp TERM=xterm-256color LANG=C.UTF-8 bash --norc --noprofile'")
                           .c_str()) == 0;
  }
  void keys(const std::string& k) { std::system((tmux_ + "send-keys -t " + name_ + " " + k).c_str()); }
  std::string pane() { return capture(tmux_ + "capture-pane -p -t " + name_); }
  // Waits until the pane shows the text (or gives up after a while).
  bool waitFor(const std::string& text, bool present = true) {
    for (int i = 0; i < 200; ++i) {
      if ((pane().find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string name_, tmux_;
};

TEST(Tmux, MainMenuHelpAndEndRestoreTheTerminal) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  test::TempDir dir;
  const std::string bin = PENNANTRY_BINARY;
  ASSERT_EQ(std::system((bin + " --new-league " + dir.file("league") + " >/dev/null").c_str()), 0);

  Tmux t("pennantry-test-" + std::to_string(::getpid()));
  ASSERT_TRUE(t.start(dir.str()));
  t.keys("'echo BEFORE-THE-PROGRAM' Enter");
  ASSERT_TRUE(t.waitFor("BEFORE-THE-PROGRAM\n"));
  t.keys("'PENNANTRY_NOW=1994-04-04T10:30:00 " + bin + " --dir league' Enter");
  ASSERT_TRUE(t.waitFor("The PNX Will Now Create Your Roster")) << t.pane();
  t.keys("F10");
  ASSERT_TRUE(t.waitFor("Select Option")) << t.pane();
  std::string menu = t.pane();
  EXPECT_NE(menu.find("║ Monday April 4, 1994"), std::string::npos) << menu;
  EXPECT_NE(menu.find("A  League Set Up"), std::string::npos);
  EXPECT_NE(menu.find("F2=Change Week"), std::string::npos);
  EXPECT_EQ(menu.find("BEFORE-THE-PROGRAM"), std::string::npos);  // the program has the screen

  t.keys("F1");
  ASSERT_TRUE(t.waitFor("│ Help")) << t.pane();
  EXPECT_NE(t.pane().find("Defines your league before and during"), std::string::npos);
  t.keys("Escape");
  ASSERT_TRUE(t.waitFor("│ Help", false)) << t.pane();

  t.keys("X");
  t.keys("Enter");
  ASSERT_TRUE(t.waitFor("Select Option", false)) << t.pane();
  std::string after = t.pane();
  EXPECT_NE(after.find("BEFORE-THE-PROGRAM"), std::string::npos) << after;
  EXPECT_EQ(after.find("MAIN MENU"), std::string::npos) << after;
}

}  // namespace
}  // namespace pn
