#include "platform/platform.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>

namespace platform
{

std::string NativePath(const char* pszPath)
{
    std::string strPath(pszPath);
#ifndef _WIN32
    for (char& ch : strPath)
    {
        if (ch == '\\')
            ch = '/';
    }
#endif
    return strPath;
}

bool GetFileTime(const char* pszPath, int64_t& tModified, int& nErrno)
{
    const std::string strPath = NativePath(pszPath);
#ifdef _WIN32
    struct _stat64 st;
    if (_stat64(strPath.c_str(), &st) != 0)
#else
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0)
#endif
    {
        nErrno = errno;
        return false;
    }
    tModified = static_cast<int64_t>(st.st_mtime);
    return true;
}

bool ReadTextFile(const char* pszPath, std::string& strText)
{
    // Binary mode, so the bytes are the file's own on every platform; the CR LF
    // rule is applied below.
    FILE* pf = std::fopen(NativePath(pszPath).c_str(), "rb");
    if (!pf)
        return false;
    std::string strRaw;
    char rgchChunk[65536];
    size_t cchRead;
    while ((cchRead = std::fread(rgchChunk, 1, sizeof(rgchChunk), pf)) > 0)
        strRaw.append(rgchChunk, cchRead);
    const bool bOk = !std::ferror(pf);
    std::fclose(pf);
    if (!bOk)
        return false;

    strText.clear();
    strText.reserve(strRaw.size());
    const size_t cch = strRaw.size();
    for (size_t i = 0; i < cch; ++i)
    {
        if (strRaw[i] == '\r' && i + 1 < cch && strRaw[i + 1] == '\n')
            continue;
        strText.push_back(strRaw[i]);
    }
    return true;
}

FILE* OpenTextForWrite(const char* pszPath)
{
    return std::fopen(NativePath(pszPath).c_str(), "w");
}

bool CloseWrittenFile(FILE* pf)
{
    const bool bWriteFailed = std::ferror(pf) != 0;
    const bool bCloseFailed = std::fclose(pf) != 0;
    return !bWriteFailed && !bCloseFailed;
}

bool RemoveFile(const char* pszPath, int& nErrno)
{
    if (std::remove(NativePath(pszPath).c_str()) == 0)
        return true;
    nErrno = errno;
    return nErrno == ENOENT;
}

bool RenameFile(const char* pszFrom, const char* pszTo, int& nErrno)
{
    if (std::rename(NativePath(pszFrom).c_str(), NativePath(pszTo).c_str()) == 0)
        return true;
    nErrno = errno;
    return false;
}

bool IsSameFile(const char* pszPathA, const char* pszPathB)
{
    std::error_code ec;
    return std::filesystem::equivalent(NativePath(pszPathA), NativePath(pszPathB), ec);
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
