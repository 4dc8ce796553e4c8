#include "ui/form.h"

#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {

int FormFieldColumn(const FormField& f) {
  return f.label.empty() ? f.col : f.col + static_cast<int>(f.label.size()) + 1;
}

namespace {

class FormRun {
 public:
  FormRun(Ui& ui, FormSpec& form, std::vector<std::string>& values)
      : ui_(ui), form_(form), values_(values), help_(ui.league(), ui.league().helpTopic) {
    values_.resize(form_.fields.size());
  }
  bool run();

 private:
  int count() const { return static_cast<int>(form_.fields.size()); }
  bool everyKey() const { return form_.style == FormStyle::CheckEveryKey; }
  bool offered() const { return form_.style == FormStyle::OfferRefused; }
  // The next editable field in a direction, round the form.
  int step(int i, int direction) const {
    do {
      i = (i + direction + count()) % count();
    } while (!field(i).editable);
    return i;
  }
  bool runOffered();
  const FormField& field(int i) const { return form_.fields[static_cast<size_t>(i)]; }
  std::string& value(int i) { return values_[static_cast<size_t>(i)]; }
  void draw(int i);
  void changed(int i, const std::string& before, bool deleted) {
    if (form_.changed) form_.changed(i, before, deleted);
  }
  FieldCheck check(int i, const std::string& typed, bool forward) const {
    if (!field(i).check) return {trimRight(typed), ""};
    return field(i).check(typed, forward);
  }
  bool mayLeave(bool unchanged);
  // END: the required fields filled in, every field once more through its check, then the save
  // step. -1 when done, else the field to go on with.
  int finish(int at);

