// Reading a snapshot back from its text, with every rule that registration
// keeps: a snapshot edited by hand or read from a database is refused with the
// line of its fault.
#include "model/internal.h"
#include "snapshot/line.h"
#include "snapshot/named.h"
#include "sql/object_form.h"
#include "sql/parts.h"
#include "sql/type.h"
#include "sql/words.h"
#include "tablewright_runtime/at_once.h"
#include "tablewright_runtime/snapshot.h"
#include "tablewright_runtime/tsql.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_set>

namespace VEDOV
{

namespace
{

// Throws a SnapshotError carrying the one-based text line. Because it is marked noreturn, readers
// such as OneOf and Catalog may end with a call to it without returning a value.
[[noreturn]] void FailAt(int nLine, const std::string& strProblem)
{
    throw SnapshotError(nLine, strProblem);
}

// One object of the text, with the line it stands on; every access checks the
// key's presence and type, and Finish refuses keys that no access read. A string
// or list is taken out of the line: only the kind is read twice.
class LineReader
{
public:
    // Each member of the line starts as unread. PFind marks a member when a handler looks it up,
    // and Finish refuses every member left unmarked.
    LineReader(ParsedLine& line, int nLine)
        : m_line(line), m_nLine(nLine), m_vecRead(line.vecMembers.size(), false)
    {
    }

    int Line() const { return m_nLine; }

    // The string is moved out of the parsed line, so a second String call for the same key would
    // see whatever the move left behind. Kind copies instead, so that ReadCode can read "kind"
    // again.
    std::string String(const char* pchKey) { return std::move(StringValue(pchKey)); }

    // The kind, which a handler may read again.
    std::string Kind() { return StringValue("kind"); }

    std::string OptionalString(const char* pchKey)
    {
        // An absent key gives an empty string. A present key must still be a string, so an empty
        // result does not tell an absent key from one written as "".
        return PFind(pchKey) ? String(pchKey) : std::string();
    }

    int OptionalInt(const char* pchKey, int nMin, int nMax)
    {
        // An absent key gives 0. With "declared" read from 1 to INT_MAX, a 0 therefore can only
        // mean that the key was absent.
        return PFind(pchKey) ? Int(pchKey, nMin, nMax) : 0;
    }

    bool Bool(const char* pchKey)
    {
        // Both a missing key and a value of another kind are refused with this line's number.
        const LineValue& value = Value(pchKey);
        if (value.eKind != LineValue::k_EBool)
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be true or false");
        }
        return value.b;
    }

    int Int(const char* pchKey, int nMin, int nMax)
    {
        const LineValue& value = Value(pchKey);
        // The parsed value is a long long and is range-checked before the narrowing cast below.
        // For example, 101 for "fillFactor" (0 to 100) is refused, and 3000000000 never reaches
        // the cast.
        if (value.eKind != LineValue::k_EInteger || value.n < nMin || value.n > nMax)
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be a whole number from " +
                                std::to_string(nMin) + " to " + std::to_string(nMax));
        }
        return static_cast<int>(value.n);
    }

    std::vector<std::string> Strings(const char* pchKey)
    {
        // A list is accepted only if the parser found every element to be a string. Each string is
        // then checked for control characters before the list is moved out.
        LineValue& value = Value(pchKey);
        if (value.eKind != LineValue::k_EList || !value.bAllStrings)
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be a list of names");
        }
        for (const std::string& str : value.vecStrings)
        {
            CheckCharacters(pchKey, str);
        }
        return std::move(value.vecStrings);
    }

    std::vector<std::pair<std::string, std::string>> StringMap(const char* pchKey)
    {
        // An object is checked first for its kind and then for string values. This gives two
        // separate messages, one for a non-object and one for an object holding other values.
        LineValue& value = Value(pchKey);
        if (value.eKind != LineValue::k_EObject)
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be an object");
        }
        if (!value.bAllStrings)
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must hold strings");
        }
        for (const auto& member : value.vecMembers)
        {
            CheckCharacters(pchKey, member.first);
            // Both the member's name and its value must pass the control-character rule of this
            // key.
            CheckCharacters(pchKey, member.second);
        }
        return std::move(value.vecMembers);
    }

    template <std::size_t N>
    std::string OneOf(const char* pchKey, const char* const (&rgpchValues)[N])
    {
        // The value must match one of the listed spellings exactly, including case. N comes from
        // the array's size, so the loop covers every entry.
        const std::string strValue = String(pchKey);
        for (const char* pchValue : rgpchValues)
        {
            if (strValue == pchValue)
            {
                return strValue;
            }
        }
        FailAt(m_nLine,
               std::string("\"") + pchKey + "\" has the unknown value \"" + strValue + "\"");
    }

    ESchemaCatalog Catalog()
    {
        const std::string strName = String("catalog");
        // The loop walks the enum's numeric range from Main to PaymentData. A catalog is found
        // when its database name equals the text exactly, so a difference in case is refused.
        for (int i = k_ESchemaCatalogMain; i <= k_ESchemaCatalogPaymentData; ++i)
        {
            if (CatalogDatabaseName(static_cast<ESchemaCatalog>(i)) == strName)
            {
                return static_cast<ESchemaCatalog>(i);
            }
        }
        FailAt(m_nLine, "unknown catalog \"" + strName + "\"");
    }

    void Finish() const
    {
        // The check runs after the handler has read every key it knows. Any key it never looked
        // up, including one that belongs to another kind of line, is reported as unknown.
        for (std::size_t i = 0; i < m_vecRead.size(); ++i)
        {
            if (!m_vecRead[i])
            {
                // The key comes from the text itself, so it passes through Printable before going
                // into the message.
                FailAt(m_nLine, "unknown key \"" + Printable(m_line.vecMembers[i].first) + "\"");
            }
        }
    }

