// What stands where a tool is about to write an output, so that it can refuse
// before it writes or deletes anything: a tool replaces, and after a failure
// deletes, only files that it wrote itself (or that hold nothing).
#pragma once

#include <initializer_list>

namespace platform
{

enum class EOutputState
{
    Absent,    // nothing there yet
    Empty,     // an empty file: nothing to lose
    Generated, // a file whose text begins with one of the tool's own banners
    Foreign,   // a file with other text, or one that cannot be read
    Folder,
    Device, // a named pipe, a socket, a device (on Windows also NUL, CON, COM1...)
};

// The state of the path; banners are the texts that the tool's outputs begin with
// (compared after CR LF line ends are read as LF).
EOutputState OutputStateOf(const char* pszPath, std::initializer_list<const char*> banners);

// True for the states a tool may replace or delete.
bool IsReplaceable(EOutputState eState);

} // namespace platform
