/*
 * Tests the table directives by calling the handlers directly on a QuietContext and reading its
 * members, and once through CompileSchema, which compiles a whole schema text and collects its
 * messages. The START_SCHEMA cases check the kind, namespace prefix and precompiled header left
 * after one or more calls. The START_TABLE cases first fill the context with state from an earlier
 * table, to show that it is reset, and then compare the generated statements line by line. The
 * error cases check which message wins when several checks would fail, and that a rejected
 * START_TABLE leaves the open table as it was.
 */
#include "driver/compile_context.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using twtest::CompileSchema;
using twtest::k_strMissingOutputs;
using twtest::Lines;
using twtest::QuietContext;

namespace
{

TEST(TableDirectives, StartSchemaChoosesKindPrefixAndPrecompiledHeader)
{
    // The kind, prefix and header expected once every call of the case has run.
    struct Expected
    {
        int eKind;
        const char* pszPrefix;
        const char* pszPchHeader;
    };
    const struct
    {
        const char* pszCase;
        std::vector<ParamList> vecCalls; // an empty list stands for no parameter list
        Expected expected;
    } rgCases[] = {
        {"no list", {{}}, {k_ESchemaKindBoreal, "", "stdafx.h"}},
        {"QV", {{"QV"}}, {k_ESchemaKindQV, "VEDOV::", "stdafx.h"}},
        {"QV with header", {{"QV", "pch.h"}}, {k_ESchemaKindQV, "VEDOV::", "pch.h"}},
        {"lower-case qv", {{"qv"}}, {k_ESchemaKindBoreal, "", "stdafx.h"}},
        {"unknown word with header", {{"Other", "pch.h"}}, {k_ESchemaKindBoreal, "", "pch.h"}},
        {"further parameters ignored", {{"QV", "a.h", "b.h"}}, {k_ESchemaKindQV, "VEDOV::", "a.h"}},
        {"back to Boreal keeps prefix",
         {{"QV"}, {"Boreal"}},
         {k_ESchemaKindBoreal, "VEDOV::", "stdafx.h"}},
    };
    // Each case gets a fresh context, so the "no list" case shows the defaults: kind Boreal, an
    // empty prefix and "stdafx.h".
    for (const auto& testCase : rgCases)
    {
        QuietContext context;
        // An empty ParamList is passed as a null pointer, which exercises the handler's null
        // branch.
        for (const ParamList& params : testCase.vecCalls)
            EXPECT_TRUE(context.HandleStartSchema(params.empty() ? nullptr : &params));
        EXPECT_EQ(testCase.expected.eKind, context.m_eSchemaKind) << testCase.pszCase;
        EXPECT_EQ(testCase.expected.pszPrefix, context.m_strNamespacePrefix) << testCase.pszCase;
        EXPECT_EQ(testCase.expected.pszPchHeader, context.m_strPchHeader) << testCase.pszCase;
    }
}

TEST(TableDirectives, StartTableOpensAnEmptyTableAndWritesItsFirstStatements)
{
    // bQV decides whether START_SCHEMA(QV) runs first. vecStatements holds the four statements
    // expected in m_tableInitLines.
    const struct
    {
        bool bQV;
        std::vector<std::string> vecStatements;
    } rgCases[] = {
        {false,
         {"// declared at line number 12 in schema file",
          "pSchema = schemaFull.AddNewTableRecordInfo( CSchAccount::k_iTable, "
          "k_ESchemaCatalogKTR, \"Account\" );",
          "pSchema->EnsureFieldCount( CSchAccount::k_iFieldMax );",
          "pSchema->SetReportingInterval( 0 );"}},
        {true,
         {"// declared at line number 12 in schema file",
          "pSchema = schemaFull.AddNewSchema( CSchAccount::k_iTable, "
          "VEDOV::k_ESchemaCatalogKTR, \"Account\" );",
          "pSchema->EnsureFieldCount( CSchAccount::k_iFieldMax );",
          "pSchema->SetReportingInterval( 0 );"}},
    };
    for (const auto& testCase : rgCases)
    {
        QuietContext context;
        if (testCase.bQV)
        {
            const ParamList kind = {"QV"};
            ASSERT_TRUE(context.HandleStartSchema(&kind));
        }
        // Whatever the previous table left behind is dropped.
        context.m_rgchTableName = "Previous";
        context.m_vecColumns.resize(2);
        context.m_vecTableStatics.push_back("int m_nPrimaryKeyID");
        context.m_tableInitLines.Add("stale statement");
        // Setting this to true would suppress SetReportingInterval, so finding that statement in
        // both expectations shows HandleStartTable clears the flag first.
        context.m_bStatsTable = true;
        context.m_bHasVarFields = context.m_bHasClusteredIndex = true;
        context.m_bPartitionIntervalSet = context.m_bWipePolicySet = true;
        context.m_strComment = "// accounts\n";
        // Shows up as the 12 in the first generated statement.
        context.m_nLine = 12;

        const ParamList params = {"k_ESchemaCatalogKTR", "Account", "TABLE_PROP_TEST"};
        ASSERT_TRUE(context.HandleStartTable(&params));
        // The stale statement is gone, and only the four new statements remain.
        EXPECT_EQ(testCase.vecStatements, context.m_tableInitLines.Lines());
        EXPECT_EQ("Account", context.m_rgchTableName);
        // The pending schema comment is copied into the table comment.
        EXPECT_EQ("// accounts\n", context.m_strTableComment);
        EXPECT_TRUE(context.m_vecColumns.empty());
        EXPECT_TRUE(context.m_vecTableStatics.empty());
        EXPECT_FALSE(context.m_bStatsTable);
        EXPECT_FALSE(context.m_bHasVarFields || context.m_bHasClusteredIndex ||
                     context.m_bPartitionIntervalSet || context.m_bWipePolicySet);
    }
}

// A statistics table gets three statements instead of four. BeginTable appends after "earlier",
// because only HandleStartTable clears the list.
TEST(TableDirectives, BeginTableOfAStatisticsTableSkipsTheReportingInterval)
{
    QuietContext context;
    context.m_bStatsTable = true;
    StatementList statements;
    statements.Add("earlier");
    // BeginTable does not check for underscores, so "Stats_60" is accepted here.
    ASSERT_TRUE(context.BeginTable(statements, "k_ESchemaCatalogMain", "Stats_60"));
    EXPECT_EQ((std::vector<std::string>{
                  "earlier", "// declared at line number 1 in schema file",
                  "pSchema = schemaFull.AddNewTableRecordInfo( CSchStats_60::k_iTable, "
                  "k_ESchemaCatalogMain, \"Stats_60\" );",
                  "pSchema->EnsureFieldCount( CSchStats_60::k_iFieldMax );"}),
              statements.Lines());
}

TEST(TableDirectives, BeginTableKeepsLongNamesWhole)
{
    QuietContext context;
    // A 300-character name must survive whole, both in m_rgchTableName and in the third statement.
    const std::string strName(300, 'T');
    StatementList statements;
    ASSERT_TRUE(context.BeginTable(statements, "k_ESchemaCatalogMain", strName));
    EXPECT_EQ(strName, context.m_rgchTableName);
    EXPECT_EQ("pSchema->EnsureFieldCount( CSch" + strName + "::k_iFieldMax );", statements.At(2));
}

// Each case has several faults, and the message shows which check ran first. Each report is
// prefixed with "schema.sch(N): ", where N is the directive's line. In "property before phase",
// the invalid TABLE_PROP after a statistics table yields TW0010, not TW0011.
TEST(TableDirectives, StartTableChecksCatalogNamePropertyAndPhaseInThisOrder)
{
    const struct
    {
        const char* pszCase;
        std::string strSchema;
        std::string strMessage;
    } rgCases[] = {
        {"catalog case matters",
         Lines({"START_TABLE(k_ESchemaCatalogmain, Bad_Name, TABLE_PROP_WRONG)"}),
         "schema.sch(1): error TW0059: table name \"Bad_Name\" has invalid schema catalog "
         "\"k_ESchemaCatalogmain\"\n"},
        {"underscore before property",
         Lines({"START_TABLE(k_ESchemaCatalogDLX, Bad_Name, TABLE_PROP_WRONG)"}),
         "schema.sch(1): error TW0012: table name \"Bad_Name\" invalid; must not contain an "
         "underscore\n"},
        {"property case matters",
         Lines({"", "START_TABLE(k_ESchemaCatalogMain, Account, table_prop_normal)"}),
         "schema.sch(2): error TW0010: START_TABLE for \"Account\" expected to have "
         "TABLE_PROP_NORMAL or TABLE_PROP_TEST at parameter 3\n"},
        {"property before phase",
         Lines({"START_TABLE_STATS(StatsMatch)",
                "START_TABLE(k_ESchemaCatalogMain, Account, TABLE_PROP)"}),
         "schema.sch(2): error TW0010: START_TABLE for \"Account\" expected to have "
         "TABLE_PROP_NORMAL or TABLE_PROP_TEST at parameter 3\n"},
        {"regular after statistics",
         Lines({"START_TABLE_STATS(StatsMatch)",
                "START_TABLE(k_ESchemaCatalogMain, Account, TABLE_PROP_NORMAL)"}),
         "schema.sch(2): error TW0011: regular table encountered after schema table\n"},
    };
    for (const auto& testCase : rgCases)
    {
        const twtest::CompileResult result = CompileSchema(testCase.strSchema);
        EXPECT_FALSE(result.bOk) << testCase.pszCase;
        // Every case expects k_strMissingOutputs before the directive's own message.
        EXPECT_EQ(k_strMissingOutputs + testCase.strMessage, result.strMessages)
            << testCase.pszCase;
    }
}

TEST(TableDirectives, FailedStartTableLeavesTheCurrentTableAlone)
{
    QuietContext context;
    const ParamList good = {"k_ESchemaCatalogMain", "Account", "TABLE_PROP_NORMAL"};
    const ParamList bad = {"k_ESchemaCatalogMain", "Other", "TABLE_PROP_NONE"};
    ASSERT_TRUE(context.HandleStartTable(&good));
    context.m_vecColumns.resize(1);
    // The bad list has an invalid property, so it is rejected before any reset.
    EXPECT_FALSE(context.HandleStartTable(&bad));
    EXPECT_EQ("Account", context.m_rgchTableName);
    EXPECT_EQ(1u, context.m_vecColumns.size());
    // The four statements written for Account remain.
    EXPECT_EQ(4u, context.m_tableInitLines.Count());
}

} // namespace
