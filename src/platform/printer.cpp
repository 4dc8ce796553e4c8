/*
 * Delivers report bytes to CUPS, a raw device, a file or memory behind one interface, with the
 * backend chosen from a text setting. A job runs through beginJob, any number of sends, and then
 * endJob or cancelJob. Writes to descriptors go through writeSome, which reports partial progress
 * so that the caller can send the rest again. For CUPS, send only fills a temporary spool file and
 * endJob runs lp on it; device and file output has already left by then.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace pn {
namespace {

// Writing to a device or file that is a pipe without a reader must fail, not end the program.
class IgnoreSigpipe {
 public:
  // The signal action belongs to the whole process, so the old one is saved here and put back by
  // the destructor. While it is ignored, such a write returns -1 with EPIPE.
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
  IgnoreSigpipe guard;
  size_t done = 0;
  // Limits the call to one wait, even if the device takes a little and stalls again. Of 100 bytes,
  // 60 may go at once and 30 after the wait; the next stall returns 90 with failed still false.
  bool waited = false;
  failed = false;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && !waited) {
      waited = true;
      pollfd p{fd, POLLOUT, 0};
      int r;
      do {
        r = ::poll(&p, 1, waitMs);
      } while (r < 0 && errno == EINTR);
      // A timeout, or a wake-up without POLLOUT, ends the call as busy rather than failed.
      if (r > 0 && (p.revents & POLLOUT)) continue;
      break;
    }
    // Separates a real error from a busy descriptor; DevicePrinter closes and reopens only after
    // the former.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) failed = true;
    break;
  }
  return done;
}

struct RunResult {
  bool ran = false;  // the program started and ended normally
  int exitStatus = -1;
  std::string output;
};

// Runs a program (an absolute path) directly, never through a shell: standard input from
// /dev/null, standard error discarded, standard output captured or discarded, messages in the C
// locale so that they can be read.
RunResult runProgram(const std::string& path, const std::vector<std::string>& args, bool capture) {
  RunResult result;
  // The pointer arrays refer to these strings, so each store is filled completely before its
  // pointers are taken; growing it later could move them. All of this is built before the fork,
  // which leaves the child with little more than system calls to make.
  std::vector<std::string> argStore;
  argStore.push_back(path);
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore{"LC_ALL=C"};
  // An inherited LC_ALL is left out so that the C setting is the only one. CupsPrinter::ready
  // compares English wording.
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, "LC_ALL=", 7) != 0) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  if (capture && ::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  pid_t pid = ::fork();
  if (pid < 0) {
    if (capture) ::close(pipeFds[0]), ::close(pipeFds[1]);
    return result;
  }
  if (pid == 0) {
    int devNull = ::open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      ::dup2(devNull, 0);
      ::dup2(devNull, 2);
      if (!capture) ::dup2(devNull, 1);
    }
    // The duplicate does not inherit close-on-exec, so standard output survives execve while both
    // original pipe ends close.
    if (capture) ::dup2(pipeFds[1], 1);
    ::execve(path.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  // The parent gives up its write end first, since otherwise the read would never see the end of
  // the output. Reading comes before waitpid because a child that fills the pipe would block and
  // never exit.
  if (capture) {
    ::close(pipeFds[1]);
    char buf[4096];
    for (;;) {
      ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
      if (n > 0) {
        result.output.append(buf, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
    ::close(pipeFds[0]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  // A program killed by a signal keeps exitStatus -1 and ran false. Status 127 is what the child
  // above returns when execve fails, so it counts as not started.
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
    result.ran = result.exitStatus != 127;
  }
  return result;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // A final newline adds no empty entry: "a\nb\n" gives two lines.
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix compares unequal
  // instead of throwing.
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// ---- CUPS -------------------------------------------------------------------------------------

CupsPrinter::CupsPrinter(std::string destination, std::string searchPath)
    : destination_(std::move(destination)), searchPath_(std::move(searchPath)) {}

// A job that was never handed over goes with the object, spool file included.
CupsPrinter::~CupsPrinter() { cancelJob(); }

// Returns the first executable regular file of that name, or an empty string. Empty entries are
// skipped, not read as the current directory: "/a::/b" tries /a and then /b.
std::string CupsPrinter::program(const std::string& name) const {
  std::string dirs = searchPath_;
  if (dirs.empty()) {
    const char* p = std::getenv("PATH");
    dirs = p && *p ? p : "/usr/local/bin:/usr/bin:/bin";
  }
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string path = dir + "/" + name;
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0)
        return path;
    }
    start = end + 1;
  }
  return "";
}

void CupsPrinter::beginJob() {
  cancelJob();
  cpi_ = 0;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pennantry-print-XXXXXX";
  // The call replaces the X characters in place, so pattern holds the real file name afterwards.
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return;  // every send then fails, and the writer offers a retry
  spoolFd_ = fd;
  spoolPath_ = pattern;
}

size_t CupsPrinter::send(std::string_view bytes) {
  if (spoolFd_ < 0) {
    // beginJob resets the pitch, but condensed may already have been called for this report. The
    // value is carried over when the spool file is created late.
    int cpi = cpi_;
    beginJob();
    cpi_ = cpi;
    if (spoolFd_ < 0) return 0;
  }
  bool failed = false;
  return writeSome(spoolFd_, bytes, 0, failed);
}

// The calls off, on, off leave cpi_ at 10, 17 and 17. Without a call it stays 0 and lp gets no cpi
// option.
std::string CupsPrinter::condensed(bool on, std::string_view) {
  // One setting holds for the whole job: a report switched to condensed print anywhere is
  // printed condensed (reports switch it off again only at their end).
  if (on)
    cpi_ = 17;
  else if (cpi_ != 17)
    cpi_ = 10;
  return "";
}

std::vector<std::string> CupsPrinter::lpArguments() const {
  std::vector<std::string> args{"-s"};
  if (!destination_.empty()) args.insert(args.end(), {"-d", destination_});
  if (cpi_ != 0) args.insert(args.end(), {"-o", "cpi=" + std::to_string(cpi_)});
  // The "--" ends the options, so the path after it is always read as a file.
  args.insert(args.end(), {"-o", "document-format=text/plain", "-t", "Pennantry", "--", spoolPath_});
  return args;
}

// With no spool file there is nothing to hand over, which counts as success. After a refusal the
// file and descriptor stay, so a second call offers the same job again.
bool CupsPrinter::endJob() {
  if (spoolFd_ < 0) return true;
  std::string lp = program("lp");
  if (lp.empty()) return false;
  RunResult r = runProgram(lp, lpArguments(), false);
  if (!r.ran || r.exitStatus != 0) return false;
  // runProgram has waited for lp to exit, so the file is not removed while lp reads it.
  cancelJob();  // handed over: the spool copy is no longer needed
  return true;
}

std::vector<std::string> CupsPrinter::pictureArguments(const std::string& file) const {
  std::vector<std::string> args{"-s"};
  if (!destination_.empty()) args.insert(args.end(), {"-d", destination_});
  args.insert(args.end(), {"-o", "document-format=image/png", "-t", "Pennantry", "--", file});
  return args;
}

bool CupsPrinter::printPicture(std::string_view png) {
  std::string lp = program("lp");
  if (lp.empty()) return false;
  const char* tmp = std::getenv("TMPDIR");
  // A picture gets its own temporary file, so a text job being spooled at the same time is not
  // disturbed.
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/pennantry-print-XXXXXX";
  int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool failed = false;
  bool ok = writeSome(fd, png, 0, failed) == png.size();
  // Closes the file even after a short write; a picture not written in full is never passed to lp.
  ok = ::close(fd) == 0 && ok;
  if (ok) {
    RunResult r = runProgram(lp, pictureArguments(path), false);
    ok = r.ran && r.exitStatus == 0;
  }
  ::unlink(path.c_str());
  return ok;
}

// With no job pending this does nothing, so beginJob can call it unconditionally.
void CupsPrinter::cancelJob() {
  if (spoolFd_ >= 0) ::close(spoolFd_);
  if (!spoolPath_.empty()) ::unlink(spoolPath_.c_str());
  spoolFd_ = -1;
  spoolPath_.clear();
}

// Asks lpstat up to three questions, stopping at the first bad answer: the default destination if
// none was given, whether the queue is enabled, and whether it accepts requests. An enabled queue
// can still reject jobs, hence the last one.
bool CupsPrinter::ready() {
  std::string lpstat = program("lpstat");
  if (lpstat.empty() || program("lp").empty()) return false;
  std::string dest = destination_;
  if (dest.empty()) {
    RunResult d = runProgram(lpstat, {"-d"}, true);
    if (!d.ran || d.exitStatus != 0) return false;
    // "system default destination: office" yields "office". Without such a line dest stays empty
    // and the printer is not ready.
    const std::string marker = "system default destination: ";
    for (const auto& l : lines(d.output))
      if (startsWith(l, marker)) dest = l.substr(marker.size());
    while (!dest.empty() && (dest.back() == ' ' || dest.back() == '\r')) dest.pop_back();
    if (dest.empty()) return false;
  }
  // The instance part of "name/instance" is the user's option set, not a queue.
  std::string queue = dest.substr(0, dest.find('/'));
  RunResult p = runProgram(lpstat, {"-p", queue}, true);
  if (!p.ran || p.exitStatus != 0) return false;
  // Stays false if no line names the queue. The space after the name in the match keeps "office"
  // from matching "office2".
  bool enabled = false;
  for (const auto& l : lines(p.output))
    if (startsWith(l, "printer " + queue + " ")) enabled = l.find("disabled") == std::string::npos;
  if (!enabled) return false;
  RunResult a = runProgram(lpstat, {"-a", queue}, true);
  if (!a.ran || a.exitStatus != 0) return false;
  for (const auto& l : lines(a.output))
    if (startsWith(l, queue + " accepting requests")) return true;
  return false;
}

// ---- Device -----------------------------------------------------------------------------------

DevicePrinter::DevicePrinter(std::string path, int waitMs) : path_(std::move(path)), waitMs_(waitMs) {}

DevicePrinter::~DevicePrinter() { close(); }

bool DevicePrinter::open() {
  if (fd_ >= 0) return true;
  // O_NONBLOCK lets a write to a busy device return at once, so that writeSome can bound the wait.
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return fd_ >= 0;
}

void DevicePrinter::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// A failed open is not reported here, because send tries it again.
void DevicePrinter::beginJob() { open(); }

size_t DevicePrinter::send(std::string_view bytes) {
  if (!open()) return 0;
  bool failed = false;
  size_t n = writeSome(fd_, bytes, waitMs_, failed);
  if (failed) close();  // a device that failed is opened afresh on the next try
  return n;
}

// The codes are handed back for the caller to place in the stream; nothing is sent here.
std::string DevicePrinter::condensed(bool, std::string_view controlCodes) {
  return std::string(controlCodes);
}

bool DevicePrinter::endJob() {
  close();
  return true;
}

void DevicePrinter::cancelJob() { close(); }

bool DevicePrinter::ready() {
  // A device already open for a job stays open after the probe, unless a write error closed it. If
  // the blank is refused, the backspace is not tried.
  bool wasOpen = fd_ >= 0;
  bool ok = send(" ") == 1 && send("\b") == 1;
  if (!wasOpen) close();
  return ok;
}

// ---- File -------------------------------------------------------------------------------------

FilePrinter::FilePrinter(std::string path) : path_(std::move(path)) {}

FilePrinter::~FilePrinter() { endJob(); }

bool FilePrinter::open() {
  if (fd_ >= 0) return true;
  // O_APPEND puts output after what the file already holds. O_CREAT means that even ready() leaves
  // an empty file where there was none.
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

// Bytes already appended stay in the file; only the descriptor is closed.
void FilePrinter::cancelJob() { endJob(); }

bool FilePrinter::ready() {
  bool wasOpen = fd_ >= 0;
  bool ok = open();
  if (!wasOpen) endJob();
  return ok;
}

// ---- Test printer -----------------------------------------------------------------------------

void MemoryPrinter::beginJob() {
  // Marks where this job begins in received, so that endJob can cut out its bytes.
  jobStart_ = received.size();
  jobOpen = true;
  ++jobsBegun;
}

size_t MemoryPrinter::send(std::string_view bytes) {
  // With acceptLimit 5 and refusals 2, a send of 8 bytes takes 5, the next two sends are refused,
  // and the one after lifts the limit and is taken whole. Empty sends do not use up a refusal.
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
  // A refusal leaves jobStart_ alone, so the next try delivers the same bytes.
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
  // The dropped bytes remain in received, but no later job will include them.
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
  // Reset first, so a refused text leaves the default CUPS choice in out.
  out = PrinterChoice{};
  if (text.empty() || text == "cups") return true;
  if (startsWith(text, "cups:")) {
    std::string dest(text.substr(5));
    // A destination is one word; one starting with "-" would read as an option of lp.
    if (dest.empty() || dest[0] == '-') return fail();
    // As unsigned char, bytes from 128 up, such as those of UTF-8 names, are not negative and so
    // pass the test for blanks and control characters.
    for (unsigned char c : dest)
      if (c <= ' ' || c == 127) return fail();
    out.target = dest;
    return true;
  }
  for (auto [prefix, kind] : {std::pair{std::string_view("device:"), PrinterChoice::Kind::Device},
                              std::pair{std::string_view("file:"), PrinterChoice::Kind::File}}) {
    if (startsWith(text, prefix)) {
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
  // An unset variable is parsed as empty text and so selects CUPS.
  if (!parsePrinterChoice(v ? v : "", choice, error)) return nullptr;
  return makePrinter(choice);
}

}  // namespace pn
