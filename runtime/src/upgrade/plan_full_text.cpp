// Upgrade planning: full-text catalogs and indexes.
#include "upgrade/planner.h"

namespace VEDOV
{
namespace planning
{

// The full-text objects that reach the database: none while EnableFTS is off.
std::vector<SnapshotFullTextCatalog> Planner::FullTextCatalogs(const SchemaSnapshot& snapshot)
{
    // A snapshot with FTS off lists no catalogs. Switching FTS off therefore makes every old
    // catalog a drop candidate, and switching it on makes every catalog new.
    return snapshot.bFTSEnabled ? snapshot.vecFullTextCatalogs
                                : std::vector<SnapshotFullTextCatalog>{};
}

std::optional<SnapshotFullTextIndex> Planner::FullTextIndex(const SchemaSnapshot& snapshot,
                                                            const SnapshotTable* pTable)
{
    // A null table, or FTS being off, gives no index.
    return snapshot.bFTSEnabled && pTable ? pTable->fullTextIndex
                                          : std::optional<SnapshotFullTextIndex>{};
}

void Planner::PlanFullText()
{
    const std::vector<SnapshotFullTextCatalog> vecBefore = FullTextCatalogs(m_from);
    const std::vector<SnapshotFullTextCatalog> vecAfter = FullTextCatalogs(m_to);
    // The switch itself only adds a note. Its effect comes from the empty lists and missing
    // indexes described above.
    if (m_from.bFTSEnabled != m_to.bFTSEnabled)
    {
        Note(k_ESchemaCatalogMain, "", "EnableFTS",
             std::string("full-text search is switched ") + (m_to.bFTSEnabled ? "on" : "off"));
    }
    for (const SnapshotTable& from : m_from.vecTables)
    {
        PlanFullTextIndexOf(from);
    }
    for (const SnapshotTable& to : m_to.vecTables)
    {
        const SnapshotTable* pFrom = m_fromTables.Find(to.eCatalog, to.strName);
        const std::optional<SnapshotFullTextIndex> after = FullTextIndex(m_to, &to);
        // Only indexes that were absent before are created here; changed indexes are re-created in
        // PlanFullTextIndexOf. A new table has a null pFrom and so counts as having had no index.
        if (after && !FullTextIndex(m_from, pFrom))
        {
            AddFullTextIndex(to, *after, "new full-text index", k_EUpgradeClassSafe);
        }
    }
    // Catalog drops are planned before catalog creations, and both come after all index steps.
    PlanDroppedFullTextCatalogs(vecBefore, vecAfter);
    PlanNewFullTextCatalogs(vecBefore, vecAfter);
}

// True if the index must be re-created because its table is rebuilt, its key
// dropped or one of its columns altered or dropped.
bool Planner::BFullTextDisturbed(const TableChange* pChange, const SnapshotFullTextIndex& index)
{
    // A null change means the index is not disturbed. Unlike BDisturbed, any altered column counts
    // here, even one whose change is growth only.
    return pChange && (pChange->bRebuilt || pChange->bPrimaryKeyDropped ||
                       std::any_of(index.vecColumns.begin(), index.vecColumns.end(),
                                   [pChange](const std::string& str) {
                                       return pChange->setAltered.count(Lower(str)) ||
                                              pChange->setDropped.count(Lower(str));
                                   }));
}

// The full-text index of an old table: kept, re-created or dropped.
void Planner::PlanFullTextIndexOf(const SnapshotTable& from)
{
    // pTo is null when the table is dropped, and after is then empty.
    const SnapshotTable* pTo = m_toTables.Find(from.eCatalog, from.strName);
    const std::optional<SnapshotFullTextIndex> before = FullTextIndex(m_from, &from);
    const std::optional<SnapshotFullTextIndex> after = FullTextIndex(m_to, pTo);
    if (!before)
    {
        return;
    }
    const TableChange* pChange = FindChange(from.eCatalog, from.strName);
    if (after && *after == *before && !BFullTextDisturbed(pChange, *before))
    {
        return;
    }
    std::string strReason = after ? "its table, key or columns change; re-created after "
                                    "the transaction"
                                  : "full-text index removed from the schema";
    if (!after)
    {
        // A refused table drop keeps the table, and so its index too.
        if (pChange && pChange->bDropRefused)
        {
            return;
        }
        // When the table is dropped, its index goes with it and no separate permission is asked.
        if (pChange && pChange->bDropped)
        {
            strReason = "its table is dropped";
        }
        else if (!BAllowDestructive("drop-object", from.eCatalog, from.strName, "fulltext",
                                    "table " + Quoted(from.strName) +
                                        ": the full-text index would be dropped",
                                    k_EUpgradeSourceFrom, before->nLine))
        {
            return;
        }
    }
    // An index that is re-created is dropped with the rebuild class; one that is removed is
    // dropped with the allowed class.
    UpgradeStep drop = Step(k_EUpgradeStepDropFullTextIndex,
                            after ? k_EUpgradeClassRebuild : k_EUpgradeClassAllowed, from.eCatalog,
                            from.strName, "fulltext", strReason);
    drop.fullTextIndex = *before;
    Add(drop);
    if (after)
    {
        // after has a value only when pTo was non-null, so dereferencing pTo here is covered.
        AddFullTextIndex(*pTo, *after, strReason, k_EUpgradeClassRebuild);
    }
}

void Planner::PlanDroppedFullTextCatalogs(const std::vector<SnapshotFullTextCatalog>& vecBefore,
                                          const std::vector<SnapshotFullTextCatalog>& vecAfter)
{
    for (const SnapshotFullTextCatalog& catalog : vecBefore)
    {
        // A catalog is kept when the new list has one with the same catalog and the same name,
        // ignoring case.
        const bool bKept = std::any_of(vecAfter.begin(), vecAfter.end(),
                                       [&catalog](const SnapshotFullTextCatalog& after) {
                                           return after.eCatalog == catalog.eCatalog &&
                                                  BEqualsNoCase(after.strName, catalog.strName);
                                       });
        // Kept catalogs, and catalogs whose drop is refused, add no step.
        if (bKept ||
            !BAllowDestructive("drop-object", catalog.eCatalog, catalog.strName, "",
                               "full-text catalog " + Quoted(catalog.strName) + " would be dropped",
                               k_EUpgradeSourceFrom, catalog.nLine))
        {
            continue;
        }
        UpgradeStep step =
            Step(k_EUpgradeStepDropFullTextCatalog, k_EUpgradeClassAllowed, catalog.eCatalog, "",
                 catalog.strName, "full-text catalog removed from the schema");
        step.fullTextCatalog = catalog;
        Add(step);
    }
}

// New catalogs, and catalogs that become or stop being the default.
void Planner::PlanNewFullTextCatalogs(const std::vector<SnapshotFullTextCatalog>& vecBefore,
                                      const std::vector<SnapshotFullTextCatalog>& vecAfter)
{
    for (const SnapshotFullTextCatalog& catalog : vecAfter)
    {
        const auto it = std::find_if(vecBefore.begin(), vecBefore.end(),
                                     [&catalog](const SnapshotFullTextCatalog& before) {
                                         return before.eCatalog == catalog.eCatalog &&
                                                BEqualsNoCase(before.strName, catalog.strName);
                                     });
        // A step is added only for a new catalog or for one that becomes the default. A catalog
        // that stays default, or stays non-default, needs none.
        if (it == vecBefore.end() || (catalog.bDefault && !it->bDefault))
        {
            UpgradeStep step =
                Step(it == vecBefore.end() ? k_EUpgradeStepCreateFullTextCatalog
                                           : k_EUpgradeStepSetDefaultFullTextCatalog,
                     k_EUpgradeClassSafe, catalog.eCatalog, "", catalog.strName,
                     it == vecBefore.end() ? "new full-text catalog"
                                           : "becomes the default full-text catalog");
            step.fullTextCatalog = catalog;
            Add(step);
        }
        else if (!catalog.bDefault && it->bDefault)
        {
            // Losing the default flag produces only a note, never a step.
            Note(catalog.eCatalog, "", catalog.strName,
                 "is no longer the default full-text catalog; the database keeps it as its "
                 "default until another catalog becomes the default");
        }
    }
}

void Planner::AddFullTextIndex(const SnapshotTable& table, const SnapshotFullTextIndex& index,
                               const std::string& strReason, EUpgradeClass eClass)
{
    UpgradeStep step = Step(k_EUpgradeStepCreateFullTextIndex, eClass, table.eCatalog,
                            table.strName, "fulltext", strReason);
    step.fullTextIndex = index;
    // The step carries the table's primary key as its index, so table.primaryKey must hold a value
    // here.
    step.index = *table.primaryKey;
    Add(step);
}

} // namespace planning
} // namespace VEDOV
