// Store calls name their index (PlayIndex::WeekPlayer, a named constant), never a bare number:
// a number says nothing of the key order a walk relies on and breaks silently when the catalogue
// changes. Every source file of src/ and data/ is read for such a call.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The store's calls with the index as second argument, and countWithPrefix with it as third.
const std::regex& literalIndexCall() {
  // An argument: anything but a comma or a semicolon, with parentheses nested one deep.
  static const std::string arg = R"((?:[^,;(){}]|\([^();{}]*\))+)";
  static const std::regex r(
      R"(\b(openIndex|closeIndex|firstEntry|lastEntry|seekKey|findKey|nextEntry|previousEntry|)"
      R"(entryAfterKey|entryBeforeKey|addKey|deleteKey)\s*\()" + arg + R"(,\s*\d+\s*[,)])"
      R"(|\bcountWithPrefix\s*\()" + arg + "," + arg + R"(,\s*\d+\s*\))");
  return r;
}

// The text without // comments, so a call described in a comment is not taken for one.
std::string withoutComments(std::istream& in) {
  std::string out, line;
  while (std::getline(in, line)) {
    const size_t c = line.find("//");
    out += (c == std::string::npos ? line : line.substr(0, c)) + "\n";
  }
  return out;
}

TEST(IndexNames, TheScanTellsALiteralIndexFromANamedOne) {
  struct Case {
    const char* code;
    bool literal;
  } cases[] = {
      {"store.firstEntry(slot::PlayFile, 4);", true},
      {"s.store.seekKey(kSlot, 2,\n    key);", true},
      {"store.closeIndex(work_.slot(), 1, st)", true},
      {"store.countWithPrefix(slot::PlayFile, prefix, 5);", true},
      {"store.firstEntry(slot::PlayFile, IndexNumber(PlayIndex::WeekPlayer));", false},
      {"store.closeIndex(kSlot, kTopicIndex, st)", false},
      {"plays.countWithPrefix(k, prefix);", false},
      {"std::max<long>(plays.countWithPrefix(k, prefix), 1)", false},
      {"hist.countWithPrefix(k, e.key.substr(0, 3))", false},
      {"store.findKey(slot::TeamFile, k, key.substr(0, 3));", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::regex_search(std::string(c.code), literalIndexCall()), c.literal) << c.code;
}

TEST(IndexNames, NoStoreCallPassesALiteralIndexNumber) {
  const fs::path root(PENNANTRY_SOURCE_DIR);
  std::vector<std::string> found;
  size_t files = 0;
  for (const fs::path& top : {root / "src", root / "data"}) {
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      ++files;
      std::ifstream in(entry.path());
      const std::string text = withoutComments(in);
      for (std::sregex_iterator m(text.begin(), text.end(), literalIndexCall()), end; m != end; ++m) {
        const auto at = text.begin() + m->position();
        const long lineNo = 1 + std::count(text.begin(), at, '\n');
        found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(lineNo) +
                        ": " + m->str());
      }
    }
  }
  EXPECT_GT(files, 100u);
  std::string list;
  for (const std::string& f : found) list += "\n  " + f;
  EXPECT_TRUE(found.empty()) << "store calls with a literal index number:" << list;
}

}  // namespace
