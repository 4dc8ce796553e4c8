#pragma once
// What the CUPS printer needs of CUPS: the state of a destination and the hand-over of one
// document as a job. Through libcups where the build has it (CupsLibrary), otherwise through the
// `lp` and `lpstat` clients (LpCommands); tests give one that records what it is handed.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pn {

// A destination as CUPS reports it.
struct CupsState {
  bool found = false;      // the destination is known (for the default: one is set)
  bool stopped = false;    // printer-state 5, the queue disabled
  bool accepting = false;  // printer-is-accepting-jobs
  std::vector<std::string> reasons;  // printer-state-reasons: "none", "media-empty-error", ...
};

// Whether a job would be printed now: the destination is known, enabled and accepting, and no
// reason of its state stops printing (one ending in "-error", "paused", or one of the
// "offline" reports of a printer that cannot be reached).
bool CupsReady(const CupsState& state);

// One document to print as a job of its own.
struct CupsJob {
  std::string title;   // the job's name in the queue
  std::string format;  // the document's MIME type: "text/plain" (UTF-8), "image/png"
  std::vector<std::pair<std::string, std::string>> options;  // job options: {"cpi", "17"}
  std::string document;
};

class CupsService {
 public:
  virtual ~CupsService() = default;
  // The destination's state; "" is the user's default destination and "name/instance" one of
  // the option sets of queue `name` (lpoptions).
  virtual CupsState state(const std::string& destination) = 0;
  // Hands the document over; false when CUPS refused it or cannot be reached.
  virtual bool submit(const std::string& destination, const CupsJob& job) = 0;
};

// libcups where the program was built with it, else the command-line clients.
std::unique_ptr<CupsService> MakeCupsService();

// Through `lp` and `lpstat`, run directly (never through a shell) in the C locale, whose
// answers can be read. The document goes to `lp` as a temporary file under $TMPDIR, removed
// again once `lp` has ended.
class LpCommands : public CupsService {
 public:
  // searchPath: where the clients are looked for, ':'-separated; empty means $PATH.
  explicit LpCommands(std::string searchPath = "");
  // `lpstat -d` for the default, `-p` (enabled) and `-a` (accepting); a missing `lp` or
  // `lpstat` finds nothing. lpstat names no reasons.
  CupsState state(const std::string& destination) override;
  bool submit(const std::string& destination, const CupsJob& job) override;
  // The `lp` arguments that hand `file` over as `job`.
  static std::vector<std::string> arguments(const std::string& destination, const CupsJob& job,
                                            const std::string& file);

 private:
  std::string program(const std::string& name) const;
  std::string searchPath_;
};

#ifdef PENNANTRY_HAVE_CUPS
// Through libcups: the destination from cupsGetNamedDest (its printer-state,
// printer-is-accepting-jobs and printer-state-reasons), the job by Create-Job and Send-Document
// with the destination's own options, as `lp` sends them.
class CupsLibrary : public CupsService {
 public:
  CupsState state(const std::string& destination) override;
  bool submit(const std::string& destination, const CupsJob& job) override;
};
#endif

}  // namespace pn
