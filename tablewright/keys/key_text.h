// The field list of the key, index and full-text directives.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
