// Taking the snapshot of a finished schema set, and comparing snapshots.
#include "model/internal.h"
#include "sql/object_form.h"
#include "sql/parts.h"
#include "tablewright_runtime/snapshot.h"

#include <tuple>

namespace VEDOV
{

namespace
{

// Builds a tuple of const references without copying the members. Tuple == compares them left to
// right and stops at the first difference, so each operator== below covers exactly the members it
// lists.
template <typename... T>
auto Tie(const T&... values)
{
    return std::tie(values...);
}

} // namespace

SnapshotError::SnapshotError(int nLine, const std::string& strProblem)
    : SchemaError("line " + std::to_string(nLine) + ": " + strProblem), m_nLine(nLine),
      m_strProblem(strProblem)
{
}

// A linear scan that matches the catalog exactly and the name case-insensitively, returning the
// first match in vector order. It returns nullptr if nothing matches. The pointer points into
// vecTables and is valid only while that vector is unchanged.
const SnapshotTable* SchemaSnapshot::FindTable(ESchemaCatalog eCatalog,
                                               const std::string& strName) const
{
    for (const SnapshotTable& table : vecTables)
    {
        if (table.eCatalog == eCatalog && BEqualsNoCase(table.strName, strName))
        {
            return &table;
        }
    }
    return nullptr;
}

bool operator==(const SnapshotColumn& a, const SnapshotColumn& b)
{
    // Every listed member counts, so the same column with a different cchDeclared or stats text is
    // unequal.
    return Tie(a.strName, a.strSqlType, a.bNullable, a.bIdentity, a.strMemberType, a.strStats,
               a.cchDeclared) == Tie(b.strName, b.strSqlType, b.bNullable, b.bIdentity,
                                     b.strMemberType, b.strStats, b.cchDeclared);
}

bool operator==(const SnapshotIndex& a, const SnapshotIndex& b)
{
    // Key and included columns are compared as ordered vectors, so the same columns in another
    // order make the indexes unequal.
    return Tie(a.strName, a.bUnique, a.bClustered, a.nFillFactor, a.strCompression, a.vecKeyColumns,
               a.vecIncludedColumns) == Tie(b.strName, b.bUnique, b.bClustered, b.nFillFactor,
                                            b.strCompression, b.vecKeyColumns,
                                            b.vecIncludedColumns);
}

bool operator==(const SnapshotForeignKey& a, const SnapshotForeignKey& b)
{
    return Tie(a.strName, a.strColumn, a.strReferencedTable, a.strReferencedColumn, a.strOnDelete,
               a.strOnUpdate) == Tie(b.strName, b.strColumn, b.strReferencedTable,
                                     b.strReferencedColumn, b.strOnDelete, b.strOnUpdate);
}

bool operator==(const SnapshotFullTextIndex& a, const SnapshotFullTextIndex& b)
{
    return Tie(a.strCatalog, a.vecColumns) == Tie(b.strCatalog, b.vecColumns);
}

bool operator==(const SnapshotProperty& a, const SnapshotProperty& b)
{
    return a.strName == b.strName;
}

bool operator==(const SnapshotTable& a, const SnapshotTable& b)
{
    // Options are compared as an ordered vector of pairs. The optional primary key and full-text
    // index are equal when both are empty or both hold equal values.
    return Tie(a.eCatalog, a.strName, a.vecColumns, a.primaryKey, a.vecIndexes, a.vecForeignKeys,
               a.vecProperties, a.fullTextIndex, a.vecOptions) ==
           Tie(b.eCatalog, b.strName, b.vecColumns, b.primaryKey, b.vecIndexes, b.vecForeignKeys,
               b.vecProperties, b.fullTextIndex, b.vecOptions);
}

bool operator==(const SnapshotFullTextCatalog& a, const SnapshotFullTextCatalog& b)
{
    return Tie(a.eCatalog, a.strName, a.bDefault) == Tie(b.eCatalog, b.strName, b.bDefault);
}

bool operator==(const SnapshotCode& a, const SnapshotCode& b)
{
    return Tie(a.eKind, a.eCatalog, a.strName, a.strTable, a.strEvent, a.strText) ==
           Tie(b.eKind, b.eCatalog, b.strName, b.strTable, b.strEvent, b.strText);
}

bool operator==(const SnapshotForeignObject& a, const SnapshotForeignObject& b)
{
    return Tie(a.eCatalog, a.strTable, a.strKind, a.strName) ==
           Tie(b.eCatalog, b.strTable, b.strKind, b.strName);
}

bool operator==(const SchemaSnapshot& a, const SchemaSnapshot& b)
{
    // The format number is compared too, so identical content under different formats is unequal.
    // vecUnowned also counts.
    return Tie(a.nFormat, a.bFTSEnabled, a.vecIgnoredTables, a.vecFullTextCatalogs, a.vecTables,
               a.vecCode, a.vecUnowned) == Tie(b.nFormat, b.bFTSEnabled, b.vecIgnoredTables,
                                               b.vecFullTextCatalogs, b.vecTables, b.vecCode,
                                               b.vecUnowned);
}

std::string CatalogDatabaseName(ESchemaCatalog eCatalog)
{
    return DatabaseName(eCatalog);
}

// Fails unless the schema set reports BFinished.
SchemaSnapshot TakeSnapshot(const CSchemaFull& schemaFull)
{
    if (!schemaFull.BFinished())
    {
        Fail("the schema set must finish FinishInit before a snapshot is taken");
    }
    SchemaSnapshot snapshot;
    snapshot.bFTSEnabled = schemaFull.BFTSEnabled();
    for (const IgnoredTableInfo& ignored : schemaFull.GetIgnoredTables())
    {
        // Each ignored table is recorded with an empty table and the kind "table".
        snapshot.vecIgnoredTables.push_back({ignored.eCatalog, "", "table", ignored.strName, 0});
    }
    for (const FullTextCatalogInfo& catalog : schemaFull.GetFullTextCatalogs())
    {
        snapshot.vecFullTextCatalogs.push_back(
            {catalog.eCatalog, catalog.strName, catalog.bDefault, 0});
    }
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        // Tables and code objects are recorded in the order schemaFull lists them. vecUnowned is
        // not filled here.
        snapshot.vecTables.push_back(TakeTable(schemaFull, *pTable));
    }
    for (const SqlObjectInfo& object : schemaFull.GetSqlObjects())
    {
        snapshot.vecCode.push_back(TakeCode(schemaFull, object));
    }
    return snapshot;
}

} // namespace VEDOV
