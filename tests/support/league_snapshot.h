#pragma once
// A league directory as files, for judging what an interrupted or failed operation left: every
// file and folder but the lock, the store's journal and a work file; data files by their live
// records (play records without their random tags), sorted; index files only by name (a rebuilt
// index holds the same keys in other pages); the rest byte for byte.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/step_journal.h"
#include "support/test_support.h"

namespace pn::test {

using League = std::map<std::string, std::string>;

inline std::string recordsOf(const std::string& path, bool play) {
  const std::string bytes = readFile(path);
  if (bytes.size() < 12) return bytes;
  const auto u16 = [&](size_t at) { return size_t(uint8_t(bytes[at])) | size_t(uint8_t(bytes[at + 1])) << 8; };
  const size_t header = u16(8), length = u16(10);
  std::vector<std::string> records;
  for (size_t at = header; length > 0 && at + length <= bytes.size(); at += length) {
    std::string r = bytes.substr(at, length);
    if (r[0] == '~') continue;
    if (play && r.size() > 34) r.replace(30, 4, "****");
    records.push_back(r);
  }
  std::sort(records.begin(), records.end());
  std::string out;
  for (const std::string& r : records) out += r + "\n";
  return out;
}

inline League leagueFiles(const std::filesystem::path& dir, const std::string& prefix = "") {
  League out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The reset's work file of the kept lineups is derived: a kill may leave it.
    if (name == "PENNANTRY.LCK" || name == kStepJournalName || name == "TEMPPLAY.DAT") continue;
    if (e.is_directory()) {
      out[prefix + name + "/"] = "<folder>";
      for (const auto& [n, v] : leagueFiles(e.path(), prefix + name + "/")) out[n] = v;
      continue;
    }
    const std::string ext = e.path().extension().string();
    if (ext.size() == 4 && ext.compare(0, 2, ".I") == 0 && std::isdigit(uint8_t(ext[2])))
      out[prefix + name] = "<index>";
    else if (ext == ".DAT" && name != "DEFINE.DAT" && name != "PNXFDATA.DAT")
      out[prefix + name] = recordsOf(e.path().string(), name == "PLAYFILE.DAT");
    else
      out[prefix + name] = readFile(e.path().string());
  }
  return out;
}

// The files that differ between two snapshots, for a failure's message.
inline std::string differences(const League& a, const League& b) {
  std::string out;
  for (const auto& [name, v] : a)
    if (!b.count(name)) out += " only before: " + name + ";";
    else if (b.at(name) != v) out += " differs: " + name + ";";
  for (const auto& [name, v] : b)
    if (!a.count(name)) out += " only after: " + name + ";";
  return out;
}

}  // namespace pn::test
