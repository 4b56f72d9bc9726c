/*
 * Stores each key or index entry with its three names copied into one block from m_pMemory, and
 * links the entries of one table name (ASCII case ignored) into a chain held in an open-addressing
 * table whose size is a power of two. Add and Append call MakeRoomForChains before placing a
 * chain, so FindSlot always meets a free slot. Growing reinserts every chain by its stored hash
 * and forgets the cached slot. SlotOf returns the slot cached by the last Add when given the same
 * spelling, and otherwise probes; Find walks a chain through m_next in declaration order.
 */
#include "keys/key_index.h"

#include "text/ascii.h"

#include <algorithm>

namespace
{

// FNV-1a over the name with ASCII letters folded to lower case.
uint32_t FoldedNameHash(std::string_view strName)
{
    uint32_t nHash = 2166136261u;
    for (const char ch : strName)
    {
        // Folding before mixing gives names that differ only in ASCII case the same hash, which
        // FindSlot relies on because it compares names ignoring case.
        nHash ^= static_cast<unsigned char>(FoldAsciiCase(ch));
        nHash *= 16777619u;
    }
    return nHash;
}

} // namespace

KeyIndex::KeyIndex(std::pmr::memory_resource* pMemory)
    : m_pMemory(pMemory), m_entries(pMemory), m_chains(pMemory), m_next(pMemory)
{
}

void KeyIndex::Add(std::string_view strTable, std::string_view strIdVar, std::string_view strIndex,
                   bool bPrimaryKey)
{
    const uint32_t iEntry = static_cast<uint32_t>(m_entries.size());
    const size_t cchNames = strTable.size() + strIdVar.size() + strIndex.size();
    // The names lie back to back with no terminator, and the entry gets the three sizes; max(…, 1)
    // keeps the request nonzero when all three names are empty.
    char* const pchNames =
        static_cast<char*>(m_pMemory->allocate(std::max<size_t>(cchNames, 1), 1));
    char* pch = std::copy(strTable.begin(), strTable.end(), pchNames);
    pch = std::copy(strIdVar.begin(), strIdVar.end(), pch);
    std::copy(strIndex.begin(), strIndex.end(), pch);
    m_entries.emplace_back(pchNames, static_cast<uint32_t>(strTable.size()),
                           static_cast<uint32_t>(strIdVar.size()),
                           static_cast<uint32_t>(strIndex.size()), bPrimaryKey);
    // m_next stays as long as m_entries, and the new entry ends its chain until a later entry of
    // the name links behind it.
    m_next.push_back(Chain::k_iNone);

    // Room is made before the slot is looked up, because growth moves the chains and clears the
    // cached slot, which would leave an earlier slot stale.
    MakeRoomForChains(1);
    const size_t iSlot = SlotOf(strTable);
    // The cache compares spellings exactly, so "ACCOUNT" after "account" still probes, and finds
    // the same chain.
    m_strLastTable = strTable;
    m_iLastSlot = iSlot;
    Chain& chain = m_chains[iSlot];
    // A known name gets the entry at its tail, so the chain keeps declaration order and Find
    // returns the earliest match.
    if (chain.iFirst != Chain::k_iNone)
    {
        m_next[chain.iLast] = iEntry;
        chain.iLast = iEntry;
        return;
    }
    chain = Chain{FoldedNameHash(strTable), iEntry, iEntry};
    ++m_cChains;
}

const IndexStatic* KeyIndex::Find(std::string_view strTable, std::string_view strIndex,
                                  bool bPrimaryKey) const
{
    // Before the first Add there are no slots, and FindSlot's mask of size minus one needs at
    // least one.
    if (m_chains.empty())
        return nullptr;
    for (uint32_t iEntry = m_chains[SlotOf(strTable)].iFirst; iEntry != Chain::k_iNone;
         iEntry = m_next[iEntry])
    {
        const IndexStatic& entry = m_entries[iEntry];
        // With bPrimaryKey the index name is ignored; the first primary-key entry of the name is
        // returned.
        if (bPrimaryKey ? entry.IsPrimaryKey() : EqualsIgnoreCase(entry.Index(), strIndex))
            return &entry;
    }
    return nullptr;
}

