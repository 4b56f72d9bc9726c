// Upgrade planning: foreign keys.
#include "upgrade/planner.h"

namespace VEDOV
{
namespace planning
{

// True if the key must be dropped while its own or its referenced column, or
// the key or index that backs the referenced column, changes.
bool Planner::BForeignKeyDisturbed(ESchemaCatalog eCatalog, const std::string& strTable,
                                   const SnapshotForeignKey& fk) const
{
    // Either change record may be null when the table has no recorded change.
    const TableChange* pOwn = FindChange(eCatalog, strTable);
    const TableChange* pReferenced = FindChange(eCatalog, fk.strReferencedTable);
    // On the key's own table, a rebuild or an altered or dropped referencing column disturbs the
    // key. Column names are looked up lowercased.
    if (pOwn && (pOwn->bRebuilt || pOwn->setAltered.count(Lower(fk.strColumn)) ||
                 pOwn->setDropped.count(Lower(fk.strColumn))))
    {
        return true;
    }
    // With no change to the referenced table, nothing on that side can disturb the key.
    if (!pReferenced)
    {
        return false;
    }
    if (pReferenced->bRebuilt || pReferenced->bDropped ||
        pReferenced->setAltered.count(Lower(fk.strReferencedColumn)) ||
        pReferenced->setDropped.count(Lower(fk.strReferencedColumn)))
    {
        return true;
    }
    // The referenced table as it was before the upgrade shows which primary key or index backed
    // the referenced column.
    const SnapshotTable* pTable = m_fromTables.Find(eCatalog, fk.strReferencedTable);
    if (!pTable)
    {
        return false;
    }
    // A dropped primary key disturbs only those keys whose referenced column is one of its key
    // columns.
    if (pReferenced->bPrimaryKeyDropped && pTable->primaryKey &&
        BContainsName(pTable->primaryKey->vecKeyColumns, fk.strReferencedColumn))
    {
        return true;
    }
    // The same holds for a dropped index holding the referenced column. This reads
    // setIndexesDropped and bPrimaryKeyDropped, so it depends on index and primary key planning
    // having filled them first.
    return std::any_of(pTable->vecIndexes.begin(), pTable->vecIndexes.end(),
                       [&](const SnapshotIndex& index)
                       {
                           return pReferenced->setIndexesDropped.count(Lower(index.strName)) &&
                                  BContainsName(index.vecKeyColumns, fk.strReferencedColumn);
                       });
}

void Planner::PlanForeignKeys()
{
    for (const SnapshotTable& from : m_from.vecTables)
    {
        // pTo is null when the table is missing from the target snapshot.
        const SnapshotTable* pTo = m_toTables.Find(from.eCatalog, from.strName);
        const TableChange* pChange = FindChange(from.eCatalog, from.strName);
        if (!pTo)
        {
            // Dropped first, so that the dropped tables can go in any order.
            for (const SnapshotForeignKey& fk : from.vecForeignKeys)
            {
                // Drop steps are added only when the change record marks the table dropped.
                // Otherwise the table's keys get no step at all.
                if (pChange && pChange->bDropped)
                {
                    UpgradeStep drop =
                        Step(k_EUpgradeStepDropForeignKey, k_EUpgradeClassAllowed, from.eCatalog,
                             from.strName, fk.strName, "its table is dropped");
                    drop.foreignKey = fk;
                    Add(drop);
                }
            }
            // Tables missing from the target get no further planning here. PlanNewForeignKeys
            // never sees them, since it walks m_to only.
            continue;
        }
        for (const SnapshotForeignKey& fk : from.vecForeignKeys)
        {
            PlanOldForeignKey(from, *pTo, pChange, fk);
        }
    }
    // New keys are planned only after every old key has been kept, dropped or re-added.
    for (const SnapshotTable& to : m_to.vecTables)
    {
        PlanNewForeignKeys(to);
    }
}

// An old foreign key of a table both snapshots hold: kept, dropped and re-added,
// or dropped.
void Planner::PlanOldForeignKey(const SnapshotTable& from, const SnapshotTable& to,
                                const TableChange* pChange, const SnapshotForeignKey& fk)
{
    const SnapshotForeignKey* pAfter = FindNamed(to.vecForeignKeys, fk.strName);
    const bool bDisturbed = BForeignKeyDisturbed(from.eCatalog, from.strName, fk);
    // A key with the same name, an equal definition and no disturbance is kept with no step.
    if (pAfter && *pAfter == fk && !bDisturbed)
    {
        return;
    }
    std::string strReason = pAfter ? (bDisturbed ? "dropped while a column or key it "
                                                   "uses changes, then re-added"
                                                 : "the foreign key changes; dropped, "
                                                   "then re-added")
                                   : "foreign key removed from the schema";
    // Dropping and re-adding a key counts as safe; removing it outright is of the allowed class.
    EUpgradeClass eClass = pAfter ? k_EUpgradeClassSafe : k_EUpgradeClassAllowed;
    const TableChange* pReferenced = FindChange(from.eCatalog, fk.strReferencedTable);
    if (!pAfter)
    {
        // bCovered means the removal follows from a drop already planned, either of the referenced
        // table or of one of the two columns.
        const bool bCovered =
            (pReferenced && pReferenced->bDropped) ||
            (pChange && pChange->setDropped.count(Lower(fk.strColumn))) ||
            (pReferenced && pReferenced->setDropped.count(Lower(fk.strReferencedColumn)));
        // If the referenced table's drop, or a drop of either column, was refused, the key stays
        // and no step is added.
        if ((pReferenced && (pReferenced->bDropRefused ||
                             BCoveredByRefusal(*pReferenced, {fk.strReferencedColumn}))) ||
            (pChange && BCoveredByRefusal(*pChange, {fk.strColumn})))
        {
            return;
        }
        if (bCovered)
        {
            // A covered removal needs no separate permission; only its reason changes.
            strReason = "uses a dropped table or column";
        }
        else if (!BAllowDestructive("drop-object", from.eCatalog, from.strName, fk.strName,
                                    "table " + Quoted(from.strName) + ": foreign key " +
                                        Quoted(fk.strName) + " would be dropped",
                                    k_EUpgradeSourceFrom, fk.nLine))
        {
            return;
        }
    }
    // This one drop serves all three cases: removal, a changed key, and a disturbed key.
    UpgradeStep drop = Step(k_EUpgradeStepDropForeignKey, eClass, from.eCatalog, from.strName,
                            fk.strName, strReason);
    drop.foreignKey = fk;
    Add(drop);
    // The key is re-added with its target definition, classed safe.
    if (pAfter)
    {
        AddForeignKey(to, *pAfter, strReason, k_EUpgradeClassSafe);
    }
}

// The foreign keys a table gains.
void Planner::PlanNewForeignKeys(const SnapshotTable& to)
{
    const SnapshotTable* pFrom = m_fromTables.Find(to.eCatalog, to.strName);
    for (const SnapshotForeignKey& fk : to.vecForeignKeys)
    {
        // Keys already present by name on an existing table were handled by PlanOldForeignKey.
        if (pFrom && FindNamed(pFrom->vecForeignKeys, fk.strName))
        {
            continue;
        }
        if (!pFrom)
        {
            AddForeignKey(to, fk, "new table's foreign key", k_EUpgradeClassSafe);
        }
        else
        {
            // On an existing table the key is checked against rows that are already there, hence
            // the data-dependent class.
            AddForeignKey(to, fk,
                          "new foreign key on existing rows (WITH CHECK); fails if a row "
                          "references nothing",
                          k_EUpgradeClassDataDependent);
        }
    }
}

void Planner::AddForeignKey(const SnapshotTable& table, const SnapshotForeignKey& fk,
                            const std::string& strReason, EUpgradeClass eClass)
{
    UpgradeStep step = Step(k_EUpgradeStepAddForeignKey, eClass, table.eCatalog, table.strName,
                            fk.strName, strReason);
    step.foreignKey = fk;
    const SnapshotTable* pReferenced = m_toTables.Find(table.eCatalog, fk.strReferencedTable);
    // The referenced name is taken as the target snapshot stores it. If the target has no such
    // table, the key's own text is used.
    step.strReferencedTable = pReferenced ? pReferenced->strName : fk.strReferencedTable;
    Add(step);
}

} // namespace planning
} // namespace VEDOV
