// `pennantry --dir DIR --new-season YEAR [--force]`: the finished season archived into the
// league's folder "SEASON" + its year, then the next season started with the franchises and
// their rosters kept.
#include <filesystem>
#include <system_error>
#include <vector>

#include "data/season_start.h"
#include "league/league_files.h"
#include "league/season_archive.h"
#include "league/week_play.h"
#include "platform/file_copy.h"
#include "platform/file_stamp.h"
#include "platform/io_faults.h"
#include "platform/league_lock.h"
#include "session/league_open.h"
#include "session/session.h"
#include "setup/setup_menu.h"
#include "shell/league_commands.h"
#include "store/step_journal.h"
#include "store/store_step.h"

namespace pn {
namespace {
namespace fs = std::filesystem;

// Copies every file of the league (not its folders, not the lock, not the store's journal, its
// staged files or a reset's work file a kill left) into `part`, each keeping its modification
// time: the stamps tell a loaded week and a current totals cache. The copy is marked as the
// season's archive; the copies and the folder are synced, and the folder takes the archive's
// name in the new season's step, so a cut copy never passes for an archive, and the next start
// removes one no step named.
bool ArchiveLeague(const fs::path& part, int year, std::string& message) {
  std::error_code ec;
  fs::remove_all(part, ec);
  if (!fs::create_directory(part, ec)) {
    message = "cannot make " + part.string() + ": " + ec.message();
    return false;
  }
  std::vector<std::string> copies;
  for (const fs::directory_entry& e : fs::directory_iterator(".", ec)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name == LeagueLock::kFileName || name == kStepJournalName ||
        e.path().extension() == kStagedSuffix || name == kResetWorkFile)
      continue;
    fs::copy_file(e.path(), part / name, ec);
    if (!ec) {
      const std::optional<int64_t> stamp = FileStamp(e.path().string());
      if (stamp) SetFileStamp((part / name).string(), *stamp);
    }
    if (ec) {
      message = "cannot copy " + name + " into the archive: " + ec.message();
      fs::remove_all(part, ec);
      return false;
    }
    copies.push_back((part / name).string());
  }
  if (!MarkSeasonArchive(part.string(), year, message)) {
    fs::remove_all(part, ec);
    return false;
  }
  copies.push_back((part / kSeasonArchiveMarker).string());
  int err = io::syncFiles(copies, io::Target::Data);
  if (err == 0) err = io::syncDirectory(part.string());
  if (err != 0) {
    message = "cannot write the archive " + part.string() + ": " + std::error_code(err, std::generic_category()).message();
    fs::remove_all(part, ec);
    return false;
  }
  return true;
}

int Run(Session& s, const NewSeasonRequest& r, std::ostream& out, std::string& message) {
  if (!OpenLeagueWithoutScreen(s, message, &out)) return 1;
  LeagueState& L = s.league;
  if (L.archivedSeason != 0) {
    message = ArchiveRefusal(L.archivedSeason);
    return 1;
  }
  const bool digits = r.year.size() == 4 && r.year.find_first_not_of("0123456789") == std::string::npos;
  const int year = digits ? std::stoi(r.year) : 0;
  if (SeasonStartText(year).empty()) {
    message = "--new-season needs a year from " + std::to_string(kFirstSeasonYear) + " to " +
              std::to_string(kLastSeasonYear);
    return 1;
  }
  if (year <= L.seasonYear) {
    message = "the new season's year must come after this season's (" + std::to_string(L.seasonYear) + ")";
    return 1;
  }
  if (!FindFileIgnoringCase(".", "UPDTRUN.$$$").empty()) {
    message = "a weekly update was cut off; start pennantry on the league to complete it first";
    return 1;
  }
  if (L.currentWeek() < L.seasonLength && !r.force) {
    message = "the season is not over: week " + std::to_string(L.currentWeek()) + " of " +
              std::to_string(L.seasonLength) + " is current (--force starts the next season anyway)";
    return 1;
  }
  const fs::path archive = "SEASON" + std::to_string(L.seasonYear);
  const fs::path part = archive.string() + ".PART";
  std::error_code ec;
  if (fs::exists(archive, ec)) {
    message = "the archive folder " + archive.string() + " is there already";
    return 1;
  }
  // Every file closed (and every step before settled), so the archive holds what the files hold.
  s.store.closeAll();
  s.define.close();
  if (!ArchiveLeague(part, L.seasonYear, message)) return 1;
  if (s.define.open(s.path("DEFINE.DAT"), true) != 0) {
    fs::remove_all(part, ec);
    message = "the league's system tables cannot be opened again";
    return 1;
  }
  // The reset as the setup menu runs it with franchises and lineups kept: the rosters of the
  // season's last week that has any carry over as week 1's.
  int lastWeek = std::min(L.latestWeek, L.seasonLength);
  {
    PlayFile plays(s.store, PlayIndex::WeekPlayer);
    while (lastWeek > 1 &&
           plays.countWithPrefix(PlayIndex::WeekPlayer, play_key::WeekPlayer(s.store, lastWeek)) == 0)
      --lastWeek;
  }
  const int oldYear = L.seasonYear;
  std::string written;
  bool started = false;
  {
    // The reset, the old season's files going and the archive taking its name are one step: cut
    // off anywhere, the next start completes it, or the old season is as it was and this command
    // can be run again.
    StoreStep step(s.store);
    // The old season's work files, totals caches and reports are the archive's.
    for (const std::string& name : s.reports.reportFiles(1)) s.store.removeLeagueFile(name);
    for (const std::string& name : s.reports.reportOutputs()) s.store.removeLeagueFile(name);
    if (ResetSeasonFiles(s, true, lastWeek)) {
      // The old season's statistics files are in the archive; left here they would load as the
      // new season's weeks.
      for (int w = 1; w <= L.seasonLength; ++w)
        if (const std::string found = FindFileIgnoringCase(".", DownloadFileName(w)); !found.empty())
          s.store.removeLeagueFile(found);
      started = WriteSeasonStart(s.define, year, written) == 0 && s.store.renameLeagueFile(part, archive) &&
                step.commit();
    }
  }
  if (!started) {
    fs::remove_all(part, ec);
    message = "the season could not be reset; the league is as it was";
    return 1;
  }
  s.store.closeAll();
  s.define.close();
  out << "Season " << oldYear << " archived in " << archive.string() << "\n";
  out << "Season " << year << " started: " << L.franchiseCount << " franchises, their rosters of week "
      << lastWeek << " kept as week 1's; " << written << "\n";
  return 0;
}

}  // namespace

int RunNewSeason(System& system, const NewSeasonRequest& request, std::ostream& out,
                 std::ostream& err) {
  return RunWithoutScreen(system, err,
                          "the new season stopped at a message that waits for a key; the reset of "
                          "the setup menu shows it",
                          [&](Session& s, std::string& message) { return Run(s, request, out, message); });
}

}  // namespace pn
