#include <gtest/gtest.h>

#include "ui/help.h"

namespace pn {
namespace {

// A scope gives back what it changed and leaves the rest as the code inside left it.
TEST(HelpScope, GivesBackOnlyWhatItChanged) {
  LeagueState L;
  L.helpContext = "SETUP";
  L.helpTopic = 3;
  {
    HelpScope help(L, 7);
    EXPECT_EQ(L.helpTopic, 7);
    L.helpContext = "INNER";  // a screen inside that moves the context on for good
    help.topic(8);
  }
  EXPECT_EQ(L.helpTopic, 3);
  EXPECT_EQ(L.helpContext, "INNER");

  {
    HelpScope help(L, std::string("PONTFM"));
    L.helpTopic = 9;
  }
  EXPECT_EQ(L.helpContext, "INNER");
  EXPECT_EQ(L.helpTopic, 9);

  {
    HelpScope keep(L);
    L.helpContext = "FRANFM";
    L.helpTopic = 1;
  }
  EXPECT_EQ(L.helpContext, "INNER");
  EXPECT_EQ(L.helpTopic, 9);
}

}  // namespace
}  // namespace pn
