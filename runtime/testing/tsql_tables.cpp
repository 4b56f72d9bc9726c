// Tables and columns: CREATE TABLE, ALTER TABLE (the clauses that add, change and
// drop columns, and the dispatch of the others), DROP TABLE and sp_rename.
#include "tsql_statements.h"
#include "tsql_values.h"

#include <algorithm>
#include <sstream>

namespace tsql_test
{

// Reads "[name] TYPE", an optional " IDENTITY(1, 1)", and then " NOT NULL" or " NULL". Nullability
// must be written out, so a definition with neither fails at Expect. Text after the nullability,
// such as a default or a comma, is left for the caller.
Column StatementRunner::ColumnDefinition(Cursor& c)
{
    Column column;
    column.strName = c.Identifier();
    c.Expect(" ");
    column.strType = c.Type();
    SysFacts(column.strType);
    column.bIdentity = c.Try(" IDENTITY(1, 1)");
    if (c.Try(" NOT NULL"))
    {
        column.bNullable = false;
    }
    else
    {
        c.Expect(" NULL");
        column.bNullable = true;
    }
    if (column.bIdentity && column.bNullable)
    {
        Refuse("identity column '" + column.strName + "' cannot be NULL");
    }
    return column;
}

// Parses the statement line by line. The first line must hold only "CREATE TABLE [dbo].[T]" and
// the second must be exactly "(", or the statement is unreadable. After that comes one column or
// CONSTRAINT per line, each with an optional trailing comma, up to a line that is exactly ");".
void StatementRunner::CreateTable(const std::string& strStatement)
{
    std::istringstream lines(strStatement);
    std::string strLine;
    std::getline(lines, strLine);
    Cursor head(strLine);
    head.Expect("CREATE TABLE ");
    Table table;
    table.strName = head.Qualified();
    head.ExpectEnd();
    // The table check runs before RequireNewObject, so a clash with a table gets this message.
    if (FindTable(table.strName))
    {
        Refuse("there is already an object named '" + table.strName + "' in the database");
    }
    RequireNewObject(table.strName);
    std::getline(lines, strLine);
    if (strLine != "(")
    {
        Cursor(strLine).Unreadable("expected (");
    }
    std::optional<Index> key;
    while (std::getline(lines, strLine) && strLine != ");")
    {
        std::string strItem = Trim(strLine);
        if (!strItem.empty() && strItem.back() == ',')
        {
            strItem.pop_back();
        }
        Cursor c(strItem);
        // Inside the parentheses, a line starting with "CONSTRAINT " is read as the primary key,
        // and any other line as a column.
        if (StartsWith(strItem, "CONSTRAINT "))
        {
            key = PrimaryKeyConstraint(c);
        }
        else
        {
            table.vecColumns.push_back(ColumnDefinition(c));
        }
        // Each item must be consumed completely, so any text after a column's nullability or after
        // the key makes the line unreadable.
        c.ExpectEnd();
    }
    // The count comes after every column is read, so two IDENTITY columns anywhere in the list are
    // refused before the table is stored.
    if (std::count_if(table.vecColumns.begin(), table.vecColumns.end(),
                      [](const Column& column) { return column.bIdentity; }) > 1)
    {
        Refuse("multiple identity columns in table '" + table.strName + "'");
    }
    // The table is stored before the key is added, so AddPrimaryKey works on the catalog's copy
    // and not on the local one.
    Db().vecTables.push_back(table);
    if (key)
    {
        AddPrimaryKey(Db().vecTables.back(), *key);
    }
}

namespace
{

// The clauses of ALTER TABLE [dbo].[T]; the first row that matches runs.
const PrefixRow<ClauseHandler> k_rgAlterClauses[] = {
    {" WITH CHECK ADD CONSTRAINT ", &StatementRunner::AddForeignKey},
    {" ADD CONSTRAINT ", &StatementRunner::AddConstraint},
    {" ADD ", &StatementRunner::AddColumn},
    {" ALTER COLUMN ", &StatementRunner::AlterColumn},
    {" DROP COLUMN ", &StatementRunner::DropColumn},
    {" DROP CONSTRAINT ", &StatementRunner::DropConstraintClause},
};

} // namespace

void StatementRunner::AlterTable(Cursor& c)
{
    Table& table = RequireTable(c.Qualified());
    // Rows are tried in order and the first match runs. " WITH CHECK ADD CONSTRAINT " and " ADD
    // CONSTRAINT " therefore come before " ADD "; otherwise the constraint would be read as a
    // column definition. ExpectEnd then requires the handler to leave nothing unread.
    if (const auto* pRow = ReadPrefix(c, k_rgAlterClauses))
    {
        (this->*pRow->handler)(c, table);
        c.ExpectEnd();
        return;
    }
    c.Unreadable("unknown ALTER TABLE clause");
}

// The column is refused while an index, foreign key, default or full-text index still names it.
// Otherwise its value is erased from every row, keyed by the lowercased name, and table.cRows is
// added to the lost-row count.
void StatementRunner::DropColumn(Cursor& c, Table& table)
{
    const std::string strColumn = c.Identifier();
    c.Expect(";");
    RequireColumn(table, strColumn);
    RequireColumnFree(table, strColumn, "DROP COLUMN");
    Db().cRowsLost += table.cRows;
    for (auto& mapRow : table.vecValues)
    {
        mapRow.erase(Lower(strColumn));
    }
    // RequireColumn has already succeeded, so find_if finds the column and erase never gets end().
    table.vecColumns.erase(std::find_if(table.vecColumns.begin(), table.vecColumns.end(),
                                        [&](const Column& column)
                                        { return Same(column.strName, strColumn); }));
}

// Only four default literals are accepted, each ending the statement: 0, '', N'' and 0x. A named
// default is recorded in mapDefaults, mapping the constraint name to the column.
void StatementRunner::AddColumn(Cursor& c, Table& table)
{
    Column column = ColumnDefinition(c);
    std::string strDefault;
    if (c.Try(" CONSTRAINT "))
    {
        strDefault = c.Identifier();
        c.Expect(" DEFAULT ");
        const std::string strValue = c.Rest();
        if (!(strValue == "0;" || strValue == "'';" || strValue == "N'';" || strValue == "0x;"))
        {
            c.Unreadable("unknown default");
        }
        // Rest() only looks ahead; Expect reads the literal so the clause ends where AlterTable
        // checks.
        c.Expect(strValue);
    }
    else
    {
        c.Expect(";");
    }
    if (FindColumn(table, column.strName))
    {
        Refuse("column names in each table must be unique: '" + column.strName + "'");
    }
    // A NOT NULL column needs a value for existing rows, from IDENTITY, ROWVERSION or a default.
    // "[C] INT NOT NULL;" is refused, while "[C] INT NOT NULL CONSTRAINT [DF_C] DEFAULT 0;" is
    // accepted.
    const bool bRowVersion = column.strType == "ROWVERSION";
    if (!column.bNullable && !column.bIdentity && !bRowVersion && strDefault.empty())
    {
        Refuse("ALTER TABLE only allows columns to be added that can contain nulls, or have a "
               "DEFAULT definition specified: '" +
               column.strName + "'");
    }
    if ((column.bIdentity || bRowVersion) && !strDefault.empty())
    {
        Refuse("defaults cannot be created on identity or timestamp columns");
    }
    if (column.bIdentity && std::any_of(table.vecColumns.begin(), table.vecColumns.end(),
                                        [](const Column& other) { return other.bIdentity; }))
    {
        Refuse("multiple identity columns in table '" + table.strName + "'");
    }
    if (!strDefault.empty())
    {
        // The default's name must be free among the database's objects before it is recorded.
        RequireNewObject(strDefault);
        table.mapDefaults[strDefault] = column.strName;
    }
    table.vecColumns.push_back(column);
}

namespace
{

// The same variable length type, longer or as long (not MAX), and the same
// nullability.
bool BVariableGrowth(const Column& before, const Column& after)
{
    // The base is the text before "(", so "NVARCHAR(50)" gives "NVARCHAR". NVARCHAR(50) NULL to
    // NVARCHAR(100) NULL counts as growth. VARCHAR(50) to NVARCHAR(50), a shrink to 40, or NULL to
    // NOT NULL does not, and neither does a max_length of -1 on either side.
    const std::string strBaseBefore = before.strType.substr(0, before.strType.find('('));
    const std::string strBaseAfter = after.strType.substr(0, after.strType.find('('));
    const bool bVariable =
        strBaseBefore == "VARCHAR" || strBaseBefore == "NVARCHAR" || strBaseBefore == "VARBINARY";
    const int cbBefore = SysFacts(before.strType).second;
    const int cbAfter = SysFacts(after.strType).second;
    return bVariable && strBaseBefore == strBaseAfter && before.bNullable == after.bNullable &&
           cbAfter != -1 && cbBefore != -1 && cbAfter >= cbBefore;
}

} // namespace

// Every refusal happens before any value is touched. IDENTITY cannot be added, and ROWVERSION can
// be neither entered nor left. No index may depend on the column, except under variable growth
// when PrimaryKeyHolds is false, and no foreign key, default or full-text index may depend on it.
void StatementRunner::AlterColumn(Cursor& c, Table& table)
{
    const std::string strName = c.Identifier();
    // The remaining text lacks the column name, so the bracketed name is put back in front and
    // ColumnDefinition can parse a full definition. Expect(c.Rest()) then consumes the original
    // cursor so that AlterTable's ExpectEnd succeeds.
    Cursor definition("[" + strName + "]" + c.Rest());
    c.Expect(c.Rest());
    Column after = ColumnDefinition(definition);
    definition.Expect(";");
    definition.ExpectEnd();
    if (after.bIdentity)
    {
        Refuse("ALTER COLUMN cannot add IDENTITY");
    }
    Column& before = RequireColumn(table, strName);
    if (before.strType == "ROWVERSION" || after.strType == "ROWVERSION")
    {
        Refuse("cannot alter column '" + strName + "' to or from timestamp");
    }
    // A variable length growth may stay under an index that is not the key.
    const Index* pIndex = nullptr;
    // bKeysOnly is false, so included columns count as well. The message names the index that
    // BColumnInIndex returned through pIndex.
    if (BColumnInIndex(table, strName, false, &pIndex) &&
        (!BVariableGrowth(before, after) || PrimaryKeyHolds(table, strName)))
    {
        Refuse("ALTER TABLE ALTER COLUMN '" + strName + "' failed because index '" +
               pIndex->strName + "' depends on it");
    }
    if (const ForeignKey* pFk = ForeignKeyOnColumn(table, strName))
    {
        Refuse("ALTER TABLE ALTER COLUMN '" + strName + "' failed because foreign key '" +
               pFk->strName + "' depends on it");
    }
    for (const auto& def : table.mapDefaults)
    {
        if (Same(def.second, strName))
        {
            Refuse("ALTER TABLE ALTER COLUMN '" + strName + "' failed because default '" +
                   def.first + "' depends on it");
        }
    }
    if (table.fullText &&
        std::any_of(table.fullText->vecColumns.begin(), table.fullText->vecColumns.end(),
                    [&](const std::string& str) { return Same(str, strName); }))
    {
        Refuse("ALTER TABLE ALTER COLUMN '" + strName + "' failed: it is full-text indexed");
    }
    ConvertValues(table, strName, after.strType);
    // The parsed definition never carries IDENTITY, since that was refused above. The existing
    // flag is therefore copied in before the column is overwritten in place.
    after.bIdentity = before.bIdentity;
    before = after;
}

// ALTER COLUMN converts every value: one that does not fit stops it, one
// whose characters the new type lacks changes and is counted as lost.
void StatementRunner::ConvertValues(Table& table, const std::string& strColumn,
                                    const std::string& strType)
{
    // Rows with no value under the lowercased column name are skipped. Each changed value adds one
    // to the lost-row count: 'ő' converted to VARCHAR becomes 'o' and counts.
    for (auto& mapRow : table.vecValues)
    {
        const auto it = mapRow.find(Lower(strColumn));
        if (it == mapRow.end())
        {
            continue;
        }
        bool bChanged = false;
        const std::optional<std::string> converted = ConvertValue(it->second, strType, bChanged);
        if (!converted)
        {
            Refuse("string or binary data would be truncated in column '" + strColumn + "'");
        }
        Db().cRowsLost += bChanged ? 1 : 0;
        it->second = *converted;
    }
}

// Checks the index (keys or included), then the foreign key, the default and the full-text index,
// and refuses on the first dependency found. Each message begins with pchWhat, such as "DROP
// COLUMN".
void StatementRunner::RequireColumnFree(Table& table, const std::string& strColumn,
                                        const char* pchWhat)
{
    const Index* pIndex = nullptr;
    if (BColumnInIndex(table, strColumn, false, &pIndex))
    {
        Refuse(std::string(pchWhat) + " column '" + strColumn + "' failed because index '" +
               pIndex->strName + "' depends on it");
    }
    if (const ForeignKey* pFk = ForeignKeyOnColumn(table, strColumn))
    {
        Refuse(std::string(pchWhat) + " column '" + strColumn + "' failed because foreign key '" +
               pFk->strName + "' depends on it");
    }
    for (const auto& def : table.mapDefaults)
    {
        if (Same(def.second, strColumn))
        {
            Refuse(std::string(pchWhat) + " column '" + strColumn + "' failed because default '" +
                   def.first + "' depends on it");
        }
    }
    if (table.fullText &&
        std::any_of(table.fullText->vecColumns.begin(), table.fullText->vecColumns.end(),
                    [&](const std::string& str) { return Same(str, strColumn); }))
    {
        Refuse(std::string(pchWhat) + " column '" + strColumn +
               "' failed because it is full-text indexed");
    }
}

// A foreign key from another table blocks the drop, and so does a full-text index. The table's own
// foreign keys go with it, including one that references itself, and so do the triggers whose
// strTable names it.
void StatementRunner::DropTable(Cursor& c)
{
    const std::string strName = c.Qualified();
    c.Expect(";");
    Table& table = RequireTable(strName);
    for (const ForeignKey& fk : Db().vecForeignKeys)
    {
        if (Same(fk.strReferencedTable, strName) && !Same(fk.strTable, strName))
        {
            Refuse("could not drop object '" + strName +
                   "' because it is referenced by a FOREIGN KEY constraint ('" + fk.strName + "')");
        }
    }
    if (table.fullText)
    {
        Refuse("table '" + strName + "' still has a full-text index");
    }
    auto& vecKeys = Db().vecForeignKeys;
    vecKeys.erase(std::remove_if(vecKeys.begin(), vecKeys.end(),
                                 [&](const ForeignKey& fk) { return Same(fk.strTable, strName); }),
                  vecKeys.end());
    auto& vecCode = Db().vecCode;
    vecCode.erase(std::remove_if(vecCode.begin(), vecCode.end(),
                                 [&](const Code& code) {
                                     return code.strKind == "TRIGGER" &&
                                            Same(code.strTable, strName);
                                 }),
                  vecCode.end());
    // Rows copied out before the drop are not lost: 10 rows with 4 copied add 6. The max keeps the
    // count from going negative when more were copied.
    Db().cRowsLost += std::max(0, table.cRows - table.cRowsCopied);
    auto& vecTables = Db().vecTables;
    // table refers into vecTables, so its position is its address minus data(). The erase must
    // come last because it invalidates table.
    vecTables.erase(vecTables.begin() + (&table - vecTables.data()));
}

// sp_rename of a table, a key (OBJECT), a column or an index.
void StatementRunner::Rename(Cursor& c)
{
    // The arguments are the object, the new name and an optional type. No type renames a table,
    // and OBJECT renames a key. COLUMN and INDEX read a second part after "." that names a column
    // or index of the table named by the first part.
    const std::string strObject = c.Literal();
    c.Expect(", ");
    const std::string strNew = c.Literal();
    std::string strType;
    if (c.Try(", "))
    {
        strType = c.Literal();
    }
    c.Expect(";");
    Cursor object(strObject);
    const std::string strFirst = object.Qualified();
    if (strType.empty())
    {
        object.ExpectEnd();
        RenameTable(strFirst, strNew);
        return;
    }
    if (strType == "OBJECT")
    {
        object.ExpectEnd();
        RenameKey(strFirst, strNew);
        return;
    }
    object.Expect(".");
    const std::string strSecond = object.Identifier();
    object.ExpectEnd();
    Table& table = RequireTable(strFirst);
    if (strType == "COLUMN")
    {
        RenameColumn(table, strSecond, strNew);
    }
    else if (strType == "INDEX")
    {
        RenameIndex(table, strSecond, strNew);
    }
    else
    {
        c.Unreadable("unknown sp_rename type " + strType);
    }
}

// The new name must be free. Foreign keys on either side and code objects bound to the table are
// repointed, so lookups by the new name still find them.
void StatementRunner::RenameTable(const std::string& strOld, const std::string& strNew)
{
    Table& table = RequireTable(strOld);
    RequireNewObject(strNew);
    for (ForeignKey& fk : Db().vecForeignKeys)
    {
        fk.strTable = Same(fk.strTable, strOld) ? strNew : fk.strTable;
        fk.strReferencedTable =
            Same(fk.strReferencedTable, strOld) ? strNew : fk.strReferencedTable;
    }
    for (Code& code : Db().vecCode)
    {
        code.strTable = Same(code.strTable, strOld) ? strNew : code.strTable;
    }
    table.strName = strNew;
}

// The column's new name in the indexes, foreign keys, defaults and full-text
// index that name it.
void StatementRunner::RenameColumn(Table& table, const std::string& strOld,
                                   const std::string& strNew)
{
    Column& column = RequireColumn(table, strOld);
    if (FindColumn(table, strNew))
    {
        Refuse("column '" + strNew + "' exists already");
    }
    // rename replaces a string only when Same matches it to the old name, and leaves other strings
    // as they are.
    auto rename = [&](std::string& str) { str = Same(str, strOld) ? strNew : str; };
    for (Index& index : table.vecIndexes)
    {
        std::for_each(index.vecKeys.begin(), index.vecKeys.end(), rename);
        std::for_each(index.vecIncluded.begin(), index.vecIncluded.end(), rename);
    }
    // A foreign key of this table holds the column in strColumn, and one that points at this table
    // holds it in strReferencedColumn. A self-reference updates both.
    for (ForeignKey& fk : Db().vecForeignKeys)
    {
        if (Same(fk.strTable, table.strName))
        {
            rename(fk.strColumn);
        }
        if (Same(fk.strReferencedTable, table.strName))
        {
            rename(fk.strReferencedColumn);
        }
    }
    for (auto& def : table.mapDefaults)
    {
        rename(def.second);
    }
    if (table.fullText)
    {
        std::for_each(table.fullText->vecColumns.begin(), table.fullText->vecColumns.end(), rename);
    }
    column.strName = strNew;
}

} // namespace tsql_test
