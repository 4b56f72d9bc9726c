// Every refusal of the key, index, option and full-text directives, compiled from
// schema text: the exact message, with the file and the line of the directive.
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace twtest;

namespace
{

// Removes k_strMissingOutputs only when the messages start with it; otherwise they come back
// whole, so a mismatch then shows every message.
std::string WithoutMissingOutputWarnings(const std::string& strMessages)
{
    const std::string strWarnings = k_strMissingOutputs;
    return strMessages.compare(0, strWarnings.size(), strWarnings) == 0
               ? strMessages.substr(strWarnings.size())
               : strMessages;
}

// Every case begins with the table Account: field AccountID, and field Name whose
// column is UserName. The last line of each case is refused.
const std::vector<std::string> k_vecAccountTable = {
    "START_TABLE(k_ESchemaCatalogMain, Account, TABLE_PROP_NORMAL)",
    "INT_FIELD(AccountID, AccountID, uint32)",
    "VAR_CHAR_FIELD(Name, UserName, 64)",
};

// One refused schema: lines added after the Account table, and the message expected for the last
// of them.
struct MessageCase
{
    // Several lines when the refusal depends on an earlier directive, such as a second clustered
    // index, a second wipe policy or a table opened before.
    std::vector<std::string> vecLines;
    const char* pszMessage; // after "schema.sch(<line>): "
};

// Each case compiles a schema of its own, so no table state of one case reaches another.
TEST(KeyMessages, RefusedDirectiveNamesTheProblemAtItsLine)
{
    // Directives that name fields take Name, even as "name", but refuse its column UserName, while
    // foreign keys take column names. Enumeration words are refused when their case differs or a
    // qualifier is added, as in "k_EForeignKeyActioncascade" and "VEDOV::". The TW0051 case shows
    // "pk, row" accepted as words, failing only because Account has no primary key. The TW0050
    // case shows that an index of Account is not found for Other. The last two cases show that
    // numbers are refused outside their ranges at both ends, and that an app ID must be a plain
    // number.
    const MessageCase rgCases[] = {
        {{"INDEX_FIELD(ByName, UserName)"},
         "error TW0031: column name \"UserName\" not found in table \"Account\" for index "
         "\"ByName\"\n"},
        {{"INDEX_FIELDS(ByBoth, name, Missing, Gone)"},
         "error TW0033: column name \"Missing\" not found in table \"Account\" for index "
         "\"ByBoth\"\n"},
        {{"CLUSTERED_INDEX_FIELDS(1, ByBoth, Gone, Name)"},
         "error TW0035: column name \"Gone\" not found in table \"Account\" for index "
         "\"ByBoth\"\n"},
        {{"PRIMARY_KEY_CLUSTERED(1, AccountID)", "CLUSTERED_INDEX_FIELD(2, ByName, Name)"},
         "error TW0036: table \"Account\" already has a clustered index; there can be only one\n"},
        {{"UNIQUE_FIELD(OneName, UserName)"},
         "error TW0037: column name \"UserName\" not found in table \"Account\" for unique index "
         "\"OneName\"\n"},
        {{"UNIQUE_FIELDS(OneBoth, AccountID, Nope)"},
         "error TW0038: column name \"Nope\" not found in table \"Account\" for unique index "
         "\"OneBoth\"\n"},
        {{"PRIMARY_KEY_CLUSTERED(1, Nope)"},
         "error TW0039: column name \"Nope\" not found in table \"Account\" for primary key\n"},
        {{"PRIMARY_KEYS_CLUSTERED(1, AccountID, Nope)"},
         "error TW0040: column name \"Nope\" not found in table \"Account\" for primary key\n"},
        {{"PRIMARY_KEYS(Nope, AccountID)"},
         "error TW0042: column name \"Nope\" not found in table \"Account\" for primary key\n"},
        {{"CLUSTERED_INDEX_FIELDS(1, ByName, Name)", "PRIMARY_KEYS_CLUSTERED(2, AccountID, Name)"},
         "error TW0043: table \"Account\" already has a clustered index; there can be only one\n"},
        {{"AUTOINCREMENT_FIELD(UserName)"},
         "error TW0044: column name \"UserName\" not found in table \"Account\" for "
         "AutoIncrementField\n"},
        {{"WIPE_TABLE_BETWEEN_TESTS(k_EWipePolicyPreserveAlways)",
          "WIPE_TABLE_BETWEEN_TESTS(k_EWipePolicyPreserveAlways)"},
         "error TW0045: table \"Account\" already had a WIPE_TABLE_BETWEEN_TESTS directive\n"},
        // The compression word is checked before the index is looked up.
        {{"COMPRESS_INDEX(NoSuchIndex, ZIP)"},
         "error TW0049: compression type \"ZIP\" on index \"NoSuchIndex\" of table \"Account\" "
         "unknown. Use \"ROW\" or \"PAGE\".\n"},
        {{"PRIMARY_KEY_CLUSTERED(1, AccountID)", "INDEX_FIELD(ByName, Name)", "END_TABLE",
          "START_TABLE(k_ESchemaCatalogMain, Other, TABLE_PROP_NORMAL)",
          "INT_FIELD(OtherID, OtherID, uint32)", "COMPRESS_INDEX(ByName, PAGE)"},
         "error TW0050: index \"ByName\" to be compressed on table \"Other\" was not found.\n"},
        {{"INDEX_FIELD(ByName, Name)", "COMPRESS_INDEX(pk, row)"},
         "error TW0051: primary key index to be compressed on table \"Account\" was not "
         "found.\n"},
        // Parameter 2 is looked up by column name, not by field name.
        {{"FOREIGN_KEY_CONSTRAINT(FK_Owner, Name, Users, UserID, k_EForeignKeyActionCascade, x)"},
         "error TW0056: column name \"Name\" not found in table \"Account\" for foreign key\n"},
        {{"FOREIGN_KEY_CONSTRAINT(FK_Owner, UserName, Users, UserID, "
          "k_EForeignKeyActioncascade, x)"},
         "error TW0057: FK Action \"k_EForeignKeyActioncascade\" invalid\n"},
        {{"WIPE_TABLE_BETWEEN_TESTS(VEDOV::k_EWipePolicyWipeForAllTests)"},
         "error TW0058: Wipe policy \"VEDOV::k_EWipePolicyWipeForAllTests\" invalid\n"},
        {{"OWNING_APPLICATION(-5)"},
         "error TW0063: OWNING_APP directive requires a valid numeric app ID as a parameter\n"},
        {{"OWNING_APPLICATION(app440)"},
         "error TW0063: OWNING_APP directive requires a valid numeric app ID as a parameter\n"},
        {{"TIME_PARTITION_COLUMN(UserName)"},
         "error TW0064: column name \"UserName\" not found in table \"Account\" for time "
         "partition marking\n"},
        {{"PARTITION_INTERVAL(k_EPartitionIntervaldaily)"},
         "error TW0065: partition interval \"k_EPartitionIntervaldaily\" invalid\n"},
        {{"PARTITION_VIEW(Daily, 7, inclusive)"},
         "error TW0066: partition view type \"inclusive\" on table \"Account\" is invalid\n"},
        {{"PARTITION_VIEW(Daily, 366, INCLUSIVE)"},
         "error TW0067: partition view on \"Account\" must have between 1 and 365 members; "
         "\"366\" invalid\n"},
        {{"PARTITION_VIEW(Daily, 0, EXCLUSIVE)"},
         "error TW0067: partition view on \"Account\" must have between 1 and 365 members; "
         "\"0\" invalid\n"},
        {{"PARTITION_INTERVAL(k_EPartitionIntervalDaily)", "PARTITION_KEEP(1001)"},
         "error TW0068: partition keep duration on table \"Account\" must be betwen 1 and 1000 "
         "members; \"1001\" invalid\n"},
        // The range is tested before the interval.
        {{"PARTITION_KEEP(0)"},
         "error TW0068: partition keep duration on table \"Account\" must be betwen 1 and 1000 "
         "members; \"0\" invalid\n"},
        {{"PARTITION_KEEP(30)"},
         "error TW0069: can't have PARTITION_KEEP on table \"Account\", it has no partitioning "
         "interval\n"},
        {{"FTS_CATALOG(k_ESchemaCatalogfts, Search, true)"},
         "error TW0062: FTS Catalog definition has invalid schema catalog "
         "\"k_ESchemaCatalogfts\"\n"},
        {{"FTS_CATALOG(VEDOV::k_ESchemaCatalogMain, Search, true)"},
         "error TW0062: FTS Catalog definition has invalid schema catalog "
         "\"VEDOV::k_ESchemaCatalogMain\"\n"},
        {{"START_TABLE_STATS(Usage)", "LEGACY_GAME_KEY_TABLE(Keys)"},
         "error TW0041: regular table encountered after schema table\n"},
    };
    // Every case rebuilds its schema from the three Account lines followed by its own lines, each
    // ended by a newline.
    for (const MessageCase& testCase : rgCases)
    {
        std::string strSchema;
        for (const std::string& strLine : k_vecAccountTable)
            strSchema += strLine + "\n";
        for (const std::string& strLine : testCase.vecLines)
            strSchema += strLine + "\n";
        // The refused directive is the last line, so its 1-based number is the total count: a
        // one-line case gives 3 + 1 = 4, so the message must start "schema.sch(4): ".
        const int nLine = static_cast<int>(k_vecAccountTable.size() + testCase.vecLines.size());

        const CompileResult result = CompileSchema(strSchema);
        // The expected message is printed when a case compiles, which tells the cases apart.
        EXPECT_FALSE(result.bOk) << testCase.pszMessage;
        // Whole-text equality also shows that the refusal is the only message left once the
        // missing-output warnings are removed.
        EXPECT_EQ("schema.sch(" + std::to_string(nLine) + "): " + testCase.pszMessage,
                  WithoutMissingOutputWarnings(result.strMessages));
    }
}

// The legacy key table opens like any table: whatever stray directives appended
// between tables does not reach its registration, and its name is not tested.
TEST(KeyMessages, LegacyKeyTableStartsFromAnEmptyTable)
{
    // TABLE_PROPERTY comes after END_TABLE, outside every table, and the schema still compiles.
    const CompileResult result = CompileSchema(Lines({
        "START_TABLE(k_ESchemaCatalogMain, Account, TABLE_PROP_NORMAL)",
        "INT_FIELD(AccountID, AccountID, uint32)",
        "PRIMARY_KEY_CLUSTERED(1, AccountID)",
        "END_TABLE",
        "TABLE_PROPERTY(Stray, x)",
        "LEGACY_GAME_KEY_TABLE(Game_Keys)",
    }));
    ASSERT_TRUE(result.bOk) << result.strMessages;
    EXPECT_EQ("", WithoutMissingOutputWarnings(result.strMessages));
    // Stray must appear nowhere in the generated source, so the legacy table has not taken it up.
    EXPECT_EQ(std::string::npos, result.strSource.find("Stray"));
    EXPECT_NE(std::string::npos,
              result.strSource.find("\t// declared at line number 6 in schema file\n"
                                    "\tpSchema = schemaFull.AddNewTableRecordInfo( "
                                    "CSchGame_Keys::k_iTable, k_ESchemaCatalogMain, "
                                    "\"Game_Keys\" );\n"));
}

} // namespace
