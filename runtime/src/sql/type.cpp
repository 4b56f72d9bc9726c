// Column types as SQL facts: reading the type text, its canonical form and the
// kind of change between two types.
#include "sql/type.h"

#include <string_view>

namespace VEDOV
{

namespace
{

// Whether text, in upper case (ASCII letters only), is pchUpper.
bool BEqualsUpper(std::string_view text, const char* pchUpper)
{
    std::size_t i = 0;
    for (; i < text.size(); ++i)
    {
        const char ch = text[i];
        const char chUpper = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        if (pchUpper[i] == '\0' || chUpper != pchUpper[i])
        {
            return false;
        }
    }
    return pchUpper[i] == '\0';
}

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

// The row of a base name written in any ASCII case.
const SqlTypeRow* RowOf(std::string_view base)
{
    for (const SqlTypeRow& row : k_rgSqlTypes)
    {
        if (BEqualsUpper(base, row.pchBase))
        {
            return &row;
        }
    }
    return nullptr;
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
    const std::string_view text(strText);
    const std::size_t iParen = text.find('(');
    const SqlTypeRow* pRow = RowOf(text.substr(0, iParen));
    if (!pRow || pRow->bLength != (iParen != std::string_view::npos))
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
    if (text.back() != ')')
    {
        return std::nullopt;
    }
    const std::string_view length = text.substr(iParen + 1, text.size() - iParen - 2);
    if (BEqualsUpper(length, "MAX") && pRow->bVariable)
    {
        type.bMax = true;
        return type;
    }
    const int cLimit = pRow->bUnicode ? 4000 : 8000;
    if (length.empty() || length.size() > 4 ||
        length.find_first_not_of("0123456789") != std::string_view::npos)
    {
        return std::nullopt;
    }
    type.cLength = 0;
    for (const char ch : length)
    {
        type.cLength = type.cLength * 10 + (ch - '0');
    }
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
