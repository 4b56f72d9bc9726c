// The database catalog of the test interpreter: the text helpers and column
// type facts the statements share, finding tables, columns, indexes and code by
// name, extended properties, the databases that exist, and the dump of every
// database's objects that tests compare.
#include "tsql_statements.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace tsql_test
{

// Throws SqlError with the message. Being noreturn lets callers such as RequireTable go straight
// on to use the result after the check. Cursor::Unreadable throws std::runtime_error instead.
[[noreturn]] void Refuse(const std::string& strMessage)
{
    throw SqlError{strMessage};
}

// Works on a copy and lowers each byte through unsigned char, because passing a negative char to
// std::tolower is undefined behaviour.
std::string Lower(std::string str)
{
    for (char& ch : str)
    {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return str;
}

// Compares lowered copies, so "Orders" and "ORDERS" are the same name; FindNamed uses this for
// every lookup by name.
bool Same(const std::string& a, const std::string& b)
{
    return Lower(a) == Lower(b);
}

// Strips spaces, tabs and carriage returns from both ends but keeps newlines; empty or all-blank
// input gives "". For "  ab\r", the first kept index is 2 and the last is 3, so the result is
// substr(2, 2), which is "ab".
std::string Trim(const std::string& str)
{
    const std::size_t iFirst = str.find_first_not_of(" \t\r");
    return iFirst == std::string::npos
               ? ""
               : str.substr(iFirst, str.find_last_not_of(" \t\r") - iFirst + 1);
}

// When the string is shorter than the prefix, compare sees fewer characters and reports a
// mismatch; an empty prefix always matches.
bool StartsWith(const std::string& str, const std::string& strPrefix)
{
    return str.compare(0, strPrefix.size(), strPrefix) == 0;
}

// Accepts exactly "[dbo].[name]" with nothing after it, undoing doubled brackets;
// "[dbo].[Order]]s]" gives "Order]s". Any other shape throws through the Cursor.
std::string UnqualifiedName(const std::string& strQualified)
{
    Cursor cursor(strQualified);
    const std::string strName = cursor.Qualified();
    cursor.ExpectEnd();
    return strName;
}

namespace
{

// pchBase is the uppercase type word the scripts write and pchSysName is the name TYPE_NAME
// reports. cb is the fixed max_length, where 0 marks types whose size comes from the length in
// parentheses.
struct SysType
{
    const char* pchBase;
    const char* pchSysName;
    int cb;
};

// Matched against the whole base word, case-sensitively, so types must be written in uppercase;
// ROWVERSION reports as timestamp.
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

// The item of that name, in any case.
template <typename T>
T* FindNamed(std::vector<T>& vecItems, const std::string& strName)
{
    for (T& item : vecItems)
    {
        if (Same(item.strName, strName))
        {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

// Gives the (type name, max_length) pair that ColumnOfType compares with. For "NVARCHAR(50)",
// iParen is 8, the base is "NVARCHAR" and the length text is substr(9, 2), "50"; the result is
// ("nvarchar", 100) because nvarchar counts 2 bytes a character. "VARCHAR(MAX)" gives ("varchar",
// -1).
std::pair<std::string, int> SysFacts(const std::string& strType)
{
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
            // Takes the text between the '(' and the last character, so the type must end in ')',
            // as Cursor::Type builds it. Non-numeric text other than MAX makes std::stoi throw.
            const std::string strLength = strType.substr(iParen + 1, strType.size() - iParen - 2);
            const int cLength = strLength == "MAX" ? -1 : std::stoi(strLength);
            return {type.pchSysName, cLength < 0 ? -1 : (strBase == "NVARCHAR" ? 2 : 1) * cLength};
        }
    }
    // A base word missing from k_rgSysTypes, including a lowercase spelling, ends here.
    throw std::runtime_error("unknown column type " + strType);
}

// True for any (MAX) length and for SQL_VARIANT, matched case-sensitively.
bool BLargeType(const std::string& strType)
{
    return strType.find("(MAX)") != std::string::npos || strType == "SQL_VARIANT";
}

// Refuses when no database is in use. operator[] creates an empty Database if the name in use is
// not yet a key.
Database& StatementRunner::Db()
{
    if (m_in.m_strDatabase.empty())
    {
        Refuse("no database is in use");
    }
    return m_in.m_mapDatabases[m_in.m_strDatabase];
}

// First case-insensitive match in the current database, or null. Db() throws first when no
// database is in use.
Table* StatementRunner::FindTable(const std::string& strName)
{
    return FindNamed(Db().vecTables, strName);
}

// The reference points into vecTables and is invalidated if that vector grows or has tables
// erased.
Table& StatementRunner::RequireTable(const std::string& strName)
{
    Table* pTable = FindTable(strName);
    if (!pTable)
    {
        Refuse("invalid object name '" + strName + "'");
    }
    return *pTable;
}

Column* StatementRunner::FindColumn(Table& table, const std::string& strName)
{
    return FindNamed(table.vecColumns, strName);
}

Column& StatementRunner::RequireColumn(Table& table, const std::string& strName)
{
    Column* pColumn = FindColumn(table, strName);
    if (!pColumn)
    {
        Refuse("invalid column name '" + strName + "' in table '" + table.strName + "'");
    }
    return *pColumn;
}

Index* StatementRunner::FindIndex(Table& table, const std::string& strName)
{
    return FindNamed(table.vecIndexes, strName);
}

Code* StatementRunner::FindCode(const std::string& strName)
{
    return FindNamed(Db().vecCode, strName);
}

// Constraint, table and code names share one name space per database.
bool StatementRunner::BObjectExists(const std::string& strName)
{
    // Tables and code come first, then every table's primary-key names and default names, then
    // foreign keys. Indexes that are not primary keys don't count.
    if (FindTable(strName) || FindCode(strName))
    {
        return true;
    }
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

// Throws the same refusal StoreCode gives for a taken name.
void StatementRunner::RequireNewObject(const std::string& strName)
{
    if (BObjectExists(strName))
    {
        Refuse("there is already an object named '" + strName + "' in the database");
    }
}

// Reads @name and, when adding, @value. A semicolon right after them makes it a database property;
// otherwise fixed dbo/TABLE level arguments must name an existing table.
void StatementRunner::Property(Cursor& c, bool bAdd)
{
    c.Expect("@name = ");
    const std::string strName = c.Literal();
    std::string strValue;
    if (bAdd)
    {
        c.Expect(", @value = ");
        strValue = c.Literal();
    }
    if (c.Try(";"))
    {
        // A property of the database itself.
        auto& mapProperties = Db().mapProperties;
        // Adding a name that exists, or dropping one that does not, refuses; the two cases share
        // one test because bAdd must differ from existence.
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
    // Table properties keep only their names, so a non-empty value is unreadable; an empty N''
    // value passes.
    if (!strValue.empty())
    {
        c.Unreadable("a table property with a value");
    }
    c.Expect(", @level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', "
             "@level1name = ");
    Table& table = RequireTable(c.Literal());
    c.Expect(";");
    // A case-sensitive search, unlike the table lookup just before it.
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

// Sums cRowsLost over every database the map holds.
int Interpreter::RowsLost() const
{
    int cLost = 0;
    for (const auto& database : m_mapDatabases)
    {
        cLost += database.second.cRowsLost;
    }
    return cLost;
}

// Creates an empty Database for each name not yet present and leaves existing ones as they are.
// After this call DatabaseId treats any other name as missing.
void Interpreter::SetDatabases(const std::vector<std::string>& vecNames)
{
    m_bDatabasesDeclared = true;
    for (const std::string& strName : vecNames)
    {
        m_mapDatabases[strName];
    }
}

namespace
{

// Each key and included column is followed by a space. A unique clustered primary key PK_T on Id
// gives "key PK_T UNIQUE CLUSTERED (Id ) include () " plus the options.
std::string IndexLine(const Index& index)
{
    std::string strLine = (index.bPrimaryKey ? "key " : "index ") + index.strName +
                          (index.bUnique ? " UNIQUE" : "") +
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
    return strLine + ") " + index.strOptions;
}

std::string FullTextLine(const FullTextIndex& fullText)
{
    std::string strLine =
        "fulltext key " + fullText.strKeyIndex + " catalog " + fullText.strCatalog + " (";
    for (const std::string& strColumn : fullText.vecColumns)
    {
        strLine += strColumn + " ";
    }
    return strLine + ")";
}

// A line for the table and each of its parts, each led by the table's name.
void AddTableLines(const Table& table, std::vector<std::string>& vecLines)
{
    // The lowered name in front groups a table's lines after sorting, whatever its case. The
    // header's "(" sorts before the lowercase words of the other lines, so the header comes first.
    const std::string strTable = "table " + Lower(table.strName) + " ";
    vecLines.push_back("table " + Lower(table.strName) + " (" + table.strName + ")");
    for (const Column& column : table.vecColumns)
    {
        vecLines.push_back(strTable + "column " + column.strName + " " + column.strType +
                           (column.bNullable ? " NULL" : " NOT NULL") +
                           (column.bIdentity ? " IDENTITY" : ""));
    }
    for (const Index& index : table.vecIndexes)
    {
        vecLines.push_back(strTable + IndexLine(index));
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
        vecLines.push_back(strTable + FullTextLine(*table.fullText));
    }
}

// The database's objects, a line each, sorted.
std::vector<std::string> DatabaseLines(const Database& database)
{
    // The final sort makes the dump independent of creation order, including the order of a
    // table's columns.
    std::vector<std::string> vecLines;
    for (const Table& table : database.vecTables)
    {
        AddTableLines(table, vecLines);
    }
    for (const ForeignKey& fk : database.vecForeignKeys)
    {
        vecLines.push_back("foreign key " + fk.strName + " " + fk.strTable + "." + fk.strColumn +
                           " -> " + fk.strReferencedTable + "." + fk.strReferencedColumn +
                           fk.strActions);
    }
    for (const auto& catalog : database.mapFullTextCatalogs)
    {
        vecLines.push_back("fulltext catalog " + catalog.first +
                           (catalog.second ? " DEFAULT" : ""));
    }
    for (const Code& code : database.vecCode)
    {
        // The body follows a newline, so Dump indents only the first line of a code entry.
        vecLines.push_back(Lower(code.strKind) + " " + code.strName + " " + code.strTable + " " +
                           code.strEvent + "\n" + code.strBody);
    }
    std::sort(vecLines.begin(), vecLines.end());
    return vecLines;
}

} // namespace

// A database with no objects prints nothing, not even its header; databases appear in the map's
// iteration order.
std::string Interpreter::Dump() const
{
    std::ostringstream out;
    for (const auto& database : m_mapDatabases)
    {
        const std::vector<std::string> vecLines = DatabaseLines(database.second);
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