private:
    std::string& StringValue(const char* pchKey)
    {
        LineValue& value = Value(pchKey);
        if (value.eKind != LineValue::k_EString)
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be a string");
        }
        // The check runs before the reference is returned, so that both String and Kind see only
        // values that passed it.
        CheckCharacters(pchKey, value.str);
        return value.str;
    }

    // The search starts after the key found last: the keys are read in the order
    // that they are written.
    LineValue* PFind(const char* pchKey)
    {
        const std::string_view key(pchKey);
        const std::size_t cMembers = m_line.vecMembers.size();
        for (std::size_t c = 0; c < cMembers; ++c)
        {
            // The search is circular, starting just after the last key found. With keys a, b, c,
            // once b has been found a lookup of "a" tries c and then a. An empty object never
            // enters the loop, so the modulo never divides by zero.
            const std::size_t i = (m_iNext + c) % cMembers;
            if (m_line.vecMembers[i].first == key)
            {
                m_vecRead[i] = true;
                m_iNext = i + 1;
                return &m_line.vecMembers[i].second;
            }
        }
        return nullptr;
    }

    LineValue& Value(const char* pchKey)
    {
        LineValue* pValue = PFind(pchKey);
        if (!pValue)
        {
            // Value is used by every required read. A key that is absent stops the line here,
            // naming the key.
            FailAt(m_nLine, std::string("\"") + pchKey + "\" is missing");
        }
        return *pValue;
    }

    // Names and settings hold no control characters; code text may hold line
    // ends and tabs, but no NUL, which would end the text where a C string is
    // taken from it.
    void CheckCharacters(const char* pchKey, const std::string& str) const
    {
        // Only the key "text" may hold tabs and line ends. The cast to unsigned char keeps bytes
        // of 0x80 and above, such as UTF-8 bytes, from reading as negative and being taken for
        // control characters.
        const bool bText = std::strcmp(pchKey, "text") == 0;
        for (const char ch : str)
        {
            if (ch == '\0' || (!bText && static_cast<unsigned char>(ch) < 0x20))
            {
                FailAt(m_nLine, std::string("\"") + pchKey + "\" holds a control character: \"" +
                                    Printable(str) + "\"");
            }
        }
    }

    ParsedLine& m_line;
    int m_nLine;
    std::vector<bool> m_vecRead;
    std::size_t m_iNext = 0;
};

SnapshotIndex ReadIndex(LineReader& reader, bool bPrimaryKey)
{
    SnapshotIndex index;
    index.strName = reader.String("name");
    // For a primary key, the short-circuit leaves "unique" unread. A primary key line that carries
    // "unique" is therefore refused by Finish as an unknown key, and the same holds for "included"
    // below.
    index.bUnique = bPrimaryKey || reader.Bool("unique");
    index.bClustered = reader.Bool("clustered");
    index.nFillFactor = reader.Int("fillFactor", 0, 100);
    index.strCompression = reader.OneOf("compression", k_rgpchCompressions);
    // The keys are read in the order a written index line holds them, so each PFind lookup finds
    // its key on the first try.
    index.vecKeyColumns = reader.Strings("columns");
    if (!bPrimaryKey)
    {
        index.vecIncludedColumns = reader.Strings("included");
    }
    index.nLine = reader.Line();
    return index;
}

class SnapshotReader
{
public:
    void ReadLine(ParsedLine& line, int nLine)
    {
        LineReader reader(line, nLine);
        // The first non-blank line read by this reader must be the header. The header's keys are
        // checked by Finish like any other line's.
        if (!m_bHeader)
        {
            ReadHeader(reader);
            reader.Finish();
            return;
        }
        // Every line after the header is dispatched on "kind". The handler table is built once,
        // and trigger, procedure and type lines all share ReadCode.
        const std::string strKind = reader.Kind();
        typedef void (SnapshotReader::*LineHandler)(LineReader&);
        static const std::map<std::string, LineHandler> k_mapHandlers = {
            {"ignoredTable", &SnapshotReader::ReadIgnoredTable},
            {"fullTextCatalog", &SnapshotReader::ReadFullTextCatalog},
            {"table", &SnapshotReader::ReadTable},
            {"column", &SnapshotReader::ReadColumn},
            {"primaryKey", &SnapshotReader::ReadPrimaryKey},
            {"index", &SnapshotReader::ReadIndexLine},
            {"foreignKey", &SnapshotReader::ReadForeignKey},
            {"property", &SnapshotReader::ReadProperty},
            {"fullTextIndex", &SnapshotReader::ReadFullTextIndex},
            {"trigger", &SnapshotReader::ReadCode},
            {"procedure", &SnapshotReader::ReadCode},
            {"type", &SnapshotReader::ReadCode},
            {"unowned", &SnapshotReader::ReadUnowned},
        };
        const auto it = k_mapHandlers.find(strKind);
        if (it == k_mapHandlers.end())
        {
            FailAt(nLine, "unknown kind \"" + strKind + "\"");
        }
        (this->*it->second)(reader);
        // Finish runs after the handler, so a key that the handler for this kind does not read is
        // refused.
        reader.Finish();
    }

