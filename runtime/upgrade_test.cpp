// Schema upgrades: plans, their scripts, and what the scripts do to a database.
//
// Each case changes a base schema; its upgrade script runs after the CREATE
// script of the old schema in an interpreter that enforces the engine's
// dependency rules, and must leave the objects that the new schema's CREATE script
// makes. Running it a second time must change nothing.
#include "snapshot_schema.h"
#include "tablewright_runtime/upgrade.h"
#include "tsql_interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace
{

// The base schema every case starts from, as snapshot JSON: a header with the snapshot version and
// full-text on, the default catalog Docs, then Owner and Item with columns, keys, indexes, foreign
// key, property and full-text index, then the code objects. Columns carry a SQL type and a C++
// member type, which can differ (OwnerID is BIGINT for a uint32 member). The code objects load
// into vecCode in this order, so cases use vecCode[0] for IdList, [1] for spTouch and [2] for
// trgItem, and pop_back drops the trigger.
const char k_szBase[] =
    "[\n"
    "{\"snapshot\": 1, \"ftsEnabled\": true},\n"
    "{\"kind\": \"fullTextCatalog\", \"catalog\": \"Main\", \"name\": \"Docs\", \"default\": "
    "true},\n"
    "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"Owner\", \"options\": {}},\n"
    "{\"kind\": \"column\", \"table\": \"Owner\", \"name\": \"OwnerID\", \"type\": \"BIGINT\", "
    "\"null\": false, \"identity\": true, \"member\": \"k_ETypeUINT32\"},\n"
    "{\"kind\": \"column\", \"table\": \"Owner\", \"name\": \"Name\", \"type\": \"CHAR(32)\", "
    "\"null\": false, \"identity\": false, \"member\": \"k_ETypeString\"},\n"
    "{\"kind\": \"column\", \"table\": \"Owner\", \"name\": \"Nick\", \"type\": \"VARCHAR(64)\", "
    "\"null\": false, \"identity\": false, \"member\": \"k_ETypeVarChar\"},\n"
    "{\"kind\": \"column\", \"table\": \"Owner\", \"name\": \"Score\", \"type\": \"INT\", "
    "\"null\": false, \"identity\": false, \"member\": \"k_ETypeINT32\"},\n"
    "{\"kind\": \"primaryKey\", \"table\": \"Owner\", \"name\": \"PK_Owner\", \"clustered\": true, "
    "\"fillFactor\": 0, \"compression\": \"NONE\", \"columns\": [\"OwnerID\"]},\n"
    "{\"kind\": \"index\", \"table\": \"Owner\", \"name\": \"ByNick\", \"unique\": false, "
    "\"clustered\": false, \"fillFactor\": 0, \"compression\": \"NONE\", \"columns\": [\"Nick\"], "
    "\"included\": [\"Score\"]},\n"
    "{\"kind\": \"property\", \"table\": \"Owner\", \"name\": \"It's archived\"},\n"
    "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"Item\", \"options\": {}},\n"
    "{\"kind\": \"column\", \"table\": \"Item\", \"name\": \"ItemID\", \"type\": \"BIGINT\", "
    "\"null\": false, \"identity\": false, \"member\": \"k_ETypeUINT64\"},\n"
    "{\"kind\": \"column\", \"table\": \"Item\", \"name\": \"OwnerRef\", \"type\": \"BIGINT\", "
    "\"null\": false, \"identity\": false, \"member\": \"k_ETypeUINT32\"},\n"
    "{\"kind\": \"column\", \"table\": \"Item\", \"name\": \"Title\", \"type\": \"NVARCHAR(100)\", "
    "\"null\": false, \"identity\": false, \"member\": \"k_ETypeNVarChar\"},\n"
    "{\"kind\": \"column\", \"table\": \"Item\", \"name\": \"Price\", \"type\": \"INT\", "
    "\"null\": false, \"identity\": false, \"member\": \"k_ETypeINT32\"},\n"
    "{\"kind\": \"primaryKey\", \"table\": \"Item\", \"name\": \"PK_Item\", \"clustered\": false, "
    "\"fillFactor\": 0, \"compression\": \"NONE\", \"columns\": [\"ItemID\"]},\n"
    "{\"kind\": \"index\", \"table\": \"Item\", \"name\": \"ByOwner\", \"unique\": false, "
    "\"clustered\": true, \"fillFactor\": 80, \"compression\": \"PAGE\", \"columns\": "
    "[\"OwnerRef\", \"ItemID\"], \"included\": []},\n"
    "{\"kind\": \"foreignKey\", \"table\": \"Item\", \"name\": \"FK_Item_Owner\", \"column\": "
    "\"OwnerRef\", \"references\": \"Owner\", \"referencedColumn\": \"OwnerID\", \"onDelete\": "
    "\"NO ACTION\", \"onUpdate\": \"NO ACTION\"},\n"
    "{\"kind\": \"fullTextIndex\", \"table\": \"Item\", \"fullTextCatalog\": \"Docs\", "
    "\"columns\": [\"Title\"]},\n"
    "{\"kind\": \"type\", \"catalog\": \"Main\", \"name\": \"IdList\", \"text\": \"AS TABLE (ID "
    "BIGINT NOT NULL)\\n\"},\n"
    "{\"kind\": \"procedure\", \"catalog\": \"Main\", \"name\": \"spTouch\", \"text\": \"@nID "
    "BIGINT\\nAS\\nUPDATE [dbo].[Item] SET [Price] = 0 WHERE [ItemID] = @nID\\n\"},\n"
    "{\"kind\": \"trigger\", \"catalog\": \"Main\", \"name\": \"trgItem\", \"table\": \"Item\", "
    "\"event\": \"AFTER INSERT\", \"text\": \"SET NOCOUNT ON\\n\"}\n"
    "]\n";

using VEDOV::SchemaSnapshot;
using VEDOV::SnapshotColumn;
using VEDOV::SnapshotTable;
using Change = std::function<void(SchemaSnapshot&)>;

// Parses the text anew on each call, so every case edits its own copy and the base never changes.
SchemaSnapshot Base()
{
    return VEDOV::LoadSnapshot(k_szBase);
}

// Returns a reference to the first table with exactly this name (letter case counts) and throws
// std::runtime_error when there is none. The reference becomes invalid when vecTables grows, as by
// push_back.
SnapshotTable& TableOf(SchemaSnapshot& snapshot, const std::string& strName)
{
    for (SnapshotTable& table : snapshot.vecTables)
    {
        if (table.strName == strName)
        {
            return table;
        }
    }
    throw std::runtime_error("no table " + strName);
}

// Looks the column up by exact name in TableOf's table; a missing table or column throws
// std::runtime_error.
SnapshotColumn& ColumnOf(SchemaSnapshot& snapshot, const std::string& strTable,
                         const std::string& strColumn)
{
    for (SnapshotColumn& column : TableOf(snapshot, strTable).vecColumns)
    {
        if (column.strName == strColumn)
        {
            return column;
        }
    }
    throw std::runtime_error("no column " + strColumn);
}

// Changes only the SQL type and the member type; nullability, identity and the declared length
// stay as they were.
void SetType(SchemaSnapshot& snapshot, const std::string& strTable, const std::string& strColumn,
             const std::string& strType, const std::string& strMember)
{
    SnapshotColumn& column = ColumnOf(snapshot, strTable, strColumn);
    column.strSqlType = strType;
    column.strMemberType = strMember;
}

// Removes every element with this name; with none the vector is left unchanged.
template <typename T>
void EraseNamed(std::vector<T>& vec, const std::string& strName)
{
    vec.erase(std::remove_if(vec.begin(), vec.end(),
                             [&strName](const T& element) { return element.strName == strName; }),
              vec.end());
}

// Turns the allowance texts and the renames file into options. A bad allowance throws SchemaError
// from ParseAllowance and a bad renames text throws from ParseRenames, so a typo in a case fails
// here, before planning.
VEDOV::UpgradeOptions Options(const std::vector<std::string>& vecAllowances,
                              const std::string& strRenames = "")
{
    VEDOV::UpgradeOptions options;
    for (const std::string& strAllowance : vecAllowances)
    {
        options.vecAllowances.push_back(VEDOV::ParseAllowance(strAllowance));
    }
    options.vecRenames = VEDOV::ParseRenames(strRenames);
    return options;
}

// Refusals first, then errors, each ending with a newline; the text is empty when the plan has
// neither. RefusalsAreReportedTogetherWithTheWayToAllowThem compares against exactly this layout.
std::string Refusals(const VEDOV::UpgradePlan& plan)
{
    std::string strText;
    for (const VEDOV::UpgradeMessage& message : plan.vecRefusals)
    {
        strText += message.strText + "\n";
    }
    for (const VEDOV::UpgradeMessage& message : plan.vecErrors)
    {
        strText += message.strText + "\n";
    }
    return strText;
}

// The allowances that the refusals of a plan name ("--allow narrow:Owner.Nick").
std::vector<std::string> SuggestedAllowances(const VEDOV::UpgradePlan& plan)
{
    // Only refusals are searched, not errors, and only the first --allow of each message counts.
    std::vector<std::string> vecAllowances;
    for (const VEDOV::UpgradeMessage& message : plan.vecRefusals)
    {
        const std::size_t i = message.strText.find("--allow ");
        if (i != std::string::npos)
        {
            // 8 is the length of "--allow ". The name ends at a space, ';' or ')': in "--allow
            // drop-table:Owner:if-empty lets the upgrade run" it is drop-table:Owner:if-empty. At
            // the end of a message find_first_of gives npos, and substr then takes the rest of the
            // text.
            const std::size_t iStart = i + 8;
            vecAllowances.push_back(message.strText.substr(
                iStart, message.strText.find_first_of(" ;)", iStart) - iStart));
        }
    }
    return vecAllowances;
}

// Runs the CREATE script of from, then the upgrade; the objects must be those of
// to's CREATE script, and a second run must find the work done.
void ExpectUpgradeReaches(const SchemaSnapshot& from, const SchemaSnapshot& to,
                          const std::string& strScript)
{
    // upgraded goes from the old schema through the script; created is built directly at the new
    // schema and is the reference for each comparison below.
    tsql_test::Interpreter upgraded;
    ASSERT_TRUE(upgraded.Run(tsql_test::CreateScript(from))) << upgraded.Error();
    ASSERT_TRUE(upgraded.Run(strScript)) << upgraded.Error() << "\n" << strScript;
    tsql_test::Interpreter created;
    ASSERT_TRUE(created.Run(tsql_test::CreateScript(to))) << created.Error();
    // Dumps are compared as text, so any object, type or option that the script leaves different
    // shows up here.
    EXPECT_EQ(created.Dump(), upgraded.Dump()) << strScript;

    // The second run starts from the upgraded state, so each step must find its work done and
    // change nothing.
    const std::string strBefore = upgraded.Dump();
    ASSERT_TRUE(upgraded.Run(strScript)) << "second run: " << upgraded.Error();
    EXPECT_EQ(strBefore, upgraded.Dump());

    // A full-text step that fails after the mark was written is done by the next run.
    if (strScript.find("CREATE FULLTEXT ") != std::string::npos)
    {
        // A fresh database at the old schema whose CREATE FULLTEXT statement is made to fail. The
        // first run must fail there; the second must succeed and reach the same dump as created.
        tsql_test::Interpreter failed;
        ASSERT_TRUE(failed.Run(tsql_test::CreateScript(from))) << failed.Error();
        failed.FailStatement("CREATE FULLTEXT ");
        EXPECT_FALSE(failed.Run(strScript));
        ASSERT_TRUE(failed.Run(strScript)) << "after a failed full-text step: " << failed.Error();
        EXPECT_EQ(created.Dump(), failed.Dump()) << "after a failed full-text step";
    }

    // A database made at the new schema by its CREATE script holds no mark: the
    // script finds it differs from the old schema, or has nothing left to do.
    const std::string strCreated = created.Dump();
    // The result may go either way. A failed run must fail at the preflight check, with the error
    // starting with its message (find returns 0). Either way the database must stay as it was.
    if (!created.Run(strScript))
    {
        EXPECT_EQ(0u, created.Error().find("database differs from the from-schema: "))
            << created.Error();
    }
    EXPECT_EQ(strCreated, created.Dump());
}

// Another session inserts a row into each table that an if-empty allowance
// names, before each batch in turn: the upgrade either stops (rolled back), or
// the insert waits for its lock or comes after the step; no row is lost.
void ExpectNoRowLostOnAnEmptyTable(const SchemaSnapshot& from, const VEDOV::UpgradePlan& plan,
                                   const std::string& strScript)
{
    // The tables named by empty-table guards; with none, the loop below does nothing.
    std::vector<std::string> vecTables;
    for (const VEDOV::UpgradeStep& step : plan.vecSteps)
    {
        if (step.eKind == VEDOV::k_EUpgradeStepGuard &&
            step.eGuard == VEDOV::k_EUpgradeGuardEmptyTable)
        {
            vecTables.push_back(step.strTable);
        }
    }
    const std::size_t cBatches = static_cast<std::size_t>(
        std::count(strScript.begin(), strScript.end(), '\n')); // at least the batch count
    // One fresh database for each batch position. iInsert picks the batch before which the rows go
    // in, so each guard is tried against a row that arrives at every point of the script.
    for (std::size_t iInsert = 0; !vecTables.empty() && iInsert < cBatches; ++iInsert)
    {
        tsql_test::Interpreter interpreter;
        ASSERT_TRUE(interpreter.Run(tsql_test::CreateScript(from)));
        // The hook runs before every batch; it inserts into each guarded table only when the batch
        // number equals iInsert.
        interpreter.BeforeEachBatch(
            [&](std::size_t iBatch)
            {
                for (const std::string& strTable : vecTables)
                {
                    if (iBatch == iInsert)
                    {
                        interpreter.InsertRow("Main", strTable);
                    }
                }
            });
        // The result is not checked, since stopping with a rollback and running to the end are
        // both allowed; only lost rows fail the test.
        interpreter.Run(strScript);
        EXPECT_EQ(0, interpreter.RowsLost()) << "a row inserted before batch " << iInsert;
    }
}

// One upgrade case. change turns the base into the new schema; before, when set, turns it into the
// old one. Each text in vecExpected must appear in the script or in the readable plan. Column
// initializers start with name, SQL type, NULL-able, identity and member type.
struct UpgradeCase
{
    const char* pchName;
    Change change;                        // from the base to the new schema
    std::vector<std::string> vecAllowed;  // allowances given
    std::vector<std::string> vecExpected; // lines of the script, or of the refusals
    // The text of the renames file, as ParseRenames reads it.
    const char* pchRenames = "";
    // Null for most cases, which then start from the base itself.
    Change before = nullptr; // changes the old schema too
};

const std::vector<UpgradeCase>& Cases()
{
    // Built once, on the first call; INSTANTIATE_TEST_SUITE_P below reads it.
    static const std::vector<UpgradeCase> k_vecCases = {
        {"NewColumnTakesAZeroDefaultThatGoesAgain",
         [](SchemaSnapshot& s)
         {
             // A NOT NULL column cannot be added to a table with rows unless it has a value, so
             // the script adds it with a named default of 0. It then drops the constraint again,
             // since the new schema has no default.
             TableOf(s, "Owner")
                 .vecColumns.push_back({"Level", "INT", false, false, "k_ETypeINT32", "", 0});
         },
         {},
         {"ALTER TABLE [dbo].[Owner] ADD [Level] INT NOT NULL CONSTRAINT [DF_Owner_Level] DEFAULT "
          "0;",
          "ALTER TABLE [dbo].[Owner] DROP CONSTRAINT [DF_Owner_Level];"}},
        {"NewStringColumnBetweenOthers",
         [](SchemaSnapshot& s)
         {
             // The column goes in at position 1, after OwnerID. The plan says it is added at the
             // end of the table instead, and a string gets the default N''.
             auto& columns = TableOf(s, "Owner").vecColumns;
             columns.insert(columns.begin() + 1,
                            {"Motto", "NVARCHAR(50)", false, false, "k_ETypeNVarChar", "", 0});
         },
         {},
         {"ADD [Motto] NVARCHAR(50) NOT NULL CONSTRAINT [DF_Owner_Motto] DEFAULT N'';",
          "added at the end of the table"}},
        {"VarcharGrowthKeepsItsIndex",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Nick", "VARCHAR(128)", "k_ETypeVarChar"); },
         {},
         {"ALTER TABLE [dbo].[Owner] ALTER COLUMN [Nick] VARCHAR(128) NOT NULL;"}},
        {"IntegerWideningUnderAnIncludedColumnRebuildsTheIndex",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Score", "BIGINT", "k_ETypeINT64"); },
         {},
         {"DROP INDEX [ByNick] ON [dbo].[Owner];",
          "ALTER TABLE [dbo].[Owner] ALTER COLUMN [Score] BIGINT NOT NULL;",
          "CREATE NONCLUSTERED INDEX [ByNick] ON [dbo].[Owner] ([Nick]) INCLUDE ([Score]);"}},
        {"BinaryGrowthPadsWithZeroBytes",
         [](SchemaSnapshot& s)
         {
             // The new schema has Hash as BINARY(20) and the old one, through before, as
             // BINARY(16); the plan says that growing a fixed binary pads existing values with
             // zero bytes.
             TableOf(s, "Owner")
                 .vecColumns.push_back(
                     {"Hash", "BINARY(20)", false, false, "k_ETypeBinary", "", 0});
         },
         {},
         {"ALTER COLUMN [Hash] BINARY(20) NOT NULL;", "padded with zero bytes"},
         "",
         [](SchemaSnapshot& s)
         {
             TableOf(s, "Owner")
                 .vecColumns.push_back(
                     {"Hash", "BINARY(16)", false, false, "k_ETypeBinary", "", 0});
         }},
        {"NewRowVersionColumnTakesNoDefault",
         [](SchemaSnapshot& s)
         {
             // The engine fills ROWVERSION values, so the expected ADD ends at NOT NULL with no
             // default constraint.
             TableOf(s, "Item").vecColumns.push_back(
                 {"Version", "ROWVERSION", false, false, "k_ETypeRowVersion", "", 0});
         },
         {},
         {"ALTER TABLE [dbo].[Item] ADD [Version] ROWVERSION NOT NULL;\n"}},
        {"CharGrowthPadsValues",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Name", "CHAR(40)", "k_ETypeString"); },
         {},
         {"ALTER COLUMN [Name] CHAR(40) NOT NULL;", "padded with blanks"}},
        {"NewUniqueIndexIsDataDependent",
         [](SchemaSnapshot& s) {
             // Index initializers read name, unique, clustered, fill factor, compression, key
             // columns and included columns first. A unique index over existing rows may meet
             // duplicates, so the plan marks it data-dependent.
             TableOf(s, "Item").vecIndexes.push_back(
                 {"ByPrice", true, false, 0, "NONE", {"Price"}, {}, 0});
         },
         {},
         {"CREATE UNIQUE NONCLUSTERED INDEX [ByPrice] ON [dbo].[Item] ([Price]);",
          "(data-dependent, long-running on a large table): new index; unique on existing rows"}},
        {"ChangedIndexOptionsRebuildInPlace",
         [](SchemaSnapshot& s) { TableOf(s, "Item").vecIndexes[0].nFillFactor = 90; },
         {},
         {"ALTER INDEX [ByOwner] ON [dbo].[Item] REBUILD WITH (FILLFACTOR = 90);"}},
        {"ChangedKeyOptionsRebuildInPlace",
         [](SchemaSnapshot& s) { TableOf(s, "Owner").primaryKey->nFillFactor = 90; },
         {},
         {"ALTER INDEX [PK_Owner] ON [dbo].[Owner] REBUILD WITH (FILLFACTOR = 90);"}},
        {"NewForeignKeyIsCheckedAgainstTheRows",
         [](SchemaSnapshot& s)
         {
             // The foreign key below references Item.Price, so Price gets a unique index in the
             // same change.
             TableOf(s, "Item").vecIndexes.push_back(
                 {"ByPrice", true, false, 0, "NONE", {"Price"}, {}, 0});
             // WITH CHECK makes adding the key test the existing rows, hence the plan's note that
             // it fails if a row references nothing.
             TableOf(s, "Owner")
                 .vecForeignKeys.push_back(
                     {"FK_Owner_Price", "Score", "Item", "Price", "NO ACTION", "NO ACTION", 0});
         },
         {},
         {"ALTER TABLE [dbo].[Owner] WITH CHECK ADD CONSTRAINT [FK_Owner_Price] FOREIGN KEY "
          "([Score]) REFERENCES [dbo].[Item] ([Price]) ON DELETE NO ACTION ON UPDATE NO ACTION;",
          "fails if a row references nothing"}},
        {"ForeignKeyGainingSetNullMakesItsColumnNullable",
         [](SchemaSnapshot& s)
         {
             // SET NULL on delete needs a NULL-able column, so the expected script drops the key,
             // alters OwnerRef to NULL and adds the key back with the new action.
             TableOf(s, "Item").vecForeignKeys[0].strOnDelete = "SET NULL";
             ColumnOf(s, "Item", "OwnerRef").bNullable = true;
         },
         {},
         {"ALTER TABLE [dbo].[Item] DROP CONSTRAINT [FK_Item_Owner];",
          "ALTER TABLE [dbo].[Item] ALTER COLUMN [OwnerRef] BIGINT NULL;",
          "ON DELETE SET NULL ON UPDATE NO ACTION;"}},
        {"ForeignKeyLosingSetNullNeedsAnAllowanceAndAGuard",
         [](SchemaSnapshot&) {},
         {"not-null:Item.OwnerRef"},
         {"IF EXISTS (SELECT TOP (1) 1 FROM [dbo].[Item] WHERE [OwnerRef] IS NULL) THROW 50000, "
          "N'table \"Item\": column \"OwnerRef\" holds NULL in some rows', 1;",
          "ALTER COLUMN [OwnerRef] BIGINT NOT NULL;"},
         "",
         [](SchemaSnapshot& s)
         {
             // The old schema is the SET NULL one and the new one is the base: OwnerRef becomes
             // NOT NULL. That needs not-null:Item.OwnerRef and a guard that throws when a row
             // holds NULL.
             TableOf(s, "Item").vecForeignKeys[0].strOnDelete = "SET NULL";
             ColumnOf(s, "Item", "OwnerRef").bNullable = true;
         }},
        {"ChangedProcedureIsAltered",
         [](SchemaSnapshot& s) { s.vecCode[1].strText = "@nID BIGINT\nAS\nRETURN\n"; },
         {},
         {"CREATE OR ALTER PROCEDURE [dbo].[spTouch]\n@nID BIGINT\nAS\nRETURN\n"}},
        {"ChangedTypeRecreatesTheProcedures",
         [](SchemaSnapshot& s) { s.vecCode[0].strText = "AS TABLE (ID INT NOT NULL)\n"; },
         {},
         {"DROP PROCEDURE [dbo].[spTouch];", "DROP TYPE [dbo].[IdList];",
          "CREATE TYPE [dbo].[IdList]\nAS TABLE (ID INT NOT NULL)",
          "CREATE OR ALTER PROCEDURE [dbo].[spTouch]"}},
        {"DroppedIndexWithAllowance",
         [](SchemaSnapshot& s) { TableOf(s, "Owner").vecIndexes.clear(); },
         {"drop-object:Owner.ByNick"},
         {"DROP INDEX [ByNick] ON [dbo].[Owner];"}},
        {"DroppedColumnTakesItsIndexFirst",
         [](SchemaSnapshot& s)
         {
             // Nick's index goes with it; the expected script drops ByNick before the column,
             // since a column that an index uses cannot be dropped.
             EraseNamed(TableOf(s, "Owner").vecColumns, "Nick");
             TableOf(s, "Owner").vecIndexes.clear();
         },
         {"drop-column:Owner.Nick"},
         {"DROP INDEX [ByNick] ON [dbo].[Owner];",
          "ALTER TABLE [dbo].[Owner] DROP COLUMN [Nick];"}},
        {"DroppedColumnOnlyOnAnEmptyTable",
         [](SchemaSnapshot& s) { EraseNamed(TableOf(s, "Owner").vecColumns, "Name"); },
         {"drop-column:if-empty"},
         {"IF EXISTS (SELECT TOP (1) 1 FROM [dbo].[Owner]) THROW 50000, N'table \"Owner\" holds "
          "rows;",
          "ALTER TABLE [dbo].[Owner] DROP COLUMN [Name];"}},
        {"DroppedTableOnlyOnAnEmptyTable",
         [](SchemaSnapshot& s)
         {
             // Item's foreign key references Owner, so it goes as well. The if-empty guard reads
             // Owner WITH (TABLOCKX, HOLDLOCK), and ExpectNoRowLostOnAnEmptyTable runs this case
             // with a row inserted before each batch.
             TableOf(s, "Item").vecForeignKeys.clear();
             EraseNamed(s.vecTables, "Owner");
         },
         {"drop-table:Owner:if-empty"},
         {"IF EXISTS (SELECT TOP (1) 1 FROM [dbo].[Owner] WITH (TABLOCKX, HOLDLOCK)) THROW 50000, "
          "N'table \"Owner\" holds rows; --allow drop-table:Owner:if-empty lets the upgrade run "
          "only on an empty table', 1;\nDROP TABLE [dbo].[Owner];"}},
        {"DroppedTableWithIncomingForeignKey",
         [](SchemaSnapshot& s)
         {
             // pop_back removes trgItem, which is on Item, and spTouch's new text no longer
             // updates Item. The full-text index on Item is dropped first, and only if it exists,
             // so a second run still passes.
             EraseNamed(s.vecTables, "Item");
             s.vecCode.pop_back();
             s.vecCode[1].strText = "@nID BIGINT\nAS\nRETURN\n";
         },
         {"drop-table:Item"},
         {"IF EXISTS (SELECT 1 FROM sys.fulltext_indexes WHERE object_id = "
          "OBJECT_ID(N'[dbo].[Item]', N'U')) DROP FULLTEXT INDEX ON [dbo].[Item];",
          "DROP TABLE [dbo].[Item];"}},
        {"DroppedReferencedTable",
         [](SchemaSnapshot& s)
         {
             // The key from Item to Owner is dropped before Owner itself.
             TableOf(s, "Item").vecForeignKeys.clear();
             EraseNamed(s.vecTables, "Owner");
         },
         {"drop-table:Owner"},
         {"ALTER TABLE [dbo].[Item] DROP CONSTRAINT [FK_Item_Owner];",
          "DROP TABLE [dbo].[Owner];"}},
        {"NarrowingWithAGuard",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Nick", "VARCHAR(32)", "k_ETypeVarChar"); },
         {"narrow:Owner.Nick"},
         {"IF EXISTS (SELECT TOP (1) 1 FROM [dbo].[Owner] WHERE DATALENGTH([Nick]) > 32) THROW",
          "DROP INDEX [ByNick] ON [dbo].[Owner];", "ALTER COLUMN [Nick] VARCHAR(32) NOT NULL;"}},
        {"VarcharToShorterNVarcharCountsCharacters",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Nick", "NVARCHAR(32)", "k_ETypeNVarChar"); },
         {"narrow:Owner.Nick"},
         {"IF EXISTS (SELECT TOP (1) 1 FROM [dbo].[Owner] WHERE DATALENGTH([Nick]) > 32) THROW"}},
        {"NVarcharToVarcharCountsCharactersAndComparesBytes",
         [](SchemaSnapshot& s) { SetType(s, "Item", "Title", "VARCHAR(100)", "k_ETypeVarChar"); },
         {"narrow:Item.Title"},
         {"WHERE DATALENGTH([Title]) / 2 > 100 OR CAST(CAST([Title] AS VARCHAR(MAX)) AS "
          "NVARCHAR(MAX)) COLLATE Latin1_General_BIN2 <> [Title] COLLATE Latin1_General_BIN2) "
          "THROW"}},
        {"MaxToALengthCountsCharacters",
         [](SchemaSnapshot& s) { SetType(s, "Item", "Title", "NVARCHAR(100)", "k_ETypeNVarChar"); },
         {"narrow:Item.Title"},
         {"WHERE DATALENGTH([Title]) / 2 > 100) THROW"},
         "",
         [](SchemaSnapshot& s)
         { SetType(s, "Item", "Title", "NVARCHAR(MAX)", "k_ETypeNVarChar"); }},
        {"CharNarrowingIgnoresThePadding",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Name", "CHAR(16)", "k_ETypeString"); },
         {"narrow:Owner.Name"},
         {"WHERE LEN([Name]) > 16) THROW"}},
        {"BinaryNarrowingRoundTrips",
         [](SchemaSnapshot& s)
         {
             // In the new schema Hash narrows from 20 to 16 bytes and Blob from 100 to 50, both
             // under the table-wide allowance narrow:Owner. A BINARY(20) value always has 20
             // bytes, so its guard round-trips the value through BINARY(16); the VARBINARY guard
             // compares DATALENGTH.
             TableOf(s, "Owner")
                 .vecColumns.push_back(
                     {"Hash", "BINARY(16)", false, false, "k_ETypeBinary", "", 0});
             TableOf(s, "Owner")
                 .vecColumns.push_back(
                     {"Blob", "VARBINARY(50)", false, false, "k_ETypeVarBinary", "", 0});
         },
         {"narrow:Owner"},
         {"WHERE CAST(CAST([Hash] AS BINARY(16)) AS BINARY(20)) <> [Hash]) THROW",
          "WHERE DATALENGTH([Blob]) > 50) THROW"},
         "",
         [](SchemaSnapshot& s)
         {
             // The old schema's wider columns.
             TableOf(s, "Owner")
                 .vecColumns.push_back(
                     {"Hash", "BINARY(20)", false, false, "k_ETypeBinary", "", 0});
             TableOf(s, "Owner")
                 .vecColumns.push_back(
                     {"Blob", "VARBINARY(100)", false, false, "k_ETypeVarBinary", "", 0});
         }},
        {"FloatNarrowingRoundTrips",
         [](SchemaSnapshot& s)
         {
             // FLOAT to REAL: a value that changes on the way to REAL and back fails the guard.
             TableOf(s, "Owner")
                 .vecColumns.push_back({"Rate", "REAL", false, false, "k_ETypeFloat", "", 0});
         },
         {"narrow:Owner.Rate"},
         {"WHERE CAST(CAST([Rate] AS REAL) AS FLOAT) <> [Rate]) THROW"},
         "",
         [](SchemaSnapshot& s)
         {
             TableOf(s, "Owner")
                 .vecColumns.push_back({"Rate", "FLOAT", false, false, "k_ETypeDouble", "", 0});
         }},
        {"IntegerNarrowingChecksTheRange",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Score", "SMALLINT", "k_ETypeINT16"); },
         {"narrow:Owner"},
         {"WHERE [Score] < -32768 OR [Score] > 32767) THROW"}},
        {"PrimaryKeyTypeChangeWithIncomingForeignKey",
         [](SchemaSnapshot& s)
         {
             // Both key columns go from INT (set by before) to BIGINT. The expected script drops
             // the foreign key, then the primary key, alters the column, adds the key again and
             // re-creates ByOwner, whose key includes OwnerRef.
             SetType(s, "Owner", "OwnerID", "BIGINT", "k_ETypeUINT32");
             SetType(s, "Item", "OwnerRef", "BIGINT", "k_ETypeUINT32");
         },
         {},
         {"ALTER TABLE [dbo].[Item] DROP CONSTRAINT [FK_Item_Owner];",
          "ALTER TABLE [dbo].[Owner] DROP CONSTRAINT [PK_Owner];",
          "ALTER TABLE [dbo].[Owner] ALTER COLUMN [OwnerID] BIGINT NOT NULL;",
          "ALTER TABLE [dbo].[Owner] ADD CONSTRAINT [PK_Owner] PRIMARY KEY CLUSTERED ([OwnerID]);",
          "CREATE CLUSTERED INDEX [ByOwner] ON [dbo].[Item] ([OwnerRef], [ItemID]) WITH "
          "(FILLFACTOR = 80, DATA_COMPRESSION = PAGE);"},
         "",
         [](SchemaSnapshot& s)
         {
             SetType(s, "Owner", "OwnerID", "INT", "k_ETypeINT32");
             SetType(s, "Item", "OwnerRef", "INT", "k_ETypeINT32");
         }},
        {"FullTextColumnChangeRebuildsTheFullTextIndexOutsideTheTransaction",
         [](SchemaSnapshot& s) { SetType(s, "Item", "Title", "NVARCHAR(200)", "k_ETypeNVarChar"); },
         {},
         {"DROP FULLTEXT INDEX ON [dbo].[Item];\nBEGIN TRANSACTION;",
          "IF NOT EXISTS (SELECT 1 FROM sys.fulltext_indexes WHERE object_id = "
          "OBJECT_ID(N'[dbo].[Item]', N'U')) CREATE FULLTEXT INDEX ON [dbo].[Item] ([Title]) KEY "
          "INDEX [PK_Item] ON [Docs];"}},
        {"IdentityAddedByRebuild",
         [](SchemaSnapshot& s) { ColumnOf(s, "Item", "ItemID").bIdentity = true; },
         {"rebuild-table:Item"},
         {"SET IDENTITY_INSERT [dbo].[tw_rebuild_Item] ON;",
          "INSERT INTO [dbo].[tw_rebuild_Item] ([ItemID], [OwnerRef], [Title], [Price]) SELECT "
          "[ItemID], [OwnerRef], [Title], [Price] FROM [dbo].[Item];",
          "EXEC sp_rename N'[dbo].[tw_rebuild_Item]', N'Item';", "locks it",
          "rebuild table Item (allowed, long-running on a large table)"}},
        {"MemberTypeChangeKeepingTheSqlTypeIsListedOnly",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Score", "INT", "k_ETypeUINT16"); },
         {},
         {"member type k_ETypeINT32 becomes k_ETypeUINT16 and keeps INT"}},
        {"DeclaredLengthOfAMaxColumnIsListedOnly",
         [](SchemaSnapshot& s)
         {
             // Both schemas render Title as NVARCHAR(MAX); only the declared length moves from
             // 5000 to 6000, so the plan lists it as no database change.
             SetType(s, "Item", "Title", "NVARCHAR(MAX)", "k_ETypeNVarChar");
             ColumnOf(s, "Item", "Title").cchDeclared = 6000;
         },
         {},
         {"Item.Title (no database change): declared length 5000 becomes 6000; both are "
          "NVARCHAR(MAX) in the database"},
         "",
         [](SchemaSnapshot& s)
         {
             SetType(s, "Item", "Title", "NVARCHAR(MAX)", "k_ETypeNVarChar");
             ColumnOf(s, "Item", "Title").cchDeclared = 5000;
         }},
        {"OptionChangeIsListedOnly",
         [](SchemaSnapshot& s) {
             // Table options live only in the schema, so the plan lists the change and notes that
             // it never reaches the database.
             TableOf(s, "Owner").vecOptions.push_back({"reportingInterval", "60"});
         },
         {},
         {"it never reaches the database"}},
        {"RenamedTableRenamesItsKey",
         [](SchemaSnapshot& s)
         {
             // The table, its key and the target of Item's key are renamed together. The renames
             // file holds a comment line and a rename of a table Gone that neither schema has, and
             // the plan is still expected to be scriptable.
             TableOf(s, "Owner").strName = "Player";
             TableOf(s, "Player").primaryKey->strName = "PK_Player";
             TableOf(s, "Item").vecForeignKeys[0].strReferencedTable = "Player";
         },
         {},
         {"EXEC sp_rename N'[dbo].[Owner]', N'Player';",
          "EXEC sp_rename N'[dbo].[PK_Owner]', N'PK_Player', N'OBJECT';"},
         "// kept for later releases\ntable Owner -> Player\ntable Gone -> Here\n"},
        {"RenamedAndWidenedColumn",
         [](SchemaSnapshot& s)
         {
             // The table reference stays valid here, since no table is added or removed in this
             // change.
             auto& table = TableOf(s, "Owner");
             // The renames file renames the column and its index, and the column also grows from
             // VARCHAR(64) to VARCHAR(100); the expected sp_rename lines come before the ALTER.
             ColumnOf(s, "Owner", "Nick").strName = "NickName";
             ColumnOf(s, "Owner", "NickName").strSqlType = "VARCHAR(100)";
             table.vecIndexes[0].vecKeyColumns = {"NickName"};
             table.vecIndexes[0].strName = "ByNickName";
         },
         {},
         {"EXEC sp_rename N'[dbo].[Owner].[Nick]', N'NickName', N'COLUMN';",
          "EXEC sp_rename N'[dbo].[Owner].[ByNick]', N'ByNickName', N'INDEX';",
          "ALTER COLUMN [NickName] VARCHAR(100) NOT NULL;"},
         "column Owner.Nick -> NickName\nindex Owner.ByNick -> ByNickName"},
        {"NewPropertyAndFullTextCatalog",
         [](SchemaSnapshot& s)
         {
             // Extra is not the default catalog; its CREATE is guarded by IF NOT EXISTS, so a
             // second run passes.
             TableOf(s, "Item").vecProperties.push_back({"Audited", 0});
             s.vecFullTextCatalogs.push_back({VEDOV::k_ESchemaCatalogMain, "Extra", false, 0});
         },
         {},
         {"EXEC sys.sp_addextendedproperty @name = N'Audited', @value = N'', @level0type = "
          "N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'Item';",
          "-- create full-text catalog Extra (safe): new full-text catalog\n"
          "IF NOT EXISTS (SELECT 1 FROM sys.fulltext_catalogs WHERE name = N'Extra') CREATE "
          "FULLTEXT CATALOG [Extra];"}},
        {"DroppedPropertyAndProcedure",
         [](SchemaSnapshot& s)
         {
             // The allowances carry the property name as it is, with its apostrophe and its space.
             TableOf(s, "Owner").vecProperties.clear();
             EraseNamed(s.vecCode, "spTouch");
         },
         {"drop-object:Owner.It's archived", "drop-object:spTouch"},
         {"EXEC sys.sp_dropextendedproperty @name = N'It''s archived', @level0type = N'SCHEMA', "
          "@level0name = N'dbo', @level1type = N'TABLE', @level1name = N'Owner';",
          "DROP PROCEDURE [dbo].[spTouch];"}},
        {"NewTableWithItsKeysAndReferences",
         [](SchemaSnapshot& s)
         {
             // The name Bid]x exercises quoting: it renders as [Bid]]x].
             SnapshotTable table;
             table.strName = "Bid]x";
             // BidID is an identity column (fourth value true), rendered as IDENTITY(1, 1).
             table.vecColumns = {{"BidID", "BIGINT", false, true, "k_ETypeINT64", "", 0},
                                 {"ItemRef", "BIGINT", false, false, "k_ETypeUINT64", "", 0}};
             table.primaryKey =
                 VEDOV::SnapshotIndex{"PK_Bid]x", true, true, 0, "NONE", {"BidID"}, {}, 0};
             // CASCADE on delete to Item. Like the other new keys, it is added WITH CHECK.
             table.vecForeignKeys.push_back(
                 {"FK_Bid_Item", "ItemRef", "Item", "ItemID", "CASCADE", "NO ACTION", 0});
             s.vecTables.push_back(table);
         },
         {},
         {"CREATE TABLE [dbo].[Bid]]x]\n(\n    [BidID] BIGINT IDENTITY(1, 1) NOT NULL,",
          "ALTER TABLE [dbo].[Bid]]x] WITH CHECK ADD CONSTRAINT [FK_Bid_Item]"}},
    };
    return k_vecCases;
}

// googletest finds this PrintTo by argument-dependent lookup and uses it to print a parameter, so
// failures show the case name.
void PrintTo(const UpgradeCase& upgradeCase, std::ostream* pOut)
{
    *pOut << upgradeCase.pchName;
}

// The old schema: the base, changed by before when it is set.
SchemaSnapshot OldSchema(const UpgradeCase& upgradeCase)
{
    SchemaSnapshot from = Base();
    if (upgradeCase.before)
    {
        upgradeCase.before(from);
    }
    return from;
}

// The new schema: the base changed by change, which every case sets.
SchemaSnapshot NewSchema(const UpgradeCase& upgradeCase)
{
    SchemaSnapshot to = Base();
    upgradeCase.change(to);
    return to;
}

class UpgradeCaseTest : public testing::TestWithParam<UpgradeCase>
{
};

TEST_P(UpgradeCaseTest, UpgradeScriptReachesTheNewSchema)
{
    const UpgradeCase& upgradeCase = GetParam();
    const SchemaSnapshot from = OldSchema(upgradeCase);
    const SchemaSnapshot to = NewSchema(upgradeCase);
    // Plans from old to new with the case's allowances and renames; a plan that is not scriptable
    // fails at once and shows its refusals and errors.
    const VEDOV::UpgradePlan plan =
        VEDOV::PlanUpgrade(from, to, Options(upgradeCase.vecAllowed, upgradeCase.pchRenames));
    ASSERT_TRUE(plan.BScriptable()) << Refusals(plan);
    const std::string strScript = VEDOV::RenderTSqlUpgrade(plan);
    // Expected texts may come from the T-SQL or from the readable plan, so both are searched as
    // one text.
    const std::string strReadable = strScript + VEDOV::RenderUpgradePlan(plan);
    for (const std::string& strExpected : upgradeCase.vecExpected)
    {
        EXPECT_NE(std::string::npos, strReadable.find(strExpected))
            << "missing: " << strExpected << "\n"
            << strReadable;
    }
    ExpectUpgradeReaches(from, to, strScript);
    // Runs for every case but inserts rows only when the plan has empty-table guards.
    ExpectNoRowLostOnAnEmptyTable(from, plan, strScript);

    // Back again, with what the refusals ask for.
    VEDOV::UpgradeOptions reverse;
    // Reverse renames: each is swapped and put at the front, so the last one declared is undone
    // first. Nick -> NickName then ByNick -> ByNickName becomes ByNickName -> ByNick, then
    // NickName -> Nick.
    for (const VEDOV::RenameDeclaration& rename : Options({}, upgradeCase.pchRenames).vecRenames)
    {
        VEDOV::RenameDeclaration back = rename;
        std::swap(back.strOld, back.strNew);
        reverse.vecRenames.insert(reverse.vecRenames.begin(), back);
    }
    // A first reverse plan, made only to read the allowances that its refusals suggest; the plan
    // is then made again with them.
    VEDOV::UpgradePlan back = VEDOV::PlanUpgrade(to, from, reverse);
    for (const std::string& strAllowance : SuggestedAllowances(back))
    {
        reverse.vecAllowances.push_back(VEDOV::ParseAllowance(strAllowance));
    }
    back = VEDOV::PlanUpgrade(to, from, reverse);
    // A reverse plan that stays unscriptable is not checked further.
    if (back.BScriptable())
    {
        ExpectUpgradeReaches(to, from, VEDOV::RenderTSqlUpgrade(back));
    }
}

// A pointer to the first element with this name, or nullptr. It points into vec, so it is valid
// only while vec is unchanged.
template <typename T>
const T* Named(const std::vector<T>& vec, const std::string& strName)
{
    for (const T& element : vec)
    {
        if (element.strName == strName)
        {
            return &element;
        }
    }
    return nullptr;
}

// True if the whole upgrade changes the column without an allowance (widening,
// becoming NULL-able), which the expand phase may do.
bool BSafeAlter(const VEDOV::UpgradePlan& whole, const std::string& strTable,
                const std::string& strColumn)
{
    // The first alter-column step for this table and column decides: true if its class is anything
    // but allowed. Without such a step the result is false, so a column passes
    // ExpectOldObjectsKept only by being unchanged.
    for (const VEDOV::UpgradeStep& step : whole.vecSteps)
    {
        if (step.eKind == VEDOV::k_EUpgradeStepAlterColumn && step.strTable == strTable &&
            step.strObject == strColumn)
        {
            return step.eClass != VEDOV::k_EUpgradeClassAllowed;
        }
    }
    return false;
}

// Every table, column, index, full-text index and code object of the old schema
// is still there after the expand phase, no column narrower or NOT NULL.
void ExpectOldObjectsKept(const tsql_test::Interpreter& before,
                          const tsql_test::Interpreter& expanded, const VEDOV::UpgradePlan& whole)
{
    // Every database of the old dump must be in the expanded one; at throws std::out_of_range
    // otherwise.
    for (const auto& database : before.Databases())
    {
        const tsql_test::Database& now = expanded.Databases().at(database.first);
        for (const tsql_test::Table& table : database.second.vecTables)
        {
            const tsql_test::Table* pTable = Named(now.vecTables, table.strName);
            ASSERT_TRUE(pTable) << "table " << table.strName;
            for (const tsql_test::Column& column : table.vecColumns)
            {
                const tsql_test::Column* pColumn = Named(pTable->vecColumns, column.strName);
                ASSERT_TRUE(pColumn) << "column " << table.strName << "." << column.strName;
                // Same type and nullability, or a change that needs no allowance, such as a
                // widening.
                const bool bSame =
                    pColumn->strType == column.strType && pColumn->bNullable == column.bNullable;
                EXPECT_TRUE(bSame || BSafeAlter(whole, table.strName, column.strName))
                    << table.strName << "." << column.strName << " " << column.strType << " -> "
                    << pColumn->strType;
                // A NULL-able column never becomes NOT NULL, whatever BSafeAlter says.
                EXPECT_TRUE(pColumn->bNullable || !column.bNullable) << column.strName;
            }
            for (const tsql_test::Index& index : table.vecIndexes)
            {
                // Primary key indexes are not looked up by name; every other index must still
                // exist.
                EXPECT_TRUE(index.bPrimaryKey || Named(pTable->vecIndexes, index.strName))
                    << "index " << index.strName;
            }
            // A table that had a full-text index still has one.
            EXPECT_TRUE(!table.fullText || pTable->fullText) << "full-text " << table.strName;
        }
        for (const tsql_test::Code& code : database.second.vecCode)
        {
            EXPECT_TRUE(Named(now.vecCode, code.strName)) << code.strKind << " " << code.strName;
        }
        // An old server's delete of a parent row does what it did: a key keeps
        // the action it had (it may gain one where it had none).
        for (const tsql_test::ForeignKey& fk : database.second.vecForeignKeys)
        {
            const tsql_test::ForeignKey* pKey = Named(now.vecForeignKeys, fk.strName);
            ASSERT_TRUE(pKey) << "foreign key " << fk.strName;
            // Splits the actions at " ON UPDATE ": "ON DELETE SET NULL ON UPDATE NO ACTION" gives
            // "ON DELETE SET NULL" and " ON UPDATE NO ACTION". Each part must appear in the new
            // key unless it is a NO ACTION part.
            const std::size_t iUpdate = fk.strActions.find(" ON UPDATE ");
            for (const std::string& strOld :
                 {fk.strActions.substr(0, iUpdate), fk.strActions.substr(iUpdate)})
            {
                EXPECT_TRUE(pKey->strActions.find(strOld) != std::string::npos ||
                            strOld.find("NO ACTION") != std::string::npos)
                    << fk.strName << fk.strActions << " ->" << pKey->strActions;
            }
        }
    }
}

// The expand script, then the contract script, reach the new schema; the expand
// script alone keeps what the old servers use.
TEST_P(UpgradeCaseTest, UpgradeInExpandAndContractPhases)
{
    const UpgradeCase& upgradeCase = GetParam();
    const SchemaSnapshot from = OldSchema(upgradeCase);
    const SchemaSnapshot to = NewSchema(upgradeCase);
    const VEDOV::UpgradeOptions options = Options(upgradeCase.vecAllowed, upgradeCase.pchRenames);
    const VEDOV::UpgradePlan whole = VEDOV::PlanUpgrade(from, to, options);
    const VEDOV::UpgradePlan expand =
        VEDOV::PlanUpgradePhase(from, to, options, VEDOV::k_EUpgradePhaseExpand);
    const VEDOV::UpgradePlan contract =
        VEDOV::PlanUpgradePhase(from, to, options, VEDOV::k_EUpgradePhaseContract);
    // Renames cannot be split into phases. When the whole plan has any rename step, the expand
    // plan must hold exactly one error saying so, and the test ends there.
    if (!options.vecRenames.empty() && !whole.vecSteps.empty() &&
        std::any_of(whole.vecSteps.begin(), whole.vecSteps.end(),
                    [](const VEDOV::UpgradeStep& step)
                    {
                        return step.eKind == VEDOV::k_EUpgradeStepRenameColumn ||
                               step.eKind == VEDOV::k_EUpgradeStepRenameTable ||
                               step.eKind == VEDOV::k_EUpgradeStepRenameIndex;
                    }))
    {
        ASSERT_EQ(1u, expand.vecErrors.size());
        EXPECT_NE(std::string::npos, expand.vecErrors[0].strText.find("cannot be split"));
        return;
    }
    ASSERT_TRUE(expand.BScriptable()) << Refusals(expand);
    ASSERT_TRUE(contract.BScriptable()) << Refusals(contract);
    // The expand phase holds only steps that need no allowance, so old servers keep working on its
    // result.
    for (const VEDOV::UpgradeStep& step : expand.vecSteps)
    {
        EXPECT_NE(VEDOV::k_EUpgradeClassAllowed, step.eClass) << step.strReason;
    }
    const std::string strExpand = VEDOV::RenderTSqlUpgrade(expand);
    const std::string strContract = VEDOV::RenderTSqlUpgrade(contract);

    // before stays at the old schema as the reference for what the old servers use.
    tsql_test::Interpreter before;
    ASSERT_TRUE(before.Run(tsql_test::CreateScript(from))) << before.Error();
    tsql_test::Interpreter upgraded;
    ASSERT_TRUE(upgraded.Run(tsql_test::CreateScript(from))) << upgraded.Error();
    ASSERT_TRUE(upgraded.Run(strExpand)) << upgraded.Error() << "\n" << strExpand;
    ExpectOldObjectsKept(before, upgraded, whole);
    const std::string strExpanded = upgraded.Dump();
    // A second expand run changes nothing, like a second run of the whole upgrade.
    ASSERT_TRUE(upgraded.Run(strExpand)) << "second run: " << upgraded.Error();
    EXPECT_EQ(strExpanded, upgraded.Dump());
    // Contract runs on the expanded database, and the result must equal what the new schema's
    // CREATE script makes.
    ASSERT_TRUE(upgraded.Run(strContract)) << upgraded.Error() << "\n" << strContract;

    tsql_test::Interpreter created;
    ASSERT_TRUE(created.Run(tsql_test::CreateScript(to))) << created.Error();
    EXPECT_EQ(created.Dump(), upgraded.Dump()) << strExpand << strContract;
}

// Each case becomes one test of both TEST_Ps, named by pchName. googletest accepts only letters,
// digits and underscores in such names, which the CamelCase case names keep to.
INSTANTIATE_TEST_SUITE_P(Upgrade, UpgradeCaseTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<UpgradeCase>& info)
                         { return std::string(info.param.pchName); });

