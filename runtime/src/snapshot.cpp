// The schema snapshot: taken from a finished schema set, written as canonical
// text and read back with every rule that registration keeps.
#include "tablewright_runtime/snapshot.h"
#include "internal.h"
#include "snapshot_take.h"
#include "sql_type.h"
#include "tablewright_runtime/tsql.h"
#include "tsql_parts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <tuple>

namespace VEDOV
{

using Json = nlohmann::ordered_json;

namespace
{

// These word lists are indexed by enum value when the snapshot is written. On reading, OneOf
// accepts only their exact spellings.
const char* const k_rgpchForeignKeyActions[] = {"NO ACTION", "CASCADE", "SET NULL"};
const char* const k_rgpchCompressions[] = {"NONE", "ROW", "PAGE"};
const char* const k_rgpchTriggerEvents[] = {
    "AFTER INSERT",      "AFTER UPDATE",      "AFTER DELETE",
    "INSTEAD OF INSERT", "INSTEAD OF UPDATE", "INSTEAD OF DELETE",
};
// The order must follow ESqlObjectKind. TakeCode's text uses code.eKind as an index, and ReadCode
// turns the position of a match back into the kind.
const char* const k_rgpchCodeKinds[] = {"trigger", "procedure", "type"};
// Partition intervals, wipe policies and stats words are only written as option or stats text. The
// reader keeps that text as strings and does not parse it.
const char* const k_rgpchPartitionIntervals[] = {"None",  "Monthly", "Weekly",
                                                 "Daily", "Hourly",  "Minutely_TEST"};
const char* const k_rgpchWipePolicies[] = {"PreserveAlways", "PreserveForStress",
                                           "WipeForAllTests"};
const char* const k_rgpchAggregations[] = {"None", "Sum", "Avg", "Min", "Max", "Count"};
const char* const k_rgpchAccumulations[] = {"None", "Sum", "Max", "Min", "Last"};
const char* const k_rgpchParses[] = {"Int", "Int64", "Float", "String"};

// ---------------------------------------------------------------- taking

std::vector<std::string> ColumnNames(const CSchema& table, const std::vector<int>& vecFields)
{
    std::vector<std::string> vecNames;
    for (const int iField : vecFields)
    {
        vecNames.push_back(table.GetFields()[static_cast<std::size_t>(iField)].strColumnName);
    }
    return vecNames;
}

// Returns empty when the field has no stats, and TableLines then omits the "stats" key. Otherwise
// it gives three words, for example "Sum Last Int".
std::string StatsText(const FieldInfo& field)
{
    if (!field.bStats)
    {
        return "";
    }
    return std::string(k_rgpchAggregations[field.eAggregation]) + " " +
           k_rgpchAccumulations[field.eAccumulation] + " " + k_rgpchParses[field.eParse];
}

// Emits only options that differ from their unset values, always in this fixed order, so a table
// with no options gives an empty list. Sliding partitions are joined into one value, for example
// "daily 7 EXCLUSIVE; weekly 4 INCLUSIVE".
std::vector<std::pair<std::string, std::string>> TakeOptions(const CSchema& table)
{
    const TableOptions& options = table.GetOptions();
    std::vector<std::pair<std::string, std::string>> vecOptions;
    auto add = [&vecOptions](const char* pchName, const std::string& strValue)
    { vecOptions.emplace_back(pchName, strValue); };
    if (options.nReportingInterval != 0)
    {
        add("reportingInterval", std::to_string(options.nReportingInterval));
    }
    if (options.bWipePolicySet)
    {
        add("wipePolicy", k_rgpchWipePolicies[options.eWipePolicy]);
    }
    if (options.bAllowWipeInProd)
    {
        add("allowWipeInProd", "true");
    }
    if (options.ePartitionInterval != k_EPartitionIntervalNone)
    {
        add("partitionInterval", k_rgpchPartitionIntervals[options.ePartitionInterval]);
    }
    if (options.cPartitionsKept != 0)
    {
        add("partitionsKept", std::to_string(options.cPartitionsKept));
    }
    if (options.iTimePartitionField >= 0)
    {
        add("timePartitionColumn",
            table.GetFields()[static_cast<std::size_t>(options.iTimePartitionField)].strColumnName);
    }
    std::string strPartitions;
    for (const SlidingPartitionInfo& partition : options.vecSlidingPartitions)
    {
        strPartitions +=
            (strPartitions.empty() ? "" : "; ") + partition.strName + " " +
            std::to_string(partition.cMembers) +
            (partition.eViewType == k_EPartitionViewType_EXCLUSIVE ? " EXCLUSIVE" : " INCLUSIVE");
    }
    if (!strPartitions.empty())
    {
        add("slidingPartitions", strPartitions);
    }
    if (options.bPrepopulated)
    {
        add("prepopulated", "true");
    }
    if (options.unOwningAppID != 0)
    {
        add("owningAppID", std::to_string(options.unOwningAppID));
    }
    if (options.nMemcacheSchemaNumber != 0)
    {
        add("memcacheSchemaNumber", std::to_string(options.nMemcacheSchemaNumber));
    }
    return vecOptions;
}

// ---------------------------------------------------------------- writing

Json CatalogJson(ESchemaCatalog eCatalog)
{
    return CatalogDatabaseName(eCatalog);
}

// Primary-key lines leave out "unique" and "included". ReadIndex with bPrimaryKey set reads
// neither key, so Finish would reject either one if it were present.
Json IndexJson(const char* pchKind, const std::string& strTable, const SnapshotIndex& index,
               bool bPrimaryKey)
{
    Json line;
    line["kind"] = pchKind;
    line["table"] = strTable;
    line["name"] = index.strName;
    if (!bPrimaryKey)
    {
        line["unique"] = index.bUnique;
    }
    line["clustered"] = index.bClustered;
    line["fillFactor"] = index.nFillFactor;
    line["compression"] = index.strCompression;
    line["columns"] = index.vecKeyColumns;
    if (!bPrimaryKey)
    {
        line["included"] = index.vecIncludedColumns;
    }
    return line;
}

// Writes a table as its head line, then columns, primary key, indexes, foreign keys, properties
// and full-text index. Every line after the head repeats the table name, because the reader
// attaches such lines only to the most recent table line.
std::vector<Json> TableLines(const SnapshotTable& table)
{
    std::vector<Json> vecLines;
    Json head;
    head["kind"] = "table";
    head["catalog"] = CatalogJson(table.eCatalog);
    head["name"] = table.strName;
    // Starting from an empty object ensures "options" is written as {} even when there are no
    // options, since StringMap on reading demands an object. ordered_json keeps the order that
    // TakeOptions produced.
    Json options = Json::object();
    for (const auto& option : table.vecOptions)
    {
        options[option.first] = option.second;
    }
    head["options"] = options;
    vecLines.push_back(head);
    for (const SnapshotColumn& column : table.vecColumns)
    {
        Json line;
        line["kind"] = "column";
        line["table"] = table.strName;
        line["name"] = column.strName;
        line["type"] = column.strSqlType;
        line["null"] = column.bNullable;
        line["identity"] = column.bIdentity;
        line["member"] = column.strMemberType;
        if (!column.strStats.empty())
        {
            line["stats"] = column.strStats;
        }
        // "declared" is written only when it is non-zero. When it is absent, OptionalInt reads 0,
        // so the value survives a write and read.
        if (column.cchDeclared != 0)
        {
            line["declared"] = column.cchDeclared;
        }
        vecLines.push_back(line);
    }
    if (table.primaryKey)
    {
        vecLines.push_back(IndexJson("primaryKey", table.strName, *table.primaryKey, true));
    }
    for (const SnapshotIndex& index : table.vecIndexes)
    {
        vecLines.push_back(IndexJson("index", table.strName, index, false));
    }
    for (const SnapshotForeignKey& fk : table.vecForeignKeys)
    {
        Json line;
        line["kind"] = "foreignKey";
        line["table"] = table.strName;
        line["name"] = fk.strName;
        line["column"] = fk.strColumn;
        line["references"] = fk.strReferencedTable;
        line["referencedColumn"] = fk.strReferencedColumn;
        line["onDelete"] = fk.strOnDelete;
        line["onUpdate"] = fk.strOnUpdate;
        vecLines.push_back(line);
    }
    for (const SnapshotProperty& property : table.vecProperties)
    {
        Json line;
        line["kind"] = "property";
        line["table"] = table.strName;
        line["name"] = property.strName;
        vecLines.push_back(line);
    }
    if (table.fullTextIndex)
    {
        Json line;
        line["kind"] = "fullTextIndex";
        line["table"] = table.strName;
        line["fullTextCatalog"] = table.fullTextIndex->strCatalog;
        line["columns"] = table.fullTextIndex->vecColumns;
        vecLines.push_back(line);
    }
    return vecLines;
}

// Only "unowned" lines carry an "object" key. "table" is left out when it is empty, and
// ReadUnowned's OptionalString then gives empty back.
Json ForeignObjectJson(const char* pchKind, const SnapshotForeignObject& object)
{
    Json line;
    line["kind"] = pchKind;
    line["catalog"] = CatalogJson(object.eCatalog);
    if (!object.strTable.empty())
    {
        line["table"] = object.strTable;
    }
    if (std::string(pchKind) == "unowned")
    {
        line["object"] = object.strKind;
    }
    line["name"] = object.strName;
    return line;
}

// The header goes first because the reader takes the first object as the header. It is followed by
// ignored tables, full-text catalogs, tables, code objects and unowned objects. Rule checks run
// only after every line has been read, so a line may name a table that appears later.
std::vector<Json> SnapshotLines(const SchemaSnapshot& snapshot)
{
    std::vector<Json> vecLines;
    Json head;
    head["snapshot"] = snapshot.nFormat;
    head["ftsEnabled"] = snapshot.bFTSEnabled;
    vecLines.push_back(head);
    for (const SnapshotForeignObject& ignored : snapshot.vecIgnoredTables)
    {
        Json line;
        line["kind"] = "ignoredTable";
        line["catalog"] = CatalogJson(ignored.eCatalog);
        line["name"] = ignored.strName;
        vecLines.push_back(line);
    }
    for (const SnapshotFullTextCatalog& catalog : snapshot.vecFullTextCatalogs)
    {
        Json line;
        line["kind"] = "fullTextCatalog";
        line["catalog"] = CatalogJson(catalog.eCatalog);
        line["name"] = catalog.strName;
        line["default"] = catalog.bDefault;
        vecLines.push_back(line);
    }
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        for (Json& line : TableLines(table))
        {
            vecLines.push_back(std::move(line));
        }
    }
    for (const SnapshotCode& code : snapshot.vecCode)
    {
        Json line;
        line["kind"] = k_rgpchCodeKinds[code.eKind];
        line["catalog"] = CatalogJson(code.eCatalog);
        line["name"] = code.strName;
        if (code.eKind == k_ESqlObjectTrigger)
        {
            line["table"] = code.strTable;
            line["event"] = code.strEvent;
        }
        line["text"] = code.strText;
        vecLines.push_back(line);
    }
    for (const SnapshotForeignObject& object : snapshot.vecUnowned)
    {
        vecLines.push_back(ForeignObjectJson("unowned", object));
    }
    return vecLines;
}

// ---------------------------------------------------------------- reading

[[noreturn]] void FailAt(int nLine, const std::string& strProblem)
{
    throw SnapshotError(nLine, strProblem);
}

// One object of the text, with the line it stands on; every access checks the
// key's presence and type, and Finish refuses keys that no access read.
class LineReader
{
public:
    // Holds a reference to the parsed object, so the reader must not outlive the Json passed in.
    // ReadLine keeps both within one call.
    LineReader(const Json& line, int nLine) : m_line(line), m_nLine(nLine) {}

