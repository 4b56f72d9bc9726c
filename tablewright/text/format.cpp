// Format and FormatV live beside the format cache, in text_buffer.cpp.
#include "text/format.h"

#include <cstring>

std::string MemberLineComment(const std::string& strComment)
{
    return strComment + MemberLineCommentEnd(strComment);
}

const char* MemberLineCommentEnd(const std::string& strComment)
{
    // Most comments end in a character that is neither a blank nor a backslash.
    if (!strComment.empty() && !std::strchr(" \t\f\v\r\\", strComment.back()))
        return "";
    const size_t iLast = strComment.find_last_not_of(" \t\f\v\r");
    if (iLast != std::string::npos && strComment[iLast] == '\\')
        return "//";
    return "";
}
