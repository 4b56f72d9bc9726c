// Primary keys, secondary indexes, clustered indexes, included columns and index
// compression. Every key or index becomes a static ID member of the record class,
// its definition in the source, and one initializer statement that stores the ID.
#include "driver/compile_context.h"
#include "keys/key_text.h"
#include "text/ascii.h"
#include "text/format.h"
#include "text/number.h"

#include <algorithm>
#include <cstdint>

namespace
{

const char k_pszPrimaryKeyIdVar[] = "m_nPrimaryKeyID";

// The words COMPRESS_INDEX accepts (ASCII case ignored) and what they select.
const struct
{
    const char* pszWord;
    const char* pszEnumerator;
} k_rgCompressionTypes[] = {
    {"ROW", "k_ECompressionTypeRow"},
    {"PAGE", "k_ECompressionTypePage"},
};

const char* LookupCompressionType(const std::string& strWord)
{
    for (const auto& row : k_rgCompressionTypes)
    {
        if (EqualsIgnoreCase(strWord, row.pszWord))
            return row.pszEnumerator;
    }
    return nullptr;
}

// The first parameter from index iFirst on that names no field of the current
// table, or null when all of them do.
const std::string* FindMissingField(const CompileContext& ctx, const ParamList& params,
                                    size_t iFirst)
{
    const auto it =
        std::find_if(params.begin() + iFirst, params.end(),
                     [&](const std::string& strField) { return !ctx.HasFieldNamed(strField); });
    return it == params.end() ? nullptr : &*it;
}

constexpr uint32_t k_iNoEntry = IndexStaticChain::k_iNone;

// FNV-1a over the name with ASCII letters folded to lower case.
uint32_t FoldedNameHash(const std::string& strName)
{
    uint32_t nHash = 2166136261u;
    for (const char ch : strName)
    {
        nHash ^= static_cast<unsigned char>(FoldAsciiCase(ch));
        nHash *= 16777619u;
    }
    return nHash;
}

// The slot of the chain of a table name, or the free slot where it belongs. The
// table always has a free slot.
size_t FindChainSlot(const CompileContext& ctx, const std::string& strTable, uint32_t nHash)
{
    const auto& vecChains = ctx.m_vecIndexStaticChains;
    const size_t iMask = vecChains.size() - 1;
    for (size_t iSlot = nHash & iMask;; iSlot = (iSlot + 1) & iMask)
    {
        const IndexStaticChain& chain = vecChains[iSlot];
        if (chain.iFirst == k_iNoEntry ||
            (chain.nHash == nHash &&
             EqualsIgnoreCase(ctx.m_vecIndexStatics[chain.iFirst].strTable, strTable)))
            return iSlot;
    }
}

// Keeps at least half of the slots free, so probes stay short.
void MakeRoomForChain(CompileContext& ctx)
{
    auto& vecChains = ctx.m_vecIndexStaticChains;
    if ((ctx.m_cIndexStaticChains + 1) * 2 <= vecChains.size())
        return;
    std::pmr::vector<IndexStaticChain> vecOld(std::max<size_t>(16, vecChains.size() * 2),
                                              vecChains.get_allocator());
    vecOld.swap(vecChains);
    ctx.m_iLastChainSlot = SIZE_MAX;
    for (const IndexStaticChain& chain : vecOld)
    {
        if (chain.iFirst != k_iNoEntry)
            vecChains[FindChainSlot(ctx, ctx.m_vecIndexStatics[chain.iFirst].strTable,
                                    chain.nHash)] = chain;
    }
}

// The slot of the chain of the current table's name, or the free slot where it
// belongs.
size_t ChainSlotOfCurrentTable(const CompileContext& ctx)
{
    if (ctx.m_iLastChainSlot != SIZE_MAX && ctx.m_strLastChainTable == ctx.m_rgchTableName)
        return ctx.m_iLastChainSlot;
    return FindChainSlot(ctx, ctx.m_rgchTableName, FoldedNameHash(ctx.m_rgchTableName));
}

} // namespace

void CompileContext::AddIndexStatic(const std::string& strIdVar, const std::string& strIndex,
                                    bool bPrimaryKey)
{
    m_vecTableStatics.push_back("int " + strIdVar);
    const uint32_t iEntry = static_cast<uint32_t>(m_vecIndexStatics.size());
    // Built in place: the records of the run are many.
    IndexStatic& entry = m_vecIndexStatics.emplace_back();
    entry.strIdVar = strIdVar;
    entry.strTable = m_rgchTableName;
    entry.strIndex = strIndex;
    entry.bPrimaryKey = bPrimaryKey;
    m_vecNextIndexStatic.push_back(k_iNoEntry);

    MakeRoomForChain(*this);
    const size_t iSlot = ChainSlotOfCurrentTable(*this);
    m_strLastChainTable = m_rgchTableName;
    m_iLastChainSlot = iSlot;
    IndexStaticChain& chain = m_vecIndexStaticChains[iSlot];
    if (chain.iFirst != k_iNoEntry)
    {
        m_vecNextIndexStatic[chain.iLast] = iEntry;
        chain.iLast = iEntry;
        return;
    }
    chain = IndexStaticChain{FoldedNameHash(m_rgchTableName), iEntry, iEntry};
    ++m_cIndexStaticChains;
}

