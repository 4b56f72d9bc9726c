// The T-SQL script of a schema set.
#include "tablewright_runtime/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// Finishes a table once its fields, keys and indexes are registered: its offsets are computed, the
// set checks it with its field count and CubData, and it is prepared for use. Each helper here
// calls this last for its table and adds nothing to the table afterwards.
void Close(CSchemaFull& schemaFull, CSchema* pSchema)
{
    pSchema->CalcOffsets();
    schemaFull.CheckSchema(pSchema, static_cast<int>(pSchema->GetFields().size()),
                           pSchema->CubData());
    pSchema->PrepareForUse();
}

// Two catalogs with a table of every kind of key, index, reference and object.
void RegisterShop(CSchemaFull& schemaFull, bool bEnableFTS)
{
    // Scratch is not created; the expected script lists it only as the comment "not managed by
    // this schema: [dbo].[Scratch]", right after USE [Main].
    schemaFull.AddIgnoreTable(k_ESchemaCatalogMain, "Scratch");
    // true makes Docs the default catalog, rendered as CREATE FULLTEXT CATALOG [Docs] AS DEFAULT;
    // the case registered with false below renders without AS DEFAULT.
    schemaFull.AddFullTextCatalog(k_ESchemaCatalogMain, "Docs", true);

    CSchema* pOwner = schemaFull.AddNewTableRecordInfo(0, k_ESchemaCatalogMain, "Owner");
    // A uint32 member is rendered as BIGINT, since INT stops at 2147483647; ColumnTypes pins the
    // same mapping.
    pOwner->AddIntField("OwnerID", "OwnerID", k_ETypeUINT32, sizeof(uint32));
    // A fixed string takes its length from the size argument: 32 bytes become CHAR(32).
    pOwner->AddField("Name", "Name", k_ETypeString, 32, 0);
    // true makes the key clustered, rendered PRIMARY KEY CLUSTERED under the name PK_ plus the
    // table name.
    pOwner->PrimaryKey(true, 0, "OwnerID");
    // Rendered as IDENTITY(1, 1) on the column.
    pOwner->AutoIncrementField("OwnerID");
    // The apostrophe in the property name is doubled inside the N'...' literal of
    // sp_addextendedproperty, as QuoteString does.
    pOwner->AddTableProperty("It's archived");
    Close(schemaFull, pOwner);

    CSchema* pItem = schemaFull.AddNewTableRecordInfo(1, k_ESchemaCatalogMain, "Item");
    pItem->AddIntField("ItemID", "ItemID", k_ETypeUINT64, sizeof(uint64));
    // The member name Owner differs from the column name OwnerRef: ClusteredIndexFields below
    // lists the field as Owner, yet the index is rendered on [OwnerRef].
    pItem->AddIntField("Owner", "OwnerRef", k_ETypeUINT32, sizeof(uint32));
    // 5000 characters exceed NVARCHAR's limit of 4000, so the column becomes NVARCHAR(MAX).
    pItem->AddField("Title", "Title", k_ETypeNVarChar, sizeof(CNVarCharField), 5000);
    // 100 is within the 8000 limit, so the length is kept: VARBINARY(100).
    pItem->AddField("Data", "Data", k_ETypeVarBinary, sizeof(CVarBinaryField), 100);
    pItem->AddField("Version", "Version", k_ETypeRowVersion, sizeof(int64), 0);
    // false keeps the key nonclustered, which leaves the clustered index to ByOwner.
    pItem->PrimaryKey(false, 0, "ItemID");
    // The returned index number is what CompressIndex takes; fill factor 80 and page compression
    // end up together in one WITH clause.
    const int nByOwner = pItem->ClusteredIndexFields(80, "ByOwner", "Owner,ItemID");
    pItem->CompressIndex(nByOwner, k_ECompressionTypePage);
    // Rendered as UNIQUE NONCLUSTERED INDEX [ByData] with no WITH clause, since neither fill
    // factor nor compression is set.
    pItem->UniqueField("ByData", "Data");
    pItem->IndexField("ByVersion", "Version");
    // Title becomes INCLUDE ([Title]) of ByVersion, not a key column.
    pItem->AddIncludedFields("ByVersion", "Title");
    // SET NULL on delete, NO ACTION on update. In the expected script OwnerRef is the one
    // NULL-able column of Item, and the key is added in its own batch after the table and its
    // indexes.
    pItem->AddFK("FK_Item_Owner", "OwnerRef", "Owner", "OwnerID", k_EForeignKeyActionSetNULL,
                 k_EForeignKeyActionNoAction);
    // The catalog is given as docs yet rendered ON [Docs]; the key index named in the script is
    // the primary key PK_Item.
    pItem->AddFullTextIndex(&schemaFull, "docs", "Title");
    Close(schemaFull, pItem);

    // A table of a second catalog, rendered after all of Main's objects under its own
    // missing-database check and USE [DLX].
    CSchema* pStats = schemaFull.AddNewTableRecordInfo(2, k_ESchemaCatalogDLX, "StatsGame");
    // Adds the RTime32 and SysID columns, rendered as BIGINT and BINARY(8).
    pStats->AddStatsColumns(true);
    // A clustered key over two columns with fill factor 100; the next line adds page compression
    // to the same WITH clause.
    const int nKey = pStats->PrimaryKeys(true, 100, "SysID,RTime32");
    pStats->CompressIndex(nKey, k_ECompressionTypePage);
    Close(schemaFull, pStats);

    // The type's text follows the CREATE TYPE line unchanged.
    schemaFull.AddUDT(k_ESchemaCatalogMain, "IdList", "AS TABLE (ID BIGINT NOT NULL)\n");
    schemaFull.AddProcedure(
        k_ESchemaCatalogMain, "spTouch",
        "@nID BIGINT\nAS\nUPDATE [dbo].[Item] SET [Data] = 0x00 WHERE [ItemID] = @nID\n");
    // The table is given as item yet the trigger is rendered ON [dbo].[Item]; since the body
    // RETURN has no AS, the renderer puts an AS line before it.
    schemaFull.AddTrigger(k_ESchemaCatalogMain, "item", "trgKeepItems",
                          k_ETriggerType_InsteadOf_Insert, "RETURN");
    // With false the full-text catalog and index are left out altogether, as
    // FullTextObjectsNeedEnableFTS checks.
    schemaFull.EnableFTS(bEnableFTS);
    // RenderTSql throws SchemaError on a set without this call, as RenderingNeedsAFinishedSet
    // shows.
    schemaFull.FinishInit();
}

