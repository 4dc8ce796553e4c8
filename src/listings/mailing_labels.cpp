#include "listings/mailing_labels.h"

#include <array>
#include <vector>

#include "league/franchise_balance.h"
#include "league/league_files.h"
#include "session/session.h"

namespace pn {

bool PrintMailingLabels(Session& s, int layout, int device, const std::string& fileName) {
  using namespace franchise_field;
  using Label = std::array<std::string, 3>;
  ReportWriter& w = s.reports;
  RecordStore& store = s.store;
  const bool twoColumns = layout == label_layout::TwoColumns;
  if (!w.beginReport(device, fileName, twoColumns ? 80 : 40)) return false;
  const int box = s.ui.progressWindow("Printing Mailing Labels", 3, true);

  std::vector<Label> labels;
  int st = 0;
  const bool dataWasOpen = store.entry(slot::FranchiseFile).dataOpen;
  const bool indexWasOpen = store.entry(slot::FranchiseFile).indexOpen[0];
  if (!dataWasOpen) store.openDataFile(slot::FranchiseFile, true, st);
  if (!indexWasOpen) store.openIndex(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number), true, st);
  Fields f;
  std::string text;
  for (Found e = store.firstEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number)); e.found; e = store.nextEntry(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number))) {
    if (!store.readRecordFields(slot::FranchiseFile, e.record, text, f, st)) continue;
    if (!f[Owner1].empty()) labels.push_back({f[Owner1], f[Address1], f[City1]});
    if (!f[Owner2].empty()) labels.push_back({f[Owner2], f[Address2], f[City2]});
  }
  if (!indexWasOpen) store.closeIndex(slot::FranchiseFile, IndexNumber(FranchiseIndex::Number), st);
  if (!dataWasOpen) store.closeDataFile(slot::FranchiseFile, st);

  const size_t step = twoColumns ? 2 : 1;
  for (size_t i = 0; i < labels.size() && !w.aborted(); i += step) {
    w.printColumn(1, "", true);
    w.printColumn(1, "", true);
    for (size_t line = 0; line < 3; ++line) {
      const bool pair = twoColumns && i + 1 < labels.size();
      w.printColumn(7, labels[i][line], !pair);
      if (pair) w.printColumn(47, labels[i + 1][line], true);
    }
    w.printColumn(1, "", true);
    s.ui.advanceProgress(box, static_cast<long>(labels.size()), static_cast<long>(i + step));
  }
  s.ui.closeWindow(box);
  return w.endReport();
}

}  // namespace pn