// Tables may share a name, so entries of earlier tables of that name count too.
const IndexStatic* CompileContext::FindIndexStatic(const std::string& strIndex,
                                                   bool bPrimaryKey) const
{
    if (m_vecIndexStaticChains.empty())
        return nullptr;
    const IndexStaticChain& chain = m_vecIndexStaticChains[ChainSlotOfCurrentTable(*this)];
    for (uint32_t iEntry = chain.iFirst; iEntry != k_iNoEntry;
         iEntry = m_vecNextIndexStatic[iEntry])
    {
        const IndexStatic& entry = m_vecIndexStatics[iEntry];
        if (bPrimaryKey ? entry.bPrimaryKey : EqualsIgnoreCase(entry.strIndex, strIndex))
            return &entry;
    }
    return nullptr;
}

bool CompileContext::HasFieldNamed(const std::string& strName) const
{
    return std::any_of(m_vecColumns.begin(), m_vecColumns.end(),
                       [&](const ColumnDef& column)
                       { return EqualsIgnoreCase(column.strFieldName, strName); });
}

bool CompileContext::EmitIndexField(const std::string& strIndex, const std::string& strFields,
                                    const char* pszMethod, bool bPlural)
{
    const std::string strIdVar = "m_n" + strIndex + "ID";
    AddIndexStatic(strIdVar, strIndex, false);
    m_vecTableInitLines.push_back(Format("CSch%s::%s = pSchema->%s%s( \"%s\", \"%s\" );",
                                         m_rgchTableName.c_str(), strIdVar.c_str(), pszMethod,
                                         bPlural ? "s" : "", strIndex.c_str(), strFields.c_str()));
    return true;
}

bool CompileContext::EmitClusteredIndexField(const std::string& strIndex, int nNumber,
                                             const std::string& strFields, bool bPlural)
{
    if (m_bHasClusteredIndex)
    {
        ReportAt("error TW0036: table \"%s\" already has a clustered index; there can be only "
                 "one\n",
                 m_rgchTableName.c_str());
        return false;
    }
    m_bHasClusteredIndex = true;

    const std::string strIdVar = "m_n" + strIndex + "ID";
    AddIndexStatic(strIdVar, strIndex, false);
    m_vecTableInitLines.push_back(
        Format("CSch%s::%s = pSchema->ClusteredIndexField%s( %d, \"%s\", \"%s\" );",
               m_rgchTableName.c_str(), strIdVar.c_str(), bPlural ? "s" : "", nNumber,
               strIndex.c_str(), strFields.c_str()));
    return true;
}

bool CompileContext::EmitPrimaryKey(const std::string& strFields, int nNumber, bool bClustered,
                                    bool bPlural)
{
    if (bClustered)
    {
        if (m_bHasClusteredIndex)
        {
            ReportAt("error TW0043: table \"%s\" already has a clustered index; there can be "
                     "only one\n",
                     m_rgchTableName.c_str());
            return false;
        }
        m_bHasClusteredIndex = true;
    }

    AddIndexStatic(k_pszPrimaryKeyIdVar, "", true);
    m_vecTableInitLines.push_back(
        Format("CSch%s::m_nPrimaryKeyID = pSchema->PrimaryKey%s( %s, %d, \"%s\" );",
               m_rgchTableName.c_str(), bPlural ? "s" : "", bClustered ? "true" : "false", nNumber,
               strFields.c_str()));
    return true;
}

// ---- Secondary indexes --------------------------------------------------------

bool CompileContext::HandleIndexField(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (!HasFieldNamed(params[1]))
    {
        ReportAt("error TW0031: column name \"%s\" not found in table \"%s\" for index \"%s\"\n",
                 params[1].c_str(), m_rgchTableName.c_str(), params[0].c_str());
        return false;
    }
    return EmitIndexField(params[0], params[1], "IndexField", false);
}

bool CompileContext::HandleIndexFields(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (const std::string* pMissing = FindMissingField(*this, params, 1))
    {
        ReportAt("error TW0033: column name \"%s\" not found in table \"%s\" for index \"%s\"\n",
                 pMissing->c_str(), m_rgchTableName.c_str(), params[0].c_str());
        return false;
    }
    return EmitIndexField(params[0], JoinFields(params, 1), "IndexField", true);
}

