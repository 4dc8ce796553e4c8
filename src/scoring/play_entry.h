#pragma once
// The play entry screen (update menu A): the week's plays browsed, corrected and added by hand.
namespace pn {

class Session;

// "Scoring Plays for Week " + w: Enter opens a play in the form "PLAY ENTRY SCREE", Insert adds
// a play for a player of the player file who has none this week.
void PlayEntryScreen(Session& session, int week);

}  // namespace pn
