// Drift: the differences between a live database's snapshot and the schema's, by
// the SQL each object would be created with. Column order, C++ member types and
// the options that never reach the database are not compared.
#include "model/internal.h"
#include "snapshot/named.h"
#include "sql/text.h"
#include "tablewright_runtime/upgrade.h"

namespace VEDOV
{

namespace
{

// Strips trailing newlines, spaces and semicolons, so two texts that differ only in how their
// statement ends compare equal. Leading and inner whitespace stay as they are, and an empty string
// stays empty.
std::string Trimmed(std::string str)
{
    while (!str.empty() && (str.back() == '\n' || str.back() == ' ' || str.back() == ';'))
    {
        str.pop_back();
    }
    return str;
}

// The code object kinds that CompareCode checks in each catalog, each paired with the word its
// messages use. A kind that is not listed here is not compared.
const std::pair<ESqlObjectKind, const char*> k_rgCodeKinds[] = {
    {k_ESqlObjectUDT, "type"},
    {k_ESqlObjectProcedure, "procedure"},
    {k_ESqlObjectTrigger, "trigger"},
};

// Collects drift messages in m_vecDrift while Find walks both snapshots. Each message is tagged
// with a side (Live for the database, Schema for the schema) and with the line of the object it
// concerns.
class DriftFinder
{
public:
    // Only references to both snapshots are kept, so they must outlive the finder. The table
    // indexes are built once here, so that Find and CompareTable can look tables up by catalog and
    // name.
    DriftFinder(const SchemaSnapshot& live, const SchemaSnapshot& schema)
        : m_live(live), m_schema(schema), m_liveTables(live), m_schemaTables(schema)
    {
    }

    // Messages come in this order: the full-text search setting, schema tables that are missing or
    // differ, extra live tables, full-text catalogs, code, and then unowned live objects. Each
    // call appends to m_vecDrift and returns a copy of it, so a second call on the same finder
    // repeats every message.
    std::vector<UpgradeMessage> Find()
    {
        if (m_live.bFTSEnabled != m_schema.bFTSEnabled)
        {
            Schema(std::string("full-text search is ") +
                       (m_live.bFTSEnabled ? "enabled" : "not enabled") + " in the database and " +
                       (m_schema.bFTSEnabled ? "enabled" : "not enabled") + " in the schema",
                   0);
        }
        for (const SnapshotTable& table : m_schema.vecTables)
        {
            const SnapshotTable* pLive = m_liveTables.Find(table.eCatalog, table.strName);
            if (!pLive)
            {
                Schema("table " + Quoted(table.strName) + " is missing from the database",
                       table.nLine);
                continue;
            }
            // A table present on both sides has its columns, keys, indexes, foreign keys,
            // properties and full-text index compared.
            CompareTable(*pLive, table);
        }
        // Second pass: live tables with no schema counterpart, reported at the live table's line.
        for (const SnapshotTable& table : m_live.vecTables)
        {
            if (!m_schemaTables.Find(table.eCatalog, table.strName))
            {
                Live("table " + Quoted(table.strName) + " is in the database but not in the schema",
                     table.nLine);
            }
        }
        CompareFullTextCatalogs();
        CompareCode();
        // Every unowned live object is drift. An empty table name means the object belongs to no
        // table, so the "table ...: " prefix is left out.
        for (const SnapshotForeignObject& object : m_live.vecUnowned)
        {
            Live((object.strTable.empty() ? "" : "table " + Quoted(object.strTable) + ": ") +
                     object.strKind + " " + Quoted(object.strName) +
                     " is in the database but not owned by the schema",
                 object.nLine);
        }
        return m_vecDrift;
    }

private:
    void Live(const std::string& strText, int nLine)
    {
        m_vecDrift.push_back({strText, k_EUpgradeSourceFrom, nLine});
    }

    void Schema(const std::string& strText, int nLine)
    {
        m_vecDrift.push_back({strText, k_EUpgradeSourceTo, nLine});
    }

