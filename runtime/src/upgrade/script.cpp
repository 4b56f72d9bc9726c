// The upgrade script of a plan, and the plan as text for a reader.
#include "model/internal.h"
#include "sql/text.h"
#include "sql/type.h"
#include "tablewright_runtime/tsql.h"
#include "tablewright_runtime/upgrade.h"

#include <set>

namespace VEDOV
{

namespace
{

// One row of the label table: a step kind and the words the plan and the script print for it.
struct StepKindRow
{
    EUpgradeStep eKind;
    const char* pchText; // what the step does, for the plan and the script's comments
};

// StepKindText searches these rows in order; a kind with no row prints as "?".
const StepKindRow k_rgStepKinds[] = {
    {k_EUpgradeStepGuard, "check before any change"},
    {k_EUpgradeStepDropFullTextIndex, "drop full-text index"},
    {k_EUpgradeStepDropFullTextCatalog, "drop full-text catalog"},
    {k_EUpgradeStepDropCode, "drop"},
    {k_EUpgradeStepDropForeignKey, "drop foreign key"},
    {k_EUpgradeStepDropIndex, "drop index"},
    {k_EUpgradeStepDropPrimaryKey, "drop primary key"},
    {k_EUpgradeStepRenameTable, "rename table"},
    {k_EUpgradeStepRenameColumn, "rename column"},
    {k_EUpgradeStepRenameIndex, "rename index"},
    {k_EUpgradeStepDropType, "drop type"},
    {k_EUpgradeStepCreateType, "create type"},
    {k_EUpgradeStepCreateTable, "create table"},
    {k_EUpgradeStepRebuildTable, "rebuild table"},
    {k_EUpgradeStepAlterColumn, "alter column"},
    {k_EUpgradeStepDropColumn, "drop column"},
    {k_EUpgradeStepAddColumn, "add column"},
    {k_EUpgradeStepCreatePrimaryKey, "create primary key"},
    {k_EUpgradeStepCreateIndex, "create index"},
    {k_EUpgradeStepDropTable, "drop table"},
    {k_EUpgradeStepAddForeignKey, "add foreign key"},
    {k_EUpgradeStepAddProperty, "add table property"},
    {k_EUpgradeStepDropProperty, "drop table property"},
    {k_EUpgradeStepCreateCode, "create or alter"},
    {k_EUpgradeStepCreateFullTextCatalog, "create full-text catalog"},
    {k_EUpgradeStepSetDefaultFullTextCatalog, "make default full-text catalog"},
    {k_EUpgradeStepCreateFullTextIndex, "create full-text index"},
    {k_EUpgradeStepNote, "note"},
};

// Session-context key set to 1 once the script must stop. Later batches read it and turn on
// NOEXEC, and the key outlasts batches within the connection.
const char k_szFailedKey[] = "N'tablewright.upgrade.failed'";
// Database-level extended property whose value is the to-schema identity, written when the upgrade
// commits.
const char k_szMarker[] = "N'tablewright.schema'";

std::string StepKindText(const UpgradeStep& step)
{
    for (const StepKindRow& row : k_rgStepKinds)
    {
        if (row.eKind == step.eKind)
        {
            // Code steps name what they act on, for example "drop trigger" or "create or alter
            // procedure". Any code kind other than a trigger reads as a procedure.
            if (step.eKind == k_EUpgradeStepDropCode || step.eKind == k_EUpgradeStepCreateCode)
            {
                return std::string(row.pchText) +
                       (step.code.eKind == k_ESqlObjectTrigger ? " trigger" : " procedure");
            }
            return row.pchText;
        }
    }
    return "?";
}

// "Item.Title", "Item", "spTouch": what a step concerns.
std::string StepObject(const UpgradeStep& step)
{
    // With either part empty, the other part alone is returned; with both empty, the result is an
    // empty string.
    if (step.strTable.empty() || step.strObject.empty())
    {
        return step.strTable.empty() ? step.strObject : step.strTable;
    }
    // Whole-table and code steps name only the object. A table rename has the old table name in
    // both fields, so it reads "Item" rather than "Item.Item".
    if (step.eKind == k_EUpgradeStepCreateTable || step.eKind == k_EUpgradeStepDropTable ||
        step.eKind == k_EUpgradeStepRenameTable || step.eKind == k_EUpgradeStepRebuildTable ||
        step.eKind == k_EUpgradeStepDropCode || step.eKind == k_EUpgradeStepCreateCode)
    {
        return step.strObject;
    }
    return step.strTable + "." + step.strObject;
}

// Steps whose time grows with the table: rebuilds, index and key builds, column
// type changes (every row is rewritten or checked).
bool BLongRunning(const UpgradeStep& step)
{
    // A guard scans the table, so it always counts as long-running. A build counts only when it is
    // not classed safe, or when it rebuilds through DROP_EXISTING.
    switch (step.eKind)
    {
    case k_EUpgradeStepRebuildTable:
    case k_EUpgradeStepAlterColumn:
    case k_EUpgradeStepGuard:
        return true;
    case k_EUpgradeStepCreateIndex:
    case k_EUpgradeStepCreatePrimaryKey:
    case k_EUpgradeStepCreateFullTextIndex:
    case k_EUpgradeStepAddForeignKey:
        return step.eClass != k_EUpgradeClassSafe || step.bDropExisting;
    default:
        return false;
    }
}

// Built as the kind, the object, "to" plus the new name when there is one, then in parentheses the
// class, the phase unless it is the whole upgrade, and the long-running note, and finally the
// reason.
std::string StepLine(const UpgradeStep& step)
{
    std::string strLine = StepKindText(step) + " " + StepObject(step);
    if (!step.strNewName.empty())
    {
        strLine += " to " + step.strNewName;
    }
    const std::string strPhase =
        step.ePhase == k_EUpgradePhaseWhole
            ? ""
            : std::string(", ") + PchUpgradePhaseName(step.ePhase) + " phase";
    return strLine + " (" + PchUpgradeClassName(step.eClass) + strPhase +
           (BLongRunning(step) ? ", long-running on a large table" : "") + "): " + step.strReason;
}

// Raises user error 50000 with state 1. Under XACT_ABORT this also ends the batch and rolls back
// an open transaction.
std::string Throw(const std::string& strMessage)
{
    return "THROW 50000, " + QuoteString(strMessage) + ", 1;";
}

// ------------------------------------------------------------ facts

std::string TableObjectId(const std::string& strTable)
{
    // The N'U' type restricts OBJECT_ID to user tables, so a view or procedure of the same name
    // reads as absent.
    return "OBJECT_ID(" + QuoteString(QualifiedName(strTable)) + ", N'U')";
}

// Gives a T-SQL condition that is true when the fact holds in the database; callers negate it to
// test for a mismatch.
std::string FactCondition(const UpgradeFact& fact)
{
    switch (fact.eKind)
    {
    case UpgradeFact::k_ETable:
        return TableObjectId(fact.strTable) + (fact.bPresent ? " IS NOT NULL" : " IS NULL");
    case UpgradeFact::k_EColumn:
        // A column that must exist has to match in type name and max_length, not just be present.
        // The stored type text is dereferenced after parsing, so it has to parse.
        if (fact.bPresent)
        {
            const SqlType type = *ParseSqlType(fact.strSqlType);
            return "EXISTS (SELECT 1 FROM sys.columns WHERE object_id = " +
                   TableObjectId(fact.strTable) + " AND name = " + QuoteString(fact.strName) +
                   " AND TYPE_NAME(system_type_id) = " + QuoteString(SysTypeName(type)) +
                   " AND max_length = " + std::to_string(SysMaxLength(type)) + ")";
        }
        // COL_LENGTH is NULL when the column or the table is missing, so an absent column needs no
        // type.
        return "COL_LENGTH(" + QuoteString(QualifiedName(fact.strTable)) + ", " +
               QuoteString(fact.strName) + ") IS NULL";
    case UpgradeFact::k_EIndex:
        // INDEXPROPERTY returns NULL for an index the table lacks.
        return "INDEXPROPERTY(" + TableObjectId(fact.strTable) + ", " + QuoteString(fact.strName) +
               ", N'IndexID')" + (fact.bPresent ? " IS NOT NULL" : " IS NULL");
    case UpgradeFact::k_EObject:
        return "OBJECT_ID(" + QuoteString(QualifiedName(fact.strName)) + ")" +
               (fact.bPresent ? " IS NOT NULL" : " IS NULL");
    case UpgradeFact::k_EProperty:
        // With class 1 and minor_id 0, only properties on the table itself count, not those on its
        // columns.
        return std::string(fact.bPresent ? "" : "NOT ") +
               "EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 1 AND major_id = " +
               TableObjectId(fact.strTable) +
               " AND minor_id = 0 AND name = " + QuoteString(fact.strName) + ")";
    case UpgradeFact::k_EFullTextCatalog:
        return std::string(fact.bPresent ? "" : "NOT ") +
               "EXISTS (SELECT 1 FROM sys.fulltext_catalogs WHERE name = " +
               QuoteString(fact.strName) + ")";
    }
    // Reached only for a kind that no case above names.
    return "";
}

// Describes the mismatch seen when the fact fails, so the wording is the opposite of bPresent: a
// table that should be present reads "is missing".
std::string FactText(const UpgradeFact& fact)
{
    switch (fact.eKind)
    {
    case UpgradeFact::k_ETable:
        return "table \"" + fact.strTable + (fact.bPresent ? "\" is missing" : "\" exists already");
    case UpgradeFact::k_EColumn:
        return "table \"" + fact.strTable + "\" " +
               (fact.bPresent ? "has no column \"" + fact.strName + "\" of type " + fact.strSqlType
                              : "has a column \"" + fact.strName + "\" already");
    case UpgradeFact::k_EIndex:
        return "table \"" + fact.strTable + "\" " +
               (fact.bPresent ? "has no index \"" : "has an index \"") + fact.strName + "\"";
    case UpgradeFact::k_EObject:
        return "object \"" + fact.strName + (fact.bPresent ? "\" is missing" : "\" exists already");
    case UpgradeFact::k_EProperty:
        return "table \"" + fact.strTable +
               (fact.bPresent ? "\" lacks property \"" : "\" has property \"") + fact.strName +
               "\"";
    case UpgradeFact::k_EFullTextCatalog:
        return "full-text catalog \"" + fact.strName +
               (fact.bPresent ? "\" is missing" : "\" exists already");
    }
    return "";
}

// Keeps the facts of one catalog, in their original order.
std::vector<UpgradeFact>
FactsOf(const std::vector<std::pair<ESchemaCatalog, UpgradeFact>>& vecFacts,
        ESchemaCatalog eCatalog)
{
    std::vector<UpgradeFact> vecOf;
    for (const auto& fact : vecFacts)
    {
        if (fact.first == eCatalog)
        {
            vecOf.push_back(fact.second);
        }
    }
    return vecOf;
}

// ------------------------------------------------------------ guards

std::string IntegerRange(const std::string& strBase)
{
    // Returns the tail that follows "{c}". For example, SMALLINT gives " < -32768 OR {c} > 32767",
    // which NoFitCondition completes to "{c} < -32768 OR {c} > 32767". Any other base gives an
    // empty tail.
    static const struct
    {
        const char* pchBase;
        const char* pchMin;
        const char* pchMax;
    } k_rgRanges[] = {
        {"BIT", "0", "1"},
        {"TINYINT", "0", "255"},
        {"SMALLINT", "-32768", "32767"},
        {"INT", "-2147483648", "2147483647"},
    };
    for (const auto& range : k_rgRanges)
    {
        if (strBase == range.pchBase)
        {
            return std::string(" < ") + range.pchMin + " OR {c} > " + range.pchMax;
        }
    }
    return "";
}

std::string ReplaceColumn(std::string strCondition, const std::string& strColumn)
{
    // The search resumes after the inserted name, so a column name that itself contains "{c}" is
    // not replaced again.
    for (std::size_t i = strCondition.find("{c}"); i != std::string::npos;
         i = strCondition.find("{c}", i + strColumn.size()))
    {
        strCondition.replace(i, 3, strColumn);
    }
    return strCondition;
}

// A binary collation compares exact code points, so no two distinct characters compare equal.
const char k_szBinary[] = "COLLATE Latin1_General_BIN2";

// A value's length in the units that a length of the type counts: characters
// (two bytes each in NVARCHAR) or bytes. Trailing blanks count, unlike in LEN.
std::string StoredLength(const SqlType& type)
{
    // For example, N'ab ' is 6 bytes, which counts as 3 characters.
    return type.bUnicode ? "DATALENGTH({c}) / 2" : "DATALENGTH({c})";
}

// The rows whose value would not fit the narrower type.
std::string NoFitCondition(const SnapshotColumn& before, const SnapshotColumn& after)
{
    // Both types are dereferenced after parsing, so the step's type texts have to parse.
    const SqlType from = *ParseSqlType(before.strSqlType);
    const SqlType to = *ParseSqlType(after.strSqlType);
    std::string strCondition;
    switch (to.eFamily)
    {
    case k_ETypeGroupInteger:
        strCondition = "{c}" + IntegerRange(to.strBase);
        break;
    case k_ETypeGroupFloat:
        // A value that changes when passed through REAL does not fit the narrower float.
        strCondition = "CAST(CAST({c} AS REAL) AS FLOAT) <> {c}";
        break;
    case k_ETypeGroupString:
    case k_ETypeGroupBinary:
        if (!to.bMax)
        {
            // Variable-length targets, and every binary target, compare the source's stored
            // length. For example, NVARCHAR(50) to NVARCHAR(20) gives "DATALENGTH({c}) / 2 > 20".
            // A fixed-length character target uses LEN, which ignores trailing blanks that the
            // fixed type pads anyway.
            strCondition = to.bVariable || to.eFamily == k_ETypeGroupBinary
                               ? StoredLength(from) + " > " + std::to_string(to.cLength)
                               : "LEN({c}) > " + std::to_string(to.cLength);
            // A fixed-length binary source always has its full length, so length says nothing.
            // Instead, a value fails when it changes after a round trip: BINARY(16) cast to
            // BINARY(8) and back is padded with zeros, so it differs unless the last 8 bytes were
            // zero.
            if (!from.bVariable && to.eFamily == k_ETypeGroupBinary)
            {
                strCondition = "CAST(CAST({c} AS " + after.strSqlType + ") AS " +
                               before.strSqlType + ") <> {c}";
            }
        }
        // Non-Unicode targets also reject any text that does not survive conversion to VARCHAR,
        // combined with any length test by OR.
        if (from.bUnicode && !to.bUnicode)
        {
            // Compared byte for byte: under an accent- or case-insensitive collation
            // a character that the code page lacks would equal its stand-in.
            strCondition += std::string(strCondition.empty() ? "" : " OR ") +
                            "CAST(CAST({c} AS VARCHAR(MAX)) AS NVARCHAR(MAX)) " + k_szBinary +
                            " <> {c} " + k_szBinary;
        }
        break;
    case k_ETypeGroupRowVersion:
    case k_ETypeGroupVariant:
        break;
    }
    // With no condition, "1 = 0" matches no row, so the guard never throws. {c} becomes the quoted
    // column name from before the change.
    return ReplaceColumn(strCondition.empty() ? "1 = 0" : strCondition,
                         QuoteIdentifier(before.strName));
}

// bLocked: the check takes a table lock that it holds until the transaction
// ends, so that no row arrives between the check and the step.
std::string GuardText(const UpgradeStep& step, bool bLocked = false)
{
    // An empty-table guard gets no WHERE clause, so any row at all makes it throw.
    std::string strWhere;
    switch (step.eGuard)
    {
    case k_EUpgradeGuardNone:
    case k_EUpgradeGuardEmptyTable:
        break;
    case k_EUpgradeGuardFits:
        strWhere = " WHERE " + NoFitCondition(step.previous, step.column);
        break;
    case k_EUpgradeGuardNoNulls:
        strWhere = " WHERE " + QuoteIdentifier(step.column.strName) + " IS NULL";
        break;
    }
    // The guard throws its message as soon as one offending row exists.
    return "IF EXISTS (SELECT TOP (1) 1 FROM " + QualifiedName(step.strTable) +
           (bLocked ? " WITH (TABLOCKX, HOLDLOCK)" : "") + strWhere + ") " +
           Throw(step.strGuardMessage) + "\n";
}

// ------------------------------------------------------------ statements

std::string AlterTable(const std::string& strTable)
{
    return "ALTER TABLE " + QualifiedName(strTable) + " ";
}

// The WITH options of an index build. The list is empty when the step does not drop an existing
// index and the plan is not online.
std::vector<std::string> IndexExtraList(const UpgradePlan& plan, bool bDropExisting)
{
    std::vector<std::string> vecExtras;
    if (bDropExisting)
    {
        vecExtras.push_back("DROP_EXISTING = ON");
    }
    if (plan.bOnline)
    {
        vecExtras.push_back("ONLINE = ON");
    }
    return vecExtras;
}

// Only a clustered index can be dropped online (a nonclustered one is dropped at
// once anyway).
std::string OnlineDrop(const UpgradePlan& plan, const UpgradeStep& step)
{
    return plan.bOnline && step.index.bClustered ? " WITH (ONLINE = ON)" : "";
}

// ALTER INDEX ... REBUILD with the options that change; it keeps the others.
std::string RebuildIndexText(const UpgradePlan& plan, const UpgradeStep& step)
{
    // Called only when step.rebuiltFrom is set, which StatementText checks first.
    const SnapshotIndex& before = *step.rebuiltFrom;
    std::vector<std::string> vecOptions;
    // Only the options that differ are listed. For example, a fill factor going from 90 to 80
    // gives "FILLFACTOR = 80".
    if (step.index.nFillFactor != before.nFillFactor)
    {
        vecOptions.push_back("FILLFACTOR = " + std::to_string(step.index.nFillFactor));
    }
    if (step.index.strCompression != before.strCompression)
    {
        vecOptions.push_back("DATA_COMPRESSION = " + step.index.strCompression);
    }
    if (plan.bOnline)
    {
        vecOptions.push_back("ONLINE = ON");
    }
    std::string strOptions;
    for (const std::string& strOption : vecOptions)
    {
        strOptions += (strOptions.empty() ? "" : ", ") + strOption;
    }
    return "ALTER INDEX " + QuoteIdentifier(step.index.strName) + " ON " +
           QualifiedName(step.strTable) + " REBUILD WITH (" + strOptions + ");\n";
}

std::string AddColumnText(const UpgradeStep& step)
{
    const SnapshotColumn& column = step.column;
    // The type is dereferenced after parsing, so it has to parse.
    const SqlType type = *ParseSqlType(column.strSqlType);
    const std::string strAdd = AlterTable(step.strTable) + "ADD " + ColumnDefinitionText(column);
    // Nullable, identity and rowversion columns fill existing rows without a default.
    if (column.bNullable || column.bIdentity || type.eFamily == k_ETypeGroupRowVersion)
    {
        return strAdd + ";\n";
    }
    // Existing rows take the zero that a new record holds; the default goes
    // again at once, as the schema declares none.
    const std::string strDefault = QuoteIdentifier("DF_" + step.strTable + "_" + column.strName);
    // The constraint is named DF_ plus the table and column, for example DF_Item_Count, and is
    // dropped again in the same batch.
    return strAdd + " CONSTRAINT " + strDefault + " DEFAULT " + ZeroLiteral(type) + ";\n" +
           AlterTable(step.strTable) + "DROP CONSTRAINT " + strDefault + ";\n";
}

std::string RebuildText(const UpgradeStep& step)
{
    // The copy takes the step's new table definition under the name tw_rebuild_ plus the table
    // name.
    SnapshotTable copy = step.table;
    copy.strName = "tw_rebuild_" + step.strTable;
    std::string strColumns;
    bool bIdentity = false;
    for (const SnapshotColumn& column : copy.vecColumns)
    {
        bIdentity = bIdentity || column.bIdentity;
        // Rowversion columns are left out of both column lists, because the server generates their
        // values.
        if (ParseSqlType(column.strSqlType)->eFamily != k_ETypeGroupRowVersion)
        {
            strColumns += (strColumns.empty() ? "" : ", ") + QuoteIdentifier(column.strName);
        }
    }
    const std::string strCopy = QualifiedName(copy.strName);
    std::string strText = CreateTableText(copy);
    // IDENTITY_INSERT lets the old identity values carry over unchanged; it is turned off again
    // right after the copy.
    strText += bIdentity ? "SET IDENTITY_INSERT " + strCopy + " ON;\n" : "";
    strText += "INSERT INTO " + strCopy + " (" + strColumns + ") SELECT " + strColumns + " FROM " +
               QualifiedName(step.strTable) + ";\n";
    strText += bIdentity ? "SET IDENTITY_INSERT " + strCopy + " OFF;\n" : "";
    // The old table is dropped, then the copy takes its name. sp_rename takes the qualified old
    // name and the bare new name.
    strText += "DROP TABLE " + QualifiedName(step.strTable) + ";\n";
    strText += "EXEC sp_rename " + QuoteString(QualifiedName(copy.strName)) + ", " +
               QuoteString(step.strTable) + ";\n";
    return strText;
}

std::string RenameText(const UpgradeStep& step)
{
    switch (step.eKind)
    {
    case k_EUpgradeStepRenameTable:
    {
        std::string strText = "EXEC sp_rename " + QuoteString(QualifiedName(step.strTable)) + ", " +
                              QuoteString(step.strNewName) + ";\n";
        // The index name is set only when RenameTable found a key named PK_ plus the old table
        // name.
        if (!step.index.strName.empty())
        {
            // Renaming a table leaves its primary key's name as it was.
            strText += "EXEC sp_rename " + QuoteString(QualifiedName(step.index.strName)) + ", " +
                       QuoteString("PK_" + step.strNewName) + ", N'OBJECT';\n";
        }
        return strText;
    }
    case k_EUpgradeStepRenameColumn:
    case k_EUpgradeStepRenameIndex:
        // Columns and indexes are named as the qualified table, a dot and the quoted object, and
        // N'COLUMN' or N'INDEX' tells sp_rename what kind of thing it is.
        return "EXEC sp_rename " +
               QuoteString(QualifiedName(step.strTable) + "." + QuoteIdentifier(step.strObject)) +
               ", " + QuoteString(step.strNewName) +
               (step.eKind == k_EUpgradeStepRenameColumn ? ", N'COLUMN';\n" : ", N'INDEX';\n");
    default:
        return "";
    }
}

// The statement of a step that drops an object.
std::string DropStatementText(const UpgradePlan& plan, const UpgradeStep& step)
{
    switch (step.eKind)
    {
    case k_EUpgradeStepDropCode:
        return std::string("DROP ") +
               (step.code.eKind == k_ESqlObjectTrigger ? "TRIGGER " : "PROCEDURE ") +
               QualifiedName(step.code.strName) + ";\n";
    case k_EUpgradeStepDropForeignKey:
        return AlterTable(step.strTable) + "DROP CONSTRAINT " + QuoteIdentifier(step.strObject) +
               ";\n";
    case k_EUpgradeStepDropIndex:
        return "DROP INDEX " + QuoteIdentifier(step.strObject) + " ON " +
               QualifiedName(step.strTable) + OnlineDrop(plan, step) + ";\n";
    case k_EUpgradeStepDropPrimaryKey:
        return AlterTable(step.strTable) + "DROP CONSTRAINT " +
               QuoteIdentifier(step.index.strName) + OnlineDrop(plan, step) + ";\n";
    case k_EUpgradeStepDropType:
        return "DROP TYPE " + QualifiedName(step.code.strName) + ";\n";
    case k_EUpgradeStepDropColumn:
        return AlterTable(step.strTable) + "DROP COLUMN " + QuoteIdentifier(step.strObject) + ";\n";
    case k_EUpgradeStepDropTable:
        return "DROP TABLE " + QualifiedName(step.strTable) + ";\n";
    default:
        return "";
    }
}

// The statements of a step that runs inside the transaction.
std::string StatementText(const UpgradePlan& plan, const UpgradeStep& step)
{
    switch (step.eKind)
    {
    case k_EUpgradeStepRenameTable:
    case k_EUpgradeStepRenameColumn:
    case k_EUpgradeStepRenameIndex:
        return RenameText(step);
    case k_EUpgradeStepCreateType:
        return CreateCodeText(step.code, false);
    case k_EUpgradeStepCreateTable:
        return CreateTableText(step.table);
    case k_EUpgradeStepRebuildTable:
        return RebuildText(step);
    case k_EUpgradeStepAlterColumn:
    {
        SnapshotColumn column = step.column;
        column.bIdentity = false; // ALTER COLUMN keeps the identity property as it is
        return AlterTable(step.strTable) + "ALTER COLUMN " + ColumnDefinitionText(column) + ";\n";
    }
    case k_EUpgradeStepAddColumn:
        return AddColumnText(step);
    case k_EUpgradeStepCreatePrimaryKey:
        // When rebuiltFrom is set, only options change, and the key or index is rebuilt in place
        // instead of being dropped and created.
        if (step.rebuiltFrom)
        {
            return RebuildIndexText(plan, step);
        }
        return AlterTable(step.strTable) + "ADD " +
               PrimaryKeyConstraintText(step.index, IndexExtraList(plan, false)) + ";\n";
    case k_EUpgradeStepCreateIndex:
        if (step.rebuiltFrom)
        {
            return RebuildIndexText(plan, step);
        }
        return CreateIndexText(step.strTable, step.index, IndexExtraList(plan, step.bDropExisting));
    case k_EUpgradeStepAddForeignKey:
        return AddForeignKeyText(step.strTable, step.foreignKey, step.strReferencedTable, true);
    case k_EUpgradeStepAddProperty:
        return AddPropertyText(step.strTable, step.strObject);
    case k_EUpgradeStepDropProperty:
        return DropPropertyText(step.strTable, step.strObject);
    case k_EUpgradeStepCreateCode:
        return CreateCodeText(step.code, true);
    default:
        // Any other kind is handled as a drop; a kind that is neither gives no statement.
        return DropStatementText(plan, step);
    }
}

std::string FullTextIndexExists(const std::string& strTable)
{
    return "EXISTS (SELECT 1 FROM sys.fulltext_indexes WHERE object_id = " +
           TableObjectId(strTable) + ")";
}

std::string FullTextCatalogExists(const std::string& strCatalog)
{
    return "EXISTS (SELECT 1 FROM sys.fulltext_catalogs WHERE name = " + QuoteString(strCatalog) +
           ")";
}

// The statements of a step that runs outside the transaction.
std::string FullTextText(const UpgradeStep& step)
{
    switch (step.eKind)
    {
    case k_EUpgradeStepDropFullTextIndex:
        // Absent after a failed earlier run, which dropped it before rolling back.
        return "IF " + FullTextIndexExists(step.strTable) + " DROP FULLTEXT INDEX ON " +
               QualifiedName(step.strTable) + ";\n";
    case k_EUpgradeStepDropFullTextCatalog:
        // Like the index drop above, this is skipped when the catalog is already gone.
        return "IF " + FullTextCatalogExists(step.strObject) + " DROP FULLTEXT CATALOG " +
               QuoteIdentifier(step.strObject) + ";\n";
    // Created where missing, on every run: a run that failed here after the mark
    // was written creates them the next time.
    case k_EUpgradeStepCreateFullTextCatalog:
        return "IF NOT " + FullTextCatalogExists(step.strObject) + " " +
               CreateFullTextCatalogText(step.fullTextCatalog);
    case k_EUpgradeStepSetDefaultFullTextCatalog:
        // This has no existence test; it runs after the catalog creation step of the same run.
        return "ALTER FULLTEXT CATALOG " + QuoteIdentifier(step.strObject) + " AS DEFAULT;\n";
    case k_EUpgradeStepCreateFullTextIndex:
        return "IF NOT " + FullTextIndexExists(step.strTable) + " " +
               CreateFullTextIndexText(step.strTable, step.index, step.fullTextIndex);
    default:
        return "";
    }
}

// True only when the database holds this upgrade's mark with exactly the to-schema identity. A
// mark left by another upgrade does not count.
std::string MarkerCondition(const UpgradePlan& plan)
{
    return "EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 0 AND name = " +
           std::string(k_szMarker) +
           " AND CAST(value AS NVARCHAR(64)) = " + QuoteString(plan.strToIdentity) + ")";
}

bool BBeforeTransaction(const UpgradeStep& step)
{
    // Relies on the enum's order: every kind valued at most k_EUpgradeStepDropFullTextCatalog,
    // guards included, runs before the transaction.
    return step.eKind <= k_EUpgradeStepDropFullTextCatalog;
}

bool BAfterTransaction(const UpgradeStep& step)
{
    // Also relies on the enum's order: kinds from catalog creation onward run after the commit,
    // except notes, which have no statement.
    return step.eKind >= k_EUpgradeStepCreateFullTextCatalog && step.eKind != k_EUpgradeStepNote;
}

std::string Batch(const std::string& strText)
{
    // GO ends the batch, so each piece compiles and fails on its own.
    return strText + "GO\n\n";
}

// Stops the batches that follow once the transaction is gone: a client that goes
// on after a failed batch must not run them outside it.
std::string TransactionCheck(const std::string& strDatabase,
                             const std::vector<std::string>& vecFullTextDropped)
{
    // The message names every table whose full-text index was dropped before the failure, so a
    // reader knows what is missing until the script runs again.
    std::string strMessage = "the upgrade of " + strDatabase +
                             " failed and was rolled back; the batches after the failure were "
                             "not run";
    if (!vecFullTextDropped.empty())
    {
        strMessage += "; full-text indexes dropped before the transaction:";
        for (const std::string& strTable : vecFullTextDropped)
        {
            strMessage += " " + QualifiedName(strTable);
        }
        strMessage += " (running the script again after the fix re-creates them)";
    }
    // A TRANCOUNT of zero means XACT_ABORT rolled back the transaction. The failed key is set so
    // that the full-text batches after the commit are skipped as well, and NOEXEC ON makes the
    // rest compile without running.
    return Batch("IF @@TRANCOUNT = 0 BEGIN EXEC sys.sp_set_session_context " +
                 std::string(k_szFailedKey) + ", 1; PRINT " + QuoteString(strMessage) +
                 "; SET NOEXEC ON; END\n");
}

// The start of a catalog's script: its database, the session's settings and the
// check that the upgrade has not run already.
std::string CatalogPrologue(const UpgradePlan& plan, ESchemaCatalog eCatalog,
                            const std::string& strDatabase)
{
    // The statement that sets the failed key is handed to UseDatabaseText to place around the
    // database switch.
    std::string strScript =
        UseDatabaseText(CatalogDatabaseName(eCatalog),
                        "EXEC sys.sp_set_session_context " + std::string(k_szFailedKey) + ", 1; ");
    // XACT_ABORT makes any error roll back the whole transaction, which the transaction checks
    // then detect. The session-context test stops this catalog's script when an earlier catalog's
    // script failed in the same connection.
    strScript += Batch("SET ANSI_NULLS ON;\nSET QUOTED_IDENTIFIER ON;\nSET XACT_ABORT ON;\n"
                       "IF CAST(SESSION_CONTEXT(" +
                       std::string(k_szFailedKey) + ") AS INT) = 1 SET NOEXEC ON;\n");
    // Already upgraded: only this upgrade's own mark says so; what the upgrade
    // adds may also have been made by hand, in part.
    const std::string strProbe =
        "-- Already upgraded: the database holds the mark of this upgrade.\n"
        "IF " +
        MarkerCondition(plan) + "\nBEGIN\n    PRINT " +
        QuoteString(strDatabase + " is already at the to-schema; nothing to do") +
        ";\n    SET NOEXEC ON;\nEND\n";
    // A found mark turns on NOEXEC, so this catalog's batches are skipped up to the SET NOEXEC OFF
    // in the epilogue.
    strScript += Batch(strProbe);
    return strScript;
}

// The batch that checks the database before the transaction (the facts and the
// guards), runs the full-text drops and begins the transaction. The tables whose
// full-text index it drops go to vecFullTextDropped.
std::string PreflightBatch(const UpgradePlan& plan, ESchemaCatalog eCatalog,
                           const std::vector<const UpgradeStep*>& vecSteps,
                           std::vector<std::string>& vecFullTextDropped)
{
    std::string strFirst = "-- Pre-flight: the database matches the from-schema where the upgrade "
                           "changes it.\n";
    // Each from-fact that does not hold stops the script before anything changes.
    for (const UpgradeFact& fact : FactsOf(plan.vecFromFacts, eCatalog))
    {
        strFirst += "IF NOT (" + FactCondition(fact) + ") " +
                    Throw("database differs from the from-schema: " + FactText(fact)) + "\n";
    }
    // Guards run after the facts and before the transaction, so data that would fail a step stops
    // the upgrade with nothing changed.
    for (const UpgradeStep* pStep : vecSteps)
    {
        if (pStep->eKind == k_EUpgradeStepGuard)
        {
            strFirst += "-- " + StepLine(*pStep) + "\n" + GuardText(*pStep);
        }
    }
    // Then the remaining pre-transaction steps, the full-text drops, with each dropped table
    // recorded for the failure message.
    for (const UpgradeStep* pStep : vecSteps)
    {
        if (BBeforeTransaction(*pStep) && pStep->eKind != k_EUpgradeStepGuard)
        {
            strFirst += "-- " + StepLine(*pStep) + "\n" + FullTextText(*pStep);
            if (pStep->eKind == k_EUpgradeStepDropFullTextIndex)
            {
                vecFullTextDropped.push_back(pStep->strTable);
            }
        }
    }
    // BEGIN TRANSACTION ends the same batch, so a THROW above ends the batch before the
    // transaction starts.
    return Batch(strFirst + "BEGIN TRANSACTION;\n");
}

// The end of a catalog's script: the mark, the commit with what is done, and the
// full-text statements that cannot run in a transaction.
std::string CatalogEpilogue(const UpgradePlan& plan, const std::string& strCheck,
                            const std::string& strDone, const std::string& strFullText)
{
    std::string strScript;
    // The transaction is checked before the mark is written and again before the commit.
    strScript += strCheck;
    strScript +=
        Batch("-- The mark of this upgrade.\n"
              "IF EXISTS (SELECT 1 FROM sys.extended_properties WHERE class = 0 AND name = " +
              std::string(k_szMarker) + ") EXEC sys.sp_dropextendedproperty @name = " + k_szMarker +
              ";\nEXEC sys.sp_addextendedproperty @name = " + k_szMarker +
              ", @value = " + QuoteString(plan.strToIdentity) + ";\n");
    strScript += strCheck;
    // The done messages print only after a successful commit.
    strScript += Batch("COMMIT TRANSACTION;\n" + strDone);
    // Clears NOEXEC, whether it was set by the probe or by a failure, so the following batches run
    // again.
    strScript += Batch("SET NOEXEC OFF;\n");
    if (!strFullText.empty())
    {
        // Full-text statements cannot run in a transaction: they run after it,
        // on an upgraded database also when the mark was found.
        strScript += Batch("IF CAST(SESSION_CONTEXT(" + std::string(k_szFailedKey) +
                           ") AS INT) = 1 SET NOEXEC ON;\n");
        strScript += Batch(strFullText);
        strScript += Batch("SET NOEXEC OFF;\n");
    }
    return strScript;
}

std::string RenderCatalog(const UpgradePlan& plan, ESchemaCatalog eCatalog)
{
    std::vector<const UpgradeStep*> vecSteps;
    for (const UpgradeStep& step : plan.vecSteps)
    {
        // Notes are listed in the plan but have no statement.
        if (step.eCatalog == eCatalog && step.eKind != k_EUpgradeStepNote)
        {
            vecSteps.push_back(&step);
        }
    }
    // A catalog without steps contributes nothing, not even its prologue.
    if (vecSteps.empty())
    {
        return "";
    }
    const std::string strDatabase = QuoteIdentifier(CatalogDatabaseName(eCatalog));
    std::string strScript = CatalogPrologue(plan, eCatalog, strDatabase);
    std::vector<std::string> vecFullTextDropped;
    strScript += PreflightBatch(plan, eCatalog, vecSteps, vecFullTextDropped);
    const std::string strCheck = TransactionCheck(strDatabase, vecFullTextDropped);
    std::string strFullText;
    std::string strDone;
    // Steps keep plan order. After-transaction steps are collected for the epilogue;
    // before-transaction steps only add their done message here.
    for (const UpgradeStep* pStep : vecSteps)
    {
        const std::string strPrint =
            "PRINT " + QuoteString(strDatabase + " done: " + StepLine(*pStep)) + ";\n";
        if (BAfterTransaction(*pStep))
        {
            strFullText += "-- " + StepLine(*pStep) + "\n" + FullTextText(*pStep) + strPrint;
            continue;
        }
        strDone += strPrint;
        if (BBeforeTransaction(*pStep))
        {
            continue;
        }
        // Each in-transaction step gets its own batch, preceded by the transaction check.
        strScript += strCheck;
        // An empty-table guard is repeated here under an exclusive lock held to the commit,
        // because its pre-flight check ran before the transaction and rows may have arrived since.
        const std::string strRecheck =
            pStep->eGuard == k_EUpgradeGuardEmptyTable ? GuardText(*pStep, true) : "";
        strScript +=
            Batch("-- " + StepLine(*pStep) + "\n" + strRecheck + StatementText(plan, *pStep));
    }
    return strScript + CatalogEpilogue(plan, strCheck, strDone, strFullText);
}

// When a phase's script runs, relative to the deployment of the new servers.
std::string PhaseHeader(EUpgradePhase ePhase)
{
    switch (ePhase)
    {
    case k_EUpgradePhaseExpand:
        return "-- Expand phase: run it before the new servers are deployed; it adds and widens\n"
               "-- and removes nothing that the old servers use.\n";
    case k_EUpgradePhaseContract:
        return "-- Contract phase: run it after the expand phase, once the old servers are gone;\n"
               "-- it removes and narrows what only they used.\n";
    case k_EUpgradePhaseWhole:
        break;
    }
    return "";
}

} // namespace

std::string RenderTSqlUpgrade(const UpgradePlan& plan)
{
    if (!plan.BScriptable())
    {
        Fail("the upgrade plan has %d refused step(s) and %d error(s); it has no script",
             static_cast<int>(plan.vecRefusals.size()), static_cast<int>(plan.vecErrors.size()));
    }
    std::string strScript =
        PhaseHeader(plan.ePhase) +
        "-- Schema upgrade. Run it with sqlcmd -b -f 65001 (or in SQLCMD mode after :On Error\n"
        "-- exit), so that a failed batch stops the script and its UTF-8 text is read as such;\n"
        "-- the batches in the transaction also stop themselves once it is gone.\n\n";
    for (const UpgradeMessage& warning : plan.vecWarnings)
    {
        strScript += "-- Warning: " + warning.strText + "\n";
    }
    strScript += plan.vecWarnings.empty() ? "" : "\n";
    std::string strBody;
    // Catalogs are rendered in enum order from Main to PaymentData, each with its own prologue and
    // epilogue.
    for (int iCatalog = k_ESchemaCatalogMain; iCatalog <= k_ESchemaCatalogPaymentData; ++iCatalog)
    {
        strBody += RenderCatalog(plan, static_cast<ESchemaCatalog>(iCatalog));
    }
    if (strBody.empty())
    {
        // An empty body still gets a PRINT, so running the script always reports something.
        strBody = plan.ePhase == k_EUpgradePhaseWhole
                      ? "PRINT N'nothing to upgrade: the database objects of both schemas are "
                        "the same';\nGO\n"
                      : std::string("PRINT N'nothing to do in the ") +
                            PchUpgradePhaseName(plan.ePhase) + " phase';\nGO\n";
    }
    return strScript + strBody;
}

std::string RenderUpgradePlan(const UpgradePlan& plan)
{
    std::string strText =
        plan.ePhase == k_EUpgradePhaseWhole
            ? "Upgrade plan\n"
            : std::string("Upgrade plan, ") + PchUpgradePhaseName(plan.ePhase) + " phase\n";
    // Only real steps are numbered; notes are gathered separately and listed after them.
    int nStep = 0;
    std::string strNotes;
    for (const UpgradeStep& step : plan.vecSteps)
    {
        const std::string strWhere = "[" + CatalogDatabaseName(step.eCatalog) + "] ";
        if (step.eKind == k_EUpgradeStepNote)
        {
            strNotes += "  " + strWhere + StepObject(step) + " (" +
                        PchUpgradeClassName(step.eClass) + "): " + step.strReason + "\n";
            continue;
        }
        strText += "  " + std::to_string(++nStep) + ". " + strWhere + StepLine(step) + "\n";
    }
    // A plan whose steps are all notes reports no database change.
    if (nStep == 0)
    {
        strText += "  no database change\n";
    }
    if (!strNotes.empty())
    {
        strText += "Listed only, no statement:\n" + strNotes;
    }
    if (!plan.vecWarnings.empty())
    {
        strText += "Warnings:\n";
        for (const UpgradeMessage& warning : plan.vecWarnings)
        {
            strText += "  " + warning.strText + "\n";
        }
    }
    if (!plan.vecRefusals.empty())
    {
        strText += "Refused:\n";
        for (const UpgradeMessage& refusal : plan.vecRefusals)
        {
            strText += "  " + refusal.strText + "\n";
        }
    }
    if (!plan.vecErrors.empty())
    {
        strText += "Errors:\n";
        for (const UpgradeMessage& error : plan.vecErrors)
        {
            strText += "  " + error.strText + "\n";
        }
    }
    return strText;
}

} // namespace VEDOV
