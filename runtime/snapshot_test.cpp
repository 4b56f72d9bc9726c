// Schema snapshots: the canonical text, reading it back, and what reading refuses.
#include "tablewright_runtime/runtime.h"
#include "tablewright_runtime/snapshot.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{

void Close(CSchemaFull& schemaFull, CSchema* pSchema)
{
    // Finishes one table once its fields and keys are declared: offsets are computed first, then
    // the full schema checks the table against its field count (cast to int) and the record size
    // CubData reports, and only then is the table prepared for use.
    pSchema->CalcOffsets();
    schemaFull.CheckSchema(pSchema, static_cast<int>(pSchema->GetFields().size()),
                           pSchema->CubData());
    pSchema->PrepareForUse();
}

// Something of everything that reaches the database, and settings that do not.
void RegisterShop(CSchemaFull& schemaFull)
{
    // The ignored table and the full-text catalog are rendered before any table, as the second and
    // third lines of the expected text show.
    schemaFull.AddIgnoreTable(k_ESchemaCatalogMain, "Scratch");
    schemaFull.AddFullTextCatalog(k_ESchemaCatalogMain, "Docs", true);

    // The second name of each field is the column name the snapshot writes, so OwnerID and Name
    // appear under those names; AutoIncrementField is what makes OwnerID render with
    // "identity":true.
    CSchema* pOwner = schemaFull.AddNewTableRecordInfo(0, k_ESchemaCatalogMain, "Owner");
    pOwner->AddIntField("OwnerID", "OwnerID", k_ETypeUINT32, sizeof(uint32));
    pOwner->AddField("Name", "Name", k_ETypeString, 32, 0);
    pOwner->PrimaryKey(true, 0, "OwnerID");
    pOwner->AutoIncrementField("OwnerID");
    // The property keeps its apostrophe as is, while its double quotes come out escaped as \" in
    // the snapshot line.
    pOwner->AddTableProperty("It's \"archived\"");
    // The reporting interval and both sliding partitions end up as strings under the table's
    // "options", the partitions joined with "; " in the order they were added: "Recent 3
    // EXCLUSIVE; Old 12 INCLUSIVE".
    pOwner->SetReportingInterval(60);
    pOwner->AddSlidingPartition("Recent", 3, k_EPartitionViewType_EXCLUSIVE);
    pOwner->AddSlidingPartition("Old", 12, k_EPartitionViewType_INCLUSIVE);
    Close(schemaFull, pOwner);

    // Item's member "Owner" is the column "OwnerRef", and it is the only column here rendered with
    // "null":true; the NVarChar title declared with 5000 renders as NVARCHAR(MAX) and keeps 5000
    // under "declared".
    CSchema* pItem = schemaFull.AddNewTableRecordInfo(1, k_ESchemaCatalogMain, "Item");
    pItem->AddIntField("ItemID", "ItemID", k_ETypeUINT64, sizeof(uint64));
    pItem->AddIntField("Owner", "OwnerRef", k_ETypeUINT32, sizeof(uint32));
    pItem->AddField("Title", "Title", k_ETypeNVarChar, sizeof(CNVarCharField), 5000);
    // Passing false gives a non-clustered key, which the snapshot names PK_Item.
    pItem->PrimaryKey(false, 0, "ItemID");
    // ClusteredIndexFields returns the index's number, which CompressIndex needs; the index lists
    // members "Owner,ItemID", and the snapshot writes their column names, OwnerRef and ItemID,
    // with fill factor 80 and PAGE compression.
    const int nByOwner = pItem->ClusteredIndexFields(80, "ByOwner", "Owner,ItemID");
    pItem->CompressIndex(nByOwner, k_ECompressionTypePage);
    // ByTitle is declared by index name, and AddIncludedFields finds it by that name, so the index
    // must exist before its included fields are added.
    pItem->IndexField("ByTitle", "ItemID");
    pItem->AddIncludedFields("ByTitle", "Title");
    // The referenced table and column are given in lower case, yet the snapshot writes "Owner" and
    // "OwnerID", the case they were registered with.
    pItem->AddFK("FK_Item_Owner", "OwnerRef", "owner", "ownerid", k_EForeignKeyActionSetNULL,
                 k_EForeignKeyActionNoAction);
    // The catalog is named "docs" here and rendered as "Docs", the name AddFullTextCatalog gave
    // it.
    pItem->AddFullTextIndex(&schemaFull, "docs", "Title");
    Close(schemaFull, pItem);

    // A table in the DLX catalog whose Kills stat column renders with type INT and "stats":"Sum
    // Sum Int".
    CSchema* pStats = schemaFull.AddNewTableRecordInfo(2, k_ESchemaCatalogDLX, "StatsGame");
    pStats->AddStatsColumns(true);
    pStats->AddFieldStat("Kills", k_ETypeINT32, sizeof(int32), k_EAggrSum, k_EAccumSum,
                         k_EParseInt);
    pStats->PrimaryKeys(true, 100, "SysID,RTime32");
    Close(schemaFull, pStats);

    // The UDT, procedure and trigger come after all tables; the trigger, added last, is also the
    // last object line of the snapshot.
    schemaFull.AddUDT(k_ESchemaCatalogMain, "IdList", "AS TABLE (ID BIGINT NOT NULL)\n");
    schemaFull.AddProcedure(k_ESchemaCatalogMain, "spTouch", "@nID BIGINT\nAS\nRETURN\n");
    // The trigger text holds a double quote, a tab and a backslash, which the snapshot writes as
    // \", \t and \\; the lower-case table "item" is written as "Item".
    schemaFull.AddTrigger(k_ESchemaCatalogMain, "item", "trgKeep", k_ETriggerType_After_Delete,
                          "RETURN -- \"quoted\"\t\\ tab");
    // EnableFTS(true) is what the header line reports as "ftsEnabled":true; FinishInit runs once
    // everything is registered.
    schemaFull.EnableFTS(true);
    schemaFull.FinishInit();
}

