// Schema upgrade: the steps that take a database from one schema snapshot to the
// next without losing its data, and the T-SQL script that runs them.
//
// PlanUpgrade compares two snapshots by SQL facts and orders what changes by its
// dependencies; a step that may lose data is refused unless an allowance names
// it. RenderTSqlUpgrade writes the script of a plan without refusals;
// RenderUpgradePlan writes the plan for a reader.
#pragma once

#include "tablewright_runtime/snapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace VEDOV
{

// Permission for a step that may lose data: kind[:Table[.column]][:if-empty].
// The kinds are drop-object, drop-column, drop-table, narrow, not-null and
// rebuild-table; without a table the allowance covers every table. With if-empty
// the step runs only on an empty table, checked when the script runs.
struct UpgradeAllowance
{
    std::string strText; // as given, for messages
    std::string strKind;
    std::string strTable;
    std::string strObject;
    bool bIfEmpty = false;
};

// Reads an allowance; throws SchemaError naming the problem.
UpgradeAllowance ParseAllowance(const std::string& strText);

enum ERenameKind
{
    k_ERenameTable,
    k_ERenameColumn,
    k_ERenameIndex,
};

// A declared rename: "table Account -> Player", "column Player.Nick -> NickName",
// "index Player.NickIndex -> NameIndex". Columns and indexes name their table by
// its name after the table renames.
struct RenameDeclaration
{
    ERenameKind eKind = k_ERenameTable;
    std::string strTable; // columns and indexes
    std::string strOld;
    std::string strNew;
    int nLine = 0;
};

// Reads a renames file (one declaration a line, // comments, blank lines);
// throws SnapshotError with the line of a malformed declaration.
std::vector<RenameDeclaration> ParseRenames(const std::string& strText);

struct UpgradeOptions
{
    std::vector<UpgradeAllowance> vecAllowances;
    std::vector<RenameDeclaration> vecRenames;
    bool bOnline = false; // index builds with ONLINE = ON
};

enum EUpgradeClass
{
    k_EUpgradeClassSafe,
    k_EUpgradeClassRebuild,       // safe; rebuilds an index or key
    k_EUpgradeClassDataDependent, // may fail on the data (duplicates, orphans)
    k_EUpgradeClassAllowed,       // may lose data; an allowance names it
    k_EUpgradeClassNoChange,      // listed only: no database change
    k_EUpgradeClassReported,      // listed only: found, left as it is
};

// Step kinds in the order the script runs them (within a catalog).
enum EUpgradeStep
{
    k_EUpgradeStepGuard,
    k_EUpgradeStepDropFullTextIndex,
    k_EUpgradeStepDropFullTextCatalog,
    k_EUpgradeStepDropCode,
    k_EUpgradeStepDropForeignKey,
    k_EUpgradeStepDropIndex, // indexes and keys: clustered ones last
    k_EUpgradeStepDropPrimaryKey,
    k_EUpgradeStepRenameTable,
    k_EUpgradeStepRenameColumn,
    k_EUpgradeStepRenameIndex,
    k_EUpgradeStepDropType,
    k_EUpgradeStepCreateType,
    k_EUpgradeStepCreateTable,
    k_EUpgradeStepRebuildTable, // the four column steps run table by table
    k_EUpgradeStepAlterColumn,
    k_EUpgradeStepDropColumn,
    k_EUpgradeStepAddColumn,
    k_EUpgradeStepCreatePrimaryKey, // keys and indexes: clustered ones first
    k_EUpgradeStepCreateIndex,
    k_EUpgradeStepDropTable,
    k_EUpgradeStepAddForeignKey,
    k_EUpgradeStepAddProperty,
    k_EUpgradeStepDropProperty,
    k_EUpgradeStepCreateCode,
    k_EUpgradeStepCreateFullTextCatalog,
    k_EUpgradeStepSetDefaultFullTextCatalog,
    k_EUpgradeStepCreateFullTextIndex,
    k_EUpgradeStepNote, // no DDL
};

enum EUpgradeGuard
{
    k_EUpgradeGuardNone,
    k_EUpgradeGuardEmptyTable, // an if-empty allowance; also on the steps that lose data
    k_EUpgradeGuardFits,       // narrowing: every value fits the new type
    k_EUpgradeGuardNoNulls,    // NOT NULL: no row holds NULL
};

// Expand and contract: the whole upgrade in one script, or split around the
// deployment of the new servers. The expand phase holds what the old servers do
// not notice (new objects, wider or NULL-able columns, changed indexes, keys and
// code) and runs before the new servers are deployed; the contract phase holds
// the rest (drops, narrowing, NOT NULL, foreign keys that lose or change an
// action, table rebuilds) and runs after the old
// servers are gone. A step made only for another one is in that one's phase.
enum EUpgradePhase
{
    k_EUpgradePhaseWhole,
    k_EUpgradePhaseExpand,
    k_EUpgradePhaseContract,
};

struct UpgradeStep
{
    EUpgradeStep eKind = k_EUpgradeStepNote;
    EUpgradeClass eClass = k_EUpgradeClassSafe;
    EUpgradePhase ePhase = k_EUpgradePhaseWhole;
    ESchemaCatalog eCatalog = k_ESchemaCatalogMain;
    std::string strTable;  // the table's name when the step runs
    std::string strObject; // the column, index, key, property or object
    std::string strReason; // what changes, or which step this one makes room for
    // What the script needs, by kind.
    SnapshotTable table;     // CreateTable; RebuildTable: the columns it copies
    SnapshotColumn column;   // AddColumn, AlterColumn (the new column), guards
    SnapshotColumn previous; // AlterColumn, Fits guard: the column before
    SnapshotIndex index;     // primary keys and indexes
    bool bDropExisting = false;
    // Keys and indexes rebuilt in place, whose fill factor or compression changes:
    // the index before.
    std::optional<SnapshotIndex> rebuiltFrom;
    SnapshotForeignKey foreignKey;
    std::string strReferencedTable; // foreign keys: the referenced table's name
    SnapshotCode code;
    SnapshotFullTextCatalog fullTextCatalog;
    SnapshotFullTextIndex fullTextIndex;
    std::string strNewName; // renames
    EUpgradeGuard eGuard = k_EUpgradeGuardNone;
    std::string strGuardMessage;
};

// A condition the pre-flight check tests: an object present (with a column's SQL
// type) or absent.
struct UpgradeFact
{
    enum EKind
    {
        k_ETable,
        k_EColumn,
        k_EIndex,
        k_EObject,
        k_EProperty, // a table's extended property
        k_EFullTextCatalog,
    };
    EKind eKind = k_ETable;
    std::string strTable;
    std::string strName;
    std::string strSqlType; // columns that are present
    bool bPresent = true;
};

// The input that a message's line number belongs to.
enum EUpgradeSource
{
    k_EUpgradeSourceNone,
    k_EUpgradeSourceFrom,
    k_EUpgradeSourceTo,
    k_EUpgradeSourceRenames,
};

// A refusal or an error, with the line it concerns (0 if none).
struct UpgradeMessage
{
    std::string strText;
    EUpgradeSource eSource = k_EUpgradeSourceNone;
    int nLine = 0;
};

struct UpgradePlan
{
    std::vector<UpgradeStep> vecSteps; // in the order the script runs them
    std::vector<UpgradeMessage> vecRefusals;
    std::vector<UpgradeMessage> vecErrors; // allowances and renames that cannot apply
    // Procedures, triggers and types whose text mentions a table or column that
    // the upgrade drops or renames (found by a word search, not parsed).
    std::vector<UpgradeMessage> vecWarnings;
    // Per catalog: what the database holds before the upgrade where the upgrade
    // changes it (checked first; a database that differs is left as it is).
    std::vector<std::pair<ESchemaCatalog, UpgradeFact>> vecFromFacts;
    bool bOnline = false;
    EUpgradePhase ePhase = k_EUpgradePhaseWhole;
    // Identifies the to-schema; the script records it in each database it
    // upgrades, so that running it again finds the work done. Only this mark
    // makes the script skip a database.
    std::string strToIdentity;

    bool BScriptable() const { return vecRefusals.empty() && vecErrors.empty(); }
    // True if a step changes the database.
    bool BChangesDatabase() const;
};

UpgradePlan PlanUpgrade(const SchemaSnapshot& from, const SchemaSnapshot& to,
                        const UpgradeOptions& options);

// The plan of one phase (PlanUpgrade for k_EUpgradePhaseWhole). Refusals and
// errors are those of the whole upgrade; a declared rename cannot be split and
// is an error.
UpgradePlan PlanUpgradePhase(const SchemaSnapshot& from, const SchemaSnapshot& to,
                             const UpgradeOptions& options, EUpgradePhase ePhase);

// The script; throws SchemaError for a plan with refusals or errors.
std::string RenderTSqlUpgrade(const UpgradePlan& plan);

// Every step with its class and reason, then what was refused and why.
std::string RenderUpgradePlan(const UpgradePlan& plan);

// Drift: how a live database (its snapshot, from the catalog query) differs
// from the schema, one message per object, by the SQL each would be created
// with. A message's source is From for a line of live and To for a line of
// schema. Column order, C++ member types and options that never reach the
// database do not count.
std::vector<UpgradeMessage> FindDrift(const SchemaSnapshot& live, const SchemaSnapshot& schema);

const char* PchUpgradeClassName(EUpgradeClass eClass);
const char* PchUpgradePhaseName(EUpgradePhase ePhase);

} // namespace VEDOV
