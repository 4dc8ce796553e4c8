#pragma once
// A listing's request in a test: its output device, report file and week, with the answers
// given.
#include <string>

#include "listings/report_context.h"

namespace pn::test {

inline ReportRunContext Request(int device, const std::string& file, const std::string& week = "01",
                                ReportAnswers answers = {}) {
  ReportRunContext r;
  r.device = device;
  r.outputFile = file;
  r.weekText = week;
  r.answers = std::move(answers);
  return r;
}

}  // namespace pn::test