    int Line() const { return m_nLine; }

    std::string String(const char* pchKey)
    {
        const Json& value = Value(pchKey);
        if (!value.is_string())
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be a string");
        }
        return value.get<std::string>();
    }

    // Returns empty both when the key is absent and when it holds "". A present key is read
    // through String, so it counts as read for Finish.
    std::string OptionalString(const char* pchKey)
    {
        return m_line.contains(pchKey) ? String(pchKey) : std::string();
    }

    // Returns 0 when the key is absent, even if 0 lies below nMin. For example, "declared" has a
    // minimum of 1 but reads as 0 when absent.
    int OptionalInt(const char* pchKey, int nMin, int nMax)
    {
        return m_line.contains(pchKey) ? Int(pchKey, nMin, nMax) : 0;
    }

    bool Bool(const char* pchKey)
    {
        const Json& value = Value(pchKey);
        if (!value.is_boolean())
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be true or false");
        }
        return value.get<bool>();
    }

    // The range is checked on the value as long long before it is narrowed to int. A value outside
    // [nMin, nMax] fails with the allowed range instead of wrapping.
    int Int(const char* pchKey, int nMin, int nMax)
    {
        const Json& value = Value(pchKey);
        if (!value.is_number_integer() || value.get<long long>() < nMin ||
            value.get<long long>() > nMax)
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be a whole number from " +
                                std::to_string(nMin) + " to " + std::to_string(nMax));
        }
        return value.get<int>();
    }

    // An empty list is accepted here. CheckIndex rejects an index with no key column later.
    std::vector<std::string> Strings(const char* pchKey)
    {
        const Json& value = Value(pchKey);
        std::vector<std::string> vecStrings;
        if (!value.is_array())
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be a list of names");
        }
        for (const Json& element : value)
        {
            if (!element.is_string())
            {
                FailAt(m_nLine, std::string("\"") + pchKey + "\" must be a list of names");
            }
            vecStrings.push_back(element.get<std::string>());
        }
        return vecStrings;
    }

    // Pairs come back in the object's own order, because Json is ordered_json.
    std::vector<std::pair<std::string, std::string>> StringMap(const char* pchKey)
    {
        const Json& value = Value(pchKey);
        if (!value.is_object())
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" must be an object");
        }
        std::vector<std::pair<std::string, std::string>> vecPairs;
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            if (!it.value().is_string())
            {
                FailAt(m_nLine, std::string("\"") + pchKey + "\" must hold strings");
            }
            vecPairs.emplace_back(it.key(), it.value().get<std::string>());
        }
        return vecPairs;
    }

    // Matching is exact and case-sensitive, unlike name lookups. For example, "cascade" fails
    // where "CASCADE" is accepted.
    template <std::size_t N>
    std::string OneOf(const char* pchKey, const char* const (&rgpchValues)[N])
    {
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

    // Tries each enum value from k_ESchemaCatalogMain through k_ESchemaCatalogPaymentData and
    // compares database names exactly.
    ESchemaCatalog Catalog()
    {
        const std::string strName = String("catalog");
        for (int i = k_ESchemaCatalogMain; i <= k_ESchemaCatalogPaymentData; ++i)
        {
            if (CatalogDatabaseName(static_cast<ESchemaCatalog>(i)) == strName)
            {
                return static_cast<ESchemaCatalog>(i);
            }
        }
        FailAt(m_nLine, "unknown catalog \"" + strName + "\"");
    }

    // Each key in the object must have been read through Value. A key the handler never asked for
    // fails; for example, "unique" on a primaryKey line, or "table" on a procedure line.
    void Finish() const
    {
        for (auto it = m_line.begin(); it != m_line.end(); ++it)
        {
            if (std::find(m_vecRead.begin(), m_vecRead.end(), it.key()) == m_vecRead.end())
            {
                FailAt(m_nLine, "unknown key \"" + it.key() + "\"");
            }
        }
    }

private:
    // Records the key as read before returning it, which is what Finish checks against.
    const Json& Value(const char* pchKey)
    {
        if (!m_line.contains(pchKey))
        {
            FailAt(m_nLine, std::string("\"") + pchKey + "\" is missing");
        }
        m_vecRead.emplace_back(pchKey);
        return m_line[pchKey];
    }

    const Json& m_line;
    int m_nLine;
    std::vector<std::string> m_vecRead;
};

