/*
 * On Windows, turns the tool's UTF-8 paths into wide strings for the system's wide-character calls
 * and turns wide text back into UTF-8. A path gets the long-path prefix only from k_cchShortPath
 * characters on, and before that it is made absolute, because the prefixed form is passed on
 * without normalisation. IsDevicePath and ErrnoFromWindowsError let callers treat reserved device
 * names and Windows error codes the way the POSIX side sees them.
 */
#include "platform/wide_path.h"

#include "text/ascii.h"

#ifdef _WIN32

#include <cerrno>
#include <cstring>
#include <iterator>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform
{

namespace
{

// Below this length a path works everywhere as it is; from here on it needs the
// prefix (a folder's path leaves room for a 12-character file name in it).
constexpr size_t k_cchShortPath = MAX_PATH - 12;

// Converts in two calls, one to measure and one to write. With MB_ERR_INVALID_CHARS, invalid UTF-8
// makes the measuring call return 0, so the result is an empty string, never a partial conversion.
std::wstring WideFromUtf8(const char* pszText)
{
    const int cch = static_cast<int>(std::strlen(pszText));
    if (cch == 0)
        return std::wstring();
    const int cwch = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pszText, cch, nullptr, 0);
    std::wstring wstr(static_cast<size_t>(cwch), L'\0');
    if (cwch > 0)
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pszText, cch, wstr.data(), cwch);
    return wstr;
}

bool StartsWith(const std::wstring& wstr, const wchar_t* pwszPrefix)
{
    // compare clamps to the string's length, so a string shorter than the prefix simply compares
    // unequal.
    return wstr.compare(0, std::wcslen(pwszPrefix), pwszPrefix) == 0;
}

// "C:\x" becomes "\\?\C:\x" and "\\server\share\x" becomes "\\?\UNC\server\share\x";
// a path in a namespace of its own ("\\?\", "\\.\") stays as it is.
std::wstring WithLongPathPrefix(const std::wstring& wstrFull)
{
    if (StartsWith(wstrFull, L"\\\\?\\") || StartsWith(wstrFull, L"\\\\.\\"))
        return wstrFull;
    if (StartsWith(wstrFull, L"\\\\"))
        return L"\\\\?\\UNC\\" + wstrFull.substr(2);
    return L"\\\\?\\" + wstrFull;
}

// The reserved names of devices, compared without regard to case.
const char* const k_rgpszDeviceNames[] = {
    "CON",         "PRN",         "AUX",         "NUL",         "CONIN$",      "CONOUT$",
    "COM0",        "COM1",        "COM2",        "COM3",        "COM4",        "COM5",
    "COM6",        "COM7",        "COM8",        "COM9",        "LPT0",        "LPT1",
    "LPT2",        "LPT3",        "LPT4",        "LPT5",        "LPT6",        "LPT7",
    "LPT8",        "LPT9",        "COM\xC2\xB9", "COM\xC2\xB2", "COM\xC2\xB3", "LPT\xC2\xB9",
    "LPT\xC2\xB2", "LPT\xC2\xB3",
};

bool EqualIgnoringAsciiCase(const std::string& strA, const char* pszB)
{
    if (strA.size() != std::strlen(pszB))
        return false;
    for (size_t i = 0; i < strA.size(); ++i)
    {
        if (RaiseAsciiCase(strA[i]) != RaiseAsciiCase(pszB[i]))
            return false;
    }
    return true;
}

} // namespace

// A short path passes unchanged, even a relative one; only long paths pay for the call to
// GetFullPathNameW.
std::wstring WidePath(const char* pszPath)
{
    const std::wstring wstrPath = WideFromUtf8(pszPath);
    if (wstrPath.size() < k_cchShortPath)
        return wstrPath;
    return WithLongPathPrefix(AbsoluteWidePath(pszPath));
}

std::wstring AbsoluteWidePath(const char* pszPath)
{
    const std::wstring wstrPath = WideFromUtf8(pszPath);
    // With size 0 the call returns the room needed, terminator included. The second call returns
    // the characters written without it, so 9 written into 10 is success. A count of 10 or more
    // means the result grew in between, for example after the current folder changed, and the path
    // is then returned as given.
    const DWORD cwch = GetFullPathNameW(wstrPath.c_str(), 0, nullptr, nullptr);
    if (cwch == 0)
        return wstrPath;
    std::wstring wstrFull(cwch, L'\0');
    const DWORD cwchWritten = GetFullPathNameW(wstrPath.c_str(), cwch, wstrFull.data(), nullptr);
    if (cwchWritten == 0 || cwchWritten >= cwch)
        return wstrPath;
    // Drops the slot that held the terminator.
    wstrFull.resize(cwchWritten);
    return wstrFull;
}

std::string Utf8FromWide(const std::wstring& wstrText)
{
    if (wstrText.empty())
        return std::string();
    const int cwch = static_cast<int>(wstrText.size());
    // The same two-call pattern as WideFromUtf8, but without a flag, so an unpaired surrogate is
    // replaced rather than making the result empty.
    const int cch =
        WideCharToMultiByte(CP_UTF8, 0, wstrText.data(), cwch, nullptr, 0, nullptr, nullptr);
    std::string str(static_cast<size_t>(cch), '\0');
    if (cch > 0)
        WideCharToMultiByte(CP_UTF8, 0, wstrText.data(), cwch, str.data(), cch, nullptr, nullptr);
    return str;
}

bool IsDevicePath(const char* pszPath)
{
    const std::string strPath(pszPath);
    if (strPath.rfind("\\\\.\\", 0) == 0 || strPath.rfind("//./", 0) == 0)
        return true;
    // The last name, up to its first dot or colon, without the blanks before those.
    const size_t iName = strPath.find_last_of("\\/:");
    std::string strName = strPath.substr(iName == std::string::npos ? 0 : iName + 1);
    // "C:\out\nul .txt" yields "nul .txt", then "nul ", then "nul", which matches NUL. "nullify.h"
    // yields "nullify" and matches nothing, and "COM10" is not in the table.
    strName = strName.substr(0, strName.find_first_of(".:"));
    while (!strName.empty() && strName.back() == ' ')
        strName.pop_back();
    for (const char* pszDevice : k_rgpszDeviceNames)
    {
        if (EqualIgnoringAsciiCase(strName, pszDevice))
            return true;
    }
    return false;
}

int ErrnoFromWindowsError(unsigned long dwError)
{
    static const struct
    {
        unsigned long dwError;
        int nErrno;
    } k_rgErrors[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},    {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_INVALID_NAME, ENOENT},      {ERROR_BAD_NETPATH, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},     {ERROR_SHARING_VIOLATION, EACCES},
        {ERROR_LOCK_VIOLATION, EACCES},    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_NOT_ENOUGH_MEMORY, ENOMEM}, {ERROR_FILE_EXISTS, EEXIST},
        {ERROR_ALREADY_EXISTS, EEXIST},    {ERROR_DIRECTORY, ENOTDIR},
    };
    // Several Windows codes share one errno value, such as sharing and lock violations reading as
    // EACCES. Any code not listed becomes EINVAL.
    for (const auto& error : k_rgErrors)
    {
        if (error.dwError == dwError)
            return error.nErrno;
    }
    return EINVAL;
}

} // namespace platform

#endif