    bool BHeader() const { return m_bHeader; }
    // Moving the snapshot out leaves this reader's snapshot in a moved-from state. Take is called
    // once, after all of its lines have been read.
    SchemaSnapshot Take() { return std::move(m_snapshot); }

    // For lines that follow the header, read by another reader.
    void SkipHeader() { m_bHeader = true; }

    // The objects of the lines that follow the ones read here.
    void Append(SchemaSnapshot&& later)
    {
        // The later part's objects are moved after the ones already here, so the merged vectors
        // keep the order of the text.
        AppendAll(m_snapshot.vecIgnoredTables, later.vecIgnoredTables);
        AppendAll(m_snapshot.vecFullTextCatalogs, later.vecFullTextCatalogs);
        AppendAll(m_snapshot.vecTables, later.vecTables);
        AppendAll(m_snapshot.vecCode, later.vecCode);
        AppendAll(m_snapshot.vecUnowned, later.vecUnowned);
    }

private:
    template <typename T>
    static void AppendAll(std::vector<T>& vec, std::vector<T>& vecLater)
    {
        // Move iterators move the elements, strings and nested vectors included, into the end of
        // vec instead of copying them.
        vec.insert(vec.end(), std::make_move_iterator(vecLater.begin()),
                   std::make_move_iterator(vecLater.end()));
    }

    void ReadHeader(LineReader& reader)
    {
        // The format is first read as a bounded whole number, then compared with the one format
        // this library reads. Any other value, older or newer, is refused.
        m_snapshot.nFormat = reader.Int("snapshot", 0, 1000000);
        if (m_snapshot.nFormat != k_nSnapshotFormat)
        {
            FailAt(reader.Line(), "snapshot format " + std::to_string(m_snapshot.nFormat) +
                                      " is not supported (this library reads format " +
                                      std::to_string(k_nSnapshotFormat) + ")");
        }
        m_snapshot.bFTSEnabled = reader.Bool("ftsEnabled");
        // Only after a valid header does the reader switch to dispatching lines by kind.
        m_bHeader = true;
    }

    void ReadIgnoredTable(LineReader& reader)
    {
        SnapshotForeignObject ignored;
        ignored.eCatalog = reader.Catalog();
        ignored.strName = reader.String("name");
        // The ignored-table line carries no "object" key; the kind is set here instead.
        ignored.strKind = "table";
        ignored.nLine = reader.Line();
        m_snapshot.vecIgnoredTables.push_back(std::move(ignored));
    }

    void ReadFullTextCatalog(LineReader& reader)
    {
        SnapshotFullTextCatalog catalog;
        catalog.eCatalog = reader.Catalog();
        catalog.strName = reader.String("name");
        catalog.bDefault = reader.Bool("default");
        catalog.nLine = reader.Line();
        m_snapshot.vecFullTextCatalogs.push_back(std::move(catalog));
    }

    void ReadTable(LineReader& reader)
    {
        SnapshotTable table;
        table.eCatalog = reader.Catalog();
        table.strName = reader.String("name");
        table.vecOptions = reader.StringMap("options");
        table.nLine = reader.Line();
        m_snapshot.vecTables.push_back(std::move(table));
    }

    // The table that a table-scoped line belongs to: the last table line, which the
    // line must name.
    SnapshotTable& CurrentTable(LineReader& reader)
    {
        // This read comes first in each table-scoped handler, where a line written by the snapshot
        // holds "table" just after "kind".
        const std::string strTable = reader.String("table");
        // The match is made only against the most recent table line, ignoring ASCII case. A column
        // line that follows table B but names table A is refused, even if A appeared earlier.
        if (m_snapshot.vecTables.empty() ||
            !BEqualsNoCase(m_snapshot.vecTables.back().strName, strTable))
        {
            FailAt(reader.Line(),
                   "a line of table \"" + strTable + "\" must follow that table's own line");
        }
        return m_snapshot.vecTables.back();
    }

    void ReadColumn(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
        SnapshotColumn column;
        column.strName = reader.String("name");
        column.strSqlType = reader.String("type");
        column.bNullable = reader.Bool("null");
        column.bIdentity = reader.Bool("identity");
        column.strMemberType = reader.String("member");
        column.strStats = reader.OptionalString("stats");
        // The key "declared" may be absent, which leaves cchDeclared at 0.
        column.cchDeclared = reader.OptionalInt("declared", 1, INT_MAX);
        column.nLine = reader.Line();
        table.vecColumns.push_back(std::move(column));
    }

    void ReadPrimaryKey(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
        // A table accepts at most one primary key line; the second is refused at its own line.
        if (table.primaryKey)
        {
            FailAt(reader.Line(), "table \"" + table.strName + "\" has a second primary key");
        }
        table.primaryKey = ReadIndex(reader, true);
    }