// For a primary key, "unique" is not read and is forced to true. A primary key can therefore
// always serve as the referenced key of a foreign key.
SnapshotIndex ReadIndex(LineReader& reader, bool bPrimaryKey)
{
    SnapshotIndex index;
    index.strName = reader.String("name");
    index.bUnique = bPrimaryKey || reader.Bool("unique");
    index.bClustered = reader.Bool("clustered");
    index.nFillFactor = reader.Int("fillFactor", 0, 100);
    index.strCompression = reader.OneOf("compression", k_rgpchCompressions);
    index.vecKeyColumns = reader.Strings("columns");
    if (!bPrimaryKey)
    {
        index.vecIncludedColumns = reader.Strings("included");
    }
    index.nLine = reader.Line();
    return index;
}

// Reads line by line: the first object must be the header, and every later object is sent by its
// "kind" to one handler. Table-scoped lines attach to the last table read.
class SnapshotReader
{
public:
    // The header is read without "kind", so a header that carries "kind" fails in Finish. Finish
    // runs after every handler, so no line may carry keys that its handler ignores.
    void ReadLine(const Json& json, int nLine)
    {
        if (!json.is_object())
        {
            FailAt(nLine, "each line must hold one object");
        }
        LineReader reader(json, nLine);
        if (!m_bHeader)
        {
            ReadHeader(reader);
            reader.Finish();
            return;
        }
        const std::string strKind = reader.String("kind");
        // The map is built once, on first use. The three code kinds share one handler, ReadCode.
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
        reader.Finish();
    }

    bool BHeader() const { return m_bHeader; }
    // Moves the snapshot out, leaving the reader's copy empty; call it once.
    SchemaSnapshot Take() { return std::move(m_snapshot); }

private:
    // The format must equal k_nSnapshotFormat exactly, so both older and newer formats are
    // refused. The 0 to 1000000 range only ensures the value is an integer before that comparison.
    void ReadHeader(LineReader& reader)
    {
        m_snapshot.nFormat = reader.Int("snapshot", 0, 1000000);
        if (m_snapshot.nFormat != k_nSnapshotFormat)
        {
            FailAt(reader.Line(), "snapshot format " + std::to_string(m_snapshot.nFormat) +
                                      " is not supported (this library reads format " +
                                      std::to_string(k_nSnapshotFormat) + ")");
        }
        m_snapshot.bFTSEnabled = reader.Bool("ftsEnabled");
        m_bHeader = true;
    }

