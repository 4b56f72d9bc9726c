// The keys and indexes declared in a run, kept in declaration order and found by
// table name (ASCII case ignored) and index name.
#pragma once

#include "driver/records.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

class KeyIndex
{
public:
    explicit KeyIndex(std::pmr::memory_resource* pMemory);
    KeyIndex(const KeyIndex&) = delete;
    KeyIndex& operator=(const KeyIndex&) = delete;

    // Remembers a key or index of the table strTable.
    void Add(std::string_view strTable, std::string_view strIdVar, std::string_view strIndex,
             bool bPrimaryKey);
    // Adds every entry of other behind these, as adding them one by one in their
    // order would, but hashing each table name of other once instead of once per
    // entry: other's chains join this index's whole.
    void Append(const KeyIndex& other);
    // The first entry of a table named strTable (ASCII case ignored): the primary
    // key, or the index named strIndex (ASCII case ignored). Tables may share a
    // name, so entries of earlier tables of that name count too. Null when there
    // is none.
    const IndexStatic* Find(std::string_view strTable, std::string_view strIndex,
                            bool bPrimaryKey) const;

    // True when a table named strTable (ASCII case ignored) has an entry.
    bool HasTable(std::string_view strTable) const
    {
        return !m_chains.empty() && m_chains[SlotOf(strTable)].iFirst != Chain::k_iNone;
    }

    // Every entry, in declaration order.
    const std::pmr::deque<IndexStatic>& Entries() const { return m_entries; }

private:
    // The entries of one table name: a slot of the open-addressing table.
    struct Chain
    {
        static constexpr uint32_t k_iNone = UINT32_MAX;
        uint32_t nHash = 0;        // of the table name with ASCII letters folded to lower case
        uint32_t iFirst = k_iNone; // first and last entry of the name; k_iNone while the
        uint32_t iLast = k_iNone;  // slot is free
    };

    size_t FindSlot(std::string_view strTable, uint32_t nHash) const;
    size_t SlotOf(std::string_view strTable) const;
    void MakeRoomForChains(size_t cMore);

    // A deque, so entries already stored never move; their names lie in m_pMemory.
    std::pmr::memory_resource* m_pMemory;
    std::pmr::deque<IndexStatic> m_entries;
    // One chain per table name, and for every entry the position of the next
    // entry of the same table name, in declaration order.
    std::pmr::vector<Chain> m_chains;
    size_t m_cChains = 0; // slots in use
    std::pmr::vector<uint32_t> m_next;
    // The slot of the table name last given an entry: the following keys, indexes
    // and compressions of that table find it without a search. Forgotten
    // (SIZE_MAX) whenever the slots move.
    std::string m_strLastTable;
    size_t m_iLastSlot = SIZE_MAX;
};
