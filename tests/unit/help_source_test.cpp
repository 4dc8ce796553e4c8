/*
 * Checks parseHelpSource on the help texts shipped under data/help and on short made-up sources.
 * The parser appends to a list of topics that the caller carries from one source to the next,
 * which is how a topic given in two files is noticed. The shipped texts must also match the
 * embedded set and cover the listed menus and windows, while the made-up ones pin down the limits
 * on lines and titles and the wording of errors.
 */
#include "data/help_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "data/embedded.h"
#include "support/test_support.h"
#include "ui/help.h"

namespace pn {
namespace {
namespace fs = std::filesystem;

// The help sources in the source tree, as "help/<name>", in name order.
std::vector<std::string> sourceNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e :
       fs::directory_iterator(fs::path(PENNANTRY_SOURCE_DIR) / "data" / "help"))
    if (e.path().extension() == ".txt") names.push_back("help/" + e.path().filename().string());
  // A directory is listed in no fixed order; sorting makes the comparison with the embedded names
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<HelpText> parseShipped() {
  // One list for all sources, so a topic that a second file repeats makes the parse of that file
  // fail here.
  std::vector<HelpText> topics;
  for (const std::string& name : sourceNames()) {
    std::string error;
    std::string text = test::readFile((fs::path(PENNANTRY_SOURCE_DIR) / "data" / name).string());
    EXPECT_TRUE(parseHelpSource(text, topics, error, name)) << error;
  }
  return topics;
}

TEST(ShippedHelp, EverySourceParsesAndTopicsAreUniqueAcrossSources) {
  // Without this an empty directory would let the checks on each topic pass with nothing checked.
  ASSERT_FALSE(sourceNames().empty());
  std::vector<HelpText> topics = parseShipped();
  EXPECT_FALSE(topics.empty());
  for (const HelpText& t : topics) {
    EXPECT_FALSE(t.lines.empty()) << t.key();
    EXPECT_LE(t.lines.size(), static_cast<size_t>(kHelpSourceLines)) << t.key();
  }
}

TEST(ShippedHelp, EverySourceIsEmbeddedForTheInstaller) {
  std::vector<std::string> embedded;
  for (std::string_view n : embeddedNames("help/")) embedded.emplace_back(n);
  // Comparing whole lists catches both a source that was not embedded and an embedded one whose
  // source is gone. It also requires the embedded names to come in sorted order.
  EXPECT_EQ(embedded, sourceNames());
}

TEST(ShippedHelp, CoversTheMainMenuTheWeekPickerFileIndexingAndTheToolkit) {
  std::set<std::string> keys;
  for (const HelpText& t : parseShipped()) keys.insert(t.key());
  std::vector<std::string> wanted;
  for (int option = 1; option <= 10; ++option)
    wanted.push_back(helpKey(help_topic::kMainMenu, option));
  // The week picker is a topic of the main menu's context, beside its numbered options.
  wanted.push_back(helpKey(help_topic::kMainMenu, help_topic::WeekPicker));
  for (int option = 1; option <= 9; ++option)
    wanted.push_back(helpKey(help_topic::kFileIndexing, option));
  for (int t : {help_topic::ChoiceBox, help_topic::InputWindow, help_topic::FileViewer,
                help_topic::OutputDevice, help_topic::PaperOption, help_topic::LinesPerPage})
    wanted.push_back(helpKey(help_topic::kToolkit, t));
  for (const std::string& k : wanted) EXPECT_TRUE(keys.count(k)) << "no help text for " << k;
}

// Every option of the report menus (F1 shows the highlighted option's topic), every record of the
// all-reports list, the screen report's lists and detail screen, and the update run.
TEST(ShippedHelp, CoversTheReportMenusAndTheUpdateRun) {
  std::set<std::string> keys;
  for (const HelpText& t : parseShipped()) keys.insert(t.key());
  // Each number is the last option of its menu, so SCRNRPT1 needs topics 1 to 11. A menu that
  // gains an option needs its number raised here as well as a new help text.
  const std::pair<const char*, int> menus[] = {{"SCRNRPT1", 11}, {"SCRNRPT2", 10}, {"SCRNRPT3", 6},
                                               {"SCRNRPT4", 6},  {"SCRNRPT6", 11}, {"SCRNRPT7", 5},
                                               {"SCRNRPT8", 4},  {"SCRNRPT9", 33}, {"SCRNREPT", 5}};
  for (const auto& [context, options] : menus)
    for (int option = 1; option <= options; ++option)
      EXPECT_TRUE(keys.count(helpKey(context, option))) << "no help text for " << context << " " << option;
  EXPECT_TRUE(keys.count(helpKey("UPDATE", 2)));
}

TEST(HelpSource, ReadsTopicsWithTheirLinesAsShown) {
  const std::string forty(40, 'x');
  // Mixes both kinds of line end, and uses the longest line and title allowed, 40 and 37
  // characters.
  std::string source =
      "# a comment before the first topic\r\n"
      "\n"
      "== SETUP 0004 Season Weeks\r\n"
      "First line.   \r\n"
      "\n"
      "  indented line\n" +
      forty +
      "\n\n\n"
      "== SCHD3 0002 " +
      std::string(37, 't') + "\n";
  for (int i = 1; i <= kHelpSourceLines; ++i) source += "line " + std::to_string(i) + "\n";
  source += "\n";  // trailing blank lines do not count as lines
  std::vector<HelpText> topics;
  std::string error;
  ASSERT_TRUE(parseHelpSource(source, topics, error)) << error;
  ASSERT_EQ(topics.size(), 2u);
  // The key pads the context to eight characters with blanks and then adds the four-digit topic.
  EXPECT_EQ(topics[0].key(), "SETUP   0004");
  EXPECT_EQ(topics[0].title, "Season Weeks");
  // Blanks at the end of a line go and those at its start stay. The empty line between two texts
  // is kept, but the two before the next header are dropped.
  EXPECT_EQ(topics[0].lines,
            (std::vector<std::string>{"First line.", "", "  indented line", forty}));
  EXPECT_EQ(topics[1].key(), "SCHD3   0002");
  EXPECT_EQ(topics[1].lines.size(), static_cast<size_t>(kHelpSourceLines));
  EXPECT_EQ(topics[1].lines.back(), "line 24");
}

TEST(HelpSource, RejectsWhatTheHelpFileCannotShowNamingTheTopicAndLine) {
  std::string many = "== SETUP 0001 Many\n";
  for (int i = 1; i <= kHelpSourceLines + 1; ++i) many += "line\n";
  struct Case {
    std::string source;
    const char* error;
  };
  // A header that ends right after its number does not have the form of a header, while one with a
  // blank after it does and only lacks a title. Errors found at the end of a topic, such as having
  // no text, name the line of its header.
  const Case cases[] = {
      {"== SETUP 0001 Long\nok\n" + std::string(41, 'x') + "\n",
       "line 3: SETUP 0001: the line has 41 characters, a help line holds at most 40"},
      {many, "line 26: SETUP 0001: more than 24 lines"},
      {"== SETUP 0001 " + std::string(38, 't') + "\nok\n",
       "line 1: SETUP 0001: the title has 38 characters, the help window shows at most 37"},
      {"== SETUP 0001\nok\n", "line 1: a header is"},
      {"== SETUP 0001 \nok\n", "line 1: SETUP 0001: the topic has no title"},
      {"== Setup 0001 Title\nok\n",
       "line 1: the context \"Setup\" is not 1 to 8 capitals or digits"},
      {"== TOOLONGNAME 0001 Title\nok\n", "the context \"TOOLONGNAME\" is not"},
      {"== SETUP 12 Title\nok\n", "line 1: the topic \"12\" is not four digits"},
      {"==SETUP 0001 Title\nok\n", "line 1: a header is"},
      {"== SETUP 0001 Title\nok\n== SETUP 0001 Again\nok\n",
       "line 3: SETUP 0001: the topic is given twice"},
      {"== SETUP 0001 Title\n\n\n== SETUP 0002 Next\nok\n",
       "line 1: SETUP 0001: the topic has no lines of text"},
      {"== SETUP 0001 Title\nok\n== SETUP 0002 Last\n",
       "line 3: SETUP 0002: the topic has no lines"},
      {"stray text\n== SETUP 0001 Title\nok\n", "line 1: text before the first topic header"},
      {"== SETUP 0001 Title\na\ttab\n",
       "line 2: SETUP 0001: a character that is not printable ASCII"},
      {"== SETUP 0001 Title\nna\xC3\xAFve\n",
       "line 2: SETUP 0001: a character that is not printable"},
  };
  for (const Case& c : cases) {
    std::vector<HelpText> topics(1);  // topics parsed before are left alone on an error
    std::string error;
    EXPECT_FALSE(parseHelpSource(c.source, topics, error)) << c.source;
    // The expected texts may be just a part of the message, so they are searched for and not
    // compared whole.
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwant: " << c.error;
    // In the case of the repeated topic the first one was good, yet it is not added either: a
    // source counts as a whole or not at all.
    EXPECT_EQ(topics.size(), 1u);
  }
}

TEST(HelpSource, TopicsOfEarlierSourcesCountAsGivenAndErrorsNameTheSource) {
  std::vector<HelpText> topics;
  std::string error;
  ASSERT_TRUE(parseHelpSource("== SETUP 0001 Title\nok\n", topics, error, "help/a.txt")) << error;
  EXPECT_FALSE(parseHelpSource("# b\n== SETUP 0001 Title\nok\n", topics, error, "help/b.txt"));
  EXPECT_EQ(error, "help/b.txt:2: SETUP 0001: the topic is given twice");
}

}  // namespace
}  // namespace pn
