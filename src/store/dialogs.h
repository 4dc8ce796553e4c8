#pragma once
// What the store and the league's long passes need to show. The ui implements it; the layers below
// the ui only call it.
#include <string>

namespace pn {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Error box kinds: 1 "- ERROR -" (two seconds), 2 "Error - Press 'F10' To Continue",
  // 3 "- Warning - Press 'F10' To Continue". Lines are separated by "!".
  virtual void errorBox(const std::string& text, int kind) = 0;
  // Choice box; returns the chosen number (1 = first) or 0 for Esc.
  virtual int choiceBox(const std::string& title, const std::string& choices, int colourSet,
                        int current) = 0;
  // Counter window of a long pass; returns its window handle.
  virtual int counterWindow(const std::string& title, const std::string& label, int width,
                            int colourSet, bool abortable) = 0;
  virtual void showCounter(int handle, const std::string& value) = 0;
  virtual int progressWindow(const std::string& title, int colourSet, bool abortable) = 0;
  virtual void advanceProgress(int handle, long total, long done) = 0;
  // A message box (a busy window) that stays up until closed; returns its window handle, 0 when
  // nothing is shown (the default, for callers without a screen).
  virtual int messageBox(const std::string& /*text*/, int /*colourSet*/, bool /*blink*/) { return 0; }
  virtual void closeWindow(int handle) = 0;
  // When Esc was typed ahead: discards pending keys and asks the question with "Yes!No"
  // (No highlighted); true for Yes. Any other waiting key is consumed.
  virtual bool abortRequested(const std::string& question) = 0;
};

// For work that nobody watches (installing a league, building the demo league): nothing is shown,
// every question is answered Esc, nothing is aborted, and the first error message is kept for
// the caller to report.
class SilentDialogs : public Dialogs {
 public:
  std::string first;
  void errorBox(const std::string& text, int) override {
    if (first.empty()) first = text;
  }
  int choiceBox(const std::string&, const std::string&, int, int) override { return 0; }
  int counterWindow(const std::string&, const std::string&, int, int, bool) override { return 0; }
  void showCounter(int, const std::string&) override {}
  int progressWindow(const std::string&, int, bool) override { return 0; }
  void advanceProgress(int, long, long) override {}
  void closeWindow(int) override {}
  bool abortRequested(const std::string&) override { return false; }
};

}  // namespace pn
