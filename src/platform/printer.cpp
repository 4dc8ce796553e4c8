/*
 * Carries report bytes to one of four printer kinds behind a common interface, and picks the kind
 * from a setting. The CUPS printer gathers a job in memory and submits it whole when the job ends,
 * whereas the device and file printers write during each send and merely close their descriptor at
 * the end. Both of these go through one write loop that reports how many leading bytes were taken,
 * so a caller can resend the rest. The in-memory printer imitates partial acceptance and refusals
 * by counting down public fields.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/cp437.h"

namespace pn {
namespace {

constexpr const char* kJobTitle = "Pennantry";

// Writing to a device or file that is a pipe without a reader must fail, not end the program.
class IgnoreSigpipe {
 public:
  // The signal's disposition belongs to the whole process, so the old one is saved here and put
  // back when the guard leaves scope. With the signal ignored, a write to a pipe without a reader
  // returns EPIPE instead.
  IgnoreSigpipe() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~IgnoreSigpipe() { sigaction(SIGPIPE, &saved_, nullptr); }

 private:
  struct sigaction saved_ {};
};

// Writes what the descriptor takes; a busy descriptor is waited for up to waitMs once per call.
size_t writeSome(int fd, std::string_view bytes, int waitMs, bool& failed) {
  // Bytes taken before an error or a timeout still count in the result, so failed can be true
  // together with a count above zero. A timeout leaves failed false, since a busy descriptor is
  // still usable.
  IgnoreSigpipe guard;
  size_t done = 0;
  bool waited = false;
  failed = false;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The flag is not reset by progress: if the descriptor fills up a second time in the same
    // call, the loop stops and returns the partial count. This bounds one call to a single wait,
    // though an interrupted poll starts again with the full waitMs.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !waited) {
      waited = true;
      pollfd p{fd, POLLOUT, 0};
      int r;
      do {
        r = ::poll(&p, 1, waitMs);
      } while (r < 0 && errno == EINTR);
      if (r > 0 && (p.revents & POLLOUT)) continue;
      break;
    }
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) failed = true;
    break;
  }
  return done;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // The substr call clamps its length, so a text shorter than the prefix just compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// ---- CUPS -------------------------------------------------------------------------------------

CupsPrinter::CupsPrinter(std::string destination, std::unique_ptr<CupsService> cups)
    : destination_(std::move(destination)), cups_(std::move(cups)) {}

void CupsPrinter::beginJob() {
  cancelJob();
  pending_ = true;
}

size_t CupsPrinter::send(std::string_view bytes) {
  if (!pending_) {
    // A condensed setting may arrive before any job was begun, and beginJob clears it through
    // cancelJob. It is carried across so that the job started here still prints with it.
    int cpi = cpi_;
    beginJob();
    cpi_ = cpi;
  }
  spool_.append(bytes);
  return bytes.size();
}

std::string CupsPrinter::condensed(bool on, std::string_view) {
  // One setting holds for the whole job: a report switched to condensed print anywhere is
  // printed condensed (reports switch it off again only at their end).
  if (on)
    cpi_ = 17;
  else if (cpi_ != 17)
    cpi_ = 10;
  // The empty result leaves no printer codes for the caller to put into the spool; the choice
  // travels as the cpi option instead.
  return "";
}

CupsJob CupsPrinter::pendingJob() const {
  CupsJob job{kJobTitle, "text/plain", {}, cp437TextToUtf8(spool_)};
  if (cpi_ != 0) job.options.emplace_back("cpi", std::to_string(cpi_));
  return job;
}

bool CupsPrinter::endJob() {
  if (!pending_) return true;
  // A refusal leaves the spool, cpi_ and pending_ untouched, so calling endJob again submits the
  // same job. Only success or cancelJob clears them.
  if (!cups_->submit(destination_, pendingJob())) return false;  // kept for another try
  cancelJob();
  return true;
}

bool CupsPrinter::printPicture(std::string_view png) {
  // The picture bypasses the spool, so a report being gathered is neither sent nor altered by it.
  return cups_->submit(destination_, CupsJob{kJobTitle, "image/png", {}, std::string(png)});
}

void CupsPrinter::cancelJob() {
  pending_ = false;
  spool_.clear();
  cpi_ = 0;
}

bool CupsPrinter::ready() { return CupsReady(cups_->state(destination_)); }

// ---- Device -----------------------------------------------------------------------------------

DevicePrinter::DevicePrinter(std::string path, int waitMs) : path_(std::move(path)), waitMs_(waitMs) {}

DevicePrinter::~DevicePrinter() { close(); }

bool DevicePrinter::open() {
  if (fd_ >= 0) return true;
  // O_NONBLOCK makes a busy device answer EAGAIN, without which the waitMs limit would have no
  // effect. O_CREAT is left out so that a missing device is an error and not a new plain file.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return fd_ >= 0;
}

void DevicePrinter::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void DevicePrinter::beginJob() { open(); }

size_t DevicePrinter::send(std::string_view bytes) {
  if (!open()) return 0;
  bool failed = false;
  size_t n = writeSome(fd_, bytes, waitMs_, failed);
  if (failed) close();  // a device that failed is opened afresh on the next try
  return n;
}

std::string DevicePrinter::condensed(bool, std::string_view controlCodes) {
  return std::string(controlCodes);
}

bool DevicePrinter::endJob() {
  close();
  // Whatever was accepted has already been written by send, so there is no hand-over left that
  // could be refused.
  return true;
}

void DevicePrinter::cancelJob() { close(); }

bool DevicePrinter::ready() {
  bool wasOpen = fd_ >= 0;
  // The backspace takes back the blank's column. Both bytes really go to the device, and each may
  // wait up to waitMs_; a refused blank skips the second.
  bool ok = send(" ") == 1 && send("\b") == 1;
  // A descriptor that was open before the probe stays open for the job under way, unless a failed
  // send has closed it.
  if (!wasOpen) close();
  return ok;
}

// ---- File -------------------------------------------------------------------------------------

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() { endJob(); }

bool FilePrinter::open() {
  if (fd_ >= 0) return true;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

void FilePrinter::beginJob() { open(); }

size_t FilePrinter::send(std::string_view bytes) {
  if (!open()) return 0;
  bool failed = false;
  return writeSome(fd_, bytes, 0, failed);
}

std::string FilePrinter::condensed(bool, std::string_view controlCodes) {
  return std::string(controlCodes);
}

bool FilePrinter::endJob() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  return true;
}

// Bytes already appended stay in the file; cancelling just closes it.
void FilePrinter::cancelJob() { endJob(); }

bool FilePrinter::ready() {
  bool wasOpen = fd_ >= 0;
  // Opening creates the file when it does not exist, so a probe can leave an empty one behind.
  bool ok = open();
  if (!wasOpen) endJob();
  return ok;
}

// ---- Test printer -----------------------------------------------------------------------------

void MemoryPrinter::beginJob() {
  jobStart_ = received.size();
  jobOpen = true;
  ++jobsBegun;
}

size_t MemoryPrinter::send(std::string_view bytes) {
  // With acceptLimit 5 and refusals 2, a send of 8 bytes returns 5, the next two return 0, and the
  // one after lifts the limit and is taken whole. An empty send uses up no refusal, and a negative
  // refusals is never counted down, so it refuses without end.
  if (acceptLimit == 0 && !bytes.empty()) {
    if (refusals == 0) {
      acceptLimit = -1;  // ready again
    } else {
      if (refusals > 0) --refusals;
      ++refusedSends;
      return 0;
    }
  }
  size_t n = bytes.size();
  if (acceptLimit >= 0) {
    n = std::min(n, static_cast<size_t>(acceptLimit));
    acceptLimit -= static_cast<long>(n);
  }
  received.append(bytes.substr(0, n));
  return n;
}

bool MemoryPrinter::endJob() {
  // A refusal returns before jobStart_ moves, so the retry still yields the whole job.
  if (refuseEndJobs > 0) {
    --refuseEndJobs;
    return false;
  }
  jobs.push_back(received.substr(jobStart_));
  jobStart_ = received.size();
  jobOpen = false;
  return true;
}

bool MemoryPrinter::printPicture(std::string_view png) {
  if (!picturesTaken) return false;
  if (refusePictures > 0) {
    --refusePictures;
    return false;
  }
  pictures.emplace_back(png);
  return true;
}

void MemoryPrinter::cancelJob() {
  ++jobsCancelled;
  // The dropped bytes remain in received; moving the start past them keeps them out of the next
  // entry in jobs.
  jobStart_ = received.size();
  jobOpen = false;
}

// ---- Choosing the backend ---------------------------------------------------------------------

bool parsePrinterChoice(std::string_view text, PrinterChoice& out, std::string& error) {
  auto fail = [&] {
    error = "PENNANTRY_PRINTER must be cups, cups:DEST, device:PATH or file:PATH, not \"" +
            std::string(text) + "\"";
    return false;
  };
  // Every failure below returns before out is changed again, so a rejected text leaves the default
  // choice in it.
  out = PrinterChoice{};
  if (text.empty() || text == "cups") return true;
  if (startsWith(text, "cups:")) {
    std::string dest(text.substr(5));
    // A destination is one word; one starting with "-" would read as an option of lp.
    if (dest.empty() || dest[0] == '-') return fail();
    // The unsigned type matters: bytes from 128 up, as in UTF-8 names, would be negative in a
    // signed char and be rejected as control characters.
    for (unsigned char c : dest)
      if (c <= ' ' || c == 127) return fail();
    out.target = dest;
    return true;
  }
  for (auto [prefix, kind] : {std::pair{std::string_view("device:"), PrinterChoice::Kind::Device},
                              std::pair{std::string_view("file:"), PrinterChoice::Kind::File}}) {
    if (startsWith(text, prefix)) {
      // A bare "device:" or "file:" has no path and is rejected. Unlike a destination, a path may
      // contain blanks.
      if (text.size() == prefix.size()) return fail();
      out.kind = kind;
      out.target = std::string(text.substr(prefix.size()));
      return true;
    }
  }
  return fail();
}

std::unique_ptr<Printer> makePrinter(const PrinterChoice& choice) {
  switch (choice.kind) {
    case PrinterChoice::Kind::Device: return std::make_unique<DevicePrinter>(choice.target);
    case PrinterChoice::Kind::File: return std::make_unique<FilePrinter>(choice.target);
    case PrinterChoice::Kind::Cups: break;
  }
  return std::make_unique<CupsPrinter>(choice.target);
}

std::unique_ptr<Printer> printerFromEnvironment(std::string& error) {
  const char* v = std::getenv("PENNANTRY_PRINTER");
  PrinterChoice choice;
  // An unset variable is read as an empty text, which parses as the default CUPS destination.
  if (!parsePrinterChoice(v ? v : "", choice, error)) return nullptr;
  return makePrinter(choice);
}

}  // namespace pn
