// Full-text catalogs and indexes, which the engine allows only outside a
// transaction.
#include "tsql_statements.h"

namespace tsql_test
{

void StatementRunner::RequireOutsideTransaction(const char* pchWhat)
{
    // m_cTransactions counts BEGIN minus COMMIT TRANSACTION, so any open level refuses.
    if (m_in.m_cTransactions > 0)
    {
        Refuse(std::string(pchWhat) + " is not allowed inside a user transaction");
    }
}

namespace
{

// The full-text statements.
const PrefixRow<StatementHandler> k_rgFullText[] = {
    {"CREATE FULLTEXT CATALOG ", &StatementRunner::CreateFullTextCatalog},
    {"ALTER FULLTEXT CATALOG ", &StatementRunner::MakeDefaultFullTextCatalog},
    {"DROP FULLTEXT CATALOG ", &StatementRunner::DropFullTextCatalog},
    {"CREATE FULLTEXT INDEX ON ", &StatementRunner::CreateFullTextIndex},
    {"DROP FULLTEXT INDEX ON ", &StatementRunner::DropFullTextIndex},
};

} // namespace

void StatementRunner::FullText(Cursor& c)
{
    // Refused inside a transaction before anything is read. The first prefix that matches picks
    // the handler, which reads the rest, and the statement must then end.
    RequireOutsideTransaction("full-text DDL");
    if (const auto* pRow = ReadPrefix(c, k_rgFullText))
    {
        (this->*pRow->handler)(c);
        c.ExpectEnd();
        return;
    }
    // No prefix in the table matched.
    c.Unreadable("unknown full-text statement");
}

void StatementRunner::CreateFullTextCatalog(Cursor& c)
{
    const std::string strName = c.Identifier();
    const bool bDefault = c.Try(" AS DEFAULT");
    c.Expect(";");
    if (Db().mapFullTextCatalogs.count(strName))
    {
        Refuse("full-text catalog '" + strName + "' exists already");
    }
    // AS DEFAULT clears the flag on every existing catalog first, so at most one catalog is the
    // default.
    if (bDefault)
    {
        for (auto& catalog : Db().mapFullTextCatalogs)
        {
            catalog.second = false;
        }
    }
    Db().mapFullTextCatalogs[strName] = bDefault;
}

// ALTER FULLTEXT CATALOG [c] AS DEFAULT: the one default catalog.
void StatementRunner::MakeDefaultFullTextCatalog(Cursor& c)
{
    const std::string strName = c.Identifier();
    c.Expect(" AS DEFAULT;");
    if (!Db().mapFullTextCatalogs.count(strName))
    {
        Refuse("full-text catalog '" + strName + "' does not exist");
    }
    for (auto& catalog : Db().mapFullTextCatalogs)
    {
        // Exactly the named catalog is set as the default, and every other one is cleared.
        catalog.second = catalog.first == strName;
    }
}

void StatementRunner::DropFullTextCatalog(Cursor& c)
{
    const std::string strName = c.Identifier();
    c.Expect(";");
    // A catalog still used by any table's full-text index can't be dropped.
    for (const Table& table : Db().vecTables)
    {
        if (table.fullText && table.fullText->strCatalog == strName)
        {
            Refuse("full-text catalog '" + strName + "' still holds an index");
        }
    }
    // erase returns 0 when no catalog has that name.
    if (!Db().mapFullTextCatalogs.erase(strName))
    {
        Refuse("full-text catalog '" + strName + "' does not exist");
    }
}

// The key index is a unique index on one NOT NULL column.
void StatementRunner::CreateFullTextIndex(Cursor& c)
{
    Table& table = RequireTable(c.Qualified());
    c.Expect(" ");
    FullTextIndex index;
    index.vecColumns = c.IdentifierList();
    c.Expect(" KEY INDEX ");
    index.strKeyIndex = c.Identifier();
    c.Expect(" ON ");
    index.strCatalog = c.Identifier();
    c.Expect(";");
    // A table has at most one full-text index.
    if (table.fullText)
    {
        Refuse("table '" + table.strName + "' has a full-text index already");
    }
    const Index* pKey = FindIndex(table, index.strKeyIndex);
    // The key index must be unique, with a single key column that is NOT NULL; RequireColumn
    // refuses if that column no longer exists.
    if (!pKey || !pKey->bUnique || pKey->vecKeys.size() != 1 ||
        RequireColumn(table, pKey->vecKeys[0]).bNullable)
    {
        Refuse("'" + index.strKeyIndex + "' is not a valid full-text key index");
    }
    // The catalog must exist, and each indexed column must be a column of the table.
    if (!Db().mapFullTextCatalogs.count(index.strCatalog))
    {
        Refuse("full-text catalog '" + index.strCatalog + "' does not exist");
    }
    for (const std::string& strColumn : index.vecColumns)
    {
        RequireColumn(table, strColumn);
    }
    // Stored only after every check has passed, so a refusal leaves the table as it was.
    table.fullText = index;
}

void StatementRunner::DropFullTextIndex(Cursor& c)
{
    Table& table = RequireTable(c.Qualified());
    c.Expect(";");
    if (!table.fullText)
    {
        Refuse("table '" + table.strName + "' has no full-text index");
    }
    table.fullText.reset();
}

} // namespace tsql_test
