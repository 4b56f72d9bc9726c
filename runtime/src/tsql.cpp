// Rendering of the schema model as a T-SQL script.
#include "tablewright_runtime/tsql.h"
#include "internal.h"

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
    ESqlLength eLength;
    int cchInlineMax;
};

const SqlTypeRow k_rgSqlTypes[] = {
    {k_ETypeBOOL, "BIT", k_ESqlLengthNone, 0},
    {k_ETypeINT8, "SMALLINT", k_ESqlLengthNone, 0},
    {k_ETypeUINT8, "TINYINT", k_ESqlLengthNone, 0},
    {k_ETypeINT16, "SMALLINT", k_ESqlLengthNone, 0},
    {k_ETypeUINT16, "INT", k_ESqlLengthNone, 0},
    {k_ETypeINT32, "INT", k_ESqlLengthNone, 0},
    {k_ETypeUINT32, "BIGINT", k_ESqlLengthNone, 0},
    {k_ETypeINT64, "BIGINT", k_ESqlLengthNone, 0},
    {k_ETypeUINT64, "BIGINT", k_ESqlLengthNone, 0},
    {k_ETypeRTime32, "INT", k_ESqlLengthNone, 0},
    {k_ETypeFloat, "REAL", k_ESqlLengthNone, 0},
    {k_ETypeDouble, "FLOAT", k_ESqlLengthNone, 0},
    {k_ETypeBinary, "BINARY", k_ESqlLengthFieldSize, 0},
    {k_ETypeString, "CHAR", k_ESqlLengthFieldSize, 0},
    {k_ETypeVarBinary, "VARBINARY", k_ESqlLengthMaxLength, 8000},
    {k_ETypeVarChar, "VARCHAR", k_ESqlLengthMaxLength, 8000},
    {k_ETypeNVarChar, "NVARCHAR", k_ESqlLengthMaxLength, 4000},
    {k_ETypeRowVersion, "ROWVERSION", k_ESqlLengthNone, 0},
    {k_ETypeText, "VARCHAR(MAX)", k_ESqlLengthNone, 0},
    {k_ETypeImage, "VARBINARY(MAX)", k_ESqlLengthNone, 0},
    {k_ETypeVariant, "SQL_VARIANT", k_ESqlLengthNone, 0},
};

const char* const k_rgpchForeignKeyActions[] = {"NO ACTION", "CASCADE", "SET NULL"};
const char* const k_rgpchCompressions[] = {"NONE", "ROW", "PAGE"};
const char* const k_rgpchTriggerEvents[] = {
    "AFTER INSERT",      "AFTER UPDATE",      "AFTER DELETE",
    "INSTEAD OF INSERT", "INSTEAD OF UPDATE", "INSTEAD OF DELETE",
};

const char k_szCatalogPrefix[] = "k_ESchemaCatalog";

// A catalog's database is named by its enumerator without the common prefix.
std::string DatabaseName(ESchemaCatalog eCatalog)
{
    return std::string(PchCatalogName(eCatalog)).substr(sizeof(k_szCatalogPrefix) - 1);
}

std::string QualifiedName(const std::string& strName)
{
    return "[dbo]." + QuoteIdentifier(strName);
}

std::string PrimaryKeyName(const CSchema& table)
{
    return "PK_" + table.GetName();
}

std::string ColumnList(const CSchema& table, const std::vector<int>& vecFields)
{
    std::string strList;
    for (const int iField : vecFields)
    {
        strList += strList.empty() ? "" : ", ";
        strList +=
            QuoteIdentifier(table.GetFields()[static_cast<std::size_t>(iField)].strColumnName);
    }
    return strList;
}

// A column that a foreign key sets to NULL must allow NULL; every other column is
// NOT NULL, as every record has a value for every column.
bool BNullable(const CSchema& table, int iField)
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

std::string ColumnDefinition(const CSchema& table, int iField)
{
    const FieldInfo& field = table.GetFields()[static_cast<std::size_t>(iField)];
    return "    " + QuoteIdentifier(field.strColumnName) + " " + SqlTypeOf(field) +
           (field.bAutoIncrement ? " IDENTITY(1, 1)" : "") +
           (BNullable(table, iField) ? " NULL" : " NOT NULL");
}

