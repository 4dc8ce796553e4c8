#include "setup/franchise_form.h"

#include <cctype>
#include <vector>

#include "league/franchise_balance.h"
#include "league/league_files.h"
#include "session/session.h"
#include "ui/checks.h"
#include "ui/help.h"
#include "ui/report_text.h"
#include "ui/ui_text.h"

namespace pn {
namespace {

using namespace franchise_field;

struct FormField {
  int field;
  const char* label;
  int row, col, width, topic;
};

// In editing order; rows and columns inside the form's window.
constexpr FormField kFields[] = {
    {Name, "Franchise Name......:", 2, 22, 20, franfm_topic::Name},
    {Dues, "Dues Paid..:", 3, 3, 3, franfm_topic::Dues},
    {Allowance, "Drafting Allowance..:", 3, 22, 10, franfm_topic::Allowance},
    {Owner1, "Owner 1....:", 5, 3, 30, franfm_topic::OwnerName},
    {Address1, "Address....:", 6, 3, 30, franfm_topic::Address},
    {City1, "City/St/Zip:", 7, 3, 30, franfm_topic::CityStateZip},
    {Home1, "Home Phone:", 5, 48, 14, franfm_topic::Phone},
    {Work1, "Work Phone:", 6, 48, 14, franfm_topic::Phone},
    {Fax1, "Fax Phone.:", 7, 48, 14, franfm_topic::Phone},
    {Owner2, "Owner 2....:", 9, 3, 30, franfm_topic::OwnerName},
    {Address2, "Address....:", 10, 3, 30, franfm_topic::Address},
    {City2, "City/St/Zip:", 11, 3, 30, franfm_topic::CityStateZip},
    {Home2, "Home Phone:", 9, 48, 14, franfm_topic::Phone},
    {Work2, "Work Phone:", 10, 48, 14, franfm_topic::Phone},
    {Fax2, "Fax Phone.:", 11, 48, 14, franfm_topic::Phone},
};
constexpr int kFieldCount = static_cast<int>(sizeof kFields / sizeof kFields[0]);

int FieldColumn(const FormField& f) { return f.col + static_cast<int>(std::string_view(f.label).size()) + 1; }

bool IsPhone(int field) {
  return field == Home1 || field == Work1 || field == Fax1 || field == Home2 || field == Work2 ||
         field == Fax2;
}

// Whether another franchise than `record` has the name (at most 16 franchises: all are looked at).
bool NameTaken(RecordStore& store, const std::string& name, int32_t record) {
  const std::string wanted = comparableText(name);
  int st = 0;
  const bool dataWasOpen = store.entry(slot::FranchiseFile).dataOpen;
  const bool indexWasOpen = store.entry(slot::FranchiseFile).indexOpen[1];
  if (!dataWasOpen) store.openDataFile(slot::FranchiseFile, true, st);
  if (!indexWasOpen) store.openIndex(slot::FranchiseFile, IndexNumber(FranchiseIndex::Name), true, st);
  bool taken = false;
  for (Found f = store.firstEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Name)); f.found && !taken;
       f = store.nextEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Name)))
    taken = f.record != record && comparableText(f.key) == wanted;
  if (!indexWasOpen) store.closeIndex(slot::FranchiseFile, IndexNumber(FranchiseIndex::Name), st);
  if (!dataWasOpen) store.closeDataFile(slot::FranchiseFile, st);
  return taken;
}

}  // namespace

FieldCheck CheckFranchiseField(Session& s, int field, const std::string& typed, int32_t record) {
  const std::string text = trimRight(typed);
  if (field == Name) {
    const std::string name = trimBlanks(text);
    if (name.empty()) return {name, "Default not Allowed"};
    if (NameTaken(s.store, name, record)) return {name, "Duplicate Franchise Name"};
    return {name, ""};
  }
  if (field == Dues) {
    const char first = text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (first == 'Y') return {"YES", ""};
    if (first == 'N') return {"NO ", ""};
    return {text, "Must be YES or NO"};
  }
  if (field == Allowance) {
    const std::string number = formNumber(text, 10);
    if (number.empty()) return {text, "Invalid Number"};
    return {number, ""};
  }
  if (IsPhone(field) && !text.empty()) {
    const std::string phone = checkPhone(text);
    if (phone.empty()) return {text, "Invalid Phone Number"};
    return {phone, ""};
  }
  return {text, ""};
}

