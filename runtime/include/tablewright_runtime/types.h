// Basic types, enumerators and helpers of the run-time schema library: the names
// that generated record classes, statistics structures and registration
// statements use besides the schema classes themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string.h> // generated constructors call memset unqualified

namespace VEDOV
{

typedef std::int8_t int8;
typedef std::uint8_t uint8;
typedef std::int16_t int16;
typedef std::uint16_t uint16;
typedef std::int32_t int32;
typedef std::uint32_t uint32;
typedef std::int64_t int64;
typedef std::uint64_t uint64;

typedef uint32 RTime32; // seconds since 1970-01-01 00:00 UTC
typedef uint64 GID_t;
typedef uint64 Salt_t;
typedef uint32 AppId_t;
typedef uint32 PackageId_t;
typedef uint64 UGCHandle_t;
typedef uint32 RollingCRC_t;
typedef uint32 CRC32_t;

const GID_t k_GIDNil = 0;

// The identity of the system that produced a statistics row. It is stored as an
// opaque binary column; its bytes have alignment 1 so that generated code may
// read its first four bytes through a pointer taken inside a packed record.
struct SysID_t
{
    uint8 m_rgubID[8];
};

#pragma pack(push, 1)
// The leading columns of every statistics structure, in its packed layout.
struct Stat_t
{
    RTime32 m_RTime32;
    GID_t m_GID;
};
#pragma pack(pop)

// Every registration or record operation that finds the schema inconsistent
// throws this, with a message naming the table and the problem.
class SchemaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Column types of the library's own family.
enum EType
{
    k_ETypeBOOL,
    k_ETypeINT8,
    k_ETypeUINT8,
    k_ETypeINT16,
    k_ETypeUINT16,
    k_ETypeINT32,
    k_ETypeUINT32,
    k_ETypeINT64,
    k_ETypeUINT64,
    k_ETypeRTime32,
    k_ETypeFloat,
    k_ETypeDouble,
    k_ETypeBinary,
    k_ETypeString,
    k_ETypeVarBinary,
    k_ETypeVarChar,
    k_ETypeNVarChar,
    k_ETypeRowVersion,
    k_ETypeText,
    k_ETypeImage,
    k_ETypeVariant,
};

// Column types of the QV family. The integer enumerators are named after the
// member type as the schema wrote it (an unsigned type loses its leading u), in
// the usual spelling and in upper case; each maps to one EType.
enum EQVSQLType
{
    k_EQVSQLType_bool,
    k_EQVSQLType_int8,
    k_EQVSQLType_int16,
    k_EQVSQLType_int32,
    k_EQVSQLType_int64,
    k_EQVSQLType_int,
    k_EQVSQLType_float,
    k_EQVSQLType_double,
    k_EQVSQLType_GID_t,
    k_EQVSQLType_Salt_t,
    k_EQVSQLType_AppId_t,
    k_EQVSQLType_PackageId_t,
    k_EQVSQLType_UGCHandle_t,
    k_EQVSQLType_RollingCRC_t,
    k_EQVSQLType_CRC32_t,
    k_EQVSQLType_BOOL,
    k_EQVSQLType_INT8,
    k_EQVSQLType_UINT8,
    k_EQVSQLType_INT16,
    k_EQVSQLType_UINT16,
    k_EQVSQLType_INT32,
    k_EQVSQLType_UINT32,
    k_EQVSQLType_INT64,
    k_EQVSQLType_UINT64,
    k_EQVSQLType_INT,
    k_EQVSQLType_RTIME32,
    k_EQVSQLType_FLOAT,
    k_EQVSQLType_DOUBLE,
    k_EQVSQLType_Binary,
    k_EQVSQLType_String,
    k_EQVSQLType_Blob,
    k_EQVSQLType_NString,
    k_EQVSQLType_Image,
};

// A catalog is one database.
enum ESchemaCatalog
{
    k_ESchemaCatalogMain,
    k_ESchemaCatalogFTS,
    k_ESchemaCatalogKTR,
    k_ESchemaCatalogQV,
    k_ESchemaCatalogWMB,
    k_ESchemaCatalogCollect,
    k_ESchemaCatalogDLX,
    k_ESchemaCatalogPaymentData,
};

enum ECompressionType
{
    k_ECompressionTypeNone,
    k_ECompressionTypeRow,
    k_ECompressionTypePage,
};

enum EForeignKeyAction
{
    k_EForeignKeyActionNoAction,
    k_EForeignKeyActionCascade,
    k_EForeignKeyActionSetNULL,
};

enum EWipePolicy
{
    k_EWipePolicyPreserveAlways,
    k_EWipePolicyPreserveForStress,
    k_EWipePolicyWipeForAllTests,
};

enum EPartitionInterval
{
    k_EPartitionIntervalNone,
    k_EPartitionIntervalMonthly,
    k_EPartitionIntervalWeekly,
    k_EPartitionIntervalDaily,
    k_EPartitionIntervalHourly,
    k_EPartitionIntervalMinutely_TEST,
};

enum EPartitionViewType
{
    k_EPartitionViewType_INCLUSIVE,
    k_EPartitionViewType_EXCLUSIVE,
};

enum ETriggerType
{
    k_ETriggerType_After_Insert,
    k_ETriggerType_After_Update,
    k_ETriggerType_After_Delete,
    k_ETriggerType_InsteadOf_Insert,
    k_ETriggerType_InsteadOf_Update,
    k_ETriggerType_InsteadOf_Delete,
};

// How the rows of a statistics column are combined into a reporting interval.
enum EStatsAggregation
{
    k_EAggrNone,
    k_EAggrSum,
    k_EAggrAvg,
    k_EAggrMin,
    k_EAggrMax,
    k_EAggrCount,
};

// How a statistics column accumulates between two reports.
enum EStatsAccumulation
{
    k_EAccumNone,
    k_EAccumSum,
    k_EAccumMax,
    k_EAccumMin,
    k_EAccumLast,
};

// How a statistics column's value is read from text.
enum EStatsParse
{
    k_EParseInt,
    k_EParseInt64,
    k_EParseFloat,
    k_EParseString,
};

// The names of the enumerators, as written in code; an out-of-range value gives
// "?".
const char* PchTypeName(EType eType);
const char* PchCatalogName(ESchemaCatalog eCatalog);
bool BIsValidCatalog(ESchemaCatalog eCatalog);

inline void Q_memset(void* pvDest, int nValue, std::size_t cub)
{
    std::memset(pvDest, nValue, cub);
}

inline void Q_memcpy(void* pvDest, const void* pvSource, std::size_t cub)
{
    std::memcpy(pvDest, pvSource, cub);
}

class CRTime
{
public:
    // The current time in seconds since 1970, as the 32-bit value records store.
    static RTime32 RTime32TimeCur();
};

// Reports a failed Assert on the standard error stream and aborts the process.
[[noreturn]] void AssertFailed(const char* pchExpression, const char* pchFile, int nLine);

} // namespace VEDOV

// Checks a condition in debug builds; release builds (NDEBUG) do not evaluate it.
#ifdef NDEBUG
#define Assert(expression) ((void)0)
#else
#define Assert(expression)                                                                         \
    ((expression) ? (void)0 : ::VEDOV::AssertFailed(#expression, __FILE__, __LINE__))
#endif