    // strKind is set to "table" to match the entries TakeSnapshot builds for ignored tables, so a
    // read snapshot compares equal to a taken one.
    void ReadIgnoredTable(LineReader& reader)
    {
        SnapshotForeignObject ignored;
        ignored.eCatalog = reader.Catalog();
        ignored.strName = reader.String("name");
        ignored.strKind = "table";
        ignored.nLine = reader.Line();
        m_snapshot.vecIgnoredTables.push_back(ignored);
    }

    void ReadFullTextCatalog(LineReader& reader)
    {
        SnapshotFullTextCatalog catalog;
        catalog.eCatalog = reader.Catalog();
        catalog.strName = reader.String("name");
        catalog.bDefault = reader.Bool("default");
        catalog.nLine = reader.Line();
        m_snapshot.vecFullTextCatalogs.push_back(catalog);
    }

    // Starts a new current table. The lines of kind column, primaryKey, index, foreignKey,
    // property and fullTextIndex that follow attach to it.
    void ReadTable(LineReader& reader)
    {
        SnapshotTable table;
        table.eCatalog = reader.Catalog();
        table.strName = reader.String("name");
        table.vecOptions = reader.StringMap("options");
        table.nLine = reader.Line();
        m_snapshot.vecTables.push_back(table);
    }

    // The table that a table-scoped line belongs to: the last table line, which the
    // line must name.
    SnapshotTable& CurrentTable(LineReader& reader)
    {
        // Reading "table" here also marks it as read for Finish. The name must equal the last
        // table's name ignoring ASCII case.
        const std::string strTable = reader.String("table");
        if (m_snapshot.vecTables.empty() ||
            !BEqualsNoCase(m_snapshot.vecTables.back().strName, strTable))
        {
            FailAt(reader.Line(),
                   "a line of table \"" + strTable + "\" must follow that table's own line");
        }
        // The reference points into vecTables. Only ReadTable adds to that vector, and it runs in
        // a separate call, so the reference stays valid for the whole handler.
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
        // When "declared" is present it must be at least 1, which keeps it apart from the 0 that
        // means absent.
        column.cchDeclared = reader.OptionalInt("declared", 1, INT_MAX);
        column.nLine = reader.Line();
        table.vecColumns.push_back(column);
    }

    // A second primaryKey line for the same table fails at that line.
    void ReadPrimaryKey(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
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
        table.vecForeignKeys.push_back(fk);
    }

    void ReadProperty(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
        // The line number is kept so that a duplicate property name is reported where the second
        // one stands.
        table.vecProperties.push_back({reader.String("name"), reader.Line()});
    }

    void ReadFullTextIndex(LineReader& reader)
    {
        SnapshotTable& table = CurrentTable(reader);
        if (table.fullTextIndex)
        {
            FailAt(reader.Line(), "table \"" + table.strName + "\" has a second full-text index");
        }
        // A braced initializer evaluates its arguments left to right, so the keys are read in the
        // order listed.
        table.fullTextIndex = SnapshotFullTextIndex{reader.String("fullTextCatalog"),
                                                    reader.Strings("columns"), reader.Line()};
    }

    // ReadLine routes only the three code kinds here, so the loop always sets eKind. Only triggers
    // read "table" and "event", so a procedure or type line that carries either key fails in
    // Finish.
    void ReadCode(LineReader& reader)
    {
        SnapshotCode code;
        const std::string strKind = reader.String("kind");
        for (int i = 0; i < 3; ++i)
        {
            if (strKind == k_rgpchCodeKinds[i])
            {
                code.eKind = static_cast<ESqlObjectKind>(i);
            }
        }
        code.eCatalog = reader.Catalog();
        code.strName = reader.String("name");
        if (code.eKind == k_ESqlObjectTrigger)
        {
            code.strTable = reader.String("table");
            code.strEvent = reader.OneOf("event", k_rgpchTriggerEvents);
        }
        code.strText = reader.String("text");
        code.nLine = reader.Line();
        m_snapshot.vecCode.push_back(code);
    }

    void ReadUnowned(LineReader& reader)
    {
        SnapshotForeignObject object;
        object.eCatalog = reader.Catalog();
        // Absent "table" gives an empty name, matching the writer's omission of an empty table.
        object.strTable = reader.OptionalString("table");
        object.strKind = reader.String("object");
        object.strName = reader.String("name");
        object.nLine = reader.Line();
        m_snapshot.vecUnowned.push_back(object);
    }

    SchemaSnapshot m_snapshot;
    bool m_bHeader = false;
};

// ---------------------------------------------------------------- rules

// Remembers names and refuses the second use of one (ignoring ASCII case).
class NameSet
{
public:
    // The first use is recorded. A later name equal ignoring ASCII case fails at the later line;
    // for example, "Id" followed by "ID" fails at the line of "ID". The search is linear.
    void Add(const std::string& strName, int nLine, const std::string& strWhat)
    {
        for (const std::string& strKnown : m_vecNames)
        {
            if (BEqualsNoCase(strKnown, strName))
            {
                FailAt(nLine, strWhat + " \"" + strName + "\" is used twice");
            }
        }
        m_vecNames.push_back(strName);
    }

private:
    std::vector<std::string> m_vecNames;
};

// Matching ignores ASCII case. Returns null when the table has no such column.
const SnapshotColumn* FindColumn(const SnapshotTable& table, const std::string& strName)
{
    for (const SnapshotColumn& column : table.vecColumns)
    {
        if (BEqualsNoCase(column.strName, strName))
        {
            return &column;
        }
    }
    return nullptr;
}

// Fails at the first listed column that the table lacks, naming the table and the object that
// lists it.
void CheckColumnsExist(const SnapshotTable& table, const std::vector<std::string>& vecColumns,
                       int nLine, const std::string& strWhat)
{
    for (const std::string& strColumn : vecColumns)
    {
        if (!FindColumn(table, strColumn))
        {
            FailAt(nLine, "table \"" + table.strName + "\": " + strWhat + " names column \"" +
                              strColumn + "\", which the table does not have");
        }
    }
}

