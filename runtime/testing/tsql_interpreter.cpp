/*
 * Interprets the T-SQL scripts under test against an in-memory model of databases, tables,
 * columns, indexes, keys, defaults, code objects, properties and full-text state. Interpreter::Run
 * splits a script into GO batches, joins statements that span lines, and passes each one to a
 * StatementRunner. The runner dispatches by prefix to handlers that check the engine's rules, then
 * either change the model or throw SqlError through Refuse. IF conditions are evaluated against
 * the same model, and a false branch is still read, on a copy of the state that is then restored.
 * After an error the first message is kept and an open transaction is rolled back to the snapshot
 * taken at its outermost BEGIN; Dump, RowsLost and InsertRow let a test add rows as another
 * session or inspect the result.
 */
#include "tsql_interpreter.h"
#include "tsql_cursor.h"
#include "tsql_values.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace tsql_test
{

namespace
{

// An error the engine would raise while running a statement.
struct SqlError
{
    // The message Run stores in m_strError when this error ends a batch, unless an earlier message
    // is already stored there.
    std::string strMessage;
};

// Throws SqlError, which Run and Parse catch. The std::runtime_error thrown elsewhere in this file
// is caught by neither of them, so it leaves Run.
[[noreturn]] void Refuse(const std::string& strMessage)
{
    throw SqlError{strMessage};
}

std::string Lower(std::string str)
{
    for (char& ch : str)
    {
        // Casting to unsigned char first keeps std::tolower defined for bytes above 127, which are
        // negative in a signed char.
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return str;
}

bool Same(const std::string& a, const std::string& b)
{
    // Case-insensitive equality, used for every table, column, index, key and code name lookup, so
    // a script that writes Orders finds a table created as orders.
    return Lower(a) == Lower(b);
}

std::string Trim(const std::string& str)
{
    // Strips spaces, tabs and carriage returns from both ends. An all-blank string gives "",
    // because find_first_not_of then returns npos.
    const std::size_t iFirst = str.find_first_not_of(" \t\r");
    return iFirst == std::string::npos
               ? ""
               : str.substr(iFirst, str.find_last_not_of(" \t\r") - iFirst + 1);
}

bool StartsWith(const std::string& str, const std::string& strPrefix)
{
    // compare clamps the length to the string's size, so a string shorter than the prefix compares
    // unequal instead of reading past its end.
    return str.compare(0, strPrefix.size(), strPrefix) == 0;
}

// Reads the exact text the scripts are written in.
std::string UnqualifiedName(const std::string& strQualified)
{
    // Parses the literal with the same Cursor::Qualified that reads statement text, and ExpectEnd
    // refuses anything after the name. Names written inside OBJECT_ID literals therefore match
    // names taken from statements.
    Cursor cursor(strQualified);
    const std::string strName = cursor.Qualified();
    cursor.ExpectEnd();
    return strName;
}

// One entry of the type table: the upper-case base name as scripts write it, the name TYPE_NAME
// reports, and the max_length used when the type has no length in parentheses.
struct SysType
{
    const char* pchBase;
    const char* pchSysName;
    // Zero for the length-bearing types, whose byte count SysFacts computes from the parentheses
    // instead.
    int cb;
};

// SysFacts searches this table in order. A base name that is missing makes SysFacts throw
// std::runtime_error, which is how ColumnDefinition rejects unknown types.
const SysType k_rgSysTypes[] = {
    {"BIT", "bit", 1},
    {"TINYINT", "tinyint", 1},
    {"SMALLINT", "smallint", 2},
    {"INT", "int", 4},
    {"BIGINT", "bigint", 8},
    {"REAL", "real", 4},
    {"FLOAT", "float", 8},
    {"CHAR", "char", 0},
    {"VARCHAR", "varchar", 0},
    {"NVARCHAR", "nvarchar", 0},
    {"BINARY", "binary", 0},
    {"VARBINARY", "varbinary", 0},
    {"ROWVERSION", "timestamp", 8},
    {"SQL_VARIANT", "sql_variant", 8016},
};

// TYPE_NAME and max_length of a column type.
std::pair<std::string, int> SysFacts(const std::string& strType)
{
    // Example: for "NVARCHAR(50)", iParen is 8, the base is "NVARCHAR" and the text between the
    // parentheses is "50", so the result is {"nvarchar", 100}, since NVARCHAR counts two bytes per
    // character. "VARCHAR(MAX)" gives -1, and "INT" gives {"int", 4} from the table.
    const std::size_t iParen = strType.find('(');
    const std::string strBase = strType.substr(0, iParen);
    for (const SysType& type : k_rgSysTypes)
    {
        if (strBase == type.pchBase)
        {
            if (iParen == std::string::npos)
            {
                return {type.pchSysName, type.cb};
            }
            // Takes the text from after "(" up to, but not including, the last character, so the
            // type must end in ")". std::stoi throws std::invalid_argument when that text is not a
            // number.
            const std::string strLength = strType.substr(iParen + 1, strType.size() - iParen - 2);
            const int cLength = strLength == "MAX" ? -1 : std::stoi(strLength);
            // -1 passes through unscaled, so a MAX column compares equal to a max_length of -1 in
            // the sys.columns guard in Atom.
            return {type.pchSysName, cLength < 0 ? -1 : (strBase == "NVARCHAR" ? 2 : 1) * cLength};
        }
    }
    throw std::runtime_error("unknown column type " + strType);
}

bool BLargeType(const std::string& strType)
{
    // The types that CheckIndexColumns refuses as index keys: any type with "(MAX)", and
    // SQL_VARIANT.
    return strType.find("(MAX)") != std::string::npos || strType == "SQL_VARIANT";
}

} // namespace

// Runs one statement at a time against the Interpreter it refers to. It keeps no state of its own,
// so the new runner Run makes for each batch sees everything earlier batches left in m_in.
class StatementRunner
{
public:
    explicit StatementRunner(Interpreter& interpreter) : m_in(interpreter) {}

    // ------------------------------------------------------------ lookups

    Database& Db()
    {
        // Every handler that touches objects comes through here, so only USE, SET, PRINT and
        // similar statements can run before a USE. operator[] finds the entry that USE or
        // SetDatabases already created.
        if (m_in.m_strDatabase.empty())
        {
            Refuse("no database is in use");
        }
        return m_in.m_mapDatabases[m_in.m_strDatabase];
    }

    Table* FindTable(const std::string& strName)
    {
        // A linear, case-insensitive scan. The returned pointer is valid only until vecTables next
        // grows or loses an element.
        for (Table& table : Db().vecTables)
        {
            if (Same(table.strName, strName))
            {
                return &table;
            }
        }
        return nullptr;
    }

    Table& RequireTable(const std::string& strName)
    {
        // The lookup behind every statement that names a table. An unknown name ends the statement
        // with the engine's invalid-object message.
        Table* pTable = FindTable(strName);
        if (!pTable)
        {
            Refuse("invalid object name '" + strName + "'");
        }
        return *pTable;
    }

    static Column* FindColumn(Table& table, const std::string& strName)
    {
        for (Column& column : table.vecColumns)
        {
            if (Same(column.strName, strName))
            {
                return &column;
            }
        }
        return nullptr;
    }

    // Static because the static BAnyRowMeets calls it from a lambda that has no runner. The
    // returned reference is valid only while vecColumns is not changed.
    static Column& RequireColumn(Table& table, const std::string& strName)
    {
        Column* pColumn = FindColumn(table, strName);
        if (!pColumn)
        {
            Refuse("invalid column name '" + strName + "' in table '" + table.strName + "'");
        }
        return *pColumn;
    }

    static Index* FindIndex(Table& table, const std::string& strName)
    {
        // Index names are looked up per table, so two tables can each have an index of the same
        // name. Only primary key names join the database-wide name space checked in BObjectExists.
        for (Index& index : table.vecIndexes)
        {
            if (Same(index.strName, strName))
            {
                return &index;
            }
        }
        return nullptr;
    }

    Code* FindCode(const std::string& strName)
    {
        // Procedures, triggers and types share this one list, and strKind tells them apart.
        for (Code& code : Db().vecCode)
        {
            if (Same(code.strName, strName))
            {
                return &code;
            }
        }
        return nullptr;
    }

    // Constraint, table and code names share one name space per database.
    bool BObjectExists(const std::string& strName)
    {
        // Tables and code objects are checked first. Nonclustered and unique index names are not
        // part of this name space.
        if (FindTable(strName) || FindCode(strName))
        {
            return true;
        }
        // Primary key names and named defaults count as objects of the database, as do foreign key
        // names below.
        for (Table& table : Db().vecTables)
        {
            for (const Index& index : table.vecIndexes)
            {
                if (index.bPrimaryKey && Same(index.strName, strName))
                {
                    return true;
                }
            }
            for (const auto& def : table.mapDefaults)
            {
                if (Same(def.first, strName))
                {
                    return true;
                }
            }
        }
        return std::any_of(Db().vecForeignKeys.begin(), Db().vecForeignKeys.end(),
                           [&strName](const ForeignKey& fk) { return Same(fk.strName, strName); });
    }

    // Called before any new table, key, default, foreign key or code name is stored, so a name is
    // used only once across all of these kinds.
    void RequireNewObject(const std::string& strName)
    {
        if (BObjectExists(strName))
        {
            Refuse("there is already an object named '" + strName + "' in the database");
        }
    }

    // ------------------------------------------------------------ rules

    bool BColumnInIndex(const Table& table, const std::string& strColumn, bool bKeysOnly,
                        const Index** ppIndex = nullptr)
    {
        // Returns true at the first index in vecIndexes that holds the column, and ppIndex
        // receives that index for the error message. With bKeysOnly false, INCLUDE columns count
        // as well.
        for (const Index& index : table.vecIndexes)
        {
            const bool bIn =
                std::any_of(index.vecKeys.begin(), index.vecKeys.end(),
                            [&](const std::string& str) { return Same(str, strColumn); }) ||
                (!bKeysOnly &&
                 std::any_of(index.vecIncluded.begin(), index.vecIncluded.end(),
                             [&](const std::string& str) { return Same(str, strColumn); }));
            if (bIn)
            {
                if (ppIndex)
                {
                    *ppIndex = &index;
                }
                return true;
            }
        }
        return false;
    }

    const ForeignKey* ForeignKeyOnColumn(const Table& table, const std::string& strColumn)
    {
        for (const ForeignKey& fk : Db().vecForeignKeys)
        {
            // Matches either side of a foreign key, so a column is bound both when it references
            // another table and when it is referenced.
            if ((Same(fk.strTable, table.strName) && Same(fk.strColumn, strColumn)) ||
                (Same(fk.strReferencedTable, table.strName) &&
                 Same(fk.strReferencedColumn, strColumn)))
            {
                return &fk;
            }
        }
        return nullptr;
    }

    void RequireColumnFree(Table& table, const std::string& strColumn, const char* pchWhat)
    {
        // The order of the checks decides which dependency the message names when a column has
        // several: first an index, then a foreign key, then a default, then the full-text index.
        const Index* pIndex = nullptr;
        if (BColumnInIndex(table, strColumn, false, &pIndex))
        {
            Refuse(std::string(pchWhat) + " column '" + strColumn + "' failed because index '" +
                   pIndex->strName + "' depends on it");
        }
        if (const ForeignKey* pFk = ForeignKeyOnColumn(table, strColumn))
        {
            Refuse(std::string(pchWhat) + " column '" + strColumn +
                   "' failed because foreign key '" + pFk->strName + "' depends on it");
        }
        for (const auto& def : table.mapDefaults)
        {
            if (Same(def.second, strColumn))
            {
                Refuse(std::string(pchWhat) + " column '" + strColumn +
                       "' failed because default '" + def.first + "' depends on it");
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

    static bool PrimaryKeyHolds(const Table& table, const std::string& strColumn)
    {
        // True only when the column is a key column of the primary key. AlterColumn uses it to
        // refuse even an allowed length growth under the key.
        for (const Index& index : table.vecIndexes)
        {
            if (index.bPrimaryKey &&
                std::any_of(index.vecKeys.begin(), index.vecKeys.end(),
                            [&](const std::string& str) { return Same(str, strColumn); }))
            {
                return true;
            }
        }
        return false;
    }

    void RequireIndexUnused(const Table& table, const Index& index)
    {
        // An index that backs a foreign key into this table, or that is the full-text key index,
        // can't be dropped, and can't have its keys or uniqueness changed.
        for (const ForeignKey& fk : Db().vecForeignKeys)
        {
            if (Same(fk.strReferencedTable, table.strName) &&
                Same(fk.strBackingIndex, index.strName))
            {
                Refuse("'" + index.strName + "' is referenced by foreign key '" + fk.strName + "'");
            }
        }
        if (table.fullText && Same(table.fullText->strKeyIndex, index.strName))
        {
            Refuse("'" + index.strName + "' is the key index of the full-text index");
        }
    }

    void RequireOutsideTransaction(const char* pchWhat)
    {
        // m_cTransactions counts the open BEGIN TRANSACTION levels, so this refuses at any nesting
        // depth.
        if (m_in.m_cTransactions > 0)
        {
            Refuse(std::string(pchWhat) + " is not allowed inside a user transaction");
        }
    }

    // ------------------------------------------------------------ parsing pieces

    Column ColumnDefinition(Cursor& c)
    {
        Column column;
        // Reads "[name] TYPE [IDENTITY(1, 1)] NULL|NOT NULL". The nullability must be written out,
        // and IDENTITY is recognised only in exactly this form.
        column.strName = c.Identifier();
        c.Expect(" ");
        column.strType = c.Type();
        // Called only for its check: an unknown type throws here, before the column is used
        // anywhere.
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
            // An identity column must be declared NOT NULL.
            Refuse("identity column '" + column.strName + "' cannot be NULL");
        }
        return column;
    }

    // WITH (...) of an index or key; returns the kept options.
    std::string IndexOptions(Cursor& c, bool& bDropExisting)
    {
        // Reset first, so the caller's flag is false when no WITH clause follows.
        bDropExisting = false;
        if (!c.Try(" WITH ("))
        {
            return "";
        }
        std::string strKept;
        do
        {
            const std::string strName = c.Word();
            c.Expect(" = ");
            const std::string strValue = c.Word();
            // Example: "WITH (FILLFACTOR = 80, ONLINE = ON)" returns "FILLFACTOR=80". Fill factor
            // and compression are kept as NAME=value pairs joined by commas. DROP_EXISTING = ON
            // only sets the flag, and ONLINE = ON is accepted and then forgotten. Any other pair,
            // DROP_EXISTING = OFF among them, is unreadable.
            if (strName == "FILLFACTOR" || strName == "DATA_COMPRESSION")
            {
                strKept += (strKept.empty() ? "" : ",") + strName + "=" + strValue;
            }
            else if (strName == "DROP_EXISTING" && strValue == "ON")
            {
                bDropExisting = true;
            }
            else if (!(strName == "ONLINE" && strValue == "ON"))
            {
                c.Unreadable("unknown index option " + strName);
            }
        } while (c.Try(", "));
        c.Expect(")");
        return strKept;
    }

    void CheckIndexColumns(Table& table, const Index& index)
    {
        // Key columns must exist and must not be large types. Included columns only need to exist.
        for (const std::string& strKey : index.vecKeys)
        {
            if (BLargeType(RequireColumn(table, strKey).strType))
            {
                Refuse("column '" + strKey + "' is of a type that is invalid for use as a key");
            }
        }
        for (const std::string& strIncluded : index.vecIncluded)
        {
            RequireColumn(table, strIncluded);
        }
        if (index.bClustered)
        {
            // An index with the same name is not counted against itself. Any other clustered index
            // on the table makes the new one refused.
            for (const Index& other : table.vecIndexes)
            {
                if (other.bClustered && !Same(other.strName, index.strName))
                {
                    Refuse("cannot create more than one clustered index on table '" +
                           table.strName + "'");
                }
            }
        }
    }

    Index PrimaryKeyConstraint(Cursor& c)
    {
        // Reads "CONSTRAINT [name] PRIMARY KEY CLUSTERED|NONCLUSTERED ([cols]) [WITH (...)]". The
        // result is always unique, and DROP_EXISTING has no meaning for a key, so it is refused.
        Index key;
        key.bPrimaryKey = true;
        key.bUnique = true;
        c.Expect("CONSTRAINT ");
        key.strName = c.Identifier();
        c.Expect(" PRIMARY KEY ");
        key.bClustered = c.Try("CLUSTERED");
        if (!key.bClustered)
        {
            c.Expect("NONCLUSTERED");
        }
        c.Expect(" ");
        key.vecKeys = c.IdentifierList();
        bool bDropExisting = false;
        key.strOptions = IndexOptions(c, bDropExisting);
        if (bDropExisting)
        {
            c.Unreadable("DROP_EXISTING on a constraint");
        }
        return key;
    }

    void AddPrimaryKey(Table& table, const Index& key)
    {
        // A table has at most one primary key, the key's name must be new in the database, and
        // every key column must be NOT NULL.
        if (std::any_of(table.vecIndexes.begin(), table.vecIndexes.end(),
                        [](const Index& index) { return index.bPrimaryKey; }))
        {
            Refuse("table '" + table.strName + "' already has a primary key");
        }
        RequireNewObject(key.strName);
        CheckIndexColumns(table, key);
        for (const std::string& strKey : key.vecKeys)
        {
            if (RequireColumn(table, strKey).bNullable)
            {
                Refuse("cannot define a primary key on nullable column '" + strKey + "'");
            }
        }
        // Counted before the push, so only the nonclustered indexes already on the table are
        // counted, and only when the key is clustered.
        CountRebuilds(table, key);
        table.vecIndexes.push_back(key);
    }

    // ------------------------------------------------------------ statements

    void CreateTable(const std::string& strStatement)
    {
        // The statement arrives as several lines: the head, a line holding only "(", one column or
        // constraint per line, and ");".
        std::istringstream lines(strStatement);
        std::string strLine;
        std::getline(lines, strLine);
        Cursor head(strLine);
        head.Expect("CREATE TABLE ");
        Table table;
        table.strName = head.Qualified();
        head.ExpectEnd();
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
        // Held back so the key is added only after all columns exist. A later CONSTRAINT line
        // replaces an earlier one.
        std::optional<Index> key;
        while (std::getline(lines, strLine) && strLine != ");")
        {
            std::string strItem = Trim(strLine);
            // The trailing comma is dropped so that ExpectEnd can require each item to end
            // exactly.
            if (!strItem.empty() && strItem.back() == ',')
            {
                strItem.pop_back();
            }
            Cursor c(strItem);
            if (StartsWith(strItem, "CONSTRAINT "))
            {
                key = PrimaryKeyConstraint(c);
            }
            else
            {
                table.vecColumns.push_back(ColumnDefinition(c));
            }
            c.ExpectEnd();
        }
        // Example: two IDENTITY columns give a count of 2, and the table is refused before it is
        // stored.
        if (std::count_if(table.vecColumns.begin(), table.vecColumns.end(),
                          [](const Column& column) { return column.bIdentity; }) > 1)
        {
            Refuse("multiple identity columns in table '" + table.strName + "'");
        }
        // Table is stored by value, so the key is added to the stored copy through back(), and
        // AddPrimaryKey checks against that copy.
        Db().vecTables.push_back(table);
        if (key)
        {
            AddPrimaryKey(Db().vecTables.back(), *key);
        }
    }

    void CreateIndex(Cursor& c)
    {
        Index index;
        // Reads "[UNIQUE ]CLUSTERED|NONCLUSTERED INDEX [name] ON table ([keys]) [INCLUDE (...)]
        // [WITH (...)];".
        index.bUnique = c.Try("UNIQUE ");
        index.bClustered = c.Try("CLUSTERED");
        if (!index.bClustered)
        {
            c.Expect("NONCLUSTERED");
        }
        c.Expect(" INDEX ");
        index.strName = c.Identifier();
        c.Expect(" ON ");
        Table& table = RequireTable(c.Qualified());
        c.Expect(" ");
        index.vecKeys = c.IdentifierList();
        if (c.Try(" INCLUDE "))
        {
            index.vecIncluded = c.IdentifierList();
        }
        bool bDropExisting = false;
        index.strOptions = IndexOptions(c, bDropExisting);
        c.Expect(";");
        if (index.bClustered)
        {
            // A clustered index holds every column already.
            index.vecIncluded.clear();
        }
        Index* pExisting = FindIndex(table, index.strName);
        // DROP_EXISTING is required exactly when an index of that name exists. It is refused when
        // given with no such index, and the statement is refused when it is left out and the index
        // exists.
        if (bDropExisting != (pExisting != nullptr))
        {
            Refuse(bDropExisting ? "index '" + index.strName + "' does not exist (DROP_EXISTING)"
                                 : "index '" + index.strName + "' exists already on table '" +
                                       table.strName + "'");
        }
        // Rebuilds are counted for a new index, or for a re-created one whose keys change.
        // CountRebuilds itself ignores nonclustered indexes.
        if (!pExisting || pExisting->vecKeys != index.vecKeys)
        {
            CountRebuilds(table, index);
        }
        if (pExisting)
        {
            // A primary key can't be re-created this way, and a clustered index can't be turned
            // nonclustered.
            if (pExisting->bPrimaryKey || (pExisting->bClustered && !index.bClustered))
            {
                Refuse("DROP_EXISTING cannot change index '" + index.strName + "' that way");
            }
            RequireIndexUnusedIfChanged(table, *pExisting, index);
            // Erased before CheckIndexColumns, so the old version does not count as a second
            // clustered index. pExisting is not used after this point.
            table.vecIndexes.erase(table.vecIndexes.begin() +
                                   (pExisting - table.vecIndexes.data()));
        }
        CheckIndexColumns(table, index);
        table.vecIndexes.push_back(index);
    }

    // ALTER INDEX [i] ON [dbo].[T] REBUILD WITH (...): the options given change,
    // the others stay; a fill factor is 1 to 100.
    void RebuildIndex(Cursor& c)
    {
        const std::string strName = c.Identifier();
        c.Expect(" ON ");
        Table& table = RequireTable(c.Qualified());
        c.Expect(" REBUILD");
        bool bDropExisting = false;
        const std::string strGiven = IndexOptions(c, bDropExisting);
        c.Expect(";");
        Index* pIndex = FindIndex(table, strName);
        // Only an existing index can be rebuilt, and DROP_EXISTING is refused here.
        if (!pIndex || bDropExisting)
        {
            Refuse("cannot rebuild index '" + strName + "' that way");
        }
        std::map<std::string, std::string> mapOptions;
        // The stored options are read first and the given ones second, so a given option overrides
        // the stored one. Example: stored "FILLFACTOR=80,DATA_COMPRESSION=PAGE" rebuilt WITH
        // (DATA_COMPRESSION = NONE) ends as "FILLFACTOR=80".
        for (const std::string& strList : {pIndex->strOptions, strGiven})
        {
            std::istringstream options(strList);
            std::string strOption;
            while (std::getline(options, strOption, ','))
            {
                const std::size_t iEquals = strOption.find('=');
                mapOptions[strOption.substr(0, iEquals)] = strOption.substr(iEquals + 1);
            }
        }
        if (mapOptions.count("FILLFACTOR") &&
            (std::stoi(mapOptions["FILLFACTOR"]) < 1 || std::stoi(mapOptions["FILLFACTOR"]) > 100))
        {
            Refuse("a rebuild's FILLFACTOR is 1 to 100");
        }
        // operator[] inserts an empty entry when compression was never set. The loop below skips
        // empty values, so that entry leaves no trace.
        if (mapOptions["DATA_COMPRESSION"] == "NONE")
        {
            mapOptions.erase("DATA_COMPRESSION");
        }
        pIndex->strOptions.clear();
        // Written in a fixed order, so the stored string and Dump don't depend on the order in
        // which options were given.
        for (const char* pchName : {"FILLFACTOR", "DATA_COMPRESSION"})
        {
            if (mapOptions.count(pchName) && !mapOptions[pchName].empty())
            {
                pIndex->strOptions += (pIndex->strOptions.empty() ? "" : ",") +
                                      std::string(pchName) + "=" + mapOptions[pchName];
            }
        }
    }

    void RequireIndexUnusedIfChanged(const Table& table, const Index& before, const Index& after)
    {
        // Only a change of keys or uniqueness must stay clear of foreign keys and the full-text
        // key. Options and clustering may change under them.
        if (before.vecKeys != after.vecKeys || before.bUnique != after.bUnique)
        {
            RequireIndexUnused(table, before);
        }
    }

    void AlterTable(Cursor& c)
    {
        Table& table = RequireTable(c.Qualified());
        // WITH CHECK ADD CONSTRAINT is read only as a foreign key.
        if (c.Try(" WITH CHECK ADD CONSTRAINT "))
        {
            AddForeignKey(c, table);
        }
        else if (c.Try(" ADD CONSTRAINT "))
        {
            // A key, or a foreign key as the CREATE script writes it.
            Cursor probe(c.Rest());
            // The probe reads ahead on a copy of the rest, so c is untouched if the constraint
            // turns out to be a foreign key.
            probe.Identifier();
            if (probe.Try(" PRIMARY KEY "))
            {
                // Rebuilt with the CONSTRAINT keyword that PrimaryKeyConstraint expects. c itself
                // is never advanced, so this branch returns before the ExpectEnd at the end.
                Cursor keyCursor("CONSTRAINT " + c.Rest());
                Index key = PrimaryKeyConstraint(keyCursor);
                keyCursor.Expect(";");
                keyCursor.ExpectEnd();
                AddPrimaryKey(table, key);
                return;
            }
            AddForeignKey(c, table);
        }
        else if (c.Try(" ADD "))
        {
            AddColumn(c, table);
        }
        else if (c.Try(" ALTER COLUMN "))
        {
            AlterColumn(c, table);
        }
        else if (c.Try(" DROP COLUMN "))
        {
            const std::string strColumn = c.Identifier();
            c.Expect(";");
            RequireColumn(table, strColumn);
            RequireColumnFree(table, strColumn, "DROP COLUMN");
            // Every row of the table counts as having lost data, and the column's value is erased
            // from each stored row.
            Db().cRowsLost += table.cRows;
            for (auto& mapRow : table.vecValues)
            {
                mapRow.erase(Lower(strColumn));
            }
            // RequireColumn above ensures that find_if finds the column, so erase gets a valid
            // iterator.
            table.vecColumns.erase(std::find_if(table.vecColumns.begin(), table.vecColumns.end(),
                                                [&](const Column& column)
                                                { return Same(column.strName, strColumn); }));
        }
        else if (c.Try(" DROP CONSTRAINT "))
        {
            const std::string strName = c.Identifier();
            const bool bOnline = OnlineDrop(c);
            c.Expect(";");
            Index* pKey = FindIndex(table, strName);
            // ONLINE is allowed only when the constraint is a clustered primary key.
            if (bOnline && !(pKey && pKey->bPrimaryKey && pKey->bClustered))
            {
                Refuse("ONLINE drops only a clustered constraint ('" + strName + "')");
            }
            if (pKey && pKey->bPrimaryKey)
            {
                // CountRebuilds returns at once for a nonclustered key, so only dropping a
                // clustered key adds rebuilds.
                CountRebuilds(table, *pKey);
            }
            DropConstraint(table, strName);
        }
        else
        {
            c.Unreadable("unknown ALTER TABLE clause");
        }
        c.ExpectEnd();
    }

    void AddForeignKey(Cursor& c, Table& table)
    {
        // Reads "[name] FOREIGN KEY ([col]) REFERENCES table ([col]) ON DELETE action ON UPDATE
        // action;". Both actions must be present, in this order.
        ForeignKey fk;
        fk.strName = c.Identifier();
        fk.strTable = table.strName;
        c.Expect(" FOREIGN KEY (");
        fk.strColumn = c.Identifier();
        c.Expect(") REFERENCES ");
        fk.strReferencedTable = c.Qualified();
        c.Expect(" (");
        fk.strReferencedColumn = c.Identifier();
        c.Expect(")");
        for (const char* pchEvent : {" ON DELETE ", " ON UPDATE "})
        {
            c.Expect(pchEvent);
            // Takes NO ACTION or CASCADE when present; otherwise SET NULL must follow. Example:
            // strActions becomes " ON DELETE CASCADE ON UPDATE NO ACTION", which Dump appends to
            // the key's line.
            const std::string strAction = c.Try("NO ACTION") ? "NO ACTION"
                                          : c.Try("CASCADE") ? "CASCADE"
                                                             : "";
            fk.strActions +=
                pchEvent +
                (strAction.empty() ? (c.Expect("SET NULL"), std::string("SET NULL")) : strAction);
        }
        c.Expect(";");
        RequireNewObject(fk.strName);
        const Column& column = RequireColumn(table, fk.strColumn);
        Table& referenced = RequireTable(fk.strReferencedTable);
        const Column& referencedColumn = RequireColumn(referenced, fk.strReferencedColumn);
        // Types are compared as written, so VARCHAR(50) and VARCHAR(100) do not match.
        if (column.strType != referencedColumn.strType)
        {
            Refuse("column '" + fk.strColumn + "' is not the same type as referencing column '" +
                   fk.strReferencedColumn + "' in foreign key '" + fk.strName + "'");
        }
        // SET NULL on either event needs a nullable referencing column.
        if (fk.strActions.find("SET NULL") != std::string::npos && !column.bNullable)
        {
            Refuse("foreign key '" + fk.strName + "' sets NOT NULL column '" + fk.strColumn +
                   "' to NULL");
        }
        for (const Index& index : referenced.vecIndexes)
        {
            // The backing index is a unique index whose only key is the referenced column. The
            // first such index is taken, unless a primary key also qualifies, in which case the
            // key wins.
            if (index.bUnique && index.vecKeys.size() == 1 &&
                Same(index.vecKeys[0], fk.strReferencedColumn) &&
                (fk.strBackingIndex.empty() || index.bPrimaryKey))
            {
                fk.strBackingIndex = index.strName;
            }
        }
        if (fk.strBackingIndex.empty())
        {
            Refuse("there are no primary or candidate keys in the referenced table '" +
                   referenced.strName +
                   "' that match the referencing column list in the "
                   "foreign key '" +
                   fk.strName + "'");
        }
        Db().vecForeignKeys.push_back(fk);
    }

    void AddColumn(Cursor& c, Table& table)
    {
        // After the column definition, an optional "CONSTRAINT [name] DEFAULT value;" may follow.
        Column column = ColumnDefinition(c);
        std::string strDefault;
        if (c.Try(" CONSTRAINT "))
        {
            strDefault = c.Identifier();
            c.Expect(" DEFAULT ");
            const std::string strValue = c.Rest();
            // Only four literal defaults are understood. c.Rest() still holds the semicolon, so
            // Expect consumes exactly that text and the statement ends there.
            if (!(strValue == "0;" || strValue == "'';" || strValue == "N'';" || strValue == "0x;"))
            {
                c.Unreadable("unknown default");
            }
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
        const bool bRowVersion = column.strType == "ROWVERSION";
        // A NOT NULL column can be added only when existing rows get a value: from identity, from
        // rowversion, or from a named default.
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
            // The default's name joins the database name space, and the map records which column
            // it fills.
            RequireNewObject(strDefault);
            table.mapDefaults[strDefault] = column.strName;
        }
        table.vecColumns.push_back(column);
    }

    void AlterColumn(Cursor& c, Table& table)
    {
        const std::string strName = c.Identifier();
        // The column name is put back in brackets so that ColumnDefinition reads the new
        // definition whole. c is consumed up front, because the rest is parsed from this copy.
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
        const std::string strBaseBefore = before.strType.substr(0, before.strType.find('('));
        const std::string strBaseAfter = after.strType.substr(0, after.strType.find('('));
        // Example of growth: VARCHAR(50) NULL to VARCHAR(100) NULL has the same variable base, the
        // same nullability, 100 >= 50 bytes, and neither side is MAX. NVARCHAR(50) to VARCHAR(100)
        // is not growth, and neither is a change to or from MAX.
        const bool bVariable = strBaseBefore == "VARCHAR" || strBaseBefore == "NVARCHAR" ||
                               strBaseBefore == "VARBINARY";
        const int cbBefore = SysFacts(before.strType).second;
        const int cbAfter = SysFacts(after.strType).second;
        const bool bGrowth = bVariable && strBaseBefore == strBaseAfter &&
                             before.bNullable == after.bNullable && cbAfter != -1 &&
                             cbBefore != -1 && cbAfter >= cbBefore;
        // A variable length growth may stay under an index that is not the key.
        const Index* pIndex = nullptr;
        // Growth may stay under an index unless the column is a primary key column. Any other
        // change under any index, INCLUDE columns counted, is refused.
        if (BColumnInIndex(table, strName, false, &pIndex) &&
            (!bGrowth || PrimaryKeyHolds(table, strName)))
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
        // Values are converted only after every dependency check has passed. The old identity flag
        // is kept, since ALTER COLUMN can't set one.
        ConvertValues(table, strName, after.strType);
        after.bIdentity = before.bIdentity;
        before = after;
    }

    // ALTER COLUMN converts every value: one that does not fit stops it, one
    // whose characters the new type lacks changes and is counted as lost.
    void ConvertValues(Table& table, const std::string& strColumn, const std::string& strType)
    {
        for (auto& mapRow : table.vecValues)
        {
            // Rows with no value for the column are skipped. The row maps are keyed by lower-case
            // column name.
            const auto it = mapRow.find(Lower(strColumn));
            if (it == mapRow.end())
            {
                continue;
            }
            bool bChanged = false;
            const std::optional<std::string> converted =
                ConvertValue(it->second, strType, bChanged);
            // ConvertValue signals a value that doesn't fit with an empty optional, and a value it
            // had to change through bChanged.
            if (!converted)
            {
                Refuse("string or binary data would be truncated in column '" + strColumn + "'");
            }
            // Each changed value counts as one lost row.
            Db().cRowsLost += bChanged ? 1 : 0;
            it->second = *converted;
        }
    }

    void DropConstraint(Table& table, const std::string& strName)
    {
        // Searches this table's foreign keys first, then its primary key, then its named defaults.
        // Each erase is followed by an immediate return, so the invalidated iterator is never
        // advanced.
        for (auto it = Db().vecForeignKeys.begin(); it != Db().vecForeignKeys.end(); ++it)
        {
            if (Same(it->strName, strName) && Same(it->strTable, table.strName))
            {
                Db().vecForeignKeys.erase(it);
                return;
            }
        }
        for (auto it = table.vecIndexes.begin(); it != table.vecIndexes.end(); ++it)
        {
            if (it->bPrimaryKey && Same(it->strName, strName))
            {
                // A key that backs a foreign key or the full-text index can't be dropped.
                RequireIndexUnused(table, *it);
                table.vecIndexes.erase(it);
                return;
            }
        }
        for (auto it = table.mapDefaults.begin(); it != table.mapDefaults.end(); ++it)
        {
            if (Same(it->first, strName))
            {
                table.mapDefaults.erase(it);
                return;
            }
        }
        Refuse("'" + strName + "' is not a constraint of table '" + table.strName + "'");
    }

    void DropTable(Cursor& c)
    {
        const std::string strName = c.Qualified();
        c.Expect(";");
        Table& table = RequireTable(strName);
        for (const ForeignKey& fk : Db().vecForeignKeys)
        {
            // A foreign key from the table to itself doesn't block the drop. One from any other
            // table does.
            if (Same(fk.strReferencedTable, strName) && !Same(fk.strTable, strName))
            {
                Refuse("could not drop object '" + strName +
                       "' because it is referenced by a FOREIGN KEY constraint ('" + fk.strName +
                       "')");
            }
        }
        if (table.fullText)
        {
            Refuse("table '" + strName + "' still has a full-text index");
        }
        // The table's own foreign keys and its triggers are removed with it.
        auto& vecKeys = Db().vecForeignKeys;
        vecKeys.erase(std::remove_if(vecKeys.begin(), vecKeys.end(),
                                     [&](const ForeignKey& fk)
                                     { return Same(fk.strTable, strName); }),
                      vecKeys.end());
        auto& vecCode = Db().vecCode;
        vecCode.erase(std::remove_if(vecCode.begin(), vecCode.end(),
                                     [&](const Code& code) {
                                         return code.strKind == "TRIGGER" &&
                                                Same(code.strTable, strName);
                                     }),
                      vecCode.end());
        // Rows already copied out by INSERT ... SELECT don't count as lost: cRows 5 with
        // cRowsCopied 5 adds 0, and with cRowsCopied 2 it adds 3. std::max keeps the sum from
        // going negative.
        Db().cRowsLost += std::max(0, table.cRows - table.cRowsCopied);
        auto& vecTables = Db().vecTables;
        // table refers into vecTables, so its offset from data() gives its position. It is not
        // used after the erase.
        vecTables.erase(vecTables.begin() + (&table - vecTables.data()));
    }

    static bool OnlineDrop(Cursor& c) { return c.Try(" WITH (ONLINE = ON)"); }

    // Building or dropping a clustered index rebuilds the nonclustered ones.
    void CountRebuilds(const Table& table, const Index& clustered)
    {
        if (!clustered.bClustered)
        {
            return;
        }
        for (const Index& index : table.vecIndexes)
        {
            // Each nonclustered index on the table adds one. Example: dropping a clustered key
            // from a table that also has two nonclustered indexes adds 2.
            m_in.m_cNonclusteredRebuilds += index.bClustered ? 0 : 1;
        }
    }

    void DropIndex(Cursor& c)
    {
        const std::string strName = c.Identifier();
        c.Expect(" ON ");
        Table& table = RequireTable(c.Qualified());
        const bool bOnline = OnlineDrop(c);
        c.Expect(";");
        Index* pIndex = FindIndex(table, strName);
        // A primary key goes through ALTER TABLE DROP CONSTRAINT, not DROP INDEX.
        if (!pIndex || pIndex->bPrimaryKey)
        {
            Refuse("cannot drop the index '" + table.strName + "." + strName +
                   "', because it does not exist or is a constraint");
        }
        if (bOnline && !pIndex->bClustered)
        {
            Refuse("ONLINE drops only a clustered index ('" + strName + "')");
        }
        // Counted before the erase, while the index is still on the table. CountRebuilds skips
        // clustered entries, so the dropped clustered index itself isn't counted.
        CountRebuilds(table, *pIndex);
        RequireIndexUnused(table, *pIndex);
        table.vecIndexes.erase(table.vecIndexes.begin() + (pIndex - table.vecIndexes.data()));
    }

    void DropCode(Cursor& c, const std::string& strKind)
    {
        const std::string strName = c.Qualified();
        c.Expect(";");
        Code* pCode = FindCode(strName);
        // The name must belong to code of the same kind, so DROP PROCEDURE can't drop a trigger.
        if (!pCode || pCode->strKind != strKind)
        {
            Refuse("cannot drop the " + Lower(strKind) + " '" + strName + "'");
        }
        Db().vecCode.erase(Db().vecCode.begin() + (pCode - Db().vecCode.data()));
    }

    void Property(Cursor& c, bool bAdd)
    {
        c.Expect("@name = ");
        const std::string strName = c.Literal();
        std::string strValue;
        if (bAdd)
        {
            c.Expect(", @value = ");
            strValue = c.Literal();
        }
        // "@name = ..., @value = ...;" with nothing more sets a property of the database. Adding
        // needs the name absent, and dropping needs it present.
        if (c.Try(";"))
        {
            // A property of the database itself.
            auto& mapProperties = Db().mapProperties;
            if (bAdd == (mapProperties.count(strName) != 0))
            {
                Refuse("database property '" + strName + (bAdd ? "' exists" : "' does not exist"));
            }
            if (bAdd)
            {
                mapProperties[strName] = strValue;
            }
            else
            {
                mapProperties.erase(strName);
            }
            return;
        }
        // Table properties are stored by name only, so a value given with one is unreadable.
        if (!strValue.empty())
        {
            c.Unreadable("a table property with a value");
        }
        c.Expect(", @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', "
                 "@level1name = ");
        Table& table = RequireTable(c.Literal());
        c.Expect(";");
        // Found by exact, case-sensitive text, unlike object names.
        auto it = std::find(table.vecProperties.begin(), table.vecProperties.end(), strName);
        if (bAdd == (it != table.vecProperties.end()))
        {
            Refuse(bAdd ? "property '" + strName + "' already exists"
                        : "property '" + strName + "' does not exist");
        }
        if (bAdd)
        {
            table.vecProperties.push_back(strName);
        }
        else
        {
            table.vecProperties.erase(it);
        }
    }

    void Rename(Cursor& c)
    {
        // sp_rename forms: with no type a table is renamed; 'OBJECT' renames a primary key
        // constraint; 'COLUMN' and 'INDEX' take "table.name" as the object.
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
            Table& table = RequireTable(strFirst);
            RequireNewObject(strNew);
            // References by name follow the table: foreign keys on either side, and the table that
            // each trigger is on.
            for (ForeignKey& fk : Db().vecForeignKeys)
            {
                fk.strTable = Same(fk.strTable, strFirst) ? strNew : fk.strTable;
                fk.strReferencedTable =
                    Same(fk.strReferencedTable, strFirst) ? strNew : fk.strReferencedTable;
            }
            for (Code& code : Db().vecCode)
            {
                code.strTable = Same(code.strTable, strFirst) ? strNew : code.strTable;
            }
            table.strName = strNew;
            return;
        }
        if (strType == "OBJECT")
        {
            object.ExpectEnd();
            RequireNewObject(strNew);
            for (Table& table : Db().vecTables)
            {
                for (Index& index : table.vecIndexes)
                {
                    // Only primary key constraints are found this way. The foreign keys they back,
                    // and the full-text key index, take the new name too.
                    if (index.bPrimaryKey && Same(index.strName, strFirst))
                    {
                        for (ForeignKey& fk : Db().vecForeignKeys)
                        {
                            fk.strBackingIndex = Same(fk.strReferencedTable, table.strName) &&
                                                         Same(fk.strBackingIndex, strFirst)
                                                     ? strNew
                                                     : fk.strBackingIndex;
                        }
                        if (table.fullText && Same(table.fullText->strKeyIndex, strFirst))
                        {
                            table.fullText->strKeyIndex = strNew;
                        }
                        index.strName = strNew;
                        return;
                    }
                }
            }
            Refuse("no constraint named '" + strFirst + "'");
        }
        // The remaining forms name a member of a table as "table.member".
        object.Expect(".");
        const std::string strSecond = object.Identifier();
        object.ExpectEnd();
        Table& table = RequireTable(strFirst);
        if (strType == "COLUMN")
        {
            Column& column = RequireColumn(table, strSecond);
            if (FindColumn(table, strNew))
            {
                Refuse("column '" + strNew + "' exists already");
            }
            // Renames the column wherever it is stored: index keys and includes, both sides of
            // foreign keys on this table, defaults, and full-text columns.
            auto rename = [&](std::string& str) { str = Same(str, strSecond) ? strNew : str; };
            for (Index& index : table.vecIndexes)
            {
                std::for_each(index.vecKeys.begin(), index.vecKeys.end(), rename);
                std::for_each(index.vecIncluded.begin(), index.vecIncluded.end(), rename);
            }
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
                std::for_each(table.fullText->vecColumns.begin(), table.fullText->vecColumns.end(),
                              rename);
            }
            column.strName = strNew;
        }
        else if (strType == "INDEX")
        {
            Index* pIndex = FindIndex(table, strSecond);
            if (!pIndex || FindIndex(table, strNew))
            {
                Refuse("cannot rename index '" + strSecond + "'");
            }
            // Foreign keys that this index backs follow the new name.
            for (ForeignKey& fk : Db().vecForeignKeys)
            {
                if (Same(fk.strReferencedTable, table.strName) &&
                    Same(fk.strBackingIndex, strSecond))
                {
                    fk.strBackingIndex = strNew;
                }
            }
            pIndex->strName = strNew;
        }
        else
        {
            c.Unreadable("unknown sp_rename type " + strType);
        }
    }

    void FullText(Cursor& c)
    {
        // Refused inside a transaction before anything is read. Each branch reads one statement
        // form, and the check that the statement ends follows all of them.
        RequireOutsideTransaction("full-text DDL");
        if (c.Try("CREATE FULLTEXT CATALOG "))
        {
            const std::string strName = c.Identifier();
            const bool bDefault = c.Try(" AS DEFAULT");
            c.Expect(";");
            if (Db().mapFullTextCatalogs.count(strName))
            {
                Refuse("full-text catalog '" + strName + "' exists already");
            }
            // AS DEFAULT clears the flag on every existing catalog first, so at most one catalog
            // is the default.
            if (bDefault)
            {
                for (auto& catalog : Db().mapFullTextCatalogs)
                {
                    catalog.second = false;
                }
            }
            Db().mapFullTextCatalogs[strName] = bDefault;
        }
        else if (c.Try("ALTER FULLTEXT CATALOG "))
        {
            const std::string strName = c.Identifier();
            c.Expect(" AS DEFAULT;");
            if (!Db().mapFullTextCatalogs.count(strName))
            {
                Refuse("full-text catalog '" + strName + "' does not exist");
            }
            for (auto& catalog : Db().mapFullTextCatalogs)
            {
                // Exactly the named catalog becomes the default, and every other one is cleared.
                catalog.second = catalog.first == strName;
            }
        }
        else if (c.Try("DROP FULLTEXT CATALOG "))
        {
            const std::string strName = c.Identifier();
            c.Expect(";");
            for (const Table& table : Db().vecTables)
            {
                // A catalog that still holds a table's full-text index can't be dropped.
                if (table.fullText && table.fullText->strCatalog == strName)
                {
                    Refuse("full-text catalog '" + strName + "' still holds an index");
                }
            }
            // erase returns how many entries it removed, which is 0 when no catalog has that name.
            if (!Db().mapFullTextCatalogs.erase(strName))
            {
                Refuse("full-text catalog '" + strName + "' does not exist");
            }
        }
        else if (c.Try("CREATE FULLTEXT INDEX ON "))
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
            if (table.fullText)
            {
                Refuse("table '" + table.strName + "' has a full-text index already");
            }
            const Index* pKey = FindIndex(table, index.strKeyIndex);
            // The key index must be unique, with a single key column that is NOT NULL.
            if (!pKey || !pKey->bUnique || pKey->vecKeys.size() != 1 ||
                RequireColumn(table, pKey->vecKeys[0]).bNullable)
            {
                Refuse("'" + index.strKeyIndex + "' is not a valid full-text key index");
            }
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
        else if (c.Try("DROP FULLTEXT INDEX ON "))
        {
            Table& table = RequireTable(c.Qualified());
            c.Expect(";");
            if (!table.fullText)
            {
                Refuse("table '" + table.strName + "' has no full-text index");
            }
            table.fullText.reset();
        }
        else
        {
            c.Unreadable("unknown full-text statement");
        }
        c.ExpectEnd();
    }

    void Insert(Cursor& c)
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
        // Target and source columns are paired by position. at() throws std::out_of_range when the
        // SELECT names fewer columns than the target list.
        for (std::size_t i = 0; i < vecColumns.size(); ++i)
        {
            const Column& column = RequireColumn(target, vecColumns[i]);
            RequireColumn(source, vecSource.at(i));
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
        // An unlisted column must accept NULL, or fill itself as identity and rowversion columns
        // do.
        for (const Column& column : target.vecColumns)
        {
            const bool bListed =
                std::any_of(vecColumns.begin(), vecColumns.end(),
                            [&](const std::string& str) { return Same(str, column.strName); });
            if (!bListed && !column.bNullable && !column.bIdentity &&
                column.strType != "ROWVERSION")
            {
                Refuse("cannot insert NULL into column '" + column.strName + "'");
            }
        }
        target.cRows += source.cRows;
        // Marks the source's rows as kept, so a later DROP TABLE of the source does not count them
        // as lost.
        source.cRowsCopied = source.cRows;
        target.vecValues.insert(target.vecValues.end(), source.vecValues.begin(),
                                source.vecValues.end());
    }

    // A code object's statement is the whole batch; its body is what follows
    // the head (and the AS that the head may add).
    void CreateCode(const std::string& strStatement, bool bFirstInBatch)
    {
        // The first line is the head, and the rest of the batch, which Run joined on, is the body.
        const std::size_t iLineEnd = strStatement.find('\n');
        Cursor head(strStatement.substr(0, iLineEnd));
        std::string strBody =
            iLineEnd == std::string::npos ? "" : strStatement.substr(iLineEnd + 1);
        if (StartsWith(strBody, "AS\n"))
        {
            strBody = strBody.substr(3);
        }
        head.Expect("CREATE ");
        const bool bOrAlter = head.Try("OR ALTER ");
        Code code;
        // TRIGGER or PROCEDURE. A TYPE is accepted only without OR ALTER, so "CREATE OR ALTER
        // TYPE" is unreadable.
        code.strKind = head.Try("TRIGGER ") ? "TRIGGER" : head.Try("PROCEDURE ") ? "PROCEDURE" : "";
        if (code.strKind.empty() && !bOrAlter)
        {
            head.Expect("TYPE ");
            code.strKind = "TYPE";
        }
        if (code.strKind.empty())
        {
            head.Unreadable("unknown code object");
        }
        // Triggers and procedures must open their batch. Types may follow other statements.
        if (code.strKind != "TYPE" && !bFirstInBatch)
        {
            Refuse("CREATE " + code.strKind + " must be the first statement in a query batch");
        }
        code.strName = head.Qualified();
        if (code.strKind == "TRIGGER")
        {
            head.Expect(" ON ");
            code.strTable = RequireTable(head.Qualified()).strName;
            head.Expect(" ");
            // The trigger event is the rest of the head, which must begin with AFTER or INSTEAD
            // OF.
            code.strEvent = head.Rest();
            head.Expect(code.strEvent);
            if (code.strEvent.find("AFTER ") != 0 && code.strEvent.find("INSTEAD OF ") != 0)
            {
                head.Unreadable("unknown trigger event");
            }
        }
        head.ExpectEnd();
        // Trailing newlines are dropped, so blank lines before the next GO don't change the stored
        // body.
        while (!strBody.empty() && strBody.back() == '\n')
        {
            strBody.pop_back();
        }
        code.strBody = strBody;
        Code* pExisting = FindCode(code.strName);
        // An existing code object can be replaced only by OR ALTER of the same kind. Any other
        // existing name refuses.
        if (pExisting && !(bOrAlter && pExisting->strKind == code.strKind))
        {
            Refuse("there is already an object named '" + code.strName + "' in the database");
        }
        // A new code name must not be taken by a table, key, default or foreign key either.
        if (!pExisting && BObjectExists(code.strName))
        {
            Refuse("there is already an object named '" + code.strName + "' in the database");
        }
        if (pExisting && code.strKind == "TRIGGER" && !Same(pExisting->strTable, code.strTable))
        {
            Refuse("ALTER TRIGGER cannot move trigger '" + code.strName + "' to another table");
        }
        if (pExisting)
        {
            *pExisting = code;
        }
        else
        {
            Db().vecCode.push_back(code);
        }
    }

    // ------------------------------------------------------------ conditions

    bool Condition(Cursor& c)
    {
        // Conjunction is called before ||, so every operand is parsed even once the result is
        // already true. Short-circuiting would leave the cursor in the middle of the condition.
        bool bValue = Conjunction(c);
        while (c.Try(" OR "))
        {
            bValue = Conjunction(c) || bValue;
        }
        return bValue;
    }

    bool Conjunction(Cursor& c)
    {
        // Evaluated in the same order as the OR above, for the same reason. Building it this way
        // makes AND bind tighter than OR.
        bool bValue = Atom(c);
        while (c.Try(" AND "))
        {
            bValue = Atom(c) && bValue;
        }
        return bValue;
    }

    bool Atom(Cursor& c)
    {
        if (c.Try("NOT ("))
        {
            const bool bValue = Condition(c);
            c.Expect(")");
            return !bValue;
        }
        if (c.Try("NOT EXISTS "))
        {
            // Evaluates the subquery as an EXISTS on a copy, then advances c by what the copy
            // consumed, less the 7 added characters. Example: if c holds "(SELECT ...) AND x", the
            // copy consumes "EXISTS (SELECT ...)", and c is moved up to " AND x".
            Cursor rest("EXISTS " + c.Rest());
            const bool bValue = Atom(rest);
            c.Expect(c.Rest().substr(0, c.Rest().size() - rest.Rest().size()));
            return !bValue;
        }
        if (c.Try("DB_ID("))
        {
            const std::string strDatabase = c.Literal();
            c.Expect(")");
            // With no declared database list, every name counts as existing: "IS NULL" is then
            // false and "IS NOT NULL" true.
            return IsNull(c) ==
                   (m_in.m_bDatabasesDeclared && !m_in.m_mapDatabases.count(strDatabase));
        }
        if (c.Try("@@TRANCOUNT = 0"))
        {
            return m_in.m_cTransactions == 0;
        }
        // The session context flag set by the EXEC sp_set_session_context statement in Simple.
        if (c.Try("CAST(SESSION_CONTEXT(N'tablewright.upgrade.failed') AS INT) = 1"))
        {
            return m_in.m_bFailedFlag;
        }
        if (c.Try("OBJECT_ID("))
        {
            const std::string strName = UnqualifiedName(c.Literal());
            // With N'U', only tables count. Without it, any name in the database-wide name space
            // counts.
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
            // Only the IS NULL form is read. It is true when the table or the column is missing.
            return !pTable || !FindColumn(*pTable, strColumn);
        }
        if (c.Try("INDEXPROPERTY(OBJECT_ID("))
        {
            Table* pTable = FindTable(UnqualifiedName(c.Literal()));
            c.Expect(", N'U'), ");
            const std::string strIndex = c.Literal();
            c.Expect(", N'IndexID')");
            // An index counts only when it is on the named table.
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
            // When Word yields a lone "-", the number follows as the next word, so "-1" reaches
            // std::stoi whole.
            const int cb = std::stoi(strLength == "-" ? "-" + c.Word() : strLength);
            c.Expect(")");
            Column* pColumn = pTable ? FindColumn(*pTable, strColumn) : nullptr;
            // Both names must match SysFacts exactly: an NVARCHAR(50) column matches N'nvarchar'
            // with max_length 100.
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
            // The && keeps it->second from being read when the property is missing.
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
            // The lock is taken while the guard is read, whether or not rows are found. Outside a
            // transaction it is refused.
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
                // Each '[' starts a column name to check. Example: "[Code] = 'x' AND [Kind] IS
                // NULL" checks both Code and Kind.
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

    static bool BAnyRowMeets(Table& table, const std::string& strCondition)
    {
        for (const auto& mapRow : table.vecValues)
        {
            // The lambdas refer to this row and table, and are used only within the BRowMeets
            // call, inside this iteration.
            RowView row;
            row.value = [&mapRow](const std::string& strColumn) -> std::optional<std::string>
            {
                const auto it = mapRow.find(Lower(strColumn));
                return it == mapRow.end() ? std::nullopt : std::optional<std::string>(it->second);
            };
            row.type = [&table](const std::string& strColumn)
            { return RequireColumn(table, strColumn).strType; };
            if (BRowMeets(strCondition, row))
            {
                return true;
            }
        }
        return false;
    }

    static bool IsNull(Cursor& c)
    {
        // The comparison after a function call is either " IS NOT NULL" or " IS NULL", and this
        // returns whether it was IS NULL.
        if (c.Try(" IS NOT NULL"))
        {
            return false;
        }
        c.Expect(" IS NULL");
        return true;
    }

    // ------------------------------------------------------------ dispatch

    void Execute(const std::string& strStatement, bool bFirstInBatch)
    {
        // CREATE TABLE and code objects arrive with their lines joined by Run, so they are handled
        // before the single-line statements.
        if (StartsWith(strStatement, "CREATE TABLE "))
        {
            CreateTable(strStatement);
            return;
        }
        if (StartsWith(strStatement, "CREATE TYPE ") ||
            StartsWith(strStatement, "CREATE PROCEDURE ") ||
            StartsWith(strStatement, "CREATE TRIGGER ") ||
            StartsWith(strStatement, "CREATE OR ALTER "))
        {
            CreateCode(strStatement, bFirstInBatch);
            return;
        }
        Cursor c(strStatement);
        if (c.Try("IF "))
        {
            If(c);
            return;
        }
        Simple(c);
    }

    void If(Cursor& c)
    {
        // Both branches read the statement: a true condition runs it, and a false one only checks
        // it through Parse.
        const bool bTrue = Condition(c);
        if (c.Try(" BEGIN "))
        {
            // Run joins a block as "IF cond BEGIN s1; s2; END", so the split gives "s1;", "s2;"
            // and finally "END", which must be present and is dropped.
            std::vector<std::string> vecStatements = SplitStatements(c.Rest());
            if (vecStatements.empty() || vecStatements.back() != "END")
            {
                c.Unreadable("BEGIN without END");
            }
            vecStatements.pop_back();
            c.Expect(c.Rest());
            for (const std::string& strStatement : vecStatements)
            {
                Cursor inner(strStatement);
                if (bTrue)
                {
                    Simple(inner);
                }
                else
                {
                    Parse(inner);
                }
            }
            return;
        }
        c.Expect(" ");
        Cursor inner(c.Rest());
        if (bTrue)
        {
            Simple(inner);
        }
        else
        {
            Parse(inner);
        }
    }

    // Reads a statement without running it.
    void Parse(Cursor& c)
    {
        // The whole Interpreter is copied and restored, so nothing the statement changes survives.
        // Only SqlError is caught here; anything else the Cursor throws passes on.
        Interpreter saved = m_in;
        try
        {
            Simple(c);
        }
        catch (const SqlError&)
        {
        }
        m_in = saved;
    }

    static std::vector<std::string> SplitStatements(const std::string& strText)
    {
        std::vector<std::string> vecStatements;
        std::string strCurrent;
        bool bInString = false;
        for (std::size_t i = 0; i < strText.size(); ++i)
        {
            const char ch = strText[i];
            strCurrent += ch;
            // Each quote toggles the state, so a doubled quote inside a literal toggles twice, and
            // semicolons inside literals don't split.
            bInString = ch == '\'' ? !bInString : bInString;
            if (!bInString && ch == ';')
            {
                vecStatements.push_back(Trim(strCurrent));
                strCurrent.clear();
            }
        }
        // Text after the last semicolon, such as "END", becomes a final statement.
        if (!Trim(strCurrent).empty())
        {
            vecStatements.push_back(Trim(strCurrent));
        }
        return vecStatements;
    }

    void Simple(Cursor& c)
    {
        // A test can name a statement prefix to fail: the first statement that starts with it is
        // refused once, and the prefix is then cleared, so later matches run normally.
        if (!m_in.m_strFailPrefix.empty() && StartsWith(c.Rest(), m_in.m_strFailPrefix))
        {
            m_in.m_strFailPrefix.clear();
            Refuse("the statement failed on the server");
        }
        if (c.Try("USE "))
        {
            const std::string strDatabase = c.Identifier();
            c.Expect(";");
            if (m_in.m_bDatabasesDeclared && !m_in.m_mapDatabases.count(strDatabase))
            {
                Refuse("Database '" + strDatabase + "' does not exist");
            }
            m_in.m_strDatabase = strDatabase;
            // operator[] adds an empty database under an undeclared name, so USE of any name works
            // when no list was declared.
            m_in.m_mapDatabases[m_in.m_strDatabase];
        }
        else if (c.Try("RAISERROR("))
        {
            const std::string strMessage = c.Literal();
            c.Expect(", 16, 1);");
            // RAISERROR stores the first message and marks the batch failed without throwing. The
            // rest of the batch still runs, and no transaction is rolled back.
            m_in.m_strError = m_in.m_strError.empty() ? strMessage : m_in.m_strError;
            m_in.m_bRaised = true;
        }
        else if (c.Try("SET ANSI_NULLS ON;") || c.Try("SET QUOTED_IDENTIFIER ON;"))
        {
        }
        else if (c.Try("SET XACT_ABORT ON;"))
        {
            m_in.m_bXactAbort = true;
        }
        else if (c.Try("SET NOEXEC ON;"))
        {
            m_in.m_bNoExec = true;
        }
        else if (c.Try("SET NOEXEC OFF;"))
        {
            m_in.m_bNoExec = false;
        }
        else if (c.Try("SET IDENTITY_INSERT "))
        {
            Table& table = RequireTable(c.Qualified());
            const bool bOn = c.Try(" ON;");
            if (!bOn)
            {
                c.Expect(" OFF;");
            }
            // Only one table holds IDENTITY_INSERT at a time. OFF for any table clears it.
            m_in.m_strIdentityInsert = bOn ? table.strName : "";
        }
        else if (c.Try("BEGIN TRANSACTION;"))
        {
            // A transaction is allowed only after SET XACT_ABORT ON in this run.
            if (!m_in.m_bXactAbort)
            {
                Refuse("a transaction without XACT_ABORT ON would go on after an error");
            }
            // Only the outermost BEGIN takes the snapshot that an error restores. Nested BEGINs
            // only count.
            if (m_in.m_cTransactions++ == 0)
            {
                m_in.m_mapSaved = m_in.m_mapDatabases;
            }
        }
        else if (c.Try("COMMIT TRANSACTION;"))
        {
            if (m_in.m_cTransactions == 0)
            {
                Refuse("COMMIT TRANSACTION has no corresponding BEGIN TRANSACTION");
            }
            // The table locks taken by TABLOCKX guards are released when the outermost transaction
            // commits.
            if (--m_in.m_cTransactions == 0)
            {
                m_in.m_setLocked.clear();
            }
        }
        else if (c.Try("PRINT "))
        {
            m_in.m_vecPrinted.push_back(c.Literal());
            c.Expect(";");
        }
        else if (c.Try("THROW 50000, "))
        {
            const std::string strMessage = c.Literal();
            c.Expect(", 1;");
            Refuse(strMessage);
        }
        else if (c.Try("EXEC sys.sp_set_session_context N'tablewright.upgrade.failed', 1;"))
        {
            m_in.m_bFailedFlag = true;
        }
        else if (StartsWith(c.Rest(), "CREATE FULLTEXT ") ||
                 StartsWith(c.Rest(), "ALTER FULLTEXT ") || StartsWith(c.Rest(), "DROP FULLTEXT "))
        {
            // FullText and AlterTable run their own ExpectEnd, so they return before the one at
            // the end.
            FullText(c);
            return;
        }
        else if (c.Try("CREATE "))
        {
            // CREATE TABLE and code objects are routed in Execute, so any other CREATE that
            // reaches here is read as an index.
            CreateIndex(c);
        }
        else if (c.Try("ALTER TABLE "))
        {
            AlterTable(c);
            return;
        }
        else if (c.Try("ALTER INDEX "))
        {
            RebuildIndex(c);
        }
        else if (c.Try("DROP TABLE "))
        {
            DropTable(c);
        }
        else if (c.Try("DROP INDEX "))
        {
            DropIndex(c);
        }
        else if (c.Try("DROP PROCEDURE "))
        {
            DropCode(c, "PROCEDURE");
        }
        else if (c.Try("DROP TRIGGER "))
        {
            DropCode(c, "TRIGGER");
        }
        else if (c.Try("DROP TYPE "))
        {
            DropCode(c, "TYPE");
        }
        else if (c.Try("EXEC sys.sp_addextendedproperty "))
        {
            Property(c, true);
        }
        else if (c.Try("EXEC sys.sp_dropextendedproperty "))
        {
            Property(c, false);
        }
        else if (c.Try("EXEC sp_rename "))
        {
            Rename(c);
        }
        else if (c.Try("INSERT INTO "))
        {
            Insert(c);
        }
        else
        {
            c.Unreadable("unknown statement");
        }
        c.ExpectEnd();
    }

private:
    Interpreter& m_in;
};

bool Interpreter::Run(const std::string& strScript)
{
    // Starts with one batch, so a script without GO still runs, and each line that is exactly "GO"
    // starts the next batch.
    std::vector<std::vector<std::string>> vecBatches(1);
    std::istringstream lines(strScript);
    std::string strLine;
    while (std::getline(lines, strLine))
    {
        if (!strLine.empty() && strLine.back() == '\r')
        {
            strLine.pop_back(); // a script written as a Windows text file
        }
        if (strLine == "GO")
        {
            vecBatches.emplace_back();
        }
        else
        {
            vecBatches.back().push_back(strLine);
        }
    }
    bool bSucceeded = true;
    for (std::size_t iBatch = 0; iBatch < vecBatches.size(); ++iBatch)
    {
        const std::vector<std::string>& vecLines = vecBatches[iBatch];
        // The hook gets the zero-based batch index before any statement of that batch runs.
        if (m_fnBeforeBatch)
        {
            m_fnBeforeBatch(iBatch);
        }
        StatementRunner runner(*this);
        // True until the first statement that is not blank or a "--" comment has run; CreateCode
        // uses it for the first-in-batch rule.
        bool bFirst = true;
        try
        {
            for (std::size_t i = 0; i < vecLines.size();)
            {
                const std::string strTrimmed = Trim(vecLines[i]);
                if (strTrimmed.empty() || StartsWith(strTrimmed, "--"))
                {
                    ++i;
                    continue;
                }
                std::string strStatement = vecLines[i++];
                // A code object takes every remaining line of the batch as its body.
                const bool bCode = StartsWith(strStatement, "CREATE TYPE ") ||
                                   StartsWith(strStatement, "CREATE PROCEDURE ") ||
                                   StartsWith(strStatement, "CREATE TRIGGER ") ||
                                   StartsWith(strStatement, "CREATE OR ALTER ");
                if (bCode)
                {
                    for (; i < vecLines.size(); ++i)
                    {
                        strStatement += "\n" + vecLines[i];
                    }
                }
                else if (StartsWith(strStatement, "CREATE TABLE "))
                {
                    // CREATE TABLE lines are joined until one ends with ");" or the batch runs
                    // out.
                    while (i < vecLines.size() &&
                           strStatement.substr(strStatement.size() - 2) != ");")
                    {
                        strStatement += "\n" + vecLines[i++];
                    }
                }
                else if (StartsWith(strStatement, "IF ") && strStatement.back() != ';' &&
                         strStatement.substr(strStatement.size() - 4) != " END")
                {
                    // IF cond / AND cond ... / BEGIN / statements / END
                    std::string strBody;
                    // Example: the lines "IF cond", "AND cond2", "BEGIN", "DROP TABLE [dbo].[T];"
                    // and "END" become "IF cond AND cond2 BEGIN DROP TABLE [dbo].[T]; END". An IF
                    // that ends in ';' or " END" on its own line is taken as it stands.
                    while (i < vecLines.size() && Trim(vecLines[i]) != "BEGIN")
                    {
                        strStatement += " " + Trim(vecLines[i++]);
                    }
                    for (++i; i < vecLines.size() && Trim(vecLines[i]) != "END"; ++i)
                    {
                        strBody += Trim(vecLines[i]) + " ";
                    }
                    // Steps past the END line.
                    ++i;
                    strStatement += " BEGIN " + strBody + "END";
                }
                // Under NOEXEC, each statement except SET NOEXEC OFF runs and is then undone by
                // restoring the whole Interpreter, so its refusals and changes are discarded.
                if (m_bNoExec && strStatement != "SET NOEXEC OFF;")
                {
                    Interpreter saved = *this;
                    try
                    {
                        runner.Execute(strStatement, bFirst);
                    }
                    catch (const SqlError&)
                    {
                    }
                    *this = saved;
                }
                else
                {
                    runner.Execute(strStatement, bFirst);
                }
                bFirst = false;
            }
        }
        catch (const SqlError& error)
        {
            // The first error message of the run is kept. After a SqlError the rest of this batch
            // is skipped, while later batches still run.
            if (m_strError.empty())
            {
                m_strError = error.strMessage;
            }
            m_bRaised = true;
            // XACT_ABORT: an error that ends the batch rolls the transaction
            // back (RAISERROR does not end it).
            if (m_cTransactions > 0)
            {
                // Restores every database to the snapshot taken at the outermost BEGIN, and
                // releases the table locks.
                m_mapDatabases = m_mapSaved;
                m_cTransactions = 0;
                m_setLocked.clear();
            }
        }
        // Both thrown errors and RAISERROR fail the batch. The flag is cleared so the next batch
        // starts fresh, while bSucceeded stays false.
        if (m_bRaised)
        {
            m_bRaised = false;
            bSucceeded = false;
            if (m_bStopOnError)
            {
                return false;
            }
        }
    }
    // A transaction still open after the last batch fails the run, even when every batch
    // succeeded.
    if (m_cTransactions > 0)
    {
        m_strError = m_strError.empty() ? "the script left its transaction open" : m_strError;
        return false;
    }
    return bSucceeded;
}

bool Interpreter::InsertRow(const std::string& strDatabase, const std::string& strTable,
                            const std::map<std::string, std::string>& mapValues)
{
    const auto it = m_mapDatabases.find(strDatabase);
    // Returns false while a TABLOCKX guard in an open transaction holds the table, the way a
    // session that must wait can't insert yet. It also returns false for an unknown database or
    // table.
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
                    // When several columns match, the last one is kept. No match leaves the
                    // pointer null.
                    pColumn = Same(column.strName, value.first) ? &column : pColumn;
                }
                bool bChanged = false;
                // Each value must already be in the form its column's type gives it: ConvertValue
                // must return it unchanged. An unknown column or a changed value throws
                // std::runtime_error.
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
                // Keys are stored lower-case, matching the Lower lookups in BAnyRowMeets,
                // ConvertValues and DROP COLUMN. Columns not given are absent from the row.
                mapRow[Lower(value.first)] = value.second;
            }
            table.vecValues.push_back(mapRow);
            return true;
        }
    }
    return false;
}

