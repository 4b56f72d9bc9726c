// Rendering of the schema model as a T-SQL script.
#include "model/internal.h"
#include "sql/object_form.h"
#include "sql/parts.h"
#include "sql/text.h"
#include "tablewright_runtime/tsql.h"

#include <algorithm>

namespace VEDOV
{

namespace
{

// The length of the prefix that every catalog enumerator's name has and a database's
// name drops.
const size_t k_cchCatalogPrefix = sizeof("k_ESchemaCatalog") - 1;

// The table with its primary key, then its indexes and properties, as one batch:
// the text an upgrade that creates the table writes.
std::string RenderTable(const CSchemaFull& schemaFull, const CSchema& table)
{
    // The GO closes the batch, so each table with its indexes and properties runs apart from the
    // next.
    return CreateTableText(TakeTable(schemaFull, table)) + "GO\n\n";
}

std::string RenderForeignKeys(const CSchemaFull& schemaFull,
                              const std::vector<const CSchema*>& vecTables)
{
    // Foreign keys are rendered after every table of the catalog, so a key may reference a table
    // that comes later in the list; with no keys the result is empty and carries no GO.
    std::string strBatch;
    for (const CSchema* pTable : vecTables)
    {
        for (const ForeignKeyInfo& fk : pTable->GetForeignKeys())
        {
            strBatch += SqlAddForeignKey(schemaFull, *pTable, fk);
        }
    }
    return strBatch.empty() ? strBatch : strBatch + "GO\n\n";
}

std::string RenderFullText(const CSchemaFull& schemaFull, ESchemaCatalog eCatalog,
                           const std::vector<const CSchema*>& vecTables)
{
    // Catalogs come first in the batch because each full-text index names its catalog; only
    // catalogs registered for eCatalog are created here.
    std::string strBatch;
    for (const FullTextCatalogInfo& catalog : schemaFull.GetFullTextCatalogs())
    {
        if (catalog.eCatalog == eCatalog)
        {
            strBatch += SqlCreateFullTextCatalog(catalog);
        }
    }
    for (const CSchema* pTable : vecTables)
    {
        strBatch += pTable->GetFullTextIndex() ? SqlCreateFullTextIndex(schemaFull, *pTable) : "";
    }
    return strBatch.empty() ? strBatch : strBatch + "GO\n\n";
}

std::string RenderCatalog(const CSchemaFull& schemaFull, ESchemaCatalog eCatalog)
{
    // Tables keep their order from GetTables, filtered to this catalog.
    std::vector<const CSchema*> vecTables;
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        if (pTable->GetCatalog() == eCatalog)
        {
            vecTables.push_back(pTable.get());
        }
    }
    // Tables left out of the schema appear only as -- notes, followed by one blank line when there
    // are any.
    std::string strIgnored;
    for (const IgnoredTableInfo& ignored : schemaFull.GetIgnoredTables())
    {
        if (ignored.eCatalog == eCatalog)
        {
            strIgnored += "-- not managed by this schema: " + QualifiedName(ignored.strName) + "\n";
        }
    }
    std::string strTypes;
    std::string strCode;
    // User-defined types are gathered apart from procedures and triggers: types are written before
    // every table, code objects after tables, keys and full-text. Each object is its own batch.
    for (const SqlObjectInfo& object : schemaFull.GetSqlObjects())
    {
        if (object.eCatalog == eCatalog)
        {
            (object.eKind == k_ESqlObjectUDT ? strTypes : strCode) +=
                SqlCreateCodeObject(schemaFull, object) + "GO\n\n";
        }
    }
    std::string strBody = strIgnored.empty() ? strIgnored : strIgnored + "\n";
    strBody += strTypes;
    for (const CSchema* pTable : vecTables)
    {
        strBody += RenderTable(schemaFull, *pTable);
    }
    strBody += RenderForeignKeys(schemaFull, vecTables);
    // Full-text parts are written only when the schema set reports BFTSEnabled.
    strBody += schemaFull.BFTSEnabled() ? RenderFullText(schemaFull, eCatalog, vecTables) : "";
    strBody += strCode;
    // A catalog with nothing to write yields no text at all, not even its USE batch.
    if (strBody.empty())
    {
        return strBody;
    }
    return UseDatabaseText(DatabaseName(eCatalog)) + strBody;
}

// The session settings that indexes on computed columns and filtered indexes need
// and that procedures and triggers keep from their creation.
const char k_szScriptSettings[] = "SET ANSI_NULLS ON;\nSET QUOTED_IDENTIFIER ON;\nGO\n\n";

} // namespace

std::string DatabaseName(ESchemaCatalog eCatalog)
{
    // Drops the first 16 characters, the length of "k_ESchemaCatalog" (sizeof counts the
    // terminating NUL, hence the - 1), from the catalog's name.
    return std::string(PchCatalogName(eCatalog)).substr(k_cchCatalogPrefix);
}

std::string QualifiedName(const std::string& strName)
{
    return "[dbo]." + QuoteIdentifier(strName);
}

std::string UseDatabaseText(const std::string& strDatabase, const std::string& strAlso)
{
    const std::string strMessage =
        "database " + QuoteIdentifier(strDatabase) + " does not exist; no further batch runs";
    // When the database is missing, strAlso runs first, then RAISERROR at severity 16 and SET
    // NOEXEC ON, so later batches are compiled but not executed; otherwise USE switches to the
    // database in its own batch.
    return "IF DB_ID(" + QuoteString(strDatabase) + ") IS NULL BEGIN " + strAlso + "RAISERROR(" +
           QuoteString(strMessage) + ", 16, 1); SET NOEXEC ON; END\nGO\n" + "USE " +
           QuoteIdentifier(strDatabase) + ";\nGO\n\n";
}

