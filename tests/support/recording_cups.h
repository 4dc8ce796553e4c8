#pragma once
// A CUPS service for tests: it answers with the state it is given and keeps every job handed
// to it, with its destination, format, options and bytes; it refuses on request.
#include <string>
#include <vector>

#include "platform/cups_service.h"

namespace pn::test {

class RecordingCups : public CupsService {
 public:
  struct Submitted {
    std::string destination;
    CupsJob job;
  };
  CupsState answer{true, false, true, {"none"}};
  std::vector<std::string> asked;  // the destinations whose state was asked
  std::vector<Submitted> jobs;
  int refusals = 0;  // jobs still to refuse

  CupsState state(const std::string& destination) override {
    asked.push_back(destination);
    return answer;
  }
  bool submit(const std::string& destination, const CupsJob& job) override {
    if (refusals > 0) {
      --refusals;
      return false;
    }
    jobs.push_back({destination, job});
    return true;
  }
};

}  // namespace pn::test
