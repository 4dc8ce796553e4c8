#pragma once
// The pieces of the point-assignment screens that the rule browser and the rule form share: the
// position and play-type lists, the rule form itself, and the help topics.
#include <cstdint>
#include <string>

#include "session/position_picker.h"

namespace pn {

class Session;

// Help topics of the point-assignment screens (context PONTFM).
namespace pontfm_topic {
constexpr int RangeBrowser = 1, IncrementBrowser = 2, MassDelete = 3, Position = 4, PlayType = 5,
              Lower = 6, Upper = 7, Points = 8, Start = 9, End = 10, Quantity = 11,
              PositionList = 12, PlayTypeList = 13, ScoringMethod = 14;
}


// "Select Play Type": the named play types 1-28 (for increment rules without 1, 9 and 15) on
// play type `current`, or when it is not in the list on the first pitching play type for
// position 1 and the first hitting one for any other position. Returns the play type or 0.
int ChoosePlayType(Session& session, int kind, int current, int position);

// The rule form above the browser: record 0 adds a rule of the kind, any other record changes
// that rule. True when a rule was saved; savedKey is then its index-2 key. The rule file must be
// open with all its indexes.
bool EditPointRule(Session& session, int kind, int32_t record, std::string& savedKey);

}  // namespace pn
