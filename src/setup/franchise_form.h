#pragma once
// The franchise form: one franchise's number, name, dues, allowance and both owners in a window.
#include <cstdint>
#include <string>
#include <string_view>

#include "league/league_files.h"
#include "store/record_store.h"
#include "ui/form.h"

namespace pn {

class Session;

// Help topics of the franchise screens (help context "FRANFM"); the menu's options are 1 to 5.
namespace franfm_topic {
constexpr int Browse = 10, Name = 11, Dues = 12, Allowance = 13, OwnerName = 14, Address = 15,
              CityStateZip = 16, Phone = 17;
}

// The checks of the form's fields by franchise-file field number. `record` is the franchise's own
// record (0 for a new one), which may keep its name.
FieldCheck CheckFranchiseField(Session& session, int field, const std::string& text, int32_t record);


// Edits the franchise (its number shown only) until END saves it (true) or ESC leaves without
// saving (false). The record is not written here.
bool FranchiseForm(Session& session, FranchiseRecord& franchise, int32_t record);

}  // namespace pn
