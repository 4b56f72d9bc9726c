// A schema snapshot: everything of a schema set that reaches the database, as
// plain data and as a canonical text.
//
// The text is a JSON array with one object per line and keys in a fixed order, so
// that a code review can read a snapshot's diff. A build writes one next to its
// CREATE script and a release keeps it; the next release's upgrade is planned from
// it (see upgrade.h). The catalog query shipped with the library prints the same
// text from a live database.
#pragma once

#include "tablewright_runtime/schema.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VEDOV
{

// The version of the snapshot text that RenderSnapshot writes.
const int k_nSnapshotFormat = 1;

// LoadSnapshot's error: the message names the line and the problem.
class SnapshotError : public SchemaError
{
public:
    SnapshotError(int nLine, const std::string& strProblem);
    int Line() const { return m_nLine; }
    const std::string& Problem() const { return m_strProblem; }

private:
    int m_nLine;
    std::string m_strProblem;
};

// Every element remembers the line it was read from (0 when taken from a schema
// set); equality ignores it.
struct SnapshotColumn
{
    std::string strName;
    std::string strSqlType; // as the CREATE script writes it: INT, VARCHAR(64), NVARCHAR(MAX)
    bool bNullable = false;
    bool bIdentity = false;
    std::string strMemberType; // k_ETypeINT32 and so on; empty when read from a database
    std::string strStats;      // the statistics settings of a statistics column
    int nLine = 0;
    int cchDeclared = 0; // the registered maximum length of a (MAX) column, if any
};

// A primary key or an index.
struct SnapshotIndex
{
    std::string strName;
    bool bUnique = false;
    bool bClustered = false;
    int nFillFactor = 0;
    std::string strCompression = "NONE"; // NONE, ROW or PAGE
    std::vector<std::string> vecKeyColumns;
    std::vector<std::string> vecIncludedColumns;
    int nLine = 0;
};

struct SnapshotForeignKey
{
    std::string strName;
    std::string strColumn;
    std::string strReferencedTable;
    std::string strReferencedColumn;
    std::string strOnDelete = "NO ACTION"; // NO ACTION, CASCADE or SET NULL
    std::string strOnUpdate = "NO ACTION";
    int nLine = 0;
};

struct SnapshotFullTextIndex
{
    std::string strCatalog;
    std::vector<std::string> vecColumns;
    int nLine = 0;
};

struct SnapshotProperty
{
    std::string strName;
    int nLine = 0;
};

struct SnapshotTable
{
    ESchemaCatalog eCatalog = k_ESchemaCatalogMain;
    std::string strName;
    std::vector<SnapshotColumn> vecColumns;
    std::optional<SnapshotIndex> primaryKey;
    std::vector<SnapshotIndex> vecIndexes;
    std::vector<SnapshotForeignKey> vecForeignKeys;
    std::vector<SnapshotProperty> vecProperties;
    std::optional<SnapshotFullTextIndex> fullTextIndex;
    // Settings that never reach the database (reporting interval, wipe policy,
    // partitions and so on), by name.
    std::vector<std::pair<std::string, std::string>> vecOptions;
    int nLine = 0;
};

struct SnapshotFullTextCatalog
{
    ESchemaCatalog eCatalog = k_ESchemaCatalogMain;
    std::string strName;
    bool bDefault = false;
    int nLine = 0;
};

// A trigger, procedure or user-defined type with its text as the schema gave it.
struct SnapshotCode
{
    ESqlObjectKind eKind = k_ESqlObjectProcedure;
    ESchemaCatalog eCatalog = k_ESchemaCatalogMain;
    std::string strName;
    std::string strTable; // triggers only
    std::string strEvent; // triggers only: AFTER INSERT, INSTEAD OF DELETE, ...
    std::string strText;
    int nLine = 0;
};

// A table in IGNORE_TABLES, or, in a snapshot of a live database, an object that
// the schema does not own (a hand-made index, a system-named default, ...).
struct SnapshotForeignObject
{
    ESchemaCatalog eCatalog = k_ESchemaCatalogMain;
    std::string strTable;
    std::string strKind; // "table" for an ignored table; else index, default, constraint, ...
    std::string strName;
    int nLine = 0;
};

struct SchemaSnapshot
{
    int nFormat = k_nSnapshotFormat;
    bool bFTSEnabled = false;
    std::vector<SnapshotForeignObject> vecIgnoredTables;
    std::vector<SnapshotFullTextCatalog> vecFullTextCatalogs;
    std::vector<SnapshotTable> vecTables;
    std::vector<SnapshotCode> vecCode;
    std::vector<SnapshotForeignObject> vecUnowned;

    const SnapshotTable* FindTable(ESchemaCatalog eCatalog, const std::string& strName) const;
};

bool operator==(const SnapshotColumn& a, const SnapshotColumn& b);
bool operator==(const SnapshotIndex& a, const SnapshotIndex& b);
bool operator==(const SnapshotForeignKey& a, const SnapshotForeignKey& b);
bool operator==(const SnapshotFullTextIndex& a, const SnapshotFullTextIndex& b);
bool operator==(const SnapshotProperty& a, const SnapshotProperty& b);
bool operator==(const SnapshotTable& a, const SnapshotTable& b);
bool operator==(const SnapshotFullTextCatalog& a, const SnapshotFullTextCatalog& b);
bool operator==(const SnapshotCode& a, const SnapshotCode& b);
bool operator==(const SnapshotForeignObject& a, const SnapshotForeignObject& b);
bool operator==(const SchemaSnapshot& a, const SchemaSnapshot& b);
inline bool operator!=(const SchemaSnapshot& a, const SchemaSnapshot& b)
{
    return !(a == b);
}

// The snapshot of a finished schema set. Throws SchemaError if it is not finished.
SchemaSnapshot TakeSnapshot(const CSchemaFull& schemaFull);

// The canonical text. Throws SchemaError for a name or text that is not UTF-8.
std::string RenderSnapshot(const SchemaSnapshot& snapshot);
std::string RenderSnapshot(const CSchemaFull& schemaFull);

// RenderSnapshot's text handed to consume in pieces of some kilobytes, in order,
// for a reader that needs no copy of it whole (a fingerprint of a large snapshot).
void RenderSnapshotInPieces(const SchemaSnapshot& snapshot,
                            const std::function<void(std::string_view)>& consume);

// Reads a snapshot's text; throws SnapshotError for text it cannot read and for a
// snapshot that breaks the schema's rules (a name used twice, a key or reference
// to a column or table that does not exist, ...). A snapshot that a build wrote
// (every column with its member type) is registered and must also keep every
// rule that registration and CheckSchemaRules check.
SchemaSnapshot LoadSnapshot(const std::string& strText);

// LoadSnapshot in two parts, which a program may run apart, for instance the
// second on a thread of its own while the snapshot is used: ReadSnapshot reads
// the text and keeps the schema's rules; CheckSnapshotRegistration then registers
// a snapshot that a build wrote and keeps the rules of registration. Each throws
// SnapshotError as LoadSnapshot would.
SchemaSnapshot ReadSnapshot(const std::string& strText);
void CheckSnapshotRegistration(const SchemaSnapshot& snapshot);

// Registers the snapshot's schema in an empty set as generated code would (every
// column needs its member type), without FinishInit; CheckSchemaRules or
// FinishInit then checks it. Throws SchemaError where registration refuses it.
void RegisterSnapshot(const SchemaSnapshot& snapshot, CSchemaFull& schemaFull);

// The database of a catalog: its enumerator without k_ESchemaCatalog ("Main").
std::string CatalogDatabaseName(ESchemaCatalog eCatalog);

} // namespace VEDOV