    void ReadIndexLine(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
        table.vecIndexes.push_back(ReadIndex(reader, false));
    }

    void ReadForeignKey(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
        SnapshotForeignKey fk;
        fk.strName = reader.String("name");
        fk.strColumn = reader.String("column");
        fk.strReferencedTable = reader.String("references");
        fk.strReferencedColumn = reader.String("referencedColumn");
        fk.strOnDelete = reader.OneOf("onDelete", k_rgpchForeignKeyActions);
        fk.strOnUpdate = reader.OneOf("onUpdate", k_rgpchForeignKeyActions);
        fk.nLine = reader.Line();
        table.vecForeignKeys.push_back(std::move(fk));
    }

    void ReadProperty(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
        // The elements of a braced list are evaluated left to right, so "name" is read before the
        // line number is taken.
        table.vecProperties.push_back({reader.String("name"), reader.Line()});
    }

    void ReadFullTextIndex(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
        if (table.fullTextIndex)
        {
            FailAt(reader.Line(), "table \"" + table.strName + "\" has a second full-text index");
        }
        // In a braced initializer the arguments are evaluated in order, so "fullTextCatalog" is
        // read before "columns", matching the order PFind expects.
        table.fullTextIndex = SnapshotFullTextIndex{reader.String("fullTextCatalog"),
                                                    reader.Strings("columns"), reader.Line()};
    }

    void ReadCode(LineReader& reader)
    {
        SnapshotCode code;
        // This second read of "kind" moves the string out. Kind already made its copy for
        // dispatch.
        const std::string strKind = reader.String("kind");
        for (int i = 0; i < 3; ++i)
        {
            // The position of the matching entry among the first three code kinds is taken as the
            // ESqlObjectKind value.
            if (strKind == k_rgpchCodeKinds[i])
            {
                code.eKind = static_cast<ESqlObjectKind>(i);
            }
        }
        code.eCatalog = reader.Catalog();
        code.strName = reader.String("name");
        // Only triggers read "table" and "event". A procedure or type line that carries them is
        // refused by Finish.
        if (code.eKind == k_ESqlObjectTrigger)
        {
            code.strTable = reader.String("table");
            code.strEvent = reader.OneOf("event", k_rgpchTriggerEvents);
        }
        code.strText = reader.String("text");
        code.nLine = reader.Line();
        m_snapshot.vecCode.push_back(std::move(code));
    }

    void ReadUnowned(LineReader& reader)
    {
        SnapshotForeignObject object;
        object.eCatalog = reader.Catalog();
        // The table is optional here; an object that is not on a table leaves it empty.
        object.strTable = reader.OptionalString("table");
        object.strKind = reader.String("object");
        object.strName = reader.String("name");
        object.nLine = reader.Line();
        m_snapshot.vecUnowned.push_back(std::move(object));
    }

    SchemaSnapshot m_snapshot;
    bool m_bHeader = false;
};

// ---------------------------------------------------------------- rules

// Remembers names and refuses the second use of one (ignoring ASCII case).
class NameSet
{
public:
    // pchWhat names what the names are of; pstrTable, if given, the table
    // they belong to (it outlives the set).
    explicit NameSet(const char* pchWhat, const std::string* pstrTable = nullptr)
        : m_pchWhat(pchWhat), m_pstrTable(pstrTable)
    {
    }

    void Add(const std::string& strName, int nLine)
    {
        // The key comes from NameKey. The set compares keys, so names that differ only in ASCII
        // case collide here, as the class comment says.
        std::string strKey = NameKey(strName);
        // Until 32 keys are held and the set is still empty, the check is a linear search of the
        // list. From then on, insert into the set both checks and records. Reserve alone leaves
        // the set empty, so it does not switch modes.
        const bool bNew =
            m_setKeys.empty() && m_vecKeys.size() < k_cKeysInList
                ? std::find(m_vecKeys.begin(), m_vecKeys.end(), strKey) == m_vecKeys.end()
                : m_setKeys.insert(strKey).second;
        if (!bNew)
        {
            FailAt(nLine, (m_pstrTable ? "table \"" + *m_pstrTable + "\": " : std::string()) +
                              m_pchWhat + " \"" + strName + "\" is used twice");
        }
        // Names are recorded in the list only while the set is unused. In set mode, the insert
        // above has already recorded the key.
        if (m_setKeys.empty())
        {
            m_vecKeys.push_back(std::move(strKey));
            // On the 32nd name the whole list is copied into the set. Every later Add takes the
            // set branch, and the list is no longer consulted.
            if (m_vecKeys.size() == k_cKeysInList)
            {
                m_setKeys.insert(m_vecKeys.begin(), m_vecKeys.end());
            }
        }
    }

    // Room for about cNames names.
    void Reserve(std::size_t cNames) { m_setKeys.reserve(cNames); }

private:
    // A table's few columns, indexes and properties are kept in a list; more
    // names, such as a catalog's tables, in a hash set.
    static const std::size_t k_cKeysInList = 32;

    const char* m_pchWhat;
    // This pointer is not owned by the set. It is only dereferenced when the message is built.
    const std::string* m_pstrTable;
    std::vector<std::string> m_vecKeys;
    std::unordered_set<std::string> m_setKeys;
};

