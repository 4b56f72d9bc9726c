// Upgrade planning: the columns of a table that both snapshots hold.
#include "upgrade/planner.h"

namespace VEDOV
{
namespace planning
{

// A column that gains or loses its identity needs the table rebuilt: allowed,
// or refused once for the table.
void Planner::PlanIdentityChanges(const SnapshotTable& from, const SnapshotTable& to,
                                  TableChange& change)
{
    // At most one refusal is recorded per table. Once an allowance sets change.bRebuilt, no other
    // column is checked. Only columns present in both snapshots can trigger the rebuild.
    bool bRebuildRefused = false;
    for (const SnapshotColumn& column : to.vecColumns)
    {
        const SnapshotColumn* pBefore = FindNamed(from.vecColumns, column.strName);
        if (pBefore && pBefore->bIdentity != column.bIdentity && !change.bRebuilt &&
            !bRebuildRefused)
        {
            const std::string strProblem =
                "table " + Quoted(to.strName) + ": identity cannot be " +
                (column.bIdentity ? "added to" : "removed from") + " column " +
                Quoted(column.strName) +
                " by ALTER; allow a table rebuild with --allow rebuild-table:" + to.strName;
            if (Allowance("rebuild-table", to.strName, ""))
            {
                change.bRebuilt = true;
            }
            else
            {
                m_plan.vecRefusals.push_back({strProblem, k_EUpgradeSourceTo, column.nLine});
                bRebuildRefused = true;
            }
        }
    }
}

void Planner::PlanColumns(const SnapshotTable& from, const SnapshotTable& to)
{
    // The TableChange record is filled by the calls below and read later through FindChange. The
    // identity check and the rebuild step come first, so the rebuild is added ahead of this
    // table's column steps.
    TableChange& change = Change(to.eCatalog, to.strName);
    PlanIdentityChanges(from, to, change);
    if (change.bRebuilt)
    {
        AddRebuild(from, to);
    }
    std::vector<std::string> vecCommon;
    for (std::size_t i = 0; i < to.vecColumns.size(); ++i)
    {
        const SnapshotColumn& column = to.vecColumns[i];
        // A column of the new table that is not found in the old table is added. Otherwise its
        // changes are planned.
        const SnapshotColumn* pBefore = FindNamedNear(from.vecColumns, i, column.strName);
        if (!pBefore)
        {
            AddColumn(from, to, i);
            continue;
        }
        // vecCommon holds the shared columns in the new order, and vecFromOrder holds them in the
        // old order. Added and dropped columns are in neither list.
        vecCommon.push_back(Lower(column.strName));
        PlanColumnChange(to, *pBefore, column, change);
    }
    std::vector<std::string> vecFromOrder;
    for (std::size_t i = 0; i < from.vecColumns.size(); ++i)
    {
        if (!FindNamedNear(to.vecColumns, i, from.vecColumns[i].strName))
        {
            DropColumn(from, to, i, change);
            continue;
        }
        vecFromOrder.push_back(Lower(from.vecColumns[i].strName));
    }
    // For example, from (a, b, c) and to (b, a, c) give [b, a, c] against [a, b, c]. That is only
    // noted, and no step reorders the columns.
    if (vecFromOrder != vecCommon)
    {
        Note(to.eCatalog, to.strName, "",
             "the columns stand in another order than in the database; the order is left as "
             "it is (code that reads columns by position sees the database's order)",
             k_EUpgradeClassReported);
    }
}

void Planner::AddRebuild(const SnapshotTable& from, const SnapshotTable& to)
{
    // The rebuild copies the old table with only its columns. Keys, indexes, foreign keys,
    // properties and the full-text index are cleared. Columns present in both snapshots take their
    // identity flag from the new schema. Columns that exist only in the old table keep theirs,
    // because the add and drop steps still follow.
    UpgradeStep step = Step(k_EUpgradeStepRebuildTable, k_EUpgradeClassAllowed, to.eCatalog,
                            to.strName, to.strName,
                            "identity changes; the table is copied into a new one, which "
                            "locks it while it runs and drops what the schema does not "
                            "know (change tracking, permissions, statistics)");
    step.table = from;
    step.table.primaryKey.reset();
    step.table.vecIndexes.clear();
    step.table.vecForeignKeys.clear();
    step.table.vecProperties.clear();
    step.table.fullTextIndex.reset();
    for (SnapshotColumn& column : step.table.vecColumns)
    {
        if (const SnapshotColumn* pAfter = FindNamed(to.vecColumns, column.strName))
        {
            column.bIdentity = pAfter->bIdentity;
        }
    }
    Add(step);
}

void Planner::AddColumn(const SnapshotTable& from, const SnapshotTable& to, std::size_t iColumn)
{
    const SnapshotColumn& column = to.vecColumns[iColumn];
    std::string strReason = "new column";
    // bLast is true only when this column and every column after it in the new table are new. For
    // example, in (a, b, x, c) with x new, x is not last. In (a, b, x, y) with both new, x is
    // last.
    const bool bLast =
        std::all_of(to.vecColumns.begin() + static_cast<long>(iColumn), to.vecColumns.end(),
                    [&from](const SnapshotColumn& later)
                    { return !FindNamed(from.vecColumns, later.strName); });
    if (!bLast)
    {
        strReason += "; it is added at the end of the table, not where the schema declares "
                     "it, so code that reads columns by position sees another order";
    }
    UpgradeStep step = Step(k_EUpgradeStepAddColumn, k_EUpgradeClassSafe, to.eCatalog, to.strName,
                            column.strName, strReason);
    step.column = column;
    Add(step);
}

void Planner::DropColumn(const SnapshotTable& from, const SnapshotTable& to, std::size_t iColumn,
                         TableChange& change)
{
    const SnapshotColumn& column = from.vecColumns[iColumn];
    std::string strProblem = "table " + Quoted(to.strName) + ": column " + Quoted(column.strName) +
                             " would be dropped with its data";
    // A column added at the same place with the same type may be this one renamed.
    if (iColumn < to.vecColumns.size())
    {
        const SnapshotColumn& added = to.vecColumns[iColumn];
        if (!FindNamed(from.vecColumns, added.strName) &&
            BEqualsNoCase(added.strSqlType, column.strSqlType))
        {
            strProblem += " (column " + Quoted(column.strName) + " dropped and " +
                          Quoted(added.strName) +
                          " added with the same type at the same position; if this is a "
                          "rename, declare it with a column line in the renames file)";
        }
    }
    // A refused drop leaves the column and records it in setDropRefused. An allowed drop records
    // it in setDropped. Names are lower-cased in both sets.
    if (!BAllowDestructive("drop-column", to.eCatalog, to.strName, column.strName, strProblem,
                           k_EUpgradeSourceFrom, column.nLine))
    {
        change.setDropRefused.insert(Lower(column.strName));
        return;
    }
    change.setDropped.insert(Lower(column.strName));
    UpgradeStep step = Step(k_EUpgradeStepDropColumn, k_EUpgradeClassAllowed, to.eCatalog,
                            to.strName, column.strName, "column removed from the schema");
    step.previous = column;
    Add(step);
}

void Planner::PlanColumnChange(const SnapshotTable& to, const SnapshotColumn& before,
                               const SnapshotColumn& after, TableChange& change)
{
    // The strings are compared exactly. Types that differ only in case go on to be parsed and
    // classified.
    if (before.strSqlType == after.strSqlType && before.bNullable == after.bNullable)
    {
        NoteColumnChanges(to, before, after, k_ETypeChangeNone);
        return; // the common case, without reading the types
    }
    ColumnAlteration alteration;
    // The parsed types are kept in the alteration for the guard and the ALTER step.
    alteration.typeBefore = *ParseSqlType(before.strSqlType);
    alteration.typeAfter = *ParseSqlType(after.strSqlType);
    alteration.eChange = ClassifyTypeChange(alteration.typeBefore, alteration.typeAfter);
    alteration.strWhere = "table " + Quoted(to.strName) + ": column " + Quoted(after.strName);
    NoteColumnChanges(to, before, after, alteration.eChange);
    // For example, "INT" against "int" with the same nullability classifies as none, so only the
    // notes are made.
    if (alteration.eChange == k_ETypeChangeNone && before.bNullable == after.bNullable)
    {
        return;
    }
    // The type change is decided first. If it is refused, the && stops and no NOT NULL allowance
    // is asked for or guard added.
    if (BPlanTypeChange(to, before, after, alteration) &&
        BPlanNullChange(to, before, after, alteration))
    {
        AddAlterColumn(to, before, after, alteration, change);
    }
}

// The notes of a column whose SQL type stays: its member type, its declared
// length or its statistics settings change.
void Planner::NoteColumnChanges(const SnapshotTable& to, const SnapshotColumn& before,
                                const SnapshotColumn& after, ETypeChange eChange)
{
    // The member-type and length notes apply only when the SQL type does not change in kind. An
    // empty member type or a zero declared length on either side gives no note. The statistics
    // note applies in every case.
    if (eChange == k_ETypeChangeNone && before.strMemberType != after.strMemberType &&
        !before.strMemberType.empty() && !after.strMemberType.empty())
    {
        Note(to.eCatalog, to.strName, after.strName,
             "member type " + before.strMemberType + " becomes " + after.strMemberType +
                 " and keeps " + after.strSqlType + "; values may be read differently");
    }
    if (eChange == k_ETypeChangeNone && before.cchDeclared != after.cchDeclared &&
        before.cchDeclared != 0 && after.cchDeclared != 0)
    {
        Note(to.eCatalog, to.strName, after.strName,
             "declared length " + std::to_string(before.cchDeclared) + " becomes " +
                 std::to_string(after.cchDeclared) + "; both are " + after.strSqlType +
                 " in the database");
    }
    if (before.strStats != after.strStats)
    {
        Note(to.eCatalog, to.strName, after.strName, "statistics settings change");
    }
}

// False if the type change is refused.
bool Planner::BPlanTypeChange(const SnapshotTable& to, const SnapshotColumn& before,
                              const SnapshotColumn& after, ColumnAlteration& alteration)
{
    const std::string& strWhere = alteration.strWhere;
    // A cross-kind change is refused and produces no step. A widen needs no allowance. A narrow
    // needs an allowance and a guard that every value fits.
    switch (alteration.eChange)
    {
    case k_ETypeChangeNone:
        break;
    case k_ETypeChangeCross:
        m_plan.vecRefusals.push_back(
            {strWhere + " would change from " + before.strSqlType + " to " + after.strSqlType +
                 ", another kind of value, which ALTER cannot convert safely; add a new "
                 "column and migrate the data by hand",
             k_EUpgradeSourceTo, after.nLine});
        return false;
    case k_ETypeChangeWiden:
        alteration.vecReasons.push_back(before.strSqlType + " widens to " + after.strSqlType);
        // Padding is mentioned when the new type has a fixed length and the old one had a length.
        // For example, char(5) to char(10) pads with blanks, and binary(4) to binary(8) pads with
        // zero bytes.
        if (!alteration.typeAfter.bVariable && alteration.typeBefore.bLength)
        {
            alteration.vecReasons.back() += alteration.typeAfter.eFamily == k_ETypeGroupString
                                                ? "; existing values are padded with blanks"
                                                : "; existing values are padded with zero bytes";
        }
        break;
    case k_ETypeChangeNarrow:
        if (!BAllowDestructive("narrow", to.eCatalog, to.strName, after.strName,
                               strWhere + " would change from " + before.strSqlType + " to " +
                                   after.strSqlType + " (narrowing may lose data)",
                               k_EUpgradeSourceTo, after.nLine))
        {
            return false;
        }
        alteration.eClass = k_EUpgradeClassAllowed;
        alteration.eGuard = k_EUpgradeGuardFits;
        alteration.strGuardMessage = strWhere + " holds values that do not fit " + after.strSqlType;
        alteration.vecReasons.push_back(before.strSqlType + " narrows to " + after.strSqlType +
                                        "; a guard stops the upgrade if a value does not fit");
        break;
    }
    return true;
}

// False if the change to NOT NULL is refused; when allowed, its guard is added.
bool Planner::BPlanNullChange(const SnapshotTable& to, const SnapshotColumn& before,
                              const SnapshotColumn& after, ColumnAlteration& alteration)
{
    if (before.bNullable == after.bNullable)
    {
        return true;
    }
    // Becoming NULL-able needs no allowance.
    if (after.bNullable)
    {
        alteration.vecReasons.push_back("becomes NULL-able");
        return true;
    }
    if (!BAllowDestructive("not-null", to.eCatalog, to.strName, after.strName,
                           alteration.strWhere + " would become NOT NULL (rows holding NULL would "
                                                 "stop the upgrade; no value is filled in)",
                           k_EUpgradeSourceTo, after.nLine))
    {
        return false;
    }
    alteration.eClass = k_EUpgradeClassAllowed;
    alteration.vecReasons.push_back(
        "becomes NOT NULL; a guard stops the upgrade if a row holds NULL");
    // The no-NULL guard is added at once, so it comes before the fits guard and the ALTER step
    // that AddAlterColumn adds.
    UpgradeStep guard = Step(k_EUpgradeStepGuard, k_EUpgradeClassAllowed, to.eCatalog, to.strName,
                             after.strName, "no row may hold NULL");
    guard.eGuard = k_EUpgradeGuardNoNulls;
    guard.column = after;
    guard.strGuardMessage = alteration.strWhere + " holds NULL in some rows";
    Add(guard);
    return true;
}

// The guard that every value fits, if the change needs one, and the ALTER step.
void Planner::AddAlterColumn(const SnapshotTable& to, const SnapshotColumn& before,
                             const SnapshotColumn& after, const ColumnAlteration& alteration,
                             TableChange& change)
{
    if (alteration.eGuard != k_EUpgradeGuardNone)
    {
        // The fits guard takes the alteration's class and carries both the old and the new column.
        UpgradeStep guard = Step(k_EUpgradeStepGuard, alteration.eClass, to.eCatalog, to.strName,
                                 after.strName, "every value must fit " + after.strSqlType);
        guard.eGuard = alteration.eGuard;
        guard.column = after;
        guard.previous = before;
        guard.strGuardMessage = alteration.strGuardMessage;
        Add(guard);
    }
    std::string strReason;
    for (const std::string& str : alteration.vecReasons)
    {
        // Reasons are joined with "; ". For example, "int widens to bigint; becomes NULL-able".
        strReason += (strReason.empty() ? "" : "; ") + str;
    }
    change.setAltered.insert(Lower(after.strName));
    const SqlType& typeBefore = alteration.typeBefore;
    const SqlType& typeAfter = alteration.typeAfter;
    // The column is marked growth-only when a variable-length type grows within the same base
    // type, the target is not max, and nullability stays. varchar(20) to varchar(50) qualifies.
    // varchar(20) to varchar(max) or to nvarchar(50) does not.
    if (alteration.eChange == k_ETypeChangeWiden && typeBefore.bVariable && typeAfter.bVariable &&
        !typeAfter.bMax && typeBefore.strBase == typeAfter.strBase &&
        before.bNullable == after.bNullable)
    {
        change.setGrowthOnly.insert(Lower(after.strName));
    }
    UpgradeStep step = Step(k_EUpgradeStepAlterColumn, alteration.eClass, to.eCatalog, to.strName,
                            after.strName, strReason);
    step.column = after;
    step.previous = before;
    Add(step);
}

} // namespace planning
} // namespace VEDOV
