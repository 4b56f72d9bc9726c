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

// Where the length in a column type comes from.
enum ESqlLength
{
    k_ESqlLengthNone,
    k_ESqlLengthFieldSize,
    k_ESqlLengthMaxLength, // beyond cchInlineMax the type is written with (MAX)
};

struct SqlTypeRow
{
    EType eType;
    const char* pchType;
    ESqlFamily eFamily;
    ESqlLength eLength;
    int cchInlineMax;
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

const char k_szCatalogPrefix[] = "k_ESchemaCatalog";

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

// The table with its primary key, then its indexes and properties, as one batch:
// the text an upgrade that creates the table writes.
std::string RenderTable(const CSchemaFull& schemaFull, const CSchema& table)
{
    return CreateTableText(TakeTable(schemaFull, table)) + "GO\n\n";
}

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
    return strBatch.empty() ? strBatch : strBatch + "GO\n\n";
}

std::string RenderFullText(const CSchemaFull& schemaFull, ESchemaCatalog eCatalog,
                           const std::vector<const CSchema*>& vecTables)
{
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
    std::vector<const CSchema*> vecTables;
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        if (pTable->GetCatalog() == eCatalog)
        {
            vecTables.push_back(pTable.get());
        }
    }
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
    strBody += schemaFull.BFTSEnabled() ? RenderFullText(schemaFull, eCatalog, vecTables) : "";
    strBody += strCode;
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

SqlColumnType SqlColumnTypeOf(const FieldInfo& field)
{
    const SqlTypeRow& row = SqlTypeRowOf(field);
    SqlColumnType type;
    type.eFamily = row.eFamily;
    type.bBit = row.eType == k_ETypeBOOL;
    switch (row.eLength)
    {
    case k_ESqlLengthNone:
        type.strType = row.pchType;
        type.bFixed = row.cubValue > 0;
        type.cubFixed = row.cubValue;
        type.bLargeObject = row.eType == k_ETypeText || row.eType == k_ETypeImage;
        type.cubMax = row.eType == k_ETypeVariant ? k_cubVariantMax : row.cubValue;
        break;
    case k_ESqlLengthFieldSize:
        type.strType = std::string(row.pchType) + "(" + std::to_string(field.cubField) + ")";
        type.bFixed = true;
        type.cubFixed = field.cubField * row.cubValue;
        type.cubMax = type.cubFixed;
        break;
    case k_ESqlLengthMaxLength:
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
    return std::string(PchCatalogName(eCatalog)).substr(sizeof(k_szCatalogPrefix) - 1);
}

std::string QualifiedName(const std::string& strName)
{
    return "[dbo]." + QuoteIdentifier(strName);
}

std::string UseDatabaseText(const std::string& strDatabase, const std::string& strAlso)
{
    const std::string strMessage =
        "database " + QuoteIdentifier(strDatabase) + " does not exist; no further batch runs";
    return "IF DB_ID(" + QuoteString(strDatabase) + ") IS NULL BEGIN " + strAlso + "RAISERROR(" +
           QuoteString(strMessage) + ", 16, 1); SET NOEXEC ON; END\nGO\n" + "USE " +
           QuoteIdentifier(strDatabase) + ";\nGO\n\n";
}

std::string PrimaryKeyName(const CSchema& table)
{
    return "PK_" + table.GetName();
}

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

// Every piece is the text of the object's snapshot form, which the upgrade
// script writes as well.
std::string SqlColumnDefinition(const CSchema& table, int iField)
{
    return ColumnDefinitionText(TakeColumn(table, iField));
}

std::string SqlCreateTable(const CSchema& table)
{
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
    std::string strQuoted = "[";
    for (const char ch : strName)
    {
        strQuoted += ch == ']' ? "]]" : std::string(1, ch);
    }
    return strQuoted + "]";
}

std::string QuoteString(const std::string& strText)
{
    std::string strQuoted = "N'";
    for (const char ch : strText)
    {
        strQuoted += ch == '\'' ? "''" : std::string(1, ch);
    }
    return strQuoted + "'";
}

std::string RenderTSql(const CSchemaFull& schemaFull)
{
    if (!schemaFull.BFinished())
    {
        Fail("the schema set must finish FinishInit before it is rendered");
    }
    std::string strScript = k_szScriptSettings;
    for (int iCatalog = k_ESchemaCatalogMain; iCatalog <= k_ESchemaCatalogPaymentData; ++iCatalog)
    {
        strScript += RenderCatalog(schemaFull, static_cast<ESchemaCatalog>(iCatalog));
    }
    return strScript;
}

} // namespace VEDOV