std::string IndexOptions(const IndexInfo& index)
{
    std::string strOptions;
    if (index.nFillFactor > 0)
    {
        strOptions += "FILLFACTOR = " + std::to_string(index.nFillFactor);
    }
    if (index.eCompression != k_ECompressionTypeNone)
    {
        strOptions += strOptions.empty() ? "" : ", ";
        strOptions += std::string("DATA_COMPRESSION = ") + k_rgpchCompressions[index.eCompression];
    }
    return strOptions.empty() ? strOptions : " WITH (" + strOptions + ")";
}

std::string PrimaryKeyConstraint(const CSchema& table, const IndexInfo& key)
{
    return "    CONSTRAINT " + QuoteIdentifier(PrimaryKeyName(table)) + " PRIMARY KEY " +
           (key.bClustered ? "CLUSTERED" : "NONCLUSTERED") + " (" +
           ColumnList(table, key.vecKeyFields) + ")" + IndexOptions(key);
}

std::string CreateIndex(const CSchema& table, const IndexInfo& index)
{
    std::string strIncluded;
    if (!index.vecIncludedFields.empty())
    {
        strIncluded = " INCLUDE (" + ColumnList(table, index.vecIncludedFields) + ")";
    }
    return std::string("CREATE ") + (index.bUnique ? "UNIQUE " : "") +
           (index.bClustered ? "CLUSTERED" : "NONCLUSTERED") + " INDEX " +
           QuoteIdentifier(index.strName) + " ON " + QualifiedName(table.GetName()) + " (" +
           ColumnList(table, index.vecKeyFields) + ")" + strIncluded + IndexOptions(index) + ";\n";
}

std::string AddProperty(const CSchema& table, const std::string& strProperty)
{
    return "EXEC sys.sp_addextendedproperty @name = " + QuoteString(strProperty) +
           ", @value = N'', @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = "
           "N'TABLE', @level1name = " +
           QuoteString(table.GetName()) + ";\n";
}

// The table with its primary key, then its indexes and properties, as one batch.
std::string RenderTable(const CSchema& table)
{
    std::vector<std::string> vecLines;
    for (std::size_t i = 0; i < table.GetFields().size(); ++i)
    {
        vecLines.push_back(ColumnDefinition(table, static_cast<int>(i)));
    }
    if (const IndexInfo* pKey = table.GetPrimaryKey())
    {
        vecLines.push_back(PrimaryKeyConstraint(table, *pKey));
    }
    std::string strBatch = "CREATE TABLE " + QualifiedName(table.GetName()) + "\n";
    strBatch += "(\n";
    for (std::size_t i = 0; i < vecLines.size(); ++i)
    {
        strBatch += vecLines[i] + (i + 1 < vecLines.size() ? ",\n" : "\n");
    }
    strBatch += ");\n";
    for (const IndexInfo& index : table.GetIndexes())
    {
        strBatch += index.bPrimaryKey ? "" : CreateIndex(table, index);
    }
    for (const std::string& strProperty : table.GetOptions().vecProperties)
    {
        strBatch += AddProperty(table, strProperty);
    }
    return strBatch + "GO\n\n";
}

