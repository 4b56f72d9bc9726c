// Upgrade planning: triggers, procedures and types, and the code that uses what
// the upgrade drops or renames.
#include "upgrade/planner.h"

namespace VEDOV
{
namespace planning
{

// Returns the entry of snapshot.vecCode with the same catalog and kind as code and a name equal to
// its name in any letter case. The pointer is into the snapshot's vector. With duplicates, the
// first match wins. Returns null when nothing matches.
const SnapshotCode* Planner::FindCode(const SchemaSnapshot& snapshot, const SnapshotCode& code)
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

// Planning needs two passes over the code. The first pass must finish before any step is planned,
// because PlanOldCode and PlanNewCode both ask whether a procedure's catalog has a changed
// user-defined type. Old code is then planned before new code, so every drop step is added ahead
// of the create steps.
void Planner::PlanCode()
{
    std::set<int> setTypeChanged;
    for (const SnapshotCode& code : m_from.vecCode)
    {
        const SnapshotCode* pAfter = FindCode(m_to, code);
        // Only a type held by both snapshots with different text marks its catalog. A type that is
        // added or removed marks nothing.
        if (code.eKind == k_ESqlObjectUDT && pAfter && pAfter->strText != code.strText)
        {
            setTypeChanged.insert(code.eCatalog);
        }
    }
    for (const SnapshotCode& code : m_from.vecCode)
    {
        PlanOldCode(code, setTypeChanged);
    }
    for (const SnapshotCode& code : m_to.vecCode)
    {
        PlanNewCode(code, setTypeChanged);
    }
}

// An old code object: kept, dropped to be re-created, or dropped.
// setTypeChanged: the catalogs whose user-defined types change.
void Planner::PlanOldCode(const SnapshotCode& code, const std::set<int>& setTypeChanged)
{
    const SnapshotCode* pAfter = FindCode(m_to, code);
    const TableChange* pTable =
        code.eKind == k_ESqlObjectTrigger ? FindChange(code.eCatalog, code.strTable) : nullptr;
    const bool bProcedureOfChangedType =
        code.eKind == k_ESqlObjectProcedure && setTypeChanged.count(code.eCatalog);
    const bool bTriggerMoves =
        code.eKind == k_ESqlObjectTrigger && pAfter &&
        (!BEqualsNoCase(pAfter->strTable, code.strTable) || pAfter->strEvent != code.strEvent);
    // The object is kept when all of these hold: it still exists, it is not a procedure of a
    // catalog whose type changes, it is not a trigger that moves to another table or event, and it
    // is not a type whose text changes. A procedure or trigger whose text alone changes is not
    // dropped here. PlanNewCode gives it a create step.
    if (pAfter && !bProcedureOfChangedType && !bTriggerMoves &&
        !(code.eKind == k_ESqlObjectUDT && pAfter->strText != code.strText))
    {
        return;
    }
    std::string strReason;
    EUpgradeClass eClass = k_EUpgradeClassSafe;
    if (pAfter)
    {
        // An object that still exists is dropped only to be re-created by PlanNewCode, so the drop
        // stays in the safe class.
        strReason = bProcedureOfChangedType ? "a user-defined type of its catalog changes"
                    : bTriggerMoves         ? "its table or event changes"
                                            : "the type changes";
    }
    else if (pTable && (pTable->bDropped || pTable->bDropRefused))
    {
        // Dropped with its table, or the table's refusal says enough.
        return;
    }
    else
    {
        // Removing an object needs an allowance. When BAllowDestructive returns false, no step is
        // added. Any kind other than type or trigger is named "procedure" in the message.
        if (!BAllowDestructive("drop-object", code.eCatalog, code.strName, "",
                               std::string(code.eKind == k_ESqlObjectUDT       ? "type"
                                           : code.eKind == k_ESqlObjectTrigger ? "trigger"
                                                                               : "procedure") +
                                   " " + Quoted(code.strName) + " would be dropped",
                               k_EUpgradeSourceFrom, code.nLine))
        {
            return;
        }
        strReason = "removed from the schema";
        eClass = k_EUpgradeClassAllowed;
    }
    // The step keeps a copy of the old object's snapshot in drop.code.
    UpgradeStep drop =
        Step(code.eKind == k_ESqlObjectUDT ? k_EUpgradeStepDropType : k_EUpgradeStepDropCode,
             eClass, code.eCatalog, code.strTable, code.strName, strReason);
    drop.code = code;
    Add(drop);
}

// A new code object: created, re-created, or kept.
void Planner::PlanNewCode(const SnapshotCode& code, const std::set<int>& setTypeChanged)
{
    // The checks below run in order and the first that matches gives the reason. For example, a
    // procedure whose text changes in a catalog whose type also changes is reported as "the text
    // changes".
    const SnapshotCode* pBefore = FindCode(m_from, code);
    const TableChange* pTable =
        code.eKind == k_ESqlObjectTrigger ? FindChange(code.eCatalog, code.strTable) : nullptr;
    std::string strReason;
    if (!pBefore)
    {
        strReason = "new";
    }
    else if (code.eKind == k_ESqlObjectUDT)
    {
        // An unchanged type is left as it is, even when another type of the same catalog changes.
        if (pBefore->strText == code.strText)
        {
            return;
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
    else if (!BEqualsNoCase(pBefore->strTable, code.strTable) || pBefore->strEvent != code.strEvent)
    {
        strReason = "its table or event changes";
    }
    else if (pTable && pTable->bRebuilt)
    {
        // pTable is set only for triggers, so only a trigger whose table is rebuilt is re-created
        // for this reason.
        strReason = "re-created after its table's rebuild";
    }
    else if (m_setRenamedCatalogs.count(code.eCatalog))
    {
        // In a catalog with renames, every code object other than a type is re-created even when
        // its text and table stay the same.
        strReason = "re-created from the new text after renames";
    }
    else
    {
        return;
    }
    // Every create and re-create step is in the safe class.
    UpgradeStep step =
        Step(code.eKind == k_ESqlObjectUDT ? k_EUpgradeStepCreateType : k_EUpgradeStepCreateCode,
             k_EUpgradeClassSafe, code.eCatalog, code.strTable, code.strName, strReason);
    step.code = code;
    Add(step);
}

// The words of a code object's text in lower case, without its comments:
// names as written, [bracketed] names without their brackets.
std::set<std::string> Planner::CodeWords(const std::string& strText)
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
        // At the last character the substring holds one character, so it matches neither pair.
        const std::string strPair = strText.substr(i, 2);
        if (nBlockDepth == 0 && strPair == "--")
        {
            // A line comment skips to its newline. Without a newline, find returns npos and the
            // min clamps it to the size, which ends the loop. Inside a block comment "--" is
            // ignored.
            i = std::min(strText.find('\n', i), strText.size());
        }
        else if (strPair == "/*" || (nBlockDepth > 0 && strPair == "*/"))
        {
            nBlockDepth += strPair == "/*" ? 1 : -1;
            // Skips the second character of the pair.
            ++i;
        }
        else if (nBlockDepth == 0 && strText[i] == '[')
        {
            // A bracket without a closing bracket takes the rest of the text as one name. For
            // example, "[Order Details]" gives "order details".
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

// Reads the steps already in m_plan, so it must be called after the steps are planned. For renames
// the name collected is the old one. For columns it is the column name alone, so a match does not
// depend on the table.
std::vector<Planner::GoneName> Planner::GoneNames() const
{
    std::vector<GoneName> vecGone;
    for (const UpgradeStep& step : m_plan.vecSteps)
    {
        const std::string strTable = Quoted(step.strTable);
        switch (step.eKind)
        {
        case k_EUpgradeStepDropTable:
            vecGone.push_back(
                {step.eCatalog, step.strTable, "table " + strTable + ", which the upgrade drops"});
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
                                   ", which the upgrade renames to " + Quoted(step.strNewName)});
            break;
        default:
            break;
        }
    }
    return vecGone;
}

void Planner::WarnAboutCodeUsingDroppedNames()
{
    const std::vector<GoneName> vecGone = GoneNames();
    // With nothing gone, no code text is tokenized.
    if (vecGone.empty())
    {
        return;
    }
    // The array is indexed by code.eKind, so its order must follow the values of the kind
    // enumeration.
    static const char* const k_rgpchKinds[] = {"trigger", "procedure", "type"};
    // Only the code of the new snapshot is checked. Each code object gets one warning for each
    // gone name of its catalog that appears among its words.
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

} // namespace planning
} // namespace VEDOV
