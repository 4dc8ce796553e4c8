#pragma once
// The franchise file's record and a franchise's money: its drafting allowance less the value of
// the players on its roster in a week (FRANBAL).
#include <string>
#include <string_view>

#include "league/currency.h"
#include "store/record_store.h"

namespace pn {

// Field numbers of the franchise file (field 1 is the record flag).
namespace franchise_field {
constexpr int Number = 2, Name = 3, Dues = 4, Owner1 = 5, Address1 = 6, City1 = 7, Home1 = 8,
              Work1 = 9, Fax1 = 10, Owner2 = 11, Address2 = 12, City2 = 13, Home2 = 14, Work2 = 15,
              Fax2 = 16, Allowance = 17;
constexpr int Count = 17;
}  // namespace franchise_field

// At most this many franchises; they are numbered 1..n without gaps.
constexpr int kMaxFranchises = 16;

// The franchise record of a number (index 1, the number right-justified: " 7"). Numbers are stored
// without a leading zero, as the number order's search types them; one stored as two digits
// ("07") is found too.
Found FindFranchise(RecordStore& store, int number);

// The numeric value of a money text rounded to whole dollars, halves away from zero ("12.5" is
// 13); a text that is no number is 0.
Currency WholeDollars(std::string_view text);

struct FranchiseMoney {
  Currency allowance;  // the franchise's allowance (field 17) in whole dollars; 0 without a record
  Currency spent;      // the whole-dollar values of its players in the week
  Currency balance() const { return allowance - spent; }
};

// The whole-dollar values (player file field 17) of the players on the franchise's roster in the
// week; a player missing from the player file adds nothing.
Currency RosterValue(RecordStore& store, const std::string& weekText, int franchise);

// FRANBAL: the allowance of franchise `franchise` and the value of the players on its roster in
// the week (week text "07"). A player missing from the player file adds nothing. Files that were
// not open are opened for the walk and closed again.
FranchiseMoney FRANBAL(RecordStore& store, const std::string& weekText, int franchise);

}  // namespace pn
