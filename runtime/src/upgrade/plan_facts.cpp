// Upgrade planning: the facts about the live database that the script checks
// before it changes anything.
#include "upgrade/planner.h"

namespace VEDOV
{
namespace planning
{

// Adds a fact unless the list holds one of its kind, table and name.
void Planner::AddFact(FactList& vecFacts, ESchemaCatalog eCatalog, UpgradeFact fact)
{
    // The dedup set is picked by the list's address: the plan's before-list uses
    // m_setFromFactKeys, and any other list, including the local list CollectFacts builds, uses
    // m_setToFactKeys.
    std::unordered_set<std::string>& setKeys =
        &vecFacts == &m_plan.vecFromFacts ? m_setFromFactKeys : m_setToFactKeys;
    // The table part of the key is built together with the fact's catalog, so the same table name
    // in two catalogs yields two distinct keys.
    const std::string strTableKey = CatalogNameKey(eCatalog, fact.strTable);
    // The key is the kind, the table key's length, the table key, then the name key; for example
    // kind 2 and table key "abc" give "2:3:abc" followed by NameKey of the name. The length prefix
    // stops a table key and name key from running together. bPresent and strSqlType are not part
    // of the key, so a later fact that differs only in presence or type is dropped.
    const std::string strKey = std::to_string(fact.eKind) + ":" +
                               std::to_string(strTableKey.size()) + ":" + strTableKey +
                               NameKey(fact.strName);
    // insert(...).second is true only for a key not yet seen, so the first fact added for a key is
    // the one kept.
    if (setKeys.insert(strKey).second)
    {
        // The fact is stored as a (catalog, fact) pair, which the lambdas below read as first and
        // second.
        vecFacts.emplace_back(eCatalog, fact);
    }
}

// Builds a fact by value. The type given here is compared by BHoldsIn only for column facts that
// are expected present.
UpgradeFact Planner::Fact(UpgradeFact::EKind eKind, const std::string& strTable,
                          const std::string& strName, const std::string& strType, bool bPresent)
{
    UpgradeFact fact;
    fact.eKind = eKind;
    fact.strTable = strTable;
    fact.strName = strName;
    fact.strSqlType = strType;
    fact.bPresent = bPresent;
    return fact;
}

// What the pre-flight check expects before and after: the tables, columns,
// indexes and objects the steps touch. Full-text indexes are left out, so that
// a run that failed after dropping them can be repeated.
void Planner::CollectFacts()
{
    // These are the facts expected to hold after all steps. In this method the list stays local:
    // it only filters itself and feeds AddOppositeFactsBefore.
    FactList to;
    for (const UpgradeStep& step : m_plan.vecSteps)
    {
        AddStepFacts(step, to);
    }
    // Drop facts come after all step facts. For an index that is dropped and created again, the
    // step's present fact was recorded first under the same key, so AddFact discards the absent
    // fact.
    AddDroppedFacts(to);
    // Removes every after-fact that the original snapshot already satisfies. For example, an added
    // column whose name and type already exist in m_original produces no after-fact.
    to.erase(
        std::remove_if(to.begin(), to.end(),
                       [this](const std::pair<ESchemaCatalog, UpgradeFact>& fact)
                       { return BHoldsIn(m_original, m_originalTables, fact.first, fact.second); }),
        to.end());
    // This runs on the filtered list, so only changes that actually alter the database get an
    // opposite before-fact.
    AddOppositeFactsBefore(to);
    // The keys are built from the owning table's catalog and the foreign key's name only, matching
    // the lookup below.
    const std::unordered_set<std::string> setOriginalForeignKeys = ForeignKeyKeys(m_original);
    for (const UpgradeStep& step : m_plan.vecSteps)
    {
        // A foreign key that a step adds and the original database lacks must be absent before the
        // run. It is recorded as a table-less k_EObject fact, which BHoldsIn looks up in the
        // snapshot's vecCode by catalog and name.
        if (step.eKind == k_EUpgradeStepAddForeignKey &&
            !setOriginalForeignKeys.count(CatalogNameKey(step.eCatalog, step.strObject)))
        {
            AddFact(m_plan.vecFromFacts, step.eCatalog,
                    Fact(UpgradeFact::k_EObject, "", step.strObject, "", false));
        }
    }
}

// The facts of one step, before and after it.
void Planner::AddStepFacts(const UpgradeStep& step, FactList& to)
{
    // A table step names a table and is not a note, a table creation, a code creation or drop, or
    // a rename. For such a step the table must exist before the upgrade.
    const bool bTableStep =
        !step.strTable.empty() && step.eKind != k_EUpgradeStepNote &&
        step.eKind != k_EUpgradeStepCreateTable && step.eKind != k_EUpgradeStepCreateCode &&
        step.eKind != k_EUpgradeStepDropCode && step.eKind != k_EUpgradeStepRenameTable;
    // Before-facts are checked against the database as it is, so they use this pre-rename name;
    // after-facts keep step.strTable.
    const std::string strOriginal = OriginalTable(step.eCatalog, step.strTable);
    // Guard steps count as table steps elsewhere but add no table-presence fact here.
    if (bTableStep && step.eKind != k_EUpgradeStepGuard)
    {
        AddFact(m_plan.vecFromFacts, step.eCatalog,
                Fact(UpgradeFact::k_ETable, strOriginal, "", "", true));
    }
    AddTableFacts(step, to);
    AddColumnFacts(step, strOriginal, to);
    AddObjectFacts(step, to);
}

void Planner::AddTableFacts(const UpgradeStep& step, FactList& to)
{
    auto& from = m_plan.vecFromFacts;
    const ESchemaCatalog e = step.eCatalog;
    switch (step.eKind)
    {
    // A rename needs the old name present beforehand. Afterwards the new name must be present and
    // the old one gone. All three facts use the names exactly as the step gives them.
    case k_EUpgradeStepRenameTable:
        AddFact(from, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", true));
        AddFact(to, e, Fact(UpgradeFact::k_ETable, step.strNewName, "", "", true));
        AddFact(to, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", false));
        break;
    // A created table must be absent beforehand and present afterwards.
    case k_EUpgradeStepCreateTable:
        AddFact(from, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", false));
        AddFact(to, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", true));
        break;
    // A dropped table adds only an after-fact. Its presence beforehand comes from AddStepFacts,
    // because a drop counts as a table step.
    case k_EUpgradeStepDropTable:
        AddFact(to, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", false));
        break;
    default:
        break;
    }
}

// strOriginal: the step's table under its name before the renames.
void Planner::AddColumnFacts(const UpgradeStep& step, const std::string& strOriginal, FactList& to)
{
    auto& from = m_plan.vecFromFacts;
    const ESchemaCatalog e = step.eCatalog;
    switch (step.eKind)
    {
    // A column rename adds only a before-fact: column step.strObject must exist on the original
    // table with type step.column.strSqlType.
    case k_EUpgradeStepRenameColumn:
        AddFact(from, e,
                Fact(UpgradeFact::k_EColumn, strOriginal, step.strObject, step.column.strSqlType,
                     true));
        break;
    // An altered column is checked under its original name (OriginalColumn) with its previous type
    // before, and under its current name with its new type after. For example, Qty changing from
    // int to bigint gives (Qty, int, present) before and (Qty, bigint, present) after.
    case k_EUpgradeStepAlterColumn:
        AddFact(from, e,
                Fact(UpgradeFact::k_EColumn, strOriginal,
                     OriginalColumn(e, step.strTable, step.strObject), step.previous.strSqlType,
                     true));
        AddFact(to, e,
                Fact(UpgradeFact::k_EColumn, step.strTable, step.strObject, step.column.strSqlType,
                     true));
        break;
    // A dropped column has no type in its after-fact, because BHoldsIn ignores the type for facts
    // expected absent.
    case k_EUpgradeStepDropColumn:
        AddFact(from, e,
                Fact(UpgradeFact::k_EColumn, strOriginal,
                     OriginalColumn(e, step.strTable, step.strObject), step.previous.strSqlType,
                     true));
        AddFact(to, e, Fact(UpgradeFact::k_EColumn, step.strTable, step.strObject, "", false));
        break;
    // An added column must be absent from the original table and present afterwards with its new
    // type.
    case k_EUpgradeStepAddColumn:
        AddFact(from, e, Fact(UpgradeFact::k_EColumn, strOriginal, step.strObject, "", false));
        AddFact(to, e,
                Fact(UpgradeFact::k_EColumn, step.strTable, step.strObject, step.column.strSqlType,
                     true));
        break;
    default:
        break;
    }
}

void Planner::AddObjectFacts(const UpgradeStep& step, FactList& to)
{
    const ESchemaCatalog e = step.eCatalog;
    switch (step.eKind)
    {
    // This switch adds only after-facts. AddOppositeFactsBefore later derives the matching
    // before-facts for index, object and property kinds.
    case k_EUpgradeStepCreateIndex:
        AddFact(to, e, Fact(UpgradeFact::k_EIndex, step.strTable, step.strObject, "", true));
        break;
    // Code and type objects get facts with no table; BHoldsIn matches them by catalog and name
    // only.
    case k_EUpgradeStepCreateCode:
    case k_EUpgradeStepCreateType:
        AddFact(to, e, Fact(UpgradeFact::k_EObject, "", step.strObject, "", true));
        break;
    // Adding and dropping a property share one case: the fact is marked present only for an add.
    case k_EUpgradeStepAddProperty:
    case k_EUpgradeStepDropProperty:
        AddFact(to, e,
                Fact(UpgradeFact::k_EProperty, step.strTable, step.strObject, "",
                     step.eKind == k_EUpgradeStepAddProperty));
        break;
    // Full-text catalog facts get no opposite before-fact, because AddOppositeFactsBefore skips
    // this kind.
    case k_EUpgradeStepCreateFullTextCatalog:
    case k_EUpgradeStepDropFullTextCatalog:
        AddFact(to, e,
                Fact(UpgradeFact::k_EFullTextCatalog, "", step.strObject, "",
                     step.eKind == k_EUpgradeStepCreateFullTextCatalog));
        break;
    default:
        break;
    }
}

// An index or object dropped and not re-created is absent afterwards. (Facts
// that hold before the upgrade as well tell nothing; the caller removes them.)
void Planner::AddDroppedFacts(FactList& to)
{
    for (const UpgradeStep& step : m_plan.vecSteps)
    {
        const bool bIndex = step.eKind == k_EUpgradeStepDropIndex;
        const bool bCode =
            step.eKind == k_EUpgradeStepDropCode || step.eKind == k_EUpgradeStepDropType;
        // Only drops of the allowed class count here. PlanIndex drops a changed index with the
        // rebuild class and creates it again, so that drop adds no absent fact.
        if ((bIndex || bCode) && step.eClass == k_EUpgradeClassAllowed)
        {
            // Index facts keep their table; code and type facts have an empty table.
            AddFact(to, step.eCatalog,
                    Fact(bIndex ? UpgradeFact::k_EIndex : UpgradeFact::k_EObject,
                         bIndex ? step.strTable : "", step.strObject, "", false));
        }
    }
}

// What the upgrade makes is not there yet and what it removes still is, so that
// a database changed by hand (an index created early) is found before any
// change. Full-text catalogs are left out, as their drop runs before the
// transaction.
void Planner::AddOppositeFactsBefore(const FactList& to)
{
    for (const auto& fact : to)
    {
        // Table, column and full-text catalog facts get no opposite here. The step functions
        // already gave table and column facts their own before-facts.
        if (fact.second.eKind == UpgradeFact::k_EIndex ||
            fact.second.eKind == UpgradeFact::k_EObject ||
            fact.second.eKind == UpgradeFact::k_EProperty)
        {
            // The fact is copied so that the after-list, taken by const reference, stays as it is.
            UpgradeFact before = fact.second;
            before.strTable = OriginalTable(fact.first, before.strTable);
            // The presence is flipped: an index created by the upgrade must be absent before, and
            // a property dropped by it must be present before.
            before.bPresent = !before.bPresent;
            // This goes through AddFact, so a before-fact already recorded for the same kind,
            // table and name takes precedence over this one.
            AddFact(m_plan.vecFromFacts, fact.first, before);
        }
    }
}

// The foreign keys of a snapshot, by catalog and name.
std::unordered_set<std::string> Planner::ForeignKeyKeys(const SchemaSnapshot& snapshot)
{
    std::unordered_set<std::string> setKeys;
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        for (const SnapshotForeignKey& fk : table.vecForeignKeys)
        {
            // The table name is not part of the key, only its catalog and the foreign key's name.
            setKeys.insert(CatalogNameKey(table.eCatalog, fk.strName));
        }
    }
    return setKeys;
}

bool Planner::BHoldsIn(const SchemaSnapshot& snapshot, const SnapshotTableIndex& tables,
                       ESchemaCatalog eCatalog, const UpgradeFact& fact)
{
    // pTable is null when the snapshot has no such table. Table, column, index and property facts
    // then count as absent.
    const SnapshotTable* pTable = tables.Find(eCatalog, fact.strTable);
    bool bPresent = false;
    switch (fact.eKind)
    {
    case UpgradeFact::k_ETable:
        bPresent = pTable != nullptr;
        break;
    case UpgradeFact::k_EColumn:
    {
        const SnapshotColumn* pColumn =
            pTable ? FindNamed(pTable->vecColumns, fact.strName) : nullptr;
        // For a fact expected present, the type must also match, ignoring case: expected "BIGINT"
        // matches a live "bigint", but a live "int" fails the fact. For a fact expected absent,
        // only whether the column exists counts.
        bPresent =
            pColumn && (!fact.bPresent || BEqualsNoCase(pColumn->strSqlType, fact.strSqlType));
        break;
    }
    case UpgradeFact::k_EIndex:
        // A table's primary key is also found by its name, so an index fact can name a primary
        // key.
        bPresent =
            pTable &&
            (FindNamed(pTable->vecIndexes, fact.strName) ||
             (pTable->primaryKey && BEqualsNoCase(pTable->primaryKey->strName, fact.strName)));
        break;
    case UpgradeFact::k_EProperty:
        bPresent = pTable && FindNamed(pTable->vecProperties, fact.strName);
        break;
    case UpgradeFact::k_EFullTextCatalog:
        // Catalogs count only while the snapshot has FTS enabled; with FTS off, every catalog
        // reads as absent.
        bPresent =
            snapshot.bFTSEnabled &&
            std::any_of(snapshot.vecFullTextCatalogs.begin(), snapshot.vecFullTextCatalogs.end(),
                        [&](const SnapshotFullTextCatalog& catalog) {
                            return catalog.eCatalog == eCatalog &&
                                   BEqualsNoCase(catalog.strName, fact.strName);
                        });
        break;
    case UpgradeFact::k_EObject:
        // Object facts ignore the table and search the snapshot's code objects.
        bPresent = std::any_of(snapshot.vecCode.begin(), snapshot.vecCode.end(),
                               [&](const SnapshotCode& code) {
                                   return code.eCatalog == eCatalog &&
                                          BEqualsNoCase(code.strName, fact.strName);
                               });
        break;
    }
    // The fact holds when the observed presence equals the expected presence.
    return bPresent == fact.bPresent;
}

} // namespace planning
} // namespace VEDOV
