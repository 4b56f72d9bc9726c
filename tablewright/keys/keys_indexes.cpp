// Primary keys, secondary indexes, clustered indexes, included columns and index
// compression. Every key or index becomes a static ID member of the record class,
// its definition in the source, and one initializer statement that stores the ID.
#include "driver/compile_context.h"
#include "driver/read_ahead.h"
#include "keys/key_text.h"
#include "text/ascii.h"
#include "text/number.h"

#include <algorithm>

namespace
{

// The static that holds a primary key's ID has this fixed name in every record class;
// EmitPrimaryKey also spells the same name out in its statement, so the two must change together.
const char k_pszPrimaryKeyIdVar[] = "m_nPrimaryKeyID";

// The words COMPRESS_INDEX accepts (ASCII case ignored) and what they select.
const struct
{
    // The word as it is written in the directive, compared ignoring ASCII case; pszEnumerator is
    // the text written unchanged into the CompressIndex call.
    const char* pszWord;
    const char* pszEnumerator;
} k_rgCompressionTypes[] = {
    {"ROW", "k_ECompressionTypeRow"},
    {"PAGE", "k_ECompressionTypePage"},
};

// Scans the rows in order and returns the enumerator text of the first row whose word matches. For
// example, "page" gives "k_ECompressionTypePage" and "NONE" gives null, which HandleCompressIndex
// reports as TW0049.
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
    // Scans in parameter order, so the error names the first unknown field. iFirst must not exceed
    // the parameter count, or the start iterator lies past the end.
    const auto it =
        std::find_if(params.begin() + iFirst, params.end(),
                     [&](const std::string& strField) { return !ctx.HasFieldNamed(strField); });
    // The pointer points into params and is valid only while that list lives; callers use it only
    // to word the report.
    return it == params.end() ? nullptr : &*it;
}

} // namespace

// Records each key or index twice. The declaration text goes to m_vecTableStatics, and an entry
// under the table name, ID variable, index name and primary-key flag goes to m_keyIndex, where
// HandleCompressIndex later finds it.
void CompileContext::AddIndexStatic(const std::string& strIdVar, const std::string& strIndex,
                                    bool bPrimaryKey)
{
    m_vecTableStatics.push_back("int " + strIdVar);
    m_keyIndex.Add(m_rgchTableName, strIdVar, strIndex, bPrimaryKey);
}

// Compares ignoring ASCII case, so "name" matches a column "NAME". With no columns collected in
// m_vecColumns, every name is reported as missing.
bool CompileContext::HasFieldNamed(const std::string& strName) const
{
    return std::any_of(m_vecColumns.begin(), m_vecColumns.end(),
                       [&](const ColumnDef& column)
                       { return EqualsIgnoreCase(column.strFieldName, strName); });
}

// The ID variable is built from the index name. For example, index "ByOwner" on table "T" with
// fields "a,b" and bPlural set gives the static "m_nByOwnerID" and the line CSchT::m_nByOwnerID =
// pSchema->IndexFields( "ByOwner", "a,b" ); which stores the ID.
bool CompileContext::EmitIndexField(const std::string& strIndex, const std::string& strFields,
                                    const char* pszMethod, bool bPlural)
{
    const std::string strIdVar = "m_n" + strIndex + "ID";
    AddIndexStatic(strIdVar, strIndex, false);
    m_tableInitLines.Add("CSch", m_rgchTableName, "::", strIdVar, " = pSchema->", pszMethod,
                         bPlural ? "s" : "", "( \"", strIndex, "\", \"", strFields, "\" );");
    return true;
}

// m_bHasClusteredIndex is shared with EmitPrimaryKey when bClustered is set. A clustered primary
// key and a clustered index therefore refuse each other in either order, and only the second is
// reported.
bool CompileContext::EmitClusteredIndexField(const std::string& strIndex, int nNumber,
                                             const std::string& strFields, bool bPlural)
{
    if (m_bHasClusteredIndex)
    {
        // clang-format off
        ReportAt("error TW0036: table \"%s\" already has a clustered index; there can be only one\n",
                 m_rgchTableName.c_str());
        // clang-format on
        return false;
    }
    // The flag is set only after the check passes, so the refused directive changes nothing.
    m_bHasClusteredIndex = true;

    const std::string strIdVar = "m_n" + strIndex + "ID";
    AddIndexStatic(strIdVar, strIndex, false);
    // For example, number 3, index "Ix" and fields "a,b" in the plural form give CSchT::m_nIxID =
    // pSchema->ClusteredIndexFields( 3, "Ix", "a,b" );.
    m_tableInitLines.Add("CSch", m_rgchTableName, "::", strIdVar, " = pSchema->ClusteredIndexField",
                         bPlural ? "s" : "", "( ", nNumber, ", \"", strIndex, "\", \"", strFields,
                         "\" );");
    return true;
}

// The unclustered handlers pass 0 as nNumber, and only bClustered makes the one-clustered-index
// check apply.
bool CompileContext::EmitPrimaryKey(const std::string& strFields, int nNumber, bool bClustered,
                                    bool bPlural)
{
    if (bClustered)
    {
        if (m_bHasClusteredIndex)
        {
            // clang-format off
            ReportAt("error TW0043: table \"%s\" already has a clustered index; there can be only one\n",
                     m_rgchTableName.c_str());
            // clang-format on
            return false;
        }
        m_bHasClusteredIndex = true;
    }

    // The primary key is registered with an empty index name and the primary-key flag;
    // HandleCompressIndex finds it by the word "PK".
    AddIndexStatic(k_pszPrimaryKeyIdVar, "", true);
    // For example, a clustered key numbered 2 on field "id" gives CSchT::m_nPrimaryKeyID =
    // pSchema->PrimaryKey( true, 2, "id" );.
    m_tableInitLines.Add("CSch", m_rgchTableName, "::m_nPrimaryKeyID = pSchema->PrimaryKey",
                         bPlural ? "s" : "", "( ", bClustered ? "true" : "false", ", ", nNumber,
                         ", \"", strFields, "\" );");
    return true;
}

