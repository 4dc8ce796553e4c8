#pragma once
// Status codes that the data-file and index layers report to the store. The store passes them on
// unchanged (its messages quote them), so the numbers are part of what a commissioner may see.
namespace pn::status {
constexpr int Ok = 0;
constexpr int FileNotFound = 2;      // DOS "file not found"
constexpr int TooManyOpenFiles = 4;  // DOS "too many open files" (EMFILE/ENFILE)
constexpr int AccessDenied = 5;      // DOS "access denied" (permissions, or locked by another opener)
constexpr int BadHandle = 6;         // operation on a file or index that is not open
constexpr int ReadFault = 30;        // short read, read past the last record, or an I/O error
                                     // (the store: a fault, never an absent record)
constexpr int WriteFault = 29;       // short write or an I/O error
constexpr int DiskFull = 39;         // a write fault for want of room: full disk, quota, file-size limit
constexpr int DamagedFile = 100;     // header or descriptors not a valid data file of this slot
constexpr int DamagedIndex = 101;    // the index file is not a valid index
constexpr int WrongRecordLength = 102;  // record text or file record length differs from the catalogue
constexpr int NoRecord = 103;        // the store: no record of that number (beyond the last), no fault
constexpr int KeyNotFound = 122;     // no entry: before the first key / the exact key is absent
constexpr int EndOfIndex = 123;      // no entry: past the last key
}  // namespace pn::status

#include <cerrno>
#include <string>

namespace pn {
// The status of a failed system call's errno; `otherwise` for the errors without a DOS name.
inline int statusFromErrno(int err, int otherwise) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return status::FileNotFound;
    case EMFILE:
    case ENFILE:
      return status::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case EWOULDBLOCK:  // held by another opener
      return status::AccessDenied;
    case ENOSPC:  // a full disk, a quota or a file-size limit, wherever it hits
    case EDQUOT:
    case EFBIG:
      return status::DiskFull;
    default:
      return otherwise;
  }
}

// The number a message quotes for a status: a full disk is the write fault (29) it always was,
// and diskFullLine says why.
inline int quotedStatus(int st) { return st == status::DiskFull ? status::WriteFault : st; }
// The further line of an error box ("!" + words) that a full disk adds, "" for other statuses;
// in capitals for the boxes written in capitals.
inline std::string diskFullLine(int st, bool capitals = false) {
  if (st != status::DiskFull) return "";
  return capitals ? "!THE DISK IS FULL" : "!The Disk Is Full";
}
}  // namespace pn
