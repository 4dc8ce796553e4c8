#pragma once
// The franchise menu ("B!Set Up Franchises"): add, display and edit, delete and print franchises,
// and print the owners' mailing labels.
#include <cstdint>
#include <string>

namespace pn {

class Session;

void EditFranchises(Session& session);

// The highest franchise number in the franchise file, 0 when it is empty.
int HighestFranchiseNumber(Session& session);

// Why a franchise may not be deleted: "" when it may (it is the highest-numbered one and has no
// player on its roster as of the latest week), else the warning to show.
std::string DeleteRefusal(Session& session, int32_t record);

}  // namespace pn
