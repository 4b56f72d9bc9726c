// The column kinds: one row per kind holds every fact the compiler keeps about it,
// so adding a column type is one row here and one column-directive row.
#pragma once

// The value appears only inside the compiler and in its internal-error messages;
// 6 is not used.
enum EColumnKind
{
    k_EColumnScalar = 1,
    k_EColumnFixedString = 2,
    k_EColumnVarChar = 3,
    k_EColumnFixedBinary = 4,
    k_EColumnVarBinary = 5,
    k_EColumnStats = 7,
    k_EColumnText = 8,
    k_EColumnImage = 9,
    k_EColumnVariant = 10,
    k_EColumnNVarChar = 11,
};

// How the member of a column is declared in the record class.
enum class EMember
{
    Typed,         // "<member type> m_<field>;"
    Array,         // "<element type> m_<field>[<size>];"
    VariableField, // "<prefix><field class> m_<field>;"
};

struct ColumnKind
{
    EColumnKind eKind;
    EMember eMember;
    // The element type of an array member, or the field class (without the
    // namespace prefix) of a variable-length column; null for a typed member.
    const char* pszMemberType;
    // The type enumerator registered for the column in each kind of schema; null
    // where the column directive chooses it from the member type.
    const char* pszBorealType;
    const char* pszQVType;

    // A variable-length column is stored in a field class of its own.
    constexpr bool IsVariableLength() const { return eMember == EMember::VariableField; }
};

// The row of a kind, or null for a value that is no kind.
const ColumnKind* FindColumnKind(int eKind);

// The row of a kind that exists.
const ColumnKind& ColumnKindOf(int eKind);
