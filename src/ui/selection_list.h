#pragma once
// The multiple-selection window: a short list whose entries the user ticks with F1, confirmed
// with End ("Select Positions to Print", "Select Reports to Print").
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "ui/ui.h"

namespace pn {

struct SelectionOptions {
  std::string title;
  int colourSet = 0;
  int visibleRows = 8;  // lowered to the entry count
  int columnWidth = 0;  // 0: the longest entry
};

struct SelectionResult {
  Key key{};      // End, Esc or Enter
  int entry = 0;  // Enter: the highlighted entry (1-based)
};

// `selected` holds one flag per entry (missing ones count as clear). End and Enter leave the
// toggled flags in it; Esc puts back the flags it was given, so the caller has nothing to undo.
SelectionResult selectionList(Ui& ui, const std::vector<std::string>& entries,
                              std::vector<bool>& selected, const SelectionOptions& options);

}  // namespace pn
