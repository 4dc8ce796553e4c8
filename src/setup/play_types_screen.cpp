/*
 * Shows the 28 play types in two columns and lets the user rename four of them. The names are
 * loaded into the league state, edited in a separate array, then put back and written in one store
 * step. The loop moves between the four fields by index, so the order of kOwnTypes also decides
 * how the arrow keys travel.
 */
#include "setup/play_types_screen.h"

#include <array>
#include <string>

#include "league/settings.h"
#include "session/session.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"
#include "store/store_step.h"

namespace pn {
namespace {

constexpr int kColourSet = 1;
constexpr int kPitchersCol = 4, kHittersCol = 36, kFirstRow = 5, kNameWidth = 25;

// Help topics (context PLAYTYPE): the pitchers' and the hitters' own play types.
constexpr int kPitchingTopic = 1, kHittingTopic = 2;

// The user-defined play types, in field order.
constexpr std::array<int, 4> kOwnTypes = {13, 14, 27, 28};

// Types 1 to 14 fill the left column and 15 to 28 the right. Types 13 and 27 both get row 5 + 12 =
// 17, and 14 and 28 get row 18.
int rowOf(int type) { return kFirstRow + (type - 1) % 14; }
int colOf(int type) { return type <= 14 ? kPitchersCol : kHittersCol; }

}  // namespace

void EditPlayTypes(Session& s) {
  Ui& ui = s.ui;
  LeagueState& L = s.league;
  HelpScope help(L, "PLAYTYPE");
  // The table is loaded here with 1 as the last argument and written after the editing with 2; the
  // window below shows what this call put into playTypeNames.
  PlayTypeTableAccess(s.define, L, 1);

  ui.titleBlock("SET UP PLAY TYPES");
  ui.keyLines(" ", " ", "F1=Help!ESC=Setup Menu!F8=Delete Field");
  const int w = ui.openWindow(6, 9, 24, 71, kColourSet, "", "", 1, 4, 1);
  const uint8_t title = ui.windowColour(w, Role::Title), text = ui.windowColour(w, Role::Text);
  ui.printCentred(2, "PLAY TYPES", title, w);
  ui.separatorLine(3, 1, ui.window(w)->width(), ui.windowColour(w, Role::Frame), w);
  ui.printAt(4, kPitchersCol, "PITCHERS", title, w);
  ui.printAt(4, kHittersCol, "HITTERS", title, w);
  for (int t = 1; t <= 28; ++t)
    ui.printAt(rowOf(t), colOf(t), leftJustify(L.playTypeNames[static_cast<size_t>(t)], kNameWidth),
               text, w);

  std::array<std::string, 4> names;
  for (size_t i = 0; i < names.size(); ++i)
    names[i] = L.playTypeNames[static_cast<size_t>(kOwnTypes[i])];
  size_t i = 0;
  for (;;) {
    const int type = kOwnTypes[i];
    FieldResult r = ui.editField("", names[i], rowOf(type), colOf(type), kNameWidth, true, w);
    const Key k = r.key;
    // F8 empties the name whatever text the field returned. The redraw pads it to the full width,
    // so no letters of a longer old name stay on screen.
    names[i] = k == key::F8 ? "" : r.text;
    ui.printAt(rowOf(type), colOf(type), leftJustify(names[i], kNameWidth), text, w);
    // Both keys leave the loop for the same code below, so names edited before ESC are kept and
    // written just as with END.
    if (k == key::Esc || k == key::End) break;
    if (k == key::F1) {
      ui.help(type <= 14 ? kPitchingTopic : kHittingTopic);
    } else if (k == key::Enter || k == key::Down) {
      i = (i + 1) % names.size();
    } else if (k == key::Up) {
      // Adding the size before subtracting keeps the unsigned index from going below zero: from 0
      // it gives (0 + 3) % 4 = 3, the last field.
      i = (i + names.size() - 1) % names.size();
    } else if (k == key::Left || k == key::Right || k == key::Backspace) {
      // Two steps on is the partner in the other column: index 0 (type 13) goes to 2 (type 27),
      // and 2 goes back to 0. This holds only while kOwnTypes lists both left types before both
      // right ones.
      i = (i + 2) % names.size();  // the same row of the other column
    }
  }

  // Trailing blanks are dropped before the names go back to the league state, which the write
  // below takes them from.
  for (size_t j = 0; j < names.size(); ++j)
    L.playTypeNames[static_cast<size_t>(kOwnTypes[j])] = trimRight(names[j]);
  {
    StoreStep step(s.store);  // the ten records of the table together
    PlayTypeTableAccess(s.define, L, 2);
    [[maybe_unused]] const bool saved = step.commit();  // a failure has shown its box
  }
  ui.closeWindow(w);
  ui.keyLines(" ", " ", " ");
}

}  // namespace pn
