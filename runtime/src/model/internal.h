// Helpers shared by the library's sources.
#pragma once

#include "tablewright_runtime/schema.h"
#include "tablewright_runtime/types.h"

#include <string>

namespace VEDOV
{

#if defined(__GNUC__) || defined(__clang__)
#define TWRT_PRINTF_FORMAT(format_index, first_arg)                                                \
    __attribute__((format(printf, format_index, first_arg)))
#else
#define TWRT_PRINTF_FORMAT(format_index, first_arg)
#endif

// Throws SchemaError with the formatted message.
[[noreturn]] void Fail(const char* pchFormat, ...) TWRT_PRINTF_FORMAT(1, 2);

// Equality ignoring ASCII letter case, the rule for every name lookup.
bool BEqualsNoCase(const std::string& strA, const std::string& strB);

// A name with its ASCII letters in lower case: names that BEqualsNoCase finds
// equal have one key, for lookups by hash.
std::string NameKey(const std::string& strName);

// The key of a name within a catalog.
std::string CatalogNameKey(ESchemaCatalog eCatalog, const std::string& strName);

// "trigger", "procedure" or "user-defined type", as messages name the kinds.
const char* PchObjectKind(ESqlObjectKind eKind);

enum ETypeClass
{
    k_ETypeClassScalar,     // integers, times, floating point: registered by AddIntField
    k_ETypeClassFixedBytes, // fixed-size strings and binaries
    k_ETypeClassVariable,   // a handle in the record, the value in the record's block
    k_ETypeClassRowVersion,
};

struct TypeTraits
{
    EType eType;
    const char* pchName;
    ETypeClass eClass;
    uint32 cubRequired; // the member's size; 0 where the registration gives it
    bool bInteger;      // may be an auto-increment column
    bool bMaxLength;    // the registration must give a positive maximum length
};

// The traits of a type; throws SchemaError for a value outside the enumeration.
const TypeTraits& TraitsOf(EType eType);

} // namespace VEDOV
