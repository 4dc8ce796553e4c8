/*
 * Adapts the Ui to the Dialogs interface, so code that knows just that interface can show boxes;
 * each call is forwarded unchanged and no state is kept here. Window handles returned are the Ui's
 * own, so closing one also closes the windows opened after it.
 */
#pragma once
// The dialogs the store and the league's long passes call, shown through the Ui.
#include "store/dialogs.h"
#include "ui/ui.h"

namespace pn {

class UiDialogs : public Dialogs {
 public:
  explicit UiDialogs(Ui& ui) : ui_(ui) {}
  void errorBox(const std::string& text, int kind) override { ui_.errorBox(text, kind); }
  int choiceBox(const std::string& title, const std::string& choices, int colourSet,
                int current) override {
    // The Ui moves the highlight in this by-value copy, so the caller gets the chosen number but
    // not the final highlight.
    return ui_.choiceBox(title, choices, colourSet, current);
  }
  int counterWindow(const std::string& title, const std::string& label, int width, int colourSet,
                    bool abortable) override {
    return ui_.counterWindow(title, label, width, colourSet, abortable);
  }
  void showCounter(int handle, const std::string& value) override { ui_.showCounter(handle, value); }
  int progressWindow(const std::string& title, int colourSet, bool abortable) override {
    return ui_.progressWindow(title, colourSet, abortable);
  }
  void advanceProgress(int handle, long total, long done) override {
    ui_.advanceProgress(handle, total, done);
  }
  int messageBox(const std::string& text, int colourSet, bool blink) override {
    return ui_.messageBox(text, colourSet, blink);
  }
  void closeWindow(int handle) override { ui_.closeWindow(handle); }
  bool abortRequested(const std::string& question) override {
    return ui_.abortRequested(question);
  }

 private:
  // Not owned: the Ui must outlive this object.
  Ui& ui_;
};

}  // namespace pn
