#include <chrono>

#include "ui/help.h"
#include "ui/ui.h"

namespace pn {

InputEvent Ui::nextEvent() {
  for (;;) {
    InputEvent ev;
    try {
      ev = keyboard_.next();
    } catch (const ScriptEnded&) {
      keysEnded_ = true;
      throw;
    }
    if (ev.kind == InputEvent::Kind::Key) ++keysRead_;
    if (ev.kind != InputEvent::Kind::Key || ev.key != key::CtrlC || askingToEnd_) return ev;
    askingToEnd_ = true;
    int current = 2;
    const int answer = choiceBox("End the program?", "Yes!No", 4, current,
                                 help_topic::toolkit(help_topic::EndProgram));
    askingToEnd_ = false;
    if (answer == 1) throw EndRequested{};
    screen_.refresh();
  }
}

// A terminal tells where the pointer is, so a click acts on what is under it and nowhere else;
// moving the pointer by rows is not taken for Down and Up (the highlight would leave the row the
// pointer is on), nor a button anywhere for Enter.
UiKey Ui::readKey(MouseUse mouse) {
  for (;;) {
    screen_.refresh();
    InputEvent ev = nextEvent();
    switch (ev.kind) {
      case InputEvent::Kind::Key:
        return UiKey{ev.key};
      case InputEvent::Kind::Click:
        if (mouse != MouseUse::Keys) return UiKey{key::None, true, ev.row, ev.col};
        break;
      case InputEvent::Kind::RightClick:
        if (mouse == MouseUse::Pointing) return UiKey{key::Esc};
        break;
      case InputEvent::Kind::Move:
        break;
    }
  }
}

bool Ui::pause(double seconds) {
  using Clock = std::chrono::steady_clock;
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  screen_.refresh();
  for (;;) {
    // Measured against a fixed end, so mouse moves cannot stretch the pause.
    double left = std::chrono::duration<double>(until - Clock::now()).count();
    auto ev = keyboard_.waitFor(left > 0 ? left : 0);
    if (!ev) return false;
    if (ev->kind != InputEvent::Kind::Move) return true;  // moving the mouse is not a key
    if (left <= 0) return false;
  }
}

// A terminal has no speaker tunes: every signal is one bell.
void Ui::signal(int n) {
  if (n >= 1 && n <= 10) screen_.beep();
}

void Ui::help(int topic) {
  if (help_) help_(topic);
}

void Ui::questionHelp(QuestionHelp help, int general) {
  if (help.topic <= 0) {
    toolkitHelp(general);
  } else if (help.context == nullptr) {
    this->help(help.topic);
  } else {
    // The help hook looks the context up in the league state, so it is swapped for the call and
    // then put back.
    const std::string context = league_.helpContext;
    league_.helpContext = help.context;
    this->help(help.topic);
    league_.helpContext = context;
  }
}

void Ui::toolkitHelp(int topic) { questionHelp({topic, "TOOLKIT"}, topic); }

}  // namespace pn
