#pragma once
// The roster fixture for the roster area's screens: franchises, a run of the area in one mode
// driven by a key script, and readers of what the dumps and files show afterwards.
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "league/franchise_balance.h"
#include "league/settings.h"
#include "roster/roster_area.h"
#include "support/roster_fixture.h"
#include "ui/help.h"

namespace pn::test {

class RosterScreenFixture : public RosterFixture {
 protected:
  void SetUp() override {
    RosterFixture::SetUp();
    installHelp(s().ui, s().store);
  }
  // Franchises 1..n named "Franchise n".
  void franchises(int n, const std::string& allowance = "260") {
    for (int f = 1; f <= n; ++f)
      add(slot::FranchiseFile, {{franchise_field::Number, std::to_string(f)},
                                {franchise_field::Name, "Franchise " + std::to_string(f)},
                                {franchise_field::Allowance, allowance}});
    LoadFranchiseNames(s().store, s().league);
  }
  // The roster area in a mode, from the main menu's screen, until the keys end it.
  void run(const std::string& script, int mode = roster_mode::Draft) {
    keys(script);
    s().ui.titleBlock("MAIN MENU");
    try {
      RunRosterArea(s(), mode);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the screen wanted more keys";
    }
    EXPECT_TRUE(keyboard.empty()) << "keys left over";
  }
  std::string row(size_t dump, int r) const {
    std::istringstream in(dumps.at(dump));
    std::string line;
    for (int i = 0; i < r && std::getline(in, line);) ++i;
    return line;
  }
  // The 1-based screen column where the text starts on a row of a dump; 0 when it is not there.
  int columnOf(size_t dump, int r, const std::string& text) const {
    const std::string line = row(dump, r);
    const size_t at = line.find(text);
    if (at == std::string::npos) return 0;
    int col = 1;
    for (size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
    return col;
  }
  // The moves logged, as action + franchise ("1/2" a draft for franchise 2).
  std::vector<std::string> moves() {
    std::vector<std::string> out;
    for (int32_t r = 1; r <= s().store.recordCount(slot::RosterTransactionFile); ++r) {
      const Fields t = transaction(r);
      out.push_back(t[transaction_field::Action] + "/" + t[transaction_field::Franchise]);
    }
    return out;
  }
  std::map<std::string, std::string> everyFile() {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      files[e.path().filename().string()] = readFile(e.path().string());
    return files;
  }
};

}  // namespace pn::test
