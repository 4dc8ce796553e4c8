/*
 * Runs the form window for one franchise, with one table giving each field's place, label, help
 * topic and record member. FranchiseForm turns that table into form fields and a parallel list of
 * values, hands both to RunForm, then copies the values back into the record. Each field's check
 * calls CheckFranchiseField, which returns the text in its stored form with an error message,
 * empty when the text is accepted. The name check also reads the franchise file, so the record
 * number passed in must be the one being edited, or 0 for a new franchise.
 */
#include "setup/franchise_form.h"

#include <cctype>
#include <iterator>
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

// The pointer to member lets one loop read and write any of these strings, so a field is added by
// adding a table row. All the members it can reach are strings, dues and allowance included.
struct FranchiseField {
  int field;  // the franchise-file field, which the checks go by
  std::string FranchiseRecord::*value;
  const char* label;
  int row, col, width, topic;
};

// In editing order; rows and columns inside the form's window.
using R = FranchiseRecord;
constexpr FranchiseField kFields[] = {
    {Name, &R::name, "Franchise Name......:", 2, 22, 20, franfm_topic::Name},
    {Dues, &R::dues, "Dues Paid..:", 3, 3, 3, franfm_topic::Dues},
    {Allowance, &R::allowance, "Drafting Allowance..:", 3, 22, 10, franfm_topic::Allowance},
    {Owner1, &R::owner1, "Owner 1....:", 5, 3, 30, franfm_topic::OwnerName},
    {Address1, &R::address1, "Address....:", 6, 3, 30, franfm_topic::Address},
    {City1, &R::city1, "City/St/Zip:", 7, 3, 30, franfm_topic::CityStateZip},
    {Home1, &R::home1, "Home Phone:", 5, 48, 14, franfm_topic::Phone},
    {Work1, &R::work1, "Work Phone:", 6, 48, 14, franfm_topic::Phone},
    {Fax1, &R::fax1, "Fax Phone.:", 7, 48, 14, franfm_topic::Phone},
    {Owner2, &R::owner2, "Owner 2....:", 9, 3, 30, franfm_topic::OwnerName},
    {Address2, &R::address2, "Address....:", 10, 3, 30, franfm_topic::Address},
    {City2, &R::city2, "City/St/Zip:", 11, 3, 30, franfm_topic::CityStateZip},
    {Home2, &R::home2, "Home Phone:", 9, 48, 14, franfm_topic::Phone},
    {Work2, &R::work2, "Work Phone:", 10, 48, 14, franfm_topic::Phone},
    {Fax2, &R::fax2, "Fax Phone.:", 11, 48, 14, franfm_topic::Phone},
};


bool IsPhone(int field) {
  return field == Home1 || field == Work1 || field == Fax1 || field == Home2 || field == Work2 ||
         field == Fax2;
}

// Whether another franchise than `record` has the name (at most 16 franchises: all are looked at).
bool NameTaken(RecordStore& store, const std::string& name, int32_t record) {
  // Both sides go through comparableText, so names are compared in that form and not as typed.
  const std::string wanted = comparableText(name);
  constexpr FranchiseIndex byName = FranchiseIndex::Name;
  FranchiseFile franchises(store, byName);
  bool taken = false;
  // The walk stops at the first match. The record's own entry is skipped, so saving an unchanged
  // name is not a duplicate; with record 0 no existing franchise is meant to be skipped.
  for (Found f = franchises.first(byName); f.found && !taken; f = franchises.next(byName))
    taken = f.record != record && comparableText(f.key) == wanted;
  return taken;
}

}  // namespace

// The order matters for names: an empty one is refused before the file is searched. Fields without
// a rule of their own pass with trailing blanks removed.
FieldCheck CheckFranchiseField(Session& s, int field, const std::string& typed, int32_t record) {
  const std::string text = trimRight(typed);
  if (field == Name) {
    const std::string name = trimBlanks(text);
    if (name.empty()) return {name, "Default not Allowed"};
    if (NameTaken(s.store, name, record)) return {name, "Duplicate Franchise Name"};
    return {name, ""};
  }
  if (field == Dues) {
    // Only the first letter counts: "y" or "Yes" becomes "YES", and "n" becomes "NO " with a blank
    // to fill the three-character field. An empty field gives ' ' and is refused.
    const char first = text.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (first == 'Y') return {"YES", ""};
    if (first == 'N') return {"NO ", ""};
    return {text, "Must be YES or NO"};
  }
  if (field == Allowance) {
    const std::string number = formNumber(text, 10);
    if (number.empty()) return {text, "Invalid Number"};
    // The allowance is the franchise's budget for draft night: money it can spend.
    if (number[0] == '-') return {text, "Negative Allowance Not Allowed"};
    return {number, ""};
  }
  // A phone may be left empty; only entered text is checked and put in the form checkPhone
  // returns.
  if (IsPhone(field) && !text.empty()) {
    const std::string phone = checkPhone(text);
    if (phone.empty()) return {text, "Invalid Phone Number"};
    return {phone, ""};
  }
  return {text, ""};
}

bool FranchiseForm(Session& s, FranchiseRecord& franchise, int32_t record) {
  Ui& ui = s.ui;
  s.league.selectNextField = false;  // a message shown before the form is not its first field's

  FormSpec form;
  form.window = ui.openWindow(7, 2, 19, 79, 1);
  form.escapeQuestion = "Escape Without Saving Franchise Info";
  std::vector<std::string> values;
  const uint8_t textAttr = ui.windowColour(form.window, Role::Text);
  ui.printAt(2, 3, "Fran#......: " + leftJustify(franchise.number, 2), textAttr, form.window);
  for (const FranchiseField& f : kFields) {
    ui.printAt(f.row, f.col, std::string(f.label) + " ", textAttr, form.window);
    FormField field;
    field.row = f.row, field.col = f.col, field.width = f.width;
    field.label = f.label;
    field.topic = f.topic;
    field.required = f.field == Name;
    // The check keeps its own copies of the field number and record, and a reference to the
    // session, which must outlive the form.
    const int number = f.field;
    field.check = [&s, number, record](const std::string& typed, bool) {
      return CheckFranchiseField(s, number, typed, record);
    };
    form.fields.push_back(field);
    values.push_back(franchise.*f.value);
  }
  const bool saved = RunForm(ui, form, values);
  // Values go back by table position, so values must keep the order of kFields. This happens on
  // ESC too: when the result is false, the caller must not write the record.
  for (size_t k = 0; k < std::size(kFields); ++k) franchise.*kFields[k].value = values[k];
  ui.closeWindow(form.window);
  return saved;
}

}  // namespace pn