TEST(UpgradeTest, SameSchemaPlansNothing)
{
    // Empty options: no allowances and no renames.
    const VEDOV::UpgradePlan plan = VEDOV::PlanUpgrade(Base(), Base(), {});
    EXPECT_FALSE(plan.BChangesDatabase());
    EXPECT_EQ("Upgrade plan\n  no database change\n", VEDOV::RenderUpgradePlan(plan));
    tsql_test::Interpreter interpreter;
    ASSERT_TRUE(interpreter.Run(tsql_test::CreateScript(Base())));
    const std::string strBefore = interpreter.Dump();
    // Even an empty plan renders a script that runs and leaves the database as it was.
    ASSERT_TRUE(interpreter.Run(VEDOV::RenderTSqlUpgrade(plan)));
    EXPECT_EQ(strBefore, interpreter.Dump());
}

// Like UpgradeCase but always from the base itself, and holding the exact text that Refusals must
// give.
struct RefusalCase
{
    const char* pchName;
    Change change;
    std::vector<std::string> vecAllowed;
    std::string strMessages; // every refusal and error, one a line
    const char* pchRenames = "";
};

TEST(UpgradeTest, RefusalsAreReportedTogetherWithTheWayToAllowThem)
{
    // The expected text fixes the order of the messages, which follows the planner rather than the
    // order of the changes. In the second case the dropped column comes first, then the identity
    // refusal on Item, then the index, the property and the trigger.
    const std::vector<RefusalCase> vecCases = {
        {"narrowing",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Nick", "VARCHAR(32)", "k_ETypeVarChar"); },
         {},
         "table \"Owner\": column \"Nick\" would change from VARCHAR(64) to VARCHAR(32) "
         "(narrowing may lose data); allow it with --allow narrow:Owner.Nick\n"},
        {"every destructive step at once",
         [](SchemaSnapshot& s)
         {
             // Five refused changes in one plan, all reported together.
             EraseNamed(TableOf(s, "Owner").vecColumns, "Name");
             TableOf(s, "Owner").vecIndexes.clear();
             TableOf(s, "Owner").vecProperties.clear();
             ColumnOf(s, "Item", "ItemID").bIdentity = true;
             // pop_back drops trgItem, the last code object.
             s.vecCode.pop_back();
         },
         {},
         "table \"Owner\": column \"Name\" would be dropped with its data; allow it with --allow "
         "drop-column:Owner.Name\n"
         "table \"Item\": identity cannot be added to column \"ItemID\" by ALTER; allow a table "
         "rebuild with --allow rebuild-table:Item\n"
         "table \"Owner\": index \"ByNick\" would be dropped; allow it with --allow "
         "drop-object:Owner.ByNick\n"
         "table \"Owner\": property \"It's archived\" would be dropped; allow it with --allow "
         "drop-object:Owner.It's archived\n"
         "trigger \"trgItem\" would be dropped; allow it with --allow drop-object:trgItem\n"},
        {"every other kind of object dropped",
         [](SchemaSnapshot& s)
         {
             // The foreign key, primary key, full-text index, catalog, type and procedure all go.
             // Each is refused with its own drop-object allowance, and the full-text index is
             // named Item.fulltext.
             TableOf(s, "Item").vecForeignKeys.clear();
             TableOf(s, "Owner").primaryKey.reset();
             TableOf(s, "Item").fullTextIndex.reset();
             s.vecFullTextCatalogs.clear();
             EraseNamed(s.vecCode, "IdList");
             EraseNamed(s.vecCode, "spTouch");
         },
         {},
         "table \"Owner\": primary key \"PK_Owner\" would be dropped; allow it with --allow "
         "drop-object:Owner.PK_Owner\n"
         "table \"Item\": foreign key \"FK_Item_Owner\" would be dropped; allow it with --allow "
         "drop-object:Item.FK_Item_Owner\n"
         "table \"Item\": the full-text index would be dropped; allow it with --allow "
         "drop-object:Item.fulltext\n"
         "full-text catalog \"Docs\" would be dropped; allow it with --allow drop-object:Docs\n"
         "type \"IdList\" would be dropped; allow it with --allow drop-object:IdList\n"
         "procedure \"spTouch\" would be dropped; allow it with --allow drop-object:spTouch\n"},
        {"identity removed",
         [](SchemaSnapshot& s) { ColumnOf(s, "Owner", "OwnerID").bIdentity = false; },
         {},
         "table \"Owner\": identity cannot be removed from column \"OwnerID\" by ALTER; allow a "
         "table rebuild with --allow rebuild-table:Owner\n"},
        {"cross-family change has no allowance",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Score", "VARCHAR(10)", "k_ETypeVarChar"); },
         {"narrow"},
         "table \"Owner\": column \"Score\" would change from INT to VARCHAR(10), another kind of "
         "value, which ALTER cannot convert safely; add a new column and migrate the data by hand\n"
         "the allowance \"narrow\" matches no step of this upgrade; remove it or correct its "
         "name\n"},
        {"rowversion cannot be altered",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Score", "ROWVERSION", "k_ETypeRowVersion"); },
         {},
         "table \"Owner\": column \"Score\" would change from INT to ROWVERSION, another kind of "
         "value, which ALTER cannot convert safely; add a new column and migrate the data by "
         "hand\n"},
        {"dropped table and a misspelt allowance",
         [](SchemaSnapshot& s)
         {
             // The allowance names Ownr, which matches nothing: the drop is still refused, and the
             // allowance is reported as matching no step.
             TableOf(s, "Item").vecForeignKeys.clear();
             EraseNamed(s.vecTables, "Owner");
         },
         {"drop-table:Ownr"},
         "table \"Owner\" would be dropped with its data; allow it with --allow drop-table:Owner\n"
         "the allowance \"drop-table:Ownr\" matches no step of this upgrade; remove it or correct "
         "its name\n"},
        {"what goes with a refused drop is not refused again",
         [](SchemaSnapshot& s)
         {
             // Dropping Item takes its trigger and its key, indexes and full-text index with it,
             // and dropping Nick takes ByNick; only the table and the column are refused.
             EraseNamed(s.vecTables, "Item");
             s.vecCode.pop_back();
             EraseNamed(TableOf(s, "Owner").vecColumns, "Nick");
             TableOf(s, "Owner").vecIndexes.clear();
         },
         {},
         "table \"Item\" would be dropped with its data; allow it with --allow drop-table:Item\n"
         "table \"Owner\": column \"Nick\" would be dropped with its data; allow it with --allow "
         "drop-column:Owner.Nick\n"},
        {"a rename that looks like drop and add",
         [](SchemaSnapshot& s) { ColumnOf(s, "Owner", "Score").strName = "Points"; },
         {},
         "table \"Owner\": column \"Score\" would be dropped with its data (column \"Score\" "
         "dropped and \"Points\" added with the same type at the same position; if this is a "
         "rename, declare it with a column line in the renames file); allow it with --allow "
         "drop-column:Owner.Score\n"},
        {"a rename whose both names exist",
         [](SchemaSnapshot&) {},
         {},
         "column \"Owner.Nick\" cannot be renamed to \"Score\": both names exist in the "
         "from-schema\n",
         "column Owner.Nick -> Score\n"},
    };
    // Each case plans from the base, compares every message in order, and checks that rendering
    // such a plan throws SchemaError.
    for (const RefusalCase& refusalCase : vecCases)
    {
        SchemaSnapshot to = Base();
        refusalCase.change(to);
        const VEDOV::UpgradePlan plan =
            VEDOV::PlanUpgrade(Base(), to, Options(refusalCase.vecAllowed, refusalCase.pchRenames));
        EXPECT_EQ(refusalCase.strMessages, Refusals(plan)) << refusalCase.pchName;
        EXPECT_THROW(VEDOV::RenderTSqlUpgrade(plan), VEDOV::SchemaError) << refusalCase.pchName;
    }
}

