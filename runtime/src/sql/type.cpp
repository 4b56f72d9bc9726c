// Column types as SQL facts: reading the type text, its canonical form and the
// kind of change between two types.
#include "sql/type.h"

#include <cctype>
#include <cstdlib>

namespace VEDOV
{

namespace
{

struct SqlTypeRow
{
    const char* pchBase;
    ETypeGroup eFamily;
    int nRank;
    bool bLength;
    bool bVariable;
    bool bUnicode;
    const char* pchSysName;
    int cbFixed; // max_length of a type without length
};

// Ranks within a family grow with the values a type holds; a string's rank says
// which character set it holds.
const SqlTypeRow k_rgSqlTypes[] = {
    {"BIT", k_ETypeGroupInteger, 0, false, false, false, "bit", 1},
    {"TINYINT", k_ETypeGroupInteger, 1, false, false, false, "tinyint", 1},
    {"SMALLINT", k_ETypeGroupInteger, 2, false, false, false, "smallint", 2},
    {"INT", k_ETypeGroupInteger, 3, false, false, false, "int", 4},
    {"BIGINT", k_ETypeGroupInteger, 4, false, false, false, "bigint", 8},
    {"REAL", k_ETypeGroupFloat, 0, false, false, false, "real", 4},
    {"FLOAT", k_ETypeGroupFloat, 1, false, false, false, "float", 8},
    {"CHAR", k_ETypeGroupString, 0, true, false, false, "char", 0},
    {"VARCHAR", k_ETypeGroupString, 0, true, true, false, "varchar", 0},
    {"NVARCHAR", k_ETypeGroupString, 1, true, true, true, "nvarchar", 0},
    {"BINARY", k_ETypeGroupBinary, 0, true, false, false, "binary", 0},
    {"VARBINARY", k_ETypeGroupBinary, 0, true, true, false, "varbinary", 0},
    {"ROWVERSION", k_ETypeGroupRowVersion, 0, false, false, false, "timestamp", 8},
    {"SQL_VARIANT", k_ETypeGroupVariant, 0, false, false, false, "sql_variant", 8016},
};

const SqlTypeRow* RowOf(const std::string& strBase)
{
    for (const SqlTypeRow& row : k_rgSqlTypes)
    {
        if (strBase == row.pchBase)
        {
            return &row;
        }
    }
    return nullptr;
}

std::string Upper(std::string str)
{
    for (char& ch : str)
    {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return str;
}

// The length in bytes or characters a value of the type may take; MAX is larger
// than any length.
long long Capacity(const SqlType& type)
{
    return type.bMax ? 1LL << 40 : type.cLength;
}

} // namespace

std::optional<SqlType> ParseSqlType(const std::string& strText)
{
    const std::string strUpper = Upper(strText);
    const std::size_t iParen = strUpper.find('(');
    const SqlTypeRow* pRow = RowOf(strUpper.substr(0, iParen));
    if (!pRow || pRow->bLength != (iParen != std::string::npos))
    {
        return std::nullopt;
    }
    SqlType type;
    type.strBase = pRow->pchBase;
    type.eFamily = pRow->eFamily;
    type.nRank = pRow->nRank;
    type.bLength = pRow->bLength;
    type.bVariable = pRow->bVariable;
    type.bUnicode = pRow->bUnicode;
    if (!pRow->bLength)
    {
        return type;
    }
    if (strUpper.back() != ')')
    {
        return std::nullopt;
    }
    const std::string strLength = strUpper.substr(iParen + 1, strUpper.size() - iParen - 2);
    if (strLength == "MAX" && pRow->bVariable)
    {
        type.bMax = true;
        return type;
    }
    const int cLimit = pRow->bUnicode ? 4000 : 8000;
    if (strLength.empty() || strLength.size() > 4 ||
        strLength.find_first_not_of("0123456789") != std::string::npos)
    {
        return std::nullopt;
    }
    type.cLength = std::atoi(strLength.c_str());
    if (type.cLength < 1 || type.cLength > cLimit)
    {
        return std::nullopt;
    }
    return type;
}

std::string SqlTypeText(const SqlType& type)
{
    if (!type.bLength)
    {
        return type.strBase;
    }
    return type.strBase + "(" + (type.bMax ? std::string("MAX") : std::to_string(type.cLength)) +
           ")";
}

ETypeChange ClassifyTypeChange(const SqlType& from, const SqlType& to)
{
    if (SqlTypeText(from) == SqlTypeText(to))
    {
        return k_ETypeChangeNone;
    }
    if (from.eFamily != to.eFamily || from.eFamily == k_ETypeGroupRowVersion ||
        from.eFamily == k_ETypeGroupVariant)
    {
        return k_ETypeChangeCross;
    }
    if (from.eFamily == k_ETypeGroupInteger || from.eFamily == k_ETypeGroupFloat)
    {
        return to.nRank > from.nRank ? k_ETypeChangeWiden : k_ETypeChangeNarrow;
    }
    // Strings and binaries: a variable type holds what a fixed one of the same
    // length holds (without its padding), not the other way round.
    const bool bWiderSet = to.nRank >= from.nRank;
    const bool bLonger = Capacity(to) >= Capacity(from);
    const bool bKeepsVariable = to.bVariable || !from.bVariable;
    return bWiderSet && bLonger && bKeepsVariable ? k_ETypeChangeWiden : k_ETypeChangeNarrow;
}

std::string ZeroLiteral(const SqlType& type)
{
    switch (type.eFamily)
    {
    case k_ETypeGroupInteger:
    case k_ETypeGroupFloat:
    case k_ETypeGroupVariant:
        return "0";
    case k_ETypeGroupString:
        return type.bUnicode ? "N''" : "''";
    case k_ETypeGroupBinary:
        return "0x";
    case k_ETypeGroupRowVersion:
        break;
    }
    return "";
}

std::string SysTypeName(const SqlType& type)
{
    return RowOf(type.strBase)->pchSysName;
}

int SysMaxLength(const SqlType& type)
{
    if (!type.bLength)
    {
        return RowOf(type.strBase)->cbFixed;
    }
    if (type.bMax)
    {
        return -1;
    }
    return type.bUnicode ? 2 * type.cLength : type.cLength;
}

} // namespace VEDOV
