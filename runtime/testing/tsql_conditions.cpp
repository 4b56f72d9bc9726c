// The conditions of IF: AND, OR and NOT over the catalog questions the scripts
// ask (OBJECT_ID, COL_LENGTH, sys views, DB_ID, @@TRANCOUNT) and the data guards.
#include "tsql_statements.h"

#include <algorithm>

namespace tsql_test
{

bool StatementRunner::Condition(Cursor& c)
{
    bool bValue = Conjunction(c);
    while (c.Try(" OR "))
    {
        bValue = Conjunction(c) || bValue;
    }
    return bValue;
}

bool StatementRunner::Conjunction(Cursor& c)
{
    bool bValue = Atom(c);
    while (c.Try(" AND "))
    {
        bValue = Atom(c) && bValue;
    }
    return bValue;
}

bool StatementRunner::Atom(Cursor& c)
{
    if (c.Try("NOT ("))
    {
        const bool bValue = Condition(c);
        c.Expect(")");
        return !bValue;
    }
    if (c.Try("NOT EXISTS "))
    {
        Cursor rest("EXISTS " + c.Rest());
        const bool bValue = Atom(rest);
        c.Expect(c.Rest().substr(0, c.Rest().size() - rest.Rest().size()));
        return !bValue;
    }
    if (c.Try("DB_ID("))
    {
        const std::string strDatabase = c.Literal();
        c.Expect(")");
        return IsNull(c) == (m_in.m_bDatabasesDeclared && !m_in.m_mapDatabases.count(strDatabase));
    }
    if (c.Try("@@TRANCOUNT = 0"))
    {
        return m_in.m_cTransactions == 0;
    }
    if (c.Try("CAST(SESSION_CONTEXT(N'tablewright.upgrade.failed') AS INT) = 1"))
    {
        return m_in.m_bFailedFlag;
    }
    if (c.Try("OBJECT_ID("))
    {
        const std::string strName = UnqualifiedName(c.Literal());
        const bool bTable = c.Try(", N'U'");
        c.Expect(")");
        const bool bExists = bTable ? FindTable(strName) != nullptr : BObjectExists(strName);
        return IsNull(c) != bExists;
    }
    if (c.Try("COL_LENGTH("))
    {
        Table* pTable = FindTable(UnqualifiedName(c.Literal()));
        c.Expect(", ");
        const std::string strColumn = c.Literal();
        c.Expect(") IS NULL");
        return !pTable || !FindColumn(*pTable, strColumn);
    }
    if (c.Try("INDEXPROPERTY(OBJECT_ID("))
    {
        Table* pTable = FindTable(UnqualifiedName(c.Literal()));
        c.Expect(", N'U'), ");
        const std::string strIndex = c.Literal();
        c.Expect(", N'IndexID')");
        return IsNull(c) != (pTable && FindIndex(*pTable, strIndex));
    }
    if (c.Try("EXISTS (SELECT 1 FROM sys.columns WHERE object_id = OBJECT_ID("))
    {
        Table* pTable = FindTable(UnqualifiedName(c.Literal()));
        c.Expect(", N'U') AND name = ");
        const std::string strColumn = c.Literal();
        c.Expect(" AND TYPE_NAME(system_type_id) = ");
        const std::string strType = c.Literal();
        c.Expect(" AND max_length = ");
        const std::string strLength = c.Word();
        const int cb = std::stoi(strLength == "-" ? "-" + c.Word() : strLength);
        c.Expect(")");
        Column* pColumn = pTable ? FindColumn(*pTable, strColumn) : nullptr;
        return pColumn && SysFacts(pColumn->strType) == std::make_pair(strType, cb);
    }
    if (c.Try("EXISTS (SELECT 1 FROM sys.fulltext_indexes WHERE object_id = OBJECT_ID("))
    {
        Table* pTable = FindTable(UnqualifiedName(c.Literal()));
        c.Expect(", N'U'))");
        return pTable && pTable->fullText;
    }
    if (c.Try("EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 1 AND major_id = "
              "OBJECT_ID("))
    {
        Table* pTable = FindTable(UnqualifiedName(c.Literal()));
        c.Expect(", N'U') AND minor_id = 0 AND name = ");
        const std::string strName = c.Literal();
        c.Expect(")");
        return pTable && std::find(pTable->vecProperties.begin(), pTable->vecProperties.end(),
                                   strName) != pTable->vecProperties.end();
    }
    if (c.Try("EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 0 AND name = "))
    {
        const auto it = Db().mapProperties.find(c.Literal());
        bool bValue = it != Db().mapProperties.end();
        if (c.Try(" AND CAST(value AS NVARCHAR(64)) = "))
        {
            const std::string strValue = c.Literal();
            bValue = bValue && it->second == strValue;
        }
        c.Expect(")");
        return bValue;
    }
    if (c.Try("EXISTS (SELECT 1 FROM sys.fulltext_catalogs WHERE name = "))
    {
        const std::string strName = c.Literal();
        c.Expect(")");
        return Db().mapFullTextCatalogs.count(strName) != 0;
    }
    if (c.Try("EXISTS (SELECT TOP (1) 1 FROM "))
    {
        Table& table = RequireTable(c.Qualified());
        if (c.Try(" WITH (TABLOCKX, HOLDLOCK)"))
        {
            if (m_in.m_cTransactions == 0)
            {
                Refuse("a table lock outside a transaction ends with the statement");
            }
            m_in.m_setLocked.insert(m_in.m_strDatabase + "." + Lower(table.strName));
        }
        if (c.Try(" WHERE "))
        {
            // The condition's column names must name columns of the table.
            const std::string strWhere = c.UntilClose();
            for (std::size_t i = strWhere.find('['); i != std::string::npos;
                 i = strWhere.find('[', i + 1))
            {
                Cursor name(strWhere.substr(i));
                RequireColumn(table, name.Identifier());
            }
            return m_in.m_bGuardsFindRows || BAnyRowMeets(table, strWhere);
        }
        else
        {
            c.Expect(")");
            return m_in.m_bGuardsFindRows || table.cRows > 0;
        }
        return m_in.m_bGuardsFindRows;
    }
    c.Unreadable("unknown condition");
}

bool StatementRunner::IsNull(Cursor& c)
{
    if (c.Try(" IS NOT NULL"))
    {
        return false;
    }
    c.Expect(" IS NULL");
    return true;
}

} // namespace tsql_test
