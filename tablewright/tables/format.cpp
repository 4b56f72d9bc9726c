/*
 * Builds std::string results from printf-style formats by measuring the text with one vsnprintf
 * call and writing it with a second.
 */
#include "tables/format.h"

#include <cstdio>

std::string FormatV(const char* pszFormat, va_list args)
{
    // Measure first, then write into a string of exactly that size.
    va_list argsForSize;
    // The measuring call consumes its va_list, so it works on a copy and leaves args intact for
    // the write.
    va_copy(argsForSize, args);
    const int cch = std::vsnprintf(nullptr, 0, pszFormat, argsForSize);
    va_end(argsForSize);
    // Both an empty result and a formatting error (a negative count) give an empty string.
    if (cch <= 0)
        return std::string();
    std::string strText(static_cast<size_t>(cch), '\0');
    std::vsnprintf(strText.data(), strText.size() + 1, pszFormat, args);
    return strText;
}

std::string Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::string strText = FormatV(pszFormat, args);
    va_end(args);
    return strText;
}
