// The conditions of IF: AND, OR and NOT over the catalog questions the scripts
// ask (OBJECT_ID, COL_LENGTH, sys views, DB_ID, @@TRANCOUNT) and the data guards.
#include "tsql_statements.h"

#include <algorithm>

namespace tsql_test
{

// An OR of conjunctions, so AND binds tighter. Conjunction is called before the || so every
// operand is parsed even when bValue is already true; reversing them would short-circuit and leave
// text for the next Expect to choke on.
bool StatementRunner::Condition(Cursor& c)
{
    bool bValue = Conjunction(c);
    while (c.Try(" OR "))
    {
        bValue = Conjunction(c) || bValue;
    }
    return bValue;
}

// Atom sits on the left of && for the same reason: each operand must be read to move the cursor
// past it.
bool StatementRunner::Conjunction(Cursor& c)
{
    bool bValue = Atom(c);
    while (c.Try(" AND "))
    {
        bValue = Atom(c) && bValue;
    }
    return bValue;
}

namespace
{

// The questions the conditions ask; the first row that matches answers.
const PrefixRow<ConditionHandler> k_rgAtoms[] = {
    {"NOT (", &StatementRunner::NotCondition},
    {"NOT EXISTS ", &StatementRunner::NotExists},
    {"DB_ID(", &StatementRunner::DatabaseId},
    {"@@TRANCOUNT = 0", &StatementRunner::NoTransaction},
    {"CAST(SESSION_CONTEXT(N'tablewright.upgrade.failed') AS INT) = 1",
     &StatementRunner::FailedFlag},
    {"OBJECT_ID(", &StatementRunner::ObjectId},
    {"COL_LENGTH(", &StatementRunner::ColumnLength},
    {"INDEXPROPERTY(OBJECT_ID(", &StatementRunner::IndexId},
    {"EXISTS (SELECT 1 FROM sys.columns WHERE object_id = OBJECT_ID(",
     &StatementRunner::ColumnOfType},
    {"EXISTS (SELECT 1 FROM sys.fulltext_indexes WHERE object_id = OBJECT_ID(",
     &StatementRunner::FullTextIndexExists},
    {"EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 1 AND major_id = OBJECT_ID(",
     &StatementRunner::TablePropertyExists},
    {"EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 0 AND name = ",
     &StatementRunner::DatabasePropertyExists},
    {"EXISTS (SELECT 1 FROM sys.fulltext_catalogs WHERE name = ",
     &StatementRunner::FullTextCatalogExists},
    {"EXISTS (SELECT TOP (1) 1 FROM ", &StatementRunner::DataGuard},
};

} // namespace

// The handlers read on from just past the matched text. For example, DatabaseId starts with
// Literal because the "DB_ID(" prefix has already been consumed.
bool StatementRunner::Atom(Cursor& c)
{
    if (const auto* pRow = ReadPrefix(c, k_rgAtoms))
    {
        return (this->*pRow->handler)(c);
    }
    // Unreadable is noreturn, so no value needs returning here.
    c.Unreadable("unknown condition");
}

bool StatementRunner::NotCondition(Cursor& c)
{
    // Reads a full condition, so ORs and ANDs may nest inside the parentheses.
    const bool bValue = Condition(c);
    c.Expect(")");
    return !bValue;
}

bool StatementRunner::NotExists(Cursor& c)
{
    // Re-reads the rest with "EXISTS " in front so the EXISTS rows match, then advances c by what
    // the copy consumed. If 40 characters remain and 10 are left in the copy, c moves past 30.
    Cursor rest("EXISTS " + c.Rest());
    const bool bValue = Atom(rest);
    c.Expect(c.Rest().substr(0, c.Rest().size() - rest.Rest().size()));
    return !bValue;
}

// Without SetDatabases every database exists.
bool StatementRunner::DatabaseId(Cursor& c)
{
    const std::string strDatabase = c.Literal();
    c.Expect(")");
    // Unknown only when databases were declared and this name is absent. With {A} declared,
    // DB_ID(N'B') IS NULL is true == true, which gives true.
    return IsNull(c) == (m_in.m_bDatabasesDeclared && !m_in.m_mapDatabases.count(strDatabase));
}

bool StatementRunner::NoTransaction(Cursor&)
{
    return m_in.m_cTransactions == 0;
}

bool StatementRunner::FailedFlag(Cursor&)
{
    return m_in.m_bFailedFlag;
}

// OBJECT_ID(name) for any object, OBJECT_ID(name, N'U') for a table.
bool StatementRunner::ObjectId(Cursor& c)
{
    // The plain form checks the shared name space of tables, code and constraints; the N'U' form
    // checks tables only.
    const std::string strName = UnqualifiedName(c.Literal());
    const bool bTable = c.Try(", N'U'");
    c.Expect(")");
    const bool bExists = bTable ? FindTable(strName) != nullptr : BObjectExists(strName);
    // IS NULL holds when the object is missing, so the result is true exactly when IsNull differs
    // from bExists.
    return IsNull(c) != bExists;
}

bool StatementRunner::ColumnLength(Cursor& c)
{
    Table* pTable = FindTable(UnqualifiedName(c.Literal()));
    c.Expect(", ");
    const std::string strColumn = c.Literal();
    c.Expect(") IS NULL");
    // Only the IS NULL form is read; it holds when either the table or the column is missing.
    return !pTable || !FindColumn(*pTable, strColumn);
}

bool StatementRunner::IndexId(Cursor& c)
{
    Table* pTable = FindTable(UnqualifiedName(c.Literal()));
    c.Expect(", N'U'), ");
    const std::string strIndex = c.Literal();
    c.Expect(", N'IndexID')");
    // Primary keys are in vecIndexes too, so they count as indexes here.
    return IsNull(c) != (pTable && FindIndex(*pTable, strIndex));
}

// A column of the table with this TYPE_NAME and max_length.
bool StatementRunner::ColumnOfType(Cursor& c)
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
    // The type name is compared exactly. An NVARCHAR(50) column matches N'nvarchar' with 100, and
    // a MAX column matches -1.
    return pColumn && SysFacts(pColumn->strType) == std::make_pair(strType, cb);
}

