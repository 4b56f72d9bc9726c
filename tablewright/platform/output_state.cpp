/*
 * Classifies what lies at an output path. FileKindOf first sorts out missing paths, folders and
 * other non-regular entries. Only a regular file is opened, and at most its first 256 bytes are
 * read through TextFileReader, which drops carriage returns before line feeds. An empty file is
 * Empty, a start matching any banner is Generated, and any other text or a failed read is Foreign;
 * IsReplaceable then admits only Absent, Empty and Generated.
 */
#include "platform/output_state.h"

#include "platform/platform.h"

#include <cstring>
#include <string>

namespace platform
{

namespace
{

// Enough of a file's start to hold the longest banner.
constexpr size_t k_cchStart = 256;

// The first bytes of a regular file; false when it cannot be read.
bool ReadStartOf(const char* pszPath, std::string& strStart)
{
    TextFileReader reader(pszPath);
    if (!reader.IsOpen())
        return false;
    char rgchStart[k_cchStart];
    // One piece only, so bytes past k_cchStart never take part in the comparison.
    strStart.assign(rgchStart, reader.ReadPiece(rgchStart, sizeof(rgchStart)));
    return !reader.Failed();
}

EOutputState StateOfFile(const char* pszPath, std::initializer_list<const char*> banners)
{
    std::string strStart;
    if (!ReadStartOf(pszPath, strStart))
        return EOutputState::Foreign;
    if (strStart.empty())
        return EOutputState::Empty;
    for (const char* pszBanner : banners)
    {
        // A file shorter than a banner cannot equal it, so such a file stays Foreign.
        if (strStart.compare(0, std::strlen(pszBanner), pszBanner) == 0)
            return EOutputState::Generated;
    }
    return EOutputState::Foreign;
}

} // namespace

EOutputState OutputStateOf(const char* pszPath, std::initializer_list<const char*> banners)
{
    switch (FileKindOf(pszPath))
    {
    case EFileKind::Missing:
        return EOutputState::Absent;
    case EFileKind::Folder:
        return EOutputState::Folder;
    case EFileKind::Other:
        return EOutputState::Device;
    case EFileKind::Regular:
        break;
    }
    return StateOfFile(pszPath, banners);
}

bool IsReplaceable(EOutputState eState)
{
    return eState == EOutputState::Absent || eState == EOutputState::Empty ||
           eState == EOutputState::Generated;
}

} // namespace platform
