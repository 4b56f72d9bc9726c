// Upgrade planning: primary keys, indexes, table properties and table options.
#include "upgrade/planner.h"

namespace VEDOV
{
namespace planning
{

// True if the key or index cannot stay while its table's columns change.
bool Planner::BDisturbed(const TableChange& change, const SnapshotIndex& index, bool bPrimaryKey)
{
    // A rebuilt table disturbs every one of its keys and indexes.
    if (change.bRebuilt)
    {
        return true;
    }
    // A dropped column always disturbs. An altered column always disturbs a primary key, but
    // disturbs another index only if the column is not in setGrowthOnly. So one altered
    // growth-only column keeps a plain index but forces the primary key to be re-created.
    auto touches = [&change, bPrimaryKey](const std::string& strColumn)
    {
        const std::string strKey = Lower(strColumn);
        return change.setDropped.count(strKey) != 0 ||
               (change.setAltered.count(strKey) != 0 &&
                (bPrimaryKey || change.setGrowthOnly.count(strKey) == 0));
    };
    // Included columns count the same way key columns do.
    return std::any_of(index.vecKeyColumns.begin(), index.vecKeyColumns.end(), touches) ||
           std::any_of(index.vecIncludedColumns.begin(), index.vecIncludedColumns.end(), touches);
}

std::string Planner::DisturbReason(const TableChange& change)
{
    return change.bRebuilt ? "re-created after the table rebuild"
                           : "dropped while a column it holds changes, then re-created";
}

bool Planner::BCoveredByColumnDrop(const TableChange& change, const SnapshotIndex& index) const
{
    // Only key columns count here, not included ones.
    return std::any_of(index.vecKeyColumns.begin(), index.vecKeyColumns.end(),
                       [&change](const std::string& str)
                       { return change.setDropped.count(Lower(str)) != 0; });
}

// The refusal of a column's drop covers what goes with the column.
bool Planner::BCoveredByRefusal(const TableChange& change,
                                const std::vector<std::string>& vecColumns)
{
    return std::any_of(vecColumns.begin(), vecColumns.end(),
                       [&change](const std::string& str)
                       { return change.setDropRefused.count(Lower(str)) != 0; });
}

std::vector<std::string> Planner::OnlineOption() const
{
    // The list is empty when the online option is off.
    return m_options.bOnline ? std::vector<std::string>{"ONLINE = ON"} : std::vector<std::string>{};
}

void Planner::PlanPrimaryKey(const SnapshotTable& from, const SnapshotTable& to)
{
    // This is a writable reference to the table's change record; this method sets the primary-key
    // flags on it.
    TableChange& change = Change(to.eCatalog, to.strName);
    const std::optional<SnapshotIndex>& before = from.primaryKey;
    const std::optional<SnapshotIndex>& after = to.primaryKey;
    if (!before && !after)
    {
        return;
    }
    // Same key, not disturbed: it is kept with no step.
    if (before && after && *before == *after && !BDisturbed(change, *after, true))
    {
        return;
    }
    std::string strReason;
    EUpgradeClass eClass = k_EUpgradeClassRebuild;
    // If a key column's drop was refused, the removed key stays.
    if (before && !after && BCoveredByRefusal(change, before->vecKeyColumns))
    {
        return;
    }
    // A key whose fill factor or compression alone changes, and is otherwise undisturbed, is
    // rebuilt in place without being dropped.
    if (before && after && BOptionsOnly(*before, *after) && !BDisturbed(change, *after, true))
    {
        AddRebuildInPlace(to, *before, *after);
        return;
    }
    // A refused drop means the key is neither dropped nor created.
    if (before && !BDropPrimaryKey(to, change, *before, after))
    {
        return;
    }
    // A pure removal ends once the drop is done.
    if (!after)
    {
        return;
    }
    change.bPrimaryKeyRecreated = true;
    if (!before)
    {
        // A new key on an existing table must pass existing rows, hence the data-dependent class.
        eClass = k_EUpgradeClassDataDependent;
        strReason = "new primary key on existing rows; fails if they hold duplicates";
    }
    else
    {
        // An equal definition means the key is re-created only because its columns or table
        // change.
        strReason = *before == *after ? DisturbReason(change) : "the key changes";
    }
    UpgradeStep create = Step(k_EUpgradeStepCreatePrimaryKey, eClass, to.eCatalog, to.strName,
                              after->strName, strReason);
    create.index = *after;
    Add(create);
}

// Drops the old primary key unless its drop is refused (false).
bool Planner::BDropPrimaryKey(const SnapshotTable& to, TableChange& change,
                              const SnapshotIndex& before,
                              const std::optional<SnapshotIndex>& after)
{
    // Permission is asked only for a pure removal that no column drop explains; a key that changes
    // is dropped without asking.
    if (!after && !BCoveredByColumnDrop(change, before) &&
        !BAllowDestructive("drop-object", to.eCatalog, to.strName, before.strName,
                           "table " + Quoted(to.strName) + ": primary key " +
                               Quoted(before.strName) + " would be dropped",
                           k_EUpgradeSourceFrom, before.nLine))
    {
        return false;
    }
    // The key is marked dropped even for a rebuilt table, so the foreign-key and full-text checks
    // see it as gone.
    change.bPrimaryKeyDropped = true;
    // A rebuilt table gets no separate drop step.
    if (!change.bRebuilt)
    {
        UpgradeStep drop = Step(
            k_EUpgradeStepDropPrimaryKey, after ? k_EUpgradeClassRebuild : k_EUpgradeClassAllowed,
            to.eCatalog, to.strName, before.strName,
            after ? (before == *after ? DisturbReason(change)
                                      : "the key changes; dropped, then re-created")
                  : "primary key removed from the schema");
        drop.index = before;
        Add(drop);
    }
    return true;
}

// True if the key or index changes its fill factor or compression only, so
// that a rebuild in place gives it the new ones. A rebuild keeps the options
// it is not given and takes a fill factor from 1 to 100 only: a fill factor
// back to the default (0) needs the index built again.
bool Planner::BOptionsOnly(const SnapshotIndex& before, const SnapshotIndex& after)
{
    // The copy takes after's fill factor and compression; if it then equals after, those two
    // fields are the only differences.
    SnapshotIndex same = before;
    same.nFillFactor = after.nFillFactor;
    same.strCompression = after.strCompression;
    // A fill factor going from 90 to 0 fails both tests and needs a full re-create. A fill factor
    // going from 0 to 80 passes.
    return same == after && !(before == after) &&
           (after.nFillFactor > 0 || before.nFillFactor == 0);
}

// Rebuilt with its new options where it stands: the clustered key is not
// dropped, so the nonclustered indexes are not rebuilt and the foreign keys
// that reference it are not checked again.
void Planner::AddRebuildInPlace(const SnapshotTable& table, const SnapshotIndex& before,
                                const SnapshotIndex& index)
{
    // The step is a primary-key step when the index's name equals the table's primary-key name; a
    // table without a primary key compares against "".
    UpgradeStep step = Step(index.strName == (table.primaryKey ? table.primaryKey->strName : "")
                                ? k_EUpgradeStepCreatePrimaryKey
                                : k_EUpgradeStepCreateIndex,
                            k_EUpgradeClassRebuild, table.eCatalog, table.strName, index.strName,
                            "fill factor or compression changes; rebuilt in place");
    step.index = index;
    // rebuiltFrom keeps the old definition next to the new one.
    step.rebuiltFrom = before;
    Add(step);
}

void Planner::PlanIndexes(const SnapshotTable& from, const SnapshotTable& to)
{
    TableChange& change = Change(to.eCatalog, to.strName);
    // Indexes missing from the new table are handled first, then the new and changed ones.
    for (const SnapshotIndex& index : from.vecIndexes)
    {
        if (!FindNamed(to.vecIndexes, index.strName))
        {
            PlanRemovedIndex(to, change, index);
        }
    }
    for (const SnapshotIndex& index : to.vecIndexes)
    {
        PlanIndex(to, change, FindNamed(from.vecIndexes, index.strName), index);
    }
}

// An index the new table does not have: dropped, unless refused.
void Planner::PlanRemovedIndex(const SnapshotTable& to, TableChange& change,
                               const SnapshotIndex& index)
{
    const bool bCovered = BCoveredByColumnDrop(change, index);
    // An index with a key column whose drop was refused stays.
    if (BCoveredByRefusal(change, index.vecKeyColumns))
    {
        return;
    }
    if (!bCovered && !BAllowDestructive("drop-object", to.eCatalog, to.strName, index.strName,
                                        "table " + Quoted(to.strName) + ": index " +
                                            Quoted(index.strName) + " would be dropped",
                                        k_EUpgradeSourceFrom, index.nLine))
    {
        return;
    }
    // The index is recorded as dropped even under a rebuild, so BForeignKeyDisturbed can see it.
    change.setIndexesDropped.insert(Lower(index.strName));
    if (!change.bRebuilt)
    {
        UpgradeStep drop = Step(
            k_EUpgradeStepDropIndex, k_EUpgradeClassAllowed, to.eCatalog, to.strName, index.strName,
            bCovered ? "holds a dropped column" : "index removed from the schema");
        drop.index = index;
        Add(drop);
    }
}

// An index of the new table: kept, rebuilt in place, re-created or created.
void Planner::PlanIndex(const SnapshotTable& to, TableChange& change, const SnapshotIndex* pBefore,
                        const SnapshotIndex& index)
{
    const bool bDisturbed = pBefore && BDisturbed(change, *pBefore, false);
    if (pBefore && *pBefore == index && !bDisturbed)
    {
        return;
    }
    // A new index is classed safe, a changed one rebuild.
    EUpgradeClass eClass = pBefore ? k_EUpgradeClassRebuild : k_EUpgradeClassSafe;
    std::string strReason =
        pBefore ? (bDisturbed ? DisturbReason(change) : "the index changes; rebuilt") : "new index";
    // An index that becomes unique, whether it is new or was non-unique before, becomes data
    // dependent and gets the extra reason.
    if (index.bUnique && !(pBefore && pBefore->bUnique))
    {
        eClass = k_EUpgradeClassDataDependent;
        strReason += "; unique on existing rows, fails if they hold duplicates";
    }
    if (pBefore && !bDisturbed && BOptionsOnly(*pBefore, index))
    {
        AddRebuildInPlace(to, *pBefore, index);
        return;
    }
    // A changed but undisturbed index that keeps its clustered flag is created with bDropExisting
    // set, so it has no separate drop step. A disturbed index, or one whose clustered flag
    // changes, is dropped explicitly first.
    const bool bDropExisting = pBefore && !bDisturbed && pBefore->bClustered == index.bClustered;
    if (pBefore && !bDropExisting)
    {
        change.setIndexesDropped.insert(Lower(index.strName));
        if (!change.bRebuilt)
        {
            UpgradeStep drop = Step(k_EUpgradeStepDropIndex, k_EUpgradeClassRebuild, to.eCatalog,
                                    to.strName, pBefore->strName, strReason);
            drop.index = *pBefore;
            Add(drop);
        }
    }
    UpgradeStep create =
        Step(k_EUpgradeStepCreateIndex, eClass, to.eCatalog, to.strName, index.strName, strReason);
    create.index = index;
    create.bDropExisting = bDropExisting;
    Add(create);
}

void Planner::PlanProperties(const SnapshotTable& from, const SnapshotTable& to)
{
    const TableChange& change = Change(to.eCatalog, to.strName);
    for (const SnapshotProperty& property : to.vecProperties)
    {
        // On a rebuilt table every target property is added again; otherwise only properties that
        // are new by name are added.
        if (!change.bRebuilt && FindNamed(from.vecProperties, property.strName))
        {
            continue;
        }
        Add(Step(k_EUpgradeStepAddProperty, k_EUpgradeClassSafe, to.eCatalog, to.strName,
                 property.strName,
                 change.bRebuilt ? "re-added after the table rebuild" : "new table property"));
    }
    for (const SnapshotProperty& property : from.vecProperties)
    {
        // A drop is skipped when the property is kept, when its drop is refused, or when the table
        // is rebuilt.
        if (FindNamed(to.vecProperties, property.strName) ||
            !BAllowDestructive("drop-object", to.eCatalog, to.strName, property.strName,
                               "table " + Quoted(to.strName) + ": property " +
                                   Quoted(property.strName) + " would be dropped",
                               k_EUpgradeSourceFrom, property.nLine) ||
            change.bRebuilt)
        {
            continue;
        }
        Add(Step(k_EUpgradeStepDropProperty, k_EUpgradeClassAllowed, to.eCatalog, to.strName,
                 property.strName, "table property removed from the schema"));
    }
}

void Planner::PlanOptions(const SnapshotTable& from, const SnapshotTable& to)
{
    // For duplicate option names, the map keeps the first value.
    std::map<std::string, std::string> mapBefore(from.vecOptions.begin(), from.vecOptions.end());
    std::map<std::string, std::string> mapAfter(to.vecOptions.begin(), to.vecOptions.end());
    // The union of the names on both sides, sorted.
    std::set<std::string> setNames;
    for (const auto& option : mapBefore)
    {
        setNames.insert(option.first);
    }
    for (const auto& option : mapAfter)
    {
        setNames.insert(option.first);
    }
    for (const std::string& strName : setNames)
    {
        // operator[] yields "" for a name missing on one side. So X="1" before with no X after
        // gives a note from "1" to "". An option set to "" on one side and missing on the other
        // gives no note.
        if (mapBefore[strName] != mapAfter[strName])
        {
            // Option changes only produce notes; no step is added for them.
            Note(to.eCatalog, to.strName, strName,
                 "setting " + strName + " changes from \"" + mapBefore[strName] + "\" to \"" +
                     mapAfter[strName] + "\"; it never reaches the database");
        }
    }
}

} // namespace planning
} // namespace VEDOV