bool StatementRunner::FullTextIndexExists(Cursor& c)
{
    Table* pTable = FindTable(UnqualifiedName(c.Literal()));
    c.Expect(", N'U'))");
    // A table without a full-text index, or no table at all, gives false.
    return pTable && pTable->fullText;
}

bool StatementRunner::TablePropertyExists(Cursor& c)
{
    Table* pTable = FindTable(UnqualifiedName(c.Literal()));
    c.Expect(", N'U') AND minor_id = 0 AND name = ");
    const std::string strName = c.Literal();
    c.Expect(")");
    return pTable && std::find(pTable->vecProperties.begin(), pTable->vecProperties.end(),
                               strName) != pTable->vecProperties.end();
}

// A property of the database, with an optional value it must have.
bool StatementRunner::DatabasePropertyExists(Cursor& c)
{
    const auto it = Db().mapProperties.find(c.Literal());
    bool bValue = it != Db().mapProperties.end();
    if (c.Try(" AND CAST(value AS NVARCHAR(64)) = "))
    {
        const std::string strValue = c.Literal();
        // it is dereferenced only when bValue is true, because && stops before it on a missing
        // property.
        bValue = bValue && it->second == strValue;
    }
    c.Expect(")");
    return bValue;
}

bool StatementRunner::FullTextCatalogExists(Cursor& c)
{
    const std::string strName = c.Literal();
    c.Expect(")");
    // An exact, case-sensitive key lookup, unlike the table and column lookups.
    return Db().mapFullTextCatalogs.count(strName) != 0;
}

bool StatementRunner::IsNull(Cursor& c)
{
    // Anything other than these two suffixes is unreadable.
    if (c.Try(" IS NOT NULL"))
    {
        return false;
    }
    c.Expect(" IS NULL");
    return true;
}

} // namespace tsql_test
