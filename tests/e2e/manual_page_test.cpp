// The manual page the build writes: the options and settings --help lists, each one the program
// takes, in the usual sections, and clean of groff's warnings.
#include <gtest/gtest.h>

#include <set>

#include "support/run_program.h"
#include "support/test_support.h"

namespace pn {
namespace {

const std::string& page() {
  static const std::string text = test::readFile(PENNANTRY_MANUAL_PAGE);
  return text;
}

// The body of a section of the page (".SH NAME" up to the next ".SH").
std::string section(const std::string& name) {
  const std::string head = "\n.SH " + name + "\n";
  const size_t at = page().find(head);
  if (at == std::string::npos) return "";
  const size_t begin = at + head.size();
  return page().substr(begin, page().find("\n.SH ", begin) - begin);
}

// The text as it reads: minus signs as dashes, font changes dropped.
std::string plain(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\-") == 0) out += '-', ++i;
    else if (text.compare(i, 2, "\\f") == 0) i += 2;
    else out += text[i];
  }
  return out;
}

// The first words of the entries (.TP tags) of a section: "--dir", "INPUTHELP", "PENNANTRY_NOW".
std::set<std::string> tags(const std::string& body) {
  std::set<std::string> out;
  const std::string text = plain(body);
  for (size_t at = 0; (at = text.find(".TP\n", at)) != std::string::npos;) {
    at += 4;
    out.insert(text.substr(at, text.find_first_of(" =\n", at) - at));
  }
  return out;
}

TEST(ManualPage, ListsEveryOptionAndSettingOfTheHelpAndNoOther) {
  const test::ProgramResult help = test::runPennantry({"--help"}, {});
  ASSERT_EQ(help.exitCode, 0);
  std::set<std::string> helpOptions, helpSettings;
  for (const std::string& n : test::optionAndSettingNames(help.output))
    (n.rfind("--", 0) == 0 ? helpOptions : helpSettings).insert(n);
  ASSERT_GT(helpOptions.size(), 10u);
  ASSERT_GT(helpSettings.size(), 5u);

  std::set<std::string> options = tags(section("OPTIONS"));
  for (const char* word : {"INPUTHELP", "S"}) {
    EXPECT_TRUE(options.count(word)) << word;
    EXPECT_NE(help.output.find(std::string("  ") + word + " "), std::string::npos) << word;
    options.erase(word);
  }
  EXPECT_EQ(options, helpOptions);
  EXPECT_EQ(tags(section("ENVIRONMENT")), helpSettings);
  // The synopsis is the usage's.
  const std::string usage = help.output.substr(0, help.output.find("\n\n"));
  EXPECT_EQ(test::optionAndSettingNames(plain(section("SYNOPSIS"))),
            test::optionAndSettingNames(usage));

  // Every option of the page is one the program takes.
  for (const std::string& option : options) {
    SCOPED_TRACE(option);
    const test::ProgramResult r = test::runPennantry({option}, {});
    EXPECT_EQ(r.output.find("unknown option"), std::string::npos) << r.output;
  }
}

TEST(ManualPage, HasTheUsualSectionsAndGroffFindsNothingToWarnOf) {
  size_t last = 0;
  for (const char* name : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES",
                           "EXIT STATUS", "EXAMPLES"}) {
    SCOPED_TRACE(name);
    const size_t at = page().find(std::string("\n.SH ") + name + "\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(at, last);  // in this order
    last = at;
    EXPECT_FALSE(section(name).empty());
  }
  EXPECT_NE(page().find(std::string("\"Pennantry ") + PENNANTRY_VERSION + "\""), std::string::npos);
  EXPECT_EQ(page().find('@'), std::string::npos);  // every field of the text filled

  const test::ProgramResult lint =
      test::runProgram({"/usr/bin/groff", "-ww", "-z", "-man", "-Tutf8", PENNANTRY_MANUAL_PAGE});
  EXPECT_EQ(lint.exitCode, 0);
  EXPECT_EQ(lint.output, "");
}

}  // namespace
}  // namespace pn
