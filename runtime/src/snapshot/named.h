// Finding a snapshot object by name, ignoring ASCII case as registration does.
#pragma once

#include "model/internal.h"
#include "tablewright_runtime/snapshot.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace VEDOV
{

// A name as messages about snapshot objects show it: in double quotes.
inline std::string Quoted(const std::string& strName)
{
    return "\"" + strName + "\"";
}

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

// FindNamed for names that are unique in vec, looking first at position i, where
// an element that kept its place stands.
template <typename T>
const T* FindNamedNear(const std::vector<T>& vec, std::size_t i, const std::string& strName)
{
    if (i < vec.size() && BEqualsNoCase(vec[i].strName, strName))
    {
        return &vec[i];
    }
    return FindNamed(vec, strName);
}

// A snapshot's tables by catalog and name, for lookups in loops over tables:
// Find gives what SchemaSnapshot::FindTable gives, in constant time. It points
// into the snapshot, so it is made when the tables have their final names and
// lives no longer than the snapshot.
class SnapshotTableIndex
{
public:
    SnapshotTableIndex() = default;
    explicit SnapshotTableIndex(const SchemaSnapshot& snapshot)
    {
        for (const SnapshotTable& table : snapshot.vecTables)
        {
            m_mapTables.emplace(CatalogNameKey(table.eCatalog, table.strName), &table);
        }
    }

    const SnapshotTable* Find(ESchemaCatalog eCatalog, const std::string& strName) const
    {
        const auto it = m_mapTables.find(CatalogNameKey(eCatalog, strName));
        return it == m_mapTables.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string, const SnapshotTable*> m_mapTables;
};

} // namespace VEDOV
