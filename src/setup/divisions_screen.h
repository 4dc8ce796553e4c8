#pragma once
// The division screens ("I!Divisions"): whether divisions are used, system-defined divisions
// with their names and playoff weeks, and custom divisions with their names and members.
namespace pn {

class Session;

// From "Use Divisions" on. True when it reached the system-defined or the custom screens.
bool Divisions(Session& session);

// The system-defined screen: the fixed membership for an even count of at least eight
// franchises, the division names and the number of playoff weeks.
void SystemDivisions(Session& session);

// The custom screens: the warning, then the "DIVISION SET UP" menu.
void CustomDivisions(Session& session);

// Help topics of the division screens (help context "DIVISN"); the custom menu's options are
// 1 to 3.
namespace divisn_topic {
constexpr int SystemNames = 10, CustomNames = 11, SelectDivision = 12, Available = 13, Members = 14;
constexpr int UseDivisions = 20, Kind = 21, SwitchToCustom = 22, CustomQuestion = 23,
              PlayoffWeeks = 24;  // the questions
}

}  // namespace pn