  Ui& ui_;
  FormSpec& form_;
  std::vector<std::string>& values_;
  HelpScope help_;
};

void FormRun::draw(int i) {
  if (form_.draw) {
    form_.draw(i);
    return;
  }
  const FormField& f = field(i);
  ui_.printAt(f.row, FormFieldColumn(f), leftJustify(value(i), f.width),
              ui_.windowColour(form_.window, Role::Field), form_.window);
}

bool FormRun::mayLeave(bool unchanged) {
  if (unchanged) return true;
  if (form_.beepBeforeQuestion) ui_.screen().beep();
  int current = 2;
  return ui_.choiceBox(form_.escapeQuestion, "Yes!No", 4, current,
                       help_topic::toolkit(help_topic::LeavingUnsaved)) == 1;
}

int FormRun::finish(int at) {
  std::string required;
  std::vector<std::string> cut;
  std::vector<FieldPlace> places;
  std::vector<int> requiredFields;
  for (int j = 0; j < count(); ++j) {
    const FormField& f = field(j);
    if (!f.required) continue;
    required += zeroPadded(static_cast<long>(requiredFields.size()) + 1, 2);
    cut.push_back(value(j).substr(0, static_cast<size_t>(f.width)));
    places.push_back(FieldPlace{f.row, FormFieldColumn(f), f.width});
    requiredFields.push_back(j);
  }
  if (!requiredFields.empty()) {
    if (int empty = ui_.checkRequired(required, cut, places, form_.window)) {
      const int j = requiredFields[static_cast<size_t>(empty - 1)];
      if (form_.style == FormStyle::CheckOnMove) draw(j);
      return j;
    }
  }
  // Checks that depend on other fields (decimals set by a play type typed later, a name taken
  // meanwhile) see the finished form.
  for (int j = 0; j < count(); ++j) {
    if (offered() || (!everyKey() && !field(j).required)) continue;
    const FieldCheck c = check(j, value(j), true);
    if (!c.message.empty()) {
      ui_.errorBox(c.message, 1);
      return j;
    }
    if (!everyKey()) continue;
    value(j) = c.value;
    draw(j);
  }
  return form_.save ? form_.save(at) : -1;
}

bool FormRun::runOffered() {
  const std::vector<std::string> initial = values_;
  std::string pending;  // a refused or unfinished text, offered again in its field
  int pendingField = -1;
  for (int i = 0; i < count(); ++i) draw(i);
  int i = field(0).editable ? 0 : step(0, 1);
  for (;;) {
    const FormField& f = field(i);
    const std::string given = pendingField == i ? pending : value(i);
    pendingField = -1;
    pending.clear();
    help_.topic(f.topic);
    const FieldResult r = ui_.editField(f.label, given, f.row, f.col, f.width, false, form_.window);
    const Key k = r.key;
    auto keep = [&](const std::string& text) {
      pending = text;
      pendingField = i;
    };
    if (k == key::Up) {
      draw(i);
      i = step(i, -1);
      continue;
    }
    if (k == key::F10) {
      // What was typed is offered again unless a pick puts its choice in the field.
      if (!f.typingIgnored) keep(r.text);
      if (f.pick && f.pick(i)) pendingField = -1;
      if (pending.empty()) pendingField = -1;
      continue;
    }
    if (k == key::Esc) {
      keep(f.typingIgnored ? value(i) : r.text);
      if (mayLeave(values_ == initial && pending == value(i))) return false;
      continue;
    }
    if (k == key::F8) {
      const std::string before = value(i);
      if (!f.keepOnDelete) value(i).clear();
      draw(i);
      changed(i, before, true);
      continue;
    }
    if (k == key::F1) {
      ui_.help(f.topic);
      keep(r.text);
      continue;
    }
    if (r.text != value(i)) {
      const FieldCheck c = f.typingIgnored ? FieldCheck{value(i), ""} : check(i, r.text, true);
      if (!c.message.empty()) {
        ui_.errorBox(c.message, 1);
        keep(r.text);
        continue;
      }
      const std::string before = value(i);
      value(i) = c.value;
      draw(i);
      changed(i, before, false);
    }
    if (k == key::Enter || k == key::Down) {
      i = step(i, 1);
    } else if (k == key::End) {
      const int back = finish(i);
      if (back < 0) return true;
      if (field(back).editable) i = back;
    }
  }
}

bool FormRun::run() {
  if (offered()) return runOffered();
  const std::vector<std::string> initial = values_;
  std::vector<std::string> accepted = values_;  // each field's last accepted value
  for (int i = 0; i < count(); ++i) draw(i);
  int i = 0;
  for (;;) {
    const FormField& f = field(i);
    std::string& v = value(i);
    help_.topic(f.topic);
    const std::string shown = trimRight(v.substr(0, static_cast<size_t>(f.width)));
    const FieldResult r =
        ui_.editField(f.label, v, f.row, f.col, f.width, everyKey(), form_.window);
    const Key k = r.key;
    // A field left as it was shown keeps its whole text (a value may be wider than its field).
    const std::string typed = everyKey() && r.text == shown ? v : r.text;
    if (k == key::F1) {
      if (everyKey()) draw(i);
      ui_.help(f.topic);
      continue;
    }
    if (k == key::F8) {  // Delete Field: an optional field is empty from now on
      const std::string before = v;
      v.clear();
      if (!everyKey() && check(i, "", false).message.empty())
        accepted[static_cast<size_t>(i)].clear();
      draw(i);
      changed(i, before, true);
      continue;
    }
    if (k == key::Esc) {
      if (everyKey()) draw(i);
      const bool unchanged =
          everyKey() ? values_ == initial && typed == v : values_ == initial;
      if (mayLeave(unchanged)) return false;
      continue;
    }
    if (k == key::F10 && f.pick) {
      draw(i);
      f.pick(i);
      continue;
    }
    if (!everyKey()) {
      if (k == key::Up) {
        // Back to the field's last accepted value (the editor gives back the value it was
        // given, which after a refusal is the refused one).
        v = accepted[static_cast<size_t>(i)];
        draw(i);
        i = (i + count() - 1) % count();
        continue;
      }
      if (k != key::Enter && k != key::Down && k != key::End && k != key::Home) {
        v = r.text;  // a key without a move here: the field again, unchecked
        continue;
      }
    }
    const bool forward = k == key::Enter || k == key::Down || k == key::Right || k == key::Tab;
    // END saves without checking again a field that still holds its accepted value.
    if (everyKey() || k != key::End || r.text != trimRight(accepted[static_cast<size_t>(i)])) {
      const FieldCheck c = check(i, typed, forward);
      if (!c.message.empty()) {
        // The refused text is offered again, never swapped for a default the field would
        // take when empty.
        v = everyKey() ? typed : c.value;
        draw(i);
        ui_.errorBox(c.message, 1);
        continue;
      }
      const std::string before = v;
      v = c.value;
      accepted[static_cast<size_t>(i)] = v;
      draw(i);
      changed(i, before, false);
    }
    if (k == key::End) {
      const int back = finish(i);
      if (back < 0) return true;
      i = back;
      continue;
    }
    if (k == key::Home && !everyKey()) {
      i = 0;
    } else if (forward) {
      i = (i + 1) % count();
    } else if (everyKey() && (k == key::Up || k == key::Left || k == key::Backspace)) {
      i = (i + count() - 1) % count();
    }
  }
}

}  // namespace

bool RunForm(Ui& ui, FormSpec& form, std::vector<std::string>& values) {
  return FormRun(ui, form, values).run();
}

}  // namespace pn
