// The run's index of keys by table name, across the growth of its slots.
#include "keys/key_index.h"

#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <memory_resource>
#include <string>

using namespace twtest;

namespace
{

std::string TableName(int iTable)
{
    return "Table" + std::to_string(iTable);
}

// Every table gets a primary key and then an index, so the slots grow both while
// a new table name is added and while a table already known gets its second
// entry. Each entry must be found at once and after every later growth.
TEST(KeyIndex, EveryEntryIsFoundAcrossGrowth)
{
    std::pmr::monotonic_buffer_resource memory;
    KeyIndex index(&memory);
    constexpr int k_cTables = 70;
    for (int iTable = 0; iTable < k_cTables; ++iTable)
    {
        const std::string strTable = TableName(iTable);
        index.Add(strTable, "m_nPrimaryKeyID", "", true);
        index.Add(strTable, "m_nByNameID", "ByName", false);
        const IndexStatic* pKey = index.Find(strTable, "", true);
        const IndexStatic* pByName = index.Find(strTable, "BYNAME", false);
        ASSERT_TRUE(pKey && pByName) << strTable;
        EXPECT_EQ(strTable, pKey->Table());
        EXPECT_EQ("m_nByNameID", pByName->IdVar());
        EXPECT_EQ(strTable, pByName->Table());
    }
    for (int iTable = 0; iTable < k_cTables; ++iTable)
    {
        const IndexStatic* pKey = index.Find(TableName(iTable), "", true);
        ASSERT_TRUE(pKey) << iTable;
        EXPECT_EQ(TableName(iTable), pKey->Table());
    }
    EXPECT_EQ(nullptr, index.Find("Table", "", true));
    EXPECT_EQ(nullptr, index.Find("Table1", "Other", false));
    ASSERT_EQ(2u * k_cTables, index.Entries().size());
    EXPECT_EQ("Table9", index.Entries()[18].Table());
}

// Table names match ignoring ASCII case; the first entry of the name wins, also
// when the name comes back after other tables.
TEST(KeyIndex, ATableNameSharedAcrossTablesFindsTheFirstEntry)
{
    std::pmr::monotonic_buffer_resource memory;
    KeyIndex index(&memory);
    index.Add("account", "m_nByNameID", "ByName", false);
    for (int iTable = 0; iTable < 20; ++iTable)
        index.Add(TableName(iTable), "m_nPrimaryKeyID", "", true);
    index.Add("ACCOUNT", "m_nPrimaryKeyID", "", true);
    index.Add("ACCOUNT", "m_nByNameID", "ByName", false);

    const IndexStatic* pByName = index.Find("Account", "byname", false);
    ASSERT_TRUE(pByName);
    EXPECT_EQ("account", pByName->Table());
    const IndexStatic* pKey = index.Find("Account", "", true);
    ASSERT_TRUE(pKey);
    EXPECT_EQ("ACCOUNT", pKey->Table());
    EXPECT_EQ(nullptr, index.Find("Accounts", "", true));
}

// The same through whole schemas: every table compresses its primary key after
// declaring an index, over enough tables to make the index grow several times.
TEST(KeyIndex, EveryTableOfALargeSchemaCompressesItsPrimaryKey)
{
    std::string strSchema;
    std::string strStatements;
    for (int iTable = 0; iTable < 40; ++iTable)
    {
        const std::string strTable = TableName(iTable);
        strSchema +=
            Lines({"START_TABLE(k_ESchemaCatalogMain, " + strTable + ", TABLE_PROP_NORMAL)",
                   "INT_FIELD(ItemID, ItemID, uint64)", "PRIMARY_KEY_CLUSTERED(1, ItemID)",
                   "INDEX_FIELD(ByItem, ItemID)", "COMPRESS_INDEX(PK, ROW)", "END_TABLE"});
        strStatements += "\tpSchema->CompressIndex( CSch" + strTable +
                         "::m_nPrimaryKeyID, k_ECompressionTypeRow );\n";
    }
    const CompileResult result = CompileSchema(strSchema);
    ASSERT_TRUE(result.bOk) << result.strMessages;
    EXPECT_EQ(k_strMissingOutputs, result.strMessages);
    std::string strFound;
    for (size_t iLine = result.strSource.find("\tpSchema->CompressIndex");
         iLine != std::string::npos;
         iLine = result.strSource.find("\tpSchema->CompressIndex", iLine + 1))
        strFound += result.strSource.substr(iLine, result.strSource.find('\n', iLine) + 1 - iLine);
    EXPECT_EQ(strStatements, strFound);
}

} // namespace