// An index needs at least one key column. Included columns are checked as well; for a primary key
// that list is empty.
void CheckIndex(const SnapshotTable& table, const SnapshotIndex& index, const std::string& strWhat)
{
    if (index.vecKeyColumns.empty())
    {
        FailAt(index.nLine, "table \"" + table.strName + "\": " + strWhat + " has no key column");
    }
    CheckColumnsExist(table, index.vecKeyColumns, index.nLine, strWhat);
    CheckColumnsExist(table, index.vecIncludedColumns, index.nLine, strWhat);
}

// The column and referenced-table checks run first, so the two FindColumn results dereferenced
// below are never null. SQL types are compared as text ignoring case, so "INT" matches "int" but
// not "BIGINT". The referenced column must on its own be the key of the primary key or of a unique
// index; a composite key does not count. SET NULL on either action requires a nullable column that
// is not an identity column.
void CheckForeignKey(const SchemaSnapshot& snapshot, const SnapshotTable& table,
                     const SnapshotForeignKey& fk)
{
    const std::string strWhat = "foreign key \"" + fk.strName + "\"";
    CheckColumnsExist(table, {fk.strColumn}, fk.nLine, strWhat);
    // The referenced table is looked up only in the foreign key's own catalog.
    const SnapshotTable* pReferenced = snapshot.FindTable(table.eCatalog, fk.strReferencedTable);
    if (!pReferenced)
    {
        FailAt(fk.nLine, "table \"" + table.strName + "\": " + strWhat + " references table \"" +
                             fk.strReferencedTable + "\", which the catalog does not have");
    }
    CheckColumnsExist(*pReferenced, {fk.strReferencedColumn}, fk.nLine, strWhat);
    const SnapshotColumn& column = *FindColumn(table, fk.strColumn);
    const SnapshotColumn& referenced = *FindColumn(*pReferenced, fk.strReferencedColumn);
    if (!BEqualsNoCase(column.strSqlType, referenced.strSqlType))
    {
        FailAt(fk.nLine, "table \"" + table.strName + "\": " + strWhat + " joins column \"" +
                             column.strName + "\" (" + column.strSqlType + ") to \"" +
                             referenced.strName + "\" (" + referenced.strSqlType +
                             "); both sides must have one SQL type");
    }
    auto keyOf = [&fk](const SnapshotIndex& index)
    {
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
    const bool bSetNull = fk.strOnDelete == "SET NULL" || fk.strOnUpdate == "SET NULL";
    if (bSetNull && (!column.bNullable || column.bIdentity))
    {
        FailAt(fk.nLine, "table \"" + table.strName + "\": " + strWhat + " sets column \"" +
                             column.strName + "\" to NULL, which that column cannot hold");
    }
}

// Column names must be unique within the table and their types must parse; both checks run before
// the test for an empty table. Primary-key and foreign-key names go into the catalog-wide
// constraint set. Primary-key and index names must be unique within the table. A full-text index
// needs a registered catalog in the same catalog and a one-column primary key.
void CheckTable(const SchemaSnapshot& snapshot, const SnapshotTable& table,
                NameSet& constraintNames)
{
    NameSet columnNames;
    for (const SnapshotColumn& column : table.vecColumns)
    {
        columnNames.Add(column.strName, column.nLine, "table \"" + table.strName + "\": column");
        if (!ParseSqlType(column.strSqlType))
        {
            FailAt(column.nLine, "table \"" + table.strName + "\": column \"" + column.strName +
                                     "\" has the unknown SQL type \"" + column.strSqlType + "\"");
        }
    }
    if (table.vecColumns.empty())
    {
        FailAt(table.nLine, "table \"" + table.strName + "\" has no column");
    }
    NameSet indexNames;
    if (table.primaryKey)
    {
        CheckIndex(table, *table.primaryKey, "the primary key");
        constraintNames.Add(table.primaryKey->strName, table.primaryKey->nLine, "constraint");
        indexNames.Add(table.primaryKey->strName, table.primaryKey->nLine,
                       "table \"" + table.strName + "\": index");
    }
    for (const SnapshotIndex& index : table.vecIndexes)
    {
        CheckIndex(table, index, "index \"" + index.strName + "\"");
        indexNames.Add(index.strName, index.nLine, "table \"" + table.strName + "\": index");
    }
    for (const SnapshotForeignKey& fk : table.vecForeignKeys)
    {
        CheckForeignKey(snapshot, table, fk);
        constraintNames.Add(fk.strName, fk.nLine, "constraint");
    }
    NameSet propertyNames;
    for (const SnapshotProperty& property : table.vecProperties)
    {
        propertyNames.Add(property.strName, property.nLine,
                          "table \"" + table.strName + "\": property");
    }
    if (table.fullTextIndex)
    {
        const bool bCatalog =
            std::any_of(snapshot.vecFullTextCatalogs.begin(), snapshot.vecFullTextCatalogs.end(),
                        [&table](const SnapshotFullTextCatalog& catalog)
                        {
                            return catalog.eCatalog == table.eCatalog &&
                                   BEqualsNoCase(catalog.strName, table.fullTextIndex->strCatalog);
                        });
        if (!bCatalog)
        {
            FailAt(table.fullTextIndex->nLine,
                   "table \"" + table.strName + "\": the full-text index names catalog \"" +
                       table.fullTextIndex->strCatalog + "\", which is not registered");
        }
        if (!table.primaryKey || table.primaryKey->vecKeyColumns.size() != 1)
        {
            FailAt(table.fullTextIndex->nLine,
                   "table \"" + table.strName +
                       "\": a full-text index needs a primary key of one column as its key index");
        }
        CheckColumnsExist(table, table.fullTextIndex->vecColumns, table.fullTextIndex->nLine,
                          "the full-text index");
    }
}

// The rules that registration keeps, for a snapshot that may have been edited or
// read from a database.
void CheckSnapshot(const SchemaSnapshot& snapshot)
{
    // Each map is keyed by catalog, so the same name in two catalogs is allowed. For example,
    // "PK_Users" may appear in both Main and KTR.
    std::map<int, NameSet> mapTableNames;
    std::map<int, NameSet> mapConstraintNames;
    std::map<int, NameSet> mapCatalogNames;
    for (const SnapshotFullTextCatalog& catalog : snapshot.vecFullTextCatalogs)
    {
        mapCatalogNames[catalog.eCatalog].Add(catalog.strName, catalog.nLine, "full-text catalog");
    }
    // All table names are checked before any table's contents, so a duplicate table fails at the
    // second table's line before any column or key error.
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        mapTableNames[table.eCatalog].Add(table.strName, table.nLine, "table");
    }
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        CheckTable(snapshot, table, mapConstraintNames[table.eCatalog]);
    }
    std::map<int, NameSet> mapCodeNames;
    // A code name may not equal a table name in its catalog. Code names are unique across all
    // three kinds within a catalog, and a trigger must name a table of its own catalog.
    for (const SnapshotCode& code : snapshot.vecCode)
    {
        if (snapshot.FindTable(code.eCatalog, code.strName))
        {
            FailAt(code.nLine, "object \"" + code.strName + "\" has the name of a table");
        }
        mapCodeNames[code.eCatalog].Add(code.strName, code.nLine, "object");
        if (code.eKind == k_ESqlObjectTrigger && !snapshot.FindTable(code.eCatalog, code.strTable))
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
    // Searches the message for each table and code name in quotes and keeps the one that appears
    // first. For example, for table "Orders": foreign key "FK_x" references table "Users",
    // "Orders" comes first, so that table's line is used. The search is case-sensitive. With no
    // match, the first table's line is used, or 1 when there are no tables.
    std::size_t iBest = std::string::npos;
    int nLine = snapshot.vecTables.empty() ? 1 : snapshot.vecTables.front().nLine;
    auto consider = [&](const std::string& strName, int nNameLine)
    {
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

// A snapshot that a build wrote is registered as its build registered it, which
// checks every rule of registration and of the database engine.
void CheckRegistration(const SchemaSnapshot& snapshot)
{
    // A single column with an empty member type skips the whole replay.
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        for (const SnapshotColumn& column : table.vecColumns)
        {
            if (column.strMemberType.empty())
            {
                return; // read from a database: SQL facts only
            }
        }
    }
    try
    {
        // A local set, registered from the snapshot and checked with CheckSchemaRules, then
        // destroyed at the end of this block.
        CSchemaFull schemaFull;
        RegisterSnapshot(snapshot, schemaFull);
        CheckSchemaRules(schemaFull);
    }
    catch (const SnapshotError&)
    {
        throw;
    }
    catch (const SchemaError& error)
    {
        FailAt(LineOfMessage(snapshot, error.what()), error.what());
    }
}

// Builds a tuple of const references, so comparing two of them compares the fields in order.
template <typename... T>
auto Tie(const T&... values)
{
    return std::tie(values...);
}

} // namespace

