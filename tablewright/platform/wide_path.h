// Windows only: the one way a path reaches the Windows API. The tools hold paths
// as UTF-8; the API's wide functions take UTF-16. A path longer than the old
// limit of 260 characters is made absolute and given the "\\?\" prefix, with which
// the wide functions take paths of up to 32,767 characters on every Windows.
#pragma once

#ifdef _WIN32

#include <string>

namespace platform
{

// The path as the wide API wants it; empty when the text is not UTF-8.
std::wstring WidePath(const char* pszPath);

// The absolute, normalised form of a path, without the long-path prefix; the
// path as given where the system cannot make one.
std::wstring AbsoluteWidePath(const char* pszPath);

// UTF-16 text from the API as UTF-8.
std::string Utf8FromWide(const std::wstring& wstrText);

// True when the path names a device rather than a file: "NUL", "con", "COM1",
// "lpt3.txt" (a device name with any extension is the device too), or a path
// in the device namespace, "\\.\...".
bool IsDevicePath(const char* pszPath);

// The errno value that stands for a Windows error code, for messages that show
// the system error number on every platform alike.
int ErrnoFromWindowsError(unsigned long dwError);

} // namespace platform

#endif