// The guards of allowed narrowing against the rows of the database: a value
// that does not fit stops the upgrade before any change (also for a client that
// goes on after an error); a value that fits lets it run and is kept as it was.
TEST(UpgradeTest, GuardsLookAtTheValues)
{
    // One column narrowed between the two schemas, with one row holding pchValue; everything else
    // is the base.
    struct Case
    {
        const char* pchName;
        const char* pchTable;
        const char* pchColumn;
        const char* pchFrom; // the column's type before and after
        const char* pchTo;
        const char* pchValue;
        const char* pchError; // "" when the upgrade runs
    };
    // The same message serves all three Title cases.
    const std::string strTitleNoFit =
        "table \"Item\": column \"Title\" holds values that do not fit VARCHAR(16)";
    const std::vector<Case> vecCases = {
        {"16 characters, 32 bytes, into VARCHAR(16)", "Item", "Title", "NVARCHAR(16)",
         "VARCHAR(16)", "cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65 \xc3\xa0 8", ""},
        {"17 characters into VARCHAR(16)", "Item", "Title", "NVARCHAR(20)", "VARCHAR(16)",
         "cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65 \xc3\xa0 80", strTitleNoFit.c_str()},
        {"a character that the code page lacks, equal to its stand-in ignoring accents", "Item",
         "Title", "NVARCHAR(16)", "VARCHAR(16)", "Dvo\xc5\x99\xc3\xa1k", strTitleNoFit.c_str()},
        {"64 bytes into VARCHAR(32)", "Owner", "Nick", "VARCHAR(64)", "VARCHAR(32)",
         "0123456789012345678901234567890123456789",
         "table \"Owner\": column \"Nick\" holds values that do not fit VARCHAR(32)"},
        {"an integer at the limit", "Owner", "Score", "INT", "SMALLINT", "-32768", ""},
        {"an integer past it", "Owner", "Score", "INT", "SMALLINT", "32768",
         "table \"Owner\": column \"Score\" holds values that do not fit SMALLINT"},
    };
    for (const Case& test : vecCases)
    {
        // Only the SQL type changes; the member type stays the base's.
        SchemaSnapshot from = Base();
        ColumnOf(from, test.pchTable, test.pchColumn).strSqlType = test.pchFrom;
        SchemaSnapshot to = Base();
        ColumnOf(to, test.pchTable, test.pchColumn).strSqlType = test.pchTo;
        const VEDOV::UpgradePlan plan = VEDOV::PlanUpgrade(
            from, to, Options({std::string("narrow:") + test.pchTable + "." + test.pchColumn}));
        ASSERT_TRUE(plan.BScriptable()) << test.pchName << "\n" << Refusals(plan);
        const std::string strScript = VEDOV::RenderTSqlUpgrade(plan);
        // With bStopOnError false the client goes on after an error, so the guard must still keep
        // every later batch from changing anything.
        for (const bool bStopOnError : {true, false})
        {
            tsql_test::Interpreter interpreter(bStopOnError);
            ASSERT_TRUE(interpreter.Run(tsql_test::CreateScript(from)));
            ASSERT_TRUE(
                interpreter.InsertRow("Main", test.pchTable, {{test.pchColumn, test.pchValue}}));
            const std::string strBefore = interpreter.Dump();
            const bool bRan = interpreter.Run(strScript);
            // An empty expected error means the script must run; otherwise its error is compared
            // exactly.
            EXPECT_EQ(test.pchError, bRan ? std::string() : interpreter.Error()) << test.pchName;
            if (!bRan)
            {
                // A stopped upgrade leaves the database exactly as it was before.
                EXPECT_EQ(strBefore, interpreter.Dump()) << test.pchName;
            }
            EXPECT_EQ(0, interpreter.RowsLost()) << test.pchName;
            const tsql_test::Table* pTable =
                Named(interpreter.Databases().at("Main").vecTables, test.pchTable);
            ASSERT_TRUE(pTable);
            // Row values are keyed by the lower-cased column name.
            std::string strKey = test.pchColumn;
            std::transform(strKey.begin(), strKey.end(), strKey.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            // Whether the upgrade ran or stopped, the value reads back exactly as inserted, so a
            // value that passes the guard survives the conversion unchanged.
            EXPECT_EQ(test.pchValue, pTable->vecValues.at(0).at(strKey)) << test.pchName;
        }
    }
}

// A database that is neither the old schema nor marked as upgraded: the script
// stops before any change and names what differs.
TEST(UpgradeTest, ScriptOnAnotherDatabaseStopsAtThePreflightCheck)
{
    // Each case renders the script from before's schema to after's and runs it on a database made
    // from the base plus pchHand.
    struct Case
    {
        const char* pchName;
        Change before;       // the old schema, from the base
        Change after;        // the new schema, from the base
        const char* pchHand; // run on the database (the base) before the script
        const char* pchError;
    };
    const std::vector<Case> vecCases = {
        {"another release",
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Nick", "VARCHAR(20)", "k_ETypeVarChar"); },
         [](SchemaSnapshot& s) { SetType(s, "Owner", "Nick", "VARCHAR(128)", "k_ETypeVarChar"); },
         "",
         "database differs from the from-schema: table \"Owner\" has no column \"Nick\" of "
         "type VARCHAR(20)"},
        {"a hotfix made one of the new indexes by hand", [](SchemaSnapshot&) {},
         [](SchemaSnapshot& s)
         {
             // The new schema adds ByName and makes ByNick unique; ByName, already made by hand,
             // is what the preflight names.
             TableOf(s, "Owner")
                 .vecIndexes.push_back({"ByName", false, false, 0, "NONE", {"Name"}, {}, 0});
             TableOf(s, "Owner").vecIndexes[0].bUnique = true;
         },
         "USE [Main];\nCREATE NONCLUSTERED INDEX [ByName] ON [dbo].[Owner] ([Name]);\nGO\n",
         "database differs from the from-schema: table \"Owner\" has an index \"ByName\""},
        {"a new property made by hand", [](SchemaSnapshot&) {},
         [](SchemaSnapshot& s) {
             // The property made by hand beforehand is enough for the preflight to refuse.
             TableOf(s, "Item").vecProperties.push_back({"Audited", 0});
         },
         "USE [Main];\nEXEC sys.sp_addextendedproperty @name = N'Audited', @value = N'', "
         "@level0type = N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = "
         "N'Item';\nGO\n",
         "database differs from the from-schema: table \"Item\" has property \"Audited\""},
        {"a new table made by hand", [](SchemaSnapshot&) {},
         [](SchemaSnapshot& s)
         {
             // A table without a primary key, which pchHand makes by hand first.
             SnapshotTable table;
             table.strName = "Extra";
             table.vecColumns = {{"ID", "INT", false, false, "k_ETypeINT32", "", 0}};
             s.vecTables.push_back(table);
         },
         "USE [Main];\nCREATE TABLE [dbo].[Extra]\n(\n    [ID] INT NOT NULL\n);\nGO\n",
         "database differs from the from-schema: table \"Extra\" exists already"},
    };
    for (const Case& test : vecCases)
    {
        SchemaSnapshot from = Base();
        test.before(from);
        SchemaSnapshot to = Base();
        test.after(to);
        const std::string strScript = VEDOV::RenderTSqlUpgrade(VEDOV::PlanUpgrade(from, to, {}));
        tsql_test::Interpreter interpreter(false);
        // The database is made from the base, not from the old schema: in the first case the old
        // schema has Nick as VARCHAR(20), while the base has VARCHAR(64).
        ASSERT_TRUE(interpreter.Run(tsql_test::CreateScript(Base())));
        // Empty for the first case, so nothing runs.
        ASSERT_TRUE(interpreter.Run(test.pchHand)) << interpreter.Error();
        const std::string strBefore = interpreter.Dump();
        // Interpreter(false) goes on after errors, yet the script must still fail and change
        // nothing.
        EXPECT_FALSE(interpreter.Run(strScript)) << test.pchName;
        EXPECT_EQ(test.pchError, interpreter.Error()) << test.pchName;
        EXPECT_EQ(strBefore, interpreter.Dump()) << test.pchName;
    }
}

// Where a script's database does not exist, no batch runs after the check, in
// whatever database the client is in, whether it stops at the error or goes on.
TEST(UpgradeTest, AMissingDatabaseStopsTheScript)
{
    // Any change will do; it gives the upgrade script a step to run.
    SchemaSnapshot to = Base();
    TableOf(to, "Owner")
        .vecColumns.push_back({"Level", "INT", false, false, "k_ETypeINT32", "", 0});
    const std::vector<std::pair<const char*, std::string>> vecScripts = {
        {"CREATE script", tsql_test::CreateScript(Base())},
        {"upgrade script", VEDOV::RenderTSqlUpgrade(VEDOV::PlanUpgrade(Base(), to, {}))},
    };
    for (const auto& script : vecScripts)
    {
        for (const bool bStopOnError : {true, false})
        {
            tsql_test::Interpreter interpreter(bStopOnError);
            // Only master exists, so Main's check fails at the start of either script.
            interpreter.SetDatabases({"master"});
            // The client sits in master, where the later batches would run if they were not
            // stopped.
            ASSERT_TRUE(interpreter.Run("USE [master];\nGO\n"));
            EXPECT_FALSE(interpreter.Run(script.second)) << script.first;
            EXPECT_EQ("database [Main] does not exist; no further batch runs", interpreter.Error())
                << script.first;
            // Nothing is made anywhere, master included.
            EXPECT_EQ("", interpreter.Dump()) << script.first << ", goes on: " << !bStopOnError;
        }
    }
}

TEST(UpgradeTest, OnlineIndexBuilds)
{
    SchemaSnapshot to = Base();
    // Only ByOwner's compression changes, so the index is rebuilt in place.
    TableOf(to, "Item").vecIndexes[0].strCompression = "ROW";
    VEDOV::UpgradeOptions options;
    // bOnline puts ONLINE = ON after the other rebuild options.
    options.bOnline = true;
    const std::string strScript = VEDOV::RenderTSqlUpgrade(VEDOV::PlanUpgrade(Base(), to, options));
    EXPECT_NE(
        std::string::npos,
        strScript.find("ALTER INDEX [ByOwner] ON [dbo].[Item] REBUILD WITH (DATA_COMPRESSION = "
                       "ROW, ONLINE = ON);"))
        << strScript;
}

// Clustered indexes and keys are built before the nonclustered ones and dropped
// after them, and an option change rebuilds in place: no nonclustered index is
// rebuilt on the way.
TEST(UpgradeTest, IndexesAreBuiltInOneOrder)
{
    struct Case
    {
        const char* pchName;
        Change after;
        std::vector<std::string> vecAllowed;
    };
    // Neither case may rebuild a nonclustered index on the way.
    const std::vector<Case> vecCases = {
        {"a key's fill factor and compression",
         [](SchemaSnapshot& s)
         {
             // The key's options change, so it is rebuilt in place rather than dropped and made
             // again.
             TableOf(s, "Item").primaryKey->nFillFactor = 70;
             TableOf(s, "Item").primaryKey->strCompression = "ROW";
         },
         {}},
        {"the clustered index goes and the key becomes clustered",
         [](SchemaSnapshot& s)
         {
             // The clustered ByOwner goes and PK_Item becomes clustered; the allowance covers the
             // drop.
             TableOf(s, "Item").vecIndexes.clear();
             TableOf(s, "Item").primaryKey->bClustered = true;
         },
         {"drop-object:Item.ByOwner"}},
    };
    for (const Case& test : vecCases)
    {
        SchemaSnapshot to = Base();
        test.after(to);
        for (const bool bOnline : {false, true})
        {
            VEDOV::UpgradeOptions options = Options(test.vecAllowed);
            options.bOnline = bOnline;
            const VEDOV::UpgradePlan plan = VEDOV::PlanUpgrade(Base(), to, options);
            ASSERT_TRUE(plan.BScriptable()) << test.pchName << "\n" << Refusals(plan);
            const std::string strScript = VEDOV::RenderTSqlUpgrade(plan);
            tsql_test::Interpreter interpreter;
            ASSERT_TRUE(interpreter.Run(tsql_test::CreateScript(Base())));
            // Read before and after the script, so only rebuilds done by the upgrade count.
            const int cBefore = interpreter.NonclusteredRebuilds();
            ASSERT_TRUE(interpreter.Run(strScript)) << interpreter.Error() << "\n" << strScript;
            EXPECT_EQ(cBefore, interpreter.NonclusteredRebuilds()) << test.pchName << "\n"
                                                                   << strScript;
        }
    }
}

// Code that mentions a table or column that goes: a word search that ignores
// letter case and comments, over procedures, triggers and types.
TEST(UpgradeTest, CodeThatUsesWhatTheUpgradeDropsOrRenamesIsNamed)
{
    struct Case
    {
        const char* pchName;
        Change change;
        std::vector<std::string> vecAllowed;
        const char* pchRenames;
        std::string strWarnings; // one a line
    };
    // Each of these cases drops Item.Price and sets spTouch's text.
    const auto fnDropPrice = [](const char* pchProcedure)
    {
        return [=](SchemaSnapshot& s)
        {
            EraseNamed(TableOf(s, "Item").vecColumns, "Price");
            s.vecCode[1].strText = pchProcedure;
        };
    };
    // Matching ignores letter case and comments, nested block comments included, and needs a whole
    // word: PriceTag and @Price do not count, while [price], dbo.OWNER and N'owner' in dynamic SQL
    // do.
    const std::vector<Case> vecCases = {
        {"a procedure reads a dropped column",
         fnDropPrice("AS\nSELECT [price] FROM [dbo].[Item]\n"),
         {"drop-column:Item.Price"},
         "",
         "procedure \"spTouch\" mentions column \"Price\", which the upgrade drops from table "
         "\"Item\"; it fails where it uses it\n"},
        {"in comments only, or part of a longer word",
         fnDropPrice("AS\n-- Price\n/* old /* Price */ Price */ SELECT PriceTag, @Price FROM T\n"),
         {"drop-column:Item.Price"},
         "",
         ""},
        {"a trigger and dynamic SQL mention a dropped table, a type in a comment",
         [](SchemaSnapshot& s)
         {
             TableOf(s, "Item").vecForeignKeys.clear();
             EraseNamed(s.vecTables, "Owner");
             // Owner appears in the type only inside a comment, so the type gets no warning.
             s.vecCode[0].strText = "AS TABLE (ID BIGINT NOT NULL) -- Owner\n";
             s.vecCode[2].strText = "SET NOCOUNT ON\nDELETE FROM dbo.OWNER\n";
             s.vecCode[1].strText = "AS\nEXEC sp_help N'owner'\n";
         },
         {"drop-table:Owner"},
         "",
         "procedure \"spTouch\" mentions table \"Owner\", which the upgrade drops; it fails "
         "where it uses it\n"
         "trigger \"trgItem\" mentions table \"Owner\", which the upgrade drops; it fails where "
         "it uses it\n"},
        {"a renamed table and column",
         [](SchemaSnapshot& s)
         {
             TableOf(s, "Owner").strName = "Player";
             TableOf(s, "Player").primaryKey->strName = "PK_Player";
             TableOf(s, "Item").vecForeignKeys[0].strReferencedTable = "Player";
             // Renames need no allowance. The type now mentions the renamed Price, and the
             // procedure mentions the renamed table.
             ColumnOf(s, "Item", "Price").strName = "Cost";
             s.vecCode[0].strText = "AS TABLE (Price INT NOT NULL)\n";
             s.vecCode[1].strText = "AS\nSELECT 1 FROM [dbo].[Owner]\n";
         },
         {},
         "table Owner -> Player\ncolumn Item.Price -> Cost\n",
         "type \"IdList\" mentions column \"Price\" of table \"Item\", which the upgrade "
         "renames to \"Cost\"; it fails where it uses it\n"
         "procedure \"spTouch\" mentions table \"Owner\", which the upgrade renames to "
         "\"Player\"; it fails where it uses it\n"},
    };
    // Each warning must also appear as a -- Warning: comment in the script and in the readable
    // plan; the list is compared whole and in order.
    for (const Case& test : vecCases)
    {
        SchemaSnapshot to = Base();
        test.change(to);
        const VEDOV::UpgradePlan plan =
            VEDOV::PlanUpgrade(Base(), to, Options(test.vecAllowed, test.pchRenames));
        ASSERT_TRUE(plan.BScriptable()) << test.pchName << "\n" << Refusals(plan);
        std::string strWarnings;
        for (const VEDOV::UpgradeMessage& warning : plan.vecWarnings)
        {
            strWarnings += warning.strText + "\n";
            EXPECT_NE(std::string::npos,
                      VEDOV::RenderTSqlUpgrade(plan).find("-- Warning: " + warning.strText));
            EXPECT_NE(std::string::npos, VEDOV::RenderUpgradePlan(plan).find(warning.strText));
        }
        EXPECT_EQ(test.strWarnings, strWarnings) << test.pchName;
    }
}

TEST(UpgradeTest, AllowanceAndRenameSyntax)
{
    // Kind, table, object and the if-empty flag, all read from one text.
    const VEDOV::UpgradeAllowance allowance =
        VEDOV::ParseAllowance("drop-column:Owner.Nick:if-empty");
    EXPECT_EQ("drop-column", allowance.strKind);
    EXPECT_EQ("Owner", allowance.strTable);
    EXPECT_EQ("Nick", allowance.strObject);
    EXPECT_TRUE(allowance.bIfEmpty);
    // An unknown kind, an empty name after the colon, an empty object after the dot and too many
    // parts each throw SchemaError.
    for (const char* pchBad : {"drop-everything", "narrow:", "narrow:T.", "narrow:a:b:c"})
    {
        EXPECT_THROW(VEDOV::ParseAllowance(pchBad), VEDOV::SchemaError) << pchBad;
    }
    const std::vector<std::pair<const char*, int>> vecBadRenames = {
        {"table A B\n", 1},
        {"// fine\n\ncolumn A -> B\n", 3},
        {"view A -> B\n", 1},
        {"table A -> B C\n", 1},
    };
    for (const auto& bad : vecBadRenames)
    {
        try
        {
            VEDOV::ParseRenames(bad.first);
            // Reached only when ParseRenames accepts the text.
            ADD_FAILURE() << bad.first;
        }
        catch (const VEDOV::SnapshotError& error)
        {
            // SnapshotError carries the number of the line it rejects.
            EXPECT_EQ(bad.second, error.Line()) << bad.first;
        }
    }
}

} // namespace

