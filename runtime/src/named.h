// Finding a snapshot object by name, ignoring ASCII case as registration does.
#pragma once

#include "internal.h"

#include <string>
#include <vector>

namespace VEDOV
{

template <typename T>
const T* FindNamed(const std::vector<T>& vec, const std::string& strName)
{
    for (const T& element : vec)
    {
        if (BEqualsNoCase(element.strName, strName))
        {
            return &element;
        }
    }
    return nullptr;
}

} // namespace VEDOV
