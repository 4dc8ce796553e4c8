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

struct FranchiseField {
  int field;
  const char* label;
  int row, col, width, topic;
};

// In editing order; rows and columns inside the form's window.
constexpr FranchiseField kFields[] = {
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


bool IsPhone(int field) {
  return field == Home1 || field == Work1 || field == Fax1 || field == Home2 || field == Work2 ||
         field == Fax2;
}

// Whether another franchise than `record` has the name (at most 16 franchises: all are looked at).
bool NameTaken(RecordStore& store, const std::string& name, int32_t record) {
  const std::string wanted = comparableText(name);
  constexpr FranchiseIndex byName = FranchiseIndex::Name;
  FranchiseFile franchises(store, byName);
  bool taken = false;
  for (Found f = franchises.first(byName); f.found && !taken; f = franchises.next(byName))
    taken = f.record != record && comparableText(f.key) == wanted;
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
  fields.resize(static_cast<size_t>(Count) + 1);
  s.league.selectNextField = false;  // a message shown before the form is not its first field's

  FormSpec form;
  form.window = ui.openWindow(7, 2, 19, 79, 1);
  form.escapeQuestion = "Escape Without Saving Franchise Info";
  std::vector<std::string> values;
  const uint8_t textAttr = ui.windowColour(form.window, Role::Text);
  ui.printAt(2, 3, "Fran#......: " + leftJustify(fields[Number], 2), textAttr, form.window);
  for (const FranchiseField& f : kFields) {
    ui.printAt(f.row, f.col, std::string(f.label) + " ", textAttr, form.window);
    FormField field;
    field.row = f.row, field.col = f.col, field.width = f.width;
    field.label = f.label;
    field.topic = f.topic;
    field.required = f.field == Name;
    const int number = f.field;
    field.check = [&s, number, record](const std::string& typed, bool) {
      return CheckFranchiseField(s, number, typed, record);
    };
    form.fields.push_back(field);
    values.push_back(fields[static_cast<size_t>(f.field)]);
  }
  const bool saved = RunForm(ui, form, values);
  for (int k = 0; k < kFieldCount; ++k)
    fields[static_cast<size_t>(kFields[k].field)] = values[static_cast<size_t>(k)];
  ui.closeWindow(form.window);
  return saved;
}

}  // namespace pn
