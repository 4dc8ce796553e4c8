#include "ui/browse_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "store/define_file.h"
#include "support/test_support.h"
#include "support/ui_harness.h"

namespace pn {
namespace {

// Twelve franchises (number and name orders differ) and a small rule file with two rule kinds.
class BrowseFixture : public ::testing::Test {
 protected:
  static constexpr int kFran = slot::FranchiseFile, kRules = slot::PointAssignmentFile;

  void SetUp() override {
    std::string def;
    for (int i = 0; i < 60; ++i) def += std::string(126, ' ') + "\r\n";
    test::writeFile(dir.file("DEFINE.DAT"), def);
    ASSERT_EQ(define.open(dir.file("DEFINE.DAT"), true), 0);

    defineFile(kFran, "FRANCHIS", {{{1, 2, '2'}}, {{3, 20, '1'}}});
    // index 1: kind + play type; index 2: kind + position + play type + lower bound
    defineFile(kRules, "POINTS",
           {{{54, 1, '1'}, {3, 25, '1'}}, {{54, 1, '1'}, {46, 2, '2'}, {48, 2, '2'}, {28, 7, '2'}}});
    const char* names[] = {"MUDCATS", "BOMBERS", "SLUGGERS", "ACES",   "KNIGHTS", "ZEPHYRS",
                           "HAWKS",   "DODGERS", "PIRATES",  "COMETS", "SMITHS",  "SMOKERS"};
    for (int i = 0; i < 12; ++i) add(kFran, {{2, std::to_string(i + 1)}, {3, names[i]}});
    // kind 1: positions 1..3 of play type 1; kind 2: four rules
    for (int p = 1; p <= 3; ++p)
      add(kRules, {{2, "P" + std::to_string(p)}, {3, "Singles"}, {4, "0"}, {7, std::to_string(p)},
                   {8, "1"}, {10, "1"}});
    const char* plays[] = {"Doubles", "Triples", "Home Runs", "Walks"};
    for (int i = 0; i < 4; ++i)
      add(kRules, {{2, "C"}, {3, plays[i]}, {4, std::to_string(i * 10)}, {7, "2"},
                   {8, std::to_string(i + 2)}, {10, "2"}});
  }

  void defineFile(int s, const std::string& name, const std::vector<std::vector<KeySegment>>& keys) {
    CatalogueEntry& e = table[s];
    e.name = name;
    e.setFieldWidths(fixedFieldWidths(s));
    e.recordLength = 0;
    for (int i = 1; i <= e.fieldCount(); ++i) e.recordLength += e.widths[i];
    e.indexCount = static_cast<int>(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
      IndexDef& d = e.indexes[k];
      d.segmentCount = static_cast<int>(keys[k].size());
      d.keyLength = 0;
      for (size_t i = 0; i < keys[k].size(); ++i) {
        d.segments[i] = keys[k][i];
        d.keyLength += keys[k][i].length;
      }
    }
    int st = 0;
    ASSERT_TRUE(store.createDataFile(s, true, st));
    for (int k = 1; k <= e.indexCount; ++k) ASSERT_TRUE(store.createIndex(s, k, true, st));
    store.closeFile(s);
  }

  void add(int s, const std::vector<std::pair<int, std::string>>& values) {
    Fields f(static_cast<size_t>(table[s].fieldCount()) + 1);
    for (auto& [n, v] : values) f[static_cast<size_t>(n)] = v;
    int32_t rec = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(store.addRecordWithKeys(s, f, rec, text, st)) << st;
    store.closeFile(s);
  }

  BrowseSpec franchises() {
    BrowseSpec b;
    b.slot = kFran;
    b.index = 1;
    b.title = "Available Franchises";
    b.heading = "#!Name!";
    b.fields = "0203";
    b.alignments = "21";
    b.orders = {{"Franchise Number", 1, 2, true, 2}, {"Franchise Name", 2, 20, false, 20}};
    b.colourSet = 1;
    return b;
  }

  BrowseSpec rules(const std::string& kind) {
    BrowseSpec b;
    b.slot = kRules;
    b.index = 2;
    b.startKey = kind;
    b.prefixLength = 1;
    b.heading = "Pn!Play Type!Lower!";
    b.fields = "020304";
    b.alignments = "112";
    b.colourSet = 1;
    return b;
  }

