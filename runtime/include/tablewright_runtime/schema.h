// The schema model: what GenerateIntrinsicSQLSchema registers.
//
// CSchemaFull is the schema set; CSchema (also named CTableRecordInfo) is one
// table. Every registration is checked as it is made, cross-table references when
// FinishInit closes the set; a problem throws SchemaError. After FinishInit the
// set is read-only, and it becomes the set that records consult (CRecordBase).
#pragma once

#include "tablewright_runtime/records.h"
#include "tablewright_runtime/types.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace VEDOV
{

class CSchemaFull;

struct FieldInfo
{
    std::string strFieldName;  // the record member's name, used by keys and options
    std::string strColumnName; // the database column's name
    EType eType = k_ETypeBinary;
    uint32 cubField = 0;  // bytes the member takes in the record
    int cchMaxLength = 0; // registered maximum length of a variable-length column
    uint32 iOffset = 0;   // offset in the record image, set by CalcOffsets
    bool bAutoIncrement = false;
    bool bQVInt32 = false; // registered as k_EQVSQLType_int32, as a QV schema registers RTime32
    bool bStats = false;   // a statistics column; the three settings below apply
    EStatsAggregation eAggregation = k_EAggrNone;
    EStatsAccumulation eAccumulation = k_EAccumNone;
    EStatsParse eParse = k_EParseInt;
};

// A primary key or an index.
struct IndexInfo
{
    int nID = 0;
    std::string strName; // empty for the primary key
    bool bPrimaryKey = false;
    bool bUnique = false; // also set for the primary key
    bool bClustered = false;
    int nFillFactor = 0;                // 0: the database's default
    std::vector<int> vecKeyFields;      // positions in the table's field list
    std::vector<int> vecIncludedFields; // likewise
    ECompressionType eCompression = k_ECompressionTypeNone;
};

struct ForeignKeyInfo
{
    std::string strName;
    int iField = 0; // the referring field
    std::string strReferencedTable;
    std::string strReferencedColumn;
    EForeignKeyAction eOnDelete = k_EForeignKeyActionNoAction;
    EForeignKeyAction eOnUpdate = k_EForeignKeyActionNoAction;
};

struct SlidingPartitionInfo
{
    std::string strName;
    int cMembers = 0;
    EPartitionViewType eViewType = k_EPartitionViewType_INCLUSIVE;
};

struct FullTextIndexInfo
{
    std::string strCatalog;
    std::vector<int> vecFields;
};

// Table settings that the application uses.
struct TableOptions
{
    int nReportingInterval = 0;
    bool bStatsColumns = false;
    bool bWipePolicySet = false;
    EWipePolicy eWipePolicy = k_EWipePolicyPreserveAlways;
    bool bAllowWipeInProd = false;
    EPartitionInterval ePartitionInterval = k_EPartitionIntervalNone;
    int cPartitionsKept = 0;
    int iTimePartitionField = -1;
    std::vector<SlidingPartitionInfo> vecSlidingPartitions;
    bool bPrepopulated = false;
    AppId_t unOwningAppID = 0;
    std::vector<std::string> vecProperties;
    int nMemcacheSchemaNumber = 0;
};

class CSchema
{
public:
    CSchema(const CSchema&) = delete;
    CSchema& operator=(const CSchema&) = delete;

    // Registration. Field names in key, index and option calls are matched
    // ignoring ASCII case; lists separate fields with ",".
    void EnsureFieldCount(int cFields);
    void SetReportingInterval(int nSeconds);
    void AddIntField(const char* pchFieldName, const char* pchColumnName, EType eType,
                     std::size_t cubField);
    void AddIntField(const char* pchFieldName, const char* pchColumnName, EQVSQLType eType,
                     std::size_t cubField);
    void AddField(const char* pchFieldName, const char* pchColumnName, EType eType,
                  std::size_t cubField, int cchMaxLength);
    void AddField(const char* pchFieldName, const char* pchColumnName, EQVSQLType eType,
                  std::size_t cubField, int cchMaxLength);
    void AddFieldStat(const char* pchFieldName, EType eType, std::size_t cubField,
                      EStatsAggregation eAggregation, EStatsAccumulation eAccumulation,
                      EStatsParse eParse);
    // The built-in statistics columns: RTime32 and SysID for a base statistics
    // table; RTime32, GID, ulRollOrder and SysID for an interval table.
    void AddStatsColumns(bool bBaseTable);

    // Keys and indexes return an ID unique in the schema set.
    int PrimaryKey(bool bClustered, int nFillFactor, const char* pchField);
    int PrimaryKeys(bool bClustered, int nFillFactor, const char* pchFields);
    int IndexField(const char* pchIndexName, const char* pchField);
    int IndexFields(const char* pchIndexName, const char* pchFields);
    int UniqueField(const char* pchIndexName, const char* pchField);
    int UniqueFields(const char* pchIndexName, const char* pchFields);
    int ClusteredIndexField(int nFillFactor, const char* pchIndexName, const char* pchField);
    int ClusteredIndexFields(int nFillFactor, const char* pchIndexName, const char* pchFields);
    void AddIncludedFields(const char* pchIndexName, const char* pchFields);
    void CompressIndex(int nIndexID, ECompressionType eCompression);

    // The referring and the referenced column are named by their column names.
    void AddFK(const char* pchName, const char* pchColumn, const char* pchReferencedTable,
               const char* pchReferencedColumn, EForeignKeyAction eOnDelete,
               EForeignKeyAction eOnUpdate);
    void AutoIncrementField(const char* pchField);

    void SetTestWipePolicy(EWipePolicy eWipePolicy);
    void SetBAllowWipeTableInProd(bool bAllow);
    void SetEPartitionInterval(EPartitionInterval eInterval);
    void AddSlidingPartition(const char* pchName, int cMembers, EPartitionViewType eViewType);
    void SetPartitionKeepCount(int cPartitions);
    void SetTimePartitionColumn(const char* pchField);
    void SetPrepopulatedTable();
    void SetOwningAppID(AppId_t unAppID);
    void AddTableProperty(const char* pchProperty);
    void SetMemcacheSchemaNumber(int nSchemaNumber);
    // The full-text catalog must be registered in the table's catalog first.
    void AddFullTextIndex(CSchemaFull* pSchemaFull, const char* pchCatalog, const char* pchFields);

    // Lays the fields out one after another, in registration order.
    void CalcOffsets();
    // Closes the table; CSchemaFull::CheckSchema must have passed.
    void PrepareForUse();

    // The model.
    int GetITable() const { return m_iTable; }
    ESchemaCatalog GetCatalog() const { return m_eCatalog; }
    const std::string& GetName() const { return m_strName; }
    const std::vector<FieldInfo>& GetFields() const { return m_vecFields; }
    const std::vector<IndexInfo>& GetIndexes() const { return m_vecIndexes; }
    const std::vector<ForeignKeyInfo>& GetForeignKeys() const { return m_vecForeignKeys; }
    const TableOptions& GetOptions() const { return m_options; }
    const FullTextIndexInfo* GetFullTextIndex() const;
    const IndexInfo* GetPrimaryKey() const;
    // A field's position by field name or by column name, or -1.
    int FindField(const std::string& strFieldName) const;
    int FindColumn(const std::string& strColumnName) const;
    bool BHasVarFields() const;
    // The size of the record image: every field, plus the VarFieldBlockInfo_t
    // member when the table has a variable-length field.
    uint32 CubData() const;
    bool BPrepared() const { return m_bPrepared; }

private:
    friend class CSchemaFull;
    CSchema(CSchemaFull& schemaFull, int iTable, ESchemaCatalog eCatalog, std::string strName);

    void RequireOpen() const;
    FieldInfo& AddColumn(const char* pchFieldName, const char* pchColumnName, EType eType,
                         std::size_t cubField, int cchMaxLength);
    int AddIndex(IndexInfo index, const char* pchFields, bool bSingle);
    std::vector<int> FieldList(const char* pchFields, const char* pchPurpose) const;
    int RequireField(const std::string& strField, const char* pchPurpose) const;
    IndexInfo& IndexWithID(int nIndexID);

    CSchemaFull& m_schemaFull;
    int m_iTable;
    ESchemaCatalog m_eCatalog;
    std::string m_strName;
    int m_cFieldsExpected = -1;
    std::vector<FieldInfo> m_vecFields;
    std::vector<IndexInfo> m_vecIndexes;
    std::vector<ForeignKeyInfo> m_vecForeignKeys;
    TableOptions m_options;
    std::unique_ptr<FullTextIndexInfo> m_pFullTextIndex;
    bool m_bOffsetsCurrent = false;
    bool m_bChecked = false;
    bool m_bPrepared = false;
};

typedef CSchema CTableRecordInfo;

struct IgnoredTableInfo
{
    ESchemaCatalog eCatalog;
    std::string strName;
};

struct FullTextCatalogInfo
{
    ESchemaCatalog eCatalog;
    std::string strName;
    bool bDefault;
};

enum ESqlObjectKind
{
    k_ESqlObjectTrigger,
    k_ESqlObjectProcedure,
    k_ESqlObjectUDT,
};

// A trigger, procedure or user-defined type, with the SQL text the schema gave.
struct SqlObjectInfo
{
    ESqlObjectKind eKind;
    ESchemaCatalog eCatalog;
    std::string strName;
    std::string strTable;      // triggers only
    ETriggerType eTriggerType; // triggers only
    std::string strText;
};

class CSchemaFull
{
public:
    CSchemaFull() = default;
    ~CSchemaFull();
    CSchemaFull(const CSchemaFull&) = delete;
    CSchemaFull& operator=(const CSchemaFull&) = delete;

    // Registration.
    CSchema* AddNewTableRecordInfo(int iTable, ESchemaCatalog eCatalog, const char* pchName);
    CSchema* AddNewSchema(int iTable, ESchemaCatalog eCatalog, const char* pchName);
    // Checks a table against its record class: cFields must be the number of
    // registered fields and cubData the size of the record image.
    void CheckSchema(CSchema* pSchema, int cFields, std::size_t cubData);
    void AddIgnoreTable(ESchemaCatalog eCatalog, const char* pchName);
    void AddFullTextCatalog(ESchemaCatalog eCatalog, const char* pchName, bool bDefault);
    void EnableFTS(bool bEnable);
    void AddTrigger(ESchemaCatalog eCatalog, const char* pchTable, const char* pchName,
                    ETriggerType eType, const char* pchText);
    void AddProcedure(ESchemaCatalog eCatalog, const char* pchName, const char* pchText);
    void AddUDT(ESchemaCatalog eCatalog, const char* pchName, const char* pchText);
    // Runs CheckSchemaRules, closes the set and makes it the active set.
    void FinishInit();

    // The model.
    const std::vector<std::unique_ptr<CSchema>>& GetTables() const { return m_vecTables; }
    const CSchema* FindTable(int iTable) const;
    const CSchema* FindTable(ESchemaCatalog eCatalog, const std::string& strName) const;
    const std::vector<IgnoredTableInfo>& GetIgnoredTables() const { return m_vecIgnoredTables; }
    const std::vector<FullTextCatalogInfo>& GetFullTextCatalogs() const
    {
        return m_vecFullTextCatalogs;
    }
    const FullTextCatalogInfo* FindFullTextCatalog(ESchemaCatalog eCatalog,
                                                   const std::string& strName) const;
    bool BFTSEnabled() const { return m_bFTSEnabled; }
    const std::vector<SqlObjectInfo>& GetSqlObjects() const { return m_vecSqlObjects; }
    bool BFinished() const { return m_bFinished; }

    // The set that FinishInit closed last (and that still exists), or nullptr.
    static const CSchemaFull* PActive();

private:
    friend class CSchema;
    int NextIndexID() { return ++m_nLastIndexID; }
    void RequireOpen() const;
    void AddSqlObject(SqlObjectInfo object);

    std::vector<std::unique_ptr<CSchema>> m_vecTables;
    // The tables by number and by catalog and name (CatalogNameKey), so that
    // registering and finding a table takes the same time in any set.
    std::unordered_map<int, const CSchema*> m_mapTablesByNumber;
    std::unordered_map<std::string, const CSchema*> m_mapTablesByName;
    std::vector<IgnoredTableInfo> m_vecIgnoredTables;
    std::vector<FullTextCatalogInfo> m_vecFullTextCatalogs;
    std::vector<SqlObjectInfo> m_vecSqlObjects;
    bool m_bFTSEnabled = false;
    bool m_bFinished = false;
    int m_nLastIndexID = 0;
};

// Checks a set whose tables are complete: the references between its tables and
// objects, and every rule by which the database engine would refuse its T-SQL
// script (runtime/README.md lists them). Throws SchemaError naming the table, the
// object and the rule. FinishInit runs it; so does any tool that builds a set by
// other means.
void CheckSchemaRules(const CSchemaFull& schemaFull);

} // namespace VEDOV
