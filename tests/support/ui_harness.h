#pragma once
// A Ui over a headless screen, driven by key scripts, with golden-file comparison of the screen.
// Golden files live in tests/screens/golden/; PENNANTRY_UPDATE_GOLDEN=1 writes missing or changed
// ones for review instead of failing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <algorithm>

#include "league/league_state.h"
#include "platform/cp437.h"
#include "platform/script_keyboard.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace pn::test {

// A keyboard whose script can be replaced between steps of a test.
class SwitchKeyboard : public Keyboard {
 public:
  void load(const std::string& script, std::function<void()> onDump = {}) {
    std::deque<ScriptItem> items;
    std::string error;
    if (!parseKeyScript(script, items, error)) ADD_FAILURE() << "key script: " << error;
    keys_ = std::make_unique<ScriptKeyboard>(std::move(items));
    if (onDump) keys_->onDump(std::move(onDump));
  }
  // Called at every key read (not at the polls for typed-ahead keys), before the key is taken:
  // the screen then shows what waits for it.
  void onRead(std::function<void()> f) { onRead_ = std::move(f); }
  InputEvent next() override {
    if (onRead_) onRead_();
    return keys_->next();
  }
  std::optional<InputEvent> poll() override { return keys_->poll(); }
  std::optional<InputEvent> waitFor(double s) override { return keys_->waitFor(s); }
  bool empty() const { return keys_->empty(); }

 private:
  std::unique_ptr<ScriptKeyboard> keys_ = std::make_unique<ScriptKeyboard>(std::deque<ScriptItem>{});
  std::function<void()> onRead_;
};

struct UiHarness {
  HeadlessScreen screen;
  SwitchKeyboard keyboard;
  FakeSystem system;
  LeagueState league;
  Ui ui{screen, keyboard, system, league};
  std::vector<std::string> dumps;    // the screen's text at every <Dump> of the script
  std::vector<HeadlessScreen> shots;  // and its cells

  explicit UiHarness(const std::string& script = "") {
    league.leagueName = "Sample League";
    league.monitorType = "3";
    ui.chooseScheme(league.monitorType);
    keys(script);
  }
  // Replaces the keys still to come.
  void keys(const std::string& script) {
    keyboard.load(script, [this] {
      dumps.push_back(screen.dump());
      shots.push_back(screen);
    });
  }
  bool keysUsed() const { return keyboard.empty(); }

  std::string row(int r) const { return screen.rowText(r); }
  uint8_t attr(int r, int c) const { return screen.cell(r, c).attr; }
  uint8_t ch(int r, int c) const { return screen.cell(r, c).ch; }
  // Screen text of columns from..to of a row, UTF-8.
  std::string text(int r, int from, int to) const {
    std::string out;
    for (int c = from; c <= to; ++c) out += cp437ToUtf8(screen.cell(r, c).ch);
    return out;
  }

  // Compares the whole screen with golden/<name>.txt (25 rows as the screen dump writes them).
  void expectGolden(const std::string& name) const { expectGolden(name, screen.dump()); }
  // Compares a screen dump taken earlier (dumps[i]).
  static void expectGolden(const std::string& name, const std::string& actual) {
    expectGoldenText("screens", name, actual);
  }

  // The rows of a dump.
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
};

}  // namespace pn::test
