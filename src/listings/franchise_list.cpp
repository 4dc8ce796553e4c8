#include "listings/franchise_list.h"

#include "league/franchise_balance.h"
#include "league/league_files.h"
#include "league/settings.h"
#include "session/session.h"

namespace pn {
namespace {

constexpr int kWidth = 80;
constexpr const char* kTitle = "Franchise List";

void Heading(Session& s, int& page, const std::string& weekText) {
  ReportWriter& w = s.reports;
  w.pageHeading(kTitle, page, kWidth, weekText, 1);
  w.printColumn(1, "", true);  // ends the open week line, then the first blank line
  w.printColumn(1, "", true);
}

// Lines 4 to 7 of a block: one owner's name, address and phones.
void OwnerLines(ReportWriter& w, const Fields& f, int owner) {
  using namespace franchise_field;
  const int base = owner == 1 ? Owner1 : Owner2;
  const std::string label = owner == 1 ? "Owner 1....: " : "Owner 2....: ";
  w.printColumn(1, label + f[static_cast<size_t>(base)]);
  w.printColumn(47, "Home Phone: " + f[static_cast<size_t>(base + 3)], true);
  w.printColumn(1, "Address....: " + f[static_cast<size_t>(base + 1)]);
  w.printColumn(47, "Work Phone: " + f[static_cast<size_t>(base + 4)], true);
  w.printColumn(1, "City/St/Zip: " + f[static_cast<size_t>(base + 2)]);
  w.printColumn(47, "Fax Phone.: " + f[static_cast<size_t>(base + 5)], true);
  w.printColumn(1, "", true);
}

}  // namespace

std::string MoneyMaskText(Currency amount) {
  const int64_t units = amount.units();
  const int64_t half = Currency::kScale / 2;
  const int64_t whole = (units >= 0 ? units + half : units - half) / Currency::kScale;
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  if (whole < 0) grouped.insert(0, "-");
  // The mask holds 15 characters; a wider number is written whole after a "%", as the mask does.
  return grouped.size() > 15 ? "%" + grouped : grouped;
}

bool PrintFranchiseList(Session& s, int device, const std::string& fileName,
                        const std::string& weekText) {
  using namespace franchise_field;
  ReportWriter& w = s.reports;
  RecordStore& store = s.store;
  if (!w.beginReport(device, fileName, kWidth)) return false;
  const int box = s.ui.progressWindow(std::string("Printing ") + kTitle, 3, true);
  int page = 0;
  Heading(s, page, weekText);

  int st = 0;
  const bool dataWasOpen = store.entry(slot::FranchiseFile).dataOpen;
  const bool indexWasOpen = store.entry(slot::FranchiseFile).indexOpen[0];
  if (!dataWasOpen) store.openDataFile(slot::FranchiseFile, true, st);
  if (!indexWasOpen) store.openIndex(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number), true, st);
  const long total = store.recordCount(slot::FranchiseFile);
  long done = 0;
  const int lines = s.league.linesPerPage;
  Fields f;
  std::string text;
  for (Found e = store.firstEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number)); e.found && !w.aborted();
       e = store.nextEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number))) {
    if (!store.readRecordFields(slot::FranchiseFile, e.record, text, f, st)) continue;
    if (w.lineCount() > lines - 6) Heading(s, page, weekText);
    const int number = FieldNumber(f[Number]);
    const Currency allowance = Currency::fromText(f[Allowance]);
    // FRANBAL of the record in hand: the walk's own index is not moved by a look-up.
    const Currency balance = WholeDollars(f[Allowance]) - RosterValue(store, weekText, number);
    w.printColumn(1, "Fran#......: " + f[Number]);
    w.printColumn(27, "Franchise Name: " + f[Name]);
    w.printColumn(66, "Dues Paid: " + f[Dues], true);
    w.printColumn(1, "Allowance..: " + MoneyMaskText(allowance));
    w.printColumn(27, "Allowance Spent: " + MoneyMaskText(allowance - balance));
    w.printColumn(58, "Balance: " + MoneyMaskText(balance), true);
    w.printColumn(1, "", true);
    OwnerLines(w, f, 1);
    bool secondOwner = false;
    for (int i = Owner2; i <= Fax2; ++i) secondOwner = secondOwner || !f[static_cast<size_t>(i)].empty();
    if (secondOwner) {
      if (w.lineCount() > lines - 4) Heading(s, page, weekText);
      OwnerLines(w, f, 2);
    }
    s.ui.advanceProgress(box, total, ++done);
  }
  if (!indexWasOpen) store.closeIndex(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number), st);
  if (!dataWasOpen) store.closeDataFile(slot::FranchiseFile, st);
  w.formFeed();
  s.ui.closeWindow(box);
  return w.endReport();
}

}  // namespace pn
