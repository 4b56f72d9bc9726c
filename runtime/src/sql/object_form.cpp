// The snapshot form of single registered objects: a table, a column, an index, a
// foreign key or a code object as the scripts and the snapshot write it.
#include "sql/object_form.h"
#include "model/internal.h"
#include "sql/parts.h"
#include "sql/words.h"
#include "tablewright_runtime/tsql.h"

namespace VEDOV
{

namespace
{

// Maps field indices to column names in the given order; each index must lie within the table's
// fields.
std::vector<std::string> ColumnNames(const CSchema& table, const std::vector<int>& vecFields)
{
    std::vector<std::string> vecNames;
    for (const int iField : vecFields)
    {
        vecNames.push_back(table.GetFields()[static_cast<std::size_t>(iField)].strColumnName);
    }
    return vecNames;
}

std::string StatsText(const FieldInfo& field)
{
    // A field without statistics gives an empty string; otherwise the aggregation, accumulation
    // and parse names, looked up by enumerator value in the k_rgpch tables, are joined by single
    // spaces.
    if (!field.bStats)
    {
        return "";
    }
    return std::string(k_rgpchAggregations[field.eAggregation]) + " " +
           k_rgpchAccumulations[field.eAccumulation] + " " + k_rgpchParses[field.eParse];
}

std::vector<std::pair<std::string, std::string>> TakeOptions(const CSchema& table)
{
    const TableOptions& options = table.GetOptions();
    // Only options that differ from their unset value are listed, as name and value text in a
    // fixed order, so a table with default options yields an empty list.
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
    // A negative index means no time partition column; otherwise the column's name is written, not
    // its index.
    if (options.iTimePartitionField >= 0)
    {
        add("timePartitionColumn",
            table.GetFields()[static_cast<std::size_t>(options.iTimePartitionField)].strColumnName);
    }
    std::string strPartitions;
    for (const SlidingPartitionInfo& partition : options.vecSlidingPartitions)
    {
        // Partitions are joined by "; ", each as name, member count and view type; any view type
        // other than EXCLUSIVE is written INCLUSIVE. Example: Daily 7 EXCLUSIVE and Weekly 4
        // INCLUSIVE give "Daily 7 EXCLUSIVE; Weekly 4 INCLUSIVE".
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

} // namespace

SnapshotIndex TakeIndex(const CSchema& table, const IndexInfo& index)
{
    SnapshotIndex taken;
    // A primary key is always named PK_ plus the table name, whatever strName it was registered
    // with, the same as PrimaryKeyName.
    taken.strName = index.bPrimaryKey ? "PK_" + table.GetName() : index.strName;
    taken.bUnique = index.bUnique;
    taken.bClustered = index.bClustered;
    taken.nFillFactor = index.nFillFactor;
    taken.strCompression = k_rgpchCompressions[index.eCompression];
    taken.vecKeyColumns = ColumnNames(table, index.vecKeyFields);
    taken.vecIncludedColumns = ColumnNames(table, index.vecIncludedFields);
    return taken;
}

SnapshotForeignKey TakeForeignKey(const CSchemaFull& schemaFull, const CSchema& table,
                                  const ForeignKeyInfo& fk)
{
    // The referenced table is looked up in the referencing table's catalog. When it and its column
    // are found, their registered names are written; otherwise the names given in the key are
    // kept, and an unknown table also leaves the column as given.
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

SnapshotColumn TakeColumn(const CSchema& table, int iField)
{
    const FieldInfo& field = table.GetFields()[static_cast<std::size_t>(iField)];
    SnapshotColumn column;
    column.strName = field.strColumnName;
    column.strSqlType = SqlTypeOf(field);
    // Nullability comes from the table's foreign keys through BColumnNullable, not from the field
    // itself.
    column.bNullable = BColumnNullable(table, iField);
    column.bIdentity = field.bAutoIncrement;
    column.strMemberType = PchTypeName(field.eType);
    column.strStats = StatsText(field);
    // For a (MAX) type such as NVARCHAR(MAX) the declared length cannot be read from the type, so
    // the field's cchMaxLength is recorded; other types leave cchDeclared untouched.
    if (column.strSqlType.find("(MAX)") != std::string::npos)
    {
        column.cchDeclared = field.cchMaxLength;
    }
    return column;
}

SnapshotCode TakeCode(const CSchemaFull& schemaFull, const SqlObjectInfo& object)
{
    SnapshotCode code;
    code.eKind = object.eKind;
    code.eCatalog = object.eCatalog;
    code.strName = object.strName;
    // Only triggers carry a table and an event; the table takes its registered name when found in
    // the trigger's catalog, else the name as given.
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
    // The primary key is split out into primaryKey; every other index keeps its order in
    // vecIndexes.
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
    // A full-text catalog that cannot be found keeps the name the index gave it, unlike
    // SqlCreateFullTextIndex, which dereferences the lookup.
    if (const FullTextIndexInfo* pIndex = table.GetFullTextIndex())
    {
        const FullTextCatalogInfo* pCatalog =
            schemaFull.FindFullTextCatalog(table.GetCatalog(), pIndex->strCatalog);
        taken.fullTextIndex =
            SnapshotFullTextIndex{pCatalog ? pCatalog->strName : pIndex->strCatalog,
                                  ColumnNames(table, pIndex->vecFields), 0};
    }
    // Options come last and hold only what TakeOptions found set.
    taken.vecOptions = TakeOptions(table);
    return taken;
}

} // namespace VEDOV
