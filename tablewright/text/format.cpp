#include "text/format.h"

#include "text/text_buffer.h"

std::string FormatV(const char* pszFormat, va_list args)
{
    // One buffer serves every statement, so building one costs a single allocation:
    // the string that is returned.
    thread_local TextBuffer s_text;
    s_text.Clear();
    s_text.AppendFormatV(pszFormat, args);
    return std::string(s_text.Data(), s_text.Size());
}

std::string Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::string strText = FormatV(pszFormat, args);
    va_end(args);
    return strText;
}

std::string MemberLineComment(const std::string& strComment)
{
    const size_t iLast = strComment.find_last_not_of(" \t\f\v\r");
    if (iLast != std::string::npos && strComment[iLast] == '\\')
        return strComment + "//";
    return strComment;
}