TEST(TSqlTest, RendersEveryCatalogAsBatches)
{
    // The shop's whole script, compared exactly. A preamble batch comes first. Each catalog then
    // has a check that stops every later batch when its database is absent (RAISERROR, then SET
    // NOEXEC ON), followed by USE, the ignored-table notes, types, each table with its key and
    // indexes, foreign keys, full-text objects, procedures and triggers, each ending with GO.
    CSchemaFull schemaFull;
    RegisterShop(schemaFull, true);
    EXPECT_EQ(
        "SET ANSI_NULLS ON;\n"
        "SET QUOTED_IDENTIFIER ON;\n"
        "GO\n"
        "\n"
        "IF DB_ID(N'Main') IS NULL BEGIN RAISERROR(N'database [Main] does not exist; no further "
        "batch runs', 16, 1); SET NOEXEC ON; END\n"
        "GO\n"
        "USE [Main];\n"
        "GO\n"
        "\n"
        "-- not managed by this schema: [dbo].[Scratch]\n"
        "\n"
        "CREATE TYPE [dbo].[IdList]\n"
        "AS TABLE (ID BIGINT NOT NULL)\n"
        "GO\n"
        "\n"
        "CREATE TABLE [dbo].[Owner]\n"
        "(\n"
        "    [OwnerID] BIGINT IDENTITY(1, 1) NOT NULL,\n"
        "    [Name] CHAR(32) NOT NULL,\n"
        "    CONSTRAINT [PK_Owner] PRIMARY KEY CLUSTERED ([OwnerID])\n"
        ");\n"
        "EXEC sys.sp_addextendedproperty @name = N'It''s archived', @value = N'', @level0type = "
        "N'SCHEMA', @level0name = N'dbo', @level1type = N'TABLE', @level1name = N'Owner';\n"
        "GO\n"
        "\n"
        "CREATE TABLE [dbo].[Item]\n"
        "(\n"
        "    [ItemID] BIGINT NOT NULL,\n"
        "    [OwnerRef] BIGINT NULL,\n"
        "    [Title] NVARCHAR(MAX) NOT NULL,\n"
        "    [Data] VARBINARY(100) NOT NULL,\n"
        "    [Version] ROWVERSION NOT NULL,\n"
        "    CONSTRAINT [PK_Item] PRIMARY KEY NONCLUSTERED ([ItemID])\n"
        ");\n"
        "CREATE CLUSTERED INDEX [ByOwner] ON [dbo].[Item] ([OwnerRef], [ItemID]) WITH "
        "(FILLFACTOR = 80, DATA_COMPRESSION = PAGE);\n"
        "CREATE UNIQUE NONCLUSTERED INDEX [ByData] ON [dbo].[Item] ([Data]);\n"
        "CREATE NONCLUSTERED INDEX [ByVersion] ON [dbo].[Item] ([Version]) INCLUDE ([Title]);\n"
        "GO\n"
        "\n"
        "ALTER TABLE [dbo].[Item] ADD CONSTRAINT [FK_Item_Owner] FOREIGN KEY ([OwnerRef]) "
        "REFERENCES [dbo].[Owner] ([OwnerID]) ON DELETE SET NULL ON UPDATE NO ACTION;\n"
        "GO\n"
        "\n"
        "CREATE FULLTEXT CATALOG [Docs] AS DEFAULT;\n"
        "CREATE FULLTEXT INDEX ON [dbo].[Item] ([Title]) KEY INDEX [PK_Item] ON [Docs];\n"
        "GO\n"
        "\n"
        "CREATE PROCEDURE [dbo].[spTouch]\n"
        "@nID BIGINT\n"
        "AS\n"
        "UPDATE [dbo].[Item] SET [Data] = 0x00 WHERE [ItemID] = @nID\n"
        "GO\n"
        "\n"
        "CREATE TRIGGER [dbo].[trgKeepItems] ON [dbo].[Item] INSTEAD OF INSERT\n"
        "AS\n"
        "RETURN\n"
        "GO\n"
        "\n"
        "IF DB_ID(N'DLX') IS NULL BEGIN RAISERROR(N'database [DLX] does not exist; no further "
        "batch runs', 16, 1); SET NOEXEC ON; END\n"
        "GO\n"
        "USE [DLX];\n"
        "GO\n"
        "\n"
        "CREATE TABLE [dbo].[StatsGame]\n"
        "(\n"
        "    [RTime32] BIGINT NOT NULL,\n"
        "    [SysID] BINARY(8) NOT NULL,\n"
        "    CONSTRAINT [PK_StatsGame] PRIMARY KEY CLUSTERED ([SysID], [RTime32]) WITH "
        "(FILLFACTOR = 100, DATA_COMPRESSION = PAGE)\n"
        ");\n"
        "GO\n"
        "\n",
        RenderTSql(schemaFull));
}

