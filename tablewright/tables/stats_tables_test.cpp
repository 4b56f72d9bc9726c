/*
 * Compiles statistics schemas end to end and checks the messages, or counts how often a text
 * occurs in the generated header and source. This covers misplaced fields, type enumerators, how
 * far column comments reach, and the copies made only for the mirrored table name.
 */
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <string>

using twtest::CompileSchema;
using twtest::k_strMissingOutputs;
using twtest::Lines;

namespace
{

// Counts non-overlapping matches: each search resumes after the previous match, so "aa" occurs
// twice in "aaaa".
size_t CountOf(const std::string& strText, const std::string& strPart)
{
    size_t cFound = 0;
    for (size_t i = strText.find(strPart); i != std::string::npos;
         i = strText.find(strPart, i + strPart.size()))
        ++cFound;
    return cFound;
}

const std::string k_strOpenStats = "START_TABLE_STATS(StatsMatch)";

// The table named in TW0014 is the current one, and it is empty before any table. TW0029 carries
// no source location and prints the offending column's kind number. The built-in and STAT_FIELD
// columns pass, and the first non-stats column stops the struct.
TEST(StatsTables, ReportsMisplacedFieldsUnknownTypesAndForeignColumns)
{
    const struct
    {
        const char* pszCase;
        std::string strSchema;
        bool bOk;
        std::string strMessages;
    } rgCases[] = {
        {"stat field in a regular table",
         Lines({"START_TABLE(k_ESchemaCatalogMain, Plain, TABLE_PROP_NORMAL)",
                "STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)"}),
         false,
         "schema.sch(2): error TW0014: Found STAT_FIELD in regular schema table \"Plain\"\n"},
        {"stat field before any table",
         Lines({"STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)"}), false,
         "schema.sch(1): error TW0014: Found STAT_FIELD in regular schema table \"\"\n"},
        {"unknown member type",
         Lines({k_strOpenStats, "STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)",
                "STAT_FIELD(Score, widget_t, k_EAggrSum, k_EAccumSum, k_EParseInt)"}),
         false,
         "schema.sch(3): error TW0015: column name \"Score\" has unrecognized data type "
         "\"widget_t\"\n"},
        {"int member type",
         Lines({k_strOpenStats, "STAT_FIELD(Kills, int, k_EAggrSum, k_EAccumSum, k_EParseInt)",
                "END_TABLE"}),
         true,
         "schema.sch(2): warning TW0016: type \"int\" assumed to be int32 for column name "
         "\"Kills\"\n"},
        {"scalar column in a statistics table",
         Lines({k_strOpenStats, "INT_FIELD(Level, Level, uint32)", "END_TABLE"}), false,
         "Tablewright: error TW0029: Internal error: not k_ETypeStats in column list for stats "
         "table. 1 instead\n"},
        {"variable-length column in a statistics table",
         Lines({k_strOpenStats, "STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)",
                "VAR_CHAR_FIELD(Map, Map, 64)", "END_TABLE"}),
         false,
         "Tablewright: error TW0029: Internal error: not k_ETypeStats in column list for stats "
         "table. 3 instead\n"},
    };
    for (const auto& testCase : rgCases)
    {
        const twtest::CompileResult result = CompileSchema(testCase.strSchema);
        EXPECT_EQ(testCase.bOk, result.bOk) << testCase.pszCase;
        EXPECT_EQ(k_strMissingOutputs + testCase.strMessages, result.strMessages)
            << testCase.pszCase;
    }
}

// A type matching SysID_t in any letter case is registered as k_ETypeBinary, while sizeof keeps
// the spelling as written. The other types map to their enumerators.
TEST(StatsTables, RegistersEachStatFieldWithItsTypeEnumerator)
{
    const struct
    {
        const char* pszSchemaStart;
        const char* pszType;
        const char* pszStatement;
    } rgCases[] = {
        {"", "uint32",
         "\tpSchema->AddFieldStat( \"Score\", k_ETypeUINT32, sizeof( uint32 ), k_EAggrSum, "
         "k_EAccumSum, k_EParseInt );\n"},
        {"", "FLOAT",
         "\tpSchema->AddFieldStat( \"Score\", k_ETypeFloat, sizeof( FLOAT ), k_EAggrSum, "
         "k_EAccumSum, k_EParseInt );\n"},
        {"", "sysid_T",
         "\tpSchema->AddFieldStat( \"Score\", k_ETypeBinary, sizeof( sysid_T ), k_EAggrSum, "
         "k_EAccumSum, k_EParseInt );\n"},
        {"", "EOutcome",
         "\tpSchema->AddFieldStat( \"Score\", k_ETypeINT32, sizeof( EOutcome ), k_EAggrSum, "
         "k_EAccumSum, k_EParseInt );\n"},
        {"START_SCHEMA(QV)", "uint64",
         "\tpSchema->AddFieldStat( \"Score\", k_ETypeUINT64, sizeof( uint64 ), k_EAggrSum, "
         "k_EAccumSum, k_EParseInt );\n"},
    };
    for (const auto& testCase : rgCases)
    {
        const std::string strField = std::string("STAT_FIELD(Score, ") + testCase.pszType +
                                     ", k_EAggrSum, k_EAccumSum, k_EParseInt)";
        const twtest::CompileResult result =
            CompileSchema(Lines({testCase.pszSchemaStart, k_strOpenStats, strField, "END_TABLE"}));
        // Each expected statement is indented by a tab in the source.
        ASSERT_TRUE(result.bOk) << testCase.pszType << "\n" << result.strMessages;
        // Once for the base table and once for each of the three interval tables.
        EXPECT_EQ(4u, CountOf(result.strSource, testCase.pszStatement)) << testCase.pszType;
    }
}

TEST(StatsTables, CommentAfterStatFieldFollowsTheColumnEverywhere)
{
    const twtest::CompileResult result = CompileSchema(
        Lines({k_strOpenStats, "STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)",
               "// kills in the match", "END_TABLE"}));
    ASSERT_TRUE(result.bOk) << result.strMessages;
    // The base class, the struct and the three interval classes.
    EXPECT_EQ(5u, CountOf(result.strHeader, "\tuint32 m_Kills;\t// kills in the match\n"));
}

// The mirrored name is compared case-sensitively. StatsAMGame gives 10 structs and 40 classes,
// four per copy. Its base-table count is 1 from START_TABLE_STATS, plus 9 in the base pass and 9
// more in the struct pass, totalling 19.
TEST(StatsTables, OnlyTheExactMirroredNameIsCopied)
{
    const struct
    {
        const char* pszName;
        size_t cStructs;
        const char* pszBaseStatsTables;
    } rgCases[] = {
        {"StatsAMGame", 10, "const int NUM_BASE_STATS_TABLES = 19;\n"},
        {"statsamgame", 1, "const int NUM_BASE_STATS_TABLES = 1;\n"},
    };
    for (const auto& testCase : rgCases)
    {
        const twtest::CompileResult result = CompileSchema(Lines(
            {std::string("START_TABLE_STATS(") + testCase.pszName + ")",
             "STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)", "END_TABLE"}));
        ASSERT_TRUE(result.bOk) << testCase.pszName << "\n" << result.strMessages;
        EXPECT_EQ(testCase.cStructs, CountOf(result.strHeader, "struct ")) << testCase.pszName;
        EXPECT_EQ(testCase.cStructs * 4, CountOf(result.strHeader, "class CSch"))
            << testCase.pszName;
        EXPECT_NE(std::string::npos, result.strHeader.find(testCase.pszBaseStatsTables))
            << testCase.pszName;
    }
}

} // namespace
