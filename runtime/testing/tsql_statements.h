// The statement runner of the test interpreter, shared by the files that run
// each family of statements (tsql_tables.cpp, tsql_keys.cpp, tsql_code.cpp,
// tsql_fulltext.cpp, tsql_data.cpp, tsql_conditions.cpp, tsql_batches.cpp) and the
// catalog lookups they share (tsql_catalog.cpp). Internal to the interpreter.
#pragma once

#include "tsql_cursor.h"
#include "tsql_interpreter.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tsql_test
{

// An error the engine would raise while running a statement.
struct SqlError
{
    std::string strMessage;
};

[[noreturn]] void Refuse(const std::string& strMessage);

std::string Lower(std::string str);
bool Same(const std::string& a, const std::string& b);
std::string Trim(const std::string& str);
bool StartsWith(const std::string& str, const std::string& strPrefix);
// The name in "[dbo].[name]", the exact text the scripts write.
std::string UnqualifiedName(const std::string& strQualified);
// TYPE_NAME and max_length of a column type.
std::pair<std::string, int> SysFacts(const std::string& strType);
// A type that cannot be an index key: (MAX) and SQL_VARIANT.
bool BLargeType(const std::string& strType);

// A row of a dispatch table: the text that a statement, clause or condition
// begins with, and the member that reads the rest.
template <typename Handler>
struct PrefixRow
{
    const char* pchPrefix;
    Handler handler;
};

// The first row whose text the cursor is at, read past; nullptr if none.
template <typename Handler, std::size_t N>
const PrefixRow<Handler>* ReadPrefix(Cursor& c, const PrefixRow<Handler> (&rgRows)[N])
{
    for (const PrefixRow<Handler>& row : rgRows)
    {
        if (c.Try(row.pchPrefix))
        {
            return &row;
        }
    }
    return nullptr;
}

// Runs the statements of one batch against the interpreter's databases.
class StatementRunner
{
public:
    explicit StatementRunner(Interpreter& interpreter) : m_in(interpreter) {}

    // The database catalog (tsql_catalog.cpp)
    Database& Db();
    Table* FindTable(const std::string& strName);
    Table& RequireTable(const std::string& strName);
    static Column* FindColumn(Table& table, const std::string& strName);
    static Column& RequireColumn(Table& table, const std::string& strName);
    static Index* FindIndex(Table& table, const std::string& strName);
    Code* FindCode(const std::string& strName);
    bool BObjectExists(const std::string& strName);
    void RequireNewObject(const std::string& strName);
    void Property(Cursor& c, bool bAdd);
    void AddProperty(Cursor& c) { Property(c, true); }
    void DropProperty(Cursor& c) { Property(c, false); }

    // Tables and columns (tsql_tables.cpp)
    Column ColumnDefinition(Cursor& c);
    void CreateTable(const std::string& strStatement);
    void AlterTable(Cursor& c);
    void AddColumn(Cursor& c, Table& table);
    void AlterColumn(Cursor& c, Table& table);
    void DropColumn(Cursor& c, Table& table);
    void ConvertValues(Table& table, const std::string& strColumn, const std::string& strType);
    void RequireColumnFree(Table& table, const std::string& strColumn, const char* pchWhat);
    void DropTable(Cursor& c);
    void Rename(Cursor& c);
    void RenameTable(const std::string& strOld, const std::string& strNew);
    void RenameColumn(Table& table, const std::string& strOld, const std::string& strNew);

    // Indexes and constraints (tsql_keys.cpp)
    bool BColumnInIndex(const Table& table, const std::string& strColumn, bool bKeysOnly,
                        const Index** ppIndex = nullptr);
    const ForeignKey* ForeignKeyOnColumn(const Table& table, const std::string& strColumn);
    static bool PrimaryKeyHolds(const Table& table, const std::string& strColumn);
    void RequireIndexUnused(const Table& table, const Index& index);
    void RequireIndexUnusedIfChanged(const Table& table, const Index& before, const Index& after);
    std::string IndexOptions(Cursor& c, bool& bDropExisting);
    void CheckIndexColumns(Table& table, const Index& index);
    Index PrimaryKeyConstraint(Cursor& c);
    void AddPrimaryKey(Table& table, const Index& key);
    void CreateIndex(Cursor& c);
    void RebuildIndex(Cursor& c);
    void AddConstraint(Cursor& c, Table& table);
    void DropConstraintClause(Cursor& c, Table& table);
    void AddForeignKey(Cursor& c, Table& table);
    void DropConstraint(Table& table, const std::string& strName);
    static bool OnlineDrop(Cursor& c) { return c.Try(" WITH (ONLINE = ON)"); }
    void CountRebuilds(const Table& table, const Index& clustered);
    void DropIndex(Cursor& c);
    void RenameKey(const std::string& strOld, const std::string& strNew);
    void RenameIndex(Table& table, const std::string& strOld, const std::string& strNew);
    void RenameBackingIndex(const Table& table, const std::string& strOld,
                            const std::string& strNew);

    // Code objects (tsql_code.cpp)
    void CreateCode(const std::string& strStatement, bool bFirstInBatch);
    void TriggerTarget(Cursor& head, Code& code);
    void StoreCode(const Code& code, bool bOrAlter);
    void DropCode(Cursor& c, const std::string& strKind);
    void DropProcedure(Cursor& c) { DropCode(c, "PROCEDURE"); }
    void DropTrigger(Cursor& c) { DropCode(c, "TRIGGER"); }
    void DropType(Cursor& c) { DropCode(c, "TYPE"); }

    // Full-text (tsql_fulltext.cpp)
    void RequireOutsideTransaction(const char* pchWhat);
    void FullText(Cursor& c);
    void CreateFullTextCatalog(Cursor& c);
    void MakeDefaultFullTextCatalog(Cursor& c);
    void DropFullTextCatalog(Cursor& c);
    void CreateFullTextIndex(Cursor& c);
    void DropFullTextIndex(Cursor& c);

    // The conditions of IF (tsql_conditions.cpp)
    bool Condition(Cursor& c);
    bool Conjunction(Cursor& c);
    bool Atom(Cursor& c);
    bool NotCondition(Cursor& c);
    bool NotExists(Cursor& c);
    bool DatabaseId(Cursor& c);
    bool NoTransaction(Cursor&);
    bool FailedFlag(Cursor&);
    bool ObjectId(Cursor& c);
    bool ColumnLength(Cursor& c);
    bool IndexId(Cursor& c);
    bool ColumnOfType(Cursor& c);
    bool FullTextIndexExists(Cursor& c);
    bool TablePropertyExists(Cursor& c);
    bool DatabasePropertyExists(Cursor& c);
    bool FullTextCatalogExists(Cursor& c);
    static bool IsNull(Cursor& c);

    // Rows and the data guards (tsql_data.cpp)
    void Insert(Cursor& c);
    bool DataGuard(Cursor& c);
    void LockTable(const Table& table);
    static bool BAnyRowMeets(Table& table, const std::string& strCondition);

    // Batches, control flow and transactions (tsql_batches.cpp)
    void Execute(const std::string& strStatement, bool bFirstInBatch);
    void If(Cursor& c);
    static std::vector<std::string> SplitStatements(const std::string& strText);
    void Simple(Cursor& c);
    void RunBatch(const std::vector<std::string>& vecLines);
    void RunOrParse(const std::string& strStatement, bool bRun);
    void WithoutEffect(const std::function<void()>& fn);
    void Use(Cursor& c);
    void RaiseError(Cursor& c);
    void Nothing(Cursor&) {}
    void XactAbortOn(Cursor&) { m_in.m_bXactAbort = true; }
    void NoExecOn(Cursor&) { m_in.m_bNoExec = true; }
    void NoExecOff(Cursor&) { m_in.m_bNoExec = false; }
    void IdentityInsert(Cursor& c);
    void BeginTransaction(Cursor&);
    void CommitTransaction(Cursor&);
    void Print(Cursor& c);
    void Throw(Cursor& c);
    // The session context value that marks a failed upgrade.
    void SetFailedFlag(Cursor&) { m_in.m_bFailedFlag = true; }

private:
    Interpreter& m_in;
};

// The members that run a statement, an ALTER TABLE clause, or answer a condition.
using StatementHandler = void (StatementRunner::*)(Cursor&);
using ClauseHandler = void (StatementRunner::*)(Cursor&, Table&);
using ConditionHandler = bool (StatementRunner::*)(Cursor&);

} // namespace tsql_test