const SnapshotColumn* FindColumn(const SnapshotTable& table, const std::string& strName)
{
    // The first column whose name matches, ignoring ASCII case, is returned. A null result means
    // the table has no column of that name.
    for (const SnapshotColumn& column : table.vecColumns)
    {
        if (BEqualsNoCase(column.strName, strName))
        {
            return &column;
        }
    }
    return nullptr;
}

void CheckColumnsExist(const SnapshotTable& table, const std::vector<std::string>& vecColumns,
                       int nLine, const std::string& strWhat)
{
    for (const std::string& strColumn : vecColumns)
    {
        if (!FindColumn(table, strColumn))
        {
            // The first unknown column in list order is reported, using the line of the index, key
            // or full-text index that names it.
            FailAt(nLine, "table \"" + table.strName + "\": " + strWhat + " names column \"" +
                              strColumn + "\", which the table does not have");
        }
    }
}

void CheckIndex(const SnapshotTable& table, const SnapshotIndex& index, const std::string& strWhat)
{
    // A primary key or index needs at least one key column. Included columns may be empty, and
    // they always are for a primary key.
    if (index.vecKeyColumns.empty())
    {
        FailAt(index.nLine, "table \"" + table.strName + "\": " + strWhat + " has no key column");
    }
    CheckColumnsExist(table, index.vecKeyColumns, index.nLine, strWhat);
    CheckColumnsExist(table, index.vecIncludedColumns, index.nLine, strWhat);
}

void CheckForeignKey(const SnapshotTableIndex& tables, const SnapshotTable& table,
                     const SnapshotForeignKey& fk)
{
    const std::string strWhat = "foreign key \"" + fk.strName + "\"";
    CheckColumnsExist(table, {fk.strColumn}, fk.nLine, strWhat);
    // The referenced table is looked up only in the foreign key's own catalog.
    const SnapshotTable* pReferenced = tables.Find(table.eCatalog, fk.strReferencedTable);
    if (!pReferenced)
    {
        FailAt(fk.nLine, "table \"" + table.strName + "\": " + strWhat + " references table \"" +
                             fk.strReferencedTable + "\", which the catalog does not have");
    }
    CheckColumnsExist(*pReferenced, {fk.strReferencedColumn}, fk.nLine, strWhat);
    // Both dereferences rest on the CheckColumnsExist calls above, which have already refused a
    // missing column on either side.
    const SnapshotColumn& column = *FindColumn(table, fk.strColumn);
    const SnapshotColumn& referenced = *FindColumn(*pReferenced, fk.strReferencedColumn);
    // The types are compared as text, ignoring ASCII case. "int" matches "INT", but "int" against
    // "bigint" is refused.
    if (!BEqualsNoCase(column.strSqlType, referenced.strSqlType))
    {
        FailAt(fk.nLine, "table \"" + table.strName + "\": " + strWhat + " joins column \"" +
                             column.strName + "\" (" + column.strSqlType + ") to \"" +
                             referenced.strName + "\" (" + referenced.strSqlType +
                             "); both sides must have one SQL type");
    }
    auto keyOf = [&fk](const SnapshotIndex& index)
    {
        // A matching key is a unique index, or the primary key, whose only key column is the
        // referenced column. An index on (Id, Code) does not qualify for a key on Id.
        return index.bUnique && index.vecKeyColumns.size() == 1 &&
               BEqualsNoCase(index.vecKeyColumns[0], fk.strReferencedColumn);
    };
    if (!(pReferenced->primaryKey && keyOf(*pReferenced->primaryKey)) &&
        std::none_of(pReferenced->vecIndexes.begin(), pReferenced->vecIndexes.end(), keyOf))
    {
        FailAt(fk.nLine, "table \"" + table.strName + "\": " + strWhat + " references column \"" +
                             referenced.strName + "\" of table \"" + pReferenced->strName +
                             "\", which is not the key of its primary key or of a unique index");
    }
    // SET NULL for either action requires a nullable column that is not an identity column.
    const bool bSetNull = fk.strOnDelete == "SET NULL" || fk.strOnUpdate == "SET NULL";
    if (bSetNull && (!column.bNullable || column.bIdentity))
    {
        FailAt(fk.nLine, "table \"" + table.strName + "\": " + strWhat + " sets column \"" +
                             column.strName + "\" to NULL, which that column cannot hold");
    }
}

// A table's full-text index names a registered catalog, has a key of one column
// and indexes columns of the table.
void CheckFullTextIndex(const SchemaSnapshot& snapshot, const SnapshotTable& table)
{
    const bool bCatalog =
        std::any_of(snapshot.vecFullTextCatalogs.begin(), snapshot.vecFullTextCatalogs.end(),
                    [&table](const SnapshotFullTextCatalog& catalog)
                    {
                        // The catalog must be registered in the table's own catalog; a name
                        // registered only in another catalog does not count.
                        return catalog.eCatalog == table.eCatalog &&
                               BEqualsNoCase(catalog.strName, table.fullTextIndex->strCatalog);
                    });
    if (!bCatalog)
    {
        FailAt(table.fullTextIndex->nLine,
               "table \"" + table.strName + "\": the full-text index names catalog \"" +
                   table.fullTextIndex->strCatalog + "\", which is not registered");
    }
    // The full-text key index is taken to be the primary key, so that key must exist and have
    // exactly one column.
    if (!table.primaryKey || table.primaryKey->vecKeyColumns.size() != 1)
    {
        FailAt(table.fullTextIndex->nLine,
               "table \"" + table.strName +
                   "\": a full-text index needs a primary key of one column as its key index");
    }
    CheckColumnsExist(table, table.fullTextIndex->vecColumns, table.fullTextIndex->nLine,
                      "the full-text index");
}

