// The CUPS service through the command-line clients.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/cups_service.h"

extern char** environ;

namespace pn {
namespace {

// `ran` stays false when the pipe or the fork fails, when a signal ends the program, and on exit
// status 127.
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
  // These strings own what `argv` points at, so the vector is complete before pointers are taken.
  // It is built before fork because the child of a threaded process may call just
  // async-signal-safe functions, and allocating is not one.
  std::vector<std::string> argStore;
  argStore.push_back(path);
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  // LC_ALL outranks LANG and the other LC_ variables; the inherited LC_ALL is left out of the copy
  // so that this one stands alone.
  std::vector<std::string> envStore{"LC_ALL=C"};
  for (char** e = environ; e && *e; ++e)
    if (std::strncmp(*e, "LC_ALL=", 7) != 0) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  // Both ends close at exec, but the copy dup2 makes on descriptor 1 does not carry the flag and
  // stays open for the program.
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
    if (capture) ::dup2(pipeFds[1], 1);
    ::execve(path.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  // The parent gives up its write end, or read would not report the end of the output. Reading
  // comes before waitpid because a child that fills the pipe blocks until it is emptied.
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
  // 127 is the child's own exit when execve fails, so a program that itself ends with 127 counts
  // as not run too.
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
    result.ran = result.exitStatus != 127;
  }
  return result;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Writes all of the bytes; false on any failure.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LpCommands::LpCommands(std::string searchPath) : searchPath_(std::move(searchPath)) {}

// Returns the first executable regular file of that name in directory order, or "". Empty entries,
// which a shell takes as the current directory, are passed over.
std::string LpCommands::program(const std::string& name) const {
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

// Asks lpstat up to three questions and returns at the first that fails. The fields not reached
// keep their defaults, so CupsReady then says no.
CupsState LpCommands::state(const std::string& destination) {
  CupsState s;
  std::string lpstat = program("lpstat");
  if (lpstat.empty() || program("lp").empty()) return s;
  std::string dest = destination;
  if (dest.empty()) {
    RunResult d = runProgram(lpstat, {"-d"}, true);
    if (!d.ran || d.exitStatus != 0) return s;
    const std::string marker = "system default destination: ";
    for (const auto& l : lines(d.output))
      if (startsWith(l, marker)) dest = l.substr(marker.size());
    while (!dest.empty() && (dest.back() == ' ' || dest.back() == '\r')) dest.pop_back();
    if (dest.empty()) return s;
  }
  // The instance part of "name/instance" is the user's option set, not a queue.
  std::string queue = dest.substr(0, dest.find('/'));
  RunResult p = runProgram(lpstat, {"-p", queue}, true);
  if (!p.ran || p.exitStatus != 0) return s;
  // The space after the name keeps queue "office" from matching a line about "office2".
  for (const auto& l : lines(p.output))
    if (startsWith(l, "printer " + queue + " ")) {
      s.found = true;
      s.stopped = l.find("disabled") != std::string::npos;
    }
  if (!s.found) return s;
  RunResult a = runProgram(lpstat, {"-a", queue}, true);
  if (!a.ran || a.exitStatus != 0) return s;
  // A refusing queue's line reads "office not accepting requests", which does not start this way.
  for (const auto& l : lines(a.output))
    if (startsWith(l, queue + " accepting requests")) s.accepting = true;
  return s;
}

// Title and values are arguments of their own, so spaces in them need no quoting: {"cpi", "17"}
// becomes "-o" and "cpi=17". The "--" ends the options, so a file name that begins with a dash is
// still a file.
std::vector<std::string> LpCommands::arguments(const std::string& destination, const CupsJob& job,
                                               const std::string& file) {
  std::vector<std::string> args{"-s"};
  if (!destination.empty()) args.insert(args.end(), {"-d", destination});
  for (const auto& [name, value] : job.options) args.insert(args.end(), {"-o", name + "=" + value});
  args.insert(args.end(), {"-o", "document-format=" + job.format, "-t", job.title, "--", file});
  return args;
}

bool LpCommands::submit(const std::string& destination, const CupsJob& job) {
  std::string lp = program("lp");
  if (lp.empty()) return false;
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/pennantry-print-XXXXXX";
  int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = writeAll(fd, job.document);
  // close can report a write error that write did not, so its result counts; it stands first so
  // that the descriptor is closed whatever `ok` was.
  ok = ::close(fd) == 0 && ok;
  if (ok) {
    // runProgram returns after lp has ended, so the file is there while lp reads it; it is removed
    // on failure too.
    RunResult r = runProgram(lp, arguments(destination, job, path), false);
    ok = r.ran && r.exitStatus == 0;
  }
  ::unlink(path.c_str());
  return ok;
}

}  // namespace pn
