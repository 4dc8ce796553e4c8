#include "listings/franchise_list.h"

#include "league/franchise_balance.h"
#include "league/league_files.h"
#include "league/settings.h"
#include "session/session.h"
#include "ui/report_columns.h"
#include "ui/report_page.h"

namespace pn {
namespace {

constexpr int kWidth = 80;
constexpr const char* kTitle = "Franchise List";

// A franchise's block: its number, name and dues; its money; then each owner's lines, his
// address beside his phones.
const ReportColumns kFranchiseLine{{1, 0, Align::Left}, {27, 0, Align::Left}, {66, 0, Align::Left}};
const ReportColumns kMoneyLine{{1, 0, Align::Left}, {27, 0, Align::Left}, {58, 0, Align::Left}};
const ReportColumns kOwnerLine{{1, 0, Align::Left}, {47, 0, Align::Left}};

// Lines 4 to 7 of a block: one owner's name, address and phones.
void OwnerLines(ReportWriter& w, const std::string& owner, const std::string& label,
                const std::string& address, const std::string& city, const std::string& home,
                const std::string& work, const std::string& fax) {
  kOwnerLine.printRow(w, {label + owner, "Home Phone: " + home});
  kOwnerLine.printRow(w, {"Address....: " + address, "Work Phone: " + work});
  kOwnerLine.printRow(w, {"City/St/Zip: " + city, "Fax Phone.: " + fax});
  w.printColumn(1, "", true);
}

}  // namespace

std::string MoneyMaskText(Currency amount) {
  const int64_t units = amount.units();
  const int64_t half = Currency::kScale / 2;
  // Division drops the fraction towards zero, so half a dollar is first added away from zero:
  // 1234.50 becomes 1235 and -1234.50 becomes -1235.
  const int64_t whole = (units >= 0 ? units + half : units - half) / Currency::kScale;
  std::string digits = std::to_string(whole < 0 ? -whole : whole);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: "1234567" gets one before the
    // 2 and one before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  // The sign follows the rounded value, so -0.40 prints as "0". It counts towards the 15
  // characters: "123,456,789,012" just fits, its negative does not.
  if (whole < 0) grouped.insert(0, "-");
  // The mask holds 15 characters; a wider number is written whole after a "%", as the mask does.
  return grouped.size() > 15 ? "%" + grouped : grouped;
}

bool PrintFranchiseList(Session& s, const ReportRunContext& r) {
  const std::string& weekText = r.weekText;
  ReportWriter& w = s.reports;
  if (!w.beginReport(r.device, r.outputFile, kWidth)) return false;
  const int box = s.ui.progressWindow(std::string("Printing ") + kTitle, 3, true);
  ReportPage pages(w, {kTitle, kWidth, weekText, 1}, s.league.linesPerPage, [&] {
    w.printColumn(1, "", true);  // ends the open week line, then the first blank line
    w.printColumn(1, "", true);
  });
  pages.start();

  constexpr FranchiseIndex byNumber = FranchiseIndex::Number;
  FranchiseFile franchises(s.store, byNumber);
  const long total = franchises.recordCount();
  long done = 0;
  FranchiseRecord f;
  for (Found e = franchises.first(byNumber); e.found && !w.aborted(); e = franchises.next(byNumber)) {
    if (!franchises.read(e.record, f)) continue;
    pages.needLines(6);
    const Currency allowance = Currency::fromText(f.allowance);
    // FRANBAL of the record in hand: the walk's own index is not moved by a look-up.
    const Currency balance = WholeDollars(f.allowance) - RosterValue(s.store, weekText, f.numberValue());
    kFranchiseLine.printRow(w, {"Fran#......: " + f.number, "Franchise Name: " + f.name, "Dues Paid: " + f.dues});
    kMoneyLine.printRow(w, {"Allowance..: " + MoneyMaskText(allowance),
                            "Allowance Spent: " + MoneyMaskText(allowance - balance),
                            "Balance: " + MoneyMaskText(balance)});
    w.printColumn(1, "", true);
    OwnerLines(w, f.owner1, "Owner 1....: ", f.address1, f.city1, f.home1, f.work1, f.fax1);
    const bool secondOwner = !(f.owner2 + f.address2 + f.city2 + f.home2 + f.work2 + f.fax2).empty();
    if (secondOwner) {
      pages.needLines(4);
      OwnerLines(w, f.owner2, "Owner 2....: ", f.address2, f.city2, f.home2, f.work2, f.fax2);
    }
    s.ui.advanceProgress(box, total, ++done);
  }
  w.formFeed();
  s.ui.closeWindow(box);
  return w.endReport();
}

}  // namespace pn