void CheckTable(const SchemaSnapshot& snapshot, const SnapshotTableIndex& tables,
                const SnapshotTable& table, NameSet& constraintNames)
{
    NameSet columnNames("column", &table.strName);
    for (const SnapshotColumn& column : table.vecColumns)
    {
        // Column names are checked for duplicates in the same pass that checks each column's SQL
        // type. A repeated column is reported at its second line.
        columnNames.Add(column.strName, column.nLine);
        if (!ParseSqlType(column.strSqlType))
        {
            FailAt(column.nLine, "table \"" + table.strName + "\": column \"" + column.strName +
                                     "\" has the unknown SQL type \"" + column.strSqlType + "\"");
        }
    }
    // A table with no column line is reported at the table's own line, after its columns have been
    // checked.
    if (table.vecColumns.empty())
    {
        FailAt(table.nLine, "table \"" + table.strName + "\" has no column");
    }
    NameSet indexNames("index", &table.strName);
    if (table.primaryKey)
    {
        CheckIndex(table, *table.primaryKey, "the primary key");
        // A primary key's name must be unique both among the catalog's constraints and among this
        // table's indexes. Other indexes enter only the table's index names, and foreign keys only
        // the catalog's constraint names.
        constraintNames.Add(table.primaryKey->strName, table.primaryKey->nLine);
        indexNames.Add(table.primaryKey->strName, table.primaryKey->nLine);
    }
    for (const SnapshotIndex& index : table.vecIndexes)
    {
        CheckIndex(table, index, "index \"" + index.strName + "\"");
        indexNames.Add(index.strName, index.nLine);
    }
    for (const SnapshotForeignKey& fk : table.vecForeignKeys)
    {
        CheckForeignKey(tables, table, fk);
        constraintNames.Add(fk.strName, fk.nLine);
    }
    NameSet propertyNames("property", &table.strName);
    for (const SnapshotProperty& property : table.vecProperties)
    {
        propertyNames.Add(property.strName, property.nLine);
    }
    if (table.fullTextIndex)
    {
        // This runs last, after the primary key checks above, and it relies on fullTextIndex being
        // set.
        CheckFullTextIndex(snapshot, table);
    }
}

// The names of one catalog in mapNames, made on first use with room for about
// cNames names.
NameSet& NamesOf(std::map<int, NameSet>& mapNames, ESchemaCatalog eCatalog, const char* pchWhat,
                 std::size_t cNames = 0)
{
    // The NameSet is constructed only when the catalog has no entry yet. Reserve is therefore
    // applied only once, and a cNames of 0 reserves nothing.
    const auto [it, bMade] = mapNames.try_emplace(eCatalog, pchWhat);
    if (bMade)
    {
        it->second.Reserve(cNames);
    }
    return it->second;
}

// The rules that registration keeps, for a snapshot that may have been edited or
// read from a database.
void CheckSnapshot(const SchemaSnapshot& snapshot)
{
    // Table, constraint and full-text catalog names are each unique within one catalog. The same
    // name in two catalogs is allowed.
    std::map<int, NameSet> mapTableNames;
    std::map<int, NameSet> mapConstraintNames;
    std::map<int, NameSet> mapCatalogNames;
    for (const SnapshotFullTextCatalog& catalog : snapshot.vecFullTextCatalogs)
    {
        NamesOf(mapCatalogNames, catalog.eCatalog, "full-text catalog")
            .Add(catalog.strName, catalog.nLine);
    }
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        NamesOf(mapTableNames, table.eCatalog, "table", snapshot.vecTables.size())
            .Add(table.strName, table.nLine);
    }
    // The index is built only after every table name has been checked for duplicates. The snapshot
    // stays const while the index points into its tables.
    const SnapshotTableIndex tables(snapshot);
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        CheckTable(
            snapshot, tables, table,
            NamesOf(mapConstraintNames, table.eCatalog, "constraint", snapshot.vecTables.size()));
    }
    std::map<int, NameSet> mapCodeNames;
    for (const SnapshotCode& code : snapshot.vecCode)
    {
        // A code object may not share its name with a table of its catalog. Code objects of every
        // kind also share one set of names.
        if (tables.Find(code.eCatalog, code.strName))
        {
            FailAt(code.nLine, "object \"" + code.strName + "\" has the name of a table");
        }
        NamesOf(mapCodeNames, code.eCatalog, "object").Add(code.strName, code.nLine);
        // A trigger's table must exist in the trigger's own catalog.
        if (code.eKind == k_ESqlObjectTrigger && !tables.Find(code.eCatalog, code.strTable))
        {
            FailAt(code.nLine, "trigger \"" + code.strName + "\" is on table \"" + code.strTable +
                                   "\", which the catalog does not have");
        }
    }
}