    // One kind of named table object: missing, extra, or defined otherwise.
    template <typename T, typename TextOf>
    void CompareNamed(const std::string& strWhere, const char* pchKind,
                      const std::vector<T>& vecLive, const std::vector<T>& vecSchema, TextOf textOf)
    {
        for (const T& object : vecSchema)
        {
            const T* pLive = FindNamed(vecLive, object.strName);
            if (!pLive)
            {
                Schema(strWhere + pchKind + " " + Quoted(object.strName) +
                           " is missing from the database",
                       object.nLine);
                continue;
            }
            // The live copy takes the schema's spelling of the name before rendering, because the
            // match ignored case and the name appears in the rendered SQL. Without this, "Id"
            // against "ID" alone would show up as a changed definition.
            T renamed = *pLive;
            renamed.strName = object.strName; // names compare ignoring case
            const std::string strLive = Trimmed(textOf(renamed));
            const std::string strSchema = Trimmed(textOf(object));
            if (strLive != strSchema)
            {
                // A changed definition is reported on the live side at the live object's line,
                // quoting both trimmed texts. For example, a column rendered as "[Age] int NULL"
                // in the database and "[Age] int NOT NULL" in the schema gives one message that
                // shows both.
                Live(strWhere + pchKind + " " + Quoted(object.strName) + " is \"" + strLive +
                         "\" in the database and \"" + strSchema + "\" in the schema",
                     pLive->nLine);
            }
        }
        // Only looks for live objects that have no schema counterpart. Objects present on both
        // sides were already handled by the first loop.
        for (const T& object : vecLive)
        {
            if (!FindNamed(vecSchema, object.strName))
            {
                Live(strWhere + pchKind + " " + Quoted(object.strName) +
                         " is in the database but not in the schema",
                     object.nLine);
            }
        }
    }

    void CompareTable(const SnapshotTable& live, const SnapshotTable& schema)
    {
        const std::string strWhere = "table " + Quoted(schema.strName) + ": ";
        CompareNamed(strWhere, "column", live.vecColumns, schema.vecColumns,
                     [](const SnapshotColumn& column) { return ColumnDefinitionText(column); });
        // The optional primary key becomes a vector of zero or one element, so CompareNamed
        // reports it as missing, extra or changed like any other object. A key whose name differs
        // between the sides shows up as one missing key and one extra key.
        std::vector<SnapshotIndex> vecLiveKey;
        std::vector<SnapshotIndex> vecSchemaKey;
        if (live.primaryKey)
        {
            vecLiveKey.push_back(*live.primaryKey);
        }
        if (schema.primaryKey)
        {
            vecSchemaKey.push_back(*schema.primaryKey);
        }
        CompareNamed(strWhere, "primary key", vecLiveKey, vecSchemaKey,
                     [](const SnapshotIndex& key) { return PrimaryKeyConstraintText(key, {}); });
        // Indexes and foreign keys on both sides are rendered with the schema's table name, so a
        // table name that differs only in case does not make them differ.
        const std::string& strTable = schema.strName;
        CompareNamed(strWhere, "index", live.vecIndexes, schema.vecIndexes,
                     [&strTable](const SnapshotIndex& index)
                     { return CreateIndexText(strTable, index, {}); });
        CompareNamed(strWhere, "foreign key", live.vecForeignKeys, schema.vecForeignKeys,
                     [&strTable](const SnapshotForeignKey& fk)
                     { return AddForeignKeyText(strTable, fk, fk.strReferencedTable, false); });
        // The rendered text is the name itself, and the live copy's name is set to the schema's
        // name first. So a property can only be reported as missing or extra, never as changed.
        CompareNamed(strWhere, "property", live.vecProperties, schema.vecProperties,
                     [](const SnapshotProperty& property) { return property.strName; });
        CompareFullTextIndex(strWhere, live, schema);
    }

