// An exclusive lock on a file that other processes honour, for runs that must not
// overlap. The lock is advisory: it keeps out only those who take it too. It ends
// when its owner releases it or when the owning process ends in any way, so a run
// that was killed never blocks the next one.
#pragma once

#include <string>

namespace platform
{

enum class ELock
{
    Locked,
    OpenFailed, // the lock file cannot be created or opened
    TimedOut,   // another process held the lock for the whole wait
};

class FileLock
{
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens (creating it empty when needed) the file at strNativePath and waits at
    // most nWaitMilliseconds for the lock on it. On OpenFailed (also when the
    // folder does not exist) nErrno holds the system error number. The file stays when the lock
    // ends: removing it could let a waiting process lock a file that a newcomer no longer sees.
    ELock Acquire(const std::string& strNativePath, int nWaitMilliseconds, int& nErrno);
    bool IsLocked() const;
    void Release();

private:
#ifdef _WIN32
    void* m_hFile = nullptr;
#else
    int m_fd = -1;
#endif
};

} // namespace platform
