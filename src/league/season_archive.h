#pragma once
// A season's archive: the copy of a league that `--new-season` makes in its folder "SEASON" +
// year. The copy carries the marker file "SEASON.ARC", which holds the year and is written before
// the folder gets its name; a league directory with it is read only (LeagueState::archivedSeason).
#include <string>

namespace pn {

inline constexpr const char* kSeasonArchiveMarker = "SEASON.ARC";

// The year of the archived season the directory holds; 0 when it is not an archive, -1 for an
// archive whose marker does not say.
int ArchivedSeasonYear(const std::string& dir);
// Marks the directory as the archive of the season; false with the reason.
bool MarkSeasonArchive(const std::string& dir, int year, std::string& message);
// What a change of an archive is refused with.
std::string ArchiveRefusal(int year);

}  // namespace pn
