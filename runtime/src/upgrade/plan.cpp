// The upgrade plan: what differs between two snapshots, as ordered steps.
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
#include <tuple>
#include <unordered_set>

namespace VEDOV
{

namespace
{

const char* const k_rgpchClassNames[] = {
    "safe", "rebuild", "data-dependent", "allowed", "no database change", "reported",
};

const char* const k_rgpchAllowanceKinds[] = {
    "drop-object", "drop-column", "drop-table", "narrow", "not-null", "rebuild-table",
};

const char k_szIfEmpty[] = "if-empty";

std::string Lower(std::string str)
{
    for (char& ch : str)
    {
        ch = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    return str;
}

std::string Trim(const std::string& str)
{
    const std::size_t iFirst = str.find_first_not_of(" \t\r");
    if (iFirst == std::string::npos)
    {
        return "";
    }
    return str.substr(iFirst, str.find_last_not_of(" \t\r") - iFirst + 1);
}

std::string Quoted(const std::string& strName)
{
    return "\"" + strName + "\"";
}

template <typename T>
T* FindNamed(std::vector<T>& vec, const std::string& strName)
{
    for (T& element : vec)
    {
        if (BEqualsNoCase(element.strName, strName))
        {
            return &element;
        }
    }
    return nullptr;
}

bool BContainsName(const std::vector<std::string>& vecNames, const std::string& strName)
{
    return std::any_of(vecNames.begin(), vecNames.end(),
                       [&strName](const std::string& str) { return BEqualsNoCase(str, strName); });
}

void RenameIn(std::vector<std::string>& vecNames, const std::string& strOld,
              const std::string& strNew)
{
    for (std::string& str : vecNames)
    {
        str = BEqualsNoCase(str, strOld) ? strNew : str;
    }
}

std::string TableKey(ESchemaCatalog eCatalog, const std::string& strTable)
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

class Planner
{
public:
    Planner(const SchemaSnapshot& from, const SchemaSnapshot& to, const UpgradeOptions& options)
        : m_original(from), m_from(from), m_to(to), m_options(options),
          m_vecUsed(options.vecAllowances.size(), false)
    {
        m_plan.bOnline = options.bOnline;
        m_plan.strToIdentity = Identity(to);
    }

    UpgradePlan Plan()
    {
        ApplyRenames();
        m_originalTables = SnapshotTableIndex(m_original);
        m_fromTables = SnapshotTableIndex(m_from);
        m_toTables = SnapshotTableIndex(m_to);
        PlanTables();
        for (const SnapshotTable& table : m_to.vecTables)
        {
            if (const SnapshotTable* pFrom = m_fromTables.Find(table.eCatalog, table.strName))
            {
                PlanColumns(*pFrom, table);
            }
        }
        for (const SnapshotTable& table : m_to.vecTables)
        {
            if (const SnapshotTable* pFrom = m_fromTables.Find(table.eCatalog, table.strName))
            {
                PlanPrimaryKey(*pFrom, table);
                PlanIndexes(*pFrom, table);
                PlanProperties(*pFrom, table);
                PlanOptions(*pFrom, table);
            }
        }
        PlanForeignKeys();
        PlanFullText();
        PlanCode();
        PlanForeignObjects();
        ReportUnusedAllowances();
        GuardEmptyTableSteps();
        Order();
        WarnAboutCodeUsingDroppedNames();
        CollectFacts();
        UseNamesBeforeRenames();
        return std::move(m_plan);
    }

private:
    // ------------------------------------------------------------ allowances

    const UpgradeAllowance* Allowance(const char* pchKind, const std::string& strTable,
                                      const std::string& strObject)
    {
        for (std::size_t i = 0; i < m_options.vecAllowances.size(); ++i)
        {
            const UpgradeAllowance& allowance = m_options.vecAllowances[i];
            if (allowance.strKind == pchKind &&
                (allowance.strTable.empty() || BEqualsNoCase(allowance.strTable, strTable)) &&
                (allowance.strObject.empty() || BEqualsNoCase(allowance.strObject, strObject)))
            {
                m_vecUsed[i] = true;
                return &allowance;
            }
        }
        return nullptr;
    }

    void ReportUnusedAllowances()
    {
        for (std::size_t i = 0; i < m_vecUsed.size(); ++i)
        {
            if (!m_vecUsed[i])
            {
                m_plan.vecErrors.push_back(
                    {"the allowance \"" + m_options.vecAllowances[i].strText +
                         "\" matches no step of this upgrade; remove it or correct its name",
                     k_EUpgradeSourceNone, 0});
            }
        }
    }

    // A step that may lose data: allowed (with an empty-table guard for if-empty)
    // or refused with the message and the way to allow it.
    bool BAllowDestructive(const char* pchKind, ESchemaCatalog eCatalog,
                           const std::string& strTable, const std::string& strObject,
                           const std::string& strProblem, EUpgradeSource eSource, int nLine)
    {
        const UpgradeAllowance* pAllowance = Allowance(pchKind, strTable, strObject);
        if (!pAllowance)
        {
            const std::string strTarget =
                strTable + (strObject.empty() ? std::string() : "." + strObject);
            m_plan.vecRefusals.push_back(
                {strProblem + "; allow it with --allow " + pchKind + ":" + strTarget, eSource,
                 nLine});
            return false;
        }
        if (pAllowance->bIfEmpty && !strTable.empty() &&
            m_mapEmptyGuards.count(TableKey(eCatalog, strTable)) == 0)
        {
            UpgradeStep guard =
                Step(k_EUpgradeStepGuard, k_EUpgradeClassAllowed, eCatalog, strTable, "",
                     "the table must be empty (" + pAllowance->strText + ")");
            guard.eGuard = k_EUpgradeGuardEmptyTable;
            guard.strGuardMessage = "table \"" + strTable + "\" holds rows; --allow " +
                                    pAllowance->strText +
                                    " lets the upgrade run only on an empty table";
            m_mapEmptyGuards[TableKey(eCatalog, strTable)] = guard.strGuardMessage;
            Add(guard);
        }
        return true;
    }

    // The steps that lose a table's rows or values check again, inside the
    // transaction and holding a table lock until it ends, that an if-empty table
    // is still empty: a row inserted after the first check would be lost.
    void GuardEmptyTableSteps()
    {
        for (UpgradeStep& step : m_plan.vecSteps)
        {
            const bool bLosesData =
                step.eKind == k_EUpgradeStepDropTable || step.eKind == k_EUpgradeStepDropColumn ||
                step.eKind == k_EUpgradeStepAlterColumn || step.eKind == k_EUpgradeStepRebuildTable;
            const auto it = m_mapEmptyGuards.find(TableKey(step.eCatalog, step.strTable));
            if (bLosesData && step.eClass == k_EUpgradeClassAllowed && it != m_mapEmptyGuards.end())
            {
                step.eGuard = k_EUpgradeGuardEmptyTable;
                step.strGuardMessage = it->second;
            }
        }
    }

    // ------------------------------------------------------------ steps

    static UpgradeStep Step(EUpgradeStep eKind, EUpgradeClass eClass, ESchemaCatalog eCatalog,
                            const std::string& strTable, const std::string& strObject,
                            const std::string& strReason)
    {
        UpgradeStep step;
        step.eKind = eKind;
        step.eClass = eClass;
        step.eCatalog = eCatalog;
        step.strTable = strTable;
        step.strObject = strObject;
        step.strReason = strReason;
        return step;
    }

    void Add(const UpgradeStep& step) { m_plan.vecSteps.push_back(step); }

    void Note(ESchemaCatalog eCatalog, const std::string& strTable, const std::string& strObject,
              const std::string& strReason, EUpgradeClass eClass = k_EUpgradeClassNoChange)
    {
        Add(Step(k_EUpgradeStepNote, eClass, eCatalog, strTable, strObject, strReason));
    }

    TableChange& Change(ESchemaCatalog eCatalog, const std::string& strTable)
    {
        return m_mapChanges[TableKey(eCatalog, strTable)];
    }

    const TableChange* FindChange(ESchemaCatalog eCatalog, const std::string& strTable) const
    {
        const auto it = m_mapChanges.find(TableKey(eCatalog, strTable));
        return it == m_mapChanges.end() ? nullptr : &it->second;
    }

    // ------------------------------------------------------------ renames

    void RenameError(const RenameDeclaration& rename, const std::string& strProblem)
    {
        m_plan.vecErrors.push_back({strProblem, k_EUpgradeSourceRenames, rename.nLine});
    }

    void ApplyRenames()
    {
        for (const RenameDeclaration& rename : m_options.vecRenames)
        {
            switch (rename.eKind)
            {
            case k_ERenameTable:
                RenameTable(rename);
                break;
            case k_ERenameColumn:
                RenameColumn(rename);
                break;
            case k_ERenameIndex:
                RenameIndex(rename);
                break;
            }
        }
    }

    void RenameTable(const RenameDeclaration& rename)
    {
        for (SnapshotTable& table : m_from.vecTables)
        {
            if (!BEqualsNoCase(table.strName, rename.strOld))
            {
                continue;
            }
            if (m_from.FindTable(table.eCatalog, rename.strNew))
            {
                RenameError(rename, "table " + Quoted(rename.strOld) + " cannot be renamed to " +
                                        Quoted(rename.strNew) +
                                        ": both names exist in the from-schema");
                continue;
            }
            const std::string strOld = table.strName;
            UpgradeStep step = Step(k_EUpgradeStepRenameTable, k_EUpgradeClassSafe, table.eCatalog,
                                    strOld, strOld, "declared rename to " + Quoted(rename.strNew));
            step.strNewName = rename.strNew;
            if (table.primaryKey && BEqualsNoCase(table.primaryKey->strName, "PK_" + strOld))
            {
                step.index = *table.primaryKey;
                table.primaryKey->strName = "PK_" + rename.strNew;
            }
            Add(step);
            m_mapOriginalTable[TableKey(table.eCatalog, rename.strNew)] =
                OriginalTable(table.eCatalog, strOld);
            m_setRenamedCatalogs.insert(table.eCatalog);
            table.strName = rename.strNew;
            for (SnapshotTable& other : m_from.vecTables)
            {
                for (SnapshotForeignKey& fk : other.vecForeignKeys)
                {
                    if (other.eCatalog == table.eCatalog &&
                        BEqualsNoCase(fk.strReferencedTable, strOld))
                    {
                        fk.strReferencedTable = rename.strNew;
                    }
                }
            }
            for (SnapshotCode& code : m_from.vecCode)
            {
                if (code.eCatalog == table.eCatalog && BEqualsNoCase(code.strTable, strOld))
                {
                    code.strTable = rename.strNew;
                }
            }
        }
    }

    void RenameColumn(const RenameDeclaration& rename)
    {
        for (SnapshotTable& table : m_from.vecTables)
        {
            SnapshotColumn* pColumn = BEqualsNoCase(table.strName, rename.strTable)
                                          ? FindNamed(table.vecColumns, rename.strOld)
                                          : nullptr;
            if (!pColumn)
            {
                continue;
            }
            if (FindNamed(table.vecColumns, rename.strNew))
            {
                RenameError(rename, "column " + Quoted(rename.strTable + "." + rename.strOld) +
                                        " cannot be renamed to " + Quoted(rename.strNew) +
                                        ": both names exist in the from-schema");
                continue;
            }
            const std::string strOld = pColumn->strName;
            UpgradeStep step =
                Step(k_EUpgradeStepRenameColumn, k_EUpgradeClassSafe, table.eCatalog, table.strName,
                     strOld, "declared rename to " + Quoted(rename.strNew));
            step.strNewName = rename.strNew;
            step.column = *pColumn;
            Add(step);
            const std::string strTableKey = TableKey(table.eCatalog, table.strName);
            m_mapOriginalColumn[strTableKey + "." + Lower(rename.strNew)] =
                OriginalColumn(table.eCatalog, table.strName, strOld);
            m_setRenamedCatalogs.insert(table.eCatalog);
            pColumn->strName = rename.strNew;
            if (table.primaryKey)
            {
                RenameIn(table.primaryKey->vecKeyColumns, strOld, rename.strNew);
            }
            for (SnapshotIndex& index : table.vecIndexes)
            {
                RenameIn(index.vecKeyColumns, strOld, rename.strNew);
                RenameIn(index.vecIncludedColumns, strOld, rename.strNew);
            }
            if (table.fullTextIndex)
            {
                RenameIn(table.fullTextIndex->vecColumns, strOld, rename.strNew);
            }
            for (SnapshotForeignKey& fk : table.vecForeignKeys)
            {
                fk.strColumn = BEqualsNoCase(fk.strColumn, strOld) ? rename.strNew : fk.strColumn;
            }
            for (SnapshotTable& other : m_from.vecTables)
            {
                for (SnapshotForeignKey& fk : other.vecForeignKeys)
                {
                    if (other.eCatalog == table.eCatalog &&
                        BEqualsNoCase(fk.strReferencedTable, table.strName) &&
                        BEqualsNoCase(fk.strReferencedColumn, strOld))
                    {
                        fk.strReferencedColumn = rename.strNew;
                    }
                }
            }
        }
    }

    void RenameIndex(const RenameDeclaration& rename)
    {
        for (SnapshotTable& table : m_from.vecTables)
        {
            SnapshotIndex* pIndex = BEqualsNoCase(table.strName, rename.strTable)
                                        ? FindNamed(table.vecIndexes, rename.strOld)
                                        : nullptr;
            if (!pIndex)
            {
                continue;
            }
            if (FindNamed(table.vecIndexes, rename.strNew))
            {
                RenameError(rename, "index " + Quoted(rename.strTable + "." + rename.strOld) +
                                        " cannot be renamed to " + Quoted(rename.strNew) +
                                        ": both names exist in the from-schema");
                continue;
            }
            UpgradeStep step =
                Step(k_EUpgradeStepRenameIndex, k_EUpgradeClassSafe, table.eCatalog, table.strName,
                     pIndex->strName, "declared rename to " + Quoted(rename.strNew));
            step.strNewName = rename.strNew;
            Add(step);
            m_mapOriginalIndex[TableKey(table.eCatalog, table.strName) + "." +
                               Lower(rename.strNew)] = pIndex->strName;
            pIndex->strName = rename.strNew;
        }
    }

    std::string OriginalTable(ESchemaCatalog eCatalog, const std::string& strTable) const
    {
        const auto it = m_mapOriginalTable.find(TableKey(eCatalog, strTable));
        return it == m_mapOriginalTable.end() ? strTable : it->second;
    }

    std::string OriginalColumn(ESchemaCatalog eCatalog, const std::string& strTable,
                               const std::string& strColumn) const
    {
        const auto it =
            m_mapOriginalColumn.find(TableKey(eCatalog, strTable) + "." + Lower(strColumn));
        return it == m_mapOriginalColumn.end() ? strColumn : it->second;
    }

    // ------------------------------------------------------------ tables

    void PlanTables()
    {
        for (const SnapshotTable& table : m_to.vecTables)
        {
            if (m_fromTables.Find(table.eCatalog, table.strName))
            {
                continue;
            }
            Change(table.eCatalog, table.strName).bNew = true;
            UpgradeStep step = Step(k_EUpgradeStepCreateTable, k_EUpgradeClassSafe, table.eCatalog,
                                    table.strName, table.strName, "new table");
            step.table = table;
            Add(step);
        }
        for (const SnapshotTable& table : m_from.vecTables)
        {
            if (m_toTables.Find(table.eCatalog, table.strName))
            {
                continue;
            }
            if (!BAllowDestructive("drop-table", table.eCatalog, table.strName, "",
                                   "table " + Quoted(table.strName) +
                                       " would be dropped with its data",
                                   k_EUpgradeSourceFrom, table.nLine))
            {
                Change(table.eCatalog, table.strName).bDropRefused = true;
                continue;
            }
            Change(table.eCatalog, table.strName).bDropped = true;
            Add(Step(k_EUpgradeStepDropTable, k_EUpgradeClassAllowed, table.eCatalog, table.strName,
                     table.strName, "table removed from the schema"));
        }
    }

    // ------------------------------------------------------------ columns

    void PlanColumns(const SnapshotTable& from, const SnapshotTable& to)
    {
        TableChange& change = Change(to.eCatalog, to.strName);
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
        if (change.bRebuilt)
        {
            AddRebuild(from, to);
        }
        std::vector<std::string> vecCommon;
        for (std::size_t i = 0; i < to.vecColumns.size(); ++i)
        {
            const SnapshotColumn& column = to.vecColumns[i];
            const SnapshotColumn* pBefore = FindNamed(from.vecColumns, column.strName);
            if (!pBefore)
            {
                AddColumn(from, to, i);
                continue;
            }
            vecCommon.push_back(Lower(column.strName));
            PlanColumnChange(to, *pBefore, column, change);
        }
        for (std::size_t i = 0; i < from.vecColumns.size(); ++i)
        {
            if (!FindNamed(to.vecColumns, from.vecColumns[i].strName))
            {
                DropColumn(from, to, i, change);
            }
        }
        std::vector<std::string> vecFromOrder;
        for (const SnapshotColumn& column : from.vecColumns)
        {
            if (FindNamed(to.vecColumns, column.strName))
            {
                vecFromOrder.push_back(Lower(column.strName));
            }
        }
        if (vecFromOrder != vecCommon)
        {
            Note(to.eCatalog, to.strName, "",
                 "the columns stand in another order than in the database; the order is left as "
                 "it is (code that reads columns by position sees the database's order)",
                 k_EUpgradeClassReported);
        }
    }

    void AddRebuild(const SnapshotTable& from, const SnapshotTable& to)
    {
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

    void AddColumn(const SnapshotTable& from, const SnapshotTable& to, std::size_t iColumn)
    {
        const SnapshotColumn& column = to.vecColumns[iColumn];
        std::string strReason = "new column";
        const bool bLast =
            std::all_of(to.vecColumns.begin() + static_cast<long>(iColumn), to.vecColumns.end(),
                        [&from](const SnapshotColumn& later)
                        { return !FindNamed(from.vecColumns, later.strName); });
        if (!bLast)
        {
            strReason += "; it is added at the end of the table, not where the schema declares "
                         "it, so code that reads columns by position sees another order";
        }
        UpgradeStep step = Step(k_EUpgradeStepAddColumn, k_EUpgradeClassSafe, to.eCatalog,
                                to.strName, column.strName, strReason);
        step.column = column;
        Add(step);
    }

    void DropColumn(const SnapshotTable& from, const SnapshotTable& to, std::size_t iColumn,
                    TableChange& change)
    {
        const SnapshotColumn& column = from.vecColumns[iColumn];
        std::string strProblem = "table " + Quoted(to.strName) + ": column " +
                                 Quoted(column.strName) + " would be dropped with its data";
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

    void PlanColumnChange(const SnapshotTable& to, const SnapshotColumn& before,
                          const SnapshotColumn& after, TableChange& change)
    {
        const SqlType typeBefore = *ParseSqlType(before.strSqlType);
        const SqlType typeAfter = *ParseSqlType(after.strSqlType);
        const ETypeChange eChange = ClassifyTypeChange(typeBefore, typeAfter);
        const std::string strWhere =
            "table " + Quoted(to.strName) + ": column " + Quoted(after.strName);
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
        if (eChange == k_ETypeChangeNone && before.bNullable == after.bNullable)
        {
            return;
        }
        EUpgradeClass eClass = k_EUpgradeClassSafe;
        std::vector<std::string> vecReasons;
        EUpgradeGuard eGuard = k_EUpgradeGuardNone;
        std::string strGuardMessage;
        switch (eChange)
        {
        case k_ETypeChangeNone:
            break;
        case k_ETypeChangeCross:
            m_plan.vecRefusals.push_back(
                {strWhere + " would change from " + before.strSqlType + " to " + after.strSqlType +
                     ", another kind of value, which ALTER cannot convert safely; add a new "
                     "column and migrate the data by hand",
                 k_EUpgradeSourceTo, after.nLine});
            return;
        case k_ETypeChangeWiden:
            vecReasons.push_back(before.strSqlType + " widens to " + after.strSqlType);
            if (!typeAfter.bVariable && typeBefore.bLength)
            {
                vecReasons.back() += typeAfter.eFamily == k_ETypeGroupString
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
                return;
            }
            eClass = k_EUpgradeClassAllowed;
            eGuard = k_EUpgradeGuardFits;
            strGuardMessage = strWhere + " holds values that do not fit " + after.strSqlType;
            vecReasons.push_back(before.strSqlType + " narrows to " + after.strSqlType +
                                 "; a guard stops the upgrade if a value does not fit");
            break;
        }
        if (before.bNullable != after.bNullable)
        {
            if (after.bNullable)
            {
                vecReasons.push_back("becomes NULL-able");
            }
            else if (!BAllowDestructive("not-null", to.eCatalog, to.strName, after.strName,
                                        strWhere +
                                            " would become NOT NULL (rows holding NULL would "
                                            "stop the upgrade; no value is filled in)",
                                        k_EUpgradeSourceTo, after.nLine))
            {
                return;
            }
            else
            {
                eClass = k_EUpgradeClassAllowed;
                vecReasons.push_back(
                    "becomes NOT NULL; a guard stops the upgrade if a row holds NULL");
                UpgradeStep guard = Step(k_EUpgradeStepGuard, k_EUpgradeClassAllowed, to.eCatalog,
                                         to.strName, after.strName, "no row may hold NULL");
                guard.eGuard = k_EUpgradeGuardNoNulls;
                guard.column = after;
                guard.strGuardMessage = strWhere + " holds NULL in some rows";
                Add(guard);
            }
        }
        if (eGuard != k_EUpgradeGuardNone)
        {
            UpgradeStep guard = Step(k_EUpgradeStepGuard, eClass, to.eCatalog, to.strName,
                                     after.strName, "every value must fit " + after.strSqlType);
            guard.eGuard = eGuard;
            guard.column = after;
            guard.previous = before;
            guard.strGuardMessage = strGuardMessage;
            Add(guard);
        }
        std::string strReason;
        for (const std::string& str : vecReasons)
        {
            strReason += (strReason.empty() ? "" : "; ") + str;
        }
        change.setAltered.insert(Lower(after.strName));
        if (eChange == k_ETypeChangeWiden && typeBefore.bVariable && typeAfter.bVariable &&
            !typeAfter.bMax && typeBefore.strBase == typeAfter.strBase &&
            before.bNullable == after.bNullable)
        {
            change.setGrowthOnly.insert(Lower(after.strName));
        }
        UpgradeStep step = Step(k_EUpgradeStepAlterColumn, eClass, to.eCatalog, to.strName,
                                after.strName, strReason);
        step.column = after;
        step.previous = before;
        Add(step);
    }

    // ------------------------------------------------------------ keys and indexes

    // True if the key or index cannot stay while its table's columns change.
    static bool BDisturbed(const TableChange& change, const SnapshotIndex& index, bool bPrimaryKey)
    {
        if (change.bRebuilt)
        {
            return true;
        }
        auto touches = [&change, bPrimaryKey](const std::string& strColumn)
        {
            const std::string strKey = Lower(strColumn);
            return change.setDropped.count(strKey) != 0 ||
                   (change.setAltered.count(strKey) != 0 &&
                    (bPrimaryKey || change.setGrowthOnly.count(strKey) == 0));
        };
        return std::any_of(index.vecKeyColumns.begin(), index.vecKeyColumns.end(), touches) ||
               std::any_of(index.vecIncludedColumns.begin(), index.vecIncludedColumns.end(),
                           touches);
    }

    static std::string DisturbReason(const TableChange& change)
    {
        return change.bRebuilt ? "re-created after the table rebuild"
                               : "dropped while a column it holds changes, then re-created";
    }

    bool BCoveredByColumnDrop(const TableChange& change, const SnapshotIndex& index) const
    {
        return std::any_of(index.vecKeyColumns.begin(), index.vecKeyColumns.end(),
                           [&change](const std::string& str)
                           { return change.setDropped.count(Lower(str)) != 0; });
    }

    // The refusal of a column's drop covers what goes with the column.
    static bool BCoveredByRefusal(const TableChange& change,
                                  const std::vector<std::string>& vecColumns)
    {
        return std::any_of(vecColumns.begin(), vecColumns.end(),
                           [&change](const std::string& str)
                           { return change.setDropRefused.count(Lower(str)) != 0; });
    }

    std::vector<std::string> OnlineOption() const
    {
        return m_options.bOnline ? std::vector<std::string>{"ONLINE = ON"}
                                 : std::vector<std::string>{};
    }

    void PlanPrimaryKey(const SnapshotTable& from, const SnapshotTable& to)
    {
        TableChange& change = Change(to.eCatalog, to.strName);
        const std::optional<SnapshotIndex>& before = from.primaryKey;
        const std::optional<SnapshotIndex>& after = to.primaryKey;
        if (!before && !after)
        {
            return;
        }
        if (before && after && *before == *after && !BDisturbed(change, *after, true))
        {
            return;
        }
        std::string strReason;
        EUpgradeClass eClass = k_EUpgradeClassRebuild;
        if (before && !after && BCoveredByRefusal(change, before->vecKeyColumns))
        {
            return;
        }
        if (before && after && BOptionsOnly(*before, *after) && !BDisturbed(change, *after, true))
        {
            AddRebuildInPlace(to, *before, *after);
            return;
        }
        if (before)
        {
            if (!after && !BCoveredByColumnDrop(change, *before) &&
                !BAllowDestructive("drop-object", to.eCatalog, to.strName, before->strName,
                                   "table " + Quoted(to.strName) + ": primary key " +
                                       Quoted(before->strName) + " would be dropped",
                                   k_EUpgradeSourceFrom, before->nLine))
            {
                return;
            }
            change.bPrimaryKeyDropped = true;
            if (!change.bRebuilt)
            {
                UpgradeStep drop =
                    Step(k_EUpgradeStepDropPrimaryKey,
                         after ? k_EUpgradeClassRebuild : k_EUpgradeClassAllowed, to.eCatalog,
                         to.strName, before->strName,
                         after ? (*before == *after ? DisturbReason(change)
                                                    : "the key changes; dropped, then re-created")
                               : "primary key removed from the schema");
                drop.index = *before;
                Add(drop);
            }
        }
        if (!after)
        {
            return;
        }
        change.bPrimaryKeyRecreated = true;
        if (!before)
        {
            eClass = k_EUpgradeClassDataDependent;
            strReason = "new primary key on existing rows; fails if they hold duplicates";
        }
        else
        {
            strReason = *before == *after ? DisturbReason(change) : "the key changes";
        }
        UpgradeStep create = Step(k_EUpgradeStepCreatePrimaryKey, eClass, to.eCatalog, to.strName,
                                  after->strName, strReason);
        create.index = *after;
        Add(create);
    }

    // True if the key or index changes its fill factor or compression only, so
    // that a rebuild in place gives it the new ones. A rebuild keeps the options
    // it is not given and takes a fill factor from 1 to 100 only: a fill factor
    // back to the default (0) needs the index built again.
    static bool BOptionsOnly(const SnapshotIndex& before, const SnapshotIndex& after)
    {
        SnapshotIndex same = before;
        same.nFillFactor = after.nFillFactor;
        same.strCompression = after.strCompression;
        return same == after && !(before == after) &&
               (after.nFillFactor > 0 || before.nFillFactor == 0);
    }

    // Rebuilt with its new options where it stands: the clustered key is not
    // dropped, so the nonclustered indexes are not rebuilt and the foreign keys
    // that reference it are not checked again.
    void AddRebuildInPlace(const SnapshotTable& table, const SnapshotIndex& before,
                           const SnapshotIndex& index)
    {
        UpgradeStep step =
            Step(index.strName == (table.primaryKey ? table.primaryKey->strName : "")
                     ? k_EUpgradeStepCreatePrimaryKey
                     : k_EUpgradeStepCreateIndex,
                 k_EUpgradeClassRebuild, table.eCatalog, table.strName, index.strName,
                 "fill factor or compression changes; rebuilt in place");
        step.index = index;
        step.rebuiltFrom = before;
        Add(step);
    }

    void PlanIndexes(const SnapshotTable& from, const SnapshotTable& to)
    {
        TableChange& change = Change(to.eCatalog, to.strName);
        for (const SnapshotIndex& index : from.vecIndexes)
        {
            if (FindNamed(to.vecIndexes, index.strName))
            {
                continue;
            }
            const bool bCovered = BCoveredByColumnDrop(change, index);
            if (BCoveredByRefusal(change, index.vecKeyColumns))
            {
                continue;
            }
            if (!bCovered &&
                !BAllowDestructive("drop-object", to.eCatalog, to.strName, index.strName,
                                   "table " + Quoted(to.strName) + ": index " +
                                       Quoted(index.strName) + " would be dropped",
                                   k_EUpgradeSourceFrom, index.nLine))
            {
                continue;
            }
            change.setIndexesDropped.insert(Lower(index.strName));
            if (!change.bRebuilt)
            {
                UpgradeStep drop =
                    Step(k_EUpgradeStepDropIndex, k_EUpgradeClassAllowed, to.eCatalog, to.strName,
                         index.strName,
                         bCovered ? "holds a dropped column" : "index removed from the schema");
                drop.index = index;
                Add(drop);
            }
        }
        for (const SnapshotIndex& index : to.vecIndexes)
        {
            const SnapshotIndex* pBefore = FindNamed(from.vecIndexes, index.strName);
            const bool bDisturbed = pBefore && BDisturbed(change, *pBefore, false);
            if (pBefore && *pBefore == index && !bDisturbed)
            {
                continue;
            }
            EUpgradeClass eClass = pBefore ? k_EUpgradeClassRebuild : k_EUpgradeClassSafe;
            std::string strReason =
                pBefore ? (bDisturbed ? DisturbReason(change) : "the index changes; rebuilt")
                        : "new index";
            if (index.bUnique && !(pBefore && pBefore->bUnique))
            {
                eClass = k_EUpgradeClassDataDependent;
                strReason += "; unique on existing rows, fails if they hold duplicates";
            }
            if (pBefore && !bDisturbed && BOptionsOnly(*pBefore, index))
            {
                AddRebuildInPlace(to, *pBefore, index);
                continue;
            }
            const bool bDropExisting =
                pBefore && !bDisturbed && pBefore->bClustered == index.bClustered;
            if (pBefore && !bDropExisting)
            {
                change.setIndexesDropped.insert(Lower(index.strName));
                if (!change.bRebuilt)
                {
                    UpgradeStep drop = Step(k_EUpgradeStepDropIndex, k_EUpgradeClassRebuild,
                                            to.eCatalog, to.strName, pBefore->strName, strReason);
                    drop.index = *pBefore;
                    Add(drop);
                }
            }
            UpgradeStep create = Step(k_EUpgradeStepCreateIndex, eClass, to.eCatalog, to.strName,
                                      index.strName, strReason);
            create.index = index;
            create.bDropExisting = bDropExisting;
            Add(create);
        }
    }

    void PlanProperties(const SnapshotTable& from, const SnapshotTable& to)
    {
        const TableChange& change = Change(to.eCatalog, to.strName);
        for (const SnapshotProperty& property : to.vecProperties)
        {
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

    void PlanOptions(const SnapshotTable& from, const SnapshotTable& to)
    {
        std::map<std::string, std::string> mapBefore(from.vecOptions.begin(),
                                                     from.vecOptions.end());
        std::map<std::string, std::string> mapAfter(to.vecOptions.begin(), to.vecOptions.end());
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
            if (mapBefore[strName] != mapAfter[strName])
            {
                Note(to.eCatalog, to.strName, strName,
                     "setting " + strName + " changes from \"" + mapBefore[strName] + "\" to \"" +
                         mapAfter[strName] + "\"; it never reaches the database");
            }
        }
    }

    // ------------------------------------------------------------ foreign keys

    // True if the key must be dropped while its own or its referenced column, or
    // the key or index that backs the referenced column, changes.
    bool BForeignKeyDisturbed(ESchemaCatalog eCatalog, const std::string& strTable,
                              const SnapshotForeignKey& fk) const
    {
        const TableChange* pOwn = FindChange(eCatalog, strTable);
        const TableChange* pReferenced = FindChange(eCatalog, fk.strReferencedTable);
        if (pOwn && (pOwn->bRebuilt || pOwn->setAltered.count(Lower(fk.strColumn)) ||
                     pOwn->setDropped.count(Lower(fk.strColumn))))
        {
            return true;
        }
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
        const SnapshotTable* pTable = m_fromTables.Find(eCatalog, fk.strReferencedTable);
        if (!pTable)
        {
            return false;
        }
        if (pReferenced->bPrimaryKeyDropped && pTable->primaryKey &&
            BContainsName(pTable->primaryKey->vecKeyColumns, fk.strReferencedColumn))
        {
            return true;
        }
        return std::any_of(pTable->vecIndexes.begin(), pTable->vecIndexes.end(),
                           [&](const SnapshotIndex& index)
                           {
                               return pReferenced->setIndexesDropped.count(Lower(index.strName)) &&
                                      BContainsName(index.vecKeyColumns, fk.strReferencedColumn);
                           });
    }

    void PlanForeignKeys()
    {
        for (const SnapshotTable& from : m_from.vecTables)
        {
            const SnapshotTable* pTo = m_toTables.Find(from.eCatalog, from.strName);
            const TableChange* pChange = FindChange(from.eCatalog, from.strName);
            if (!pTo)
            {
                // Dropped first, so that the dropped tables can go in any order.
                for (const SnapshotForeignKey& fk : from.vecForeignKeys)
                {
                    if (pChange && pChange->bDropped)
                    {
                        UpgradeStep drop =
                            Step(k_EUpgradeStepDropForeignKey, k_EUpgradeClassAllowed,
                                 from.eCatalog, from.strName, fk.strName, "its table is dropped");
                        drop.foreignKey = fk;
                        Add(drop);
                    }
                }
                continue;
            }
            for (const SnapshotForeignKey& fk : from.vecForeignKeys)
            {
                const SnapshotForeignKey* pAfter = FindNamed(pTo->vecForeignKeys, fk.strName);
                const bool bDisturbed = BForeignKeyDisturbed(from.eCatalog, from.strName, fk);
                if (pAfter && *pAfter == fk && !bDisturbed)
                {
                    continue;
                }
                std::string strReason = pAfter ? (bDisturbed ? "dropped while a column or key it "
                                                               "uses changes, then re-added"
                                                             : "the foreign key changes; dropped, "
                                                               "then re-added")
                                               : "foreign key removed from the schema";
                EUpgradeClass eClass = pAfter ? k_EUpgradeClassSafe : k_EUpgradeClassAllowed;
                const TableChange* pReferenced = FindChange(from.eCatalog, fk.strReferencedTable);
                if (!pAfter)
                {
                    const bool bCovered =
                        (pReferenced && pReferenced->bDropped) ||
                        (pChange && pChange->setDropped.count(Lower(fk.strColumn))) ||
                        (pReferenced &&
                         pReferenced->setDropped.count(Lower(fk.strReferencedColumn)));
                    if ((pReferenced &&
                         (pReferenced->bDropRefused ||
                          BCoveredByRefusal(*pReferenced, {fk.strReferencedColumn}))) ||
                        (pChange && BCoveredByRefusal(*pChange, {fk.strColumn})))
                    {
                        continue;
                    }
                    if (bCovered)
                    {
                        strReason = "uses a dropped table or column";
                    }
                    else if (!BAllowDestructive("drop-object", from.eCatalog, from.strName,
                                                fk.strName,
                                                "table " + Quoted(from.strName) + ": foreign key " +
                                                    Quoted(fk.strName) + " would be dropped",
                                                k_EUpgradeSourceFrom, fk.nLine))
                    {
                        continue;
                    }
                }
                UpgradeStep drop = Step(k_EUpgradeStepDropForeignKey, eClass, from.eCatalog,
                                        from.strName, fk.strName, strReason);
                drop.foreignKey = fk;
                Add(drop);
                if (pAfter)
                {
                    AddForeignKey(*pTo, *pAfter, strReason, k_EUpgradeClassSafe);
                }
            }
        }
        for (const SnapshotTable& to : m_to.vecTables)
        {
            const SnapshotTable* pFrom = m_fromTables.Find(to.eCatalog, to.strName);
            for (const SnapshotForeignKey& fk : to.vecForeignKeys)
            {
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
                    AddForeignKey(to, fk,
                                  "new foreign key on existing rows (WITH CHECK); fails if a row "
                                  "references nothing",
                                  k_EUpgradeClassDataDependent);
                }
            }
        }
    }

    void AddForeignKey(const SnapshotTable& table, const SnapshotForeignKey& fk,
                       const std::string& strReason, EUpgradeClass eClass)
    {
        UpgradeStep step = Step(k_EUpgradeStepAddForeignKey, eClass, table.eCatalog, table.strName,
                                fk.strName, strReason);
        step.foreignKey = fk;
        const SnapshotTable* pReferenced = m_toTables.Find(table.eCatalog, fk.strReferencedTable);
        step.strReferencedTable = pReferenced ? pReferenced->strName : fk.strReferencedTable;
        Add(step);
    }

    // ------------------------------------------------------------ full-text

    // The full-text objects that reach the database: none while EnableFTS is off.
    static std::vector<SnapshotFullTextCatalog> FullTextCatalogs(const SchemaSnapshot& snapshot)
    {
        return snapshot.bFTSEnabled ? snapshot.vecFullTextCatalogs
                                    : std::vector<SnapshotFullTextCatalog>{};
    }

    static std::optional<SnapshotFullTextIndex> FullTextIndex(const SchemaSnapshot& snapshot,
                                                              const SnapshotTable* pTable)
    {
        return snapshot.bFTSEnabled && pTable ? pTable->fullTextIndex
                                              : std::optional<SnapshotFullTextIndex>{};
    }

    void PlanFullText()
    {
        const std::vector<SnapshotFullTextCatalog> vecBefore = FullTextCatalogs(m_from);
        const std::vector<SnapshotFullTextCatalog> vecAfter = FullTextCatalogs(m_to);
        if (m_from.bFTSEnabled != m_to.bFTSEnabled)
        {
            Note(k_ESchemaCatalogMain, "", "EnableFTS",
                 std::string("full-text search is switched ") + (m_to.bFTSEnabled ? "on" : "off"));
        }
        for (const SnapshotTable& from : m_from.vecTables)
        {
            const SnapshotTable* pTo = m_toTables.Find(from.eCatalog, from.strName);
            const std::optional<SnapshotFullTextIndex> before = FullTextIndex(m_from, &from);
            const std::optional<SnapshotFullTextIndex> after = FullTextIndex(m_to, pTo);
            if (!before)
            {
                continue;
            }
            const TableChange* pChange = FindChange(from.eCatalog, from.strName);
            const bool bDisturbed =
                pChange && (pChange->bRebuilt || pChange->bPrimaryKeyDropped ||
                            std::any_of(before->vecColumns.begin(), before->vecColumns.end(),
                                        [pChange](const std::string& str) {
                                            return pChange->setAltered.count(Lower(str)) ||
                                                   pChange->setDropped.count(Lower(str));
                                        }));
            if (after && *after == *before && !bDisturbed)
            {
                continue;
            }
            std::string strReason = after ? "its table, key or columns change; re-created after "
                                            "the transaction"
                                          : "full-text index removed from the schema";
            if (!after)
            {
                if (pChange && pChange->bDropRefused)
                {
                    continue;
                }
                if (pChange && pChange->bDropped)
                {
                    strReason = "its table is dropped";
                }
                else if (!BAllowDestructive("drop-object", from.eCatalog, from.strName, "fulltext",
                                            "table " + Quoted(from.strName) +
                                                ": the full-text index would be dropped",
                                            k_EUpgradeSourceFrom, before->nLine))
                {
                    continue;
                }
            }
            UpgradeStep drop = Step(k_EUpgradeStepDropFullTextIndex,
                                    after ? k_EUpgradeClassRebuild : k_EUpgradeClassAllowed,
                                    from.eCatalog, from.strName, "fulltext", strReason);
            drop.fullTextIndex = *before;
            Add(drop);
            if (after)
            {
                AddFullTextIndex(*pTo, *after, strReason, k_EUpgradeClassRebuild);
            }
        }
        for (const SnapshotTable& to : m_to.vecTables)
        {
            const SnapshotTable* pFrom = m_fromTables.Find(to.eCatalog, to.strName);
            const std::optional<SnapshotFullTextIndex> after = FullTextIndex(m_to, &to);
            if (after && !FullTextIndex(m_from, pFrom))
            {
                AddFullTextIndex(to, *after, "new full-text index", k_EUpgradeClassSafe);
            }
        }
        for (const SnapshotFullTextCatalog& catalog : vecBefore)
        {
            const bool bKept = std::any_of(vecAfter.begin(), vecAfter.end(),
                                           [&catalog](const SnapshotFullTextCatalog& after) {
                                               return after.eCatalog == catalog.eCatalog &&
                                                      BEqualsNoCase(after.strName, catalog.strName);
                                           });
            if (bKept || !BAllowDestructive("drop-object", catalog.eCatalog, catalog.strName, "",
                                            "full-text catalog " + Quoted(catalog.strName) +
                                                " would be dropped",
                                            k_EUpgradeSourceFrom, catalog.nLine))
            {
                continue;
            }
            UpgradeStep step =
                Step(k_EUpgradeStepDropFullTextCatalog, k_EUpgradeClassAllowed, catalog.eCatalog,
                     "", catalog.strName, "full-text catalog removed from the schema");
            step.fullTextCatalog = catalog;
            Add(step);
        }
        for (const SnapshotFullTextCatalog& catalog : vecAfter)
        {
            const auto it = std::find_if(vecBefore.begin(), vecBefore.end(),
                                         [&catalog](const SnapshotFullTextCatalog& before) {
                                             return before.eCatalog == catalog.eCatalog &&
                                                    BEqualsNoCase(before.strName, catalog.strName);
                                         });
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
                Note(catalog.eCatalog, "", catalog.strName,
                     "is no longer the default full-text catalog; the database keeps it as its "
                     "default until another catalog becomes the default");
            }
        }
    }

    void AddFullTextIndex(const SnapshotTable& table, const SnapshotFullTextIndex& index,
                          const std::string& strReason, EUpgradeClass eClass)
    {
        UpgradeStep step = Step(k_EUpgradeStepCreateFullTextIndex, eClass, table.eCatalog,
                                table.strName, "fulltext", strReason);
        step.fullTextIndex = index;
        step.index = *table.primaryKey;
        Add(step);
    }

    // ------------------------------------------------------------ code objects

    static const SnapshotCode* FindCode(const SchemaSnapshot& snapshot, const SnapshotCode& code)
    {
        for (const SnapshotCode& other : snapshot.vecCode)
        {
            if (other.eCatalog == code.eCatalog && other.eKind == code.eKind &&
                BEqualsNoCase(other.strName, code.strName))
            {
                return &other;
            }
        }
        return nullptr;
    }

    void PlanCode()
    {
        std::set<int> setTypeChanged;
        for (const SnapshotCode& code : m_from.vecCode)
        {
            const SnapshotCode* pAfter = FindCode(m_to, code);
            if (code.eKind == k_ESqlObjectUDT && pAfter && pAfter->strText != code.strText)
            {
                setTypeChanged.insert(code.eCatalog);
            }
        }
        for (const SnapshotCode& code : m_from.vecCode)
        {
            const SnapshotCode* pAfter = FindCode(m_to, code);
            const TableChange* pTable = code.eKind == k_ESqlObjectTrigger
                                            ? FindChange(code.eCatalog, code.strTable)
                                            : nullptr;
            const bool bProcedureOfChangedType =
                code.eKind == k_ESqlObjectProcedure && setTypeChanged.count(code.eCatalog);
            const bool bTriggerMoves = code.eKind == k_ESqlObjectTrigger && pAfter &&
                                       (!BEqualsNoCase(pAfter->strTable, code.strTable) ||
                                        pAfter->strEvent != code.strEvent);
            if (pAfter && !bProcedureOfChangedType && !bTriggerMoves &&
                !(code.eKind == k_ESqlObjectUDT && pAfter->strText != code.strText))
            {
                continue;
            }
            std::string strReason;
            EUpgradeClass eClass = k_EUpgradeClassSafe;
            if (pAfter)
            {
                strReason = bProcedureOfChangedType ? "a user-defined type of its catalog changes"
                            : bTriggerMoves         ? "its table or event changes"
                                                    : "the type changes";
            }
            else if (pTable && (pTable->bDropped || pTable->bDropRefused))
            {
                // Dropped with its table, or the table's refusal says enough.
                continue;
            }
            else
            {
                if (!BAllowDestructive("drop-object", code.eCatalog, code.strName, "",
                                       std::string(code.eKind == k_ESqlObjectUDT ? "type"
                                                   : code.eKind == k_ESqlObjectTrigger
                                                       ? "trigger"
                                                       : "procedure") +
                                           " " + Quoted(code.strName) + " would be dropped",
                                       k_EUpgradeSourceFrom, code.nLine))
                {
                    continue;
                }
                strReason = "removed from the schema";
                eClass = k_EUpgradeClassAllowed;
            }
            UpgradeStep drop = Step(code.eKind == k_ESqlObjectUDT ? k_EUpgradeStepDropType
                                                                  : k_EUpgradeStepDropCode,
                                    eClass, code.eCatalog, code.strTable, code.strName, strReason);
            drop.code = code;
            Add(drop);
        }
        for (const SnapshotCode& code : m_to.vecCode)
        {
            const SnapshotCode* pBefore = FindCode(m_from, code);
            const TableChange* pTable = code.eKind == k_ESqlObjectTrigger
                                            ? FindChange(code.eCatalog, code.strTable)
                                            : nullptr;
            std::string strReason;
            if (!pBefore)
            {
                strReason = "new";
            }
            else if (code.eKind == k_ESqlObjectUDT)
            {
                if (pBefore->strText == code.strText)
                {
                    continue;
                }
                strReason = "the type changes; every procedure of the catalog is re-created";
            }
            else if (pBefore->strText != code.strText)
            {
                strReason = "the text changes";
            }
            else if (code.eKind == k_ESqlObjectProcedure && setTypeChanged.count(code.eCatalog))
            {
                strReason = "re-created after a user-defined type changed";
            }
            else if (!BEqualsNoCase(pBefore->strTable, code.strTable) ||
                     pBefore->strEvent != code.strEvent)
            {
                strReason = "its table or event changes";
            }
            else if (pTable && pTable->bRebuilt)
            {
                strReason = "re-created after its table's rebuild";
            }
            else if (m_setRenamedCatalogs.count(code.eCatalog))
            {
                strReason = "re-created from the new text after renames";
            }
            else
            {
                continue;
            }
            UpgradeStep step = Step(
                code.eKind == k_ESqlObjectUDT ? k_EUpgradeStepCreateType : k_EUpgradeStepCreateCode,
                k_EUpgradeClassSafe, code.eCatalog, code.strTable, code.strName, strReason);
            step.code = code;
            Add(step);
        }
    }

    // ------------------------------------------------------------ code that uses what goes

    // The words of a code object's text in lower case, without its comments:
    // names as written, [bracketed] names without their brackets.
    static std::set<std::string> CodeWords(const std::string& strText)
    {
        std::set<std::string> setWords;
        std::string strWord;
        int nBlockDepth = 0;
        const auto bWordChar = [](char ch)
        {
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '@' ||
                   ch == '#' || ch == '$' || static_cast<unsigned char>(ch) >= 0x80;
        };
        for (std::size_t i = 0; i < strText.size(); ++i)
        {
            const std::string strPair = strText.substr(i, 2);
            if (nBlockDepth == 0 && strPair == "--")
            {
                i = std::min(strText.find('\n', i), strText.size());
            }
            else if (strPair == "/*" || (nBlockDepth > 0 && strPair == "*/"))
            {
                nBlockDepth += strPair == "/*" ? 1 : -1;
                ++i;
            }
            else if (nBlockDepth == 0 && strText[i] == '[')
            {
                const std::size_t iClose = std::min(strText.find(']', i), strText.size());
                setWords.insert(Lower(strText.substr(i + 1, iClose - i - 1)));
                i = iClose;
            }
            else if (nBlockDepth == 0 && bWordChar(strText[i]))
            {
                strWord += strText[i];
                if (i + 1 == strText.size() || !bWordChar(strText[i + 1]))
                {
                    setWords.insert(Lower(strWord));
                    strWord.clear();
                }
            }
        }
        return setWords;
    }

    // A table or column that the upgrade drops or renames, and what happens to it.
    struct GoneName
    {
        ESchemaCatalog eCatalog;
        std::string strName;
        std::string strWhat; // "table \"Item\", which the upgrade drops"
    };

    std::vector<GoneName> GoneNames() const
    {
        std::vector<GoneName> vecGone;
        for (const UpgradeStep& step : m_plan.vecSteps)
        {
            const std::string strTable = Quoted(step.strTable);
            switch (step.eKind)
            {
            case k_EUpgradeStepDropTable:
                vecGone.push_back({step.eCatalog, step.strTable,
                                   "table " + strTable + ", which the upgrade drops"});
                break;
            case k_EUpgradeStepDropColumn:
                vecGone.push_back({step.eCatalog, step.strObject,
                                   "column " + Quoted(step.strObject) +
                                       ", which the upgrade drops from table " + strTable});
                break;
            case k_EUpgradeStepRenameTable:
                vecGone.push_back({step.eCatalog, step.strTable,
                                   "table " + strTable + ", which the upgrade renames to " +
                                       Quoted(step.strNewName)});
                break;
            case k_EUpgradeStepRenameColumn:
                vecGone.push_back({step.eCatalog, step.strObject,
                                   "column " + Quoted(step.strObject) + " of table " + strTable +
                                       ", which the upgrade renames to " +
                                       Quoted(step.strNewName)});
                break;
            default:
                break;
            }
        }
        return vecGone;
    }

    void WarnAboutCodeUsingDroppedNames()
    {
        const std::vector<GoneName> vecGone = GoneNames();
        if (vecGone.empty())
        {
            return;
        }
        static const char* const k_rgpchKinds[] = {"trigger", "procedure", "type"};
        for (const SnapshotCode& code : m_to.vecCode)
        {
            const std::set<std::string> setWords = CodeWords(code.strText);
            for (const GoneName& gone : vecGone)
            {
                if (gone.eCatalog == code.eCatalog && setWords.count(Lower(gone.strName)))
                {
                    m_plan.vecWarnings.push_back({std::string(k_rgpchKinds[code.eKind]) + " " +
                                                      Quoted(code.strName) + " mentions " +
                                                      gone.strWhat + "; it fails where it uses it",
                                                  k_EUpgradeSourceTo, code.nLine});
                }
            }
        }
    }

    // ------------------------------------------------------------ the rest

    void PlanForeignObjects()
    {
        for (const SnapshotForeignObject& object : m_original.vecUnowned)
        {
            const TableChange* pChange = FindChange(object.eCatalog, object.strTable);
            std::string strReason = "not owned by the schema; left as it is";
            if (pChange && (pChange->bDropped || pChange->bRebuilt))
            {
                strReason += ", but its table is " +
                             std::string(pChange->bDropped ? "dropped" : "rebuilt") +
                             ", which takes it along";
            }
            else if (pChange && (!pChange->setAltered.empty() || !pChange->setDropped.empty()))
            {
                strReason += "; if it uses a column that changes, the upgrade stops there";
            }
            Note(object.eCatalog, object.strTable, object.strKind + " " + object.strName, strReason,
                 k_EUpgradeClassReported);
        }
        for (const SnapshotForeignObject& ignored : m_to.vecIgnoredTables)
        {
            Note(ignored.eCatalog, ignored.strName, "",
                 "in IGNORE_TABLES: never touched by the upgrade", k_EUpgradeClassReported);
        }
    }

    // Steps run catalog by catalog in the order of their kinds; the column steps
    // run table by table; clustered indexes are built before nonclustered ones.
    void Order()
    {
        std::map<std::string, int> mapTableOrder;
        int nOrder = 0;
        for (const SnapshotTable& table : m_to.vecTables)
        {
            mapTableOrder.emplace(TableKey(table.eCatalog, table.strName), nOrder++);
        }
        for (const SnapshotTable& table : m_from.vecTables)
        {
            mapTableOrder.emplace(TableKey(table.eCatalog, table.strName), nOrder++);
        }
        auto key = [&mapTableOrder](const UpgradeStep& step)
        {
            const bool bColumnStep =
                step.eKind >= k_EUpgradeStepRebuildTable && step.eKind <= k_EUpgradeStepAddColumn;
            const bool bDrop =
                step.eKind == k_EUpgradeStepDropIndex || step.eKind == k_EUpgradeStepDropPrimaryKey;
            const bool bBuild = step.eKind == k_EUpgradeStepCreatePrimaryKey ||
                                step.eKind == k_EUpgradeStepCreateIndex;
            int nPhase = bColumnStep ? k_EUpgradeStepRebuildTable : step.eKind;
            int nWithin = 0;
            if (bColumnStep)
            {
                const auto it = mapTableOrder.find(TableKey(step.eCatalog, step.strTable));
                nWithin = (it == mapTableOrder.end() ? 0 : it->second) * 8 + step.eKind;
            }
            else if (bDrop || bBuild)
            {
                // Keys and indexes in one phase each, built in build order and
                // dropped in the reverse one.
                nPhase = bDrop ? k_EUpgradeStepDropIndex : k_EUpgradeStepCreatePrimaryKey;
                const int nRank = IndexBuildRank(step.index.bClustered);
                nWithin = bDrop ? -nRank : nRank;
            }
            return std::make_tuple(step.eKind == k_EUpgradeStepNote ? 1 : 0,
                                   static_cast<int>(step.eCatalog), nPhase, nWithin);
        };
        std::stable_sort(m_plan.vecSteps.begin(), m_plan.vecSteps.end(),
                         [&key](const UpgradeStep& a, const UpgradeStep& b)
                         { return key(a) < key(b); });
    }

    // Adds a fact unless the list holds one of its kind, table and name.
    void AddFact(std::vector<std::pair<ESchemaCatalog, UpgradeFact>>& vecFacts,
                 ESchemaCatalog eCatalog, UpgradeFact fact)
    {
        std::unordered_set<std::string>& setKeys =
            &vecFacts == &m_plan.vecFromFacts ? m_setFromFactKeys : m_setToFactKeys;
        const std::string strTableKey = CatalogNameKey(eCatalog, fact.strTable);
        const std::string strKey = std::to_string(fact.eKind) + ":" +
                                   std::to_string(strTableKey.size()) + ":" + strTableKey +
                                   NameKey(fact.strName);
        if (setKeys.insert(strKey).second)
        {
            vecFacts.emplace_back(eCatalog, fact);
        }
    }

    static UpgradeFact Fact(UpgradeFact::EKind eKind, const std::string& strTable,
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
    void CollectFacts()
    {
        auto& from = m_plan.vecFromFacts;
        std::vector<std::pair<ESchemaCatalog, UpgradeFact>> to;
        for (const UpgradeStep& step : m_plan.vecSteps)
        {
            const ESchemaCatalog e = step.eCatalog;
            const bool bTableStep =
                !step.strTable.empty() && step.eKind != k_EUpgradeStepNote &&
                step.eKind != k_EUpgradeStepCreateTable && step.eKind != k_EUpgradeStepCreateCode &&
                step.eKind != k_EUpgradeStepDropCode && step.eKind != k_EUpgradeStepRenameTable;
            const std::string strOriginal = OriginalTable(e, step.strTable);
            if (bTableStep && step.eKind != k_EUpgradeStepGuard)
            {
                AddFact(from, e, Fact(UpgradeFact::k_ETable, strOriginal, "", "", true));
            }
            switch (step.eKind)
            {
            case k_EUpgradeStepRenameTable:
                AddFact(from, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", true));
                AddFact(to, e, Fact(UpgradeFact::k_ETable, step.strNewName, "", "", true));
                AddFact(to, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", false));
                break;
            case k_EUpgradeStepCreateTable:
                AddFact(from, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", false));
                AddFact(to, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", true));
                break;
            case k_EUpgradeStepDropTable:
                AddFact(to, e, Fact(UpgradeFact::k_ETable, step.strTable, "", "", false));
                break;
            case k_EUpgradeStepRenameColumn:
                AddFact(from, e,
                        Fact(UpgradeFact::k_EColumn, strOriginal, step.strObject,
                             step.column.strSqlType, true));
                break;
            case k_EUpgradeStepAlterColumn:
                AddFact(from, e,
                        Fact(UpgradeFact::k_EColumn, strOriginal,
                             OriginalColumn(e, step.strTable, step.strObject),
                             step.previous.strSqlType, true));
                AddFact(to, e,
                        Fact(UpgradeFact::k_EColumn, step.strTable, step.strObject,
                             step.column.strSqlType, true));
                break;
            case k_EUpgradeStepDropColumn:
                AddFact(from, e,
                        Fact(UpgradeFact::k_EColumn, strOriginal,
                             OriginalColumn(e, step.strTable, step.strObject),
                             step.previous.strSqlType, true));
                AddFact(to, e,
                        Fact(UpgradeFact::k_EColumn, step.strTable, step.strObject, "", false));
                break;
            case k_EUpgradeStepAddColumn:
                AddFact(from, e,
                        Fact(UpgradeFact::k_EColumn, strOriginal, step.strObject, "", false));
                AddFact(to, e,
                        Fact(UpgradeFact::k_EColumn, step.strTable, step.strObject,
                             step.column.strSqlType, true));
                break;
            case k_EUpgradeStepCreateIndex:
                AddFact(to, e,
                        Fact(UpgradeFact::k_EIndex, step.strTable, step.strObject, "", true));
                break;
            case k_EUpgradeStepCreateCode:
            case k_EUpgradeStepCreateType:
                AddFact(to, e, Fact(UpgradeFact::k_EObject, "", step.strObject, "", true));
                break;
            case k_EUpgradeStepAddProperty:
            case k_EUpgradeStepDropProperty:
                AddFact(to, e,
                        Fact(UpgradeFact::k_EProperty, step.strTable, step.strObject, "",
                             step.eKind == k_EUpgradeStepAddProperty));
                break;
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
        // An index or object dropped and not re-created is absent afterwards.
        // (Facts that hold before the upgrade as well tell nothing; they are
        // removed below.)
        for (const UpgradeStep& step : m_plan.vecSteps)
        {
            const bool bIndex = step.eKind == k_EUpgradeStepDropIndex;
            const bool bCode =
                step.eKind == k_EUpgradeStepDropCode || step.eKind == k_EUpgradeStepDropType;
            if ((bIndex || bCode) && step.eClass == k_EUpgradeClassAllowed)
            {
                AddFact(to, step.eCatalog,
                        Fact(bIndex ? UpgradeFact::k_EIndex : UpgradeFact::k_EObject,
                             bIndex ? step.strTable : "", step.strObject, "", false));
            }
        }
        to.erase(std::remove_if(to.begin(), to.end(),
                                [this](const std::pair<ESchemaCatalog, UpgradeFact>& fact) {
                                    return BHoldsIn(m_original, m_originalTables, fact.first,
                                                    fact.second);
                                }),
                 to.end());
        // What the upgrade makes is not there yet and what it removes still is, so
        // that a database changed by hand (an index created early) is found
        // before any change. Full-text catalogs are left out, as their drop runs
        // before the transaction.
        for (const auto& fact : to)
        {
            if (fact.second.eKind == UpgradeFact::k_EIndex ||
                fact.second.eKind == UpgradeFact::k_EObject ||
                fact.second.eKind == UpgradeFact::k_EProperty)
            {
                UpgradeFact before = fact.second;
                before.strTable = OriginalTable(fact.first, before.strTable);
                before.bPresent = !before.bPresent;
                AddFact(from, fact.first, before);
            }
        }
        for (const UpgradeStep& step : m_plan.vecSteps)
        {
            if (step.eKind == k_EUpgradeStepAddForeignKey &&
                !BForeignKeyIn(m_original, step.eCatalog, step.strObject))
            {
                AddFact(from, step.eCatalog,
                        Fact(UpgradeFact::k_EObject, "", step.strObject, "", false));
            }
        }
    }

    static bool BForeignKeyIn(const SchemaSnapshot& snapshot, ESchemaCatalog eCatalog,
                              const std::string& strName)
    {
        return std::any_of(snapshot.vecTables.begin(), snapshot.vecTables.end(),
                           [&](const SnapshotTable& table) {
                               return table.eCatalog == eCatalog &&
                                      FindNamed(table.vecForeignKeys, strName) != nullptr;
                           });
    }

    static bool BHoldsIn(const SchemaSnapshot& snapshot, const SnapshotTableIndex& tables,
                         ESchemaCatalog eCatalog, const UpgradeFact& fact)
    {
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
            bPresent =
                pColumn && (!fact.bPresent || BEqualsNoCase(pColumn->strSqlType, fact.strSqlType));
            break;
        }
        case UpgradeFact::k_EIndex:
            bPresent =
                pTable &&
                (FindNamed(pTable->vecIndexes, fact.strName) ||
                 (pTable->primaryKey && BEqualsNoCase(pTable->primaryKey->strName, fact.strName)));
            break;
        case UpgradeFact::k_EProperty:
            bPresent = pTable && FindNamed(pTable->vecProperties, fact.strName);
            break;
        case UpgradeFact::k_EFullTextCatalog:
            bPresent = snapshot.bFTSEnabled &&
                       std::any_of(snapshot.vecFullTextCatalogs.begin(),
                                   snapshot.vecFullTextCatalogs.end(),
                                   [&](const SnapshotFullTextCatalog& catalog) {
                                       return catalog.eCatalog == eCatalog &&
                                              BEqualsNoCase(catalog.strName, fact.strName);
                                   });
            break;
        case UpgradeFact::k_EObject:
            bPresent = std::any_of(snapshot.vecCode.begin(), snapshot.vecCode.end(),
                                   [&](const SnapshotCode& code) {
                                       return code.eCatalog == eCatalog &&
                                              BEqualsNoCase(code.strName, fact.strName);
                                   });
            break;
        }
        return bPresent == fact.bPresent;
    }

    // A short fingerprint of the to-schema's text (64-bit FNV-1a).
    static std::string Identity(const SchemaSnapshot& snapshot)
    {
        SchemaSnapshot plain = snapshot;
        std::uint64_t nHash = 14695981039346656037ULL;
        for (const char ch : RenderSnapshot(plain))
        {
            nHash = (nHash ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
        }
        char rgch[17];
        std::snprintf(rgch, sizeof(rgch), "%016llx", static_cast<unsigned long long>(nHash));
        return rgch;
    }

    // Steps that run before the renames name tables, columns and keys as the
    // database still names them.
    void UseNamesBeforeRenames()
    {
        // An index or key dropped before the renames is not renamed: it is
        // re-created under its new name.
        std::set<std::string> setDroppedIndexes;
        std::set<std::string> setDroppedKeys;
        for (const UpgradeStep& step : m_plan.vecSteps)
        {
            const std::string strKey = TableKey(step.eCatalog, step.strTable);
            if (step.eKind == k_EUpgradeStepDropIndex)
            {
                setDroppedIndexes.insert(strKey + "." + Lower(step.strObject));
            }
            if (step.eKind == k_EUpgradeStepDropPrimaryKey)
            {
                setDroppedKeys.insert(strKey);
            }
        }
        m_plan.vecSteps.erase(std::remove_if(m_plan.vecSteps.begin(), m_plan.vecSteps.end(),
                                             [&](const UpgradeStep& step)
                                             {
                                                 return step.eKind == k_EUpgradeStepRenameIndex &&
                                                        setDroppedIndexes.count(
                                                            TableKey(step.eCatalog, step.strTable) +
                                                            "." + Lower(step.strNewName));
                                             }),
                              m_plan.vecSteps.end());
        for (UpgradeStep& step : m_plan.vecSteps)
        {
            if (step.eKind == k_EUpgradeStepRenameTable &&
                setDroppedKeys.count(TableKey(step.eCatalog, step.strNewName)))
            {
                step.index = SnapshotIndex();
            }
            if (step.eKind == k_EUpgradeStepDropIndex)
            {
                const auto it = m_mapOriginalIndex.find(TableKey(step.eCatalog, step.strTable) +
                                                        "." + Lower(step.strObject));
                if (it != m_mapOriginalIndex.end())
                {
                    step.strObject = it->second;
                    step.index.strName = it->second;
                }
            }
        }
        for (UpgradeStep& step : m_plan.vecSteps)
        {
            if (step.eKind >= k_EUpgradeStepRenameTable || step.strTable.empty())
            {
                continue;
            }
            const std::string strRenamed = step.strTable;
            step.strTable = OriginalTable(step.eCatalog, strRenamed);
            if (step.eKind == k_EUpgradeStepGuard)
            {
                step.column.strName =
                    OriginalColumn(step.eCatalog, strRenamed, step.column.strName);
                step.previous.strName = step.column.strName;
            }
            if (step.eKind == k_EUpgradeStepDropPrimaryKey && step.strTable != strRenamed &&
                BEqualsNoCase(step.index.strName, "PK_" + strRenamed))
            {
                step.index.strName = "PK_" + step.strTable;
                step.strObject = step.index.strName;
            }
        }
    }

    const SchemaSnapshot& m_original; // outlives the planner
    SchemaSnapshot m_from;            // with the declared renames applied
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

} // namespace

const char* PchUpgradeClassName(EUpgradeClass eClass)
{
    return k_rgpchClassNames[eClass];
}

bool UpgradePlan::BChangesDatabase() const
{
    return std::any_of(vecSteps.begin(), vecSteps.end(),
                       [](const UpgradeStep& step) { return step.eKind != k_EUpgradeStepNote; });
}

UpgradeAllowance ParseAllowance(const std::string& strText)
{
    UpgradeAllowance allowance;
    allowance.strText = strText;
    std::vector<std::string> vecParts;
    std::size_t iStart = 0;
    for (;;)
    {
        const std::size_t iColon = strText.find(':', iStart);
        vecParts.push_back(strText.substr(iStart, iColon - iStart));
        if (iColon == std::string::npos)
        {
            break;
        }
        iStart = iColon + 1;
    }
    allowance.strKind = vecParts[0];
    if (!vecParts.empty() && vecParts.back() == k_szIfEmpty && vecParts.size() > 1)
    {
        allowance.bIfEmpty = true;
        vecParts.pop_back();
    }
    const bool bKnown =
        std::any_of(std::begin(k_rgpchAllowanceKinds), std::end(k_rgpchAllowanceKinds),
                    [&allowance](const char* pch) { return allowance.strKind == pch; });
    if (!bKnown)
    {
        Fail("the allowance \"%s\" has the unknown kind \"%s\" (known: drop-object, drop-column, "
             "drop-table, narrow, not-null, rebuild-table)",
             strText.c_str(), allowance.strKind.c_str());
    }
    if (vecParts.size() > 2)
    {
        Fail("the allowance \"%s\" is not of the form kind[:Table[.name]][:if-empty]",
             strText.c_str());
    }
    if (vecParts.size() == 2)
    {
        const std::string& strTarget = vecParts[1];
        const std::size_t iDot = strTarget.find('.');
        allowance.strTable = strTarget.substr(0, iDot);
        allowance.strObject = iDot == std::string::npos ? "" : strTarget.substr(iDot + 1);
        if (allowance.strTable.empty() ||
            (iDot != std::string::npos && allowance.strObject.empty()))
        {
            Fail("the allowance \"%s\" names no table or no object after its colon or dot",
                 strText.c_str());
        }
    }
    return allowance;
}

std::vector<RenameDeclaration> ParseRenames(const std::string& strText)
{
    static const char* const k_rgpchKinds[] = {"table", "column", "index"};
    std::vector<RenameDeclaration> vecRenames;
    int nLine = 0;
    std::size_t iStart = 0;
    while (iStart < strText.size())
    {
        std::size_t iEnd = strText.find('\n', iStart);
        iEnd = iEnd == std::string::npos ? strText.size() : iEnd;
        std::string strLine = strText.substr(iStart, iEnd - iStart);
        iStart = iEnd + 1;
        ++nLine;
        const std::size_t iComment = strLine.find("//");
        strLine = Trim(iComment == std::string::npos ? strLine : strLine.substr(0, iComment));
        if (strLine.empty())
        {
            continue;
        }
        const std::size_t iSpace = strLine.find_first_of(" \t");
        const std::size_t iArrow = strLine.find("->");
        RenameDeclaration rename;
        rename.nLine = nLine;
        const std::string strKind = strLine.substr(0, iSpace);
        int iKind = -1;
        for (int i = 0; i < 3; ++i)
        {
            iKind = strKind == k_rgpchKinds[i] ? i : iKind;
        }
        if (iKind < 0 || iSpace == std::string::npos || iArrow == std::string::npos ||
            iArrow < iSpace)
        {
            throw SnapshotError(nLine, "a rename is written \"table Old -> New\", \"column "
                                       "Table.Old -> New\" or \"index Table.Old -> New\"");
        }
        rename.eKind = static_cast<ERenameKind>(iKind);
        std::string strOld = Trim(strLine.substr(iSpace, iArrow - iSpace));
        rename.strNew = Trim(strLine.substr(iArrow + 2));
        if (rename.eKind != k_ERenameTable)
        {
            const std::size_t iDot = strOld.find('.');
            if (iDot == std::string::npos)
            {
                throw SnapshotError(nLine, "a " + strKind + " rename names its table: " + strKind +
                                               " Table.Old -> New");
            }
            rename.strTable = Trim(strOld.substr(0, iDot));
            strOld = Trim(strOld.substr(iDot + 1));
        }
        rename.strOld = strOld;
        const auto bad = [](const std::string& str)
        {
            return str.empty() || str.find_first_of(" \t") != std::string::npos ||
                   str.find("->") != std::string::npos;
        };
        if (bad(rename.strOld) || bad(rename.strNew) ||
            (rename.eKind != k_ERenameTable && bad(rename.strTable)))
        {
            throw SnapshotError(nLine, "a rename needs one old and one new name, without blanks");
        }
        vecRenames.push_back(rename);
    }
    return vecRenames;
}

UpgradePlan PlanUpgrade(const SchemaSnapshot& from, const SchemaSnapshot& to,
                        const UpgradeOptions& options)
{
    return Planner(from, to, options).Plan();
}

} // namespace VEDOV
