#include "platform/platform.h"
#include "platform/wide_path.h"
#include "text/ascii.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif
#ifdef __linux__
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <system_error>
#include <thread>

namespace platform
{

namespace
{

// Drops, in place, every carriage return that stands directly before a line feed;
// returns the new length.
size_t DropCarriageReturnsBeforeLineFeeds(char* pch, size_t cch)
{
    const void* pFirst = std::memchr(pch, '\r', cch);
    if (!pFirst)
        return cch;
    size_t iWrite = static_cast<size_t>(static_cast<const char*>(pFirst) - pch);
    for (size_t iRead = iWrite; iRead < cch; ++iRead)
    {
        if (pch[iRead] == '\r' && iRead + 1 < cch && pch[iRead + 1] == '\n')
            continue;
        pch[iWrite++] = pch[iRead];
    }
    return iWrite;
}

// On POSIX every chFrom becomes chTo; on Windows the path stays as it is.
std::string WithPosixSeparator(const char* pszPath, char chFrom, char chTo)
{
    std::string strPath(pszPath);
#ifndef _WIN32
    for (char& ch : strPath)
    {
        if (ch == chFrom)
            ch = chTo;
    }
#else
    (void)chFrom;
    (void)chTo;
#endif
    return strPath;
}

#ifdef _WIN32
// Nanoseconds since 1970 from a file time, which counts 100 ns since 1601.
int64_t NanosecondsSince1970(const FILETIME& fileTime)
{
    constexpr int64_t k_cTicksFrom1601To1970 = 116444736000000000;
    const int64_t cTicks = static_cast<int64_t>(
        (static_cast<uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);
    return (cTicks - k_cTicksFrom1601To1970) * 100;
}

// Opens a file or folder for nothing but asking about it.
HANDLE OpenForQuery(const char* pszPath)
{
    return CreateFileW(WidePath(NativePath(pszPath).c_str()).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
#endif

} // namespace

std::string NativePath(const char* pszPath)
{
    return WithPosixSeparator(pszPath, '\\', '/');
}

std::string ToolPath(const char* pszPath)
{
    return WithPosixSeparator(pszPath, '/', '\\');
}

bool GetFileTime(const char* pszPath, int64_t& tModified, int& nErrno)
{
    const std::string strPath = NativePath(pszPath);
#ifdef _WIN32
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(WidePath(strPath.c_str()).c_str(), GetFileExInfoStandard, &data))
    {
        nErrno = ErrnoFromWindowsError(GetLastError());
        return false;
    }
    tModified = NanosecondsSince1970(data.ftLastWriteTime);
#else
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0)
    {
        nErrno = errno;
        return false;
    }
    constexpr int64_t k_cNanosecondsPerSecond = 1000000000;
#if defined(__APPLE__)
    tModified = static_cast<int64_t>(st.st_mtimespec.tv_sec) * k_cNanosecondsPerSecond +
                st.st_mtimespec.tv_nsec;
#else
    tModified =
        static_cast<int64_t>(st.st_mtim.tv_sec) * k_cNanosecondsPerSecond + st.st_mtim.tv_nsec;
#endif
#endif
    return true;
}

TextFileReader::TextFileReader(const char* pszPath)
    // Binary mode, so the bytes are the file's own on every platform.
    : m_pf(OpenFile(pszPath, "rb"))
{
}

TextFileReader::~TextFileReader()
{
    if (m_pf)
        std::fclose(m_pf);
}

size_t TextFileReader::ReadPiece(char* pchBuffer, size_t cchBuffer)
{
    size_t cch = 0;
    if (m_bCarriageReturnHeld)
    {
        pchBuffer[cch++] = '\r';
        m_bCarriageReturnHeld = false;
    }
    const size_t cchWanted = cchBuffer - cch;
    const size_t cchRead = std::fread(pchBuffer + cch, 1, cchWanted, m_pf);
    cch += cchRead;
    // A carriage return at the end of a full piece may stand before a line feed
    // that the next piece begins with; it waits for that piece.
    if (cchRead == cchWanted && pchBuffer[cch - 1] == '\r')
    {
        m_bCarriageReturnHeld = true;
        --cch;
    }
    return DropCarriageReturnsBeforeLineFeeds(pchBuffer, cch);
}

bool TextFileReader::SkipTo(int64_t nOffset)
{
    m_bCarriageReturnHeld = false;
    return SeekTo(m_pf, nOffset);
}

bool TextFileReader::Failed() const
{
    return std::ferror(m_pf) != 0;
}

namespace
{

// The piece in which a scratch file is copied.
constexpr size_t k_cbCopyPiece = 128 * 1024;

#ifdef __linux__
bool WriteAllAt(int fd, const char* pch, size_t cb, int64_t nAt)
{
    while (cb > 0)
    {
        const ssize_t cbWritten = pwrite(fd, pch, cb, static_cast<off_t>(nAt));
        if (cbWritten < 0 && errno == EINTR)
            continue;
        if (cbWritten <= 0)
            return false;
        pch += cbWritten;
        cb -= static_cast<size_t>(cbWritten);
        nAt += cbWritten;
    }
    return true;
}

// Copies cb bytes from nFrom of one file to nTo of another, piece by piece
// through memory. Every piece but the first and last fills a whole stretch of the
// piece's size in the target, so the system fills the target's file cache in
// large aligned pages. The kernel's own copy between files goes by the pages of
// the source, which lie across those of the target whenever the two offsets
// differ within a page, as they do for texts placed behind one another; it is
// then about a third slower.
bool CopyBytesAt(int fdFrom, int64_t nFrom, int64_t cb, int fdTo, int64_t nTo)
{
    std::unique_ptr<char[]> pchPiece(new (std::nothrow) char[k_cbCopyPiece]);
    if (!pchPiece)
        return false;
    for (int64_t cbDone = 0; cbDone < cb;)
    {
        const int64_t cbToPieceEnd = static_cast<int64_t>(k_cbCopyPiece) -
                                     (nTo + cbDone) % static_cast<int64_t>(k_cbCopyPiece);
        const size_t cbWanted = static_cast<size_t>(std::min(cbToPieceEnd, cb - cbDone));
        const ssize_t cbRead =
            pread(fdFrom, pchPiece.get(), cbWanted, static_cast<off_t>(nFrom + cbDone));
        if (cbRead < 0 && errno == EINTR)
            continue;
        if (cbRead <= 0 ||
            !WriteAllAt(fdTo, pchPiece.get(), static_cast<size_t>(cbRead), nTo + cbDone))
            return false;
        cbDone += cbRead;
    }
    return true;
}
#endif

// The compiler collects its output in buffers of its own and hands it over in
// large pieces, so the stream adds no buffer, and no copy, of its own.
FILE* Unbuffered(FILE* pf)
{
    if (pf)
        std::setvbuf(pf, nullptr, _IONBF, 0);
    return pf;
}

} // namespace

FILE* OpenFile(const char* pszPath, const char* pszMode)
{
#ifdef _WIN32
    const std::wstring wstrMode(pszMode, pszMode + std::strlen(pszMode));
    return _wfopen(WidePath(NativePath(pszPath).c_str()).c_str(), wstrMode.c_str());
#else
    return std::fopen(NativePath(pszPath).c_str(), pszMode);
#endif
}

FILE* OpenTextForWrite(const char* pszPath)
{
    return Unbuffered(OpenFile(pszPath, "w"));
}

// One at a time: the C runtime of Windows names the file from a counter of its
// own, and two threads making one at once could be given the same file.
FILE* OpenScratchFile()
{
    static std::mutex s_mutex;
    std::lock_guard<std::mutex> lock(s_mutex);
    return Unbuffered(std::tmpfile());
}

bool CopyScratchFile(FILE* pfScratch, FILE* pfTo)
{
    return CopyScratchRange(pfScratch, 0, -1, pfTo);
}

bool CopyScratchRange(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo)
{
    if (std::fflush(pfScratch) != 0 || std::ferror(pfScratch))
        return false;
#ifdef __linux__
    // At the target's position, which then moves behind the copy.
    int64_t cbFile = 0;
    int64_t nTo = 0;
    if (!FileSizeOf(pfScratch, cbFile) || !PositionOf(pfTo, nTo))
        return false;
    const int64_t cbCopied = cb < 0 ? cbFile - nFrom : std::min(cb, cbFile - nFrom);
    return CopyBytesAt(fileno(pfScratch), nFrom, cbCopied, fileno(pfTo), nTo) &&
           SeekTo(pfTo, nTo + cbCopied) && (cb < 0 || cbCopied == cb);
#else
    if (!SeekTo(pfScratch, nFrom))
        return false;
    std::unique_ptr<char[]> pchChunk(new char[k_cbCopyPiece]);
    uint64_t cbLeft = cb < 0 ? UINT64_MAX : static_cast<uint64_t>(cb);
    size_t cbRead;
    while (cbLeft > 0 &&
           (cbRead = std::fread(pchChunk.get(), 1,
                                static_cast<size_t>(std::min<uint64_t>(cbLeft, k_cbCopyPiece)),
                                pfScratch)) > 0)
    {
        std::fwrite(pchChunk.get(), 1, cbRead, pfTo);
        cbLeft -= cbRead;
    }
    return !std::ferror(pfScratch) && (cb < 0 || cbLeft == 0);
#endif
}

bool ReserveRoomFor(FILE* pfScratch, FILE* pfTo, ReservedRoom& room)
{
    int64_t cb = 0;
    return !std::ferror(pfScratch) && FileSizeOf(pfScratch, cb) &&
           ReserveRoomAhead(pfTo, 0, cb, room) && SeekTo(pfTo, room.nOffset + cb);
}

bool CopyScratchFileInto(FILE* pfScratch, FILE* pfTo, const ReservedRoom& room)
{
    return CopyScratchRangeTo(pfScratch, 0, room.cb, pfTo, room.nOffset);
}

bool CopyScratchRangeTo(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo, int64_t nTo)
{
#ifdef __linux__
    return CopyBytesAt(fileno(pfScratch), nFrom, cb, fileno(pfTo), nTo);
#else
    (void)pfScratch;
    (void)nFrom;
    (void)cb;
    (void)pfTo;
    (void)nTo;
    return false;
#endif
}

bool ReserveRoomAhead(FILE* pfTo, int64_t cbBefore, int64_t cb, ReservedRoom& room)
{
#ifdef __linux__
    int64_t nAt = 0;
    if (!PositionOf(pfTo, nAt))
        return false;
    room.nOffset = nAt + cbBefore;
    room.cb = cb;
    return true;
#else
    (void)pfTo;
    (void)cbBefore;
    (void)cb;
    (void)room;
    return false;
#endif
}

bool FileSizeOf(FILE* pf, int64_t& cb)
{
    if (std::fflush(pf) != 0)
        return false;
#ifdef _WIN32
    struct _stat64 st;
    if (_fstat64(_fileno(pf), &st) != 0)
#else
    struct stat st;
    if (fstat(fileno(pf), &st) != 0)
#endif
        return false;
    cb = st.st_size;
    return true;
}

bool PositionOf(FILE* pf, int64_t& nOffset)
{
    if (std::fflush(pf) != 0)
        return false;
#ifdef _WIN32
    nOffset = _ftelli64(pf);
#else
    nOffset = ftello(pf);
#endif
    return nOffset >= 0;
}

bool SeekTo(FILE* pf, int64_t nOffset)
{
#ifdef _WIN32
    return _fseeki64(pf, nOffset, SEEK_SET) == 0;
#else
    return fseeko(pf, static_cast<off_t>(nOffset), SEEK_SET) == 0;
#endif
}

bool CloseWrittenFile(FILE* pf)
{
    const bool bWriteFailed = std::ferror(pf) != 0;
    const bool bCloseFailed = std::fclose(pf) != 0;
    return !bWriteFailed && !bCloseFailed;
}

bool RemoveFile(const char* pszPath, int& nErrno)
{
    // Files only: a folder is never removed, even an empty one.
#ifdef _WIN32
    if (_wremove(WidePath(NativePath(pszPath).c_str()).c_str()) == 0)
#else
    if (unlink(NativePath(pszPath).c_str()) == 0)
#endif
        return true;
    nErrno = errno;
    return nErrno == ENOENT;
}

bool RenameFile(const char* pszFrom, const char* pszTo, int& nErrno)
{
#ifdef _WIN32
    if (_wrename(WidePath(NativePath(pszFrom).c_str()).c_str(),
                 WidePath(NativePath(pszTo).c_str()).c_str()) == 0)
#else
    if (std::rename(NativePath(pszFrom).c_str(), NativePath(pszTo).c_str()) == 0)
#endif
        return true;
    nErrno = errno;
    return false;
}

size_t AvailableProcessors()
{
#ifdef __linux__
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof(cpus), &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<size_t>(CPU_COUNT(&cpus));
#elif defined(_WIN32)
    DWORD_PTR maskProcess = 0;
    DWORD_PTR maskSystem = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &maskProcess, &maskSystem) && maskProcess)
    {
        size_t cProcessors = 0;
        for (; maskProcess; maskProcess &= maskProcess - 1)
            ++cProcessors;
        return cProcessors;
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

void* AllocatePages(size_t cb)
{
#ifdef __linux__
    void* p = mmap(nullptr, cb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
#else
    return ::operator new(cb, std::nothrow);
#endif
}

void FreePages(void* p, size_t cb)
{
#ifdef __linux__
    munmap(p, cb);
#else
    (void)cb;
    ::operator delete(p);
#endif
}

namespace
{

// What tells one existing file from every other: its device and its number there.
struct FileIdentity
{
    uint64_t nDevice = 0;
    uint64_t nFile = 0;
    bool operator==(const FileIdentity& other) const
    {
        return nDevice == other.nDevice && nFile == other.nFile;
    }
};

// False when the path names nothing that can be examined.
bool IdentityOf(const char* pszPath, FileIdentity& identity)
{
#ifdef _WIN32
    const HANDLE h = OpenForQuery(pszPath);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool bKnown = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    identity.nDevice = info.dwVolumeSerialNumber;
    identity.nFile = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return bKnown;
#else
    struct stat st;
    if (stat(NativePath(pszPath).c_str(), &st) != 0)
        return false;
    identity.nDevice = static_cast<uint64_t>(st.st_dev);
    identity.nFile = static_cast<uint64_t>(st.st_ino);
    return true;
#endif
}

} // namespace

bool IsSameFile(const char* pszPathA, const char* pszPathB)
{
    FileIdentity identityA;
    FileIdentity identityB;
    return IdentityOf(pszPathA, identityA) && IdentityOf(pszPathB, identityB) &&
           identityA == identityB;
}

std::string AbsoluteNativePath(const char* pszPath)
{
#ifdef _WIN32
    return Utf8FromWide(AbsoluteWidePath(NativePath(pszPath).c_str()));
#else
    std::error_code ec;
    const std::filesystem::path path =
        std::filesystem::weakly_canonical(std::filesystem::absolute(NativePath(pszPath), ec), ec);
    return ec ? NativePath(pszPath) : path.string();
#endif
}

bool NamesSameFile(const char* pszPathA, const char* pszPathB)
{
    // Where both exist, the file system knows; names are compared only otherwise.
    FileIdentity identityA;
    FileIdentity identityB;
    if (IdentityOf(pszPathA, identityA) && IdentityOf(pszPathB, identityB))
        return identityA == identityB;
    std::string strA = AbsoluteNativePath(pszPathA);
    std::string strB = AbsoluteNativePath(pszPathB);
#ifdef _WIN32
    for (std::string* pstr : {&strA, &strB})
    {
        for (char& ch : *pstr)
            ch = RaiseAsciiCase(ch);
    }
#endif
    return strA == strB;
}

EFileKind FileKindOf(const char* pszPath)
{
#ifdef _WIN32
    if (IsDevicePath(pszPath))
        return EFileKind::Other;
    const DWORD dwAttributes = GetFileAttributesW(WidePath(NativePath(pszPath).c_str()).c_str());
    if (dwAttributes == INVALID_FILE_ATTRIBUTES)
        return EFileKind::Missing;
    return (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) ? EFileKind::Folder : EFileKind::Regular;
#else
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(NativePath(pszPath), ec);
    switch (status.type())
    {
    case std::filesystem::file_type::regular:
        return EFileKind::Regular;
    case std::filesystem::file_type::directory:
        return EFileKind::Folder;
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:
        return EFileKind::Missing;
    default:
        return EFileKind::Other;
    }
#endif
}

std::string CurrentLocalTimeText()
{
    static const char k_rgchDays[] = "SunMonTueWedThuFriSat";
    static const char k_rgchMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";

    const std::time_t tNow = std::time(nullptr);
    std::tm tmLocal{};
#ifdef _WIN32
    localtime_s(&tmLocal, &tNow);
#else
    localtime_r(&tNow, &tmLocal);
#endif
    char rgchText[64];
    std::snprintf(rgchText, sizeof(rgchText), "%.3s %.3s %02d %02d:%02d:%02d %d\n",
                  &k_rgchDays[3 * (tmLocal.tm_wday % 7)], &k_rgchMonths[3 * (tmLocal.tm_mon % 12)],
                  tmLocal.tm_mday, tmLocal.tm_hour, tmLocal.tm_min, tmLocal.tm_sec,
                  tmLocal.tm_year + 1900);
    return rgchText;
}

} // namespace platform
