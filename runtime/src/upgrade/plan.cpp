// The upgrade plan: what differs between two snapshots, as ordered steps.
#include "upgrade/planner.h"

#include "tablewright_runtime/at_once.h"

namespace VEDOV
{
namespace planning
{

// The passes run in a fixed order, adding steps to m_plan and table state to m_mapChanges. The
// three table indexes are rebuilt after ApplyRenames, so lookups see the snapshots as ApplyRenames
// left them.
UpgradePlan Planner::Plan()
{
    ApplyRenames();
    m_originalTables = SnapshotTableIndex(m_original);
    m_fromTables = SnapshotTableIndex(m_from);
    m_toTables = SnapshotTableIndex(m_to);
    PlanTables();
    // Columns of every table present on both sides are planned before any of those tables' keys,
    // indexes, properties or options.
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
    // Can only judge allowances after every pass that may call Allowance has run.
    ReportUnusedAllowances();
    // Must follow every pass that adds steps, because it marks steps of tables that received an
    // empty-table guard.
    GuardEmptyTableSteps();
    Order();
    WarnAboutCodeUsingDroppedNames();
    CollectFacts();
    UseNamesBeforeRenames();
    // Plan is meant to be called once per Planner, because m_plan is moved out here.
    return std::move(m_plan);
}

// The first allowance that matches wins and is marked used. The kind must match exactly, while the
// table and object names ignore case, and an empty table or object in the allowance matches
// anything. For example, "drop-column:Users" matches dropping any column of users.
const UpgradeAllowance* Planner::Allowance(const char* pchKind, const std::string& strTable,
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

void Planner::ReportUnusedAllowances()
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
bool Planner::BAllowDestructive(const char* pchKind, ESchemaCatalog eCatalog,
                                const std::string& strTable, const std::string& strObject,
                                const std::string& strProblem, EUpgradeSource eSource, int nLine)
{
    // Without an allowance the refusal spells out the exact flag to use. For example, dropping
    // table Orders gives "...; allow it with --allow drop-table:Orders", and an object adds
    // ".name".
    const UpgradeAllowance* pAllowance = Allowance(pchKind, strTable, strObject);
    if (!pAllowance)
    {
        const std::string strTarget =
            strTable + (strObject.empty() ? std::string() : "." + strObject);
        m_plan.vecRefusals.push_back(
            {strProblem + "; allow it with --allow " + pchKind + ":" + strTarget, eSource, nLine});
        return false;
    }
    // Only one guard step is added per table: the first if-empty allowance records its message in
    // m_mapEmptyGuards, and later ones on the same table add nothing. A step with no table name
    // never gets a guard.
    if (pAllowance->bIfEmpty && !strTable.empty() &&
        m_mapEmptyGuards.count(TableKey(eCatalog, strTable)) == 0)
    {
        UpgradeStep guard = Step(k_EUpgradeStepGuard, k_EUpgradeClassAllowed, eCatalog, strTable,
                                 "", "the table must be empty (" + pAllowance->strText + ")");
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
void Planner::GuardEmptyTableSteps()
{
    for (UpgradeStep& step : m_plan.vecSteps)
    {
        const bool bLosesData =
            step.eKind == k_EUpgradeStepDropTable || step.eKind == k_EUpgradeStepDropColumn ||
            step.eKind == k_EUpgradeStepAlterColumn || step.eKind == k_EUpgradeStepRebuildTable;
        const auto it = m_mapEmptyGuards.find(TableKey(step.eCatalog, step.strTable));
        // Only allowed steps that can lose data are marked. A safe step on a guarded table keeps
        // no guard.
        if (bLosesData && step.eClass == k_EUpgradeClassAllowed && it != m_mapEmptyGuards.end())
        {
            step.eGuard = k_EUpgradeGuardEmptyTable;
            step.strGuardMessage = it->second;
        }
    }
}

// Fills in only these fields; every other field of the step keeps its default value.
UpgradeStep Planner::Step(EUpgradeStep eKind, EUpgradeClass eClass, ESchemaCatalog eCatalog,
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

// Notes have the Note kind, which BChangesDatabase ignores and Order sorts after every other step.
void Planner::Note(ESchemaCatalog eCatalog, const std::string& strTable,
                   const std::string& strObject, const std::string& strReason, EUpgradeClass eClass)
{
    Add(Step(k_EUpgradeStepNote, eClass, eCatalog, strTable, strObject, strReason));
}

// Creates the table's entry on first use. FindChange does not create one and returns null for
// tables that no pass touched.
TableChange& Planner::Change(ESchemaCatalog eCatalog, const std::string& strTable)
{
    return m_mapChanges[TableKey(eCatalog, strTable)];
}

const TableChange* Planner::FindChange(ESchemaCatalog eCatalog, const std::string& strTable) const
{
    const auto it = m_mapChanges.find(TableKey(eCatalog, strTable));
    return it == m_mapChanges.end() ? nullptr : &it->second;
}

// A table is new when its catalog and name are not found in m_fromTables. A refused drop sets
// bDropRefused and adds no step.
void Planner::PlanTables()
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
                               "table " + Quoted(table.strName) + " would be dropped with its data",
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

void Planner::PlanForeignObjects()
{
    // Reads unowned objects from m_original rather than m_from. The note says whether dropping or
    // rebuilding the object's table takes the object along.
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
    // Ignored tables get only a reported note and no step.
    for (const SnapshotForeignObject& ignored : m_to.vecIgnoredTables)
    {
        Note(ignored.eCatalog, ignored.strName, "",
             "in IGNORE_TABLES: never touched by the upgrade", k_EUpgradeClassReported);
    }
}

// Steps run catalog by catalog in the order of their kinds; the column steps
// run table by table; clustered indexes are built before nonclustered ones.
void Planner::Order()
{
    // Gives each table an ordinal: tables of m_to first, in their order, then tables that exist
    // only in m_from. Because emplace keeps the first value, a table present in both keeps its
    // m_to ordinal.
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
    // The sort key is (note flag, catalog, phase, position within the phase). Notes come after all
    // other steps. Column steps share one phase, drops share the DropIndex phase, and builds share
    // the CreatePrimaryKey phase; every other step's phase is its own kind.
    auto key = [&mapTableOrder](const UpgradeStep& step)
    {
        const bool bColumnStep =
            step.eKind >= k_EUpgradeStepRebuildTable && step.eKind <= k_EUpgradeStepAddColumn;
        const bool bDrop =
            step.eKind == k_EUpgradeStepDropIndex || step.eKind == k_EUpgradeStepDropPrimaryKey;
        const bool bBuild =
            step.eKind == k_EUpgradeStepCreatePrimaryKey || step.eKind == k_EUpgradeStepCreateIndex;
        int nPhase = bColumnStep ? k_EUpgradeStepRebuildTable : step.eKind;
        int nWithin = 0;
        if (bColumnStep)
        {
            const auto it = mapTableOrder.find(TableKey(step.eCatalog, step.strTable));
            // Table ordinal times 8 plus the kind keeps a table's column steps together, ordered
            // by kind, as long as the column kinds span fewer than 8 values. For example, table
            // ordinal 2 gives 16 plus the kind, while the next table starts at 24 plus the kind.
            nWithin = (it == mapTableOrder.end() ? 0 : it->second) * 8 + step.eKind;
        }
        else if (bDrop || bBuild)
        {
            // Keys and indexes in one phase each, built in build order and
            // dropped in the reverse one.
            nPhase = bDrop ? k_EUpgradeStepDropIndex : k_EUpgradeStepCreatePrimaryKey;
            const int nRank = IndexBuildRank(step.index.bClustered);
            // Negating the rank for drops makes them run in the reverse of build order.
            nWithin = bDrop ? -nRank : nRank;
        }
        return std::make_tuple(step.eKind == k_EUpgradeStepNote ? 1 : 0,
                               static_cast<int>(step.eCatalog), nPhase, nWithin);
    };
    // A stable sort keeps planning order among steps with equal keys.
    std::stable_sort(m_plan.vecSteps.begin(), m_plan.vecSteps.end(),
                     [&key](const UpgradeStep& a, const UpgradeStep& b)
                     { return key(a) < key(b); });
}

// Steps that run before the renames name tables, columns and keys as the
// database still names them.
void Planner::UseNamesBeforeRenames()
{
    // An index or key dropped before the renames is not renamed: it is
    // re-created under its new name.
    std::set<std::string> setDroppedIndexes;
    std::set<std::string> setDroppedKeys;
    // Lowercased keys let the matches below ignore case.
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
        // A table rename whose table's primary key is dropped no longer carries that key, so its
        // index is cleared.
        if (step.eKind == k_EUpgradeStepRenameTable &&
            setDroppedKeys.count(TableKey(step.eCatalog, step.strNewName)))
        {
            step.index = SnapshotIndex();
        }
        if (step.eKind == k_EUpgradeStepDropIndex)
        {
            // A dropped index is named with the spelling recorded in m_mapOriginalIndex, when that
            // map has an entry for it.
            const auto it = m_mapOriginalIndex.find(TableKey(step.eCatalog, step.strTable) + "." +
                                                    Lower(step.strObject));
            if (it != m_mapOriginalIndex.end())
            {
                step.strObject = it->second;
                step.index.strName = it->second;
            }
        }
    }
    for (UpgradeStep& step : m_plan.vecSteps)
    {
        // Only steps whose kind value is below RenameTable and that name a table are rewritten.
        if (step.eKind < k_EUpgradeStepRenameTable && !step.strTable.empty())
        {
            UseTableNameBeforeRenames(step);
        }
    }
}

// A step that runs before the renames names its table, guarded column and
// primary key as they are then.
void Planner::UseTableNameBeforeRenames(UpgradeStep& step) const
{
    const std::string strRenamed = step.strTable;
    step.strTable = OriginalTable(step.eCatalog, strRenamed);
    if (step.eKind == k_EUpgradeStepGuard)
    {
        step.column.strName = OriginalColumn(step.eCatalog, strRenamed, step.column.strName);
        step.previous.strName = step.column.strName;
    }
    // A primary key named by the "PK_" + table pattern follows the table's old name. For example,
    // with Person renamed to People, a drop of "PK_People" becomes a drop of "PK_Person". Keys
    // with any other name are left alone.
    if (step.eKind == k_EUpgradeStepDropPrimaryKey && step.strTable != strRenamed &&
        BEqualsNoCase(step.index.strName, "PK_" + strRenamed))
    {
        step.index.strName = "PK_" + step.strTable;
        step.strObject = step.index.strName;
    }
}

} // namespace planning

namespace
{

// PchUpgradeClassName indexes this array directly with the class value.
const char* const k_rgpchClassNames[] = {
    "safe", "rebuild", "data-dependent", "allowed", "no database change", "reported",
};

// The only kinds that ParseAllowance accepts.
const char* const k_rgpchAllowanceKinds[] = {
    "drop-object", "drop-column", "drop-table", "narrow", "not-null", "rebuild-table",
};

const char k_szIfEmpty[] = "if-empty";

} // namespace

using planning::Trim;

const char* PchUpgradeClassName(EUpgradeClass eClass)
{
    return k_rgpchClassNames[eClass];
}

// False for a plan with no steps or only notes.
bool UpgradePlan::BChangesDatabase() const
{
    return std::any_of(vecSteps.begin(), vecSteps.end(),
                       [](const UpgradeStep& step) { return step.eKind != k_EUpgradeStepNote; });
}

// Splits on every colon. For example, "drop-column:Users.Email:if-empty" gives the parts
// [drop-column, Users.Email, if-empty], which set the if-empty flag, table Users and object Email.
// A bare "narrow" leaves the table and object empty and so matches any table.
UpgradeAllowance ParseAllowance(const std::string& strText)
{
    UpgradeAllowance allowance;
    allowance.strText = strText;
    std::vector<std::string> vecParts;
    std::size_t iStart = 0;
    for (;;)
    {
        const std::size_t iColon = strText.find(':', iStart);
        // When no colon is found, npos minus iStart is large, so substr takes the rest of the
        // text.
        vecParts.push_back(strText.substr(iStart, iColon - iStart));
        if (iColon == std::string::npos)
        {
            break;
        }
        iStart = iColon + 1;
    }
    // vecParts holds at least one part, because the loop always pushes before it can break.
    allowance.strKind = vecParts[0];
    // A lone "if-empty" is kept as the kind because of the size check, so it is then rejected as
    // an unknown kind.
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
        // Splits at the first dot, so "A.b.c" gives table A and object "b.c".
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

namespace
{

// One line of a renames file, without its comment and blanks around it.
RenameDeclaration ParseRename(const std::string& strLine, int nLine)
{
    static const char* const k_rgpchKinds[] = {"table", "column", "index"};
    const std::size_t iSpace = strLine.find_first_of(" \t");
    const std::size_t iArrow = strLine.find("->");
    RenameDeclaration rename;
    rename.nLine = nLine;
    const std::string strKind = strLine.substr(0, iSpace);
    int iKind = -1;
    for (int i = 0; i < 3; ++i)
    {
        // The position in k_rgpchKinds becomes the ERenameKind value. A kind word that does not
        // match leaves -1.
        iKind = strKind == k_rgpchKinds[i] ? i : iKind;
    }
    // iArrow < iSpace rejects an arrow that appears before the first blank. For example,
    // "table->X" is refused even though it contains an arrow.
    if (iKind < 0 || iSpace == std::string::npos || iArrow == std::string::npos || iArrow < iSpace)
    {
        throw SnapshotError(nLine, "a rename is written \"table Old -> New\", \"column "
                                   "Table.Old -> New\" or \"index Table.Old -> New\"");
    }
    rename.eKind = static_cast<ERenameKind>(iKind);
    // For example, "column Users.Mail -> Email" gives old "Users.Mail" and new "Email". The table
    // part is then split off at the first dot.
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
    // Rejects names that are empty, contain blanks or contain another arrow. For example, "table A
    // -> B -> C" has "B -> C" as its new name and is refused.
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
    return rename;
}

} // namespace

std::vector<RenameDeclaration> ParseRenames(const std::string& strText)
{
    std::vector<RenameDeclaration> vecRenames;
    int nLine = 0;
    std::size_t iStart = 0;
    while (iStart < strText.size())
    {
        std::size_t iEnd = strText.find('\n', iStart);
        iEnd = iEnd == std::string::npos ? strText.size() : iEnd;
        std::string strLine = strText.substr(iStart, iEnd - iStart);
        iStart = iEnd + 1;
        // Every line is counted, blank and comment lines included, so error line numbers match the
        // file. "//" anywhere on a line starts a comment.
        ++nLine;
        const std::size_t iComment = strLine.find("//");
        strLine = Trim(iComment == std::string::npos ? strLine : strLine.substr(0, iComment));
        if (!strLine.empty())
        {
            vecRenames.push_back(ParseRename(strLine, nLine));
        }
    }
    return vecRenames;
}

namespace
{

// A short fingerprint of a snapshot's text (64-bit FNV-1a).
std::string Identity(const SchemaSnapshot& snapshot)
{
    std::uint64_t nHash = 14695981039346656037ULL;
    // The hash runs over the rendered pieces in order, so how the text is split into pieces does
    // not change the result.
    RenderSnapshotInPieces(snapshot,
                           [&nHash](std::string_view piece)
                           {
                               for (const char ch : piece)
                               {
                                   nHash =
                                       (nHash ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
                               }
                           });
    char rgch[17];
    // Sixteen hex digits plus the terminating NUL fill the 17-byte buffer exactly.
    std::snprintf(rgch, sizeof(rgch), "%016llx", static_cast<unsigned long long>(nHash));
    return rgch;
}

} // namespace

// The to-schema's fingerprint, which only the script uses, is taken while the
// steps are planned.
UpgradePlan PlanUpgrade(const SchemaSnapshot& from, const SchemaSnapshot& to,
                        const UpgradeOptions& options)
{
    UpgradePlan plan;
    std::string strToIdentity;
    // Planning and fingerprinting each write only their own local, and the plan is assembled from
    // both once RunAtOnce returns.
    RunAtOnce([&]() { plan = planning::Planner(from, to, options).Plan(); },
              [&]() { strToIdentity = Identity(to); });
    plan.strToIdentity = std::move(strToIdentity);
    return plan;
}

} // namespace VEDOV
