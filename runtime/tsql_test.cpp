// The T-SQL script of a schema set.
#include "tablewright_runtime/runtime.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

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
    schemaFull.AddIgnoreTable(k_ESchemaCatalogMain, "Scratch");
    schemaFull.AddFullTextCatalog(k_ESchemaCatalogMain, "Docs", true);

    CSchema* pOwner = schemaFull.AddNewTableRecordInfo(0, k_ESchemaCatalogMain, "Owner");
    pOwner->AddIntField("OwnerID", "OwnerID", k_ETypeUINT32, sizeof(uint32));
    pOwner->AddField("Name", "Name", k_ETypeString, 32, 0);
    pOwner->PrimaryKey(true, 0, "OwnerID");
    pOwner->AutoIncrementField("OwnerID");
    pOwner->AddTableProperty("It's archived");
    Close(schemaFull, pOwner);

    CSchema* pItem = schemaFull.AddNewTableRecordInfo(1, k_ESchemaCatalogMain, "Item");
    pItem->AddIntField("ItemID", "ItemID", k_ETypeUINT64, sizeof(uint64));
    pItem->AddIntField("Owner", "OwnerRef", k_ETypeUINT32, sizeof(uint32));
    pItem->AddField("Title", "Title", k_ETypeNVarChar, sizeof(CNVarCharField), 5000);
    pItem->AddField("Data", "Data", k_ETypeVarBinary, sizeof(CVarBinaryField), 100);
    pItem->AddField("Version", "Version", k_ETypeRowVersion, sizeof(int64), 0);
    pItem->PrimaryKey(false, 0, "ItemID");
    const int nByOwner = pItem->ClusteredIndexFields(80, "ByOwner", "Owner,ItemID");
    pItem->CompressIndex(nByOwner, k_ECompressionTypePage);
    pItem->UniqueField("ByData", "Data");
    pItem->IndexField("ByVersion", "Version");
    pItem->AddIncludedFields("ByVersion", "Title");
    pItem->AddFK("FK_Item_Owner", "OwnerRef", "Owner", "OwnerID", k_EForeignKeyActionSetNULL,
                 k_EForeignKeyActionNoAction);
    pItem->AddFullTextIndex(&schemaFull, "docs", "Title");
    Close(schemaFull, pItem);

    CSchema* pStats = schemaFull.AddNewTableRecordInfo(2, k_ESchemaCatalogDLX, "StatsGame");
    pStats->AddStatsColumns(true);
    const int nKey = pStats->PrimaryKeys(true, 100, "SysID,RTime32");
    pStats->CompressIndex(nKey, k_ECompressionTypePage);
    Close(schemaFull, pStats);

    schemaFull.AddUDT(k_ESchemaCatalogMain, "IdList", "AS TABLE (ID BIGINT NOT NULL)\n");
    schemaFull.AddProcedure(
        k_ESchemaCatalogMain, "spTouch",
        "@nID BIGINT\nAS\nUPDATE [dbo].[Item] SET [Data] = 0x00 WHERE [ItemID] = @nID\n");
    schemaFull.AddTrigger(k_ESchemaCatalogMain, "item", "trgKeepItems",
                          k_ETriggerType_InsteadOf_Delete, "RETURN");
    schemaFull.EnableFTS(bEnableFTS);
    schemaFull.FinishInit();
}

TEST(TSqlTest, RendersEveryCatalogAsBatches)
{
    CSchemaFull schemaFull;
    RegisterShop(schemaFull, true);
    EXPECT_EQ(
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
        "CREATE TRIGGER [dbo].[trgKeepItems] ON [dbo].[Item] INSTEAD OF DELETE\n"
        "AS\n"
        "RETURN\n"
        "GO\n"
        "\n"
        "USE [DLX];\n"
        "GO\n"
        "\n"
        "CREATE TABLE [dbo].[StatsGame]\n"
        "(\n"
        "    [RTime32] INT NOT NULL,\n"
        "    [SysID] BINARY(8) NOT NULL,\n"
        "    CONSTRAINT [PK_StatsGame] PRIMARY KEY CLUSTERED ([SysID], [RTime32]) WITH "
        "(FILLFACTOR = 100, DATA_COMPRESSION = PAGE)\n"
        ");\n"
        "GO\n"
        "\n",
        RenderTSql(schemaFull));
}

TEST(TSqlTest, FullTextObjectsNeedEnableFTS)
{
    CSchemaFull schemaFull;
    RegisterShop(schemaFull, false);
    EXPECT_EQ(std::string::npos, RenderTSql(schemaFull).find("FULLTEXT"));
}

TEST(TSqlTest, RenderingNeedsAFinishedSet)
{
    CSchemaFull schemaFull;
    EXPECT_THROW(RenderTSql(schemaFull), SchemaError);
}

TEST(TSqlTest, ColumnTypes)
{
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
        {k_ETypeUINT16, 2, 0, "INT"},
        {k_ETypeUINT32, 4, 0, "BIGINT"},
        {k_ETypeUINT64, 8, 0, "BIGINT"},
        {k_ETypeRTime32, 4, 0, "INT"},
        {k_ETypeFloat, 4, 0, "REAL"},
        {k_ETypeDouble, 8, 0, "FLOAT"},
        {k_ETypeString, 32, 0, "CHAR(32)"},
        {k_ETypeBinary, 20, 0, "BINARY(20)"},
        {k_ETypeVarChar, 8, 8000, "VARCHAR(8000)"},
        {k_ETypeVarChar, 8, 8001, "VARCHAR(MAX)"},
        {k_ETypeNVarChar, 8, 4000, "NVARCHAR(4000)"},
        {k_ETypeNVarChar, 8, 4001, "NVARCHAR(MAX)"},
        {k_ETypeVarBinary, 8, 100000, "VARBINARY(MAX)"},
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
        EXPECT_EQ(test.pchSqlType, SqlTypeOf(field)) << PchTypeName(test.eType);
    }
}

TEST(TSqlTest, QuotingDoublesTheClosingCharacter)
{
    EXPECT_EQ("[Odd]]Name]", QuoteIdentifier("Odd]Name"));
    EXPECT_EQ("[a[b]", QuoteIdentifier("a[b"));
    EXPECT_EQ("N'it''s'", QuoteString("it's"));
}

} // namespace
