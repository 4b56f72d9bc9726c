// A small interpreter of the T-SQL statements that the library's scripts contain,
// for tests: it keeps the objects of each database (and the rows that a test
// inserts, with the values the guards look at) and enforces the
// engine's dependency rules that the scripts must respect, such as no ALTER
// COLUMN under an index or key, no dropping a key that a foreign key uses, and
// no full-text statement inside a transaction. A statement or clause it does not
// know is an error, so a script cannot hold text the tests never read.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tsql_test
{

struct Column
{
    std::string strName;
    std::string strType;
    bool bNullable = false;
    bool bIdentity = false;
};

struct Index
{
    std::string strName;
    bool bPrimaryKey = false;
    bool bUnique = false;
    bool bClustered = false;
    std::string strOptions; // FILLFACTOR and DATA_COMPRESSION, as written
    std::vector<std::string> vecKeys;
    std::vector<std::string> vecIncluded;
};

struct ForeignKey
{
    std::string strName;
    std::string strTable;
    std::string strColumn;
    std::string strReferencedTable;
    std::string strReferencedColumn;
    std::string strActions;
    std::string strBackingIndex; // the referenced table's key or unique index
};

struct FullTextIndex
{
    std::string strKeyIndex;
    std::string strCatalog;
    std::vector<std::string> vecColumns;
};

struct Table
{
    std::string strName;
    std::vector<Column> vecColumns;
    std::vector<Index> vecIndexes;
    std::map<std::string, std::string> mapDefaults; // constraint name -> column
    std::vector<std::string> vecProperties;
    std::optional<FullTextIndex> fullText;
    int cRows = 0;
    int cRowsCopied = 0; // rows copied into another table (INSERT ... SELECT)
    // The values that InsertRow gave, a row each, by lower-case column name;
    // a column without one holds NULL.
    std::vector<std::map<std::string, std::string>> vecValues;
};

struct Code
{
    std::string strKind; // TRIGGER, PROCEDURE, TYPE
    std::string strName;
    std::string strTable;
    std::string strEvent;
    std::string strBody;
};

struct Database
{
    std::vector<Table> vecTables;
    std::vector<ForeignKey> vecForeignKeys;
    std::map<std::string, bool> mapFullTextCatalogs; // name -> default
    std::vector<Code> vecCode;
    std::map<std::string, std::string> mapProperties; // the database's own; not dumped
    int cRowsLost = 0; // rows whose table or column the script dropped, values it changed
};

class Interpreter
{
public:
    // With bStopOnError (sqlcmd -b) the first failed batch ends the script;
    // otherwise the following batches run, as a client that goes on would.
    explicit Interpreter(bool bStopOnError = true) : m_bStopOnError(bStopOnError) {}

    // The databases that exist: USE of another one fails and DB_ID finds only
    // these. Without the call every database exists (USE makes it).
    void SetDatabases(const std::vector<std::string>& vecNames);

    // The next statement that begins with strPrefix fails once, as a statement
    // can fail on a server (a full disk, a lost connection).
    void FailStatement(const std::string& strPrefix) { m_strFailPrefix = strPrefix; }

    // Another session inserts a row; false if the table is missing or locked by
    // the script's transaction (the insert waits, and is not made here).
    bool InsertRow(const std::string& strDatabase, const std::string& strTable,
                   const std::map<std::string, std::string>& mapValues = {});
    // Called before each batch of a script with its index, to act between batches.
    void BeforeEachBatch(std::function<void(std::size_t)> fn) { m_fnBeforeBatch = std::move(fn); }
    // Rows that the script's drops lost, in every database.
    int RowsLost() const;

    // Data guards (IF EXISTS (SELECT TOP (1) 1 FROM ...)) find rows when set;
    // otherwise they look at the rows that InsertRow made.
    void SetGuardsFindRows(bool bFind) { m_bGuardsFindRows = bFind; }

    // Runs a script; returns false if a statement failed or was refused. The
    // first error is in Error(); text the interpreter cannot read throws
    // std::runtime_error.
    bool Run(const std::string& strScript);

    const std::string& Error() const { return m_strError; }
    const std::vector<std::string>& Printed() const { return m_vecPrinted; }
    // How many times a nonclustered index was rebuilt because a clustered index
    // or key under it was built or dropped.
    int NonclusteredRebuilds() const { return m_cNonclusteredRebuilds; }
    // Every database's objects as sorted text, for comparing two states.
    std::string Dump() const;
    const std::map<std::string, Database>& Databases() const { return m_mapDatabases; }

private:
    friend class StatementRunner;
    bool m_bStopOnError;
    bool m_bGuardsFindRows = false;
    std::map<std::string, Database> m_mapDatabases;
    std::string m_strDatabase;
    int m_cTransactions = 0;
    std::map<std::string, Database> m_mapSaved; // the state at BEGIN TRANSACTION
    bool m_bXactAbort = false;
    bool m_bNoExec = false;
    bool m_bFailedFlag = false; // the session context value of a failed upgrade
    std::string m_strIdentityInsert;
    std::string m_strError;
    std::vector<std::string> m_vecPrinted;
    int m_cNonclusteredRebuilds = 0;
    bool m_bDatabasesDeclared = false;
    std::string m_strFailPrefix;
    std::set<std::string> m_setLocked; // database.table, locked until the transaction ends
    std::function<void(std::size_t)> m_fnBeforeBatch;
    bool m_bRaised = false; // RAISERROR in the batch: an error that does not end it
};

} // namespace tsql_test