  BrowseResult run(BrowseSpec& request, const std::string& script) {
    h.keys(script);
    BrowseResult r;
    try {
      r = browseWindow(h.ui, store, request);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the browse wanted more keys than: " << script;
    }
    return r;
  }

  static std::string trimmed(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    return t;
  }
  static std::string cells(const Screen& s, int r, int from, int to) {
    std::string t;
    for (int c = from; c <= to; ++c) t += static_cast<char>(s.cell(r, c).ch);
    return t;
  }
  // The list rows of the franchise window (rows 12..18 inside the frame), trimmed.
  static std::vector<std::string> rowsOf(const Screen& s, int first = 12, int last = 18,
                                         int from = 27, int to = 53) {
    std::vector<std::string> rows;
    for (int r = first; r <= last; ++r) rows.push_back(trimmed(cells(s, r, from, to)));
    return rows;
  }
  // The highlighted row of the franchise window, "" when no row is.
  std::string barRow(const Screen& s, int first = 12, int last = 18, int from = 27,
                     int to = 53) const {
    const uint8_t bar = h.ui.colour(Role::Bar, 1);
    for (int r = first; r <= last; ++r)
      if (s.cell(r, from + 1).attr == bar) return trimmed(cells(s, r, from, to));
    return "";
  }

  // Records of index k of the marks over the rules, in key order.
  std::vector<int32_t> workEntries(int k) {
    BrowseMarks marks(store, kRules);
    return marks.prepare(true) ? marks.records(k) : std::vector<int32_t>{};
  }

