// The thin layer over the operating system: file status and times, opening,
// reading, deleting and renaming files, and local time. Paths are given as the
// tool composes them, with backslashes as directory separators; on POSIX a
// backslash is turned into a slash before the path reaches the file system, and
// before it is shown in a message.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform
{

// Modification time of a file in nanoseconds since 1970, as a 64-bit value, at
// the full resolution of the file system (100 ns on Windows), so that a file
// written in the same second as another still compares as newer or older.
// Returns false and sets nErrno to the system error number when the file cannot
// be examined.
[[nodiscard]] bool GetFileTime(const char* pszPath, int64_t& tModified, int& nErrno);

// Reads a file piece by piece, so reading needs no more memory than one piece
// whatever the size of the file. A carriage return directly before a line feed is
// dropped, also where a piece ends between the two, so CR LF files read the same
// on every platform.
class TextFileReader
{
public:
    // Opens the file; IsOpen tells whether that worked.
    explicit TextFileReader(const char* pszPath);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    bool IsOpen() const { return m_pf != nullptr; }
    // Goes on reading from byte nOffset of the file, which begins a line; false
    // when the file cannot be positioned there.
    bool SkipTo(int64_t nOffset);
    // Fills pchBuffer (at least 2 characters) with the next piece of the text and
    // returns its length; 0 at the end of the file or when reading failed.
    size_t ReadPiece(char* pchBuffer, size_t cchBuffer);
    // True when reading failed rather than reached the end.
    bool Failed() const;

private:
    FILE* m_pf = nullptr;
    bool m_bCarriageReturnHeld = false; // the last piece ended with one
};

// Opens a file as std::fopen does, with the same modes; the path reaches the
// file system as every other path does. Null on failure, with errno set.
FILE* OpenFile(const char* pszPath, const char* pszMode);

// Opens a file for writing as text (created or truncated), unbuffered: the
// caller writes in large pieces. Null on failure.
FILE* OpenTextForWrite(const char* pszPath);

// Opens an anonymous binary file for writing and reading back, unbuffered,
// removed when it is closed (with CloseWrittenFile); null when none can be made.
FILE* OpenScratchFile();

// Appends the whole content of a scratch file to pfTo. False when anything
// written to the scratch file earlier, or reading it back, failed; failed writes
// to pfTo show in its error indicator, or (on Linux) in the result too.
[[nodiscard]] bool CopyScratchFile(FILE* pfScratch, FILE* pfTo);
// Appends cb bytes of the scratch file from nFrom on, or with cb negative all of
// them, in the same way.
[[nodiscard]] bool CopyScratchRange(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo);

// Room in a file for a scratch file's content, to be copied there later.
struct ReservedRoom
{
    int64_t nOffset = 0;
    int64_t cb = 0;
};
// Leaves room at pfTo's position for the whole content of the flushed scratch
// file and moves the position behind it, so that writing goes on after it. False,
// with nothing done, where this platform cannot copy into such room (text files
// on Windows, whose line ends change as they are written).
[[nodiscard]] bool ReserveRoomFor(FILE* pfScratch, FILE* pfTo, ReservedRoom& room);
// Copies the scratch file into the room; may run on another thread while pfTo is
// written elsewhere. False when it could not be copied whole.
[[nodiscard]] bool CopyScratchFileInto(FILE* pfScratch, FILE* pfTo, const ReservedRoom& room);
// The same for cb bytes of the scratch file from nFrom on, into pfTo at nTo.
[[nodiscard]] bool CopyScratchRangeTo(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo,
                                      int64_t nTo);
// Room of cb bytes in pfTo that begins cbBefore bytes after its position, which
// stays where it is; false where rooms cannot be used, as above.
[[nodiscard]] bool ReserveRoomAhead(FILE* pfTo, int64_t cbBefore, int64_t cb, ReservedRoom& room);
// The size of a flushed scratch file, and the position of a file and a move to
// one; false on failure.
[[nodiscard]] bool FileSizeOf(FILE* pf, int64_t& cb);
[[nodiscard]] bool PositionOf(FILE* pf, int64_t& nOffset);
[[nodiscard]] bool SeekTo(FILE* pf, int64_t nOffset);

// Closes a file opened for writing. False when any write to it or the close
// itself failed (a full disk shows here, as buffered data is written late).
[[nodiscard]] bool CloseWrittenFile(FILE* pf);

// Deletes a file, never a folder. A file that does not exist counts as deleted;
// any other failure returns false with the system error number.
[[nodiscard]] bool RemoveFile(const char* pszPath, int& nErrno);
// Renames a file; the target must not exist (that is the Windows rule).
[[nodiscard]] bool RenameFile(const char* pszFrom, const char* pszTo, int& nErrno);

// A large block of memory straight from the system, given back whole when freed
// with FreePages; null when none can be had. Its pages become resident as they
// are first touched: making them resident at once would hold the process's map
// of its memory meanwhile, and stall every other thread that takes memory.
void* AllocatePages(size_t cb);
void FreePages(void* p, size_t cb);

// How many processors this process may run on; at least 1.
size_t AvailableProcessors();

// True when both paths name the same existing file.
bool IsSameFile(const char* pszPathA, const char* pszPathB);

// True when both paths name the same file, whether it exists or not: the same
// existing file, or else the same absolute, normalised name (on Windows with
// case ignored). Two spellings of one file compare equal.
bool NamesSameFile(const char* pszPathA, const char* pszPathB);

// What a path names, following symbolic links.
enum class EFileKind
{
    Missing, // nothing, or nothing that can be examined
    Regular,
    Folder,
    Other, // a named pipe, a device (on Windows also a reserved name: NUL, COM1), a socket
};
EFileKind FileKindOf(const char* pszPath);

// The absolute, normalised native form of a path, also of one that does not
// exist yet; the path as given where that cannot be worked out.
std::string AbsoluteNativePath(const char* pszPath);

// The current local time as 24 characters and a newline, the day of the month
// always with two digits: "Thu Mar 01 09:05:00 2012\n".
std::string CurrentLocalTimeText();

// The path as the file system of this platform wants it, and as messages show it.
std::string NativePath(const char* pszPath);

// A path from the command line in the tool's own form: on POSIX, where a slash can
// only separate folders, every slash becomes a backslash. Unchanged on Windows.
std::string ToolPath(const char* pszPath);

} // namespace platform