// A primary key is always named "PK_" plus the table name, whatever name it was registered under;
// a table "Users" gives "PK_Users".
SnapshotIndex TakeIndex(const CSchema& table, const IndexInfo& index)
{
    SnapshotIndex taken;
    taken.strName = index.bPrimaryKey ? "PK_" + table.GetName() : index.strName;
    taken.bUnique = index.bUnique;
    taken.bClustered = index.bClustered;
    taken.nFillFactor = index.nFillFactor;
    taken.strCompression = k_rgpchCompressions[index.eCompression];
    taken.vecKeyColumns = ColumnNames(table, index.vecKeyFields);
    taken.vecIncludedColumns = ColumnNames(table, index.vecIncludedFields);
    return taken;
}

// When the referenced table and column can be found, they are written with the spelling registered
// on that table rather than the spelling the foreign key used. For example, "users"/"ACCOUNTID"
// becomes "Users"/"AccountId". Otherwise the foreign key's own text is kept.
SnapshotForeignKey TakeForeignKey(const CSchemaFull& schemaFull, const CSchema& table,
                                  const ForeignKeyInfo& fk)
{
    const CSchema* pReferenced = schemaFull.FindTable(table.GetCatalog(), fk.strReferencedTable);
    SnapshotForeignKey key;
    key.strName = fk.strName;
    key.strColumn = table.GetFields()[static_cast<std::size_t>(fk.iField)].strColumnName;
    key.strReferencedTable = pReferenced ? pReferenced->GetName() : fk.strReferencedTable;
    const int iReferenced = pReferenced ? pReferenced->FindColumn(fk.strReferencedColumn) : -1;
    key.strReferencedColumn =
        iReferenced >= 0
            ? pReferenced->GetFields()[static_cast<std::size_t>(iReferenced)].strColumnName
            : fk.strReferencedColumn;
    key.strOnDelete = k_rgpchForeignKeyActions[fk.eOnDelete];
    key.strOnUpdate = k_rgpchForeignKeyActions[fk.eOnUpdate];
    return key;
}

// cchDeclared is recorded only for "(MAX)" SQL types; for every other type it stays 0 and the
// writer omits it.
SnapshotColumn TakeColumn(const CSchema& table, int iField)
{
    const FieldInfo& field = table.GetFields()[static_cast<std::size_t>(iField)];
    SnapshotColumn column;
    column.strName = field.strColumnName;
    column.strSqlType = SqlTypeOf(field);
    column.bNullable = BColumnNullable(table, iField);
    column.bIdentity = field.bAutoIncrement;
    column.strMemberType = PchTypeName(field.eType);
    column.strStats = StatsText(field);
    if (column.strSqlType.find("(MAX)") != std::string::npos)
    {
        column.cchDeclared = field.cchMaxLength;
    }
    return column;
}

// A trigger's table is written with the registered table's spelling when that table is found. The
// event word comes from the trigger type.
SnapshotCode TakeCode(const CSchemaFull& schemaFull, const SqlObjectInfo& object)
{
    SnapshotCode code;
    code.eKind = object.eKind;
    code.eCatalog = object.eCatalog;
    code.strName = object.strName;
    if (object.eKind == k_ESqlObjectTrigger)
    {
        const CSchema* pTable = schemaFull.FindTable(object.eCatalog, object.strTable);
        code.strTable = pTable ? pTable->GetName() : object.strTable;
        code.strEvent = k_rgpchTriggerEvents[object.eTriggerType];
    }
    code.strText = object.strText;
    return code;
}

