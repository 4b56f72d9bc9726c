// Upgrade planning: the declared renames, applied to the old snapshot before it is
// compared.
#include "upgrade/planner.h"

namespace VEDOV
{
namespace planning
{

// Records a declared rename that cannot be applied as a plan error, pointing at the declaration's
// line through rename.nLine and marking the renames as its source.
void Planner::RenameError(const RenameDeclaration& rename, const std::string& strProblem)
{
    m_plan.vecErrors.push_back({strProblem, k_EUpgradeSourceRenames, rename.nLine});
}

// Declarations are applied one after another to m_renamed as the earlier ones left it. A later
// declaration must therefore use the names that earlier ones produced: after table A is renamed to
// B, a column rename must name table B.
void Planner::ApplyRenames()
{
    for (const RenameDeclaration& rename : m_options.vecRenames)
    {
        // A kind other than these three falls through the switch and adds nothing.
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

void Planner::RenameTable(const RenameDeclaration& rename)
{
    // The match ignores case and catalog, so a table of that name in each catalog gets its own
    // step.
    for (SnapshotTable& table : m_renamed.vecTables)
    {
        if (!BEqualsNoCase(table.strName, rename.strOld))
        {
            continue;
        }
        // A clash is looked for only in the table's own catalog. When the new name is taken there,
        // that table keeps its name and an error is recorded, so the two tables are never merged.
        if (m_renamed.FindTable(table.eCatalog, rename.strNew))
        {
            RenameError(rename, "table " + Quoted(rename.strOld) + " cannot be renamed to " +
                                    Quoted(rename.strNew) +
                                    ": both names exist in the from-schema");
            continue;
        }
        // The old name is copied before table.strName is overwritten below, because the step, the
        // maps and the reference updates all still need it.
        const std::string strOld = table.strName;
        UpgradeStep step = Step(k_EUpgradeStepRenameTable, k_EUpgradeClassSafe, table.eCatalog,
                                strOld, strOld, "declared rename to " + Quoted(rename.strNew));
        step.strNewName = rename.strNew;
        // A primary key named PK_ plus the old table name moves with the table. For example, table
        // Item with key PK_Item renamed to Goods gets key PK_Goods. The step keeps the key under
        // its old name so that RenameText can rename it in the script. A key named any other way
        // is left as it is, and step.index stays empty.
        if (table.primaryKey && BEqualsNoCase(table.primaryKey->strName, "PK_" + strOld))
        {
            step.index = *table.primaryKey;
            table.primaryKey->strName = "PK_" + rename.strNew;
        }
        Add(step);
        // The key is the new name and the value goes through OriginalTable, so renames chain.
        // Renaming A to B and then B to C maps C to A, not to B.
        m_mapOriginalTable[TableKey(table.eCatalog, rename.strNew)] =
            OriginalTable(table.eCatalog, strOld);
        m_setRenamedCatalogs.insert(table.eCatalog);
        table.strName = rename.strNew;
        // Foreign keys in the same catalog that point at the old name are repointed, so the
        // renamed snapshot keeps its references whole.
        for (SnapshotTable& other : m_renamed.vecTables)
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
        // Code objects tied to the renamed table in its catalog follow it to the new name.
        for (SnapshotCode& code : m_renamed.vecCode)
        {
            if (code.eCatalog == table.eCatalog && BEqualsNoCase(code.strTable, strOld))
            {
                code.strTable = rename.strNew;
            }
        }
    }
}

void Planner::RenameColumn(const RenameDeclaration& rename)
{
    for (SnapshotTable& table : m_renamed.vecTables)
    {
        // Only tables with the declared name are searched, ignoring case and catalog. Because that
        // name is looked up after any earlier table renames, it is the table's current name.
        SnapshotColumn* pColumn = BEqualsNoCase(table.strName, rename.strTable)
                                      ? FindNamed(table.vecColumns, rename.strOld)
                                      : nullptr;
        if (!pColumn)
        {
            continue;
        }
        // A clash leaves the column unrenamed and records an error instead.
        if (FindNamed(table.vecColumns, rename.strNew))
        {
            RenameError(rename, "column " + Quoted(rename.strTable + "." + rename.strOld) +
                                    " cannot be renamed to " + Quoted(rename.strNew) +
                                    ": both names exist in the from-schema");
            continue;
        }
        // The old name is taken as stored, which may differ in case from the name declared.
        const std::string strOld = pColumn->strName;
        UpgradeStep step =
            Step(k_EUpgradeStepRenameColumn, k_EUpgradeClassSafe, table.eCatalog, table.strName,
                 strOld, "declared rename to " + Quoted(rename.strNew));
        step.strNewName = rename.strNew;
        step.column = *pColumn;
        Add(step);
        // Column keys have the form catalog:table.column in lower case, for example "0:item.label"
        // when the enum value is 0. Via OriginalColumn, a chain such as Title to Name to Label
        // maps label back to Title.
        const std::string strTableKey = TableKey(table.eCatalog, table.strName);
        m_mapOriginalColumn[strTableKey + "." + Lower(rename.strNew)] =
            OriginalColumn(table.eCatalog, table.strName, strOld);
        m_setRenamedCatalogs.insert(table.eCatalog);
        // The column's own name changes first; RenameColumnUses then updates everything that
        // refers to it.
        pColumn->strName = rename.strNew;
        RenameColumnUses(table, strOld, rename.strNew);
    }
}

// The keys, indexes and foreign keys of the old snapshot that name a renamed
// column take its new name.
void Planner::RenameColumnUses(SnapshotTable& table, const std::string& strOld,
                               const std::string& strNew)
{
    // Every list below is matched without regard to case, and every match takes strNew.
    if (table.primaryKey)
    {
        RenameIn(table.primaryKey->vecKeyColumns, strOld, strNew);
    }
    for (SnapshotIndex& index : table.vecIndexes)
    {
        RenameIn(index.vecKeyColumns, strOld, strNew);
        RenameIn(index.vecIncludedColumns, strOld, strNew);
    }
    if (table.fullTextIndex)
    {
        RenameIn(table.fullTextIndex->vecColumns, strOld, strNew);
    }
    for (SnapshotForeignKey& fk : table.vecForeignKeys)
    {
        // The table's own foreign keys, on the referencing side.
        fk.strColumn = BEqualsNoCase(fk.strColumn, strOld) ? strNew : fk.strColumn;
    }
    // Foreign keys anywhere in the same catalog that reference this column. They are found through
    // the table's current name, which RenameTable has already written into fk.strReferencedTable.
    for (SnapshotTable& other : m_renamed.vecTables)
    {
        for (SnapshotForeignKey& fk : other.vecForeignKeys)
        {
            if (other.eCatalog == table.eCatalog &&
                BEqualsNoCase(fk.strReferencedTable, table.strName) &&
                BEqualsNoCase(fk.strReferencedColumn, strOld))
            {
                fk.strReferencedColumn = strNew;
            }
        }
    }
}

void Planner::RenameIndex(const RenameDeclaration& rename)
{
    for (SnapshotTable& table : m_renamed.vecTables)
    {
        SnapshotIndex* pIndex = BEqualsNoCase(table.strName, rename.strTable)
                                    ? FindNamed(table.vecIndexes, rename.strOld)
                                    : nullptr;
        if (!pIndex)
        {
            continue;
        }
        // A clash leaves the index unrenamed and records an error instead.
        if (FindNamed(table.vecIndexes, rename.strNew))
        {
            RenameError(rename, "index " + Quoted(rename.strTable + "." + rename.strOld) +
                                    " cannot be renamed to " + Quoted(rename.strNew) +
                                    ": both names exist in the from-schema");
            continue;
        }
        // The step names the index as it was before this declaration, and the script renames it
        // from that name.
        UpgradeStep step =
            Step(k_EUpgradeStepRenameIndex, k_EUpgradeClassSafe, table.eCatalog, table.strName,
                 pIndex->strName, "declared rename to " + Quoted(rename.strNew));
        step.strNewName = rename.strNew;
        Add(step);
        // The key is the table key plus the new index name in lower case. The value is the name
        // the index had just before this declaration.
        m_mapOriginalIndex[TableKey(table.eCatalog, table.strName) + "." + Lower(rename.strNew)] =
            pIndex->strName;
        pIndex->strName = rename.strNew;
    }
}

// Returns the name the table had before the declared renames, or strTable itself when no rename
// ended at it. TableKey lowers the name, so the lookup ignores case.
std::string Planner::OriginalTable(ESchemaCatalog eCatalog, const std::string& strTable) const
{
    const auto it = m_mapOriginalTable.find(TableKey(eCatalog, strTable));
    return it == m_mapOriginalTable.end() ? strTable : it->second;
}

// Like OriginalTable, but for columns. Returns strColumn unchanged when no rename ended at it.
std::string Planner::OriginalColumn(ESchemaCatalog eCatalog, const std::string& strTable,
                                    const std::string& strColumn) const
{
    const auto it = m_mapOriginalColumn.find(TableKey(eCatalog, strTable) + "." + Lower(strColumn));
    return it == m_mapOriginalColumn.end() ? strColumn : it->second;
}

} // namespace planning
} // namespace VEDOV
