// Rows: INSERT ... SELECT, the rows another session inserts, and the data
// guards (EXISTS (SELECT TOP (1) 1 FROM ...)) that look at them.
#include "tsql_statements.h"
#include "tsql_values.h"

#include <algorithm>
#include <stdexcept>

namespace tsql_test
{

// All checks run before any data moves, so a refused INSERT leaves both tables as they were.
void StatementRunner::Insert(Cursor& c)
{
    Table& target = RequireTable(c.Qualified());
    c.Expect(" ");
    const std::vector<std::string> vecColumns = c.IdentifierList();
    c.Expect(" SELECT ");
    std::vector<std::string> vecSource{c.Identifier()};
    while (c.Try(", "))
    {
        vecSource.push_back(c.Identifier());
    }
    c.Expect(" FROM ");
    Table& source = RequireTable(c.Qualified());
    c.Expect(";");
    // Target and source columns are paired by position. vecSource.at throws std::out_of_range when
    // the SELECT names fewer columns than the list.
    for (std::size_t i = 0; i < vecColumns.size(); ++i)
    {
        const Column& column = RequireColumn(target, vecColumns[i]);
        RequireColumn(source, vecSource.at(i));
        // An explicit identity value needs SET IDENTITY_INSERT to name this target table.
        if (column.bIdentity && !Same(m_in.m_strIdentityInsert, target.strName))
        {
            Refuse("cannot insert explicit value for identity column '" + column.strName +
                   "' when IDENTITY_INSERT is OFF");
        }
        if (column.strType == "ROWVERSION")
        {
            Refuse("cannot insert an explicit value into a timestamp column");
        }
    }
    // Every unlisted column must accept NULL, unless identity or rowversion fills it.
    for (const Column& column : target.vecColumns)
    {
        const bool bListed =
            std::any_of(vecColumns.begin(), vecColumns.end(),
                        [&](const std::string& str) { return Same(str, column.strName); });
        if (!bListed && !column.bNullable && !column.bIdentity && column.strType != "ROWVERSION")
        {
            Refuse("cannot insert NULL into column '" + column.strName + "'");
        }
    }
    target.cRows += source.cRows;
    // Marks the source's rows as kept: if 3 rows are copied and the source is then dropped, DROP
    // TABLE adds max(0, 3 - 3) = 0 lost rows.
    source.cRowsCopied = source.cRows;
    // The source's stored rows are appended as they are.
    target.vecValues.insert(target.vecValues.end(), source.vecValues.begin(),
                            source.vecValues.end());
}

// EXISTS (SELECT TOP (1) 1 FROM [dbo].[T] [WITH (TABLOCKX, HOLDLOCK)] [WHERE ...]):
// the rows that InsertRow made, unless the test says the guards find rows.
bool StatementRunner::DataGuard(Cursor& c)
{
    Table& table = RequireTable(c.Qualified());
    // LockTable refuses outside a transaction; inside one, the lock stays even when no rows are
    // found.
    if (c.Try(" WITH (TABLOCKX, HOLDLOCK)"))
    {
        LockTable(table);
    }
    if (!c.Try(" WHERE "))
    {
        c.Expect(")");
        // Without WHERE, any row counts, as shown by cRows.
        return m_in.m_bGuardsFindRows || table.cRows > 0;
    }
    // The condition's column names must name columns of the table.
    const std::string strWhere = c.UntilClose();
    // Each '[' starts a name that must be a column: "[Code] = 'x' AND [Kind] IS NULL" checks both
    // Code and Kind.
    for (std::size_t i = strWhere.find('['); i != std::string::npos; i = strWhere.find('[', i + 1))
    {
        Cursor name(strWhere.substr(i));
        RequireColumn(table, name.Identifier());
    }
    return m_in.m_bGuardsFindRows || BAnyRowMeets(table, strWhere);
}

// The lock holds until the transaction ends; another session's InsertRow waits.
void StatementRunner::LockTable(const Table& table)
{
    if (m_in.m_cTransactions == 0)
    {
        Refuse("a table lock outside a transaction ends with the statement");
    }
    // The key uses the lower-case table name, exactly as InsertRow builds it, so differences of
    // case don't matter.
    m_in.m_setLocked.insert(m_in.m_strDatabase + "." + Lower(table.strName));
}

bool StatementRunner::BAnyRowMeets(Table& table, const std::string& strCondition)
{
    for (const auto& mapRow : table.vecValues)
    {
        RowView row;
        // The lambdas refer to this row and table, and are used only inside the BRowMeets call in
        // this iteration.
        row.value = [&mapRow](const std::string& strColumn) -> std::optional<std::string>
        {
            const auto it = mapRow.find(Lower(strColumn));
            return it == mapRow.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        // An unknown column named in the condition is refused here.
        row.type = [&table](const std::string& strColumn)
        { return RequireColumn(table, strColumn).strType; };
        if (BRowMeets(strCondition, row))
        {
            return true;
        }
    }
    return false;
}

bool Interpreter::InsertRow(const std::string& strDatabase, const std::string& strTable,
                            const std::map<std::string, std::string>& mapValues)
{
    const auto it = m_mapDatabases.find(strDatabase);
    // A table locked by a guard in an open transaction makes the insert return false instead of
    // waiting.
    if (it == m_mapDatabases.end() || m_setLocked.count(strDatabase + "." + Lower(strTable)))
    {
        return false;
    }
    for (Table& table : it->second.vecTables)
    {
        if (Same(table.strName, strTable))
        {
            for (const auto& value : mapValues)
            {
                const Column* pColumn = nullptr;
                for (const Column& column : table.vecColumns)
                {
                    // When several columns match, the last one is kept.
                    pColumn = Same(column.strName, value.first) ? &column : pColumn;
                }
                bool bChanged = false;
                // A value passes only when ConvertValue returns it unchanged, so it must already
                // be in its type's form.
                if (!pColumn || ConvertValue(value.second, pColumn->strType, bChanged) !=
                                    std::optional<std::string>(value.second))
                {
                    throw std::runtime_error("the value \"" + value.second + "\" is no value of " +
                                             strTable + "." + value.first);
                }
            }
            ++table.cRows;
            std::map<std::string, std::string> mapRow;
            for (const auto& value : mapValues)
            {
                // Lower-case keys match the Lower lookups made by BAnyRowMeets.
                mapRow[Lower(value.first)] = value.second;
            }
            table.vecValues.push_back(mapRow);
            return true;
        }
    }
    return false;
}

} // namespace tsql_test