// The line that a registration message concerns: the table or object it names
// first, else the first table's.
int LineOfMessage(const SchemaSnapshot& snapshot, const std::string& strMessage)
{
    std::size_t iBest = std::string::npos;
    int nLine = snapshot.vecTables.empty() ? 1 : snapshot.vecTables.front().nLine;
    auto consider = [&](const std::string& strName, int nNameLine)
    {
        // Names are searched in quotes, so "Order" does not match inside "\"Orders\"". Among
        // several matches, the earliest position in the message wins, and on a tie the name
        // considered first wins: tables come before code.
        const std::size_t i = strMessage.find("\"" + strName + "\"");
        if (i != std::string::npos && (iBest == std::string::npos || i < iBest))
        {
            iBest = i;
            nLine = nNameLine;
        }
    };
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        consider(table.strName, table.nLine);
    }
    for (const SnapshotCode& code : snapshot.vecCode)
    {
        consider(code.strName, code.nLine);
    }
    return nLine;
}

} // namespace

namespace
{

// Each line as a view of the text, without its line end.
std::vector<std::string_view> SnapshotLines(const std::string& strText)
{
    std::vector<std::string_view> vecLines;
    const std::string_view text(strText);
    std::size_t iStart = 0;
    while (iStart < text.size())
    {
        std::size_t iEnd = text.find('\n', iStart);
        // A final line with no line end runs to the end of the text. A trailing "\n" gives no
        // empty last line, because the loop stops at the text's end.
        iEnd = iEnd == std::string_view::npos ? text.size() : iEnd;
        std::string_view line = text.substr(iStart, iEnd - iStart);
        // With CRLF line ends, the "\r" is dropped, so "a\r\nb\n" gives the lines "a" and "b".
        if (!line.empty() && line.back() == '\r')
        {
            line.remove_suffix(1);
        }
        vecLines.push_back(line);
        iStart = iEnd + 1;
    }
    return vecLines;
}

bool BBlank(std::string_view line)
{
    // A line that is empty or holds only spaces and tabs is blank.
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The array's brackets stand alone on the first and last lines that are not
// blank: the index of the first, and the index after the last.
std::pair<std::size_t, std::size_t> ArrayBounds(const std::vector<std::string_view>& vecLines)
{
    std::size_t iFirst = 0;
    while (iFirst < vecLines.size() && BBlank(vecLines[iFirst]))
    {
        ++iFirst;
    }
    std::size_t iLast = vecLines.size();
    while (iLast > iFirst && BBlank(vecLines[iLast - 1]))
    {
        --iLast;
    }
    if (iFirst == iLast)
    {
        // The text holds only blank lines, or none.
        FailAt(1, "the snapshot is empty");
    }
    if (vecLines[iFirst] != "[")
    {
        // Index iFirst becomes the one-based line iFirst + 1 in the message.
        FailAt(static_cast<int>(iFirst) + 1, "a snapshot begins with a line that holds only \"[\"");
    }
    // A lone "[" with no line after it counts as a missing "]". A line of "]" directly after "["
    // passes here; ReadSnapshot then refuses it for having no header.
    if (iLast - 1 == iFirst || vecLines[iLast - 1] != "]")
    {
        FailAt(static_cast<int>(iLast), "a snapshot ends with a line that holds only \"]\"");
    }
    return {iFirst, iLast};
}

// Reads the lines from iBegin to iEnd (not included) of the array whose closing
// line is iLast. Every line between the brackets holds one object and a comma,
// except the last.
void ReadLines(const std::vector<std::string_view>& vecLines, std::size_t iBegin, std::size_t iEnd,
               std::size_t iLast, SnapshotReader& reader)
{
    ParsedLine parsed; // one for every line, so that its storage is reused
    // The bound i + 1 < iLast keeps the closing "]" line out of the range, even when iEnd is
    // iLast.
    for (std::size_t i = iBegin; i < iEnd && i + 1 < iLast; ++i)
    {
        const int nLine = static_cast<int>(i) + 1;
        std::string_view line = vecLines[i];
        if (BBlank(line))
        {
            continue; // a blank line, as a query tool may print one
        }
        std::size_t iNext = i + 1;
        // The lookahead skips blank lines, so whether this is the last object depends only on the
        // next non-blank line before "]".
        while (iNext + 1 < iLast && BBlank(vecLines[iNext]))
        {
            ++iNext;
        }
        const bool bLastObject = iNext + 1 == iLast;
        if (!bLastObject)
        {
            // An empty line cannot reach this test, since blank lines are skipped above. Every
            // object except the last must end exactly in a comma, with no trailing spaces after
            // it.
            if (line.empty() || line.back() != ',')
            {
                FailAt(nLine, "the line must end with a comma");
            }
            line.remove_suffix(1);
        }
        // The same ParsedLine is filled for each line, and LineReader moves strings out of it
        // before the next parse.
        const std::string strProblem = ParseLine(line, parsed);
        if (!strProblem.empty())
        {
            FailAt(nLine, strProblem);
        }
        reader.ReadLine(parsed, nLine);
    }
}

// Below this many lines, lines are read on one thread.
const std::size_t k_cLinesToSplit = 20000;

// How many times a snapshot's lines are halved: up to four parts, each read on a
// thread of its own.
const int k_cSplits = 2;

// Where the lines from iBegin to iEnd are split in two: the first table line at or
// after the middle and after the first line that is not blank (the header's, in
// the first part); iEnd where there is none.
std::size_t SplitLine(const std::vector<std::string_view>& vecLines, std::size_t iBegin,
                      std::size_t iEnd)
{
    // Runs shorter than 20000 lines stay whole.
    if (iEnd - iBegin < k_cLinesToSplit)
    {
        return iEnd;
    }
    std::size_t iHeader = iBegin;
    while (iHeader < iEnd && BBlank(vecLines[iHeader]))
    {
        ++iHeader;
    }
    static const std::string_view k_tableLine = "{\"kind\":\"table\",";
    // The search starts at the middle, or one past the first non-blank line if that is later. The
    // header therefore always stays in the first part.
    for (std::size_t i = std::max(iBegin + (iEnd - iBegin) / 2, iHeader + 1); i < iEnd; ++i)
    {
        // Only a table line written in the snapshot's exact spelling, with no space and "kind"
        // first, is a split point. Any other line just keeps the search going.
        if (vecLines[i].substr(0, k_tableLine.size()) == k_tableLine)
        {
            return i;
        }
    }
    return iEnd;
}

// ReadLines, with a long run of lines split at a table's line and its halves read
// on two threads, cSplits deep. The second half begins with a table's line, so it
// needs nothing of the first but its header, and the first half's fault is the
// one reported, as it comes first.
void ReadLinesInParts(const std::vector<std::string_view>& vecLines, std::size_t iBegin,
                      std::size_t iEnd, std::size_t iLast, int cSplits, SnapshotReader& reader)
{
    // When cSplits is 2, a long run is halved, and each half may be halved again, giving at most
    // four parts.
    const std::size_t iSplit = cSplits > 0 ? SplitLine(vecLines, iBegin, iEnd) : iEnd;
    if (iSplit == iEnd)
    {
        ReadLines(vecLines, iBegin, iEnd, iLast, reader);
        return;
    }
    SnapshotReader readerSecond;
    // The second part begins with a table line, not a header, so its reader must dispatch by kind
    // from its first line.
    readerSecond.SkipHeader();
    // Both lambdas capture by reference: the lines, reader and readerSecond. All of them outlive
    // RunAtOnce.
    RunAtOnce([&]() { ReadLinesInParts(vecLines, iBegin, iSplit, iLast, cSplits - 1, reader); },
              [&]()
              { ReadLinesInParts(vecLines, iSplit, iEnd, iLast, cSplits - 1, readerSecond); });
    // The merge happens after both parts are read, so the first part's objects come before the
    // second's, as in the text.
    reader.Append(readerSecond.Take());
}

} // namespace

SchemaSnapshot ReadSnapshot(const std::string& strText)
{
    const std::vector<std::string_view> vecLines = SnapshotLines(strText);
    const auto [iFirst, iLast] = ArrayBounds(vecLines);
    SnapshotReader reader;
    // Reading starts after "[". iLast is passed both as the end and as the closing line, so
    // ReadLines stops before "]".
    ReadLinesInParts(vecLines, iFirst + 1, iLast, iLast, k_cSplits, reader);
    if (!reader.BHeader())
    {
        // This happens when no object stands between the brackets; the fault is put on the "]"
        // line.
        FailAt(static_cast<int>(iLast), "the snapshot has no header line");
    }
    SchemaSnapshot snapshot = reader.Take();
    // Rules across lines, such as duplicate names and foreign key targets, are checked only after
    // all parts have been merged.
    CheckSnapshot(snapshot);
    return snapshot;
}

// A snapshot that a build wrote is registered as its build registered it, which
// checks every rule of registration and of the database engine.
void CheckSnapshotRegistration(const SchemaSnapshot& snapshot)
{
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        for (const SnapshotColumn& column : table.vecColumns)
        {
            // A single column with no member type makes the whole snapshot skip registration.
            if (column.strMemberType.empty())
            {
                return; // read from a database: SQL facts only
            }
        }
    }
    try
    {
        CSchemaFull schemaFull;
        RegisterSnapshot(snapshot, schemaFull);
        CheckSchemaRules(schemaFull);
    }
    catch (const SnapshotError&)
    {
        // A SnapshotError already carries its line, so it is passed on as is. Only a SchemaError
        // is given a line below.
        throw;
    }
    catch (const SchemaError& error)
    {
        // A registration message has no line of its own. LineOfMessage takes the line of the
        // earliest table or code name quoted in it.
        FailAt(LineOfMessage(snapshot, error.what()), error.what());
    }
}

SchemaSnapshot LoadSnapshot(const std::string& strText)
{
    // The text is first read with its structure and cross-line rules checked. Only then is it
    // registered, which may find more faults.
    SchemaSnapshot snapshot = ReadSnapshot(strText);
    CheckSnapshotRegistration(snapshot);
    return snapshot;
}

} // namespace VEDOV
