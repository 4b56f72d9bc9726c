// The thin layer over the operating system: file status and times, opening,
// reading, deleting and renaming files, and local time. Paths are given as the
// tool composes them, with backslashes as directory separators; on POSIX a
// backslash is turned into a slash before the path reaches the file system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform
{

// Modification time of a file in seconds since 1970, as a 64-bit value.
// Returns false and sets nErrno to the system error number when the file cannot
// be examined.
[[nodiscard]] bool GetFileTime(const char* pszPath, int64_t& tModified, int& nErrno);

// Reads a whole file. A carriage return directly before a line feed is dropped,
// so CR LF files read the same on every platform. Returns false when the file
// cannot be opened or read.
[[nodiscard]] bool ReadTextFile(const char* pszPath, std::string& strText);

// Opens a file for writing as text (created or truncated); null on failure.
FILE* OpenTextForWrite(const char* pszPath);

// Closes a file opened for writing. False when any write to it or the close
// itself failed (a full disk shows here, as buffered data is written late).
[[nodiscard]] bool CloseWrittenFile(FILE* pf);

// Deletes a file. A file that does not exist counts as deleted; any other
// failure returns false with the system error number.
[[nodiscard]] bool RemoveFile(const char* pszPath, int& nErrno);
// Renames a file; the target must not exist (that is the Windows rule).
[[nodiscard]] bool RenameFile(const char* pszFrom, const char* pszTo, int& nErrno);

// True when both paths name the same existing file.
bool IsSameFile(const char* pszPathA, const char* pszPathB);

// The current local time as 24 characters and a newline, the day of the month
// always with two digits: "Thu Mar 01 09:05:00 2012\n".
std::string CurrentLocalTimeText();

// The path as the file system of this platform wants it.
std::string NativePath(const char* pszPath);

} // namespace platform
