// Record base classes and variable-length field handles.
//
// A generated record class derives from CRecordBase (only fixed-size columns) or
// CRecordVar (at least one variable-length column) and declares one member per
// column, packed. The bytes after the base class are the record's image: every
// column's member in registration order, and for CRecordVar records the
// m_VarFieldBlockInfo member last. A variable-length member is a fixed-size handle;
// the bytes it refers to live in a block that the CRecordVar base owns.
//
// The base classes learn the size of the image from the registration of the
// record's table in the active schema set (CSchemaFull::FinishInit), found by the
// record's GetITable(). Constructing or copying a record therefore needs the
// schema set to be initialized first.
#pragma once

#include "tablewright_runtime/types.h"

namespace VEDOV
{

class CSchema;
struct FieldInfo;

// The classes below are packed like the generated records that contain or derive
// from them, so that a record may sit at any address.
#pragma pack(push, 1)

// A handle to one variable-length value: its place in the record's block and its
// length. A zeroed handle is an empty value.
class CVarFieldBase
{
public:
    uint32 CubData() const { return m_cubData; }

private:
    friend class CRecordVar;
    uint32 m_iOffset;
    uint32 m_cubData;
};

class CVarCharField : public CVarFieldBase
{
};

class CNVarCharField : public CVarFieldBase
{
};

class CVarBinaryField : public CVarFieldBase
{
};

class CTextField : public CVarFieldBase
{
};

class CImageField : public CVarFieldBase
{
};

class CVariantField : public CVarFieldBase
{
};

// The last member of a CRecordVar record: the number of bytes in use in the
// record's variable-length block.
struct VarFieldBlockInfo_t
{
    uint32 m_cubBlock;
};

class CRecordBase
{
public:
    virtual ~CRecordBase() = default;
    virtual int GetITable() const = 0;

    // Copies the record image; both records must belong to the same table.
    CRecordBase& operator=(const CRecordBase& that);

    // The registration of this record's table in the active schema set.
    const CSchema& GetSchema() const;

    // The record image: the bytes after the base class.
    uint8* PubRecordFixed();
    const uint8* PubRecordFixed() const;
    uint32 CubRecordFixed() const;

protected:
    CRecordBase() = default;
    // Generated copy constructors default-construct the base and then assign.
    CRecordBase(const CRecordBase&) = delete;

private:
    virtual uint32 CubRecordHeader() const;
};

class CRecordVar : public CRecordBase
{
public:
    ~CRecordVar() override;

    // Copies the record image and the variable-length block.
    CRecordVar& operator=(const CRecordVar& that);

    // Empties the variable-length block. Generated constructors call it before
    // they zero the image, which empties every handle.
    void DoInit();

    // Stores a value in the block and points the handle at it. The handle must be
    // a variable-length member of this record, and the value must fit the
    // column's registered maximum length (bytes for binary columns, characters for
    // character columns).
    void SetVarField(CVarFieldBase& field, const void* pvData, uint32 cubData);
    // The value's bytes (nullptr for an empty value); CubData() on the handle
    // gives their number.
    const uint8* PubVarField(const CVarFieldBase& field) const;

protected:
    CRecordVar() = default;
    CRecordVar(const CRecordVar&) = delete;

private:
    uint32 CubRecordHeader() const override;
    const VarFieldBlockInfo_t& BlockInfo() const;
    VarFieldBlockInfo_t& BlockInfo();
    // The registration of a handle of this record; checks that the handle lies in
    // the block.
    const FieldInfo& FieldOf(const CVarFieldBase& field) const;
    void CheckHandle(const CSchema& schema, const CVarFieldBase& field) const;
    void ReleaseBlock();

    uint8* m_pubBlock = nullptr;
    uint32 m_cubBlockAlloc = 0;
};

#pragma pack(pop)

} // namespace VEDOV
