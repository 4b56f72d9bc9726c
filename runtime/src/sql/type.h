// Column types as SQL facts: the text a snapshot holds (INT, VARCHAR(64),
// NVARCHAR(MAX)), read into what the upgrade planner compares.
#pragma once

#include <optional>
#include <string>

namespace VEDOV
{

enum ETypeGroup
{
    k_ETypeGroupInteger, // BIT, TINYINT, SMALLINT, INT, BIGINT
    k_ETypeGroupFloat,   // REAL, FLOAT
    k_ETypeGroupString,  // CHAR, VARCHAR, NVARCHAR
    k_ETypeGroupBinary,  // BINARY, VARBINARY
    k_ETypeGroupRowVersion,
    k_ETypeGroupVariant,
};

struct SqlType
{
    std::string strBase; // upper case, without the length: VARCHAR
    ETypeGroup eFamily = k_ETypeGroupInteger;
    int nRank = 0;          // the order of a family's types by the values they hold
    bool bLength = false;   // written with a length
    bool bMax = false;      // (MAX)
    int cLength = 0;        // the length in characters or bytes, when not MAX
    bool bVariable = false; // VARCHAR, NVARCHAR, VARBINARY
    bool bUnicode = false;  // NVARCHAR
};

// The type of a snapshot's type text, or nothing for a text that is no type this
// library writes.
std::optional<SqlType> ParseSqlType(const std::string& strType);

// The type as the CREATE script writes it.
std::string SqlTypeText(const SqlType& type);

// How a column's values fare when its type changes from one to the other.
enum ETypeChange
{
    k_ETypeChangeNone,
    k_ETypeChangeWiden,  // every value fits
    k_ETypeChangeNarrow, // values may not fit
    k_ETypeChangeCross,  // another family, a row version or a variant
};

ETypeChange ClassifyTypeChange(const SqlType& from, const SqlType& to);

// The zero of the type, as a literal: what a newly constructed record holds.
std::string ZeroLiteral(const SqlType& type);

// The catalog view's view of the type: TYPE_NAME() and max_length in bytes.
std::string SysTypeName(const SqlType& type);
int SysMaxLength(const SqlType& type);

} // namespace VEDOV
