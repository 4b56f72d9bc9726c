// One table of the schema model: its fields, keys, indexes and options.
#include "tablewright_runtime/schema.h"
#include "model/internal.h"

#include <algorithm>

namespace VEDOV
{

namespace
{

// Pairs a QV column type with the member type used to store it; TypeOfQV searches k_rgQVTypes for
// the first matching row.
struct QVTypeRow
{
    EQVSQLType eQVType;
    EType eType;
};

// A lower-case QV integer word stands for the signed and the unsigned member type
// alike (uint16 is written int16), and int32 also for RTime32 and enumerations:
// each maps to the type that holds every value of all of them. AppId_t and
// CRC32_t are unsigned 32-bit types.
const QVTypeRow k_rgQVTypes[] = {
    {k_EQVSQLType_bool, k_ETypeBOOL},         {k_EQVSQLType_int8, k_ETypeINT8},
    {k_EQVSQLType_int16, k_ETypeUINT16},      {k_EQVSQLType_int32, k_ETypeUINT32},
    {k_EQVSQLType_int64, k_ETypeINT64},       {k_EQVSQLType_int, k_ETypeINT32},
    {k_EQVSQLType_float, k_ETypeFloat},       {k_EQVSQLType_double, k_ETypeDouble},
    {k_EQVSQLType_GID_t, k_ETypeINT64},       {k_EQVSQLType_Salt_t, k_ETypeINT64},
    {k_EQVSQLType_AppId_t, k_ETypeUINT32},    {k_EQVSQLType_PackageId_t, k_ETypeUINT32},
    {k_EQVSQLType_UGCHandle_t, k_ETypeINT64}, {k_EQVSQLType_RollingCRC_t, k_ETypeUINT32},
    {k_EQVSQLType_CRC32_t, k_ETypeUINT32},    {k_EQVSQLType_BOOL, k_ETypeBOOL},
    {k_EQVSQLType_INT8, k_ETypeINT8},         {k_EQVSQLType_UINT8, k_ETypeUINT8},
    {k_EQVSQLType_INT16, k_ETypeINT16},       {k_EQVSQLType_UINT16, k_ETypeUINT16},
    {k_EQVSQLType_INT32, k_ETypeINT32},       {k_EQVSQLType_UINT32, k_ETypeUINT32},
    {k_EQVSQLType_INT64, k_ETypeINT64},       {k_EQVSQLType_UINT64, k_ETypeUINT64},
    {k_EQVSQLType_INT, k_ETypeINT32},         {k_EQVSQLType_RTIME32, k_ETypeRTime32},
    {k_EQVSQLType_FLOAT, k_ETypeFloat},       {k_EQVSQLType_DOUBLE, k_ETypeDouble},
    {k_EQVSQLType_Binary, k_ETypeBinary},     {k_EQVSQLType_String, k_ETypeVarChar},
    {k_EQVSQLType_Blob, k_ETypeVarBinary},    {k_EQVSQLType_NString, k_ETypeNVarChar},
    {k_EQVSQLType_Image, k_ETypeImage},
};

// The built-in columns of statistics tables, in record order.
struct StatsColumnRow
{
    // Serves as both the field name and the column name of the built-in column.
    const char* pchName;
    EType eType;
    // The member size, checked by AddColumn against the type's required size.
    uint32 cubField;
    // True for columns kept when AddStatsColumns is called for a base table; the others appear
    // only in tables that are not base tables.
    bool bInBaseTable;
};

// In a base table only RTime32 and SysID are added, in that order; otherwise all four, so record
// offsets differ between the two kinds.
const StatsColumnRow k_rgStatsColumns[] = {
    {"RTime32", k_ETypeRTime32, sizeof(RTime32), true},
    {"GID", k_ETypeINT64, sizeof(GID_t), false},
    {"ulRollOrder", k_ETypeUINT64, sizeof(uint64), false},
    {"SysID", k_ETypeBinary, sizeof(SysID_t), true},
};

// A fixed-size string or binary column holds at most this many bytes.
const std::size_t k_cubFixedBytesMax = 8000;

// Linear search of the mapping table; a QV type with no row throws SchemaError, so every
// registration given an unknown QV value fails before anything is stored.
EType TypeOfQV(EQVSQLType eQVType)
{
    for (const QVTypeRow& row : k_rgQVTypes)
    {
        if (row.eQVType == eQVType)
        {
            return row.eType;
        }
    }
    Fail("QV column type %d is not a known type", static_cast<int>(eQVType));
}

// Treats a null C string as empty, so the later empty-name checks reject it instead of a
// std::string being built from null.
std::string Str(const char* pch)
{
    return pch ? std::string(pch) : std::string();
}

// Splits on every comma without trimming: "a,b" gives "a" and "b", "a, b" gives "a" and " b", and
// an empty string gives one empty item, never an empty list.
std::vector<std::string> SplitList(const std::string& strList)
{
    std::vector<std::string> vecItems;
    std::string::size_type iStart = 0;
    for (;;)
    {
        const std::string::size_type iComma = strList.find(',', iStart);
        // On the last item iComma is npos, and npos - iStart still exceeds the remaining length,
        // so substr takes the rest of the string.
        vecItems.push_back(strList.substr(iStart, iComma - iStart));
        if (iComma == std::string::npos)
        {
            return vecItems;
        }
        iStart = iComma + 1;
    }
}

// Names an index in messages; primary keys carry no name of their own.
std::string IndexLabel(const IndexInfo& index)
{
    return index.bPrimaryKey ? std::string("the primary key") : "index \"" + index.strName + "\"";
}

} // namespace

CSchema::CSchema(CSchemaFull& schemaFull, int iTable, ESchemaCatalog eCatalog, std::string strName)
    : m_schemaFull(schemaFull), m_iTable(iTable), m_eCatalog(eCatalog),
      m_strName(std::move(strName))
{
}

// Every mutator calls this first: the whole set must still accept changes, and this table must not
// yet be prepared.
void CSchema::RequireOpen() const
{
    m_schemaFull.RequireOpen();
    if (m_bPrepared)
    {
        Fail("table \"%s\" was changed after PrepareForUse", m_strName.c_str());
    }
}

// Stores the announced count and reserves room for it; a count of zero is accepted.
void CSchema::EnsureFieldCount(int cFields)
{
    RequireOpen();
    if (cFields < 0)
    {
        Fail("table \"%s\": field count %d is negative", m_strName.c_str(), cFields);
    }
    m_cFieldsExpected = cFields;
    m_vecFields.reserve(static_cast<std::size_t>(cFields));
}

// The interval is in seconds; 0 is accepted and negatives throw.
void CSchema::SetReportingInterval(int nSeconds)
{
    RequireOpen();
    if (nSeconds < 0)
    {
        Fail("table \"%s\": reporting interval %d is negative", m_strName.c_str(), nSeconds);
    }
    m_options.nReportingInterval = nSeconds;
}

// Shared by every field registration: checks run in order (type known, names present, names unused
// case-insensitively, size, maximum length, single row version) and the first failure throws
// before anything is stored.
FieldInfo& CSchema::AddColumn(const char* pchFieldName, const char* pchColumnName, EType eType,
                              std::size_t cubField, int cchMaxLength)
{
    RequireOpen();
    const std::string strField = Str(pchFieldName);
    const std::string strColumn = Str(pchColumnName);
    // TraitsOf runs before the name checks, so an out-of-range type throws even when a name is
    // also empty.
    const TypeTraits& traits = TraitsOf(eType);
    if (strField.empty() || strColumn.empty())
    {
        Fail("table \"%s\": a field or column name is empty", m_strName.c_str());
    }
    if (FindField(strField) >= 0)
    {
        Fail("table \"%s\": field \"%s\" is registered twice", m_strName.c_str(), strField.c_str());
    }
    if (FindColumn(strColumn) >= 0)
    {
        Fail("table \"%s\": column \"%s\" is registered twice", m_strName.c_str(),
             strColumn.c_str());
    }
    // Types with a fixed member size must be registered with exactly that size; a cubRequired of 0
    // leaves the size to the caller.
    if (traits.cubRequired != 0 && cubField != traits.cubRequired)
    {
        Fail("table \"%s\": field \"%s\" of type %s takes %u bytes, not %u", m_strName.c_str(),
             strField.c_str(), traits.pchName, traits.cubRequired, static_cast<unsigned>(cubField));
    }
    // Fixed-size strings and binaries must take 1 to 8000 bytes: 0 or 8001 fails, 8000 passes.
    if (traits.eClass == k_ETypeClassFixedBytes && (cubField == 0 || cubField > k_cubFixedBytesMax))
    {
        Fail("table \"%s\": field \"%s\" of type %s must take 1 to 8000 bytes, not %u",
             m_strName.c_str(), strField.c_str(), traits.pchName, static_cast<unsigned>(cubField));
    }
    if (traits.bMaxLength && cchMaxLength <= 0)
    {
        Fail("table \"%s\": field \"%s\" of type %s needs a positive maximum length, not %d",
             m_strName.c_str(), strField.c_str(), traits.pchName, cchMaxLength);
    }
    // A table holds at most one row-version column; the earlier one is named in the message.
    if (eType == k_ETypeRowVersion)
    {
        for (const FieldInfo& field : m_vecFields)
        {
            if (field.eType == k_ETypeRowVersion)
            {
                Fail("table \"%s\": field \"%s\" is a second row version; \"%s\" is the first",
                     m_strName.c_str(), strField.c_str(), field.strFieldName.c_str());
            }
        }
    }
    FieldInfo field;
    field.strFieldName = strField;
    field.strColumnName = strColumn;
    field.eType = eType;
    field.cubField = static_cast<uint32>(cubField);
    field.cchMaxLength = cchMaxLength;
    // The reference returned below points into m_vecFields and stays valid only until the next
    // field is added, which may reallocate.
    m_vecFields.push_back(field);
    // A new field makes the offsets stale and clears the passed check, so offsets must be
    // recalculated and the schema checked again before PrepareForUse succeeds.
    m_bOffsetsCurrent = false;
    m_bChecked = false;
    return m_vecFields.back();
}

void CSchema::AddIntField(const char* pchFieldName, const char* pchColumnName, EType eType,
                          std::size_t cubField)
{
    // Accepts only scalar types; strings, binaries, row versions and variable-length types go
    // through AddField.
    if (TraitsOf(eType).eClass != k_ETypeClassScalar)
    {
        Fail("table \"%s\": field \"%s\": AddIntField takes a scalar type, not %s",
             m_strName.c_str(), Str(pchFieldName).c_str(), PchTypeName(eType));
    }
    AddColumn(pchFieldName, pchColumnName, eType, cubField, 0);
}

void CSchema::AddIntField(const char* pchFieldName, const char* pchColumnName, EQVSQLType eType,
                          std::size_t cubField)
{
    AddIntField(pchFieldName, pchColumnName, TypeOfQV(eType), cubField);
    // Marks columns registered as the QV int32 word, which maps to UINT32; SetTimePartitionColumn
    // accepts such a column as well as an RTime32 one.
    m_vecFields.back().bQVInt32 = eType == k_EQVSQLType_int32;
}

void CSchema::AddField(const char* pchFieldName, const char* pchColumnName, EType eType,
                       std::size_t cubField, int cchMaxLength)
{
    // The counterpart of AddIntField: scalar types are refused here, and cchMaxLength is passed on
    // for the types whose traits demand it.
    if (TraitsOf(eType).eClass == k_ETypeClassScalar)
    {
        Fail("table \"%s\": field \"%s\": AddField takes a string, binary, row version or "
             "variable-length type, not %s",
             m_strName.c_str(), Str(pchFieldName).c_str(), PchTypeName(eType));
    }
    AddColumn(pchFieldName, pchColumnName, eType, cubField, cchMaxLength);
}

void CSchema::AddField(const char* pchFieldName, const char* pchColumnName, EQVSQLType eType,
                       std::size_t cubField, int cchMaxLength)
{
    // No bQVInt32 flag is set here, since every QV word that maps to a scalar type is refused by
    // AddField anyway.
    AddField(pchFieldName, pchColumnName, TypeOfQV(eType), cubField, cchMaxLength);
}

void CSchema::AddFieldStat(const char* pchFieldName, EType eType, std::size_t cubField,
                           EStatsAggregation eAggregation, EStatsAccumulation eAccumulation,
                           EStatsParse eParse)
{
    // Statistics fields are limited to scalar and fixed-size byte types; the field name doubles as
    // the column name and the maximum length is 0.
    const ETypeClass eClass = TraitsOf(eType).eClass;
    if (eClass != k_ETypeClassScalar && eClass != k_ETypeClassFixedBytes)
    {
        Fail("table \"%s\": statistics field \"%s\" must have a scalar or binary type, not %s",
             m_strName.c_str(), Str(pchFieldName).c_str(), PchTypeName(eType));
    }
    // AddColumn returns a reference into m_vecFields, used here before any other field is added.
    FieldInfo& field = AddColumn(pchFieldName, pchFieldName, eType, cubField, 0);
    field.bStats = true;
    field.eAggregation = eAggregation;
    field.eAccumulation = eAccumulation;
    field.eParse = eParse;
}

// Allowed once per table, and the flag is set before the columns are added, so a failure part-way
// still blocks a second call.
void CSchema::AddStatsColumns(bool bBaseTable)
{
    RequireOpen();
    if (m_options.bStatsColumns)
    {
        Fail("table \"%s\": AddStatsColumns was called twice", m_strName.c_str());
    }
    m_options.bStatsColumns = true;
    for (const StatsColumnRow& row : k_rgStatsColumns)
    {
        if (row.bInBaseTable || !bBaseTable)
        {
            AddFieldStat(row.pchName, row.eType, row.cubField, k_EAggrNone, k_EAccumMax,
                         k_EParseInt);
        }
    }
}

// Returns the field's index in registration order, or throws naming the purpose, for example "the
// auto-increment field".
int CSchema::RequireField(const std::string& strField, const char* pchPurpose) const
{
    const int iField = FindField(strField);
    if (iField < 0)
    {
        Fail("table \"%s\": %s names unknown field \"%s\"", m_strName.c_str(), pchPurpose,
             strField.c_str());
    }
    return iField;
}

// Resolves a comma-separated list into field indexes in the order written; a repeated name, even
// in another case, fails, as does an empty list, whose single empty item matches no field because
// AddColumn refuses empty names.
std::vector<int> CSchema::FieldList(const char* pchFields, const char* pchPurpose) const
{
    std::vector<int> vecFields;
    for (const std::string& strField : SplitList(Str(pchFields)))
    {
        const int iField = RequireField(strField, pchPurpose);
        if (std::find(vecFields.begin(), vecFields.end(), iField) != vecFields.end())
        {
            Fail("table \"%s\": %s names field \"%s\" twice", m_strName.c_str(), pchPurpose,
                 strField.c_str());
        }
        vecFields.push_back(iField);
    }
    return vecFields;
}

// Common path of every index registration: checks against the existing indexes, validates the fill
// factor and key fields, then stores a copy with a new ID and returns that ID.
int CSchema::AddIndex(IndexInfo index, const char* pchFields, bool bSingle)
{
    RequireOpen();
    const std::string strLabel = IndexLabel(index);
    for (const IndexInfo& other : m_vecIndexes)
    {
        if (index.bPrimaryKey && other.bPrimaryKey)
        {
            Fail("table \"%s\" has a second primary key", m_strName.c_str());
        }
        // A primary key is exempt from the name check; because its name is empty, when a primary
        // key already exists a new index with an empty name is reported here as registered twice,
        // before the empty-name check below.
        if (!index.bPrimaryKey && BEqualsNoCase(index.strName, other.strName))
        {
            Fail("table \"%s\": index \"%s\" is registered twice", m_strName.c_str(),
                 index.strName.c_str());
        }
        if (index.bClustered && other.bClustered)
        {
            Fail("table \"%s\": %s is a second clustered index", m_strName.c_str(),
                 strLabel.c_str());
        }
    }
    if (!index.bPrimaryKey && index.strName.empty())
    {
        Fail("table \"%s\": an index has an empty name", m_strName.c_str());
    }
    // A fill factor of 0 passes, as does 100; -1 or 101 fails.
    if (index.nFillFactor < 0 || index.nFillFactor > 100)
    {
        Fail("table \"%s\": fill factor %d of %s is outside 0 to 100", m_strName.c_str(),
             index.nFillFactor, strLabel.c_str());
    }
    index.vecKeyFields = FieldList(pchFields, strLabel.c_str());
    // Single-field forms take exactly one name: "a,b" fails here, while a list naming an unknown
    // field has already failed in FieldList.
    if (bSingle && index.vecKeyFields.size() != 1)
    {
        Fail("table \"%s\": %s takes one field, not \"%s\"", m_strName.c_str(), strLabel.c_str(),
             Str(pchFields).c_str());
    }
    // The ID comes from the schema set, not from this table, and is requested only after all
    // checks pass.
    index.nID = m_schemaFull.NextIndexID();
    m_vecIndexes.push_back(index);
    return index.nID;
}

// Both primary-key forms are unique; PrimaryKey takes a single field and PrimaryKeys a list.
int CSchema::PrimaryKey(bool bClustered, int nFillFactor, const char* pchField)
{
    IndexInfo index;
    index.bPrimaryKey = true;
    index.bUnique = true;
    index.bClustered = bClustered;
    index.nFillFactor = nFillFactor;
    return AddIndex(index, pchField, true);
}

int CSchema::PrimaryKeys(bool bClustered, int nFillFactor, const char* pchFields)
{
    IndexInfo index;
    index.bPrimaryKey = true;
    index.bUnique = true;
    index.bClustered = bClustered;
    index.nFillFactor = nFillFactor;
    return AddIndex(index, pchFields, false);
}

// Leaves uniqueness, clustering and fill factor at IndexInfo's defaults.
int CSchema::IndexField(const char* pchIndexName, const char* pchField)
{
    IndexInfo index;
    index.strName = Str(pchIndexName);
    return AddIndex(index, pchField, true);
}

int CSchema::IndexFields(const char* pchIndexName, const char* pchFields)
{
    IndexInfo index;
    index.strName = Str(pchIndexName);
    return AddIndex(index, pchFields, false);
}

int CSchema::UniqueField(const char* pchIndexName, const char* pchField)
{
    IndexInfo index;
    index.strName = Str(pchIndexName);
    index.bUnique = true;
    return AddIndex(index, pchField, true);
}

int CSchema::UniqueFields(const char* pchIndexName, const char* pchFields)
{
    IndexInfo index;
    index.strName = Str(pchIndexName);
    index.bUnique = true;
    return AddIndex(index, pchFields, false);
}

// Clustered forms take a fill factor; AddIndex refuses a second clustered index whether or not
// either is the primary key.
int CSchema::ClusteredIndexField(int nFillFactor, const char* pchIndexName, const char* pchField)
{
    IndexInfo index;
    index.strName = Str(pchIndexName);
    index.bClustered = true;
    index.nFillFactor = nFillFactor;
    return AddIndex(index, pchField, true);
}

int CSchema::ClusteredIndexFields(int nFillFactor, const char* pchIndexName, const char* pchFields)
{
    IndexInfo index;
    index.strName = Str(pchIndexName);
    index.bClustered = true;
    index.nFillFactor = nFillFactor;
    return AddIndex(index, pchFields, false);
}

// Included fields can be added only to named indexes, found case-insensitively; the primary key
// cannot be addressed this way. A field already among the key or included fields fails, but fields
// before it in the same list stay added.
void CSchema::AddIncludedFields(const char* pchIndexName, const char* pchFields)
{
    RequireOpen();
    const std::string strIndex = Str(pchIndexName);
    auto itIndex = std::find_if(m_vecIndexes.begin(), m_vecIndexes.end(),
                                [&](const IndexInfo& i)
                                { return !i.bPrimaryKey && BEqualsNoCase(i.strName, strIndex); });
    if (itIndex == m_vecIndexes.end())
    {
        Fail("table \"%s\": included fields name unknown index \"%s\"", m_strName.c_str(),
             strIndex.c_str());
    }
    const std::string strLabel = "the included fields of " + IndexLabel(*itIndex);
    for (const int iField : FieldList(pchFields, strLabel.c_str()))
    {
        const auto bIn = [iField](const std::vector<int>& vec)
        { return std::find(vec.begin(), vec.end(), iField) != vec.end(); };
        if (bIn(itIndex->vecKeyFields) || bIn(itIndex->vecIncludedFields))
        {
            Fail("table \"%s\": field \"%s\" is already part of index \"%s\"", m_strName.c_str(),
                 m_vecFields[static_cast<std::size_t>(iField)].strFieldName.c_str(),
                 itIndex->strName.c_str());
        }
        itIndex->vecIncludedFields.push_back(iField);
    }
}

// Linear lookup by the ID AddIndex returned; an ID belonging to another table's index is not found
// here and throws.
IndexInfo& CSchema::IndexWithID(int nIndexID)
{
    for (IndexInfo& index : m_vecIndexes)
    {
        if (index.nID == nIndexID)
        {
            return index;
        }
    }
    Fail("table \"%s\": index ID %d is not an index of this table", m_strName.c_str(), nIndexID);
}

void CSchema::CompressIndex(int nIndexID, ECompressionType eCompression)
{
    RequireOpen();
    // Relies on None and Page being the lowest and highest compression values; any value between
    // them passes.
    if (eCompression < k_ECompressionTypeNone || eCompression > k_ECompressionTypePage)
    {
        Fail("table \"%s\": compression type %d is not a known type", m_strName.c_str(),
             static_cast<int>(eCompression));
    }
    // Repeating a compression is harmless; the last one applies.
    IndexWithID(nIndexID).eCompression = eCompression;
}

// The referencing column is looked up by column name, not field name; the referenced table and
// column are stored as text and are not checked here.
void CSchema::AddFK(const char* pchName, const char* pchColumn, const char* pchReferencedTable,
                    const char* pchReferencedColumn, EForeignKeyAction eOnDelete,
                    EForeignKeyAction eOnUpdate)
{
    RequireOpen();
    ForeignKeyInfo fk;
    fk.strName = Str(pchName);
    fk.strReferencedTable = Str(pchReferencedTable);
    fk.strReferencedColumn = Str(pchReferencedColumn);
    fk.eOnDelete = eOnDelete;
    fk.eOnUpdate = eOnUpdate;
    if (fk.strName.empty() || fk.strReferencedTable.empty() || fk.strReferencedColumn.empty())
    {
        Fail("table \"%s\": a foreign key needs a name, a table and a column", m_strName.c_str());
    }
    for (const ForeignKeyInfo& other : m_vecForeignKeys)
    {
        if (BEqualsNoCase(other.strName, fk.strName))
        {
            Fail("table \"%s\": foreign key \"%s\" is registered twice", m_strName.c_str(),
                 fk.strName.c_str());
        }
    }
    // Both actions must lie in the NoAction to SetNULL range; the duplicate-name check above runs
    // first.
    for (const EForeignKeyAction eAction : {eOnDelete, eOnUpdate})
    {
        if (eAction < k_EForeignKeyActionNoAction || eAction > k_EForeignKeyActionSetNULL)
        {
            Fail("table \"%s\": foreign key \"%s\" has unknown action %d", m_strName.c_str(),
                 fk.strName.c_str(), static_cast<int>(eAction));
        }
    }
    // Resolved last, so an unknown column is reported only after the name and actions pass.
    fk.iField = FindColumn(Str(pchColumn));
    if (fk.iField < 0)
    {
        Fail("table \"%s\": foreign key \"%s\" names unknown column \"%s\"", m_strName.c_str(),
             fk.strName.c_str(), Str(pchColumn).c_str());
    }
    m_vecForeignKeys.push_back(fk);
}

// Naming the same field twice also fails, since it then finds itself as the earlier auto-increment
// field.
void CSchema::AutoIncrementField(const char* pchField)
{
    RequireOpen();
    const int iField = RequireField(Str(pchField), "the auto-increment field");
    FieldInfo& field = m_vecFields[static_cast<std::size_t>(iField)];
    // Only types whose traits mark them as integers qualify.
    if (!TraitsOf(field.eType).bInteger)
    {
        Fail("table \"%s\": auto-increment field \"%s\" has type %s, not an integer type",
             m_strName.c_str(), field.strFieldName.c_str(), PchTypeName(field.eType));
    }
    for (const FieldInfo& other : m_vecFields)
    {
        if (other.bAutoIncrement)
        {
            Fail("table \"%s\": field \"%s\" is a second auto-increment field; \"%s\" is the first",
                 m_strName.c_str(), field.strFieldName.c_str(), other.strFieldName.c_str());
        }
    }
    field.bAutoIncrement = true;
}

void CSchema::SetTestWipePolicy(EWipePolicy eWipePolicy)
{
    RequireOpen();
    // The policy must fall in the enumeration's range; bWipePolicySet records that a policy was
    // chosen at all, apart from its value.
    if (eWipePolicy < k_EWipePolicyPreserveAlways || eWipePolicy > k_EWipePolicyWipeForAllTests)
    {
        Fail("table \"%s\": wipe policy %d is not a known policy", m_strName.c_str(),
             static_cast<int>(eWipePolicy));
    }
    m_options.bWipePolicySet = true;
    m_options.eWipePolicy = eWipePolicy;
}

void CSchema::SetBAllowWipeTableInProd(bool bAllow)
{
    RequireOpen();
    m_options.bAllowWipeInProd = bAllow;
}

void CSchema::SetEPartitionInterval(EPartitionInterval eInterval)
{
    RequireOpen();
    if (eInterval < k_EPartitionIntervalNone || eInterval > k_EPartitionIntervalMinutely_TEST)
    {
        Fail("table \"%s\": partition interval %d is not a known interval", m_strName.c_str(),
             static_cast<int>(eInterval));
    }
    m_options.ePartitionInterval = eInterval;
}

void CSchema::AddSlidingPartition(const char* pchName, int cMembers, EPartitionViewType eViewType)
{
    RequireOpen();
    SlidingPartitionInfo partition;
    partition.strName = Str(pchName);
    partition.cMembers = cMembers;
    partition.eViewType = eViewType;
    // One check covers all the rules so the message reports both values: a non-empty name, 1 to
    // 365 members, and one of the two view types.
    if (partition.strName.empty() || cMembers < 1 || cMembers > 365 ||
        (eViewType != k_EPartitionViewType_INCLUSIVE &&
         eViewType != k_EPartitionViewType_EXCLUSIVE))
    {
        Fail("table \"%s\": sliding partition \"%s\" needs a name, 1 to 365 members and a view "
             "type; it has %d members and view type %d",
             m_strName.c_str(), partition.strName.c_str(), cMembers, static_cast<int>(eViewType));
    }
    m_options.vecSlidingPartitions.push_back(partition);
}

void CSchema::SetPartitionKeepCount(int cPartitions)
{
    RequireOpen();
    // At least one partition must be kept; 0 fails.
    if (cPartitions < 1)
    {
        Fail("table \"%s\": partition keep count %d is not positive", m_strName.c_str(),
             cPartitions);
    }
    m_options.cPartitionsKept = cPartitions;
}

void CSchema::SetTimePartitionColumn(const char* pchField)
{
    RequireOpen();
    const int iField = RequireField(Str(pchField), "the time partition column");
    const FieldInfo& field = m_vecFields[static_cast<std::size_t>(iField)];
    // Accepts an RTime32 field or a field registered as the QV int32 word, which AddIntField
    // flagged with bQVInt32.
    if (field.eType != k_ETypeRTime32 && !field.bQVInt32)
    {
        Fail("table \"%s\": time partition column \"%s\" has type %s, not k_ETypeRTime32 (or "
             "k_EQVSQLType_int32, as an RTime32 member is registered in a QV schema)",
             m_strName.c_str(), field.strFieldName.c_str(), PchTypeName(field.eType));
    }
    m_options.iTimePartitionField = iField;
}

void CSchema::SetPrepopulatedTable()
{
    RequireOpen();
    m_options.bPrepopulated = true;
}

void CSchema::SetOwningAppID(AppId_t unAppID)
{
    RequireOpen();
    // Application ID 0 is refused; any other value, repeated calls included, replaces the previous
    // one.
    if (unAppID == 0)
    {
        Fail("table \"%s\": owning application ID 0 is not valid", m_strName.c_str());
    }
    m_options.unOwningAppID = unAppID;
}

void CSchema::AddTableProperty(const char* pchProperty)
{
    RequireOpen();
    const std::string strProperty = Str(pchProperty);
    if (strProperty.empty())
    {
        Fail("table \"%s\": a table property is empty", m_strName.c_str());
    }
    m_options.vecProperties.push_back(strProperty);
}

void CSchema::SetMemcacheSchemaNumber(int nSchemaNumber)
{
    RequireOpen();
    m_options.nMemcacheSchemaNumber = nSchemaNumber;
}

// The passed set must be the one owning this table, the catalog must already be registered in it
// under this table's catalog, and each table holds one full-text index.
void CSchema::AddFullTextIndex(CSchemaFull* pSchemaFull, const char* pchCatalog,
                               const char* pchFields)
{
    RequireOpen();
    if (pSchemaFull != &m_schemaFull)
    {
        Fail("table \"%s\": the full-text index names another schema set", m_strName.c_str());
    }
    if (m_pFullTextIndex)
    {
        Fail("table \"%s\" has a second full-text index", m_strName.c_str());
    }
    const std::string strCatalog = Str(pchCatalog);
    if (!m_schemaFull.FindFullTextCatalog(m_eCatalog, strCatalog))
    {
        Fail("table \"%s\": full-text catalog \"%s\" is not registered in %s", m_strName.c_str(),
             strCatalog.c_str(), PchCatalogName(m_eCatalog));
    }
    auto pIndex = std::make_unique<FullTextIndexInfo>();
    pIndex->strCatalog = strCatalog;
    // The fields are resolved before the index is stored, so a bad list leaves the table without a
    // full-text index.
    pIndex->vecFields = FieldList(pchFields, "the full-text index");
    m_pFullTextIndex = std::move(pIndex);
}

// Lays fields out back to back in registration order with no padding: sizes 4, 8 and 2 give
// offsets 0, 4 and 12. The variable-length block information, when present, follows the last
// field.
void CSchema::CalcOffsets()
{
    RequireOpen();
    uint32 iOffset = 0;
    for (FieldInfo& field : m_vecFields)
    {
        field.iOffset = iOffset;
        iOffset += field.cubField;
    }
    m_bOffsetsCurrent = true;
}

void CSchema::PrepareForUse()
{
    RequireOpen();
    // m_bChecked is cleared by every AddColumn, so a field added after the check blocks
    // preparation until the schema is checked again.
    if (!m_bChecked)
    {
        Fail("table \"%s\": PrepareForUse needs a passed CheckSchema first", m_strName.c_str());
    }
    // From here on RequireOpen refuses every further change to this table.
    m_bPrepared = true;
}

const FullTextIndexInfo* CSchema::GetFullTextIndex() const
{
    return m_pFullTextIndex.get();
}

// AddIndex allows at most one primary key, so the first found is the only one; null when none was
// declared.
const IndexInfo* CSchema::GetPrimaryKey() const
{
    for (const IndexInfo& index : m_vecIndexes)
    {
        if (index.bPrimaryKey)
        {
            return &index;
        }
    }
    return nullptr;
}

// Case-insensitive linear search returning -1 when absent; AddColumn relies on it to refuse names
// that differ only in case.
int CSchema::FindField(const std::string& strFieldName) const
{
    for (std::size_t i = 0; i < m_vecFields.size(); ++i)
    {
        if (BEqualsNoCase(m_vecFields[i].strFieldName, strFieldName))
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int CSchema::FindColumn(const std::string& strColumnName) const
{
    for (std::size_t i = 0; i < m_vecFields.size(); ++i)
    {
        if (BEqualsNoCase(m_vecFields[i].strColumnName, strColumnName))
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool CSchema::BHasVarFields() const
{
    // Decides whether the record image ends with block information; CRecordVar::BlockInfo depends
    // on the same test.
    return std::any_of(m_vecFields.begin(), m_vecFields.end(),
                       [](const FieldInfo& field)
                       { return TraitsOf(field.eType).eClass == k_ETypeClassVariable; });
}

uint32 CSchema::CubData() const
{
    // Independent of CalcOffsets, it sums the registered sizes: fields of 4, 8 and 2 bytes give
    // 14, plus sizeof(VarFieldBlockInfo_t) when any field is variable-length, which puts the block
    // information in the image's last bytes.
    uint32 cub = BHasVarFields() ? static_cast<uint32>(sizeof(VarFieldBlockInfo_t)) : 0;
    for (const FieldInfo& field : m_vecFields)
    {
        cub += field.cubField;
    }
    return cub;
}

} // namespace VEDOV
