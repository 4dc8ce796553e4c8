// The standings reports menu has a help topic for each of its options, and only those.
#include <gtest/gtest.h>

#include <set>

#include "data/embedded.h"
#include "data/help_source.h"
#include "ui/help.h"

namespace pn {
namespace {

TEST(StandingsHelp, EveryOptionOfTheStandingsMenuHasItsTopic) {
  std::vector<HelpText> topics;
  for (std::string_view name : embeddedNames("help/scrnrpt4")) {
    std::string error;
    ASSERT_TRUE(parseHelpSource(*embeddedText(name), topics, error, name)) << error;
  }
  std::set<std::string> keys;
  for (const HelpText& t : topics) keys.insert(t.key());
  std::set<std::string> wanted;
  for (int option = 1; option <= 6; ++option) wanted.insert(helpKey("SCRNRPT4", option));
  EXPECT_EQ(keys, wanted);
}

}  // namespace
}  // namespace pn