bool FranchiseForm(Session& s, Fields& fields, int32_t record) {
  Ui& ui = s.ui;
  LeagueState& L = s.league;
  fields.resize(static_cast<size_t>(Count) + 1);
  const Fields initial = fields;
  Fields good = fields;  // the last accepted value of each field
  HelpScope help(L, L.helpTopic);
  L.selectNextField = false;  // a message shown before the form is not its first field's

  const int win = ui.openWindow(7, 2, 19, 79, 1);
  const uint8_t textAttr = ui.windowColour(win, Role::Text), fieldAttr = ui.windowColour(win, Role::Field);
  auto drawValue = [&](const FormField& f) {
    ui.printAt(f.row, FieldColumn(f), leftJustify(fields[static_cast<size_t>(f.field)], f.width), fieldAttr, win);
  };
  ui.printAt(2, 3, "Fran#......: " + leftJustify(fields[Number], 2), textAttr, win);
  for (const FormField& f : kFields) {
    ui.printAt(f.row, f.col, std::string(f.label) + " ", textAttr, win);
    drawValue(f);
  }

  bool saved = false;
  int i = 0;
  for (;;) {
    const FormField& f = kFields[i];
    std::string& value = fields[static_cast<size_t>(f.field)];
    std::string& accepted = good[static_cast<size_t>(f.field)];
    help.topic(f.topic);
    const FieldResult r = ui.editField(f.label, value, f.row, f.col, f.width, false, win);
    const Key k = r.key;
    if (k == key::F1) {
      ui.help(f.topic);
      continue;
    }
    if (k == key::F8) {  // Delete Field: an optional field is empty from now on
      value.clear();
      if (CheckFranchiseField(s, f.field, "", record).message.empty()) accepted.clear();
      drawValue(f);
      continue;
    }
    if (k == key::Esc) {
      if (fields == initial) break;
      int current = 2;
      if (ui.choiceBox("Escape Without Saving Franchise Info", "Yes!No", 4, current,
                       help_topic::toolkit(help_topic::LeavingUnsaved)) == 1) break;
      continue;
    }
    if (k == key::Up) {
      // Back to the field's last accepted value (the editor gives back the value it was given,
      // which after a refusal is the refused one).
      value = accepted;
      drawValue(f);
      i = (i + kFieldCount - 1) % kFieldCount;
      continue;
    }
    if (k != key::Enter && k != key::Down && k != key::End && k != key::Home) {
      value = r.text;  // a key without a move here: the field again, unchecked
      continue;
    }
    // END saves without checking again a field that still holds its accepted value (an empty
    // dues field that was never filled in, say).
    if (k != key::End || r.text != trimRight(accepted)) {
      const FieldCheck check = CheckFranchiseField(s, f.field, r.text, record);
      value = check.value;
      drawValue(f);
      if (!check.message.empty()) {
        ui.errorBox(check.message, 1);
        continue;
      }
      accepted = value;
    }
    if (k == key::End) {
      const FormField& name = kFields[0];
      const std::vector<FieldPlace> places{{name.row, FieldColumn(name), name.width}};
      if (ui.checkRequired("01", {fields[Name]}, places, win) != 0) {
        drawValue(name);
        i = 0;
        continue;
      }
      const FieldCheck nameCheck = CheckFranchiseField(s, Name, fields[Name], record);
      if (!nameCheck.message.empty()) {
        ui.errorBox(nameCheck.message, 1);
        i = 0;
        continue;
      }
      saved = true;
      break;
    }
    i = k == key::Home ? 0 : (i + 1) % kFieldCount;
  }
  ui.closeWindow(win);
  return saved;
}

}  // namespace pn
