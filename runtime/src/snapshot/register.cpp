// Registration of a snapshot's schema, as generated code registers its schema.
#include "sql/words.h"
#include "tablewright_runtime/snapshot.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

namespace VEDOV
{

namespace
{

// Looks up a member type name in a table built from each EType from k_ETypeBOOL through
// k_ETypeVariant, keyed by PchTypeName. The match is exact and case-sensitive, and an unknown name
// throws SchemaError instead of falling back to a default.
EType TypeOfMember(const std::string& strMember)
{
    // The lambda runs once, on the first call, and the language makes that static initialization
    // happen once even when first calls overlap.
    static const std::unordered_map<std::string, EType> k_mapTypes = []()
    {
        std::unordered_map<std::string, EType> mapTypes;
        for (int i = k_ETypeBOOL; i <= k_ETypeVariant; ++i)
        {
            // emplace leaves an existing key in place, so if two types gave the same name, the
            // lower enum value would keep it.
            mapTypes.emplace(PchTypeName(static_cast<EType>(i)), static_cast<EType>(i));
        }
        return mapTypes;
    }();
    const auto it = k_mapTypes.find(strMember);
    if (it == k_mapTypes.end())
    {
        throw SchemaError("unknown member type \"" + strMember + "\"");
    }
    return it->second;
}

// A whole number of one to nine digits, or -1.
int ParseCount(const std::string& strDigits)
{
    // Nine digits at most caps the value at 999999999, below the int limit, so atoi cannot
    // overflow. Signs, spaces, the empty string and ten or more digits give -1. Leading zeros are
    // accepted, so "007" gives 7.
    if (strDigits.empty() || strDigits.size() > 9 ||
        strDigits.find_first_not_of("0123456789") != std::string::npos)
    {
        return -1;
    }
    return std::atoi(strDigits.c_str());
}

// The length that a column's SQL type gives its member type (MAX: one more than
// the longest length).
int LengthOf(const std::string& strTable, const SnapshotColumn& column, int cchMax)
{
    const std::string& strSqlType = column.strSqlType;
    const std::size_t iParen = strSqlType.find('(');
    // The length is the text between the first '(' and a ')' that must be the last character:
    // "varchar(50)" gives "50" and "char(5) x" gives the empty string. The npos test comes first,
    // so back() is never called on an empty SQL type.
    const std::string strLength =
        iParen == std::string::npos || strSqlType.back() != ')'
            ? std::string()
            : strSqlType.substr(iParen + 1, strSqlType.size() - iParen - 2);
    // "MAX" becomes cchMax + 1: 8001 for VarChar, 4001 for NVarChar, and 1 for Binary and String,
    // which pass 0. Anything else that is not plain digits, such as "10,2", becomes -1 and throws
    // below.
    const int cch = strLength == "MAX" ? cchMax + 1 : ParseCount(strLength);
    if (cch < 0)
    {
        throw SchemaError("table \"" + strTable + "\": column \"" + column.strName +
                          "\" has member type " + column.strMemberType +
                          ", which needs an SQL type with a length, not " + strSqlType);
    }
    return cch;
}

// Joins the names with bare commas and no spaces: {"a","b"} gives "a,b", and an empty list gives
// the empty string.
std::string FieldList(const std::vector<std::string>& vecNames)
{
    std::string strList;
    for (const std::string& strName : vecNames)
    {
        strList += (strList.empty() ? "" : ",") + strName;
    }
    return strList;
}

// An unknown or empty word falls back to NoAction rather than throwing. A found word's position in
// k_rgpchForeignKeyActions is cast straight to the enum, so that list and the enum must stay in
// the same order.
EForeignKeyAction Action(const std::string& strAction)
{
    const int iAction = IWordIn(k_rgpchForeignKeyActions, strAction);
    return iAction < 0 ? k_EForeignKeyActionNoAction : static_cast<EForeignKeyAction>(iAction);
}

// An unknown or empty word gives None. A found word's position in k_rgpchCompressions is cast
// straight to ECompressionType, so the two must keep the same order.
ECompressionType Compression(const std::string& strCompression)
{
    const int iCompression = IWordIn(k_rgpchCompressions, strCompression);
    return iCompression < 0 ? k_ECompressionTypeNone : static_cast<ECompressionType>(iCompression);
}

void AddColumn(CSchema& table, const SnapshotColumn& column)
{
    // TypeOfMember throws on an unknown member type before anything is added to the table.
    const EType eType = TypeOfMember(column.strMemberType);
    const char* pchName = column.strName.c_str();
    switch (eType)
    {
    case k_ETypeBinary:
    case k_ETypeString:
        // For fixed-length Binary and String, the parsed length is the field's size itself:
        // "char(10)" gives a 10-byte field, with 0 as the last argument.
        table.AddField(pchName, pchName, eType,
                       static_cast<std::size_t>(LengthOf(table.GetName(), column, 0)), 0);
        return;
    case k_ETypeVarBinary:
    case k_ETypeVarChar:
        // Variable types take a slot the size of their field class, and the declared length (up to
        // 8000, or 8001 for MAX) goes in the last argument.
        table.AddField(pchName, pchName, eType, sizeof(CVarCharField),
                       LengthOf(table.GetName(), column, 8000));
        return;
    case k_ETypeNVarChar:
        table.AddField(pchName, pchName, eType, sizeof(CNVarCharField),
                       LengthOf(table.GetName(), column, 4000));
        return;
    case k_ETypeRowVersion:
        // RowVersion is always 8 bytes, and its SQL type's length is not read.
        table.AddField(pchName, pchName, eType, 8, 0);
        return;
    case k_ETypeText:
        table.AddField(pchName, pchName, eType, sizeof(CTextField), 0);
        return;
    case k_ETypeImage:
        table.AddField(pchName, pchName, eType, sizeof(CImageField), 0);
        return;
    case k_ETypeVariant:
        table.AddField(pchName, pchName, eType, sizeof(CVariantField), 0);
        return;
    default:
        break;
    }
    // Only types the switch did not handle reach here. The table is indexed directly by eType's
    // value, so entry n is the byte size for the type whose value is n, across 12 entries.
    static const std::size_t k_rgcubScalar[] = {sizeof(bool), 1, 1, 2, 2, 4, 4, 8, 8, 4, 4, 8};
    table.AddIntField(pchName, pchName, eType, k_rgcubScalar[eType]);
}

void AddIndex(CSchema& table, const SnapshotIndex& index)
{
    const std::string strFields = FieldList(index.vecKeyColumns);
    // Clustered takes precedence. A clustered index goes through ClusteredIndexFields with its
    // fill factor, and its bUnique is not passed. Only non-clustered indexes use bUnique to choose
    // between UniqueFields and IndexFields, and their fill factor is not used.
    const int nID = index.bClustered
                        ? table.ClusteredIndexFields(index.nFillFactor, index.strName.c_str(),
                                                     strFields.c_str())
                    : index.bUnique ? table.UniqueFields(index.strName.c_str(), strFields.c_str())
                                    : table.IndexFields(index.strName.c_str(), strFields.c_str());
    if (!index.vecIncludedColumns.empty())
    {
        // Included columns are attached by index name, so this must follow the call that created
        // the index.
        table.AddIncludedFields(index.strName.c_str(), FieldList(index.vecIncludedColumns).c_str());
    }
    // The compression is applied through the id returned when the index was created.
    table.CompressIndex(nID, Compression(index.strCompression));
}

void RegisterTable(CSchemaFull& schemaFull, int iTable, const SnapshotTable& snapshot)
{
    // The table takes slot iTable. It then gets, in order, its fields, primary key, indexes,
    // foreign keys, properties, options and full-text index, then its offsets, check and
    // preparation. A SchemaError thrown partway leaves what was already added in schemaFull.
    CSchema& table =
        *schemaFull.AddNewTableRecordInfo(iTable, snapshot.eCatalog, snapshot.strName.c_str());
    for (const SnapshotColumn& column : snapshot.vecColumns)
    {
        AddColumn(table, column);
        // The identity flag is set right after its own field is added.
        if (column.bIdentity)
        {
            table.AutoIncrementField(column.strName.c_str());
        }
    }
    // A table without a primary key skips this step.
    if (const std::optional<SnapshotIndex>& key = snapshot.primaryKey)
    {
        const int nID = table.PrimaryKeys(key->bClustered, key->nFillFactor,
                                          FieldList(key->vecKeyColumns).c_str());
        table.CompressIndex(nID, Compression(key->strCompression));
    }
    for (const SnapshotIndex& index : snapshot.vecIndexes)
    {
        AddIndex(table, index);
    }
    for (const SnapshotForeignKey& fk : snapshot.vecForeignKeys)
    {
        table.AddFK(fk.strName.c_str(), fk.strColumn.c_str(), fk.strReferencedTable.c_str(),
                    fk.strReferencedColumn.c_str(), Action(fk.strOnDelete), Action(fk.strOnUpdate));
    }
    for (const SnapshotProperty& property : snapshot.vecProperties)
    {
        table.AddTableProperty(property.strName.c_str());
    }
    // Only "reportingInterval" is read, and other options are skipped silently. Each occurrence is
    // parsed and passed on in order.
    for (const auto& option : snapshot.vecOptions)
    {
        if (option.first == "reportingInterval")
        {
            // "-5", "10m" or an empty value give -1 and throw.
            const int nInterval = ParseCount(option.second);
            if (nInterval < 0)
            {
                throw SchemaError("table \"" + snapshot.strName +
                                  "\": the option \"reportingInterval\" must be a whole number, "
                                  "not \"" +
                                  option.second + "\"");
            }
            table.SetReportingInterval(nInterval);
        }
    }
    if (snapshot.fullTextIndex)
    {
        table.AddFullTextIndex(&schemaFull, snapshot.fullTextIndex->strCatalog.c_str(),
                               FieldList(snapshot.fullTextIndex->vecColumns).c_str());
    }
    // Offsets are computed only after every field exists. CheckSchema then receives the field
    // count and data size that result, and PrepareForUse comes last.
    table.CalcOffsets();
    schemaFull.CheckSchema(&table, static_cast<int>(table.GetFields().size()), table.CubData());
    table.PrepareForUse();
}

// Unlike Action and Compression, an unknown trigger event throws rather than taking a default.
ETriggerType TriggerType(const std::string& strEvent)
{
    if (const int iEvent = IWordIn(k_rgpchTriggerEvents, strEvent); iEvent >= 0)
    {
        return static_cast<ETriggerType>(iEvent);
    }
    throw SchemaError("unknown trigger event \"" + strEvent + "\"");
}

} // namespace

// Ignored tables and full-text catalogs are registered before any table. Tables take their slot
// from their position in vecTables, code objects follow the tables, and the FTS flag is set last.
void RegisterSnapshot(const SchemaSnapshot& snapshot, CSchemaFull& schemaFull)
{
    for (const SnapshotForeignObject& ignored : snapshot.vecIgnoredTables)
    {
        schemaFull.AddIgnoreTable(ignored.eCatalog, ignored.strName.c_str());
    }
    for (const SnapshotFullTextCatalog& catalog : snapshot.vecFullTextCatalogs)
    {
        schemaFull.AddFullTextCatalog(catalog.eCatalog, catalog.strName.c_str(), catalog.bDefault);
    }
    for (std::size_t i = 0; i < snapshot.vecTables.size(); ++i)
    {
        RegisterTable(schemaFull, static_cast<int>(i), snapshot.vecTables[i]);
    }
    for (const SnapshotCode& code : snapshot.vecCode)
    {
        // There is no default case, so code kinds other than these three are skipped.
        switch (code.eKind)
        {
        case k_ESqlObjectUDT:
            schemaFull.AddUDT(code.eCatalog, code.strName.c_str(), code.strText.c_str());
            break;
        case k_ESqlObjectProcedure:
            schemaFull.AddProcedure(code.eCatalog, code.strName.c_str(), code.strText.c_str());
            break;
        case k_ESqlObjectTrigger:
            schemaFull.AddTrigger(code.eCatalog, code.strTable.c_str(), code.strName.c_str(),
                                  TriggerType(code.strEvent), code.strText.c_str());
            break;
        }
    }
    schemaFull.EnableFTS(snapshot.bFTSEnabled);
}

} // namespace VEDOV
