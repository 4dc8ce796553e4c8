#pragma once
// What the roster, franchise and schedule reports do around their bodies: the output opened, the
// progress window, condensed print of a wide report on the printer (unless the paper is the
// wide 14 x 11), the pages, and the end with its form feed.
#include <functional>
#include <string>

#include "listings/report_context.h"
#include "ui/report_page.h"

namespace pn {

class Session;

class ListingFrame {
 public:
  // The output (device, report file, paper) is the request's.
  ListingFrame(Session& session, const ReportRunContext& output, PageTitle title,
               const std::string& progress, std::function<void()> afterTitle = {});
  ~ListingFrame();
  ListingFrame(const ListingFrame&) = delete;
  ListingFrame& operator=(const ListingFrame&) = delete;

  // False when the report file could not be made (nothing else is written).
  bool opened() const { return opened_; }
  bool aborted() const { return w.aborted(); }
  void blank(int lines = 1);
  void progress(long done, long total);
  // Closes the progress window, writes the form feed (unless told not to), ends condensed
  // print and ends the report: true when it ran to its end and was all written.
  bool finish(bool formFeed = true);

  ReportWriter& w;
  ReportPage pages;

 private:
  Session& s_;
  int box_ = 0;
  bool opened_ = false;
};

// The lineup week of the coming games: the week after `week` while the season goes on, but never
// a week not opened yet.
int LineupWeek(int week, int seasonLength, int latestWeek);

}  // namespace pn
