// The layers depend one way (platform <- store <- league <- data <- ui <- session <- listings <-
// areas <- shell <- app), and an area includes another only along the allowed edges. Every
// #include of src/ and data/ is read and checked against that order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// The rank of each layer; the areas share one rank. data/ (the installer, the demo league and
// the report catalogue) builds on the league layer and is read by the areas and the app.
const std::map<std::string, int>& ranks() {
  static const std::map<std::string, int> r{
      {"platform", 0}, {"store", 1},    {"league", 2}, {"data", 3},     {"ui", 4},
      {"session", 5},  {"listings", 6}, {"setup", 7},  {"schedule", 7}, {"roster", 7},
      {"scoring", 7},  {"reports", 7},  {"charts", 7}, {"shell", 8},    {"app", 9}};
  return r;
}

bool allowed(const std::string& from, const std::string& to) {
  static const std::set<std::pair<std::string, std::string>> areaEdges{
      {"roster", "setup"}, {"setup", "schedule"}, {"reports", "charts"}};
  if (from == to) return true;
  const int a = ranks().at(from), b = ranks().at(to);
  if (a == b) return areaEdges.count({from, to}) > 0;
  return b < a;
}

TEST(Layers, TheOrderAndTheAreaEdges) {
  struct Case {
    const char* from;
    const char* to;
    bool ok;
  } cases[] = {
      {"store", "platform", true},  {"store", "ui", false},       {"platform", "store", false},
      {"league", "data", false},    {"data", "league", true},     {"store", "data", false},
      {"reports", "data", true},    {"roster", "setup", true},    {"setup", "roster", false},
      {"setup", "schedule", true},  {"schedule", "setup", false}, {"reports", "charts", true},
      {"charts", "reports", false}, {"scoring", "roster", false}, {"shell", "roster", true},
      {"listings", "setup", false}, {"app", "shell", true},       {"shell", "app", false},
  };
  for (const Case& c : cases) EXPECT_EQ(allowed(c.from, c.to), c.ok) << c.from << " -> " << c.to;
}

TEST(Layers, NoIncludeRunsAgainstTheOrder) {
  const fs::path root(PENNANTRY_SOURCE_DIR);
  const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/[^"]*")");
  std::vector<std::string> wrong;
  size_t files = 0;
  for (const fs::path& top : {root / "src", root / "data"}) {
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const fs::path rel = fs::relative(entry.path(), root);
      auto part = rel.begin();
      std::string from = part->string() == "src" ? (++part)->string() : "data";
      if (!ranks().count(from)) {
        wrong.push_back(rel.string() + ": not in a layer of the order");
        continue;
      }
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string to = m[1];
        if (!ranks().count(to)) continue;  // not one of ours
        if (!allowed(from, to))
          wrong.push_back(rel.string() + ":" + std::to_string(n) + ": " + line);
      }
    }
  }
  EXPECT_GT(files, 100u);
  std::string list;
  for (const std::string& w : wrong) list += "\n  " + w;
  EXPECT_TRUE(wrong.empty()) << "includes against the layer order:" << list;
}

}  // namespace