// ---- Secondary indexes --------------------------------------------------------

bool CompileContext::HandleIndexField(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    // Parameter 0 is the index name and parameter 1 the single field, which is checked before
    // anything is emitted.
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
    // The fields start at parameter 1, after the index name; for "Ix", "a", "b" the call receives
    // "a,b".
    if (const std::string* pMissing = FindMissingField(*this, params, 1))
    {
        ReportAt("error TW0033: column name \"%s\" not found in table \"%s\" for index \"%s\"\n",
                 pMissing->c_str(), m_rgchTableName.c_str(), params[0].c_str());
        return false;
    }
    return EmitIndexField(params[0], JoinFields(params, 1), "IndexField", true);
}

// This is the same as HandleIndexField except for the error number and the generated method,
// UniqueField.
bool CompileContext::HandleUniqueField(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (!HasFieldNamed(params[1]))
    {
        // clang-format off
        ReportAt("error TW0037: column name \"%s\" not found in table \"%s\" for unique index \"%s\"\n",
                 params[1].c_str(), m_rgchTableName.c_str(), params[0].c_str());
        // clang-format on
        return false;
    }
    return EmitIndexField(params[0], params[1], "UniqueField", false);
}

bool CompileContext::HandleUniqueFields(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (const std::string* pMissing = FindMissingField(*this, params, 1))
    {
        // clang-format off
        ReportAt("error TW0038: column name \"%s\" not found in table \"%s\" for unique index \"%s\"\n",
                 pMissing->c_str(), m_rgchTableName.c_str(), params[0].c_str());
        // clang-format on
        return false;
    }
    return EmitIndexField(params[0], JoinFields(params, 1), "UniqueField", true);
}

// ---- Clustered indexes ----------------------------------------------------------

// The field goes into the call as written, without a test.
bool CompileContext::HandleClusteredIndexField(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    // Parameter 0 is the number, parameter 1 the index name and parameter 2 the field.
    return EmitClusteredIndexField(params[1], ParseInt(params[0]), params[2], false);
}

bool CompileContext::HandleClusteredIndexFields(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    // The fields start at parameter 2, after the number and the index name.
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
    // A plain primary key has number 0 and is not clustered.
    return EmitPrimaryKey((*pParams)[0], 0, false, false);
}

bool CompileContext::HandlePrimaryKeys(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    // Every parameter is a field, since a primary key has no name; so the scan starts at 0.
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
    // Parameter 0 is the number and parameter 1 the field.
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
    // The fields start after the number in parameter 0.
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
    // For example, index "Ix" with fields "c" and "d" gives pSchema->AddIncludedFields( "Ix",
    // "c,d" );.
    m_tableInitLines.Add("pSchema->AddIncludedFields( \"", params[0], "\", \"",
                         JoinFields(params, 1), "\" );");
    return true;
}

// The index must have been declared before, for a table of this name; "PK" names
// the primary key. Parameters after the second are ignored.
bool CompileContext::HandleCompressIndex(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    // The compression word is checked first, so an unknown word is reported even when the index is
    // unknown too.
    const char* pszCompression = LookupCompressionType(params[1]);
    if (!pszCompression)
    {
        // clang-format off
        ReportAt("error TW0049: compression type \"%s\" on index \"%s\" of table \"%s\" unknown. Use \"ROW\" or \"PAGE\".\n",
                 params[1].c_str(), params[0].c_str(), m_rgchTableName.c_str());
        // clang-format on
        return false;
    }

    // "pk" in any ASCII case selects the primary key, which is searched with the primary-key flag
    // instead of by its name.
    const bool bPrimaryKey = EqualsIgnoreCase(params[0], "PK");
    const IndexStatic* pIndex = m_keyIndex.Find(m_rgchTableName, params[0], bPrimaryKey);
    // When m_pAheadNotes is set, it is told the table name of every lookup, found or not.
    if (m_pAheadNotes)
        m_pAheadNotes->NoteLookup(m_rgchTableName);
    // A missing primary key gets its own message; any other missing index falls through to TW0050.
    if (!pIndex && bPrimaryKey)
    {
        // clang-format off
        ReportAt("error TW0051: primary key index to be compressed on table \"%s\" was not found.\n",
                 m_rgchTableName.c_str());
        // clang-format on
        return false;
    }
    if (!pIndex)
    {
        ReportAt("error TW0050: index \"%s\" to be compressed on table \"%s\" was not found.\n",
                 params[0].c_str(), m_rgchTableName.c_str());
        return false;
    }

    // The statement names the stored static, not the text of parameter 0. For example, "pk" with
    // "ROW" gives pSchema->CompressIndex( CSchT::m_nPrimaryKeyID, k_ECompressionTypeRow );.
    m_tableInitLines.Add("pSchema->CompressIndex( CSch", pIndex->Table(), "::", pIndex->IdVar(),
                         ", ", pszCompression, " );");
    return true;
}
