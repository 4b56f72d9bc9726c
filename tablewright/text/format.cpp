// Format and FormatV live beside the format cache, in text_buffer.cpp.
#include "text/format.h"

std::string MemberLineComment(const std::string& strComment)
{
    return strComment + MemberLineCommentEnd(strComment);
}

const char* MemberLineCommentEnd(const std::string& strComment)
{
    const size_t iLast = strComment.find_last_not_of(" \t\f\v\r");
    if (iLast != std::string::npos && strComment[iLast] == '\\')
        return "//";
    return "";
}
