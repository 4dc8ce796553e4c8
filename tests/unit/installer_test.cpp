// The league installer: what a new league holds, and the directories it refuses.
#include "data/installer.h"
#include "data/season_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/dbf.h"
#include "platform/stroke_font.h"
#include "store/catalogue.h"
#include "store/define_file.h"
#include "store/record_store.h"
#include "support/test_support.h"

namespace pn {
namespace {

namespace fs = std::filesystem;

// One installed league, shared by the tests that only read it.
class InstalledLeague : public ::testing::Test {
 protected:
  // The install runs once, before the first test of the suite. Its result is only stored here;
  // SetUp asserts it before each test, so a failed install stops every test body and shows the
  // installer's own message.
  static void SetUpTestSuite() {
    dir_ = new test::TempDir;
    test::FakeSystem system;
    std::string message;
    rc_ = installLeague(league(), system, message);
    message_ = message;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // The catalogue is loaded anew for each test because keysOf changes the week play file's widths
  // in table_. A table shared by the suite would carry that change into other tests.
  void SetUp() override {
    ASSERT_EQ(rc_, 0) << message_;
    ASSERT_EQ(loadCatalogue(file("PNXFDATA.DAT"), table_), 0);
  }
  // A directory the installer had to create.
  static std::string league() { return (dir_->path() / "league").string(); }
  static std::string file(const std::string& name) { return (fs::path(league()) / name).string(); }

  // The records of a data file cut into fields as the catalogue lays them out.
  std::vector<Fields> records(int slot) {
    // The slot must be one whose widths the catalogue file itself carries. ASSERT macros work only
    // in functions returning void, so a failed open or read is reported with EXPECT and the loop
    // still runs over whatever count the file gives.
    const CatalogueEntry& e = table_[slot];
    DbfFile dbf;
    EXPECT_EQ(dbf.open(file(e.dataFileName()), false, e.recordLength), 0) << e.name;
    std::vector<Fields> out;
    for (int32_t r = 1; r <= dbf.count(); ++r) {
      std::string text;
      EXPECT_EQ(dbf.read(r, text), 0);
      // Fields are numbered from 1 as in the catalogue, so the vector has one element more than
      // there are fields and element 0 stays empty.
      Fields f(static_cast<size_t>(e.fieldCount()) + 1);
      for (int i = 1; i <= e.fieldCount(); ++i) {
        // Starts are columns counted from 1, so a start of 1 is offset 0. Trailing blanks are cut
        // and leading ones kept: a right-justified number keeps its padding, and a blank field
        // compares equal to "".
        std::string v = text.substr(static_cast<size_t>(e.starts[static_cast<size_t>(i)] - 1),
                                    static_cast<size_t>(e.widths[static_cast<size_t>(i)]));
        while (!v.empty() && v.back() == ' ') v.pop_back();
        f[static_cast<size_t>(i)] = v;
      }
      out.push_back(f);
    }
    return out;
  }
  // The keys the store builds from a record of the slot.
  Keys keysOf(int slot, const std::map<int, std::string>& values) {
    // The values pass through buildRecord and then buildKeys, so the keys show the installed
    // layout together with the store's own justification. The tests never pad a record themselves.
    DefineFile define;
    test::RecordingDialogs dialogs;
    test::FakeSystem system;
    RecordStore store(table_, define, dialogs, system, league());
    if (slot == slot::WeekPlayFile) {  // the update area sets its layout when it opens a week
      // Two digits a field: 8 fields of 43 bytes in all, 24 of 9, one of 10, 28 of 7, and a last 7
      // fields of 41 bytes. That makes 68 fields and 43 + 216 + 10 + 196 + 41 = 506 bytes, the
      // record length the catalogue declares. Fields 66 (two bytes) and 68 (one byte), which the
      // key cases fill, lie in the last group.
      std::string w = "0110200202020204";
      for (int i = 0; i < 24; ++i) w += "09";
      w += "10";
      for (int i = 0; i < 28; ++i) w += "07";
      table_[slot].setFieldWidths(w + "09090909020201");
    }
    // Fields the caller doesn't name stay empty and reach the key as blanks. The free agent case
    // relies on this for its missing franchise number.
    Fields f(static_cast<size_t>(table_[slot].fieldCount()) + 1);
    for (const auto& [i, v] : values) f[static_cast<size_t>(i)] = v;
    return store.buildKeys(slot, store.buildRecord(slot, f));
  }
  // Records of DEFINE.DAT are 128 bytes counted from 1, of which the last two are the line end and
  // are left off. Record 4, for example, starts at offset 3 * 128 = 384.
  std::string defineRecord(int n) {
    std::string all = test::readFile(file("DEFINE.DAT"));
    return all.substr(static_cast<size_t>(n - 1) * 128, 126);
  }
  // Takes a column counted from 1 and drops trailing blanks, so a setting that was never filled in
  // reads as "".
  static std::string column(const std::string& record, int col, int len) {
    std::string v = record.substr(static_cast<size_t>(col - 1), static_cast<size_t>(len));
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
  }

  static inline test::TempDir* dir_ = nullptr;
  // Starts at -1 so that SetUp can pass only after an installer run that returned 0.
  static inline int rc_ = -1;
  static inline std::string message_;
  FileTable table_;
};

TEST_F(InstalledLeague, CatalogueLoadsWithTheProgramsRecordLengths) {
  for (int slot : {slot::PlayFile, slot::PlayerFile, slot::HelpFile, slot::TeamFile,
                   slot::FranchiseFile, slot::RosterTransactionFile, slot::PointAssignmentFile,
                   slot::DivisionFile}) {
    const CatalogueEntry& e = table_[slot];
    // The widths must add up to the declared length exactly. With a gap or an overlap, every field
    // behind it would be cut from the wrong columns.
    int total = 0;
    for (int i = 1; i <= e.fieldCount(); ++i) total += e.widths[static_cast<size_t>(i)];
    EXPECT_EQ(e.recordLength, total) << e.name;
    EXPECT_GT(e.indexCount, 0) << e.name;
  }
  EXPECT_EQ(table_[slot::PlayerFile].name, "PLAYERS");
  EXPECT_EQ(table_[slot::PointAssignmentFile].name, "POINTS");
  EXPECT_EQ(table_[slot::PlayerFile].indexCount, 10);
  EXPECT_EQ(table_[slot::PlayFile].indexCount, 7);
  // The week play file gets its field widths when a week is opened, so it is left out of the sum
  // above and its length is checked as a plain number.
  EXPECT_EQ(table_[slot::WeekPlayFile].recordLength, 506);
  EXPECT_EQ(table_[slot::WeekPlayFile].indexCount, 5);
  // Only the files that stay below 9999 records keep a free chain, each at its own place.
  std::set<int32_t> chains;
  // insert reports false for a position already in the set, so two files sharing one chain head
  // fail here, as does a position of 0, which stands for no chain.
  for (int slot : {slot::PlayerFile, slot::FranchiseFile, slot::PointAssignmentFile,
                   slot::DivisionFile, slot::HelpFile})
    EXPECT_TRUE(chains.insert(table_[slot].freeChainPos).second && table_[slot].freeChainPos > 0);
  for (int slot : {slot::PlayFile, slot::RosterTransactionFile, slot::WeekPlayFile, slot::TeamFile})
    EXPECT_EQ(table_[slot].freeChainPos, 0) << table_[slot].name;
  // The heads lie in record 3, which no setting uses, and ship as empty chains.
  for (int32_t p : chains) {
    // Positions are bytes counted from 1, so record 3 covers 257 to 384: (257 - 1) / 128 + 1 and
    // (384 - 1) / 128 + 1 both give 3.
    EXPECT_EQ((p - 1) / 128 + 1, 3);
    EXPECT_EQ(test::readFile(file("DEFINE.DAT")).substr(static_cast<size_t>(p - 1), 4), "    ");
  }
}

// The key prefixes the areas look records up by.
TEST_F(InstalledLeague, KeysBeginAsTheAreasLookThemUp) {
  const std::string name = "HOLLAND, Ray";
  // Names take their full 20 columns inside a key, here 12 letters and 8 blanks, so that whatever
  // follows the name starts at the same place for each player.
  const std::string name20 = name + std::string(20 - name.size(), ' ');
  // The map goes from catalogue field number to value. Only the beginning of the key is compared,
  // because a key may go on behind the part an area looks up by.
  struct Case {
    int slot, index;
    std::map<int, std::string> fields;
    std::string prefix;
  };
  // The first case takes week 07, franchise 05, status 1 and then the name, giving "07051HOLLAND,
  // Ray" and its blanks. Numbers without a leading zero are right-justified: in the transaction
  // key " 7" sorts before "12" since a blank sorts before a digit, while a left-justified "7"
  // would come after it.
  const Case cases[] = {
      // play file: week 07, franchise 05, status 1, position 03
      {slot::PlayFile, 1, {{2, name}, {4, "05"}, {5, "1"}, {6, "07"}, {7, "03"}}, "07051" + name20},
      {slot::PlayFile, 2, {{2, name}, {4, "05"}, {5, "1"}, {6, "07"}, {7, "03"}}, "07051" "03" + name20},
      {slot::PlayFile, 3, {{2, name}, {4, "05"}, {5, "1"}, {6, "07"}, {7, "03"}}, "0705" + name20},
      {slot::PlayFile, 4, {{2, name}, {4, "05"}, {6, "07"}, {7, "03"}}, "07" + name20 + "03"},
      {slot::PlayFile, 5, {{2, name}, {6, "07"}, {7, "03"}}, "03" + name20 + "07"},
      {slot::PlayFile, 6, {{2, name}, {4, "05"}, {6, "07"}, {7, "03"}}, "070503" + name20},
      {slot::PlayFile, 7, {{2, name}, {6, "07"}, {7, "03"}}, name20 + "0307"},
      // a free agent's record: the week followed by two blanks
      {slot::PlayFile, 1, {{2, name}, {5, "0"}, {6, "07"}, {7, "03"}}, "07  0"},
      // player file: drafted flag 0, league NL, position 03, team Cubs, released Y
      {slot::PlayerFile, 1, {{2, name}, {7, "0"}, {10, "03"}}, "0" + name20},
      {slot::PlayerFile, 2, {{2, name}, {7, "0"}, {10, "03"}}, "003" + name20},
      {slot::PlayerFile, 3, {{4, "Cubs"}, {7, "0"}}, "0Cubs      "},
      {slot::PlayerFile, 4, {{2, name}, {7, "0"}, {15, "NL"}}, "NL0" + name20},
      {slot::PlayerFile, 5, {{7, "0"}, {10, "03"}, {15, "NL"}}, "NL003"},
      {slot::PlayerFile, 6, {{4, "Cubs"}, {7, "0"}, {15, "NL"}}, "NL0Cubs      "},
      {slot::PlayerFile, 7, {{2, name}, {10, "03"}}, name20 + "03"},
      {slot::PlayerFile, 8, {{2, name}, {13, "Y"}}, "Y" + name20},
      {slot::PlayerFile, 9, {{2, name}, {10, "03"}, {13, "Y"}}, "Y03" + name20},
      {slot::PlayerFile, 10, {{2, name}, {10, "03"}}, "03" + name20},
      // week play file: position number 1, one digit, is right-justified as in the player file
      {slot::WeekPlayFile, 1, {{3, name}, {66, "3"}}, name20 + " 3"},
      {slot::WeekPlayFile, 4, {{3, name}, {66, "03"}, {68, "N"}}, "N" + name20 + "03"},
      {slot::WeekPlayFile, 5, {{3, name}, {66, "03"}, {68, "N"}}, "N03" + name20},
      {slot::TeamFile, 1, {{2, "CHC"}, {3, "Cubs"}, {4, "NL"}}, "Cubs      "},
      {slot::TeamFile, 2, {{2, "CHC"}, {3, "Cubs"}, {4, "NL"}}, "NLCubs      "},
      {slot::TeamFile, 3, {{2, "CHC"}, {3, "Cubs"}, {4, "NL"}}, "CHC "},
      {slot::FranchiseFile, 1, {{2, "5"}, {3, "Sluggers"}}, " 5"},
      {slot::FranchiseFile, 2, {{2, "5"}, {3, "Sluggers"}}, "Sluggers            "},
      // transactions: week 7 (no leading zero) sorts before week 12, then day and time
      {slot::RosterTransactionFile, 1, {{2, "7"}, {9, "728"}, {10, "3600"}}, " 7  728 3600"},
      {slot::PointAssignmentFile, 2, {{4, "3.0"}, {7, "01"}, {8, "01"}, {10, "1"}}, "10101    3.0"},
      {slot::DivisionFile, 1, {{3, "05"}}, "05"},
      {slot::HelpFile, 1, {{2, "SCHD3"}, {3, "0002"}}, "SCHD3   0002"},
  };
  for (const Case& c : cases) {
    Keys keys = keysOf(c.slot, c.fields);
    // Keys are addressed by index number from 1, so the vector has to be longer than the number.
    // The assertion stops the test before an element outside it is read.
    ASSERT_LT(static_cast<size_t>(c.index), keys.size()) << table_[c.slot].name;
    EXPECT_EQ(keys[static_cast<size_t>(c.index)].substr(0, c.prefix.size()), c.prefix)
        << table_[c.slot].name << " index " << c.index;
  }
}

// Every data file opens in an independent dBASE reader with the declared fields.
TEST_F(InstalledLeague, DataFilesOpenInDbfread) {
  const std::string script = std::string(PENNANTRY_TEST_DIR) + "/support/dbfread_check.py";
  // Takes the system interpreter if it is there and otherwise leaves the search to PATH.
  const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  // A record count of -1 means that the count is not checked. The flag covers all index files of
  // the slot at once: each one must exist, or none may.
  struct Shipped {
    int slot;
    int records;
    bool indexes;
  };
  const Shipped shipped[] = {
      {slot::PlayFile, 0, true},       {slot::PlayerFile, -1, false},
      {slot::HelpFile, -1, true},      {slot::TeamFile, 28, true},
      {slot::FranchiseFile, 0, true},  {slot::RosterTransactionFile, 0, true},
      {slot::PointAssignmentFile, -1, false}, {slot::DivisionFile, 16, true},
  };
  for (const Shipped& s : shipped) {
    const CatalogueEntry& e = table_[s.slot];
    // Error output is joined to normal output so that a Python traceback appears in the failure
    // message.
    std::string cmd = python + " " + script + " " + file(e.dataFileName()) + " 2>&1";
    // The pointer closes the pipe if the test leaves early. On the normal path release gives up
    // ownership first, so pclose runs once and its exit status can be read.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
    int rc = ::pclose(pipe.release());
    // The script's exit code 3 is taken as a missing dbfread package and skips the test. Any other
    // code but 0 is a failure.
    if (WEXITSTATUS(rc) == 3) GTEST_SKIP() << "python3-dbfread is not installed";
    ASSERT_EQ(WEXITSTATUS(rc), 0) << out;

    std::string fields;
    int numrecords = -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      // rfind from position 0 matches only at the start of the line. The substr offsets 6 and 11
      // are the lengths of the two prefixes.
      if (line.rfind("field ", 0) == 0) fields += line.substr(6) + "\n";
      if (line.rfind("numrecords ", 0) == 0) numrecords = std::stoi(line.substr(11));
    }
    std::string expected;
    // The reader doesn't list catalogue field 1, so the names run one behind: catalogue field 2 is
    // A001, field 3 is A002.
    for (int i = 2; i <= e.fieldCount(); ++i) {
      char b[32];
      std::snprintf(b, sizeof b, "A%03d C %d\n", i - 1, e.widths[static_cast<size_t>(i)]);
      expected += b;
    }
    EXPECT_EQ(fields, expected) << e.name;
    // numrecords stays at -1 if the script prints no count, which then fails against any expected
    // count.
    if (s.records >= 0) {
      EXPECT_EQ(numrecords, s.records) << e.name;
    }
    for (int k = 1; k <= e.indexCount; ++k)
      EXPECT_EQ(fs::exists(file(e.indexFileName(k))), s.indexes) << e.indexFileName(k);
  }
}

TEST_F(InstalledLeague, DefineHoldsPositionsPlayTypesAndSettings) {
  std::string all = test::readFile(file("DEFINE.DAT"));
  // The size is asserted first, since the checks below compute offsets into the file: 300 * 128 =
  // 38400 bytes. Each record also has to close with its own line end, or the fixed offsets would
  // no longer fall on line starts.
  ASSERT_EQ(all.size(), 300u * 128);
  for (size_t n = 0; n < 300; ++n) EXPECT_EQ(all.substr(n * 128 + 126, 2), "\r\n") << n + 1;

  // Positions: record 14 + (p-1)/6, column (k-1)*21+1: code, name at +2, counts at +17, +19.
  EXPECT_EQ(column(defineRecord(14), 1, 2), "P");
  EXPECT_EQ(column(defineRecord(14), 3, 15), "Pitcher");
  EXPECT_EQ(column(defineRecord(14), 22, 2), "C");
  EXPECT_EQ(column(defineRecord(15), 22, 2), "DH");  // position 8
  // The name column is 15 wide, which cuts "Designated Hitter" after its second t.
  EXPECT_EQ(column(defineRecord(15), 24, 15), "Designated Hitt");
  EXPECT_EQ(column(defineRecord(15), 43, 2), "");  // position 9, the commissioner's own
  for (int p = 1; p <= 8; ++p) {
    std::string r = defineRecord(14 + (p - 1) / 6);
    // For position 8 this gives record 14 + 7 / 6 = 15 and column 7 % 6 * 21 + 1 = 22, the place
    // read directly above. A blank count makes stoi throw, which also fails the test.
    int l = (p - 1) % 6 * 21 + 1;
    EXPECT_NE(column(r, l, 2), "") << p;
    EXPECT_GT(std::stoi(column(r, l + 17, 2)), 0) << p;
    EXPECT_GT(std::stoi(column(r, l + 19, 2)), 0) << p;
  }

  // Play types: record 4 + (t-1)/3, base (k-1)*35, name at base+1, decimals at base+35; the same
  // names in records 273-300.
  for (int t = 1; t <= 28; ++t) {
    std::string r = defineRecord(4 + (t - 1) / 3);
    // Play type 9 lies in record 4 + 8 / 3 = 6 with base 8 % 3 * 35 = 70, so its name starts at
    // column 71 and its decimals are at column 105.
    int b = (t - 1) % 3 * 35;
    std::string name = column(r, b + 1, 25);
    // These four types ship without a name, in both places where names are kept, but still hold a
    // decimals digit of 0.
    bool user = t == 13 || t == 14 || t == 27 || t == 28;
    EXPECT_EQ(name.empty(), user) << t;
    EXPECT_EQ(column(defineRecord(272 + t), 1, 126), name) << t;
    // Only innings pitched, earned run average and batting average carry decimal places.
    int decimals = t == 1 ? 1 : t == 9 ? 2 : t == 15 ? 3 : 0;
    EXPECT_EQ(column(r, b + 35, 1), std::to_string(decimals)) << t;
  }
  EXPECT_EQ(column(defineRecord(4), 1, 25), "Innings Pitched");
  EXPECT_EQ(column(defineRecord(6), 71, 25), "Earned Run Average");  // play type 9
  EXPECT_EQ(column(defineRecord(8), 71, 25), "Batting Average");     // play type 15

  EXPECT_EQ(column(defineRecord(1), 1, 126), "");  // "LEAGUE NOT SET UP"
  EXPECT_EQ(column(defineRecord(18), 1, 2), "01");
  EXPECT_EQ(column(defineRecord(23), 1, 2), "01");
  EXPECT_EQ(column(defineRecord(31), 9, 2), "26");
  std::string start = column(defineRecord(42), 1, 8);
  int month = 0, day = 0, year = 0;
  // All three numbers must be read before they are compared; the assertion keeps a malformed date
  // from being judged by the zeros set above.
  ASSERT_EQ(std::sscanf(start.c_str(), "%2d/%2d/%2d", &month, &day, &year), 3) << start;
  EXPECT_EQ(year, 94);
  EXPECT_TRUE(month >= 3 && month <= 4 && day >= 1 && day <= 31) << start;
  // These records only have to hold something; their contents are not compared.
  for (int n : {19, 20, 21, 22, 40, 41}) EXPECT_NE(column(defineRecord(n), 1, 126), "") << n;
}

TEST_F(InstalledLeague, TeamsAndPlayersMakeRealisticRosters) {
  std::vector<Fields> teams = records(slot::TeamFile);
  ASSERT_EQ(teams.size(), 28u);
  std::map<std::string, std::pair<std::string, std::string>> teamByName;  // name -> code, league
  int american = 0;
  for (const Fields& t : teams) {
    // emplace reports false when the name is already there, so two teams of one name fail. The
    // name has to be unique because players refer to their team by it.
    EXPECT_TRUE(teamByName.emplace(t[3], std::make_pair(t[2], t[4])).second) << t[3];
    american += t[4] == "AL";
  }
  EXPECT_EQ(american, 14);

  std::vector<Fields> players = records(slot::PlayerFile);
  EXPECT_GE(players.size(), 690u);
  const char* codes[] = {"", "P", "C", "1B", "2B", "3B", "SS", "OF", "DH"};
  std::map<std::string, std::map<int, int>> perTeam;  // team -> position -> count
  std::set<std::string> identities;
  for (const Fields& p : players) {
    int position = std::stoi(p[10]);
    // Asserted rather than expected, since the position is the index into codes on the lines
    // below.
    ASSERT_TRUE(position >= 1 && position <= 8) << p[2];
    EXPECT_EQ(p[10].size(), 2u);
    EXPECT_EQ(p[3], codes[position]) << p[2];
    EXPECT_NE(p[2].find(", "), std::string::npos) << p[2];
    // A name may occur twice at different positions but not at the same one: name and position
    // together begin the key of the player file's index 7.
    EXPECT_TRUE(identities.insert(p[2] + "/" + p[10]).second) << "twice: " << p[2];
    auto team = teamByName.find(p[4]);
    ASSERT_NE(team, teamByName.end()) << p[4];
    // A player record repeats its team's code and league, and the copies have to agree with the
    // team file.
    EXPECT_EQ(p[16], team->second.first);
    EXPECT_EQ(p[15], team->second.second);
    EXPECT_EQ(p[7], "0");
    EXPECT_GE(std::stoi(p[17]), 1) << p[2];
    ++perTeam[p[4]][position];
  }
  // Each player's team was found among the 28 unique names, so 28 entries here mean that no team
  // is without players.
  ASSERT_EQ(perTeam.size(), 28u);
  for (const auto& [team, counts] : perTeam) {
    int total = 0;
    for (const auto& [position, n] : counts) total += n;
    EXPECT_GE(total, 25) << team;
    // at throws for a position nobody plays, which fails the test. A designated hitter (position
    // 8) is the one position not required, since not every team needs one listed.
    EXPECT_GE(counts.at(1), 9) << team;  // a pitching staff
    for (int position = 2; position <= 6; ++position) EXPECT_GE(counts.at(position), 1) << team;
    EXPECT_GE(counts.at(7), 4) << team;
  }
}

TEST_F(InstalledLeague, PointsScoreEveryStandardPlayTypeOfEachPosition) {
  std::vector<Fields> rules = records(slot::PointAssignmentFile);
  std::set<std::pair<int, int>> scored;  // position, play type
  for (const Fields& r : rules) {
    int position = std::stoi(r[7]), type = std::stoi(r[8]);
    EXPECT_EQ(r[7].size(), 2u);
    EXPECT_EQ(r[8].size(), 2u);
    EXPECT_TRUE(r[10] == "1" || r[10] == "2");
    // Field 11 is filled exactly when field 10 is "2". Such a rule may not use play types 1, 9 and
    // 15, the ones kept with decimal places.
    EXPECT_EQ(r[11].empty(), r[10] == "1");
    if (r[10] == "2") {
      EXPECT_TRUE(type != 1 && type != 9 && type != 15) << type;
    }
    EXPECT_EQ(r[9].size(), 4u);
    // The rule repeats the play type's name from DEFINE.DAT. Type 15 is read from record 4 + 14 /
    // 3 = 8, column 14 % 3 * 35 + 1 = 71.
    std::string rec = defineRecord(4 + (type - 1) / 3);
    EXPECT_EQ(r[3], column(rec, (type - 1) % 3 * 35 + 1, 25));
    scored.insert({position, type});
  }
  for (int type = 1; type <= 26; ++type) {
    // Types 13 and 14 ship unnamed and need no rule; 27 and 28 are left out by the loop's bound.
    // Types up to 12 are required for pitchers and the rest for positions 2 to 8. Further rules
    // would not fail the test.
    if (type == 13 || type == 14) continue;
    if (type <= 12) {
      EXPECT_TRUE(scored.count({1, type})) << "pitcher, play type " << type;
      continue;
    }
    for (int position = 2; position <= 8; ++position)
      EXPECT_TRUE(scored.count({position, type})) << position << ", play type " << type;
  }
}

// A directory that already holds a league (or part of one) is refused and left as it was.
TEST_F(InstalledLeague, ChartFontsAreTheShippedOnes) {
  // Compared byte for byte with the font data built into the program.
  for (const char* name : {"Helv8", "Helv12"})
    EXPECT_EQ(test::readFile(file(std::string(name) + ".GFN")), *shippedFontFile(name)) << name;
}

TEST(Installer, RefusesADirectoryHoldingALeague) {
  struct Case {
    std::map<std::string, std::string> files;
    std::string named;  // the file the message names
  };
  // With several league files present the message names the catalogue. The second case shows that
  // a lower-case name counts too and is reported as it is spelled on disk, the third that the
  // settings file alone is enough for a refusal.
  const Case cases[] = {
      {{{"PNXFDATA.DAT", "old catalogue"}, {"PLAYERS.DAT", "my players"}, {"NOTES.TXT", "x"}},
       "PNXFDATA.DAT"},
      {{{"pnxfdata.dat", "old catalogue"}}, "pnxfdata.dat"},
      {{{"DEFINE.DAT", "settings of a league whose catalogue is lost"}}, "DEFINE.DAT"},
  };
  for (const auto& [files, named] : cases) {
    test::TempDir dir;
    for (const auto& [name, bytes] : files) test::writeFile(dir.file(name), bytes);
    test::FakeSystem system;
    std::string message;
    EXPECT_NE(installLeague(dir.str(), system, message), 0);
    EXPECT_NE(message.find("already holds a league (" + named + ")"), std::string::npos) << message;
    std::map<std::string, std::string> after;
    // Reading the whole directory back into a map catches a file that was added, removed or
    // changed, in whatever order the directory lists its entries.
    for (const auto& entry : fs::directory_iterator(dir.path()))
      after[entry.path().filename().string()] = test::readFile(entry.path().string());
    EXPECT_EQ(after, files);
  }
}

TEST(Installer, ReportsADirectoryItCannotWrite) {
  test::TempDir dir;
  test::FakeSystem system;
  std::string message;
  // Below a plain file no directory can be made, whoever runs the test.
  test::writeFile(dir.file("plain"), "x");
  std::string below = dir.file("plain") + "/league";
  EXPECT_NE(installLeague(below, system, message), 0);
  EXPECT_NE(message.find(below), std::string::npos) << message;

  // The superuser is not held back by the mode set below, so only the first half of the test can
  // run for root.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through any mode";
  fs::path locked = dir.path() / "locked";
  fs::create_directory(locked);
  ::chmod(locked.c_str(), 0555);
  // Cleared so that text left by the first install can't satisfy the check on the second.
  message.clear();
  EXPECT_NE(installLeague(locked.string(), system, message), 0);
  EXPECT_NE(message.find("Cannot write to " + locked.string()), std::string::npos) << message;
  ::chmod(locked.c_str(), 0755);
  // A refused install must leave nothing behind, not even a file made to try out the directory.
  EXPECT_TRUE(fs::is_empty(locked));
}

TEST(SeasonStart, IsTheSecondSundayOfAprilOfTheYearsATwoDigitYearReads) {
  // Two digits read as 1970 to 2069, so 1969 and 2070 give an empty text: "69" would be taken for
  // 2069. In 1994 April began on a Friday, which puts its Sundays on the 3rd and the 10th.
  struct Case {
    int year;
    const char* text;
  } cases[] = {{1994, "04/10/94"}, {1970, "04/12/70"}, {2000, "04/09/00"},
               {2026, "04/12/26"}, {2069, "04/14/69"}, {1969, ""}, {2070, ""}};
  for (const Case& c : cases) EXPECT_EQ(SeasonStartText(c.year), c.text) << c.year;
}

}  // namespace
}  // namespace pn