// A table T: ID (uint64, primary key), then what fnExtras registers.
void AddTable(CSchemaFull& schemaFull, ESchemaCatalog eCatalog,
              const std::function<void(CSchema*)>& fnExtras)
{
    // ID is a nonclustered primary key, so a clustered index that fnExtras adds is the table's
    // only clustered one.
    CSchema* pTable = schemaFull.AddNewSchema(0, eCatalog, "T");
    pTable->AddIntField("ID", "ID", k_ETypeUINT64, sizeof(uint64));
    pTable->PrimaryKey(false, 0, "ID");
    // fnExtras runs before Close, so its fields and indexes are part of the table when it is
    // checked.
    fnExtras(pTable);
    Close(schemaFull, pTable);
}

TEST(TSqlTest, RenderingCases)
{
    // Builds a case's registration: table T in Main, plus either a trigger named trg on T of type
    // eTrigger or a procedure named sp; eTrigger is not read for a procedure.
    const auto fnCode = [](ESqlObjectKind eKind, ETriggerType eTrigger, const char* pchText)
    {
        return [=](CSchemaFull& s)
        {
            AddTable(s, k_ESchemaCatalogMain, [](CSchema*) {});
            if (eKind == k_ESqlObjectTrigger)
            {
                s.AddTrigger(k_ESchemaCatalogMain, "T", "trg", eTrigger, pchText);
            }
            else
            {
                s.AddProcedure(k_ESchemaCatalogMain, "sp", pchText);
            }
        };
    };
    // After_Insert only fills the argument; fnCode ignores it for procedures.
    const auto fnProcedure = [&](const char* pchText)
    { return fnCode(k_ESqlObjectProcedure, k_ETriggerType_After_Insert, pchText); };
    // A table T in the QV catalog whose Value column has QV type eType and size cub. In the cases
    // below, INT8 needs SMALLINT because TINYINT holds only 0 to 255 while UINT8 fits TINYINT;
    // UINT16 and the lower-case int16 become INT, UINT32 and int32 become BIGINT, bool becomes
    // BIT, float REAL and double FLOAT.
    const auto fnQVColumn = [](EQVSQLType eType, std::size_t cub)
    {
        return [=](CSchemaFull& s)
        {
            AddTable(s, k_ESchemaCatalogQV,
                     [=](CSchema* p) { p->AddIntField("Value", "Value", eType, cub); });
        };
    };
    // Each case registers a set and names text that must appear in its script. The procedure and
    // trigger cases fix when the renderer puts an AS line after the header: only when the text
    // does not already begin with parameters, WITH options, FOR REPLICATION, a ;number or AS
    // itself, in any letter case and past blank lines and comments. WITH that starts a common
    // table expression, and a label such as ASK_ME, do get one.
    const struct
    {
        const char* pchCase;
        std::function<void(CSchemaFull&)> fnRegister;
        // Matched as one substring, so these lines must be consecutive and in this order.
        const char* pchLines; // consecutive lines of the script
    } rgCases[] = {
        {"procedure without AS", fnProcedure("\nDELETE FROM T\n"),
         "CREATE PROCEDURE [dbo].[sp]\nAS\n\nDELETE FROM T\nGO\n"},
        {"procedure with AS after a comment", fnProcedure("-- purge\n/* old */ as\nDELETE FROM T"),
         "CREATE PROCEDURE [dbo].[sp]\n-- purge\n/* old */ as\nDELETE FROM T\nGO\n"},
        {"procedure with parameters", fnProcedure("@nID BIGINT AS DELETE FROM T\n"),
         "CREATE PROCEDURE [dbo].[sp]\n@nID BIGINT AS DELETE FROM T\nGO\n"},
        {"procedure with parameters in parentheses", fnProcedure("( @nID BIGINT )\nAS\nRETURN\n"),
         "CREATE PROCEDURE [dbo].[sp]\n( @nID BIGINT )\nAS\nRETURN\n"},
        {"procedure with options", fnProcedure("WITH RECOMPILE AS RETURN\n"),
         "CREATE PROCEDURE [dbo].[sp]\nWITH RECOMPILE AS RETURN\n"},
        {"procedure that starts with a common table expression",
         fnProcedure("WITH x AS (SELECT 1 AS n) SELECT n FROM x\n"),
         "CREATE PROCEDURE [dbo].[sp]\nAS\nWITH x AS (SELECT 1 AS n) SELECT n FROM x\n"},
        {"procedure with encryption", fnProcedure("WITH ENCRYPTION AS RETURN\n"),
         "CREATE PROCEDURE [dbo].[sp]\nWITH ENCRYPTION AS RETURN\n"},
        {"procedure executed as its owner", fnProcedure("WITH EXECUTE AS OWNER AS RETURN\n"),
         "CREATE PROCEDURE [dbo].[sp]\nWITH EXECUTE AS OWNER AS RETURN\n"},
        {"procedure executed as its caller", fnProcedure("with exec as caller as return\n"),
         "CREATE PROCEDURE [dbo].[sp]\nwith exec as caller as return\n"},
        {"procedure natively compiled",
         fnProcedure("WITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN ATOMIC RETURN END\n"),
         "CREATE PROCEDURE [dbo].[sp]\nWITH NATIVE_COMPILATION, SCHEMABINDING AS BEGIN"},
        {"procedure bound to its schema", fnProcedure("WITH SCHEMABINDING AS RETURN\n"),
         "CREATE PROCEDURE [dbo].[sp]\nWITH SCHEMABINDING AS RETURN\n"},
        {"procedure for replication", fnProcedure("FOR REPLICATION AS RETURN\n"),
         "CREATE PROCEDURE [dbo].[sp]\nFOR REPLICATION AS RETURN\n"},
        {"procedure with a number", fnProcedure(";2 AS RETURN\n"),
         "CREATE PROCEDURE [dbo].[sp]\n;2 AS RETURN\n"},
        {"procedure named ASK", fnProcedure("ASK_ME: RETURN\n"),
         "CREATE PROCEDURE [dbo].[sp]\nAS\nASK_ME: RETURN\n"},
        {"trigger without AS",
         fnCode(k_ESqlObjectTrigger, k_ETriggerType_After_Delete, "\nRETURN\n"),
         "CREATE TRIGGER [dbo].[trg] ON [dbo].[T] AFTER DELETE\nAS\n\nRETURN\nGO\n"},
        {"trigger with AS",
         fnCode(k_ESqlObjectTrigger, k_ETriggerType_InsteadOf_Update, "\nAS\nRETURN\n"),
         "CREATE TRIGGER [dbo].[trg] ON [dbo].[T] INSTEAD OF UPDATE\n\nAS\nRETURN\nGO\n"},
        {"trigger not for replication",
         fnCode(k_ESqlObjectTrigger, k_ETriggerType_After_Insert, "NOT FOR REPLICATION AS RETURN"),
         "CREATE TRIGGER [dbo].[trg] ON [dbo].[T] AFTER INSERT\nNOT FOR REPLICATION AS RETURN\n"},
        {"trigger with append",
         fnCode(k_ESqlObjectTrigger, k_ETriggerType_After_Update, "WITH APPEND AS RETURN"),
         "CREATE TRIGGER [dbo].[trg] ON [dbo].[T] AFTER UPDATE\nWITH APPEND AS RETURN\n"},
        {"trigger after update", fnCode(k_ESqlObjectTrigger, k_ETriggerType_After_Update, "RETURN"),
         "CREATE TRIGGER [dbo].[trg] ON [dbo].[T] AFTER UPDATE\nAS\nRETURN\n"},
        {"trigger instead of delete",
         fnCode(k_ESqlObjectTrigger, k_ETriggerType_InsteadOf_Delete, "RETURN"),
         "CREATE TRIGGER [dbo].[trg] ON [dbo].[T] INSTEAD OF DELETE\nAS\nRETURN\n"},
        {"type from a base type, without AS",
         [](CSchemaFull& s) { s.AddUDT(k_ESchemaCatalogMain, "Id", "FROM BIGINT NOT NULL\n"); },
         "CREATE TYPE [dbo].[Id]\nFROM BIGINT NOT NULL\nGO\n"},
        {"cascading foreign key, row compression, a full-text catalog not the default",
         [](CSchemaFull& s)
         {
             // false renders plain CREATE FULLTEXT CATALOG [Docs], without AS DEFAULT.
             s.AddFullTextCatalog(k_ESchemaCatalogMain, "Docs", false);
             s.EnableFTS(true);
             // A second table, schema number 1, whose clustered key ID is what T's foreign key
             // references.
             CSchema* pOwner = s.AddNewSchema(1, k_ESchemaCatalogMain, "Owner");
             pOwner->AddIntField("ID", "ID", k_ETypeUINT64, sizeof(uint64));
             pOwner->PrimaryKey(true, 0, "ID");
             Close(s, pOwner);
             AddTable(s, k_ESchemaCatalogMain,
                      [&](CSchema* p)
                      {
                          p->AddIntField("Parent", "Parent", k_ETypeUINT64, sizeof(uint64));
                          p->AddField("Body", "Body", k_ETypeVarChar, sizeof(CVarCharField), 100);
                          // IndexField returns the index number. Only row compression is set, so
                          // the WITH clause holds DATA_COMPRESSION = ROW alone.
                          p->CompressIndex(p->IndexField("ByParent", "Parent"),
                                           k_ECompressionTypeRow);
                          // NO ACTION on delete and CASCADE on update, the reverse of the shop's
                          // key.
                          p->AddFK("FK_T_Owner", "Parent", "Owner", "ID",
                                   k_EForeignKeyActionNoAction, k_EForeignKeyActionCascade);
                          // A full-text index on the VARCHAR column Body, in the catalog that is
                          // not the default.
                          p->AddFullTextIndex(&s, "Docs", "Body");
                      });
         },
         "CREATE NONCLUSTERED INDEX [ByParent] ON [dbo].[T] ([Parent]) WITH (DATA_COMPRESSION = "
         "ROW);\nGO\n\nALTER TABLE [dbo].[T] ADD CONSTRAINT [FK_T_Owner] FOREIGN KEY ([Parent]) "
         "REFERENCES [dbo].[Owner] ([ID]) ON DELETE NO ACTION ON UPDATE CASCADE;\nGO\n\nCREATE "
         "FULLTEXT CATALOG [Docs];\n"},
        {"clustered index first, without included columns",
         [](CSchemaFull& s)
         {
             AddTable(s, k_ESchemaCatalogMain,
                      [](CSchema* p)
                      {
                          // ByDef is registered before the clustered ByOwner, yet the expected
                          // lines create ByOwner first.
                          p->AddIntField("Owner", "Owner", k_ETypeINT32, 4);
                          p->AddIntField("Def", "Def", k_ETypeINT32, 4);
                          p->IndexField("ByDef", "Def");
                          // ByDef keeps its INCLUDE in the expected lines.
                          p->AddIncludedFields("ByDef", "Owner");
                          p->ClusteredIndexField(0, "ByOwner", "Owner");
                          // The expected CREATE CLUSTERED INDEX has no INCLUDE: included columns
                          // are left out for the clustered index.
                          p->AddIncludedFields("ByOwner", "Def");
                      });
         },
         "CREATE CLUSTERED INDEX [ByOwner] ON [dbo].[T] ([Owner]);\n"
         "CREATE NONCLUSTERED INDEX [ByDef] ON [dbo].[T] ([Def]) INCLUDE ([Owner]);\n"},
        {"QV int8 (int8 or uint8)", fnQVColumn(k_EQVSQLType_int8, 1),
         "    [Value] SMALLINT NOT NULL,\n"},
        {"QV int16 (int16 or uint16)", fnQVColumn(k_EQVSQLType_int16, 2),
         "    [Value] INT NOT NULL,\n"},
        {"QV int32 (int32, uint32, RTime32 or an enumeration)", fnQVColumn(k_EQVSQLType_int32, 4),
         "    [Value] BIGINT NOT NULL,\n"},
        {"QV int64 (int64 or uint64)", fnQVColumn(k_EQVSQLType_int64, 8),
         "    [Value] BIGINT NOT NULL,\n"},
        {"QV UINT16", fnQVColumn(k_EQVSQLType_UINT16, 2), "    [Value] INT NOT NULL,\n"},
        {"QV AppId_t", fnQVColumn(k_EQVSQLType_AppId_t, 4), "    [Value] BIGINT NOT NULL,\n"},
        {"QV CRC32_t", fnQVColumn(k_EQVSQLType_CRC32_t, 4), "    [Value] BIGINT NOT NULL,\n"},
        {"QV int", fnQVColumn(k_EQVSQLType_int, 4), "    [Value] INT NOT NULL,\n"},
        {"QV bool", fnQVColumn(k_EQVSQLType_bool, 1), "    [Value] BIT NOT NULL,\n"},
        {"QV float", fnQVColumn(k_EQVSQLType_float, 4), "    [Value] REAL NOT NULL,\n"},
        {"QV double", fnQVColumn(k_EQVSQLType_double, 8), "    [Value] FLOAT NOT NULL,\n"},
        {"QV GID_t", fnQVColumn(k_EQVSQLType_GID_t, 8), "    [Value] BIGINT NOT NULL,\n"},
        {"QV Salt_t", fnQVColumn(k_EQVSQLType_Salt_t, 8), "    [Value] BIGINT NOT NULL,\n"},
        {"QV PackageId_t", fnQVColumn(k_EQVSQLType_PackageId_t, 4),
         "    [Value] BIGINT NOT NULL,\n"},
        {"QV UGCHandle_t", fnQVColumn(k_EQVSQLType_UGCHandle_t, 8),
         "    [Value] BIGINT NOT NULL,\n"},
        {"QV RollingCRC_t", fnQVColumn(k_EQVSQLType_RollingCRC_t, 4),
         "    [Value] BIGINT NOT NULL,\n"},
        {"QV BOOL", fnQVColumn(k_EQVSQLType_BOOL, 1), "    [Value] BIT NOT NULL,\n"},
        {"QV INT8", fnQVColumn(k_EQVSQLType_INT8, 1), "    [Value] SMALLINT NOT NULL,\n"},
        {"QV UINT8", fnQVColumn(k_EQVSQLType_UINT8, 1), "    [Value] TINYINT NOT NULL,\n"},
        {"QV INT16", fnQVColumn(k_EQVSQLType_INT16, 2), "    [Value] SMALLINT NOT NULL,\n"},
        {"QV INT32", fnQVColumn(k_EQVSQLType_INT32, 4), "    [Value] INT NOT NULL,\n"},
        {"QV UINT32", fnQVColumn(k_EQVSQLType_UINT32, 4), "    [Value] BIGINT NOT NULL,\n"},
        {"QV INT64", fnQVColumn(k_EQVSQLType_INT64, 8), "    [Value] BIGINT NOT NULL,\n"},
        {"QV UINT64", fnQVColumn(k_EQVSQLType_UINT64, 8), "    [Value] BIGINT NOT NULL,\n"},
        {"QV INT", fnQVColumn(k_EQVSQLType_INT, 4), "    [Value] INT NOT NULL,\n"},
        {"QV RTIME32", fnQVColumn(k_EQVSQLType_RTIME32, 4), "    [Value] BIGINT NOT NULL,\n"},
        {"QV FLOAT", fnQVColumn(k_EQVSQLType_FLOAT, 4), "    [Value] REAL NOT NULL,\n"},
        {"QV DOUBLE", fnQVColumn(k_EQVSQLType_DOUBLE, 8), "    [Value] FLOAT NOT NULL,\n"},
    };
    // Each case gets a fresh set that FinishInit closes after registration; a failure prints the
    // case name and the whole script.
    for (const auto& test : rgCases)
    {
        CSchemaFull schemaFull;
        test.fnRegister(schemaFull);
        schemaFull.FinishInit();
        const std::string strScript = RenderTSql(schemaFull);
        EXPECT_NE(std::string::npos, strScript.find(test.pchLines)) << test.pchCase << "\n"
                                                                    << strScript;
    }
}