    void CompareFullTextIndex(const std::string& strWhere, const SnapshotTable& live,
                              const SnapshotTable& schema)
    {
        // Nothing is reported when neither side has a full-text index.
        if (!live.fullTextIndex && !schema.fullTextIndex)
        {
            return;
        }
        // Both sides are rendered with the schema's table name and primary key (an empty
        // SnapshotIndex when there is none), so only the full-text index itself decides. A side
        // without an index shows as "none".
        const SnapshotIndex key = schema.primaryKey.value_or(SnapshotIndex());
        const std::string strLive =
            live.fullTextIndex
                ? Trimmed(CreateFullTextIndexText(schema.strName, key, *live.fullTextIndex))
                : "none";
        const std::string strSchema =
            schema.fullTextIndex
                ? Trimmed(CreateFullTextIndexText(schema.strName, key, *schema.fullTextIndex))
                : "none";
        if (strLive != strSchema)
        {
            Live(strWhere + "full-text index is \"" + strLive + "\" in the database and \"" +
                     strSchema + "\" in the schema",
                 live.fullTextIndex ? live.fullTextIndex->nLine : live.nLine);
        }
    }

    void CompareFullTextCatalogs()
    {
        // Visits every integer value from the Main catalog to the PaymentData catalog inclusive,
        // casting each one to a catalog.
        for (int iCatalog = k_ESchemaCatalogMain; iCatalog <= k_ESchemaCatalogPaymentData;
             ++iCatalog)
        {
            const auto eCatalog = static_cast<ESchemaCatalog>(iCatalog);
            // The catalog's database name goes in brackets at the start of each message. The "
            // (default)" suffix makes a change of default catalog show up as a changed definition.
            CompareNamed("[" + CatalogDatabaseName(eCatalog) + "] ", "full-text catalog",
                         CatalogsOf(m_live, eCatalog), CatalogsOf(m_schema, eCatalog),
                         [](const SnapshotFullTextCatalog& catalog) {
                             return CreateFullTextCatalogText(catalog) +
                                    (catalog.bDefault ? " (default)" : "");
                         });
        }
    }

    // Copies the catalogs of one catalog database into a new vector, because CompareNamed takes
    // vectors of the objects themselves.
    static std::vector<SnapshotFullTextCatalog> CatalogsOf(const SchemaSnapshot& snapshot,
                                                           ESchemaCatalog eCatalog)
    {
        std::vector<SnapshotFullTextCatalog> vec;
        for (const SnapshotFullTextCatalog& catalog : snapshot.vecFullTextCatalogs)
        {
            if (catalog.eCatalog == eCatalog)
            {
                vec.push_back(catalog);
            }
        }
        return vec;
    }

    // Filters by catalog and kind together, so a procedure and a trigger with the same name are
    // never compared with each other.
    static std::vector<SnapshotCode> CodeOf(const SchemaSnapshot& snapshot, ESchemaCatalog eCatalog,
                                            ESqlObjectKind eKind)
    {
        std::vector<SnapshotCode> vec;
        for (const SnapshotCode& code : snapshot.vecCode)
        {
            if (code.eCatalog == eCatalog && code.eKind == eKind)
            {
                vec.push_back(code);
            }
        }
        return vec;
    }

    void CompareCode()
    {
        for (int iCatalog = k_ESchemaCatalogMain; iCatalog <= k_ESchemaCatalogPaymentData;
             ++iCatalog)
        {
            const auto eCatalog = static_cast<ESchemaCatalog>(iCatalog);
            for (const auto& kind : k_rgCodeKinds)
            {
                CompareNamed("[" + CatalogDatabaseName(eCatalog) + "] ", kind.second,
                             CodeOf(m_live, eCatalog, kind.first),
                             CodeOf(m_schema, eCatalog, kind.first),
                             [](const SnapshotCode& code) { return CreateCodeText(code, false); });
            }
        }
    }

    const SchemaSnapshot& m_live;
    const SchemaSnapshot& m_schema;
    // Lookups by catalog and name, built from m_live and m_schema in the constructor.
    const SnapshotTableIndex m_liveTables;
    const SnapshotTableIndex m_schemaTables;
    // Grows with each Live or Schema call and is never cleared.
    std::vector<UpgradeMessage> m_vecDrift;
};

} // namespace

// Each call builds a fresh finder, so messages never carry over between calls. The result is empty
// when the snapshots agree on everything that is compared.
std::vector<UpgradeMessage> FindDrift(const SchemaSnapshot& live, const SchemaSnapshot& schema)
{
    return DriftFinder(live, schema).Find();
}

} // namespace VEDOV
