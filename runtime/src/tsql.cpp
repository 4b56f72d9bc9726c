// Rendering of the schema model as a T-SQL script.
#include "tablewright_runtime/tsql.h"
#include "internal.h"
#include "sql_body.h"
#include "tsql_parts.h"

#include <algorithm>

namespace VEDOV
{

namespace
{

// Where the length in a column type comes from.
enum ESqlLength
{
    // The type is written without a length. pchType is the whole type text and may already end in
    // (MAX).
    k_ESqlLengthNone,
    // The length is the field's cubField, and the type is always fixed-size.
    k_ESqlLengthFieldSize,
    k_ESqlLengthMaxLength, // beyond cchInlineMax the type is written with (MAX)
};

// Holds one row per model type. SqlColumnTypeOf builds the column's type text and sizes from the
// row that matches the field's type.
struct SqlTypeRow
{
    EType eType;
    const char* pchType;
    ESqlFamily eFamily;
    ESqlLength eLength;
    // This is read only for k_ESqlLengthMaxLength rows: a cchMaxLength above it is written as
    // (MAX). It is 0 in every other row.
    int cchInlineMax;
    // A value of 0 (Text, Image, Variant) makes SqlColumnTypeOf mark the type as not fixed.
    uint32 cubValue; // bytes of a value of a type without a length; bytes per character
};

// Unsigned types (RTime32 too) get the smallest type that holds every value of
// their member; UINT64 has none and is stored as the 64 bits of a BIGINT.
const SqlTypeRow k_rgSqlTypes[] = {
    {k_ETypeBOOL, "BIT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 1},
    {k_ETypeINT8, "SMALLINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 2},
    {k_ETypeUINT8, "TINYINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 1},
    {k_ETypeINT16, "SMALLINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 2},
    {k_ETypeUINT16, "INT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 4},
    {k_ETypeINT32, "INT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 4},
    {k_ETypeUINT32, "BIGINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeINT64, "BIGINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeUINT64, "BIGINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeRTime32, "BIGINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeFloat, "REAL", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 4},
    {k_ETypeDouble, "FLOAT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeBinary, "BINARY", k_ESqlFamilyBinary, k_ESqlLengthFieldSize, 0, 1},
    {k_ETypeString, "CHAR", k_ESqlFamilyCharacter, k_ESqlLengthFieldSize, 0, 1},
    {k_ETypeVarBinary, "VARBINARY", k_ESqlFamilyBinary, k_ESqlLengthMaxLength, 8000, 1},
    {k_ETypeVarChar, "VARCHAR", k_ESqlFamilyCharacter, k_ESqlLengthMaxLength, 8000, 1},
    {k_ETypeNVarChar, "NVARCHAR", k_ESqlFamilyCharacter, k_ESqlLengthMaxLength, 4000, 2},
    {k_ETypeRowVersion, "ROWVERSION", k_ESqlFamilyRowVersion, k_ESqlLengthNone, 0, 8},
    {k_ETypeText, "VARCHAR(MAX)", k_ESqlFamilyCharacter, k_ESqlLengthNone, 0, 0},
    {k_ETypeImage, "VARBINARY(MAX)", k_ESqlFamilyBinary, k_ESqlLengthNone, 0, 0},
    {k_ETypeVariant, "SQL_VARIANT", k_ESqlFamilyVariant, k_ESqlLengthNone, 0, 0},
};

// The largest value of an SQL_VARIANT.
const uint32 k_cubVariantMax = 8016;

// Indexed directly by a foreign key's eOnDelete and eOnUpdate values, so the words have to follow
// the order of the model enumeration's values.
const char* const k_rgpchForeignKeyActions[] = {"NO ACTION", "CASCADE", "SET NULL"};
// Indexed by an index's eCompression value.
const char* const k_rgpchCompressions[] = {"NONE", "ROW", "PAGE"};
// Indexed by a trigger's eTriggerType value.
const char* const k_rgpchTriggerEvents[] = {
    "AFTER INSERT",      "AFTER UPDATE",      "AFTER DELETE",
    "INSTEAD OF INSERT", "INSTEAD OF UPDATE", "INSTEAD OF DELETE",
};

// DatabaseName drops as many leading characters as this prefix has from the catalog's enumerator
// name.
const char k_szCatalogPrefix[] = "k_ESchemaCatalog";

// Searches the table from the top, and the first row with the field's type is used. A type with no
// row goes to Fail with the column name and the type's number.
const SqlTypeRow& SqlTypeRowOf(const FieldInfo& field)
{
    for (const SqlTypeRow& row : k_rgSqlTypes)
    {
        if (row.eType == field.eType)
        {
            return row;
        }
    }
    Fail("column \"%s\" has type %d, which has no SQL type", field.strColumnName.c_str(),
         static_cast<int>(field.eType));
}

// Turns field indices into quoted column names through the table's field list, keeping the given
// order. {2, 0} gives the third column's name, then the first's.
std::string ColumnList(const CSchema& table, const std::vector<int>& vecFields)
{
    std::string strList;
    for (const int iField : vecFields)
    {
        // A separator goes before every name but the first.
        strList += strList.empty() ? "" : ", ";
        strList +=
            QuoteIdentifier(table.GetFields()[static_cast<std::size_t>(iField)].strColumnName);
    }
    return strList;
}

// Builds the WITH clause from the model's enumeration, turning compression into a word through
// k_rgpchCompressions. With no fill factor and page compression, this gives " WITH
// (DATA_COMPRESSION = PAGE)".
std::string IndexOptions(const IndexInfo& index)
{
    std::string strOptions;
    if (index.nFillFactor > 0)
    {
        strOptions += "FILLFACTOR = " + std::to_string(index.nFillFactor);
    }
    if (index.eCompression != k_ECompressionTypeNone)
    {
        // The comma is written only when a FILLFACTOR option came before.
        strOptions += strOptions.empty() ? "" : ", ";
        strOptions += std::string("DATA_COMPRESSION = ") + k_rgpchCompressions[index.eCompression];
    }
    return strOptions.empty() ? strOptions : " WITH (" + strOptions + ")";
}

// The table with its primary key, then its indexes and properties, as one batch.
// A clustered index comes first: created after the nonclustered ones, it would
// rebuild them.
std::string RenderTable(const CSchema& table)
{
    std::string strBatch = SqlCreateTable(table);
    // Makes two passes over the indexes, first writing the clustered ones, then the nonclustered
    // ones.
    for (const bool bClustered : {true, false})
    {
        for (const IndexInfo& index : table.GetIndexes())
        {
            // Indexes flagged as the primary key are skipped here, since SqlCreateTable writes the
            // table's primary key as a constraint inside CREATE TABLE.
            strBatch += !index.bPrimaryKey && index.bClustered == bClustered
                            ? SqlCreateIndex(table, index)
                            : "";
        }
    }
    for (const std::string& strProperty : table.GetOptions().vecProperties)
    {
        strBatch += SqlAddTableProperty(table, strProperty);
    }
    // GO closes the batch, so each table, its indexes and its properties run as one batch.
    return strBatch + "GO\n\n";
}

// RenderCatalog calls this only after every table of the catalog has been written, so a key that
// references a table appearing later in the list still finds that table.
std::string RenderForeignKeys(const CSchemaFull& schemaFull,
                              const std::vector<const CSchema*>& vecTables)
{
    std::string strBatch;
    for (const CSchema* pTable : vecTables)
    {
        for (const ForeignKeyInfo& fk : pTable->GetForeignKeys())
        {
            strBatch += SqlAddForeignKey(schemaFull, *pTable, fk);
        }
    }
    // Nothing is written, not even GO, when the catalog's tables have no foreign keys, so no empty
    // batch appears.
    return strBatch.empty() ? strBatch : strBatch + "GO\n\n";
}

std::string RenderFullText(const CSchemaFull& schemaFull, ESchemaCatalog eCatalog,
                           const std::vector<const CSchema*>& vecTables)
{
    std::string strBatch;
    // The catalog's full-text catalogs are created first, because each full-text index names its
    // catalog in its ON clause.
    for (const FullTextCatalogInfo& catalog : schemaFull.GetFullTextCatalogs())
    {
        if (catalog.eCatalog == eCatalog)
        {
            strBatch += SqlCreateFullTextCatalog(catalog);
        }
    }
    for (const CSchema* pTable : vecTables)
    {
        // Only tables that have a full-text index add a statement.
        strBatch += pTable->GetFullTextIndex() ? SqlCreateFullTextIndex(schemaFull, *pTable) : "";
    }
    return strBatch.empty() ? strBatch : strBatch + "GO\n\n";
}

// Writes one catalog's part of the script in this order: notes on ignored tables, types, tables
// with their indexes, foreign keys, full text (only when BFTSEnabled), then triggers and
// procedures, so a trigger's table exists before the trigger is created.
std::string RenderCatalog(const CSchemaFull& schemaFull, ESchemaCatalog eCatalog)
{
    std::vector<const CSchema*> vecTables;
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        if (pTable->GetCatalog() == eCatalog)
        {
            vecTables.push_back(pTable.get());
        }
    }
    // Tables this schema does not manage appear only as SQL comment lines, which the engine does
    // not run.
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
    for (const SqlObjectInfo& object : schemaFull.GetSqlObjects())
    {
        // Types are collected apart from triggers and procedures so they can be written before the
        // tables. Each code object gets its own batch, ended by GO.
        if (object.eCatalog == eCatalog)
        {
            (object.eKind == k_ESqlObjectUDT ? strTypes : strCode) +=
                SqlCreateCodeObject(schemaFull, object) + "GO\n\n";
        }
    }
    // A blank line separates the notes from what follows, but only when there are notes.
    std::string strBody = strIgnored.empty() ? strIgnored : strIgnored + "\n";
    strBody += strTypes;
    for (const CSchema* pTable : vecTables)
    {
        strBody += RenderTable(*pTable);
    }
    strBody += RenderForeignKeys(schemaFull, vecTables);
    strBody += schemaFull.BFTSEnabled() ? RenderFullText(schemaFull, eCatalog, vecTables) : "";
    strBody += strCode;
    // A catalog with nothing to write gives "", with no USE statement, so RenderTSql leaves it out
    // entirely.
    if (strBody.empty())
    {
        return strBody;
    }
    // The part switches to the catalog's database before anything else, in a batch of its own.
    return "USE " + QuoteIdentifier(DatabaseName(eCatalog)) + ";\nGO\n\n" + strBody;
}

// The session settings that indexes on computed columns and filtered indexes need
// and that procedures and triggers keep from their creation.
const char k_szScriptSettings[] = "SET ANSI_NULLS ON;\nSET QUOTED_IDENTIFIER ON;\nGO\n\n";

} // namespace

// Takes the row for the field's type and fills in the text and byte sizes according to the row's
// length rule.
SqlColumnType SqlColumnTypeOf(const FieldInfo& field)
{
    const SqlTypeRow& row = SqlTypeRowOf(field);
    SqlColumnType type;
    type.eFamily = row.eFamily;
    // bBit is set only for BOOL, even though other types share its family.
    type.bBit = row.eType == k_ETypeBOOL;
    switch (row.eLength)
    {
    case k_ESqlLengthNone:
        type.strType = row.pchType;
        // Types without a length are fixed exactly when the row has a byte count. INT gives 4
        // bytes, while Text, Image and Variant are not fixed.
        type.bFixed = row.cubValue > 0;
        type.cubFixed = row.cubValue;
        // Only Text and Image count as large objects here.
        type.bLargeObject = row.eType == k_ETypeText || row.eType == k_ETypeImage;
        // A variant's largest value is k_cubVariantMax. Every other type uses the row's byte
        // count, which is 0 for Text and Image.
        type.cubMax = row.eType == k_ETypeVariant ? k_cubVariantMax : row.cubValue;
        break;
    case k_ESqlLengthFieldSize:
        // For a String field with cubField 10, this gives "CHAR(10)" with cubFixed and cubMax both
        // 10, from 10 characters at 1 byte each.
        type.strType = std::string(row.pchType) + "(" + std::to_string(field.cubField) + ")";
        type.bFixed = true;
        type.cubFixed = field.cubField * row.cubValue;
        type.cubMax = type.cubFixed;
        break;
    case k_ESqlLengthMaxLength:
        // For NVARCHAR, a cchMaxLength of 4000 gives "NVARCHAR(4000)" with cubMax 8000. A
        // cchMaxLength of 4001 gives "NVARCHAR(MAX)" with cubMax 0.
        type.bLargeObject = field.cchMaxLength > row.cchInlineMax;
        type.strType =
            std::string(row.pchType) + "(" +
            (type.bLargeObject ? std::string("MAX") : std::to_string(field.cchMaxLength)) + ")";
        type.cubMax =
            type.bLargeObject ? 0 : static_cast<uint32>(field.cchMaxLength) * row.cubValue;
        break;
    }
    return type;
}

std::string SqlTypeOf(const FieldInfo& field)
{
    return SqlColumnTypeOf(field).strType;
}

std::string DatabaseName(ESchemaCatalog eCatalog)
{
    // sizeof counts the terminating NUL, hence the minus one. For a name "k_ESchemaCatalogMain",
    // this gives "Main".
    return std::string(PchCatalogName(eCatalog)).substr(sizeof(k_szCatalogPrefix) - 1);
}

std::string QualifiedName(const std::string& strName)
{
    // Every object goes in the dbo schema, and only the name is bracket-quoted.
    return "[dbo]." + QuoteIdentifier(strName);
}

std::string PrimaryKeyName(const CSchema& table)
{
    // Returns the name unquoted; callers quote it. The primary key constraint and the full-text
    // KEY INDEX both use this name, so they agree.
    return "PK_" + table.GetName();
}

// A column is NULL exactly when some foreign key on that field sets it to NULL on delete or on
// update, since SET NULL needs a nullable column. Every other column is NOT NULL.
bool BColumnNullable(const CSchema& table, int iField)
{
    const std::vector<ForeignKeyInfo>& vecKeys = table.GetForeignKeys();
    return std::any_of(vecKeys.begin(), vecKeys.end(),
                       [iField](const ForeignKeyInfo& fk)
                       {
                           return fk.iField == iField &&
                                  (fk.eOnDelete == k_EForeignKeyActionSetNULL ||
                                   fk.eOnUpdate == k_EForeignKeyActionSetNULL);
                       });
}

std::string SqlColumnDefinition(const CSchema& table, int iField)
{
    const FieldInfo& field = table.GetFields()[static_cast<std::size_t>(iField)];
    // The identity comes from bAutoIncrement and always uses seed and increment 1, 1.
    return QuoteIdentifier(field.strColumnName) + " " + SqlTypeOf(field) +
           (field.bAutoIncrement ? " IDENTITY(1, 1)" : "") +
           (BColumnNullable(table, iField) ? " NULL" : " NOT NULL");
}

std::string SqlCreateTable(const CSchema& table)
{
    std::vector<std::string> vecLines;
    for (std::size_t i = 0; i < table.GetFields().size(); ++i)
    {
        vecLines.push_back("    " + SqlColumnDefinition(table, static_cast<int>(i)));
    }
    // The primary key, when there is one, becomes the last line of the table's definition.
    if (const IndexInfo* pKey = table.GetPrimaryKey())
    {
        vecLines.push_back("    " + SqlPrimaryKeyConstraint(table, *pKey));
    }
    std::string strStatement = "CREATE TABLE " + QualifiedName(table.GetName()) + "\n(\n";
    for (std::size_t i = 0; i < vecLines.size(); ++i)
    {
        // Every line but the last ends with a comma, so the closing ");" follows a clean last
        // line.
        strStatement += vecLines[i] + (i + 1 < vecLines.size() ? ",\n" : "\n");
    }
    return strStatement + ");\n";
}

std::string SqlAddTableProperty(const CSchema& table, const std::string& strProperty)
{
    // The value is always the empty N''. Both names are quoted with QuoteString.
    return "EXEC sys.sp_addextendedproperty @name = " + QuoteString(strProperty) +
           ", @value = N'', @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = "
           "N'TABLE', @level1name = " +
           QuoteString(table.GetName()) + ";\n";
}

std::string SqlCreateFullTextCatalog(const FullTextCatalogInfo& catalog)
{
    // AS DEFAULT is written only for the catalog flagged as the default.
    return "CREATE FULLTEXT CATALOG " + QuoteIdentifier(catalog.strName) +
           (catalog.bDefault ? " AS DEFAULT" : "") + ";\n";
}

std::string SqlCreateFullTextIndex(const CSchemaFull& schemaFull, const CSchema& table)
{
    // The KEY INDEX is always the table's PrimaryKeyName. The catalog is looked up within the
    // table's own catalog, and the name written is that of the catalog found.
    const FullTextIndexInfo& index = *table.GetFullTextIndex();
    return "CREATE FULLTEXT INDEX ON " + QualifiedName(table.GetName()) + " (" +
           ColumnList(table, index.vecFields) + ") KEY INDEX " +
           QuoteIdentifier(PrimaryKeyName(table)) + " ON " +
           QuoteIdentifier(
               schemaFull.FindFullTextCatalog(table.GetCatalog(), index.strCatalog)->strName) +
           ";\n";
}

std::string SqlPrimaryKeyConstraint(const CSchema& table, const IndexInfo& key)
{
    // The constraint is named by PrimaryKeyName rather than by any name stored on the index, and
    // it uses the same options rule as an index.
    return "CONSTRAINT " + QuoteIdentifier(PrimaryKeyName(table)) + " PRIMARY KEY " +
           (key.bClustered ? "CLUSTERED" : "NONCLUSTERED") + " (" +
           ColumnList(table, key.vecKeyFields) + ")" + IndexOptions(key);
}

// A clustered index holds every column of the table, and the engine accepts
// included columns on nonclustered indexes only: a clustered index is written
// without them.
std::string SqlCreateIndex(const CSchema& table, const IndexInfo& index)
{
    std::string strIncluded;
    // An INCLUDE clause is written only for a nonclustered index with at least one included field.
    if (!index.bClustered && !index.vecIncludedFields.empty())
    {
        strIncluded = " INCLUDE (" + ColumnList(table, index.vecIncludedFields) + ")";
    }
    return std::string("CREATE ") + (index.bUnique ? "UNIQUE " : "") +
           (index.bClustered ? "CLUSTERED" : "NONCLUSTERED") + " INDEX " +
           QuoteIdentifier(index.strName) + " ON " + QualifiedName(table.GetName()) + " (" +
           ColumnList(table, index.vecKeyFields) + ")" + strIncluded + IndexOptions(index) + ";\n";
}

std::string SqlAddForeignKey(const CSchemaFull& schemaFull, const CSchema& table,
                             const ForeignKeyInfo& fk)
{
    // The referenced table is looked up only in the referencing table's catalog. Its column is
    // found by name and then written through ColumnList as a one-element list, as is the
    // referencing field.
    const CSchema& referenced = *schemaFull.FindTable(table.GetCatalog(), fk.strReferencedTable);
    const int iReferenced = referenced.FindColumn(fk.strReferencedColumn);
    // No WITH CHECK is written here. The actions become words through k_rgpchForeignKeyActions.
    return "ALTER TABLE " + QualifiedName(table.GetName()) + " ADD CONSTRAINT " +
           QuoteIdentifier(fk.strName) + " FOREIGN KEY (" + ColumnList(table, {fk.iField}) +
           ") REFERENCES " + QualifiedName(referenced.GetName()) + " (" +
           ColumnList(referenced, {iReferenced}) + ") ON DELETE " +
           k_rgpchForeignKeyActions[fk.eOnDelete] + " ON UPDATE " +
           k_rgpchForeignKeyActions[fk.eOnUpdate] + ";\n";
}

// A trigger's or procedure's text is what follows its head: AS and the
// statements, or (a procedure's) parameters, AS and the statements; AS is written
// where the text does not begin with it. A type's text is what follows its name
// (FROM and a base type, or AS TABLE and the columns).
std::string SqlCreateCodeObject(const CSchemaFull& schemaFull, const SqlObjectInfo& object)
{
    std::string strHead;
    switch (object.eKind)
    {
    case k_ESqlObjectTrigger:
        // The table written after ON is the name of the table FindTable returns in the object's
        // catalog. The event comes from k_rgpchTriggerEvents by eTriggerType.
        strHead = "CREATE TRIGGER " + QualifiedName(object.strName) + " ON " +
                  QualifiedName(schemaFull.FindTable(object.eCatalog, object.strTable)->GetName()) +
                  " " + k_rgpchTriggerEvents[object.eTriggerType] + "\n";
        break;
    case k_ESqlObjectProcedure:
        strHead = "CREATE PROCEDURE " + QualifiedName(object.strName) + "\n";
        break;
    case k_ESqlObjectUDT:
        strHead = "CREATE TYPE " + QualifiedName(object.strName) + "\n";
        break;
    }
    // AS is added for triggers and procedures unless BBodySuppliesAs finds it in the text. Types
    // never get AS.
    if (object.eKind != k_ESqlObjectUDT && !BBodySuppliesAs(object.eKind, object.strText))
    {
        strHead += "AS\n";
    }
    // A newline is appended only when the text lacks one at its end, so RenderCatalog can append
    // "GO" directly.
    const bool bEndsLine = !object.strText.empty() && object.strText.back() == '\n';
    return strHead + object.strText + (bEndsLine ? "" : "\n");
}

std::string QuoteIdentifier(const std::string& strName)
{
    std::string strQuoted = "[";
    for (const char ch : strName)
    {
        // Only the closing bracket is escaped, by doubling it: "a]b" becomes "[a]]b]".
        strQuoted += ch == ']' ? "]]" : std::string(1, ch);
    }
    return strQuoted + "]";
}

std::string QuoteString(const std::string& strText)
{
    std::string strQuoted = "N'";
    for (const char ch : strText)
    {
        // The N prefix makes a Unicode literal, and single quotes are doubled: "it's" becomes
        // "N'it''s'".
        strQuoted += ch == '\'' ? "''" : std::string(1, ch);
    }
    return strQuoted + "'";
}

std::string RenderTSql(const CSchemaFull& schemaFull)
{
    // Rendering needs the lookups that FinishInit prepares, so an unfinished schema set goes to
    // Fail.
    if (!schemaFull.BFinished())
    {
        Fail("the schema set must finish FinishInit before it is rendered");
    }
    // The session settings are written once, at the top, before any catalog.
    std::string strScript = k_szScriptSettings;
    // Walks the catalogs in enumeration order from Main through PaymentData. Each non-empty
    // catalog begins with its own USE, and empty catalogs add nothing.
    for (int iCatalog = k_ESchemaCatalogMain; iCatalog <= k_ESchemaCatalogPaymentData; ++iCatalog)
    {
        strScript += RenderCatalog(schemaFull, static_cast<ESchemaCatalog>(iCatalog));
    }
    return strScript;
}

} // namespace VEDOV