// Within each table the lines run table, columns, primary key, property, indexes, foreign key,
// full-text index; the start and end of the text are pinned exactly and the stats table only
// through its Kills column.
TEST(SnapshotTest, OneObjectPerLineInAFixedOrder)
{
    CSchemaFull schemaFull;
    RegisterShop(schemaFull);
    const std::string strText = RenderSnapshot(schemaFull);
    const std::string strExpectedStart =
        "[\n"
        "{\"snapshot\":1,\"ftsEnabled\":true},\n"
        "{\"kind\":\"ignoredTable\",\"catalog\":\"Main\",\"name\":\"Scratch\"},\n"
        "{\"kind\":\"fullTextCatalog\",\"catalog\":\"Main\",\"name\":\"Docs\",\"default\":true},\n"
        "{\"kind\":\"table\",\"catalog\":\"Main\",\"name\":\"Owner\",\"options\":{"
        "\"reportingInterval\":\"60\",\"slidingPartitions\":\"Recent 3 EXCLUSIVE; Old 12 "
        "INCLUSIVE\"}},\n"
        "{\"kind\":\"column\",\"table\":\"Owner\",\"name\":\"OwnerID\",\"type\":\"BIGINT\","
        "\"null\":false,\"identity\":true,\"member\":\"k_ETypeUINT32\"},\n"
        "{\"kind\":\"column\",\"table\":\"Owner\",\"name\":\"Name\",\"type\":\"CHAR(32)\","
        "\"null\":false,\"identity\":false,\"member\":\"k_ETypeString\"},\n"
        "{\"kind\":\"primaryKey\",\"table\":\"Owner\",\"name\":\"PK_Owner\",\"clustered\":true,"
        "\"fillFactor\":0,\"compression\":\"NONE\",\"columns\":[\"OwnerID\"]},\n"
        "{\"kind\":\"property\",\"table\":\"Owner\",\"name\":\"It's \\\"archived\\\"\"},\n"
        "{\"kind\":\"table\",\"catalog\":\"Main\",\"name\":\"Item\",\"options\":{}},\n"
        "{\"kind\":\"column\",\"table\":\"Item\",\"name\":\"ItemID\",\"type\":\"BIGINT\","
        "\"null\":false,\"identity\":false,\"member\":\"k_ETypeUINT64\"},\n"
        "{\"kind\":\"column\",\"table\":\"Item\",\"name\":\"OwnerRef\",\"type\":\"BIGINT\","
        "\"null\":true,\"identity\":false,\"member\":\"k_ETypeUINT32\"},\n"
        "{\"kind\":\"column\",\"table\":\"Item\",\"name\":\"Title\",\"type\":\"NVARCHAR(MAX)\","
        "\"null\":false,\"identity\":false,\"member\":\"k_ETypeNVarChar\",\"declared\":5000},\n"
        "{\"kind\":\"primaryKey\",\"table\":\"Item\",\"name\":\"PK_Item\",\"clustered\":false,"
        "\"fillFactor\":0,\"compression\":\"NONE\",\"columns\":[\"ItemID\"]},\n"
        "{\"kind\":\"index\",\"table\":\"Item\",\"name\":\"ByOwner\",\"unique\":false,"
        "\"clustered\":true,\"fillFactor\":80,\"compression\":\"PAGE\",\"columns\":[\"OwnerRef\","
        "\"ItemID\"],\"included\":[]},\n"
        "{\"kind\":\"index\",\"table\":\"Item\",\"name\":\"ByTitle\",\"unique\":false,"
        "\"clustered\":false,\"fillFactor\":0,\"compression\":\"NONE\",\"columns\":[\"ItemID\"],"
        "\"included\":[\"Title\"]},\n"
        "{\"kind\":\"foreignKey\",\"table\":\"Item\",\"name\":\"FK_Item_Owner\",\"column\":"
        "\"OwnerRef\",\"references\":\"Owner\",\"referencedColumn\":\"OwnerID\",\"onDelete\":"
        "\"SET NULL\",\"onUpdate\":\"NO ACTION\"},\n"
        "{\"kind\":\"fullTextIndex\",\"table\":\"Item\",\"fullTextCatalog\":\"Docs\",\"columns\":"
        "[\"Title\"]},\n";
    // Only a prefix is compared, so the StatsGame table and the code objects between Item and the
    // trigger need not be spelled out.
    EXPECT_EQ(strExpectedStart, strText.substr(0, strExpectedStart.size()));
    const std::string strExpectedEnd =
        "{\"kind\":\"trigger\",\"catalog\":\"Main\",\"name\":\"trgKeep\",\"table\":\"Item\","
        "\"event\":\"AFTER DELETE\",\"text\":\"RETURN -- \\\"quoted\\\"\\t\\\\ tab\"}\n"
        "]\n";
    // Without this guard a shorter text would make size() minus size() wrap around and substr
    // throw std::out_of_range instead of failing cleanly.
    ASSERT_GE(strText.size(), strExpectedEnd.size());
    EXPECT_EQ(strExpectedEnd, strText.substr(strText.size() - strExpectedEnd.size()));
    // The Kills column is found anywhere in the text, which leaves the order of the stats table's
    // other columns unpinned.
    EXPECT_NE(std::string::npos,
              strText.find("\"name\":\"Kills\",\"type\":\"INT\",\"null\":false,\"identity\":false,"
                           "\"member\":\"k_ETypeINT32\",\"stats\":\"Sum Sum Int\"}"));
}

