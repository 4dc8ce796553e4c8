#pragma once
// The form kit: one loop over a declared table of fields with the keys every form shares (F1
// help, F8 Delete Field, F10 pick, Up back, End save after the required check, Esc with the
// "Escape Without Saving" question), so that a form is its field table, its checks and its save.
//
// Three key styles exist (FormStyle). CheckOnMove (the franchise form): only Enter, Down, Home and
// End check the field; Up gives the field back its last accepted value. CheckEveryKey (the
// point-rule form): the editor ends on the arrows too and every key but F1, F8, F10 and Esc
// checks the field first; Up, Left and Backspace then go back; a refused text stays in its field. OfferRefused (the player editor):
// a changed text is checked on any key but Up, F1, F8, F10 and Esc, and a refused or unfinished
// text is offered again in its field; fields that are not editable are passed over.
#include <functional>
#include <string>
#include <vector>

#include "ui/ui.h"

namespace pn {

// A typed value checked for its field: the value to keep, or the message that refuses it.
struct FieldCheck {
  std::string value;
  std::string message;  // empty when accepted
};

enum class FormStyle { CheckOnMove, CheckEveryKey, OfferRefused };

struct FormField {
  int row = 0, col = 0, width = 0;  // inside the form's window
  // Given to the field editor, which writes it at col with the field after it; with no label
  // col is the field's own column.
  std::string label;
  int topic = 0;  // the help topic while the field is edited
  bool required = false;
  // The check of a typed text; `forward`: the key moves on to the next field. Without one the
  // text is taken as typed.
  std::function<FieldCheck(const std::string& typed, bool forward)> check;
  // F10: a pick window; true when it put a choice in the form (it may change `field`, the field
  // to go on with). Without one F10 is an ordinary key.
  std::function<bool(int& field)> pick;
  bool editable = true;        // OfferRefused: a field the cursor passes over
  bool typingIgnored = false;  // OfferRefused: typing leaves the value as it was (F10 sets it)
  bool keepOnDelete = false;   // OfferRefused: F8 leaves the value as it was
};

struct FormSpec {
  int window = 0;
  std::vector<FormField> fields;
  std::string escapeQuestion = "Escape Without Saving";
  bool beepBeforeQuestion = false;
  FormStyle style = FormStyle::CheckOnMove;
  // Draws field i's value; without one it is written in the field colour, padded to its width.
  std::function<void(int field)> draw;
  // After field i took a checked value, or was emptied by F8 (`deleted`): what the form shows
  // beside it. `before`: the value it held.
  std::function<void(int field, const std::string& before, bool deleted)> changed;
  // END on field i once every field passed its check: -1 when the form is done, else the field
  // to go on with. Without one the form is done.
  std::function<int(int field)> save;
};

// The column where a field's value starts.
int FormFieldColumn(const FormField& f);

// Edits values[i] for each field until the save step accepts (true) or Esc leaves (false). The
// window is the caller's, open and with the labels written; the values are drawn here first.
bool RunForm(Ui& ui, FormSpec& form, std::vector<std::string>& values);

}  // namespace pn