SnapshotTable TakeTable(const CSchemaFull& schemaFull, const CSchema& table)
{
    SnapshotTable taken;
    taken.eCatalog = table.GetCatalog();
    taken.strName = table.GetName();
    for (std::size_t i = 0; i < table.GetFields().size(); ++i)
    {
        taken.vecColumns.push_back(TakeColumn(table, static_cast<int>(i)));
    }
    for (const IndexInfo& index : table.GetIndexes())
    {
        if (index.bPrimaryKey)
        {
            taken.primaryKey = TakeIndex(table, index);
        }
        else
        {
            taken.vecIndexes.push_back(TakeIndex(table, index));
        }
    }
    for (const ForeignKeyInfo& fk : table.GetForeignKeys())
    {
        taken.vecForeignKeys.push_back(TakeForeignKey(schemaFull, table, fk));
    }
    for (const std::string& strProperty : table.GetOptions().vecProperties)
    {
        taken.vecProperties.push_back({strProperty, 0});
    }
    if (const FullTextIndexInfo* pIndex = table.GetFullTextIndex())
    {
        const FullTextCatalogInfo* pCatalog =
            schemaFull.FindFullTextCatalog(table.GetCatalog(), pIndex->strCatalog);
        taken.fullTextIndex =
            SnapshotFullTextIndex{pCatalog ? pCatalog->strName : pIndex->strCatalog,
                                  ColumnNames(table, pIndex->vecFields), 0};
    }
    taken.vecOptions = TakeOptions(table);
    return taken;
}

SnapshotError::SnapshotError(int nLine, const std::string& strProblem)
    : SchemaError("line " + std::to_string(nLine) + ": " + strProblem), m_nLine(nLine),
      m_strProblem(strProblem)
{
}

// A linear search within one catalog, ignoring ASCII case. Returns null when there is no match.
const SnapshotTable* SchemaSnapshot::FindTable(ESchemaCatalog eCatalog,
                                               const std::string& strName) const
{
    for (const SnapshotTable& table : vecTables)
    {
        if (table.eCatalog == eCatalog && BEqualsNoCase(table.strName, strName))
        {
            return &table;
        }
    }
    return nullptr;
}

// Line numbers are left out of every comparison, so a snapshot read from text can equal one taken
// from a schema set, where lines are 0. Names are compared exactly here, although lookups ignore
// case.
bool operator==(const SnapshotColumn& a, const SnapshotColumn& b)
{
    return Tie(a.strName, a.strSqlType, a.bNullable, a.bIdentity, a.strMemberType, a.strStats,
               a.cchDeclared) == Tie(b.strName, b.strSqlType, b.bNullable, b.bIdentity,
                                     b.strMemberType, b.strStats, b.cchDeclared);
}

bool operator==(const SnapshotIndex& a, const SnapshotIndex& b)
{
    return Tie(a.strName, a.bUnique, a.bClustered, a.nFillFactor, a.strCompression, a.vecKeyColumns,
               a.vecIncludedColumns) == Tie(b.strName, b.bUnique, b.bClustered, b.nFillFactor,
                                            b.strCompression, b.vecKeyColumns,
                                            b.vecIncludedColumns);
}

bool operator==(const SnapshotForeignKey& a, const SnapshotForeignKey& b)
{
    return Tie(a.strName, a.strColumn, a.strReferencedTable, a.strReferencedColumn, a.strOnDelete,
               a.strOnUpdate) == Tie(b.strName, b.strColumn, b.strReferencedTable,
                                     b.strReferencedColumn, b.strOnDelete, b.strOnUpdate);
}

bool operator==(const SnapshotFullTextIndex& a, const SnapshotFullTextIndex& b)
{
    return Tie(a.strCatalog, a.vecColumns) == Tie(b.strCatalog, b.vecColumns);
}

// Properties compare by name alone, and case-sensitively.
bool operator==(const SnapshotProperty& a, const SnapshotProperty& b)
{
    return a.strName == b.strName;
}

// Options compare as an ordered list, so the same options in a different order are unequal.
bool operator==(const SnapshotTable& a, const SnapshotTable& b)
{
    return Tie(a.eCatalog, a.strName, a.vecColumns, a.primaryKey, a.vecIndexes, a.vecForeignKeys,
               a.vecProperties, a.fullTextIndex, a.vecOptions) ==
           Tie(b.eCatalog, b.strName, b.vecColumns, b.primaryKey, b.vecIndexes, b.vecForeignKeys,
               b.vecProperties, b.fullTextIndex, b.vecOptions);
}

bool operator==(const SnapshotFullTextCatalog& a, const SnapshotFullTextCatalog& b)
{
    return Tie(a.eCatalog, a.strName, a.bDefault) == Tie(b.eCatalog, b.strName, b.bDefault);
}

bool operator==(const SnapshotCode& a, const SnapshotCode& b)
{
    return Tie(a.eKind, a.eCatalog, a.strName, a.strTable, a.strEvent, a.strText) ==
           Tie(b.eKind, b.eCatalog, b.strName, b.strTable, b.strEvent, b.strText);
}

bool operator==(const SnapshotForeignObject& a, const SnapshotForeignObject& b)
{
    return Tie(a.eCatalog, a.strTable, a.strKind, a.strName) ==
           Tie(b.eCatalog, b.strTable, b.strKind, b.strName);
}

bool operator==(const SchemaSnapshot& a, const SchemaSnapshot& b)
{
    return Tie(a.nFormat, a.bFTSEnabled, a.vecIgnoredTables, a.vecFullTextCatalogs, a.vecTables,
               a.vecCode, a.vecUnowned) == Tie(b.nFormat, b.bFTSEnabled, b.vecIgnoredTables,
                                               b.vecFullTextCatalogs, b.vecTables, b.vecCode,
                                               b.vecUnowned);
}

std::string CatalogDatabaseName(ESchemaCatalog eCatalog)
{
    return DatabaseName(eCatalog);
}

