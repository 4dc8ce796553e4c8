// The CUPS service through libcups; built only where the library was found.
#include "platform/cups_service.h"

#ifdef PENNANTRY_HAVE_CUPS
#include <cups/cups.h>

#include <algorithm>
#include <cstring>

namespace pn {
namespace {

// The destination named "queue/instance" (or the default for ""), freed with the object.
class NamedDest {
 public:
  // "office/duplex" splits into queue "office" and instance "duplex". An empty part is passed as a
  // null pointer, which for the name asks libcups for the default destination.
  explicit NamedDest(const std::string& destination) {
    const size_t slash = destination.find('/');
    const std::string queue = destination.substr(0, slash);
    const std::string instance = slash == std::string::npos ? "" : destination.substr(slash + 1);
    dest_ = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(),
                             instance.empty() ? nullptr : instance.c_str());
  }
  ~NamedDest() {
    if (dest_) cupsFreeDests(1, dest_);
  }
  // A copy would free the same destination twice.
  NamedDest(const NamedDest&) = delete;
  NamedDest& operator=(const NamedDest&) = delete;
  cups_dest_t* get() const { return dest_; }
  // A missing destination or option gives "", so callers can compare the text without a null
  // check.
  std::string option(const char* name) const {
    const char* v = dest_ ? cupsGetOption(name, dest_->num_options, dest_->options) : nullptr;
    return v ? v : "";
  }

 private:
  cups_dest_t* dest_ = nullptr;
};

// Job options freed with the object.
class Options {
 public:
  ~Options() { cupsFreeOptions(count_, options_); }
  void add(const std::string& name, const std::string& value) {
    // cupsAddOption may move the array, so it takes the pointer's address, and it returns the new
    // count. A name already present gets the new value.
    count_ = cupsAddOption(name.c_str(), value.c_str(), count_, &options_);
  }
  bool has(const char* name) const { return cupsGetOption(name, count_, options_) != nullptr; }
  int count() const { return count_; }
  cups_option_t* get() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

}  // namespace

CupsState CupsLibrary::state(const std::string& destination) {
  CupsState s;
  NamedDest dest(destination);
  if (!dest.get()) return s;
  s.found = true;
  s.stopped = dest.option("printer-state") == "5";
  s.accepting = dest.option("printer-is-accepting-jobs") == "true";
  const std::string reasons = dest.option("printer-state-reasons");
  // min turns npos into the end of the text, which closes the last reason; empty pieces between
  // commas are dropped. "media-low,toner-low" gives two reasons.
  for (size_t at = 0; at < reasons.size();) {
    size_t comma = std::min(reasons.find(',', at), reasons.size());
    if (comma > at) s.reasons.push_back(reasons.substr(at, comma - at));
    at = comma + 1;
  }
  return s;
}

bool CupsLibrary::submit(const std::string& destination, const CupsJob& job) {
  NamedDest dest(destination);
  if (!dest.get()) return false;
  // The job's own options first; then the destination's (its instance's lpoptions), as lp does.
  Options options;
  for (const auto& [name, value] : job.options) options.add(name, value);
  for (int i = 0; i < dest.get()->num_options; ++i) {
    const cups_option_t& o = dest.get()->options[i];
    // Adding a name again would replace the job's value, so a destination's option goes in just
    // where the job set none.
    if (!options.has(o.name)) options.add(o.name, o.value);
  }
  // This points into `dest`, which therefore has to outlive the calls below.
  const char* queue = dest.get()->name;
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, queue, job.title.c_str(), options.count(), options.get());
  if (id == 0) return false;
  // The final argument says that this is the job's last document.
  const bool started = cupsStartDocument(CUPS_HTTP_DEFAULT, queue, id, job.title.c_str(), job.format.c_str(),
                                         1) == HTTP_STATUS_CONTINUE;
  bool ok = started;
  // An empty document skips the loop and is still finished below.
  for (size_t at = 0; ok && at < job.document.size();) {
    const size_t n = std::min<size_t>(job.document.size() - at, 64 * 1024);
    ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.document.data() + at, n) == HTTP_STATUS_CONTINUE;
    at += n;
  }
  // A document begun is closed even after a failed write, so the connection can be used again.
  if (started) ok = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue) <= IPP_STATUS_OK_CONFLICTING && ok;
  // The job exists from cupsCreateJob on; without this a refused or half-sent one would stay in
  // the queue.
  if (!ok) cupsCancelJob2(CUPS_HTTP_DEFAULT, queue, id, 0);
  return ok;
}

}  // namespace pn
#endif
