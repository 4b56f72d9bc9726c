// Text helpers shared by the key, index and full-text directives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The byte with an ASCII upper-case letter folded to lower case.
inline char FoldAsciiCase(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
}

// True when both texts are equal once ASCII letters are folded to lower case;
// other bytes must match exactly.
inline bool EqualsIgnoreCase(std::string_view strLeft, std::string_view strRight)
{
    if (strLeft.size() != strRight.size())
        return false;
    for (size_t i = 0; i < strLeft.size(); ++i)
    {
        if (FoldAsciiCase(strLeft[i]) != FoldAsciiCase(strRight[i]))
            return false;
    }
    return true;
}

// The parameters from index iFirst on, joined with a single "," and no blanks:
// the field list that the generated calls receive.
inline std::string JoinFields(const std::vector<std::string>& vecParams, size_t iFirst)
{
    std::string strList;
    for (size_t i = iFirst; i < vecParams.size(); ++i)
    {
        if (i > iFirst)
            strList += ',';
        strList += vecParams[i];
    }
    return strList;
}
