// The schema set: its tables, the objects registered beside them, and the checks
// that close it.
#include "model/internal.h"
#include "tablewright_runtime/schema.h"

namespace VEDOV
{

namespace
{

// The schema set that most recently completed FinishInit, returned by PActive. The destructor
// clears it only when the set being destroyed is the one held here, so PActive yields null rather
// than a dangling pointer.
const CSchemaFull* s_pActive = nullptr;

// Turns a possibly null C string into a std::string, with null becoming empty. The empty-name
// checks below therefore reject null names as well.
std::string Str(const char* pch)
{
    return pch ? std::string(pch) : std::string();
}

// Rejects any catalog value that BIsValidCatalog does not accept. The message names the kind of
// object and its name, for example: table "Users": catalog 9 is not a known catalog.
void RequireCatalog(ESchemaCatalog eCatalog, const char* pchWhat, const std::string& strName)
{
    if (!BIsValidCatalog(eCatalog))
    {
        Fail("%s \"%s\": catalog %d is not a known catalog", pchWhat, strName.c_str(),
             static_cast<int>(eCatalog));
    }
}

} // namespace

// Clears the active pointer only when this set is the active one. Destroying some other set leaves
// the active set in place.
CSchemaFull::~CSchemaFull()
{
    if (s_pActive == this)
    {
        s_pActive = nullptr;
    }
}

const CSchemaFull* CSchemaFull::PActive()
{
    return s_pActive;
}

// Every mutator calls this first. Once FinishInit has set m_bFinished, any further change throws a
// SchemaError through Fail.
void CSchemaFull::RequireOpen() const
{
    if (m_bFinished)
    {
        Fail("the schema set was changed after FinishInit");
    }
}

// The checks run in a fixed order: still open, known catalog, non-empty name, table number unused
// in any catalog, and name unused within this catalog ignoring ASCII case. Nothing is stored until
// all of them pass, so a failed call leaves the set unchanged. For example, "Users" and "users" in
// one catalog collide, because CatalogNameKey lowercases both to the same key.
CSchema* CSchemaFull::AddNewTableRecordInfo(int iTable, ESchemaCatalog eCatalog,
                                            const char* pchName)
{
    RequireOpen();
    const std::string strName = Str(pchName);
    RequireCatalog(eCatalog, "table", strName);
    if (strName.empty())
    {
        Fail("table number %d has an empty name", iTable);
    }
    if (const CSchema* pOther = FindTable(iTable))
    {
        Fail("table \"%s\" reuses table number %d of table \"%s\"", strName.c_str(), iTable,
             pOther->GetName().c_str());
    }
    if (FindTable(eCatalog, strName))
    {
        Fail("table \"%s\" is registered twice in %s", strName.c_str(), PchCatalogName(eCatalog));
    }
    // The vector owns each table through a unique_ptr. Both maps hold plain pointers to the same
    // heap objects, and those pointers stay valid when the vector reallocates because the objects
    // themselves do not move.
    m_vecTables.push_back(std::unique_ptr<CSchema>(new CSchema(*this, iTable, eCatalog, strName)));
    const CSchema* pTable = m_vecTables.back().get();
    m_mapTablesByNumber.emplace(iTable, pTable);
    m_mapTablesByName.emplace(CatalogNameKey(eCatalog, strName), pTable);
    // Returns a non-const pointer so the caller can go on registering the table's fields, indexes
    // and options.
    return m_vecTables.back().get();
}

// Another name for AddNewTableRecordInfo, with the same checks and the same result.
CSchema* CSchemaFull::AddNewSchema(int iTable, ESchemaCatalog eCatalog, const char* pchName)
{
    return AddNewTableRecordInfo(iTable, eCatalog, pchName);
}

// Compares what was registered for a table with the compiled record class: field count, any
// announced count, and total record bytes. The table must belong to this set, and CalcOffsets must
// have run after its last field was added. m_bChecked is set only when all of these agree.
void CSchemaFull::CheckSchema(CSchema* pSchema, int cFields, std::size_t cubData)
{
    RequireOpen();
    if (!pSchema || &pSchema->m_schemaFull != this)
    {
        Fail("CheckSchema was given a table of another schema set");
    }
    CSchema& table = *pSchema;
    const char* pchTable = table.m_strName.c_str();
    if (!table.m_bOffsetsCurrent)
    {
        Fail("table \"%s\": CalcOffsets must follow the last field before CheckSchema", pchTable);
    }
    const int cRegistered = static_cast<int>(table.m_vecFields.size());
    if (cRegistered != cFields)
    {
        Fail("table \"%s\": %d fields are registered but the record class declares %d", pchTable,
             cRegistered, cFields);
    }
    // A negative m_cFieldsExpected means EnsureFieldCount announced nothing, so this check is
    // skipped.
    if (table.m_cFieldsExpected >= 0 && table.m_cFieldsExpected != cFields)
    {
        Fail("table \"%s\": EnsureFieldCount announced %d fields but the record class declares %d",
             pchTable, table.m_cFieldsExpected, cFields);
    }
    if (table.CubData() != cubData)
    {
        Fail("table \"%s\": the registered fields account for %u bytes of record data but the "
             "record class holds %u",
             pchTable, table.CubData(), static_cast<unsigned>(cubData));
    }
    table.m_bChecked = true;
}

// Ignored tables are not checked for duplicates, so registering the same name twice keeps both
// entries.
void CSchemaFull::AddIgnoreTable(ESchemaCatalog eCatalog, const char* pchName)
{
    RequireOpen();
    const std::string strName = Str(pchName);
    RequireCatalog(eCatalog, "ignored table", strName);
    if (strName.empty())
    {
        Fail("an ignored table has an empty name");
    }
    m_vecIgnoredTables.push_back({eCatalog, strName});
}

// A full-text catalog name must be unique within its eCatalog, ignoring ASCII case. Each eCatalog
// may also have at most one default; a second default fails and names the first.
void CSchemaFull::AddFullTextCatalog(ESchemaCatalog eCatalog, const char* pchName, bool bDefault)
{
    RequireOpen();
    const std::string strName = Str(pchName);
    RequireCatalog(eCatalog, "full-text catalog", strName);
    if (strName.empty())
    {
        Fail("a full-text catalog has an empty name");
    }
    if (FindFullTextCatalog(eCatalog, strName))
    {
        Fail("full-text catalog \"%s\" is registered twice in %s", strName.c_str(),
             PchCatalogName(eCatalog));
    }
    // The default check compares against catalogs already registered in the same eCatalog only, so
    // each eCatalog may have its own default.
    for (const FullTextCatalogInfo& other : m_vecFullTextCatalogs)
    {
        if (bDefault && other.bDefault && other.eCatalog == eCatalog)
        {
            Fail("full-text catalog \"%s\" is a second default in %s; \"%s\" is the first",
                 strName.c_str(), PchCatalogName(eCatalog), other.strName.c_str());
        }
    }
    m_vecFullTextCatalogs.push_back({eCatalog, strName, bDefault});
}

// Only sets a flag. It may be called any number of times before FinishInit, and the last call
// decides the value.
void CSchemaFull::EnableFTS(bool bEnable)
{
    RequireOpen();
    m_bFTSEnabled = bEnable;
}

// Shared by AddTrigger, AddProcedure and AddUDT. A duplicate is the same kind, the same catalog
// and a name equal ignoring ASCII case. A trigger and a procedure with the same name therefore
// pass this check.
void CSchemaFull::AddSqlObject(SqlObjectInfo object)
{
    RequireOpen();
    const char* pchKind = PchObjectKind(object.eKind);
    RequireCatalog(object.eCatalog, pchKind, object.strName);
    if (object.strName.empty())
    {
        Fail("a %s has an empty name", pchKind);
    }
    for (const SqlObjectInfo& other : m_vecSqlObjects)
    {
        if (other.eKind == object.eKind && other.eCatalog == object.eCatalog &&
            BEqualsNoCase(other.strName, object.strName))
        {
            Fail("%s \"%s\" is registered twice in %s", pchKind, object.strName.c_str(),
                 PchCatalogName(object.eCatalog));
        }
    }
    m_vecSqlObjects.push_back(std::move(object));
}

void CSchemaFull::AddTrigger(ESchemaCatalog eCatalog, const char* pchTable, const char* pchName,
                             ETriggerType eType, const char* pchText)
{
    // The range test takes k_ETriggerType_After_Insert and k_ETriggerType_InsteadOf_Delete as the
    // ends of a contiguous run of enum values.
    if (eType < k_ETriggerType_After_Insert || eType > k_ETriggerType_InsteadOf_Delete)
    {
        Fail("trigger \"%s\": trigger type %d is not a known type", Str(pchName).c_str(),
             static_cast<int>(eType));
    }
    AddSqlObject({k_ESqlObjectTrigger, eCatalog, Str(pchName), Str(pchTable), eType, Str(pchText)});
}

void CSchemaFull::AddProcedure(ESchemaCatalog eCatalog, const char* pchName, const char* pchText)
{
    // Procedures and user-defined types have no table. Their trigger type is filled with
    // k_ETriggerType_After_Insert, and TakeCode reads that field only for triggers.
    AddSqlObject({k_ESqlObjectProcedure, eCatalog, Str(pchName), std::string(),
                  k_ETriggerType_After_Insert, Str(pchText)});
}

void CSchemaFull::AddUDT(ESchemaCatalog eCatalog, const char* pchName, const char* pchText)
{
    AddSqlObject({k_ESqlObjectUDT, eCatalog, Str(pchName), std::string(),
                  k_ETriggerType_After_Insert, Str(pchText)});
}

// Every table must report BPrepared. The cross-table rules in CheckSchemaRules then run, and only
// after both pass is the set sealed and published. A FinishInit that throws therefore leaves the
// set open and leaves s_pActive unchanged.
void CSchemaFull::FinishInit()
{
    RequireOpen();
    for (const std::unique_ptr<CSchema>& pTable : m_vecTables)
    {
        if (!pTable->BPrepared())
        {
            Fail("table \"%s\" is incomplete: CheckSchema and PrepareForUse must run before "
                 "FinishInit",
                 pTable->GetName().c_str());
        }
    }
    CheckSchemaRules(*this);
    m_bFinished = true;
    s_pActive = this;
}

// Looks up a table by number across all catalogs, because table numbers are unique across the
// whole set. Returns null when no table has that number.
const CSchema* CSchemaFull::FindTable(int iTable) const
{
    const auto it = m_mapTablesByNumber.find(iTable);
    return it == m_mapTablesByNumber.end() ? nullptr : it->second;
}

// Looks up a table by name within one catalog. The name goes through CatalogNameKey, so case is
// ignored.
const CSchema* CSchemaFull::FindTable(ESchemaCatalog eCatalog, const std::string& strName) const
{
    const auto it = m_mapTablesByName.find(CatalogNameKey(eCatalog, strName));
    return it == m_mapTablesByName.end() ? nullptr : it->second;
}

// A linear search, matching names without regard to ASCII case. It backs the duplicate check in
// AddFullTextCatalog and the catalog-name lookup in TakeTable.
const FullTextCatalogInfo* CSchemaFull::FindFullTextCatalog(ESchemaCatalog eCatalog,
                                                            const std::string& strName) const
{
    for (const FullTextCatalogInfo& catalog : m_vecFullTextCatalogs)
    {
        if (catalog.eCatalog == eCatalog && BEqualsNoCase(catalog.strName, strName))
        {
            return &catalog;
        }
    }
    return nullptr;
}

// Gives the word used in error messages. Any value outside the three known kinds yields "?".
const char* PchObjectKind(ESqlObjectKind eKind)
{
    switch (eKind)
    {
    case k_ESqlObjectTrigger:
        return "trigger";
    case k_ESqlObjectProcedure:
        return "procedure";
    case k_ESqlObjectUDT:
        return "user-defined type";
    }
    return "?";
}

} // namespace VEDOV
