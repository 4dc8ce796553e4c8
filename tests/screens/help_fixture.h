/*
 * Gives the help tests an empty but real help file, with its data file and one index created on
 * disk before each test. Tests put topics in through addTexts or addRecord, drive the help screen
 * through the harness, then read the stored lines back with texts or topic. The store, the
 * catalogue entry and the define file are shared by all these steps, so a file left open by one
 * carries over to the next.
 */
#pragma once
// A help file in a temporary league directory, next to a headless Ui with help installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/help_source.h"
#include "store/define_file.h"
#include "store/record_store.h"
#include "support/test_support.h"
#include "support/ui_harness.h"
#include "ui/help.h"

namespace pn::test {

class HelpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string def;
    // Ten lines of 126 blanks plus CR and LF, so each is 128 bytes, the unit freeChainPos counts
    // in.
    for (int i = 0; i < 10; ++i) def += std::string(126, ' ') + "\r\n";
    writeFile(dir.file("DEFINE.DAT"), def);
    ASSERT_EQ(define.open(dir.file("DEFINE.DAT"), true), 0);
    CatalogueEntry& e = table[slot::HelpFile];
    e.name = "HELP";
    e.setFieldWidths(fixedFieldWidths(slot::HelpFile));
    // One leading character, 8 of context and 4 of topic take 13, which leaves 40 for the line's
    // text.
    e.recordLength = 53;
    e.indexCount = 1;
    e.indexes[0].segmentCount = 2;
    e.indexes[0].keyLength = 12;
    e.indexes[0].segments[0] = KeySegment{1, 8, '1'};  // context
    e.indexes[0].segments[1] = KeySegment{9, 4, '1'};  // topic
    e.freeChainPos = 2 * 128 + 21;                     // record 3, column 21
    int st = 0;
    ASSERT_TRUE(store.createDataFile(slot::HelpFile, true, st));
    ASSERT_TRUE(store.createIndex(slot::HelpFile, 1, true, st));
    store.closeFile(slot::HelpFile);
    installHelp(h.ui, store);
  }

  void addTexts(const std::string& source) {
    std::string error;
    ASSERT_TRUE(writeHelpTexts(store, source, error)) << error;
    store.closeFile(slot::HelpFile);
  }

  // Writes one record of a topic as another program might have left it.
  void addRecord(const std::string& context, const std::string& topic, const std::string& line) {
    // Unlike addTexts this leaves the file unclosed, so the caller closes it after the last line.
    Fields f(5);
    f[2] = context, f[3] = topic, f[4] = line;
    int32_t record = 0;
    std::string text;
    int st = 0;
    ASSERT_TRUE(store.addRecordWithKeys(slot::HelpFile, f, record, text, st)) << st;
  }

  struct Line {
    int32_t record;
    std::string text;
  };
  // The records found under a key, in index order.
  std::vector<Line> topic(const std::string& key) {
    std::vector<Line> out;
    int st = 0;
    store.openIndex(slot::HelpFile, 1, true, st);
    // Keys are compared whole, so the context must be padded to 8, as in "SETUP   0004"; the first
    // different key ends the topic.
    for (Found f = store.findKey(slot::HelpFile, 1, key); f.found && f.key == key;
         f = store.nextEntry(slot::HelpFile, 1)) {
      std::string rec;
      store.readRecord(slot::HelpFile, f.record, rec, st);
      out.push_back({f.record, store.fieldText(rec, slot::HelpFile, 4)});
    }
    store.closeFile(slot::HelpFile);
    return out;
  }
  std::vector<std::string> texts(const std::string& key) {
    std::vector<std::string> out;
    for (const Line& l : topic(key)) out.push_back(l.text);
    return out;
  }
  bool helpFileOpen() const {
    const CatalogueEntry& e = store.entry(slot::HelpFile);
    return e.dataOpen || e.indexOpen[0];
  }

  UiHarness h;
  TempDir dir;
  FileTable table;
  DefineFile define;
  RecordingDialogs dialogs;
  // Built from the members above, so it has to stay declared after them.
  RecordStore store{table, define, dialogs, h.system, dir.str()};
};

}  // namespace pn::test
