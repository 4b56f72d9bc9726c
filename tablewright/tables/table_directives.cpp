// START_SCHEMA chooses the flavour of the generated registration code; START_TABLE
// and BeginTable open a table and write the first statements of its registration.
#include "driver/compile_context.h"
#include "tables/naming_rules.h"

#include <algorithm>
#include <iterator>

namespace
{

// A kind word of START_SCHEMA and what it selects. A null prefix leaves the
// current prefix as it is: once QV has set it, it is never cleared.
struct SchemaKindWord
{
    // Compared with the first parameter exactly, so case matters: "qv" selects nothing.
    const char* pszWord;
    ESchemaKind eKind;
    const char* pszNamespacePrefix;
};

// Every entry is tested against the kind word, and an entry with a null prefix changes only the
// kind.
const SchemaKindWord k_rgSchemaKindWords[] = {
    {"QV", k_ESchemaKindQV, "VEDOV::"},
    {"Boreal", k_ESchemaKindBoreal, nullptr},
};

// The only values START_TABLE accepts as its third parameter, matched exactly and with case.
const char* const k_rgpszTableProperties[] = {"TABLE_PROP_NORMAL", "TABLE_PROP_TEST"};

bool IsTableProperty(const std::string& strProperty)
{
    return std::find(std::begin(k_rgpszTableProperties), std::end(k_rgpszTableProperties),
                     strProperty) != std::end(k_rgpszTableProperties);
}

} // namespace

bool CompileContext::HandleStartSchema(const ParamList* pParams)
{
    // A missing or empty list leaves the kind, prefix and header as they are, and still succeeds.
    if (!pParams || pParams->empty())
        return true;

    const std::string& strKind = (*pParams)[0];
    for (const SchemaKindWord& word : k_rgSchemaKindWords)
    {
        if (strKind != word.pszWord)
            continue;
        // For example, "QV" sets kind QV and prefix "VEDOV::", while "Boreal" sets only the kind.
        m_eSchemaKind = word.eKind;
        if (word.pszNamespacePrefix)
            m_strNamespacePrefix = word.pszNamespacePrefix;
    }
    // An unknown kind word is ignored without a message.

    if (pParams->size() >= 2)
        m_strPchHeader = (*pParams)[1];
    // Every path succeeds. A second parameter replaces the precompiled header even after an
    // unknown kind word, and parameters after the second are not read.
    return true;
}

bool CompileContext::HandleStartTable(const ParamList* pParams)
{
    // The first three parameters are read without checking the list's size, so the caller must
    // pass at least three.
    const std::string& strCatalog = (*pParams)[0];
    const std::string& strName = (*pParams)[1];
    const std::string& strProperty = (*pParams)[2];

    // The checks run in this order: catalog, underscore in the name, property, then phase. The
    // first failure reports and returns false before any table state is touched, so the table
    // opened earlier stays as it was.
    if (!IsSchemaCatalog(strCatalog))
    {
        ReportAt("error TW0059: table name \"%s\" has invalid schema catalog \"%s\"\n",
                 strName.c_str(), strCatalog.c_str());
        return false;
    }
    if (strName.find('_') != std::string::npos)
    {
        ReportAt("error TW0012: table name \"%s\" invalid; must not contain an underscore\n",
                 strName.c_str());
        return false;
    }
    if (!IsTableProperty(strProperty))
    {
        // clang-format off
        ReportAt("error TW0010: START_TABLE for \"%s\" expected to have TABLE_PROP_NORMAL or TABLE_PROP_TEST at parameter 3\n",
                 strName.c_str());
        // clang-format on
        return false;
    }
    // Once m_iStatsTableFirst is no longer -1, as after START_TABLE_STATS in the tests, no regular
    // table may follow.
    if (m_iStatsTableFirst != -1)
    {
        ReportAt("error TW0011: regular table encountered after schema table\n");
        return false;
    }

    // Cleared before BeginTable, so that a regular table gets its SetReportingInterval statement.
    // The init lines are emptied so that no statement of the previous table remains.
    m_bStatsTable = false;
    m_tableInitLines.Clear();
    return BeginTable(m_tableInitLines, strCatalog, strName);
}

bool CompileContext::BeginTable(StatementList& statements, const std::string& strCatalog,
                                const std::string& strName)
{
    // Resets all per-table state, and the pending m_strComment becomes this table's comment.
    m_rgchTableName = strName;
    m_bHasVarFields = false;
    m_bHasClusteredIndex = false;
    m_bPartitionIntervalSet = false;
    m_bWipePolicySet = false;
    m_strTableComment = m_strComment;
    m_vecColumns.clear();
    m_vecTableStatics.clear();

    // QV schemas register with AddNewSchema and every other kind with AddNewTableRecordInfo. The
    // prefix goes before the catalog, for example "VEDOV::k_ESchemaCatalogKTR".
    const char* pszAddMethod =
        m_eSchemaKind == k_ESchemaKindQV ? "AddNewSchema" : "AddNewTableRecordInfo";
    statements.Add("// declared at line number ", static_cast<long long>(m_nLine),
                   " in schema file");
    statements.Add("pSchema = schemaFull.", pszAddMethod, "( CSch", strName, "::k_iTable, ",
                   m_strNamespacePrefix, strCatalog, ", \"", strName, "\" );");
    statements.Add("pSchema->EnsureFieldCount( CSch", strName, "::k_iFieldMax );");
    // Statistics tables get no reporting-interval statement.
    if (!m_bStatsTable)
        statements.Add("pSchema->SetReportingInterval( 0 );");
    // BeginTable cannot fail. It appends to statements without clearing them.
    return true;
}