int Interpreter::RowsLost() const
{
    // The sum of what DROP COLUMN, DROP TABLE and changed ALTER COLUMN values added in each
    // database.
    int cLost = 0;
    for (const auto& database : m_mapDatabases)
    {
        cLost += database.second.cRowsLost;
    }
    return cLost;
}

void Interpreter::SetDatabases(const std::vector<std::string>& vecNames)
{
    // From here on, USE and DB_ID treat any name not in this list as a missing database.
    m_bDatabasesDeclared = true;
    for (const std::string& strName : vecNames)
    {
        m_mapDatabases[strName];
    }
}

std::string Interpreter::Dump() const
{
    // Renders each database's model as lines sorted as text, so the output does not depend on the
    // order in which objects were created.
    std::ostringstream out;
    for (const auto& database : m_mapDatabases)
    {
        std::vector<std::string> vecLines;
        for (const Table& table : database.second.vecTables)
        {
            const std::string strTable = "table " + Lower(table.strName) + " ";
            // The header "table t (T)" sorts before that table's other lines, because '(' sorts
            // before every lower-case letter.
            vecLines.push_back("table " + Lower(table.strName) + " (" + table.strName + ")");
            for (const Column& column : table.vecColumns)
            {
                vecLines.push_back(strTable + "column " + column.strName + " " + column.strType +
                                   (column.bNullable ? " NULL" : " NOT NULL") +
                                   (column.bIdentity ? " IDENTITY" : ""));
            }
            for (const Index& index : table.vecIndexes)
            {
                std::string strLine = strTable + (index.bPrimaryKey ? "key " : "index ") +
                                      index.strName + (index.bUnique ? " UNIQUE" : "") +
                                      (index.bClustered ? " CLUSTERED" : "") + " (";
                for (const std::string& strKey : index.vecKeys)
                {
                    strLine += strKey + " ";
                }
                strLine += ") include (";
                for (const std::string& strIncluded : index.vecIncluded)
                {
                    strLine += strIncluded + " ";
                }
                vecLines.push_back(strLine + ") " + index.strOptions);
            }
            for (const std::string& strProperty : table.vecProperties)
            {
                vecLines.push_back(strTable + "property " + strProperty);
            }
            for (const auto& def : table.mapDefaults)
            {
                vecLines.push_back(strTable + "default " + def.first + " on " + def.second);
            }
            if (table.fullText)
            {
                std::string strLine = strTable + "fulltext key " + table.fullText->strKeyIndex +
                                      " catalog " + table.fullText->strCatalog + " (";
                for (const std::string& strColumn : table.fullText->vecColumns)
                {
                    strLine += strColumn + " ";
                }
                vecLines.push_back(strLine + ")");
            }
        }
        for (const ForeignKey& fk : database.second.vecForeignKeys)
        {
            vecLines.push_back("foreign key " + fk.strName + " " + fk.strTable + "." +
                               fk.strColumn + " -> " + fk.strReferencedTable + "." +
                               fk.strReferencedColumn + fk.strActions);
        }
        for (const auto& catalog : database.second.mapFullTextCatalogs)
        {
            vecLines.push_back("fulltext catalog " + catalog.first +
                               (catalog.second ? " DEFAULT" : ""));
        }
        for (const Code& code : database.second.vecCode)
        {
            // The body follows a newline within the same entry, so its lines stay together when
            // the entries are sorted.
            vecLines.push_back(Lower(code.strKind) + " " + code.strName + " " + code.strTable +
                               " " + code.strEvent + "\n" + code.strBody);
        }
        std::sort(vecLines.begin(), vecLines.end());
        // Databases without any lines are left out, including ones only declared or entered by
        // USE.
        if (!vecLines.empty())
        {
            out << "database " << database.first << "\n";
        }
        for (const std::string& strLine : vecLines)
        {
            out << "  " << strLine << "\n";
        }
    }
    return out.str();
}

} // namespace tsql_test
