/*
 * Wraps a listing in its shared opening and ending. The constructor shows the progress window
 * before it begins the output, so finish() must close that window even when nothing was opened.
 */
#include "listings/listing_frame.h"

#include <algorithm>

#include "session/session.h"

namespace pn {
namespace {
constexpr int kProgressColours = 3;
constexpr int kWide = 132;
}  // namespace

ListingFrame::ListingFrame(Session& s, const ReportRunContext& out, PageTitle title,
                           const std::string& progress, std::function<void()> afterTitle)
    : w(s.reports), pages(s.reports, title, s.league.linesPerPage, std::move(afterTitle)), s_(s) {
  box_ = s.ui.progressWindow(progress, kProgressColours, true);
  opened_ = w.beginReport(out.device, out.outputFile, title.width);
  if (opened_ && title.width >= kWide && out.paperSize != 2) w.condensedPrint(true);
}

ListingFrame::~ListingFrame() {
  if (box_) s_.ui.closeWindow(box_);
}

void ListingFrame::blank(int lines) {
  for (int i = 0; i < lines; ++i) w.printColumn(1, "", true);
}

void ListingFrame::progress(long done, long total) { s_.ui.advanceProgress(box_, total, done); }

bool ListingFrame::finish(bool formFeed) {
  s_.ui.closeWindow(box_);
  // Zeroed so that the destructor does not close the window a second time.
  box_ = 0;
  if (!opened_) return false;
  if (formFeed) w.formFeed();
  w.condensedPrint(false);  // the form feed ends the last sheet, then normal print again
  return w.endReport();
}

int LineupWeek(int week, int seasonLength, int latestWeek) {
  // Week 5 of 20 with latest week 6 gives 6; with latest week 5 it stays 5, and week 20 of 20
  // stays 20.
  const int next = week < seasonLength ? week + 1 : week;
  return std::min(next, latestWeek);
}

}  // namespace pn
