// Expand and contract: an upgrade split in two scripts around the deployment of
// the new servers. The expand script makes only the changes that the old servers
// do not notice (new objects, wider columns, changed indexes and code); the
// contract script makes the rest (drops, narrowing, NOT NULL, foreign keys that
// lose or change an action, table rebuilds) once the old servers are gone.
//
// Both are planned through an intermediate schema: the new schema with
// everything the contract phase takes away still in place. Each phase is then an
// ordinary plan, so a step that exists only because of another one (an index
// dropped and re-created around an altered column, a foreign key dropped for a
// key change) is planned with the change that causes it and lands in its phase.
#include "model/internal.h"
#include "snapshot/named.h"
#include "tablewright_runtime/upgrade.h"

#include <set>

namespace VEDOV
{

namespace
{

template <typename T>
bool BHasNamed(const std::vector<T>& vec, const std::string& strName)
{
    return FindNamed(vec, strName) != nullptr;
}

// Appends what the old list holds and the new one lacks, so that it stays.
template <typename T>
void KeepRemoved(const std::vector<T>& vecOld, std::vector<T>& vecNew)
{
    for (const T& element : vecOld)
    {
        if (!BHasNamed(vecNew, element.strName))
        {
            vecNew.push_back(element);
        }
    }
}

std::string ColumnKey(ESchemaCatalog eCatalog, const std::string& strTable,
                      const std::string& strColumn)
{
    std::string strKey = std::to_string(eCatalog) + ":" + strTable + "." + strColumn;
    for (char& ch : strKey)
    {
        ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return strKey;
}

// The columns whose change needs an allowance (narrowing, NOT NULL) and the
// tables that are rebuilt: these keep their old definition until the contract.
struct DestructiveChanges
{
    std::set<std::string> setColumns;
    std::set<std::string> setRebuiltTables;
};

DestructiveChanges FindDestructiveChanges(const UpgradePlan& whole)
{
    DestructiveChanges changes;
    for (const UpgradeStep& step : whole.vecSteps)
    {
        if (step.eKind == k_EUpgradeStepAlterColumn && step.eClass == k_EUpgradeClassAllowed)
        {
            changes.setColumns.insert(ColumnKey(step.eCatalog, step.strTable, step.strObject));
        }
        if (step.eKind == k_EUpgradeStepRebuildTable)
        {
            changes.setRebuiltTables.insert(ColumnKey(step.eCatalog, step.strTable, ""));
        }
    }
    return changes;
}

// A foreign key's action that the old servers rely on (a parent's delete that
// cascades or sets NULL) stays until the contract phase; a key that gains an
// action gains it in the expand phase.
void KeepOldAction(const std::string& strOld, std::string& strAction)
{
    if (strOld != "NO ACTION")
    {
        strAction = strOld;
    }
}

void KeepOldTableParts(const SnapshotTable& before, const DestructiveChanges& changes,
                       SnapshotTable& table)
{
    const bool bRebuilt =
        changes.setRebuiltTables.count(ColumnKey(table.eCatalog, table.strName, "")) != 0;
    for (SnapshotColumn& column : table.vecColumns)
    {
        for (const SnapshotColumn& old : before.vecColumns)
        {
            if (!BEqualsNoCase(old.strName, column.strName))
            {
                continue;
            }
            if (changes.setColumns.count(ColumnKey(table.eCatalog, table.strName, old.strName)))
            {
                column = old;
            }
            if (bRebuilt)
            {
                column.bIdentity = old.bIdentity;
            }
        }
    }
    KeepRemoved(before.vecColumns, table.vecColumns);
    if (!table.primaryKey && before.primaryKey)
    {
        table.primaryKey = before.primaryKey;
    }
    KeepRemoved(before.vecIndexes, table.vecIndexes);
    KeepRemoved(before.vecForeignKeys, table.vecForeignKeys);
    for (SnapshotForeignKey& fk : table.vecForeignKeys)
    {
        if (const SnapshotForeignKey* pOld = FindNamed(before.vecForeignKeys, fk.strName))
        {
            KeepOldAction(pOld->strOnDelete, fk.strOnDelete);
            KeepOldAction(pOld->strOnUpdate, fk.strOnUpdate);
        }
    }
    KeepRemoved(before.vecProperties, table.vecProperties);
    if (!table.fullTextIndex && before.fullTextIndex)
    {
        table.fullTextIndex = before.fullTextIndex;
    }
}

// The schema between the phases: the new one, with what the contract removes or
// narrows still as it was.
SchemaSnapshot ExpandedSchema(const SchemaSnapshot& from, const SchemaSnapshot& to,
                              const UpgradePlan& whole)
{
    const DestructiveChanges changes = FindDestructiveChanges(whole);
    SchemaSnapshot expanded = to;
    expanded.bFTSEnabled = from.bFTSEnabled || to.bFTSEnabled;
    for (const SnapshotTable& before : from.vecTables)
    {
        SnapshotTable* pTable = nullptr;
        for (SnapshotTable& table : expanded.vecTables)
        {
            if (table.eCatalog == before.eCatalog && BEqualsNoCase(table.strName, before.strName))
            {
                pTable = &table;
            }
        }
        if (pTable)
        {
            KeepOldTableParts(before, changes, *pTable);
        }
        else
        {
            expanded.vecTables.push_back(before);
        }
    }
    for (const SnapshotFullTextCatalog& catalog : from.vecFullTextCatalogs)
    {
        if (!BHasNamed(expanded.vecFullTextCatalogs, catalog.strName))
        {
            expanded.vecFullTextCatalogs.push_back(catalog);
            expanded.vecFullTextCatalogs.back().bDefault = false;
        }
    }
    for (const SnapshotCode& code : from.vecCode)
    {
        bool bPresent = false;
        for (const SnapshotCode& now : expanded.vecCode)
        {
            bPresent = bPresent || (now.eCatalog == code.eCatalog && now.eKind == code.eKind &&
                                    BEqualsNoCase(now.strName, code.strName));
        }
        if (!bPresent)
        {
            expanded.vecCode.push_back(code);
        }
    }
    return expanded;
}

bool BRenames(const UpgradePlan& whole)
{
    for (const UpgradeStep& step : whole.vecSteps)
    {
        if (step.eKind >= k_EUpgradeStepRenameTable && step.eKind <= k_EUpgradeStepRenameIndex)
        {
            return true;
        }
    }
    return false;
}

UpgradePlan Tagged(UpgradePlan plan, EUpgradePhase ePhase)
{
    plan.ePhase = ePhase;
    for (UpgradeStep& step : plan.vecSteps)
    {
        step.ePhase = ePhase;
    }
    return plan;
}

} // namespace

UpgradePlan PlanUpgradePhase(const SchemaSnapshot& from, const SchemaSnapshot& to,
                             const UpgradeOptions& options, EUpgradePhase ePhase)
{
    UpgradePlan whole = PlanUpgrade(from, to, options);
    if (ePhase == k_EUpgradePhaseWhole || !whole.BScriptable())
    {
        return whole;
    }
    if (BRenames(whole))
    {
        // The old servers use the old name and the new servers the new one; no
        // point between the phases serves both.
        UpgradePlan refused = whole;
        refused.vecSteps.clear();
        refused.vecErrors.push_back(
            {"a declared rename cannot be split into expand and contract phases (the old servers "
             "use the old name, the new servers the new one); upgrade without --phase, or add the "
             "new object in this release and drop the old one in a later one",
             k_EUpgradeSourceRenames, 0});
        return refused;
    }
    const SchemaSnapshot expanded = ExpandedSchema(from, to, whole);
    if (ePhase == k_EUpgradePhaseExpand)
    {
        UpgradeOptions additive;
        additive.bOnline = options.bOnline;
        return Tagged(PlanUpgrade(from, expanded, additive), ePhase);
    }
    return Tagged(PlanUpgrade(expanded, to, options), ePhase);
}

const char* PchUpgradePhaseName(EUpgradePhase ePhase)
{
    switch (ePhase)
    {
    case k_EUpgradePhaseExpand:
        return "expand";
    case k_EUpgradePhaseContract:
        return "contract";
    case k_EUpgradePhaseWhole:
        break;
    }
    return "whole";
}

} // namespace VEDOV