// The slot of the chain of a table name, or the free slot where it belongs. The
// table always has a free slot.
size_t KeyIndex::FindSlot(std::string_view strTable, uint32_t nHash) const
{
    // Example: with 16 slots the mask is 15, so hash 0x25 starts at slot 5 and probes 6, 7, …
    // wrapping past 15 to 0.
    const size_t iMask = m_chains.size() - 1;
    for (size_t iSlot = nHash & iMask;; iSlot = (iSlot + 1) & iMask)
    {
        const Chain& chain = m_chains[iSlot];
        // The stored hash is compared first to skip most name comparisons; the name comes from the
        // chain's first entry, as slots hold none.
        if (chain.iFirst == Chain::k_iNone ||
            (chain.nHash == nHash && EqualsIgnoreCase(m_entries[chain.iFirst].Table(), strTable)))
            return iSlot;
    }
}

size_t KeyIndex::SlotOf(std::string_view strTable) const
{
    if (m_iLastSlot != SIZE_MAX && m_strLastTable == strTable)
        return m_iLastSlot;
    return FindSlot(strTable, FoldedNameHash(strTable));
}

// Keeps at least half of the slots free, so probes stay short.
void KeyIndex::MakeRoomForChains(size_t cMore)
{
    size_t cSlots = m_chains.size();
    // Example: 7 chains in 16 slots plus one more gives 16, not over 16, so no growth; a ninth
    // name gives 18 > 16 and the slots double to 32. From zero slots the first growth gives 16.
    while ((m_cChains + cMore) * 2 > cSlots)
        cSlots = std::max<size_t>(16, cSlots * 2);
    if (cSlots == m_chains.size())
        return;
    // The new slots are built at full size and swapped in, leaving old with the former chains to
    // reinsert.
    std::pmr::vector<Chain> old(cSlots, m_chains.get_allocator());
    old.swap(m_chains);
    m_iLastSlot = SIZE_MAX;
    for (const Chain& chain : old)
    {
        if (chain.iFirst != Chain::k_iNone)
            m_chains[FindSlot(m_entries[chain.iFirst].Table(), chain.nHash)] = chain;
    }
}

void KeyIndex::Append(const KeyIndex& other)
{
    // Other's positions are shifted by iBase both in its next links and in its chains.
    const uint32_t iBase = static_cast<uint32_t>(m_entries.size());
    size_t cchAllNames = 0;
    for (const IndexStatic& entry : other.m_entries)
        cchAllNames += entry.Table().size() + entry.IdVar().size() + entry.Index().size();
    // One block holds all of other's names, which are copied behind one another entry by entry.
    char* pch = static_cast<char*>(m_pMemory->allocate(std::max<size_t>(cchAllNames, 1), 1));
    for (const IndexStatic& entry : other.m_entries)
    {
        char* const pchNames = pch;
        pch = std::copy(entry.Table().begin(), entry.Table().end(), pch);
        pch = std::copy(entry.IdVar().begin(), entry.IdVar().end(), pch);
        pch = std::copy(entry.Index().begin(), entry.Index().end(), pch);
        m_entries.emplace_back(pchNames, static_cast<uint32_t>(entry.Table().size()),
                               static_cast<uint32_t>(entry.IdVar().size()),
                               static_cast<uint32_t>(entry.Index().size()), entry.IsPrimaryKey());
    }
    // Links that end a chain stay k_iNone; the others are moved by iBase like the entries they
    // point to.
    for (const uint32_t iNext : other.m_next)
        m_next.push_back(iNext == Chain::k_iNone ? Chain::k_iNone : iNext + iBase);

    // Other's entries all come after these: a chain of a name known here goes on
    // with other's chain of that name.
    MakeRoomForChains(other.m_cChains);
    m_iLastSlot = SIZE_MAX;
    for (const Chain& chain : other.m_chains)
    {
        if (chain.iFirst == Chain::k_iNone)
            continue;
        // Other's entries are already copied, so the name is read from this index's own entry at
        // iBase + iFirst.
        Chain& mine = m_chains[FindSlot(m_entries[iBase + chain.iFirst].Table(), chain.nHash)];
        if (mine.iFirst == Chain::k_iNone)
        {
            mine = Chain{chain.nHash, iBase + chain.iFirst, iBase + chain.iLast};
            ++m_cChains;
            continue;
        }
        // Other's chain is already linked through the shifted m_next, so joining its head to this
        // tail is enough.
        m_next[mine.iLast] = iBase + chain.iFirst;
        mine.iLast = iBase + chain.iLast;
    }
}
