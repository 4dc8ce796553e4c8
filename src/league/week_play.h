#pragma once
// The week play file (catalogue slot 10, "PLAY" + the two-digit week): one record per player of
// a week's statistics, loaded from the statistics service's download file "PNXPLAY." + the week.
// Its field layout, the fields of each play type in it and in the play file, and the passes over
// it that leave points in its records: the standard points of the load, the scoring pass of the
// update run, and zeroing.
#include <string>
#include <vector>

#include "league/league_files.h"
#include "league/league_state.h"
#include "league/point_rules.h"
#include "platform/late_release.h"
#include "store/dialogs.h"
#include "store/record_store.h"

namespace pn {

// Week-play record fields (field 1 is the record flag).
namespace week_play_field {
constexpr int Team = 2,                   // real-world team name
    Name = 3,                             // "LAST, First"
    DeliveredPosition = 4,                // position number as delivered, or of the player file
    DeliveredPositionCode = 5,
    League = 6,                           // "AL" or "NL"
    DeliveredFranchise = 7,
    TeamCode = 8,
    TeamSortKey = 33,                     // the first part of index 3, blank when added by hand
    PositionNumber = 66,                  // two digits: the position scored and looked up
    PositionCode = 67,
    Match = 68;                           // "N" not in the player file, "Y" matched or added
constexpr int Count = 68;
}

constexpr int kWeekPlayIndexes = 5;  // WeekPlayIndex (league/league_files.h) names them

constexpr const char* kUnmatched = "N";
constexpr const char* kMatched = "Y";
constexpr int kWeekPlayRecordLength = 506;

// The fields of play type t (1..28): its quantity and points in a week-play record, its
// quantity and points in a play record. 0 outside 1..28.
int WeekPlayQuantityField(int playType);
int WeekPlayPointsField(int playType);
int PlayFileQuantityField(int playType);
int PlayFilePointsField(int playType);
// The posting of a week-play record's statistics into a play record: each play type's quantity
// and points copied into the play record's fields, cut to (or blank-filled to) their widths, on
// the record texts at the offsets both layouts give, so that a week's hundreds of postings split
// and rebuild no fields.
class StatisticsPosting {
 public:
  explicit StatisticsPosting(const RecordStore& store);
  // playText: a play record's text; weekText: a week-play record's.
  void post(const std::string& weekText, std::string& playText) const;

 private:
  struct Copy {
    size_t from, to, width, taken;
  };
  std::vector<Copy> copies_;
  // The copies' places cover [begin, end) of the play record without a gap or an overlap: it is
  // blanked once and the copies write only what they take.
  bool tiled_ = false;
  size_t begin_ = 0, end_ = 0;
};

// The standard play types are those the statistics service delivers: all but 13, 14, 27, 28.
bool StandardPlayType(int playType);

// "PNXPLAY.7", "PNXPLAY.12": the week without a leading zero.
std::string DownloadFileName(int week);
// "PLAY07": the week play file's catalogue name; its data file is this + ".DAT", index k + ".Ikk".
std::string WeekPlayName(int week);
// Points the week play file's catalogue entry at the week (closing it first when it is open on
// another week).
void SetWeekPlayFile(RecordStore& store, int week);

// The week's download file in the league directory: the one there in any letter case, else the
// path under its own name.
std::string DownloadFilePath(const RecordStore& store, int week);
// Gives the week's play file the download file's date-and-time stamp (closing it first, so no
// later write moves the stamp), when both exist. The next entry then knows the week as loaded.
void StampWeekPlayFile(RecordStore& store, int week);

// Why a download file cannot be loaded, in words for the error box ("the file is empty", "its
// records are 300 bytes long, not 506", ...); empty when it is a data file of the week-play
// layout: 506-byte records of the 67 fields, whole records as many as its header counts, and
// nothing after them but the end mark. The file is only read: checking never changes it.
std::string DownloadFileFault(const std::string& path);

// Writes a download file of week-play records (each 506 characters, the flag byte first), as the
// statistics service delivers it. Returns a status (0 done).
int WriteDownloadFile(const std::string& path, const std::vector<std::string>& records);

// Deletes the week's play file and its five indexes (closing them first when open); with
// `later` their blocks are freed with those releases (a week's files are large: by default on a
// thread of their own).
void DeleteWeekPlayFiles(RecordStore& store, int week);
void DeleteWeekPlayFiles(RecordStore& store, int week, LateReleases& later);

// PurgeWeekPlayFile: when the week has a play file, moves it to the download file name (the
// download file is replaced only once the play file is whole on the disk) and deletes its indexes, under
// the busy window "Purging Play File". False when there was nothing to purge or the copy failed
// (an error box says so and the play file stays).
bool PurgeWeekPlayFile(RecordStore& store, Dialogs& dialogs, int week);

// ArchiveWeekPlayFile: the update run's purge in two steps, so that the run can be
// repeated until it is on the disk: the download file becomes the week's play file at once (a
// second name for it, see LinkFileThrough), under the busy window "Purging Play File"; the play
// file and its indexes stay until DeleteWeekPlayFiles. False when there was nothing to archive
// or it failed (an error box says so).
bool ArchiveWeekPlayFile(RecordStore& store, Dialogs& dialogs, int week);

// The standard points of the load, over every record in name order: a player unknown to the
// player file (name and position) gets match flag "N"; the 24 standard play types get the
// points of their quantities, always overwritten; the user-defined ones are left alone. The
// progress window "Verifying Player Roster and Assigning Player Points" offers Esc ("Abort
// Process"). False when the user stopped it or the files could not be opened or read.
bool AssignStandardPoints(RecordStore& store, Dialogs& dialogs, const LeagueState& league,
                          int week);

// The scoring pass of the update run ("Scoring Plays for Week " + w): every points field of
// value 0 gets the points of its quantity; a non-zero field (a hand entry, "-2" too) is kept, so
// running it again changes nothing. False when the user stopped it with Esc ("Abort Process") or
// the files could not be opened or read.
bool ScoreWeekPlays(RecordStore& store, Dialogs& dialogs, const LeagueState& league, int week);

// Empties the 28 points fields of every record ("Zeroing Point Assignments for Week " + w);
// Esc ("Abort Process") stops it. False when stopped or the file could not be opened or read.
bool ZeroWeekPoints(RecordStore& store, Dialogs& dialogs, int week);

}  // namespace pn
