/*
 * Converts text to an int after skipping leading blanks and reading an optional sign, and
 * saturates at the int limits instead of overflowing.
 */
#include "text/number.h"

#include "text/ascii.h"

#include <climits>

int ParseInt(const std::string& strText)
{
    size_t i = 0;
    while (i < strText.size() && IsBlank(strText[i]))
        ++i;
    bool bNegative = false;
    if (i < strText.size() && (strText[i] == '+' || strText[i] == '-'))
        bNegative = strText[i++] == '-';

    // Accumulate the magnitude as a wider value and stop growing it past the limit.
    const long long llLimit = bNegative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long llValue = 0;
    for (; i < strText.size() && strText[i] >= '0' && strText[i] <= '9'; ++i)
    {
        llValue = llValue * 10 + (strText[i] - '0');
        // Clamping at each step keeps llValue at most 2147483648, so multiplying by 10 never
        // overflows. For example, "-2147483649" reaches 2147483649, is clamped to 2147483648, and
        // returns INT_MIN.
        if (llValue > llLimit)
            llValue = llLimit;
    }
    return static_cast<int>(bNegative ? -llValue : llValue);
}
