#pragma once
// Whole-file copies for the week's statistics files: the copy is written under a temporary name
// beside its target and renamed into place once complete, so an interrupted copy never leaves a
// part of a file under the target's name.
#include <cstddef>
#include <string>
#include <vector>

namespace pn {

class LateReleases;

// Copies `from` to `to` through a buffer of the given size. Returns a status of
// platform/status.h (0 done); on failure `to` is as it was. With `sync` the copy reaches the disk
// before it takes the target's name; a copy that is a working file made again from its source
// whenever it is not trusted (the week play file) can do without.
int CopyFileThrough(const std::string& from, const std::string& to, size_t bufferSize, bool sync = true);

// Gives `to` the contents of `from` and removes `from`, as a copy followed by a delete would, by
// renaming `from` over `to` once its data is on the disk (a copy where the two lie on different
// file systems). Returns a status (0 done); on failure `to` is as it was. Without `sync` the
// caller has made `from` durable itself. With `later` the blocks of the file `to` named before
// are freed on its thread.
int MoveFileThrough(const std::string& from, const std::string& to, size_t bufferSize, bool sync = true,
                    LateReleases* later = nullptr);

// Gives `from` a second name, `to`, in place of the file `to` named (a link made beside `to` and
// renamed over it), so that `to` has the contents of `from` and `from` stays. Where the two lie
// on file systems that cannot share a file, `to` becomes a copy, on the disk before it takes the
// name. Returns a status (0 done; also when `to` names `from` already); on failure `to` is as
// it was. With `later` the blocks of the file `to` named before are freed on its thread.
int LinkFileThrough(const std::string& from, const std::string& to, size_t bufferSize, LateReleases* later = nullptr);

// Forces a file's written data to the disk (quick when it has nothing unwritten); false when it
// cannot be opened or synced.
bool SyncFile(const std::string& path);

// The name of the entry of `dir` that is `name` in any letter case (the exact name first);
// empty when there is none.
std::string FindFileIgnoringCase(const std::string& dir, const std::string& name);
// The same for several names, with one look at the directory.
std::vector<std::string> FindFilesIgnoringCase(const std::string& dir, const std::vector<std::string>& names);

}  // namespace pn