std::string RenderForeignKeys(const CSchemaFull& schemaFull,
                              const std::vector<const CSchema*>& vecTables)
{
    std::string strBatch;
    for (const CSchema* pTable : vecTables)
    {
        for (const ForeignKeyInfo& fk : pTable->GetForeignKeys())
        {
            const CSchema& referenced =
                *schemaFull.FindTable(pTable->GetCatalog(), fk.strReferencedTable);
            const int iReferenced = referenced.FindColumn(fk.strReferencedColumn);
            strBatch += "ALTER TABLE " + QualifiedName(pTable->GetName()) + " ADD CONSTRAINT " +
                        QuoteIdentifier(fk.strName) + " FOREIGN KEY (" +
                        ColumnList(*pTable, {fk.iField}) + ") REFERENCES " +
                        QualifiedName(referenced.GetName()) + " (" +
                        ColumnList(referenced, {iReferenced}) + ") ON DELETE " +
                        k_rgpchForeignKeyActions[fk.eOnDelete] + " ON UPDATE " +
                        k_rgpchForeignKeyActions[fk.eOnUpdate] + ";\n";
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
            strBatch += "CREATE FULLTEXT CATALOG " + QuoteIdentifier(catalog.strName) +
                        (catalog.bDefault ? " AS DEFAULT" : "") + ";\n";
        }
    }
    for (const CSchema* pTable : vecTables)
    {
        if (const FullTextIndexInfo* pIndex = pTable->GetFullTextIndex())
        {
            strBatch += "CREATE FULLTEXT INDEX ON " + QualifiedName(pTable->GetName()) + " (" +
                        ColumnList(*pTable, pIndex->vecFields) + ") KEY INDEX " +
                        QuoteIdentifier(PrimaryKeyName(*pTable)) + " ON " +
                        QuoteIdentifier(
                            schemaFull.FindFullTextCatalog(eCatalog, pIndex->strCatalog)->strName) +
                        ";\n";
        }
    }
    return strBatch.empty() ? strBatch : strBatch + "GO\n\n";
}

// A trigger's text is its statements; a procedure's text is what follows its name
// (parameters, AS and statements); a type's text is what follows its name (FROM
// and a base type, or AS TABLE and the columns).
std::string RenderSqlObject(const CSchemaFull& schemaFull, const SqlObjectInfo& object)
{
    std::string strHead;
    switch (object.eKind)
    {
    case k_ESqlObjectTrigger:
        strHead = "CREATE TRIGGER " + QualifiedName(object.strName) + " ON " +
                  QualifiedName(schemaFull.FindTable(object.eCatalog, object.strTable)->GetName()) +
                  " " + k_rgpchTriggerEvents[object.eTriggerType] + "\nAS\n";
        break;
    case k_ESqlObjectProcedure:
        strHead = "CREATE PROCEDURE " + QualifiedName(object.strName) + "\n";
        break;
    case k_ESqlObjectUDT:
        strHead = "CREATE TYPE " + QualifiedName(object.strName) + "\n";
        break;
    }
    const bool bEndsLine = !object.strText.empty() && object.strText.back() == '\n';
    return strHead + object.strText + (bEndsLine ? "" : "\n") + "GO\n\n";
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
                RenderSqlObject(schemaFull, object);
        }
    }
    std::string strBody = strIgnored.empty() ? strIgnored : strIgnored + "\n";
    strBody += strTypes;
    for (const CSchema* pTable : vecTables)
    {
        strBody += RenderTable(*pTable);
    }
    strBody += RenderForeignKeys(schemaFull, vecTables);
    strBody += schemaFull.BFTSEnabled() ? RenderFullText(schemaFull, eCatalog, vecTables) : "";
    strBody += strCode;
    if (strBody.empty())
    {
        return strBody;
    }
    return "USE " + QuoteIdentifier(DatabaseName(eCatalog)) + ";\nGO\n\n" + strBody;
}

} // namespace

std::string SqlTypeOf(const FieldInfo& field)
{
    for (const SqlTypeRow& row : k_rgSqlTypes)
    {
        if (row.eType != field.eType)
        {
            continue;
        }
        switch (row.eLength)
        {
        case k_ESqlLengthNone:
            return row.pchType;
        case k_ESqlLengthFieldSize:
            return std::string(row.pchType) + "(" + std::to_string(field.cubField) + ")";
        case k_ESqlLengthMaxLength:
            return std::string(row.pchType) + "(" +
                   (field.cchMaxLength > row.cchInlineMax ? std::string("MAX")
                                                          : std::to_string(field.cchMaxLength)) +
                   ")";
        }
    }
    Fail("column \"%s\" has type %d, which has no SQL type", field.strColumnName.c_str(),
         static_cast<int>(field.eType));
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
    std::string strScript;
    for (int iCatalog = k_ESchemaCatalogMain; iCatalog <= k_ESchemaCatalogPaymentData; ++iCatalog)
    {
        strScript += RenderCatalog(schemaFull, static_cast<ESchemaCatalog>(iCatalog));
    }
    return strScript;
}

} // namespace VEDOV
