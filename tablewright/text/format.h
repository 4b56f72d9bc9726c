// printf-style formatting into a std::string, so a generated statement is built
// whole whatever the lengths of the names and values placed in it.
#pragma once

#include "text/printf_check.h"

#include <cstdarg>
#include <string>

// Formats like std::printf and returns the complete text.
std::string Format(const char* pszFormat, ...) TW_PRINTF_FORMAT(1, 2);

// The same, for callers that already hold a va_list.
std::string FormatV(const char* pszFormat, va_list args) TW_PRINTF_FORMAT(1, 0);

// A schema comment as the trailing comment of a generated member line. A comment
// that ends in a backslash, perhaps followed by blanks, would continue onto the
// next line and hide the member there; it gets "//" after it, which ends the
// continuation and leaves the comment's text as it was.
std::string MemberLineComment(const std::string& strComment);
// What MemberLineComment puts after the comment: "//" or nothing.
const char* MemberLineCommentEnd(const std::string& strComment);
