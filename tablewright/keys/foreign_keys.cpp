// Foreign keys, auto-increment columns, and the legacy key table: a whole table
// of fixed shape declared by one directive.
#include "driver/compile_context.h"
#include "text/ascii.h"

#include <algorithm>

namespace
{

const char* const k_rgpszForeignKeyActions[] = {
    "k_EForeignKeyActionNoAction",
    "k_EForeignKeyActionCascade",
    "k_EForeignKeyActionSetNULL",
};

// Any text that contains an action name passes, so a qualified name does too.
bool ContainsForeignKeyAction(const std::string& strAction)
{
    return std::any_of(std::begin(k_rgpszForeignKeyActions), std::end(k_rgpszForeignKeyActions),
                       [&](const char* pszAction)
                       { return strAction.find(pszAction) != std::string::npos; });
}

// The columns of the legacy key table, declared in this order by the work of the
// named column directive.
using AddFieldOperation = bool (CompileContext::*)(const std::string&, const std::string&,
                                                   const std::string&);
const struct
{
    const char* pszField;
    const char* pszColumn;
    const char* pszThird;
    AddFieldOperation pfnAdd;
} k_rgLegacyKeyColumns[] = {
    {"nKeyHash", "KeyHash", "uint32", &CompileContext::AddIntField},
    {"GID", "GID", "GID_t", &CompileContext::AddIntField},
    {"bUsed", "Used", "bool", &CompileContext::AddIntField},
    {"VarCharKey", "CDKey", "1024", &CompileContext::AddVarCharField},
};

} // namespace

bool CompileContext::HasColumnNamed(const std::string& strName) const
{
    return std::any_of(m_vecColumns.begin(), m_vecColumns.end(),
                       [&](const ColumnDef& column)
                       { return EqualsIgnoreCase(column.strColumnName, strName); });
}

// Parameter 2 is the referencing column by its column name and parameter 5 the
// action on delete; the rest go into the call untested.
bool CompileContext::HandleForeignKeyConstraint(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    if (!HasColumnNamed(params[1]))
    {
        ReportAt("error TW0056: column name \"%s\" not found in table \"%s\" for foreign key\n",
                 params[1].c_str(), m_rgchTableName.c_str());
        return false;
    }
    if (!ContainsForeignKeyAction(params[4]))
    {
        ReportAt("error TW0057: FK Action \"%s\" invalid\n", params[4].c_str());
        return false;
    }
    m_tableInitLines.Add("pSchema->AddFK( \"", params[0], "\", \"", params[1], "\", \"", params[2],
                         "\", \"", params[3], "\", ", params[4], ", ", params[5], " );");
    return true;
}

bool CompileContext::HandleAutoIncrementField(const ParamList* pParams)
{
    const std::string& strField = (*pParams)[0];
    if (!HasFieldNamed(strField))
    {
        // clang-format off
        ReportAt("error TW0044: column name \"%s\" not found in table \"%s\" for AutoIncrementField\n",
                 strField.c_str(), m_rgchTableName.c_str());
        // clang-format on
        return false;
    }
    m_tableInitLines.AddFormat("pSchema->AutoIncrementField( \"%s\" );", strField.c_str());
    return true;
}

// Opens a table in the main catalog, declares its four columns, two indexes and a
// clustered primary key, and ends it as END_TABLE does. The table name is not
// tested: no catalog, underscore or property rule applies here.
bool CompileContext::HandleLegacyGameKeyTable(const ParamList* pParams)
{
    const std::string& strTable = (*pParams)[0];
    if (m_iStatsTableFirst != -1)
    {
        ReportAt("error TW0041: regular table encountered after schema table\n");
        return false;
    }

    // Like every opening of a table, start from an empty statement list: whatever a
    // table left unfinished, or stray directives between tables appended, belongs to
    // no table and must not run against this one's registration.
    m_tableInitLines.Clear();
    if (!BeginTable(m_tableInitLines, "k_ESchemaCatalogMain", strTable))
        return false;

    for (const auto& column : k_rgLegacyKeyColumns)
    {
        if (!(this->*column.pfnAdd)(column.pszField, column.pszColumn, column.pszThird))
            return false;
    }
    return EmitIndexField("HashKeyIndex", "nKeyHash", "IndexField", false) &&
           EmitIndexField("UsedIndex", "bUsed", "IndexField", false) &&
           EmitPrimaryKey("GID", 100, true, false) && FinishTable();
}