namespace
{

// A live database that differs from the schema: one message per object, by the
// SQL it would be created with; order of columns and C++ types do not count.
TEST(UpgradeTest, DriftOfALiveDatabase)
{
    // Each case turns a copy of the base into the live database and lists the drift messages
    // expected, in order.
    struct Case
    {
        const char* pchName;
        Change live;
        std::vector<std::string> vecExpected; // the messages, in order
    };
    const std::vector<Case> vecCases = {
        {"column order and member types",
         [](SchemaSnapshot& s)
         {
             auto& columns = TableOf(s, "Owner").vecColumns;
             // Moves OwnerID from the first place to the last; together with the cleared member
             // type, this must give no message.
             std::rotate(columns.begin(), columns.begin() + 1, columns.end());
             ColumnOf(s, "Item", "Price").strMemberType = "";
         },
         {}},
        {"type, index option, missing trigger, hand-made objects",
         [](SchemaSnapshot& s)
         {
             // The member type is cleared here too, but only the changed SQL type yields a
             // message.
             SetType(s, "Owner", "Nick", "VARCHAR(80)", "");
             // Fill factor 0 leaves FILLFACTOR out of the database's index text, as the expected
             // message shows.
             TableOf(s, "Item").vecIndexes[0].nFillFactor = 0;
             EraseNamed(s.vecCode, "trgItem");
             // A copy of Owner under another name, a table that the schema lacks.
             s.vecTables.push_back(TableOf(s, "Owner"));
             s.vecTables.back().strName = "OwnerCopy";
             // An index on Owner that the schema does not own.
             s.vecUnowned.push_back({VEDOV::k_ESchemaCatalogMain, "Owner", "index", "IX_Hand", 0});
         },
         {"table \"Owner\": column \"Nick\" is \"[Nick] VARCHAR(80) NOT NULL\" in the database "
          "and \"[Nick] VARCHAR(64) NOT NULL\" in the schema",
          "table \"Item\": index \"ByOwner\" is \"CREATE CLUSTERED INDEX [ByOwner] ON "
          "[dbo].[Item] ([OwnerRef], [ItemID]) WITH (DATA_COMPRESSION = PAGE)\" in the database "
          "and \"CREATE CLUSTERED INDEX [ByOwner] ON [dbo].[Item] ([OwnerRef], [ItemID]) WITH "
          "(FILLFACTOR = 80, DATA_COMPRESSION = PAGE)\" in the schema",
          "table \"OwnerCopy\" is in the database but not in the schema",
          "[Main] trigger \"trgItem\" is missing from the database",
          "table \"Owner\": index \"IX_Hand\" is in the database but not owned by the schema"}},
    };
    for (const Case& testCase : vecCases)
    {
        SchemaSnapshot live = Base();
        testCase.live(live);
        std::vector<std::string> vecFound;
        // FindDrift takes the live snapshot first and the schema second.
        for (const VEDOV::UpgradeMessage& drift : VEDOV::FindDrift(live, Base()))
        {
            vecFound.push_back(drift.strText);
        }
        // Compared as whole vectors, so both the order and the count of messages matter.
        EXPECT_EQ(testCase.vecExpected, vecFound) << testCase.pchName;
    }
}

} // namespace
