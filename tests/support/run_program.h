#pragma once
// Runs a program in a child process (no shell), with extra environment settings, and collects
// what it wrote to standard output and standard error together.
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

// args[0] is the program's path. env holds "NAME=VALUE" settings added to this process's own;
// inChild runs in the child just before the program starts (to drop privileges, say).
inline ProgramResult runProgram(const std::vector<std::string>& args,
                                const std::vector<std::string>& env = {},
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
    for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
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
                                  const std::vector<std::string>& env) {
  args.insert(args.begin(), PENNANTRY_BINARY);
  return runProgram(args, env);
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