bool CompileContext::HandleUniqueField(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (!HasFieldNamed(params[1]))
    {
        ReportAt("error TW0037: column name \"%s\" not found in table \"%s\" for unique index "
                 "\"%s\"\n",
                 params[1].c_str(), m_rgchTableName.c_str(), params[0].c_str());
        return false;
    }
    return EmitIndexField(params[0], params[1], "UniqueField", false);
}

bool CompileContext::HandleUniqueFields(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (const std::string* pMissing = FindMissingField(*this, params, 1))
    {
        ReportAt("error TW0038: column name \"%s\" not found in table \"%s\" for unique index "
                 "\"%s\"\n",
                 pMissing->c_str(), m_rgchTableName.c_str(), params[0].c_str());
        return false;
    }
    return EmitIndexField(params[0], JoinFields(params, 1), "UniqueField", true);
}

// ---- Clustered indexes ----------------------------------------------------------

// The field goes into the call as written, without a test.
bool CompileContext::HandleClusteredIndexField(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    return EmitClusteredIndexField(params[1], ParseInt(params[0]), params[2], false);
}

bool CompileContext::HandleClusteredIndexFields(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (const std::string* pMissing = FindMissingField(*this, params, 2))
    {
        ReportAt("error TW0035: column name \"%s\" not found in table \"%s\" for index \"%s\"\n",
                 pMissing->c_str(), m_rgchTableName.c_str(), params[1].c_str());
        return false;
    }
    return EmitClusteredIndexField(params[1], ParseInt(params[0]), JoinFields(params, 2), true);
}

// ---- Primary keys -----------------------------------------------------------------

// The field goes into the call as written, without a test.
bool CompileContext::HandlePrimaryKey(const ParamList* pParams)
{
    return EmitPrimaryKey((*pParams)[0], 0, false, false);
}

bool CompileContext::HandlePrimaryKeys(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (const std::string* pMissing = FindMissingField(*this, params, 0))
    {
        ReportAt("error TW0042: column name \"%s\" not found in table \"%s\" for primary key\n",
                 pMissing->c_str(), m_rgchTableName.c_str());
        return false;
    }
    return EmitPrimaryKey(JoinFields(params, 0), 0, false, true);
}

bool CompileContext::HandlePrimaryKeyClustered(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (!HasFieldNamed(params[1]))
    {
        ReportAt("error TW0039: column name \"%s\" not found in table \"%s\" for primary key\n",
                 params[1].c_str(), m_rgchTableName.c_str());
        return false;
    }
    return EmitPrimaryKey(params[1], ParseInt(params[0]), true, false);
}

bool CompileContext::HandlePrimaryKeysClustered(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (const std::string* pMissing = FindMissingField(*this, params, 1))
    {
        ReportAt("error TW0040: column name \"%s\" not found in table \"%s\" for primary key\n",
                 pMissing->c_str(), m_rgchTableName.c_str());
        return false;
    }
    return EmitPrimaryKey(JoinFields(params, 1), ParseInt(params[0]), true, true);
}

// ---- Index options ------------------------------------------------------------------

// Neither the index nor the fields are looked up.
bool CompileContext::HandleIndexIncludes(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    m_vecTableInitLines.push_back(Format("pSchema->AddIncludedFields( \"%s\", \"%s\" );",
                                         params[0].c_str(), JoinFields(params, 1).c_str()));
    return true;
}

// The index must have been declared before, for a table of this name; "PK" names
// the primary key. Parameters after the second are ignored.
bool CompileContext::HandleCompressIndex(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    const char* pszCompression = LookupCompressionType(params[1]);
    if (!pszCompression)
    {
        ReportAt("error TW0049: compression type \"%s\" on index \"%s\" of table \"%s\" unknown. "
                 "Use \"ROW\" or \"PAGE\".\n",
                 params[1].c_str(), params[0].c_str(), m_rgchTableName.c_str());
        return false;
    }

    const bool bPrimaryKey = EqualsIgnoreCase(params[0], "PK");
    const IndexStatic* pIndex = FindIndexStatic(params[0], bPrimaryKey);
    if (!pIndex && bPrimaryKey)
    {
        ReportAt("error TW0051: primary key index to be compressed on table \"%s\" was not "
                 "found.\n",
                 m_rgchTableName.c_str());
        return false;
    }
    if (!pIndex)
    {
        ReportAt("error TW0050: index \"%s\" to be compressed on table \"%s\" was not found.\n",
                 params[0].c_str(), m_rgchTableName.c_str());
        return false;
    }

    m_vecTableInitLines.push_back(Format("pSchema->CompressIndex( CSch%s::%s, %s );",
                                         pIndex->strTable.c_str(), pIndex->strIdVar.c_str(),
                                         pszCompression));
    return true;
}