  test::TempDir dir;
  FileTable table;
  DefineFile define;
  test::RecordingDialogs dialogs;
  test::FakeSystem system;
  RecordStore store{table, define, dialogs, system, dir.str()};
  test::UiHarness h;
};

}  // namespace

TEST_F(BrowseFixture, OpensOnTheFirstEntriesAndClosesWhatItOpened) {
  h.ui.titleBlock("DISPLAY/EDIT A FRANCHISE");
  h.ui.keyLines("F1=Help!ESC=Return to Menu!ENTER=Edit Franchise",
                "DEL=Delete Franchise!F9=Sort Order!F10=Search", "");
  const std::string before = h.screen.dump();
  BrowseSpec request = franchises();
  BrowseResult r = run(request, "<Dump><Esc>");
  ASSERT_EQ(h.dumps.size(), 1u);
  test::UiHarness::expectGolden("browse_franchises", h.dumps[0]);
  EXPECT_EQ(barRow(h.shots[0]), "1 MUDCATS");
  EXPECT_EQ(r.key, key::Esc);
  EXPECT_EQ(r.window, 0);
  EXPECT_EQ(h.screen.dump(), before);
  EXPECT_FALSE(table[kFran].dataOpen);
  EXPECT_FALSE(table[kFran].indexOpen[0]);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(BrowseFixture, LeavesOpenWhatTheCallerOpened) {
  int st = 0;
  ASSERT_TRUE(store.openFile(kFran, true, st));
  BrowseSpec request = franchises();
  request.orders.clear();
  run(request, "<F9><Esc>");
  EXPECT_TRUE(table[kFran].dataOpen);
  EXPECT_TRUE(table[kFran].indexOpen[0]);
  EXPECT_TRUE(table[kFran].indexOpen[1]);
  EXPECT_EQ(request.index, 1);  // one order: F9 does nothing
}

TEST_F(BrowseFixture, LineAndPageMoves) {
  struct Case {
    const char* keys;
    const char* firstRow;
    const char* bar;
  } cases[] = {
      {"", "1 MUDCATS", "1 MUDCATS"},
      {"<Down><Down>", "1 MUDCATS", "3 SLUGGERS"},
      {"<Up>", "1 MUDCATS", "1 MUDCATS"},
      // at the last row the window scrolls by one entry
      {"<Down><Down><Down><Down><Down><Down><Down>", "2 BOMBERS", "8 DODGERS"},
      // PgDn near the end shows a full last window, the bar on the entry after the window's
      {"<PgDn>", "6 ZEPHYRS", "8 DODGERS"},
      {"<Down><Down><PgDn>", "6 ZEPHYRS", "10 COMETS"},
      // PgDn on the last page leaves the window unchanged
      {"<PgDn><PgDn>", "6 ZEPHYRS", "8 DODGERS"},
      {"<PgDn><Down><Down><Down><Down><Down><Down><Down>", "6 ZEPHYRS", "12 SMOKERS"},
      {"<PgDn><Up>", "6 ZEPHYRS", "7 HAWKS"},
      {"<PgDn><PgUp>", "1 MUDCATS", "3 SLUGGERS"},
      {"<PgDn><Up><Up><PgUp>", "1 MUDCATS", "1 MUDCATS"},
      {"<PgUp>", "1 MUDCATS", "1 MUDCATS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    h.dumps.clear(), h.shots.clear();
    BrowseSpec request = franchises();
    run(request, std::string(c.keys) + "<Dump><Esc>");
    ASSERT_EQ(h.shots.size(), 1u);
    EXPECT_EQ(rowsOf(h.shots[0])[0], c.firstRow);
    EXPECT_EQ(barRow(h.shots[0]), c.bar);
  }
}

TEST_F(BrowseFixture, PgDnOnAFullLastPageLeavesTheWindowUnchanged) {
  BrowseSpec request = franchises();
  request.startKey = " 6";
  run(request, "<Down><Down><PgDn><Dump><Esc>");
  auto rows = rowsOf(h.shots[0]);
  EXPECT_EQ(rows.front(), "6 ZEPHYRS");
  EXPECT_EQ(rows.back(), "12 SMOKERS");
  EXPECT_EQ(barRow(h.shots[0]), "8 DODGERS");
}

TEST_F(BrowseFixture, TypeAheadIsJustifiedByTheOrderKind) {
  struct Case {
    int index;
    const char* keys;
    const char* firstRow;
    const char* bar;
  } cases[] = {
      // An entry near the end shows in a full last window (seven rows: KNIGHTS to ZEPHYRS).
      {2, "SM", "5 KNIGHTS", "11 SMITHS"},
      {2, "SM<Down>", "5 KNIGHTS", "12 SMOKERS"},
      // Down cleared the typed text: "A" starts anew (not "SMA")
      {2, "SM<Down>A", "4 ACES", "4 ACES"},
      {2, "ZZ", "5 KNIGHTS", "6 ZEPHYRS"},  // above every key: the last entry
      {1, "7", "6 ZEPHYRS", "7 HAWKS"},     // " 7", not "7 " (which sorts after "12")
      {1, "12", "6 ZEPHYRS", "12 SMOKERS"},
      {1, "1<Down>9", "6 ZEPHYRS", "9 PIRATES"},
      {1, "3", "3 SLUGGERS", "3 SLUGGERS"},  // seven entries from it: the window starts there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    h.dumps.clear(), h.shots.clear();
    BrowseSpec request = franchises();
    request.index = c.index;
    run(request, std::string(c.keys) + "<Dump><Esc>");
    ASSERT_EQ(h.shots.size(), 1u);
    EXPECT_EQ(rowsOf(h.shots[0])[0], c.firstRow);
    EXPECT_EQ(barRow(h.shots[0]), c.bar);
  }
}

TEST_F(BrowseFixture, F9ChangesTheDisplayOrder) {
  BrowseSpec request = franchises();
  request.startKey = " 5";
  run(request, "<F9><Dump><Down><Enter><Dump><Esc>");
  ASSERT_EQ(h.dumps.size(), 2u);
  EXPECT_NE(h.dumps[0].find("SELECT DISPLAY ORDER"), std::string::npos);
  EXPECT_NE(h.dumps[0].find("Franchise Name"), std::string::npos);
  auto rows = rowsOf(h.shots[1]);
  EXPECT_EQ(rows[0], "4 ACES");  // the start key is blanked: from the first entry
  EXPECT_EQ(rows[1], "2 BOMBERS");
  EXPECT_EQ(request.index, 2);
  EXPECT_FALSE(table[kFran].indexOpen[0]);
  EXPECT_FALSE(table[kFran].indexOpen[1]);

  h.dumps.clear(), h.shots.clear();
  run(request, "<F9><Esc><Dump><Esc>");  // Esc in the list changes nothing
  EXPECT_EQ(rowsOf(h.shots[0])[0], "4 ACES");
  EXPECT_EQ(request.index, 2);
}

TEST_F(BrowseFixture, F10FindsTheTypedKey) {
  BrowseSpec request = franchises();
  run(request, "<F10><Dump>7<Enter><Dump><F10><Esc><Dump><Esc>");
  ASSERT_EQ(h.dumps.size(), 3u);
  EXPECT_NE(h.dumps[0].find("Enter Franchise Number To Find"), std::string::npos);
  EXPECT_EQ(barRow(h.shots[1]), "7 HAWKS");
  EXPECT_EQ(rowsOf(h.shots[1])[0], "6 ZEPHYRS");  // a full last window
  EXPECT_EQ(barRow(h.shots[2]), "7 HAWKS");       // Esc changes nothing
  EXPECT_EQ(rowsOf(h.shots[2])[0], "6 ZEPHYRS");

  h.dumps.clear(), h.shots.clear();
  request = franchises();
  request.index = 2;
  run(request, "<F10>PI<Enter><Dump><Esc>");
  EXPECT_EQ(barRow(h.shots[0]), "9 PIRATES");
  EXPECT_EQ(rowsOf(h.shots[0])[0], "5 KNIGHTS");
}

TEST_F(BrowseFixture, EndingKeysReturnTheHighlightedEntry) {
  BrowseSpec request = franchises();
  request.extraKeys = "8360";  // Del, F2
  BrowseResult r = run(request, "<Down><Down><Enter>");
  EXPECT_EQ(r.key, key::Enter);
  EXPECT_EQ(r.record, 3);
  EXPECT_EQ(r.entryKey, " 3");
  EXPECT_EQ(request.startKey, " 3");

  r = run(request, "<F5><Down><Del>");  // F5 is no extra key here: ignored
  EXPECT_EQ(r.key, key::Del);
  EXPECT_EQ(r.record, 4);  // started at " 3"

  request.startKey = "";
  r = run(request, "<PgDn><F2>");
  EXPECT_EQ(r.key, key::F2);
  EXPECT_EQ(r.record, 8);
  EXPECT_EQ(request.startKey, " 8");
}

TEST_F(BrowseFixture, F1ShowsHelpForTheCurrentTopic) {
  std::vector<int> topics;
  h.ui.setHelpHook([&](int t) { topics.push_back(t); });
  h.league.helpTopic = 40;
  BrowseSpec request = franchises();
  run(request, "<F1><Esc>");
  EXPECT_EQ(topics, std::vector<int>{40});
}

TEST_F(BrowseFixture, MouseMovesChoosesAndScrolls) {
  BrowseSpec request = franchises();
  request.extraKeys = "7577";
  BrowseResult r = run(request, "<Click:14,35><Dump><Click:17,54><Dump><Click:16,35>");
  ASSERT_EQ(h.shots.size(), 2u);
  EXPECT_EQ(barRow(h.shots[0]), "3 SLUGGERS");
  EXPECT_EQ(rowsOf(h.shots[1])[0], "6 ZEPHYRS");  // next-to-last row of the right frame: PgDn
  EXPECT_EQ(barRow(h.shots[1]), "10 COMETS");     // two rows on from the window's last
  EXPECT_EQ(r.key, key::Enter);                  // a click on the highlighted row
  EXPECT_EQ(r.record, 10);
  // the arrows of the extra keys Left and Right on the frame, at the middle list row
  EXPECT_EQ(h.shots[0].cell(15, 26).ch, 27);
  EXPECT_EQ(h.shots[0].cell(15, 54).ch, 26);
  r = run(request, "<Click:15,26>");
  EXPECT_EQ(r.key, key::Left);
  r = run(request, "<Click:15,54>");
  EXPECT_EQ(r.key, key::Right);
  r = run(request, "<Click:3,3><Click:19,30><RClick>");  // outside the rows: nothing; right button: Esc
  EXPECT_EQ(r.key, key::Esc);
}

TEST_F(BrowseFixture, PrefixLimitsTheRows) {
  auto names = [&](const Screen& s) {
    std::vector<std::string> out;
    for (int r = 10; r <= 18; ++r)
      if (std::string t = trimmed(cells(s, r, 25, 49)); !t.empty()) out.push_back(t);
    return out;
  };
  using V = std::vector<std::string>;
  struct Case {
    const char* start;
    V rows;
    const char* bar;  // play type of the highlighted row
  } cases[] = {
      {"2", V{"Doubles", "Triples", "Home Runs", "Walks"}, "Doubles"},
      {"1", V{"Singles", "Singles", "Singles"}, "Singles"},
      {"3", V{}, ""},  // no key has the prefix
      {"0", V{}, ""},  // the found entry is outside and so is the one before it
      // past the prefix's last key: its last entries, the bar on the last
      {"199", V{"Singles", "Singles", "Singles"}, "Singles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    h.dumps.clear(), h.shots.clear();
    BrowseSpec request = rules(c.start);
    BrowseResult r = run(request, "<Dump><Enter><Esc>");
    EXPECT_EQ(names(h.shots[0]), c.rows);
    EXPECT_EQ(barRow(h.shots[0], 10, 18, 21, 60).find(c.bar) != std::string::npos, true);
    if (c.rows.empty()) {
      EXPECT_EQ(r.key, key::Esc);  // Enter did nothing
      EXPECT_EQ(r.record, 0);
    } else {
      EXPECT_EQ(r.key, key::Enter);
    }
  }
  h.dumps.clear(), h.shots.clear();
  BrowseSpec request = rules("199");
  BrowseResult r = run(request, "<Enter>");
  EXPECT_EQ(r.record, 3);  // the bar is on the last rule of kind 1
}

TEST_F(BrowseFixture, EqualKeysAreToldApartWhenScrolling) {
  // Index 1 orders rules by kind and play type: the three kind-1 rules have one key.
  BrowseSpec request = rules("1");
  request.index = 1;
  request.top = 8, request.left = 10, request.bottom = 12, request.right = 60;  // two list rows (10, 11)
  auto pos = [&](const Screen& s, int r) { return trimmed(cells(s, r, 12, 13)); };
  run(request, "<Down><Down><Dump><PgUp><Dump><PgDn><Dump><Up><Up><Dump><Esc>");
  ASSERT_EQ(h.shots.size(), 4u);
  EXPECT_EQ(pos(h.shots[0], 10) + pos(h.shots[0], 11), "P2P3");
  EXPECT_EQ(pos(h.shots[1], 10) + pos(h.shots[1], 11), "P1P2");
  EXPECT_EQ(pos(h.shots[2], 10) + pos(h.shots[2], 11), "P2P3");  // a full last window
  EXPECT_EQ(pos(h.shots[3], 10) + pos(h.shots[3], 11), "P1P2");
}

TEST_F(BrowseFixture, TypeAheadStaysInsideThePrefix) {
  BrowseSpec request = rules("2");
  request.index = 1;
  request.orders = {{"Play Type", 1, 25, false, 25}};
  BrowseResult r = run(request, "H<Enter>");
  EXPECT_EQ(r.record, 6);  // Home Runs
  request = rules("1");
  request.index = 1;
  request.orders = {{"Play Type", 1, 25, false, 25}};
  r = run(request, "Z<Enter>");  // past the kind-1 rules: the last of them
  EXPECT_EQ(r.record, 3);
}

TEST_F(BrowseFixture, MarkingToggles) {
  BrowseSpec request = rules("2");
  request.markKey = key::F2;
  request.extraKeys = "61";
  h.ui.paintBackground();
  // mark column at column 20 (the window is two columns wider for it)
  BrowseResult r = run(request, "<F2><Dump><F2><Up><F2><Dump><F3>");
  ASSERT_EQ(h.shots.size(), 2u);
  test::UiHarness::expectGolden("browse_marks", h.dumps[0]);
  EXPECT_EQ(h.shots[0].cell(10, 20).ch, 'X');
  EXPECT_EQ(h.shots[1].cell(10, 20).ch, 'X');
  EXPECT_EQ(h.shots[1].cell(11, 20).ch, ' ');  // marked twice: unmarked
  EXPECT_EQ(r.key, key::F3);
  EXPECT_EQ(r.record, 6);  // the mark key moves down a row
  // The browse's own slot for its marks is given back, its indexes closed.
  EXPECT_TRUE(std::none_of(table.extraInUse.begin(), table.extraInUse.end(), [](bool u) { return u; }));
  EXPECT_TRUE(std::filesystem::exists(dir.file("TEMP11.I02")));
  EXPECT_EQ(workEntries(1), std::vector<int32_t>{4});
  EXPECT_EQ(workEntries(2), std::vector<int32_t>{4});
  BrowseMarks marks(store, kRules);
  ASSERT_TRUE(marks.prepare(true));
  EXPECT_TRUE(marks.isMarked(2, store.buildKeys(kRules, [&] {
    std::string t;
    int st = 0;
    store.readRecord(kRules, 4, t, st);
    return t;
  }())[2], 4));
}

TEST_F(BrowseFixture, MarksAreRecreatedUnlessKept) {
  BrowseSpec request = rules("2");
  request.markKey = key::F2;
  run(request, "<F2><F2><Esc>");
  EXPECT_EQ(workEntries(2), (std::vector<int32_t>{4, 5}));

  request.keepMarks = true;
  run(request, "<Dump><Esc>");
  EXPECT_EQ(h.shots[0].cell(10, 20).ch, 'X');
  EXPECT_EQ(h.shots[0].cell(11, 20).ch, 'X');
  EXPECT_EQ(workEntries(2), (std::vector<int32_t>{4, 5}));

  // a caller marking itself: twice the same mark is one
  std::string text;
  int st = 0;
  store.readRecord(kRules, 7, text, st);
  {
    BrowseMarks marks(store, kRules);
    ASSERT_TRUE(marks.prepare(true));
    EXPECT_TRUE(marks.set(7, text, true));
    EXPECT_TRUE(marks.set(7, text, true));
  }
  EXPECT_EQ(workEntries(2), (std::vector<int32_t>{4, 5, 7}));

  request.keepMarks = false;
  run(request, "<Esc>");
  EXPECT_TRUE(workEntries(1).empty());
  EXPECT_TRUE(workEntries(2).empty());

  BrowseMarks(store, kRules).remove();
  EXPECT_FALSE(std::filesystem::exists(dir.file("TEMP11.I01")));
}

TEST_F(BrowseFixture, EmptyPrefixIgnoresAllButEscAndExtraKeys) {
  BrowseSpec request = rules("3");
  request.markKey = key::F2;
  request.extraKeys = "61";
  BrowseResult r = run(request, "<F2><Down><PgDn><Enter>X<F3>");
  EXPECT_EQ(r.key, key::F3);
  EXPECT_EQ(r.record, 0);
  EXPECT_EQ(r.entryKey, "");
  EXPECT_TRUE(workEntries(2).empty());
}

TEST_F(BrowseFixture, FillOnlyDrawsWithoutTheBarAndKeepsTheWindow) {
  BrowseSpec request = franchises();
  request.fillOnly = true;
  request.closeWindow = false;
  BrowseResult r = run(request, "");
  EXPECT_EQ(r.key, key::None);
  ASSERT_NE(r.window, 0);
  EXPECT_EQ(h.ui.windowCount(), 1);
  EXPECT_EQ(rowsOf(h.screen)[0], "1 MUDCATS");
  EXPECT_EQ(barRow(h.screen), "");

  request.fillOnly = false;
  request.openWindow = false;
  request.window = r.window;
  r = run(request, "<Down><Enter>");
  EXPECT_EQ(r.record, 2);
  EXPECT_EQ(r.window, request.window);
  EXPECT_EQ(h.ui.windowCount(), 1);  // the window stays

  request.closeWindow = true;
  r = run(request, "<Down><Dump><Enter>");
  EXPECT_EQ(barRow(h.shots.at(0)), "3 SLUGGERS");  // it started at the chosen " 2"
  EXPECT_EQ(r.window, 0);
  EXPECT_EQ(request.window, 0);
  EXPECT_EQ(h.ui.windowCount(), 0);
}

TEST_F(BrowseFixture, AnIndexThatCannotBeOpenedGivesNoRows) {
  std::filesystem::remove(dir.file("FRANCHIS.I01"));
  BrowseSpec request = franchises();
  BrowseResult r = run(request, "<Dump><Enter><Down><Esc>");
  EXPECT_EQ(r.key, key::Esc);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors[0].text.rfind("Error ", 0), 0u);
  EXPECT_NE(dialogs.errors[0].text.find("Opening Index FRANCHISI01"), std::string::npos);
  for (const auto& row : rowsOf(h.shots[0])) EXPECT_EQ(row, "");
}

}  // namespace pn
