// Every help topic that the schedule screens show ships with the program.
#include <gtest/gtest.h>

#include <set>

#include "data/embedded.h"
#include "data/help_source.h"
#include "schedule/scheduling.h"
#include "ui/help.h"

namespace pn {
namespace {

// Parses the embedded sources under help/schd and compares their keys with those built from the
// screens' own constants. It works in both directions: a missing topic fails by name, a surplus
// one through the count.
TEST(ScheduleHelp, EveryMenuOptionListAndFieldHasItsTopic) {
  std::vector<HelpText> topics;
  for (std::string_view name : embeddedNames("help/schd")) {
    std::string error;
    // Each source adds its topics to the same list, so keys are gathered only after the last one
    // is parsed.
    ASSERT_TRUE(parseHelpSource(*embeddedText(name), topics, error, name)) << error;
  }
  std::set<std::string> keys;
  for (const HelpText& t : topics) keys.insert(t.key());
  std::vector<std::string> wanted;
  for (int option = 1; option <= 3; ++option) wanted.push_back(helpKey(schedule_help::kMenu, option));
  for (int topic : {schedule_help::ListingQuestion, schedule_help::PlayoffsQuestion})
    wanted.push_back(helpKey(schedule_help::kMenu, topic));
  for (int option = 1; option <= 4; ++option) wanted.push_back(helpKey(schedule_help::kSeasonWeeks, option));
  for (int option = 1; option <= 3; ++option) wanted.push_back(helpKey(schedule_help::kCustomMenu, option));
  for (int topic : {schedule_help::MatchupList, schedule_help::WeekList, schedule_help::FirstFranchise,
                    schedule_help::SecondFranchise, schedule_help::SelectFranchise,
                    schedule_help::PlayoffWeekList, schedule_help::PlayoffMatchupList,
                    schedule_help::ResetQuestion, schedule_help::EditPlayedWeek})
    wanted.push_back(helpKey(schedule_help::kEditor, topic));
  for (const std::string& k : wanted) EXPECT_TRUE(keys.count(k)) << "no help text for " << k;
  // Once every wanted key is found, equal sizes rule out a surplus. This holds only while wanted
  // lists no key twice, because the set drops duplicates: 3 + 2 + 4 + 3 + 9 = 21.
  EXPECT_EQ(keys.size(), wanted.size()) << "a schedule topic that no screen shows";
}

}  // namespace
}  // namespace pn
