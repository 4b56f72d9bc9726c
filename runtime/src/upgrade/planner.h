// The upgrade planner's shared parts: one class whose work for each kind of
// change lives in a file of its own, and the helpers those files share.
// plan.cpp: allowances, steps, tables, ordering and the public entry points;
// plan_renames.cpp, plan_columns.cpp, plan_keys.cpp (keys, indexes, properties
// and options), plan_foreign_keys.cpp, plan_full_text.cpp, plan_code.cpp and
// plan_facts.cpp (the facts the script checks before it changes anything).
#pragma once
#include "model/internal.h"
#include "snapshot/named.h"
#include "sql/parts.h"
#include "sql/type.h"
#include "tablewright_runtime/upgrade.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace VEDOV
{
namespace planning
{

inline std::string Lower(std::string str)
{
    for (char& ch : str)
    {
        ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return str;
}

inline std::string Trim(const std::string& str)
{
    const std::size_t iFirst = str.find_first_not_of(" \t\r");
    if (iFirst == std::string::npos)
    {
        return "";
    }
    return str.substr(iFirst, str.find_last_not_of(" \t\r") - iFirst + 1);
}

// The planner edits what it finds: the same search as the snapshot's, on a
// vector it may change.
template <typename T>
T* FindNamed(std::vector<T>& vec, const std::string& strName)
{
    return const_cast<T*>(FindNamed(static_cast<const std::vector<T>&>(vec), strName));
}

inline bool BContainsName(const std::vector<std::string>& vecNames, const std::string& strName)
{
    return std::any_of(vecNames.begin(), vecNames.end(),
                       [&strName](const std::string& str) { return BEqualsNoCase(str, strName); });
}

inline void RenameIn(std::vector<std::string>& vecNames, const std::string& strOld,
                     const std::string& strNew)
{
    for (std::string& str : vecNames)
    {
        str = BEqualsNoCase(str, strOld) ? strNew : str;
    }
}

inline std::string TableKey(ESchemaCatalog eCatalog, const std::string& strTable)
{
    return std::to_string(eCatalog) + ":" + Lower(strTable);
}

// What happens to one table's columns, which decides what depends on them.
struct TableChange
{
    bool bNew = false;
    bool bDropped = false;
    bool bDropRefused = false; // a refusal says so already
    bool bRebuilt = false;
    std::set<std::string> setAltered;     // columns whose type or NULL changes (lower case)
    std::set<std::string> setGrowthOnly;  // altered by a variable length growth only
    std::set<std::string> setDropped;     // dropped columns
    std::set<std::string> setDropRefused; // columns whose drop a refusal reports
    bool bPrimaryKeyRecreated = false;
    bool bPrimaryKeyDropped = false;
    std::set<std::string> setIndexesDropped; // indexes dropped (and perhaps re-created)
};

// What one upgrade plan needs while it is made: the snapshots, the options and the
// changes found so far.
class Planner
{
public:
    Planner(const SchemaSnapshot& from, const SchemaSnapshot& to, const UpgradeOptions& options)
        : m_original(from), m_renamed(options.vecRenames.empty() ? SchemaSnapshot() : from),
          m_from(options.vecRenames.empty() ? from : m_renamed), m_to(to), m_options(options),
          m_vecUsed(options.vecAllowances.size(), false)
    {
        m_plan.bOnline = options.bOnline;
    }

    UpgradePlan Plan();

private:
    // ---------------------------------------- allowances (plan.cpp)

    const UpgradeAllowance* Allowance(const char* pchKind, const std::string& strTable,
                                      const std::string& strObject);

    void ReportUnusedAllowances();

    bool BAllowDestructive(const char* pchKind, ESchemaCatalog eCatalog,
                           const std::string& strTable, const std::string& strObject,
                           const std::string& strProblem, EUpgradeSource eSource, int nLine);

    void GuardEmptyTableSteps();

    // ---------------------------------------- steps (plan.cpp)

    static UpgradeStep Step(EUpgradeStep eKind, EUpgradeClass eClass, ESchemaCatalog eCatalog,
                            const std::string& strTable, const std::string& strObject,
                            const std::string& strReason);

    void Add(const UpgradeStep& step) { m_plan.vecSteps.push_back(step); }

    void Note(ESchemaCatalog eCatalog, const std::string& strTable, const std::string& strObject,
              const std::string& strReason, EUpgradeClass eClass = k_EUpgradeClassNoChange);

    TableChange& Change(ESchemaCatalog eCatalog, const std::string& strTable);

    const TableChange* FindChange(ESchemaCatalog eCatalog, const std::string& strTable) const;

    // ---------------------------------------- renames (plan_renames.cpp)

    void RenameError(const RenameDeclaration& rename, const std::string& strProblem);

    void ApplyRenames();

    void RenameTable(const RenameDeclaration& rename);

    void RenameColumn(const RenameDeclaration& rename);
    void RenameColumnUses(SnapshotTable& table, const std::string& strOld,
                          const std::string& strNew);

    void RenameIndex(const RenameDeclaration& rename);

    std::string OriginalTable(ESchemaCatalog eCatalog, const std::string& strTable) const;

    std::string OriginalColumn(ESchemaCatalog eCatalog, const std::string& strTable,
                               const std::string& strColumn) const;

    // ---------------------------------------- tables (plan.cpp)

    void PlanTables();

    // ---------------------------------------- columns (plan_columns.cpp)

    void PlanColumns(const SnapshotTable& from, const SnapshotTable& to);
    void PlanIdentityChanges(const SnapshotTable& from, const SnapshotTable& to,
                             TableChange& change);

    void AddRebuild(const SnapshotTable& from, const SnapshotTable& to);

    void AddColumn(const SnapshotTable& from, const SnapshotTable& to, std::size_t iColumn);

    void DropColumn(const SnapshotTable& from, const SnapshotTable& to, std::size_t iColumn,
                    TableChange& change);

    // A column change being planned: its types and what the plan makes of it.
    struct ColumnAlteration
    {
        SqlType typeBefore;
        SqlType typeAfter;
        ETypeChange eChange = k_ETypeChangeNone;
        std::string strWhere; // "table ...: column ..." for messages
        EUpgradeClass eClass = k_EUpgradeClassSafe;
        std::vector<std::string> vecReasons;
        EUpgradeGuard eGuard = k_EUpgradeGuardNone;
        std::string strGuardMessage;
    };

    void PlanColumnChange(const SnapshotTable& to, const SnapshotColumn& before,
                          const SnapshotColumn& after, TableChange& change);
    void NoteColumnChanges(const SnapshotTable& to, const SnapshotColumn& before,
                           const SnapshotColumn& after, ETypeChange eChange);
    bool BPlanTypeChange(const SnapshotTable& to, const SnapshotColumn& before,
                         const SnapshotColumn& after, ColumnAlteration& alteration);
    bool BPlanNullChange(const SnapshotTable& to, const SnapshotColumn& before,
                         const SnapshotColumn& after, ColumnAlteration& alteration);
    void AddAlterColumn(const SnapshotTable& to, const SnapshotColumn& before,
                        const SnapshotColumn& after, const ColumnAlteration& alteration,
                        TableChange& change);

    // ---------------------------------------- keys and indexes (plan_keys.cpp)

    static bool BDisturbed(const TableChange& change, const SnapshotIndex& index, bool bPrimaryKey);

    static std::string DisturbReason(const TableChange& change);

    bool BCoveredByColumnDrop(const TableChange& change, const SnapshotIndex& index) const;

    static bool BCoveredByRefusal(const TableChange& change,
                                  const std::vector<std::string>& vecColumns);

    std::vector<std::string> OnlineOption() const;

    void PlanPrimaryKey(const SnapshotTable& from, const SnapshotTable& to);
    bool BDropPrimaryKey(const SnapshotTable& to, TableChange& change, const SnapshotIndex& before,
                         const std::optional<SnapshotIndex>& after);

    static bool BOptionsOnly(const SnapshotIndex& before, const SnapshotIndex& after);

    void AddRebuildInPlace(const SnapshotTable& table, const SnapshotIndex& before,
                           const SnapshotIndex& index);

    void PlanIndexes(const SnapshotTable& from, const SnapshotTable& to);
    void PlanRemovedIndex(const SnapshotTable& to, TableChange& change, const SnapshotIndex& index);
    void PlanIndex(const SnapshotTable& to, TableChange& change, const SnapshotIndex* pBefore,
                   const SnapshotIndex& index);

    void PlanProperties(const SnapshotTable& from, const SnapshotTable& to);

    void PlanOptions(const SnapshotTable& from, const SnapshotTable& to);

    // ---------------------------------------- foreign keys (plan_foreign_keys.cpp)

    bool BForeignKeyDisturbed(ESchemaCatalog eCatalog, const std::string& strTable,
                              const SnapshotForeignKey& fk) const;

    void PlanForeignKeys();
    void PlanOldForeignKey(const SnapshotTable& from, const SnapshotTable& to,
                           const TableChange* pChange, const SnapshotForeignKey& fk);
    void PlanNewForeignKeys(const SnapshotTable& to);

    void AddForeignKey(const SnapshotTable& table, const SnapshotForeignKey& fk,
                       const std::string& strReason, EUpgradeClass eClass);

    // ---------------------------------------- full-text (plan_full_text.cpp)

    static std::vector<SnapshotFullTextCatalog> FullTextCatalogs(const SchemaSnapshot& snapshot);

    static std::optional<SnapshotFullTextIndex> FullTextIndex(const SchemaSnapshot& snapshot,
                                                              const SnapshotTable* pTable);

    void PlanFullText();
    static bool BFullTextDisturbed(const TableChange* pChange, const SnapshotFullTextIndex& index);
    void PlanFullTextIndexOf(const SnapshotTable& from);
    void PlanDroppedFullTextCatalogs(const std::vector<SnapshotFullTextCatalog>& vecBefore,
                                     const std::vector<SnapshotFullTextCatalog>& vecAfter);
    void PlanNewFullTextCatalogs(const std::vector<SnapshotFullTextCatalog>& vecBefore,
                                 const std::vector<SnapshotFullTextCatalog>& vecAfter);

    void AddFullTextIndex(const SnapshotTable& table, const SnapshotFullTextIndex& index,
                          const std::string& strReason, EUpgradeClass eClass);

    // ---------------------------------------- code objects (plan_code.cpp)

    static const SnapshotCode* FindCode(const SchemaSnapshot& snapshot, const SnapshotCode& code);

    void PlanCode();
    void PlanOldCode(const SnapshotCode& code, const std::set<int>& setTypeChanged);
    void PlanNewCode(const SnapshotCode& code, const std::set<int>& setTypeChanged);

    // ---------------------------------------- code that uses what goes (plan_code.cpp)

    static std::set<std::string> CodeWords(const std::string& strText);

    // A table or column that the upgrade drops or renames, and what happens to it.
    struct GoneName
    {
        ESchemaCatalog eCatalog;
        std::string strName;
        std::string strWhat; // "table \"Item\", which the upgrade drops"
    };

    std::vector<GoneName> GoneNames() const;

    void WarnAboutCodeUsingDroppedNames();

    // ---------------------------------------- the rest (plan.cpp)

    void PlanForeignObjects();

    void Order();

    void UseNamesBeforeRenames();
    void UseTableNameBeforeRenames(UpgradeStep& step) const;

    // ---------------------------------------- facts (plan_facts.cpp)

    using FactList = std::vector<std::pair<ESchemaCatalog, UpgradeFact>>;

    void AddFact(FactList& vecFacts, ESchemaCatalog eCatalog, UpgradeFact fact);

    static UpgradeFact Fact(UpgradeFact::EKind eKind, const std::string& strTable,
                            const std::string& strName, const std::string& strType, bool bPresent);

    void CollectFacts();
    void AddStepFacts(const UpgradeStep& step, FactList& to);
    void AddTableFacts(const UpgradeStep& step, FactList& to);
    void AddColumnFacts(const UpgradeStep& step, const std::string& strOriginal, FactList& to);
    void AddObjectFacts(const UpgradeStep& step, FactList& to);
    void AddDroppedFacts(FactList& to);
    void AddOppositeFactsBefore(const FactList& to);

    static std::unordered_set<std::string> ForeignKeyKeys(const SchemaSnapshot& snapshot);

    static bool BHoldsIn(const SchemaSnapshot& snapshot, const SnapshotTableIndex& tables,
                         ESchemaCatalog eCatalog, const UpgradeFact& fact);

    const SchemaSnapshot& m_original; // outlives the planner
    SchemaSnapshot m_renamed;         // a copy with the declared renames applied, if any
    const SchemaSnapshot& m_from;     // m_renamed, or m_original when nothing is renamed
    const SchemaSnapshot& m_to;
    SnapshotTableIndex m_originalTables;
    SnapshotTableIndex m_fromTables; // made when the renames are applied
    SnapshotTableIndex m_toTables;
    std::unordered_set<std::string> m_setFromFactKeys; // the facts in m_plan's lists
    std::unordered_set<std::string> m_setToFactKeys;
    const UpgradeOptions& m_options;
    std::vector<bool> m_vecUsed;
    UpgradePlan m_plan;
    std::map<std::string, TableChange> m_mapChanges;
    std::map<std::string, std::string> m_mapOriginalTable;
    std::map<std::string, std::string> m_mapOriginalColumn;
    std::map<std::string, std::string> m_mapOriginalIndex;
    std::set<int> m_setRenamedCatalogs;
    std::map<std::string, std::string> m_mapEmptyGuards; // table key -> the guard's message
};

} // namespace planning
} // namespace VEDOV