// A round trip must be lossless both ways: the loaded snapshot equals the taken one, and rendering
// it again gives the same bytes.
TEST(SnapshotTest, ReadsBackWhatItWrites)
{
    CSchemaFull schemaFull;
    RegisterShop(schemaFull);
    const SchemaSnapshot taken = TakeSnapshot(schemaFull);
    const std::string strText = RenderSnapshot(taken);
    const SchemaSnapshot loaded = LoadSnapshot(strText);
    EXPECT_TRUE(loaded == taken);
    EXPECT_EQ(strText, RenderSnapshot(loaded));
    // Carriage returns and blank lines around the array are read as well.
    std::string strWindows;
    // Iterating a std::string visits no terminator, so each '\n' becomes "\r\n" and the added
    // newlines give a blank line before "[" and after "]".
    for (const char ch : "\n" + strText + "\n")
    {
        strWindows += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    }
    EXPECT_TRUE(LoadSnapshot(strWindows) == taken);
}

TEST(SnapshotTest, RefusesTextItCannotReadWithItsLine)
{
    const std::string strHead = "[\n{\"snapshot\": 1, \"ftsEnabled\": false},\n";
    const std::string strTable =
        "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"T\", \"options\": {}},\n";
    const std::string strColumn =
        "{\"kind\": \"column\", \"table\": \"T\", \"name\": \"A\", \"type\": \"INT\", "
        "\"null\": false, \"identity\": false, \"member\": \"\"}";
    const std::string strKey = "{\"kind\": \"primaryKey\", \"table\": \"T\", \"name\": \"PK_T\", "
                               "\"clustered\": true, \"fillFactor\": 0, \"compression\": \"NONE\", "
                               "\"columns\": [\"A\"]}";
    // Forty columns, the last named as the 34th in other case: names past the
    // first 32 of a table are checked too.
    std::string strWideTable = strHead + strTable;
    for (int i = 0; i < 40; ++i)
    {
        strWideTable += "{\"kind\": \"column\", \"table\": \"T\", \"name\": \"" +
                        (i == 39 ? std::string("c33") : "C" + std::to_string(i)) +
                        "\", \"type\": \"INT\", \"null\": false, \"identity\": false, "
                        "\"member\": \"\"}" +
                        (i == 39 ? "\n]\n" : ",\n");
    }
    const std::vector<std::pair<std::string, std::string>> vecCases = {
        {"", "line 1: the snapshot is empty"},
        {strWideTable, "line 43: table \"T\": column \"c33\" is used twice"},
        {strHead + strTable + strColumn + ",\n" + strKey +
             ",\n{\"kind\": \"index\", \"table\": \"T\", \"name\": \"pk_t\", \"unique\": "
             "false, \"clustered\": false, \"fillFactor\": 0, \"compression\": \"NONE\", "
             "\"columns\": [\"A\"], \"included\": []}\n]\n",
         "line 6: table \"T\": index \"pk_t\" is used twice"},
        {"{\"snapshot\": 1}\n", "line 1: a snapshot begins with a line that holds only \"[\""},
        {"[\n{\"snapshot\": 1, \"ftsEnabled\": false}\n",
         "line 2: a snapshot ends with a line that holds only \"]\""},
        {"[\n{\"snapshot\": 2, \"ftsEnabled\": false}\n]\n",
         "line 2: snapshot format 2 is not supported (this library reads format 1)"},
        {strHead + strTable + "{\"kind\": \"column\", \"table\": \"T\"\n]\n",
         "line 4: not a JSON object"},
        {strHead + strTable + strColumn + "\n" + strKey + "\n]\n",
         "line 4: the line must end with a comma"},
        {strHead + "{\"kind\": \"view\"}\n]\n", "line 3: unknown kind \"view\""},
        {strHead + strTable + strColumn + ",\n{\"kind\": \"column\", \"table\": \"U\"}\n]\n",
         "line 5: a line of table \"U\" must follow that table's own line"},
        {strHead +
             "{\"kind\": \"table\", \"catalog\": \"Moon\", \"name\": \"T\", \"options\": {}}\n]\n",
         "line 3: unknown catalog \"Moon\""},
        {strHead + "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"T\", \"options\": {}, "
                   "\"x\": 1}\n]\n",
         "line 3: unknown key \"x\""},
        {strHead +
             "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": 5, \"options\": {}}\n]\n",
         "line 3: \"name\" must be a string"},
        {strHead + strTable +
             "{\"kind\": \"column\", \"table\": \"T\", \"name\": \"A\", \"type\": "
             "\"INTEGER\", \"null\": false, \"identity\": false, \"member\": \"\"}\n]\n",
         "line 4: table \"T\": column \"A\" has the unknown SQL type \"INTEGER\""},
        {strHead + strTable + strColumn + ",\n" + strColumn + "\n]\n",
         "line 5: table \"T\": column \"A\" is used twice"},
        {strHead + strTable + strColumn +
             ",\n{\"kind\": \"primaryKey\", \"table\": \"T\", \"name\": "
             "\"PK_T\", \"clustered\": true, \"fillFactor\": 0, "
             "\"compression\": \"NONE\", \"columns\": [\"B\"]}\n]\n",
         "line 5: table \"T\": the primary key names column \"B\", which the table does not have"},
        {strHead + strTable + strColumn + ",\n" + strKey +
             ",\n{\"kind\": \"foreignKey\", \"table\": \"T\", \"name\": \"FK\", \"column\": \"A\", "
             "\"references\": \"T\", \"referencedColumn\": \"A\", \"onDelete\": \"SET NULL\", "
             "\"onUpdate\": \"NO ACTION\"}\n]\n",
         "line 6: table \"T\": foreign key \"FK\" sets column \"A\" to NULL, which that column "
         "cannot hold"},
        {strHead + strTable + strColumn + ",\n" + strKey +
             ",\n{\"kind\": \"procedure\", \"catalog\": \"Main\", \"name\": \"t\", \"text\": "
             "\"\"}\n]\n",
         "line 6: object \"t\" has the name of a table"},
        // Hostile text: nesting no line needs, numbers beyond every type, control
        // characters in names, duplicate keys. Each is refused in this library's
        // own words, at its line, before any of it is kept.
        {strHead + strTable + "{\"kind\": \"column\", \"x\": " + std::string(300000, '[') + "\n]\n",
         "line 4: arrays and objects are nested more than 16 deep"},
        {"[\n{\"snapshot\": 1e400, \"ftsEnabled\": false}\n]\n",
         "line 2: the number that ends at column 18 is too large for any number type"},
        {strHead + strTable + strColumn +
             ",\n{\"kind\": \"primaryKey\", \"table\": \"T\", "
             "\"name\": \"PK_T\", \"clustered\": true, \"fillFactor\": 99999999999999999999, "
             "\"compression\": \"NONE\", \"columns\": [\"A\"]}\n]\n",
         "line 5: \"fillFactor\" must be a whole number from 0 to 100"},
        {strHead + "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"T\\u0000X\", "
                   "\"options\": {}}\n]\n",
         "line 3: \"name\" holds a control character: \"T\\u0000X\""},
        {strHead + "{\"kind\": \"table\", \"kind\": \"table\"}\n]\n",
         "line 3: the key \"kind\" appears twice"},
        {strHead + "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"T\", \"options\": "
                   "{\"a\": [\"b\"]}}\n]\n",
         "line 3: \"options\" must hold strings"},
        {strHead + "[1]\n]\n", "line 3: each line must hold one object"},
        // A build's snapshot (with member types) keeps the registration rules too.
        {strHead + strTable +
             "{\"kind\": \"column\", \"table\": \"T\", \"name\": \"A\", \"type\": \"INT\", "
             "\"null\": false, \"identity\": false, \"member\": \"k_ETypeString\"}\n]\n",
         "line 3: table \"T\": column \"A\" has member type k_ETypeString, which needs an SQL "
         "type with a length, not INT"},
        {strHead +
             "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"T\", \"options\": "
             "{\"reportingInterval\": \"99999999999\"}},\n{\"kind\": \"column\", \"table\": "
             "\"T\", \"name\": \"A\", \"type\": \"INT\", \"null\": false, \"identity\": false, "
             "\"member\": \"k_ETypeINT32\"}\n]\n",
         "line 3: table \"T\": the option \"reportingInterval\" must be a whole number, not "
         "\"99999999999\""},
        {strHead + strTable +
             "{\"kind\": \"column\", \"table\": \"T\", \"name\": \"A\", \"type\": "
             "\"VARCHAR(MAX)\", "
             "\"null\": false, \"identity\": false, \"member\": \"k_ETypeVarChar\"},\n" +
             strKey + "\n]\n",
         "line 3: table \"T\": "},
    };
    // LoadSnapshot must throw SnapshotError; if it returns, the test fails with the text, and only
    // the expected prefix of the message is compared, so messages may say more.
    for (const auto& testCase : vecCases)
    {
        try
        {
            LoadSnapshot(testCase.first);
            ADD_FAILURE() << "accepted:\n" << testCase.first;
        }
        catch (const SnapshotError& error)
        {
            const std::string strWhat = error.what();
            // The 1e400 case shows how columns count: in {"snapshot": 1e400 the brace is column 1
            // and the number's last digit is column 18.
            EXPECT_EQ(testCase.second, strWhat.substr(0, testCase.second.size())) << testCase.first;
        }
    }
}