TEST(TSqlTest, FullTextObjectsNeedEnableFTS)
{
    CSchemaFull schemaFull;
    RegisterShop(schemaFull, false);
    // The shop registers a full-text catalog and index, yet with FTS off the script contains no
    // FULLTEXT at all.
    EXPECT_EQ(std::string::npos, RenderTSql(schemaFull).find("FULLTEXT"));
}

TEST(TSqlTest, RenderingNeedsAFinishedSet)
{
    CSchemaFull schemaFull;
    // Even an empty set must be finished before it is rendered.
    EXPECT_THROW(RenderTSql(schemaFull), SchemaError);
}

TEST(TSqlTest, ColumnTypes)
{
    // SqlTypeOf reads only the type, size and maximum length of a FieldInfo. Variable types keep
    // their length up to 8000 (4000 for NVARCHAR) and become MAX past it; CHAR and BINARY take
    // their length from the size; SQL_VARIANT ignores the length.
    const struct
    {
        EType eType;
        uint32 cubField;
        int cchMaxLength;
        const char* pchSqlType;
    } rgCases[] = {
        {k_ETypeBOOL, 1, 0, "BIT"},
        {k_ETypeINT8, 1, 0, "SMALLINT"},
        {k_ETypeUINT8, 1, 0, "TINYINT"},
        {k_ETypeINT16, 2, 0, "SMALLINT"},
        {k_ETypeUINT16, 2, 0, "INT"},
        {k_ETypeINT32, 4, 0, "INT"},
        {k_ETypeUINT32, 4, 0, "BIGINT"},
        {k_ETypeINT64, 8, 0, "BIGINT"},
        {k_ETypeUINT64, 8, 0, "BIGINT"},
        {k_ETypeRTime32, 4, 0, "BIGINT"},
        {k_ETypeFloat, 4, 0, "REAL"},
        {k_ETypeDouble, 8, 0, "FLOAT"},
        {k_ETypeString, 32, 0, "CHAR(32)"},
        {k_ETypeBinary, 20, 0, "BINARY(20)"},
        {k_ETypeVarChar, 8, 8000, "VARCHAR(8000)"},
        {k_ETypeVarChar, 8, 8001, "VARCHAR(MAX)"},
        {k_ETypeNVarChar, 8, 4000, "NVARCHAR(4000)"},
        {k_ETypeNVarChar, 8, 4001, "NVARCHAR(MAX)"},
        {k_ETypeVarBinary, 8, 8000, "VARBINARY(8000)"},
        {k_ETypeVarBinary, 8, 8001, "VARBINARY(MAX)"},
        {k_ETypeText, 8, 0, "VARCHAR(MAX)"},
        {k_ETypeImage, 8, 0, "VARBINARY(MAX)"},
        {k_ETypeVariant, 8, 8000, "SQL_VARIANT"},
        {k_ETypeRowVersion, 8, 0, "ROWVERSION"},
    };
    for (const auto& test : rgCases)
    {
        FieldInfo field;
        field.eType = test.eType;
        field.cubField = test.cubField;
        field.cchMaxLength = test.cchMaxLength;
        // PchTypeName labels a failing case by its type.
        EXPECT_EQ(test.pchSqlType, SqlTypeOf(field)) << PchTypeName(test.eType);
    }
}

TEST(TSqlTest, QuotingDoublesTheClosingCharacter)
{
    // Only ] is doubled inside brackets; a [ inside is kept as it is.
    EXPECT_EQ("[Odd]]Name]", QuoteIdentifier("Odd]Name"));
    EXPECT_EQ("[a[b]", QuoteIdentifier("a[b"));
    // QuoteString adds the N prefix and doubles each apostrophe.
    EXPECT_EQ("N'it''s'", QuoteString("it's"));
}

} // namespace
