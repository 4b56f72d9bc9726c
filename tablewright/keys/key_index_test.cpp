// The run's index of keys by table name, across the growth of its slots.
#include "keys/key_index.h"

#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <memory_resource>
#include <string>
#include <vector>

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

// An index appended to another finds what the same entries added one by one
// find: names known on both sides (in other cases) go on with the first entry
// of the name, and enough new names make the slots grow during the append.
TEST(KeyIndex, AnAppendedIndexFindsAsItsEntriesAddedInTurn)
{
    struct Entry
    {
        std::string strTable, strIdVar, strIndex;
        bool bPrimaryKey;
    };
    std::vector<Entry> vecFirst = {{"account", "m_nByNameID", "ByName", false},
                                   {"Table1", "m_nPrimaryKeyID", "", true}};
    std::vector<Entry> vecSecond = {{"ACCOUNT", "m_nPrimaryKeyID", "", true},
                                    {"Account", "m_nByOwnerID", "ByOwner", false},
                                    {"table1", "m_nByXID", "ByX", false}};
    for (int iTable = 100; iTable < 160; ++iTable)
    {
        vecSecond.push_back({TableName(iTable), "m_nPrimaryKeyID", "", true});
        vecSecond.push_back({TableName(iTable), "m_nByNameID", "ByName", false});
    }
    std::pmr::monotonic_buffer_resource memory;
    KeyIndex appended(&memory), second(&memory), inTurn(&memory);
    for (const Entry& entry : vecFirst)
    {
        appended.Add(entry.strTable, entry.strIdVar, entry.strIndex, entry.bPrimaryKey);
        inTurn.Add(entry.strTable, entry.strIdVar, entry.strIndex, entry.bPrimaryKey);
    }
    for (const Entry& entry : vecSecond)
    {
        second.Add(entry.strTable, entry.strIdVar, entry.strIndex, entry.bPrimaryKey);
        inTurn.Add(entry.strTable, entry.strIdVar, entry.strIndex, entry.bPrimaryKey);
    }
    appended.Append(second);

    auto text = [](const IndexStatic* p)
    {
        return p ? std::string(p->Table()) + "::" + std::string(p->IdVar()) + "/" +
                       std::string(p->Index())
                 : std::string("none");
    };
    ASSERT_EQ(inTurn.Entries().size(), appended.Entries().size());
    for (size_t iEntry = 0; iEntry < inTurn.Entries().size(); ++iEntry)
        EXPECT_EQ(text(&inTurn.Entries()[iEntry]), text(&appended.Entries()[iEntry])) << iEntry;
    for (const std::string strTable :
         {"ACCOUNT", "account", "TABLE1", "Table130", "Table159", "Table160", "Table2"})
    {
        EXPECT_EQ(inTurn.HasTable(strTable), appended.HasTable(strTable)) << strTable;
        EXPECT_EQ(text(inTurn.Find(strTable, "", true)), text(appended.Find(strTable, "", true)))
            << strTable;
        for (const char* pszIndex : {"BYNAME", "byowner", "ByX", "ByNone"})
            EXPECT_EQ(text(inTurn.Find(strTable, pszIndex, false)),
                      text(appended.Find(strTable, pszIndex, false)))
                << strTable << " " << pszIndex;
    }
    EXPECT_EQ("account::m_nByNameID/ByName", text(appended.Find("Account", "byname", false)));
    EXPECT_EQ("ACCOUNT::m_nPrimaryKeyID/", text(appended.Find("account", "", true)));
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