// The schema set must have finished FinishInit. Unowned objects are not filled in here. Tables and
// code objects keep their registration order.
SchemaSnapshot TakeSnapshot(const CSchemaFull& schemaFull)
{
    if (!schemaFull.BFinished())
    {
        Fail("the schema set must finish FinishInit before a snapshot is taken");
    }
    SchemaSnapshot snapshot;
    snapshot.bFTSEnabled = schemaFull.BFTSEnabled();
    for (const IgnoredTableInfo& ignored : schemaFull.GetIgnoredTables())
    {
        snapshot.vecIgnoredTables.push_back({ignored.eCatalog, "", "table", ignored.strName, 0});
    }
    for (const FullTextCatalogInfo& catalog : schemaFull.GetFullTextCatalogs())
    {
        snapshot.vecFullTextCatalogs.push_back(
            {catalog.eCatalog, catalog.strName, catalog.bDefault, 0});
    }
    for (const std::unique_ptr<CSchema>& pTable : schemaFull.GetTables())
    {
        snapshot.vecTables.push_back(TakeTable(schemaFull, *pTable));
    }
    for (const SqlObjectInfo& object : schemaFull.GetSqlObjects())
    {
        snapshot.vecCode.push_back(TakeCode(schemaFull, object));
    }
    return snapshot;
}

// Writes one JSON object per line, with the brackets on lines of their own and a comma after every
// object but the last. This is exactly the layout LoadSnapshot demands.
std::string RenderSnapshot(const SchemaSnapshot& snapshot)
{
    const std::vector<Json> vecLines = SnapshotLines(snapshot);
    std::string strText = "[\n";
    for (std::size_t i = 0; i < vecLines.size(); ++i)
    {
        try
        {
            strText += vecLines[i].dump();
        }
        catch (const Json::exception&)
        {
            // dump throws on strings that are not valid UTF-8. The error names the line's kind and
            // name, and the header, which has no kind, is called "header".
            Fail("snapshot: the %s \"%s\" holds text that is not UTF-8, which a snapshot "
                 "cannot carry",
                 vecLines[i].value("kind", std::string("header")).c_str(),
                 vecLines[i].value("name", std::string()).c_str());
        }
        strText += i + 1 < vecLines.size() ? ",\n" : "\n";
    }
    return strText + "]\n";
}

std::string RenderSnapshot(const CSchemaFull& schemaFull)
{
    return RenderSnapshot(TakeSnapshot(schemaFull));
}

// Splits on '\n' and drops one trailing '\r', so CRLF text reads like LF text. A final newline
// adds no empty line, because the loop stops once iStart reaches the end. Line numbers in errors
// are the index plus 1.
SchemaSnapshot LoadSnapshot(const std::string& strText)
{
    std::vector<std::string> vecLines;
    std::size_t iStart = 0;
    while (iStart < strText.size())
    {
        std::size_t iEnd = strText.find('\n', iStart);
        iEnd = iEnd == std::string::npos ? strText.size() : iEnd;
        std::string strLine = strText.substr(iStart, iEnd - iStart);
        if (!strLine.empty() && strLine.back() == '\r')
        {
            strLine.pop_back();
        }
        vecLines.push_back(strLine);
        iStart = iEnd + 1;
    }
    // The array's brackets stand alone on the first and last lines that are not
    // blank; every line between holds one object and a comma, except the last.
    std::size_t iFirst = 0;
    while (iFirst < vecLines.size() &&
           vecLines[iFirst].find_first_not_of(" \t") == std::string::npos)
    {
        ++iFirst;
    }
    std::size_t iLast = vecLines.size();
    while (iLast > iFirst && vecLines[iLast - 1].find_first_not_of(" \t") == std::string::npos)
    {
        --iLast;
    }
    if (iFirst == iLast)
    {
        FailAt(1, "the snapshot is empty");
    }
    if (vecLines[iFirst] != "[")
    {
        FailAt(static_cast<int>(iFirst) + 1, "a snapshot begins with a line that holds only \"[\"");
    }
    // When "[" is the only non-blank line, iLast - 1 equals iFirst and the missing "]" is reported
    // at that line.
    if (iLast - 1 == iFirst || vecLines[iLast - 1] != "]")
    {
        FailAt(static_cast<int>(iLast), "a snapshot ends with a line that holds only \"]\"");
    }
    SnapshotReader reader;
    // Blank lines are skipped both here and while finding the next line. For example, with three
    // objects the first two must end in a comma and the third must not, however many blank lines
    // lie between them.
    for (std::size_t i = iFirst + 1; i + 1 < iLast; ++i)
    {
        const int nLine = static_cast<int>(i) + 1;
        std::string strLine = vecLines[i];
        if (strLine.find_first_not_of(" \t") == std::string::npos)
        {
            continue; // a blank line, as a query tool may print one
        }
        std::size_t iNext = i + 1;
        while (iNext + 1 < iLast && vecLines[iNext].find_first_not_of(" \t") == std::string::npos)
        {
            ++iNext;
        }
        const bool bLastObject = iNext + 1 == iLast;
        if (!bLastObject)
        {
            // The comma must be the last character, so "{...}, " with a trailing space fails.
            if (strLine.empty() || strLine.back() != ',')
            {
                FailAt(nLine, "the line must end with a comma");
            }
            strLine.pop_back();
        }
        Json json;
        try
        {
            json = Json::parse(strLine);
        }
        catch (const Json::parse_error& error)
        {
            const std::string strWhat = error.what();
            // Keeps only the text after the first ": " that follows the first "]" of the library's
            // message. If there is no such text, the whole message is kept.
            const std::size_t iDetail = strWhat.find(": ", strWhat.find("]"));
            FailAt(nLine,
                   "not a JSON object: " +
                       (iDetail == std::string::npos ? strWhat : strWhat.substr(iDetail + 2)));
        }
        reader.ReadLine(json, nLine);
    }
    // A text whose brackets hold only blank lines reaches here and fails for having no header.
    if (!reader.BHeader())
    {
        FailAt(static_cast<int>(iLast), "the snapshot has no header line");
    }
    SchemaSnapshot snapshot = reader.Take();
    // Structural and SQL rules run first, and the registration replay runs only on a snapshot that
    // has passed them.
    CheckSnapshot(snapshot);
    CheckRegistration(snapshot);
    return snapshot;
}

} // namespace VEDOV
