// Record base classes: the record image and the variable-length block.
#include "tablewright_runtime/records.h"
#include "model/internal.h"
#include "tablewright_runtime/schema.h"

#include <algorithm>
#include <cstdint>

namespace VEDOV
{

namespace
{

// Every record method that needs its table reaches it through this, so a record used before any
// set is active throws SchemaError instead of dereferencing null.
const CSchemaFull& ActiveSet()
{
    const CSchemaFull* pSchemaFull = CSchemaFull::PActive();
    if (!pSchemaFull)
    {
        Fail("a record was used before a schema set finished FinishInit");
    }
    return *pSchemaFull;
}

// The most bytes a value may take: the registered maximum length counts
// characters, two bytes each for national characters; 0 means no limit.
uint32 CubLimit(const FieldInfo& field)
{
    // For example, an NVarChar field of maximum length 50 allows 100 bytes, while a VarChar of
    // maximum length 50 allows 50.
    const uint32 cch = static_cast<uint32>(field.cchMaxLength);
    return field.eType == k_ETypeNVarChar ? 2 * cch : cch;
}

} // namespace

// Looks the table up by the number the record reports, so the layout comes from the set active at
// each call, not from the record itself.
const CSchema& CRecordBase::GetSchema() const
{
    const int iTable = GetITable();
    const CSchema* pSchema = ActiveSet().FindTable(iTable);
    if (!pSchema)
    {
        Fail("a record of table number %d was used, but the active schema set has no such table",
             iTable);
    }
    return *pSchema;
}

uint32 CRecordBase::CubRecordHeader() const
{
    // The image begins right after the header size returned here; CRecordVar returns
    // sizeof(CRecordVar) instead, which covers its block pointer and allocation size.
    return sizeof(CRecordBase);
}

uint8* CRecordBase::PubRecordFixed()
{
    return reinterpret_cast<uint8*>(this) + CubRecordHeader();
}

const uint8* CRecordBase::PubRecordFixed() const
{
    return reinterpret_cast<const uint8*>(this) + CubRecordHeader();
}

uint32 CRecordBase::CubRecordFixed() const
{
    return GetSchema().CubData();
}

CRecordBase& CRecordBase::operator=(const CRecordBase& that)
{
    if (this != &that)
    {
        // Records of different tables have different image sizes, so a copy across tables would
        // read or write past one of the images.
        if (GetITable() != that.GetITable())
        {
            Fail("a record of table \"%s\" cannot take the value of a record of table \"%s\"",
                 GetSchema().GetName().c_str(), that.GetSchema().GetName().c_str());
        }
        // Only the fixed image is copied, using this table's size; the header, and for CRecordVar
        // the block, are left to the caller.
        std::memcpy(PubRecordFixed(), that.PubRecordFixed(), CubRecordFixed());
    }
    return *this;
}

CRecordVar::~CRecordVar()
{
    ReleaseBlock();
}

uint32 CRecordVar::CubRecordHeader() const
{
    return sizeof(CRecordVar);
}

// Frees the owned block and zeroes the allocation size; the used size kept in the image's block
// information is not touched here.
void CRecordVar::ReleaseBlock()
{
    delete[] m_pubBlock;
    m_pubBlock = nullptr;
    m_cubBlockAlloc = 0;
}

const VarFieldBlockInfo_t& CRecordVar::BlockInfo() const
{
    const CSchema& schema = GetSchema();
    if (!schema.BHasVarFields())
    {
        Fail("table \"%s\" has no variable-length field, but its record derives from CRecordVar",
             schema.GetName().c_str());
    }
    // The block information is the last member of the record image.
    return *reinterpret_cast<const VarFieldBlockInfo_t*>(PubRecordFixed() + schema.CubData() -
                                                         sizeof(VarFieldBlockInfo_t));
}

VarFieldBlockInfo_t& CRecordVar::BlockInfo()
{
    return const_cast<VarFieldBlockInfo_t&>(static_cast<const CRecordVar*>(this)->BlockInfo());
}

void CRecordVar::DoInit()
{
    // Calling BlockInfo checks that the table has a variable-length field, throwing before the
    // block is released otherwise; the block information in the image is not reset here.
    BlockInfo();
    ReleaseBlock();
}

CRecordVar& CRecordVar::operator=(const CRecordVar& that)
{
    if (this != &that)
    {
        // Copy the other block first, so that a failure leaves this record as it was.
        const uint32 cubBlock = that.BlockInfo().m_cubBlock;
        uint8* pubBlock = cubBlock ? new uint8[cubBlock] : nullptr;
        if (cubBlock)
        {
            std::memcpy(pubBlock, that.m_pubBlock, cubBlock);
        }
        try
        {
            CRecordBase::operator=(that);
        }
        catch (...)
        {
            delete[] pubBlock;
            throw;
        }
        // The old block is freed only after the image copy succeeds; the new block is sized
        // exactly to the used bytes, and the copied image carries the same used size, so handles
        // and block agree.
        ReleaseBlock();
        m_pubBlock = pubBlock;
        m_cubBlockAlloc = cubBlock;
    }
    return *this;
}

// Identifies the handle by its address: it must lie inside this record's image at the offset of a
// variable-length field, which ties each handle to the record that contains it.
const FieldInfo& CRecordVar::FieldOf(const CVarFieldBase& field) const
{
    const CSchema& schema = GetSchema();
    const std::uintptr_t uField = reinterpret_cast<std::uintptr_t>(&field);
    const std::uintptr_t uImage = reinterpret_cast<std::uintptr_t>(PubRecordFixed());
    // Comparing integers rather than pointers keeps the test defined for a handle from another
    // object, which falls outside the range and fails.
    if (uField >= uImage && uField < uImage + schema.CubData())
    {
        const uint32 iOffset = static_cast<uint32>(uField - uImage);
        for (const FieldInfo& info : schema.GetFields())
        {
            if (info.iOffset == iOffset && TraitsOf(info.eType).eClass == k_ETypeClassVariable)
            {
                CheckHandle(schema, field);
                return info;
            }
        }
    }
    Fail("table \"%s\": the field handle is not a variable-length member of this record",
         schema.GetName().c_str());
}

void CRecordVar::CheckHandle(const CSchema& schema, const CVarFieldBase& field) const
{
    const uint32 cubBlock = BlockInfo().m_cubBlock;
    // A zero-length handle is not checked, since it references no bytes. The subtraction form
    // cannot overflow: with a 10-byte block, offset 8 and 4 bytes, 4 > 10 - 8 fails.
    if (field.m_cubData != 0 &&
        (field.m_iOffset > cubBlock || field.m_cubData > cubBlock - field.m_iOffset))
    {
        Fail("table \"%s\": a field handle points outside the record's block",
             schema.GetName().c_str());
    }
}

void CRecordVar::SetVarField(CVarFieldBase& field, const void* pvData, uint32 cubData)
{
    const FieldInfo& info = FieldOf(field);
    // For example, a VarChar field of maximum length 16 rejects 17 bytes; fields with no limit
    // accept any size up to the 4 GB check below.
    if (CubLimit(info) != 0 && cubData > CubLimit(info))
    {
        Fail("table \"%s\": %u bytes do not fit field \"%s\", which holds at most %u",
             GetSchema().GetName().c_str(), cubData, info.strFieldName.c_str(), CubLimit(info));
    }
    // A value no longer than the current one overwrites it in place; memmove allows pvData to
    // point into this same block, and any spare bytes after it stay in the block.
    if (cubData <= field.m_cubData)
    {
        // The value fits where the old one was.
        if (cubData)
        {
            std::memmove(m_pubBlock + field.m_iOffset, pvData, cubData);
        }
        field.m_cubData = cubData;
        return;
    }
    VarFieldBlockInfo_t& blockInfo = BlockInfo();
    const uint32 cubUsed = blockInfo.m_cubBlock;
    // Guards the sum cubUsed + cubData against wrapping past UINT32_MAX.
    if (cubData > UINT32_MAX - cubUsed)
    {
        Fail("table \"%s\": the variable-length block of a record outgrew 4 GB",
             GetSchema().GetName().c_str());
    }
    if (cubUsed + cubData > m_cubBlockAlloc)
    {
        // Grows to at least one and a half times the current allocation: with 100 allocated, 90
        // used and 20 new bytes, max(110, 150) gives 150. A first allocation from 0 gets exactly
        // what is needed.
        const uint32 cubAlloc = std::max(cubUsed + cubData, m_cubBlockAlloc / 2 * 3);
        uint8* pubBlock = new uint8[cubAlloc];
        if (cubUsed)
        {
            std::memcpy(pubBlock, m_pubBlock, cubUsed);
        }
        // The value may lie in the old block, which is released only after the copy.
        std::memcpy(pubBlock + cubUsed, pvData, cubData);
        delete[] m_pubBlock;
        m_pubBlock = pubBlock;
        m_cubBlockAlloc = cubAlloc;
    }
    else
    {
        // Space remains at the end, so the value is appended in place; memmove covers a source
        // that lies inside the block.
        std::memmove(m_pubBlock + cubUsed, pvData, cubData);
    }
    // A growing value is always appended; its old bytes stay in the block unused, so m_cubBlock
    // only grows until the block is released.
    field.m_iOffset = cubUsed;
    field.m_cubData = cubData;
    blockInfo.m_cubBlock = cubUsed + cubData;
}

const uint8* CRecordVar::PubVarField(const CVarFieldBase& field) const
{
    FieldOf(field);
    // FieldOf runs only for its checks; an empty value gives null rather than a pointer into the
    // block.
    return field.m_cubData ? m_pubBlock + field.m_iOffset : nullptr;
}

} // namespace VEDOV