std::string PrimaryKeyName(const CSchema& table)
{
    // The same name that TakeIndex gives every primary key.
    return "PK_" + table.GetName();
}

bool BColumnNullable(const CSchema& table, int iField)
{
    const std::vector<ForeignKeyInfo>& vecKeys = table.GetForeignKeys();
    // A column is nullable only when some foreign key on it sets NULL on delete or on update;
    // every other column is NOT NULL. Example: a key on field 3 with ON DELETE SET NULL makes
    // field 3 nullable.
    return std::any_of(vecKeys.begin(), vecKeys.end(),
                       [iField](const ForeignKeyInfo& fk)
                       {
                           return fk.iField == iField &&
                                  (fk.eOnDelete == k_EForeignKeyActionSetNULL ||
                                   fk.eOnUpdate == k_EForeignKeyActionSetNULL);
                       });
}

// Every piece is the text of the object's snapshot form, which the upgrade
// script writes as well.
std::string SqlColumnDefinition(const CSchema& table, int iField)
{
    return ColumnDefinitionText(TakeColumn(table, iField));
}

std::string SqlCreateTable(const CSchema& table)
{
    // Only the name, columns and primary key are filled in; unlike TakeTable, this shape carries
    // no catalog, indexes, foreign keys, properties, options or full-text index.
    SnapshotTable shape;
    shape.strName = table.GetName();
    for (std::size_t i = 0; i < table.GetFields().size(); ++i)
    {
        shape.vecColumns.push_back(TakeColumn(table, static_cast<int>(i)));
    }
    if (const IndexInfo* pKey = table.GetPrimaryKey())
    {
        shape.primaryKey = TakeIndex(table, *pKey);
    }
    return CreateTableStatementText(shape);
}

std::string SqlAddTableProperty(const CSchema& table, const std::string& strProperty)
{
    return AddPropertyText(table.GetName(), strProperty);
}

std::string SqlCreateFullTextCatalog(const FullTextCatalogInfo& catalog)
{
    return CreateFullTextCatalogText({catalog.eCatalog, catalog.strName, catalog.bDefault, 0});
}

std::string SqlCreateFullTextIndex(const CSchemaFull& schemaFull, const CSchema& table)
{
    // Expects the table to have a full-text index and a primary key, and its catalog to be found
    // in the table's catalog; all three are dereferenced directly. The primary key's snapshot form
    // goes to the index text.
    const FullTextIndexInfo& index = *table.GetFullTextIndex();
    SnapshotFullTextIndex fullText;
    fullText.strCatalog =
        schemaFull.FindFullTextCatalog(table.GetCatalog(), index.strCatalog)->strName;
    for (const int iField : index.vecFields)
    {
        fullText.vecColumns.push_back(
            table.GetFields()[static_cast<std::size_t>(iField)].strColumnName);
    }
    return CreateFullTextIndexText(table.GetName(), TakeIndex(table, *table.GetPrimaryKey()),
                                   fullText);
}

std::string SqlPrimaryKeyConstraint(const CSchema& table, const IndexInfo& key)
{
    return PrimaryKeyConstraintText(TakeIndex(table, key), {});
}

std::string SqlCreateIndex(const CSchema& table, const IndexInfo& index)
{
    return CreateIndexText(table.GetName(), TakeIndex(table, index), {});
}

std::string SqlAddForeignKey(const CSchemaFull& schemaFull, const CSchema& table,
                             const ForeignKeyInfo& fk)
{
    const SnapshotForeignKey key = TakeForeignKey(schemaFull, table, fk);
    return AddForeignKeyText(table.GetName(), key, key.strReferencedTable, false);
}

std::string SqlCreateCodeObject(const CSchemaFull& schemaFull, const SqlObjectInfo& object)
{
    return CreateCodeText(TakeCode(schemaFull, object), false);
}

std::string QuoteIdentifier(const std::string& strName)
{
    // Brackets the name and doubles each ], so a]b becomes [a]]b].
    std::string strQuoted = "[";
    for (const char ch : strName)
    {
        strQuoted += ch == ']' ? "]]" : std::string(1, ch);
    }
    return strQuoted + "]";
}

std::string QuoteString(const std::string& strText)
{
    // Makes an N-prefixed Unicode literal with each quote doubled: it's becomes N'it''s'.
    std::string strQuoted = "N'";
    for (const char ch : strText)
    {
        strQuoted += ch == '\'' ? "''" : std::string(1, ch);
    }
    return strQuoted + "'";
}

std::string RenderTSql(const CSchemaFull& schemaFull)
{
    // Rendering requires a finished schema set; otherwise Fail is called with the reason.
    if (!schemaFull.BFinished())
    {
        Fail("the schema set must finish FinishInit before it is rendered");
    }
    // The SET batch is written once, ahead of the first catalog's USE batch, and holds for the
    // rest of the session.
    std::string strScript = k_szScriptSettings;
    // Walks catalogs by enumerator value from k_ESchemaCatalogMain through
    // k_ESchemaCatalogPaymentData inclusive; a catalog with nothing registered adds nothing.
    for (int iCatalog = k_ESchemaCatalogMain; iCatalog <= k_ESchemaCatalogPaymentData; ++iCatalog)
    {
        strScript += RenderCatalog(schemaFull, static_cast<ESchemaCatalog>(iCatalog));
    }
    return strScript;
}

} // namespace VEDOV
