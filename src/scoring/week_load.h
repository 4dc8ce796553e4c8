#pragma once
// Loading a week's statistics: the download file copied into the week play file, its indexes
// rebuilt, its players checked against the player file and the standard points assigned.
#include <string>

namespace pn {

class Session;

// LoadWeekPlayFile: true when the week play file is ready (already loaded, with equal stamps;
// or copied, rebuilt and scored now; or made empty for plays entered by hand). False after an
// error box (a damaged or foreign download file changes nothing; a failed rebuild deletes the
// week play file and its indexes) or when the user stopped the points pass (the stamp is then
// not given, so the next entry loads the week again).
bool LoadWeekPlayFile(Session& session, int week);

// True when the file at `path` is a statistics file to load (DownloadFileFault, which only reads
// it); otherwise the error box names it and its fault and says that nothing was changed.
bool DownloadFileUsable(Session& session, const std::string& path);

}  // namespace pn
