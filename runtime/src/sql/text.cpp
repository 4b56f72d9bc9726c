// The T-SQL text of single schema objects, from their snapshot form.
#include "sql/text.h"
#include "model/internal.h"
#include "sql/body.h"
#include "tablewright_runtime/tsql.h"

namespace VEDOV
{

namespace
{

// Puts ", " between items and nothing before the first, so {"FILLFACTOR = 80", "ONLINE = ON"}
// gives "FILLFACTOR = 80, ONLINE = ON".
std::string JoinOptions(const std::vector<std::string>& vecOptions)
{
    std::string strJoined;
    for (const std::string& strOption : vecOptions)
    {
        // Whether a separator is written depends on whether anything has been written yet.
        strJoined += (strJoined.empty() ? "" : ", ") + strOption;
    }
    return strJoined;
}

} // namespace

// Quotes each column with QuoteIdentifier and separates them with ", ", so {"a", "b"} becomes
// "[a], [b]". An empty list gives "".
std::string ColumnListText(const std::vector<std::string>& vecColumns)
{
    std::string strList;
    for (const std::string& strColumn : vecColumns)
    {
        strList += (strList.empty() ? "" : ", ") + QuoteIdentifier(strColumn);
    }
    return strList;
}

// The identity seed and increment are always 1, 1. Nullability comes only from the snapshot's
// flag. The type text is written exactly as the snapshot stores it, without being parsed or
// checked.
std::string ColumnDefinitionText(const SnapshotColumn& column)
{
    return QuoteIdentifier(column.strName) + " " + column.strSqlType +
           (column.bIdentity ? " IDENTITY(1, 1)" : "") + (column.bNullable ? " NULL" : " NOT NULL");
}

std::string IndexOptionsText(const SnapshotIndex& index, const std::vector<std::string>& vecExtra)
{
    std::vector<std::string> vecOptions;
    // A fill factor of 0 or less writes no FILLFACTOR option.
    if (index.nFillFactor > 0)
    {
        vecOptions.push_back("FILLFACTOR = " + std::to_string(index.nFillFactor));
    }
    // Any compression other than "NONE" is written as stored, so "PAGE" gives "DATA_COMPRESSION =
    // PAGE".
    if (index.strCompression != "NONE")
    {
        vecOptions.push_back("DATA_COMPRESSION = " + index.strCompression);
    }
    // Extra options follow the snapshot's own, in the caller's order.
    vecOptions.insert(vecOptions.end(), vecExtra.begin(), vecExtra.end());
    // For fill factor 80, compression "PAGE" and no extras, this gives " WITH (FILLFACTOR = 80,
    // DATA_COMPRESSION = PAGE)". The leading space lets callers append it straight after the
    // closing parenthesis.
    return vecOptions.empty() ? "" : " WITH (" + JoinOptions(vecOptions) + ")";
}

// The constraint is named by the key's own snapshot name. The extra options pass through
// IndexOptionsText, so a primary key gets the same WITH clause an index would.
std::string PrimaryKeyConstraintText(const SnapshotIndex& key,
                                     const std::vector<std::string>& vecExtra)
{
    return "CONSTRAINT " + QuoteIdentifier(key.strName) + " PRIMARY KEY " +
           (key.bClustered ? "CLUSTERED" : "NONCLUSTERED") + " (" +
           ColumnListText(key.vecKeyColumns) + ")" + IndexOptionsText(key, vecExtra);
}

std::string CreateIndexText(const std::string& strTable, const SnapshotIndex& index,
                            const std::vector<std::string>& vecExtra)
{
    // An INCLUDE clause is written only for a nonclustered index with at least one included
    // column.
    const std::string strIncluded =
        index.bClustered || index.vecIncludedColumns.empty()
            ? ""
            : " INCLUDE (" + ColumnListText(index.vecIncludedColumns) + ")";
    // For a unique nonclustered index "i" on "T" keyed on a and including b, this gives "CREATE
    // UNIQUE NONCLUSTERED INDEX [i] ON [dbo].[T] ([a]) INCLUDE ([b]);" followed by a line end.
    return std::string("CREATE ") + (index.bUnique ? "UNIQUE " : "") +
           (index.bClustered ? "CLUSTERED" : "NONCLUSTERED") + " INDEX " +
           QuoteIdentifier(index.strName) + " ON " + QualifiedName(strTable) + " (" +
           ColumnListText(index.vecKeyColumns) + ")" + strIncluded +
           IndexOptionsText(index, vecExtra) + ";\n";
}

std::string AddForeignKeyText(const std::string& strTable, const SnapshotForeignKey& fk,
                              const std::string& strReferencedTable, bool bWithCheck)
{
    // The key has exactly one column on each side. WITH CHECK makes the engine validate existing
    // rows when the constraint is added. The delete and update actions are written as the
    // snapshot's text.
    return "ALTER TABLE " + QualifiedName(strTable) + (bWithCheck ? " WITH CHECK" : "") +
           " ADD CONSTRAINT " + QuoteIdentifier(fk.strName) + " FOREIGN KEY (" +
           QuoteIdentifier(fk.strColumn) + ") REFERENCES " + QualifiedName(strReferencedTable) +
           " (" + QuoteIdentifier(fk.strReferencedColumn) + ") ON DELETE " + fk.strOnDelete +
           " ON UPDATE " + fk.strOnUpdate + ";\n";
}

std::string AddPropertyText(const std::string& strTable, const std::string& strProperty)
{
    // The property's value is always the empty N'', so only its name carries meaning. Both names
    // pass through QuoteString, which doubles any embedded quote.
    return "EXEC sys.sp_addextendedproperty @name = " + QuoteString(strProperty) +
           ", @value = N'', @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = "
           "N'TABLE', @level1name = " +
           QuoteString(strTable) + ";\n";
}

std::string DropPropertyText(const std::string& strTable, const std::string& strProperty)
{
    // Uses the same schema and table level as AddPropertyText, without a value, so it removes what
    // AddPropertyText adds for the same pair.
    return "EXEC sys.sp_dropextendedproperty @name = " + QuoteString(strProperty) +
           ", @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', "
           "@level1name = " +
           QuoteString(strTable) + ";\n";
}

std::string CreateTableStatementText(const SnapshotTable& table)
{
    std::vector<std::string> vecLines;
    for (const SnapshotColumn& column : table.vecColumns)
    {
        // Each column becomes one line indented by four spaces, in the snapshot's column order.
        vecLines.push_back("    " + ColumnDefinitionText(column));
    }
    if (table.primaryKey)
    {
        // The primary key, when there is one, becomes the last line. It gets no extra options.
        vecLines.push_back("    " + PrimaryKeyConstraintText(*table.primaryKey, {}));
    }
    std::string strText = "CREATE TABLE " + QualifiedName(table.strName) + "\n(\n";
    // Every line but the last ends with a comma. One column plus a key gives "CREATE TABLE
    // [dbo].[T]\n(\n    [c] INT NOT NULL,\n    CONSTRAINT ...\n);\n".
    for (std::size_t i = 0; i < vecLines.size(); ++i)
    {
        strText += vecLines[i] + (i + 1 < vecLines.size() ? ",\n" : "\n");
    }
    return strText + ");\n";
}

std::string CreateTableText(const SnapshotTable& table)
{
    std::string strText = CreateTableStatementText(table);
    // Each pass writes only the indexes whose clustered flag equals that entry. The output
    // therefore follows the order of k_rgbClusteredInBuildOrder, and within a pass the snapshot's
    // index order.
    for (const bool bClustered : k_rgbClusteredInBuildOrder)
    {
        for (const SnapshotIndex& index : table.vecIndexes)
        {
            strText +=
                index.bClustered == bClustered ? CreateIndexText(table.strName, index, {}) : "";
        }
    }
    // Properties come after all the indexes, one EXEC statement each.
    for (const SnapshotProperty& property : table.vecProperties)
    {
        strText += AddPropertyText(table.strName, property.strName);
    }
    return strText;
}

std::string CreateCodeText(const SnapshotCode& code, bool bCreateOrAlter)
{
    // bCreateOrAlter affects only triggers and procedures; a type is always written with CREATE
    // TYPE.
    const std::string strCreate = bCreateOrAlter ? "CREATE OR ALTER " : "CREATE ";
    std::string strHead;
    switch (code.eKind)
    {
    case k_ESqlObjectTrigger:
        strHead = strCreate + "TRIGGER " + QualifiedName(code.strName) + " ON " +
                  QualifiedName(code.strTable) + " " + code.strEvent + "\n";
        break;
    case k_ESqlObjectProcedure:
        strHead = strCreate + "PROCEDURE " + QualifiedName(code.strName) + "\n";
        break;
    case k_ESqlObjectUDT:
        strHead = "CREATE TYPE " + QualifiedName(code.strName) + "\n";
        break;
    }
    // AS is added for triggers and procedures unless BBodySuppliesAs finds that the text already
    // supplies it. Types never get AS.
    if (code.eKind != k_ESqlObjectUDT && !BBodySuppliesAs(code.eKind, code.strText))
    {
        strHead += "AS\n";
    }
    // A newline is appended only when the text does not already end with one, so the result always
    // ends in a newline. Empty text gives the head plus "\n".
    const bool bEndsLine = !code.strText.empty() && code.strText.back() == '\n';
    return strHead + code.strText + (bEndsLine ? "" : "\n");
}

std::string CreateFullTextCatalogText(const SnapshotFullTextCatalog& catalog)
{
    // AS DEFAULT is written only when the catalog is flagged as the default.
    return "CREATE FULLTEXT CATALOG " + QuoteIdentifier(catalog.strName) +
           (catalog.bDefault ? " AS DEFAULT" : "") + ";\n";
}

std::string CreateFullTextIndexText(const std::string& strTable, const SnapshotIndex& key,
                                    const SnapshotFullTextIndex& index)
{
    // The KEY INDEX is named by the key argument's name as given, without any lookup. The catalog
    // is the index's catalog name, quoted.
    return "CREATE FULLTEXT INDEX ON " + QualifiedName(strTable) + " (" +
           ColumnListText(index.vecColumns) + ") KEY INDEX " + QuoteIdentifier(key.strName) +
           " ON " + QuoteIdentifier(index.strCatalog) + ";\n";
}

} // namespace VEDOV
