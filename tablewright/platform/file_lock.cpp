#include "platform/file_lock.h"
#include "platform/wide_path.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform
{

namespace
{

#ifdef _WIN32
using Handle = void*;
const Handle k_hNone = nullptr;

// Reading is all a lock needs, so a lock file that another user made read-only
// serves every user who may read it.
Handle OpenLockFile(const std::string& strPath, int& nErrno)
{
    HANDLE h = CreateFileW(WidePath(strPath.c_str()).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        return h;
    nErrno = ErrnoFromWindowsError(GetLastError());
    return k_hNone;
}

bool TryLock(Handle h)
{
    OVERLAPPED overlapped{};
    return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                      &overlapped) != 0;
}

void CloseLockFile(Handle h)
{
    // Closing the handle ends its lock.
    CloseHandle(h);
}
#else
using Handle = int;
const Handle k_hNone = -1;

// Reading is all flock needs, so a lock file that another user made read-only
// serves every user who may read it. A symbolic link is followed; one whose
// target cannot be created fails like any other path.
Handle OpenLockFile(const std::string& strPath, int& nErrno)
{
    const int fd = open(strPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        return fd;
    nErrno = errno;
    return k_hNone;
}

bool TryLock(Handle fd)
{
    // flock rather than fcntl: its lock belongs to the open file, so two locks in
    // one process exclude each other as well.
    int nResult;
    while ((nResult = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
    {
    }
    return nResult == 0;
}

void CloseLockFile(Handle fd)
{
    close(fd);
}
#endif

} // namespace

FileLock::~FileLock()
{
    Release();
}

FileLock::FileLock(FileLock&& other) noexcept
{
    *this = std::move(other);
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other)
    {
        Release();
#ifdef _WIN32
        std::swap(m_hFile, other.m_hFile);
#else
        std::swap(m_fd, other.m_fd);
#endif
    }
    return *this;
}

// Polls with growing pauses: a short wait is noticed at once, a long one costs
// little.
ELock FileLock::Acquire(const std::string& strNativePath, int nWaitMilliseconds, int& nErrno)
{
    Release();
    const Handle h = OpenLockFile(strNativePath, nErrno);
    if (h == k_hNone)
        return ELock::OpenFailed;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point tDeadline = Clock::now() + std::chrono::milliseconds(nWaitMilliseconds);
    std::chrono::milliseconds pause(1);
    while (!TryLock(h))
    {
        if (Clock::now() >= tDeadline)
        {
            CloseLockFile(h);
            return ELock::TimedOut;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
#ifdef _WIN32
    m_hFile = h;
#else
    m_fd = h;
#endif
    return ELock::Locked;
}

bool FileLock::IsLocked() const
{
#ifdef _WIN32
    return m_hFile != nullptr;
#else
    return m_fd >= 0;
#endif
}

void FileLock::Release()
{
    if (!IsLocked())
        return;
#ifdef _WIN32
    CloseLockFile(m_hFile);
    m_hFile = nullptr;
#else
    CloseLockFile(m_fd);
    m_fd = -1;
#endif
}

} // namespace platform
