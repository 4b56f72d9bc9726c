/*
 * Describes each column kind in one constant table and indexes it by kind number at compile time,
 * so FindColumnKind answers with one bounds check and one array read. LargestKind sizes the index,
 * and RowsByKind fills it from the table.
 */
#include "tables/column_kinds.h"

namespace
{

// clang-format off
constexpr ColumnKind k_rgColumnKinds[] = {
    // kind                 member                  member type         Boreal type          QV type
    {k_EColumnScalar,       EMember::Typed,         nullptr,            nullptr,             nullptr},
    {k_EColumnFixedString,  EMember::Array,         "char",             "k_ETypeString",     "k_ETypeString"},
    {k_EColumnVarChar,      EMember::VariableField, "CVarCharField",    "k_ETypeVarChar",    "k_EQVSQLType_String"},
    {k_EColumnFixedBinary,  EMember::Array,         "uint8",            "k_ETypeBinary",     "k_ETypeBinary"},
    {k_EColumnVarBinary,    EMember::VariableField, "CVarBinaryField",  "k_ETypeVarBinary",  "k_EQVSQLType_Blob"},
    {k_EColumnStats,        EMember::Typed,         nullptr,            nullptr,             nullptr},
    {k_EColumnText,         EMember::VariableField, "CTextField",       "k_ETypeText",       "k_ETypeText"},
    {k_EColumnImage,        EMember::VariableField, "CImageField",      "k_ETypeImage",      "k_EQVSQLType_Image"},
    {k_EColumnVariant,      EMember::VariableField, "CVariantField",    "k_ETypeVariant",    "k_ETypeVariant"},
    {k_EColumnNVarChar,     EMember::VariableField, "CNVarCharField",   "k_ETypeNVarChar",   "k_EQVSQLType_NString"},
};
// clang-format on

constexpr int LargestKind()
{
    // Scans every row rather than taking the last one, so rows may appear in any order; with these
    // rows the largest kind is 11, which gives an index of 12 entries.
    int eMax = 0;
    for (const ColumnKind& kind : k_rgColumnKinds)
        eMax = kind.eKind > eMax ? kind.eKind : eMax;
    return eMax;
}

constexpr int k_eColumnKindMax = LargestKind();

// The rows by kind, so a column finds its row in one step.
struct RowsByKind
{
    const ColumnKind* rgpKinds[k_eColumnKindMax + 1] = {};
    constexpr RowsByKind()
    {
        // Slots with no row, such as 0 and 6, stay null.
        for (const ColumnKind& kind : k_rgColumnKinds)
            rgpKinds[kind.eKind] = &kind;
    }
};
constexpr RowsByKind k_rowsByKind;

} // namespace

const ColumnKind* FindColumnKind(int eKind)
{
    // Values below zero or above the largest kind return null without indexing; 6 is in range but
    // its slot holds null.
    return eKind >= 0 && eKind <= k_eColumnKindMax ? k_rowsByKind.rgpKinds[eKind] : nullptr;
}

const ColumnKind& ColumnKindOf(int eKind)
{
    // The caller must pass a kind that has a row, since the result of FindColumnKind is
    // dereferenced directly.
    return *FindColumnKind(eKind);
}
