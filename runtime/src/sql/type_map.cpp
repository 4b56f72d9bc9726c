// The SQL type of each column type of the schema model: one table, read by the
// CREATE script, the snapshot and the engine's rules.
#include "model/internal.h"
#include "sql/parts.h"
#include "tablewright_runtime/tsql.h"

namespace VEDOV
{

namespace
{

// Where the length in a column type comes from.
enum ESqlLength
{
    k_ESqlLengthNone,
    k_ESqlLengthFieldSize,
    k_ESqlLengthMaxLength, // beyond cchInlineMax the type is written with (MAX)
};

struct SqlTypeRow
{
    EType eType;
    const char* pchType;
    ESqlFamily eFamily;
    ESqlLength eLength;
    int cchInlineMax;
    uint32 cubValue; // bytes of a value of a type without a length; bytes per character
};

// Unsigned types (RTime32 too) get the smallest type that holds every value of
// their member; UINT64 has none and is stored as the 64 bits of a BIGINT.
const SqlTypeRow k_rgSqlTypes[] = {
    {k_ETypeBOOL, "BIT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 1},
    {k_ETypeINT8, "SMALLINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 2},
    {k_ETypeUINT8, "TINYINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 1},
    {k_ETypeINT16, "SMALLINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 2},
    {k_ETypeUINT16, "INT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 4},
    {k_ETypeINT32, "INT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 4},
    {k_ETypeUINT32, "BIGINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeINT64, "BIGINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeUINT64, "BIGINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeRTime32, "BIGINT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeFloat, "REAL", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 4},
    {k_ETypeDouble, "FLOAT", k_ESqlFamilyNumber, k_ESqlLengthNone, 0, 8},
    {k_ETypeBinary, "BINARY", k_ESqlFamilyBinary, k_ESqlLengthFieldSize, 0, 1},
    {k_ETypeString, "CHAR", k_ESqlFamilyCharacter, k_ESqlLengthFieldSize, 0, 1},
    {k_ETypeVarBinary, "VARBINARY", k_ESqlFamilyBinary, k_ESqlLengthMaxLength, 8000, 1},
    {k_ETypeVarChar, "VARCHAR", k_ESqlFamilyCharacter, k_ESqlLengthMaxLength, 8000, 1},
    {k_ETypeNVarChar, "NVARCHAR", k_ESqlFamilyCharacter, k_ESqlLengthMaxLength, 4000, 2},
    {k_ETypeRowVersion, "ROWVERSION", k_ESqlFamilyRowVersion, k_ESqlLengthNone, 0, 8},
    {k_ETypeText, "VARCHAR(MAX)", k_ESqlFamilyCharacter, k_ESqlLengthNone, 0, 0},
    {k_ETypeImage, "VARBINARY(MAX)", k_ESqlFamilyBinary, k_ESqlLengthNone, 0, 0},
    {k_ETypeVariant, "SQL_VARIANT", k_ESqlFamilyVariant, k_ESqlLengthNone, 0, 0},
};

// The largest value of an SQL_VARIANT.
const uint32 k_cubVariantMax = 8016;

const SqlTypeRow& SqlTypeRowOf(const FieldInfo& field)
{
    for (const SqlTypeRow& row : k_rgSqlTypes)
    {
        if (row.eType == field.eType)
        {
            return row;
        }
    }
    Fail("column \"%s\" has type %d, which has no SQL type", field.strColumnName.c_str(),
         static_cast<int>(field.eType));
}

} // namespace

SqlColumnType SqlColumnTypeOf(const FieldInfo& field)
{
    const SqlTypeRow& row = SqlTypeRowOf(field);
    SqlColumnType type;
    type.eFamily = row.eFamily;
    type.bBit = row.eType == k_ETypeBOOL;
    switch (row.eLength)
    {
    case k_ESqlLengthNone:
        type.strType = row.pchType;
        type.bFixed = row.cubValue > 0;
        type.cubFixed = row.cubValue;
        type.bLargeObject = row.eType == k_ETypeText || row.eType == k_ETypeImage;
        type.cubMax = row.eType == k_ETypeVariant ? k_cubVariantMax : row.cubValue;
        break;
    case k_ESqlLengthFieldSize:
        type.strType = std::string(row.pchType) + "(" + std::to_string(field.cubField) + ")";
        type.bFixed = true;
        type.cubFixed = field.cubField * row.cubValue;
        type.cubMax = type.cubFixed;
        break;
    case k_ESqlLengthMaxLength:
        type.bLargeObject = field.cchMaxLength > row.cchInlineMax;
        type.strType =
            std::string(row.pchType) + "(" +
            (type.bLargeObject ? std::string("MAX") : std::to_string(field.cchMaxLength)) + ")";
        type.cubMax =
            type.bLargeObject ? 0 : static_cast<uint32>(field.cchMaxLength) * row.cubValue;
        break;
    }
    return type;
}

std::string SqlTypeOf(const FieldInfo& field)
{
    return SqlColumnTypeOf(field).strType;
}

} // namespace VEDOV