// A snapshot long enough to be read in four parts at once reads as one read in
// turn: the same objects, and the fault that comes first in the text reported.
TEST(SnapshotTest, LongSnapshotReadsAsInTurn)
{
    SchemaSnapshot snapshot;
    for (int iTable = 0; iTable < 5000; ++iTable)
    {
        SnapshotTable table;
        table.eCatalog = k_ESchemaCatalogMain;
        table.strName = "T" + std::to_string(iTable);
        for (int iColumn = 0; iColumn < 8; ++iColumn)
        {
            SnapshotColumn column;
            column.strName = "C" + std::to_string(iColumn);
            column.strSqlType = "INT";
            table.vecColumns.push_back(column);
        }
        snapshot.vecTables.push_back(table);
    }
    // The procedure follows every table, putting a code object on the last line before "]".
    snapshot.vecCode.push_back(
        {k_ESqlObjectProcedure, k_ESchemaCatalogMain, "spLast", "", "", "RETURN\n", 0});
    const std::string strText = RenderSnapshot(snapshot);
    EXPECT_TRUE(LoadSnapshot(strText) == snapshot);

    // Line n of the text (1-based) with its first "from" replaced by "to".
    auto edited = [&strText](std::vector<std::tuple<int, std::string, std::string>> vecEdits)
    {
        // The text ends with '\n', so splitting on it leaves no empty last piece, and adding "\n"
        // after each line rebuilds unedited lines byte for byte.
        std::vector<std::string> vecLines;
        std::size_t iStart = 0;
        for (std::size_t iEnd; (iEnd = strText.find('\n', iStart)) != std::string::npos;
             iStart = iEnd + 1)
        {
            vecLines.push_back(strText.substr(iStart, iEnd - iStart));
        }
        for (const auto& [nLine, strFrom, strTo] : vecEdits)
        {
            std::string& strLine = vecLines[static_cast<std::size_t>(nLine) - 1];
            // strFrom must occur in the line; if find returns npos, replace throws
            // std::out_of_range.
            strLine.replace(strLine.find(strFrom), strFrom.size(), strTo);
        }
        std::string strEdited;
        for (const std::string& strLine : vecLines)
        {
            strEdited += strLine + "\n";
        }
        return strEdited;
    };
    // Lines 3 to 11 are table T0's, 12 to 20 T1's, ... (9 a table).
    const int nEarly = 3 + 9 * 10 + 1;   // a column of T10
    const int nLate = 3 + 9 * 2900 + 1;  // a column of T2900
    const int nLateTable = 3 + 9 * 2901; // the line of T2901
    const int nLast = 3 + 9 * 4900 + 1;  // a column of T4900, in the last part
    std::vector<std::tuple<int, std::string, std::string>> renamedLateTable;
    // All nine lines of T2901 are renamed, the table line and each column's "table" key, so the
    // only fault left is the duplicate table name, reported at the table line.
    for (int nLine = nLateTable; nLine <= nLateTable + 8; ++nLine)
    {
        renamedLateTable.emplace_back(nLine, "T2901", "T10");
    }
    // The first case has one fault late in the text; the next two each have two faults, and the
    // one nearer the start must be reported whichever part of the text holds it.
    const std::vector<std::pair<std::string, std::string>> vecCases = {
        {edited({{nLate, "INT", "INTEGER"}}),
         "line " + std::to_string(nLate) +
             ": table \"T2900\": column \"C0\" has the unknown SQL "
             "type \"INTEGER\""},
        {edited({{nEarly, "\"null\"", "\"nul\""}, {nLate, "\"null\"", "\"nul\""}}),
         "line " + std::to_string(nEarly) + ": \"null\" is missing"},
        {edited({{nLate, "\"null\"", "\"nul\""}, {nLast, "\"null\"", "\"nul\""}}),
         "line " + std::to_string(nLate) + ": \"null\" is missing"},
        {edited(renamedLateTable),
         "line " + std::to_string(nLateTable) + ": table \"T10\" is used twice"},
    };
    for (const auto& testCase : vecCases)
    {
        try
        {
            LoadSnapshot(testCase.first);
            ADD_FAILURE() << "accepted: " << testCase.second;
        }
        catch (const SnapshotError& error)
        {
            // Unlike the previous test, the whole message is compared here, line number included.
            EXPECT_EQ(testCase.second, error.what());
        }
    }
}

TEST(SnapshotTest, RefusesTextThatIsNotUtf8)
{
    CSchemaFull schemaFull;
    // The escape \xe9 puts a lone byte above 0x7F at the end of the text, which is not valid
    // UTF-8.
    schemaFull.AddProcedure(k_ESchemaCatalogMain, "spLatin", "PRINT 'caf\xe9'");
    schemaFull.FinishInit();
    // Rendering rejects the text with SchemaError rather than SnapshotError, so no snapshot text
    // is produced from it.
    EXPECT_THROW(RenderSnapshot(schemaFull), SchemaError);
}

} // namespace
