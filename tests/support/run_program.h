#pragma once
// Runs a program in a child process (no shell), with extra environment settings, and collects
// what it wrote to standard output and standard error together.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace pn::test {

struct ProgramResult {
  int exitCode = -1;  // -1 when it ended by a signal
  int signal = 0;     // the signal that ended it, 0 when it exited
  std::string output;
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// Bounds for a child that might hang or eat memory: after `seconds` it is ended by SIGALRM, and
// it cannot allocate more than `dataBytes` (0: no bound), so such a fault fails its test instead
// of stopping the test run or the machine.
struct ChildLimits {
  unsigned seconds = 0;
  size_t dataBytes = 0;
};

// args[0] is the program's path. env holds "NAME=VALUE" settings added to this process's own;
// the program runs in the directory cwd (empty: this process's own); inChild runs in the child
// just before the program starts (to drop privileges, say).
inline ProgramResult runProgram(const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {},
                                const std::string& cwd = "", ChildLimits limits = {},
                                const std::function<void()>& inChild = {}) {
  ProgramResult r;
  int out[2];
  if (::pipe(out) != 0) return r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(out[1], STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    // A sanitizer's shadow memory counts against the bound: under one it is left out.
    if (limits.dataBytes != 0 && !kSanitized) {
      const rlimit data{limits.dataBytes, limits.dataBytes};
      ::setrlimit(RLIMIT_DATA, &data);
    }
    if (limits.seconds != 0) ::alarm(limits.seconds);  // kept across the exec
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(127);
    if (inChild) inChild();
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    r.output.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

// The real program (PENNANTRY_BINARY) with these arguments and environment settings.
inline ProgramResult runPennantry(std::vector<std::string> args,
                                  const std::vector<std::string>& env, ChildLimits limits = {}) {
  args.insert(args.begin(), PENNANTRY_BINARY);
  return runProgram(args, env, "", limits);
}

// `--demo` into `league`, then `weeks` weekly updates through the update area as a commissioner
// runs them (the offered week, past the unmatched players, the update run with its lineup
// question answered Yes); `keysFile` is where the key script is written. The failing step's
// result, or the last one.
inline ProgramResult demoLeagueAfterUpdates(const std::string& league, int weeks,
                                            const std::string& keysFile,
                                            const std::vector<std::string>& env) {
  ProgramResult r = runPennantry({"--demo", league}, env);
  if (r.exitCode != 0) return r;
  std::string keys;
  for (int w = 1; w <= weeks; ++w)
    keys += "G<Enter><Enter><F10><Down><Enter>B<Enter><F10><Enter>\n";
  FILE* f = std::fopen(keysFile.c_str(), "wb");
  if (!f) return r;
  std::fwrite(keys.data(), 1, keys.size(), f);
  std::fclose(f);
  return runPennantry({"--dir", league, "--keys", keysFile}, env);
}

}  // namespace pn::test
