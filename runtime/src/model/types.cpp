// The value types of the schema model: their traits, names and catalogs, and the
// helpers every source shares.
#include "model/internal.h"
#include "tablewright_runtime/records.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace VEDOV
{

namespace
{

// Traits for each column type: its class, the bytes it takes in a record, and two flags.
// Fixed-byte types list 0 bytes, and variable types list the size of their field class. TraitsOf
// and PchTypeName search this table by eType, so the order of rows does not affect lookups.
const TypeTraits k_rgTypeTraits[] = {
    {k_ETypeBOOL, "k_ETypeBOOL", k_ETypeClassScalar, sizeof(bool), false, false},
    {k_ETypeINT8, "k_ETypeINT8", k_ETypeClassScalar, 1, true, false},
    {k_ETypeUINT8, "k_ETypeUINT8", k_ETypeClassScalar, 1, true, false},
    {k_ETypeINT16, "k_ETypeINT16", k_ETypeClassScalar, 2, true, false},
    {k_ETypeUINT16, "k_ETypeUINT16", k_ETypeClassScalar, 2, true, false},
    {k_ETypeINT32, "k_ETypeINT32", k_ETypeClassScalar, 4, true, false},
    {k_ETypeUINT32, "k_ETypeUINT32", k_ETypeClassScalar, 4, true, false},
    {k_ETypeINT64, "k_ETypeINT64", k_ETypeClassScalar, 8, true, false},
    {k_ETypeUINT64, "k_ETypeUINT64", k_ETypeClassScalar, 8, true, false},
    {k_ETypeRTime32, "k_ETypeRTime32", k_ETypeClassScalar, sizeof(RTime32), false, false},
    {k_ETypeFloat, "k_ETypeFloat", k_ETypeClassScalar, sizeof(float), false, false},
    {k_ETypeDouble, "k_ETypeDouble", k_ETypeClassScalar, sizeof(double), false, false},
    {k_ETypeBinary, "k_ETypeBinary", k_ETypeClassFixedBytes, 0, false, false},
    {k_ETypeString, "k_ETypeString", k_ETypeClassFixedBytes, 0, false, false},
    {k_ETypeVarBinary, "k_ETypeVarBinary", k_ETypeClassVariable, sizeof(CVarBinaryField), false,
     true},
    {k_ETypeVarChar, "k_ETypeVarChar", k_ETypeClassVariable, sizeof(CVarCharField), false, true},
    {k_ETypeNVarChar, "k_ETypeNVarChar", k_ETypeClassVariable, sizeof(CNVarCharField), false, true},
    {k_ETypeRowVersion, "k_ETypeRowVersion", k_ETypeClassRowVersion, 8, false, false},
    {k_ETypeText, "k_ETypeText", k_ETypeClassVariable, sizeof(CTextField), false, false},
    {k_ETypeImage, "k_ETypeImage", k_ETypeClassVariable, sizeof(CImageField), false, false},
    {k_ETypeVariant, "k_ETypeVariant", k_ETypeClassVariable, sizeof(CVariantField), false, false},
};

// Indexed by the catalog enum value. BIsValidCatalog bounds catalogs by this array's length, so a
// new catalog is valid only once it has an entry here.
const char* const k_rgpchCatalogNames[] = {
    "k_ESchemaCatalogMain", "k_ESchemaCatalogFTS",         "k_ESchemaCatalogKTR",
    "k_ESchemaCatalogQV",   "k_ESchemaCatalogWMB",         "k_ESchemaCatalogCollect",
    "k_ESchemaCatalogDLX",  "k_ESchemaCatalogPaymentData",
};

// Folds only the letters A to Z. Every other byte, including those of multi-byte UTF-8 characters,
// passes through unchanged, so all case-insensitive matching in this code is ASCII-only.
char AsciiLower(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The element count of a built-in array, known at compile time.
template <typename T, std::size_t N>
constexpr std::size_t CountOf(const T (&)[N])
{
    return N;
}

} // namespace

// Fail throws, so an unknown type never reaches the end of this function without a value.
const TypeTraits& TraitsOf(EType eType)
{
    for (const TypeTraits& traits : k_rgTypeTraits)
    {
        if (traits.eType == eType)
        {
            return traits;
        }
    }
    Fail("column type %d is not a known type", static_cast<int>(eType));
}

// Returns "?" instead of throwing for an unknown type, so it can be used while building messages
// and snapshot text.
const char* PchTypeName(EType eType)
{
    for (const TypeTraits& traits : k_rgTypeTraits)
    {
        if (traits.eType == eType)
        {
            return traits.pchName;
        }
    }
    return "?";
}

bool BIsValidCatalog(ESchemaCatalog eCatalog)
{
    // Negative values are rejected before the cast to size_t. Without that test they would become
    // huge values and still be caught, but only by accident.
    return eCatalog >= 0 && static_cast<std::size_t>(eCatalog) < CountOf(k_rgpchCatalogNames);
}

const char* PchCatalogName(ESchemaCatalog eCatalog)
{
    return BIsValidCatalog(eCatalog) ? k_rgpchCatalogNames[eCatalog] : "?";
}

// Formats in two passes: the first call measures the text and the second writes it. The va_copy is
// needed because the first vsnprintf consumes args. If measuring fails and returns a negative
// count, the buffer gets one byte and the message is empty. Example: "table %d" with 7 measures 7
// characters and allocates 8.
void Fail(const char* pchFormat, ...)
{
    va_list args;
    va_start(args, pchFormat);
    va_list argsCopy;
    va_copy(argsCopy, args);
    const int cch = std::vsnprintf(nullptr, 0, pchFormat, args);
    va_end(args);
    std::vector<char> rgch(static_cast<std::size_t>(cch > 0 ? cch : 0) + 1);
    std::vsnprintf(rgch.data(), rgch.size(), pchFormat, argsCopy);
    va_end(argsCopy);
    throw SchemaError(rgch.data());
}

// Strings of different length are never equal, so the length is compared first. After that, each
// byte is compared through AsciiLower.
bool BEqualsNoCase(const std::string& strA, const std::string& strB)
{
    if (strA.size() != strB.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < strA.size(); ++i)
    {
        if (AsciiLower(strA[i]) != AsciiLower(strB[i]))
        {
            return false;
        }
    }
    return true;
}

// Lowercases ASCII letters so that names differing only in case produce one map key.
std::string NameKey(const std::string& strName)
{
    std::string strKey = strName;
    for (char& ch : strKey)
    {
        ch = AsciiLower(ch);
    }
    return strKey;
}

// Prefixing the catalog number keeps the same name in different catalogs apart. For example,
// catalog 2 with "Orders" gives the key "2:orders".
std::string CatalogNameKey(ESchemaCatalog eCatalog, const std::string& strName)
{
    return std::to_string(static_cast<int>(eCatalog)) + ":" + NameKey(strName);
}

// Seconds from std::time, narrowed to RTime32.
RTime32 CRTime::RTime32TimeCur()
{
    return static_cast<RTime32>(std::time(nullptr));
}

// Prints the expression with its file and line, then aborts. It throws no exception, so no caller
// can catch an assertion failure.
void AssertFailed(const char* pchExpression, const char* pchFile, int nLine)
{
    std::fprintf(stderr, "%s(%d): Assert failed: %s\n", pchFile, nLine, pchExpression);
    std::abort();
}

} // namespace VEDOV
