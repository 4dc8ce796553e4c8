// `--import-stats` of a week of 1,100 CSV rows (a batting file of every shipped player, a
// pitching file of the pitchers, and second lines of the players traded in the week) into the
// demo league, run through the program as a commissioner runs it: start-up, the reading, the
// matching against the player file and the download file written.
// Prints: workload NAME ours_s=SECONDS (the best of the runs)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/demo/demo_league.h"
#include "data/embedded.h"
#include "platform/system.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;
constexpr int kRows = 1100;
constexpr const char* kBench = "import stats";

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "%s bench: %s\n", kBench, why.c_str());
  std::exit(1);
}

struct Shipped {
  std::string team, first, last;
  bool pitcher = false;
};

// The shipped players ("BAL 1 30 HOPKINS, Shane"), as the demo league holds them.
std::vector<Shipped> shippedPlayers() {
  const auto text = pn::embeddedText("players.txt");
  if (!text) fail("no shipped players");
  std::vector<Shipped> players;
  std::istringstream in{std::string(*text)};
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    Shipped p;
    int position = 0, value = 0;
    f >> p.team >> position >> value;
    std::string name;
    std::getline(f >> std::ws, name);
    const size_t comma = name.find(',');
    p.last = name.substr(0, comma);
    p.first = comma == std::string::npos ? "" : name.substr(comma + 2);
    p.pitcher = position == 1;
    players.push_back(p);
  }
  return players;
}

// Writes the two files; returns the rows written.
int writeFiles(const std::filesystem::path& batting, const std::filesystem::path& pitching) {
  const std::vector<Shipped> players = shippedPlayers();
  std::ofstream b(batting), p(pitching);
  b << "Name,Tm,Pos,AB,H,2B,3B,HR,SB,BB,RBI,R,E\r\n";
  p << "Name,Tm,Pos,IP,H,ER,BB,SO,W,L,SV,GS\r\n";
  int rows = 0;
  auto bat = [&](const Shipped& s, int n) {
    b << s.first << ' ' << s.last << ',' << s.team << ',' << (s.pitcher ? "P" : "") << ',' << 10 + n % 17 << ','
      << 2 + n % 5 << ',' << n % 3 << ',' << n % 2 << ',' << n % 4 << ",0," << n % 3 << ',' << n % 6 << ','
      << n % 5 << ",0\r\n";
    ++rows;
  };
  for (size_t i = 0; i < players.size() && rows < kRows; ++i) {
    const Shipped& s = players[i];
    bat(s, int(i));
    if (s.pitcher) {
      p << '"' << s.last << ", " << s.first << "\"," << s.team << ",P," << 1 + i % 7 << '.' << i % 3 << ','
        << i % 9 << ',' << i % 5 << ',' << i % 4 << ',' << i % 11 << ',' << i % 2 << ",0," << i % 3 << ",1\r\n";
      ++rows;
    }
  }
  // A second line for the players traded in the week, until the week holds kRows rows.
  for (size_t i = 0; rows < kRows; i += 3) bat(players[i % players.size()], int(i) + 1);
  return rows;
}

double importOnce(const std::filesystem::path& league, const std::vector<std::string>& files) {
  std::vector<std::string> args = {PENNANTRY_BINARY, "--dir", league.string(), "--import-stats", "1"};
  args.insert(args.end(), files.begin(), files.end());
  args.push_back("--replace");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  const auto t0 = Clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execv(PENNANTRY_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const auto t1 = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("--import-stats did not succeed");
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main() {
  const auto base = std::filesystem::temp_directory_path() / ("pennantry-import-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  const auto league = base / "demo";
  pn::HostSystem system;
  std::string message;
  if (pn::InstallDemoLeague(league.string(), system, message) != 0) fail(message);
  const auto batting = base / "batting.csv", pitching = base / "pitching.csv";
  const int rows = writeFiles(batting, pitching);
  if (rows != kRows) fail("wrote " + std::to_string(rows) + " rows");
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) best = std::min(best, importOnce(league, {batting.string(), pitching.string()}));
  std::printf("workload import_stats_csv_%d_rows ours_s=%.6f\n", kRows, best);
  std::filesystem::remove_all(base);
  return 0;
}
