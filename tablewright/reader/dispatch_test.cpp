// Looking directives up, checking their parameter counts and running them.
#include "reader/directive_table.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace twtest;

namespace
{

// Walks to the terminator, checking that each name is unique and that LookupDirective returns that
// very row. It expects 56 names and a null name on the terminator. Lookups are exact, so a
// trailing blank or a lowercase spelling finds nothing.
TEST(DirectiveTable, HasFiftySixDistinctRowsAndATerminator)
{
    std::set<std::string> setNames;
    const DirectiveDef* pDef = k_rgDirectives;
    for (; pDef->pfnHandler; ++pDef)
    {
        EXPECT_TRUE(setNames.insert(pDef->pszName).second) << pDef->pszName;
        EXPECT_EQ(pDef, LookupDirective(pDef->pszName));
    }
    EXPECT_EQ(56u, setNames.size());
    EXPECT_EQ(nullptr, pDef->pszName);
    EXPECT_EQ(nullptr, LookupDirective("START_TABLE "));
    EXPECT_EQ(nullptr, LookupDirective("start_table"));
}

// Ties bBeginsTextBlock to the BEGIN_ prefix in both directions: every BEGIN_ row opens a block,
// and no other row does.
TEST(DirectiveTable, TextBlockRowsAreExactlyTheBeginDirectives)
{
    for (const DirectiveDef* pDef = k_rgDirectives; pDef->pfnHandler; ++pDef)
    {
        const std::string strName = pDef->pszName;
        EXPECT_EQ(strName.rfind("BEGIN_", 0) == 0, pDef->bBeginsTextBlock != 0) << strName;
    }
}

TEST(Dispatch, ParameterCountMessages)
{
    const struct
    {
        std::string strSchema;
        std::string strMessage;
    } rgCases[] = {
        {"PRIMARY_KEYS(a)\n",
         "schema.sch(1): error TW0008: \"PRIMARY_KEYS\" takes at least 2 parameters; 1 parameters "
         "found\n"},
        {"\nSTART_TABLE(a,b,c,d)\n",
         "schema.sch(2): error TW0008: \"START_TABLE\" takes 3 parameters; 4 parameters found\n"},
        {"START_TABLE(a,b,\n    c\n    )\n",
         "schema.sch(3): error TW0008: \"START_TABLE\" takes 3 parameters; 4 parameters found\n"},
        {"PRIMARY_KEYS\n",
         "schema.sch(1): error TW0009: \"PRIMARY_KEYS\" takes 2 parameters; 0 parameters found\n"},
        {"START_TABLE\n",
         "schema.sch(1): error TW0009: \"START_TABLE\" takes 3 parameters; 0 parameters found\n"},
        {"START_SCHEMA()\n",
         "schema.sch(1): error TW0008: \"START_SCHEMA\" takes at least 1 parameters; 0 parameters "
         "found\n"},
        {"END_TABLE(a)\n",
         "schema.sch(1): error TW0008: \"END_TABLE\" takes 0 parameters; 1 parameters found\n"},
    };
    for (const auto& testCase : rgCases)
    {
        const CompileResult result = CompileSchema(testCase.strSchema);
        EXPECT_FALSE(result.bOk) << testCase.strSchema;
        EXPECT_EQ(k_strMissingOutputs + testCase.strMessage, result.strMessages)
            << testCase.strSchema;
    }
}

// An empty list counts as zero parameters for PREPOPULATED_TABLE. START_SCHEMA, at -1, may stand
// bare, even twice on one line separated by a tab.
TEST(Dispatch, EmptyListsOfDirectivesWithoutParametersAndBareDirectivesAreAccepted)
{
    for (const char* pszSchema : {"PREPOPULATED_TABLE()\n", "PREPOPULATED_TABLE\n",
                                  "START_SCHEMA\n", "START_SCHEMA\tSTART_SCHEMA\n"})
    {
        const CompileResult result = CompileSchema(pszSchema);
        EXPECT_TRUE(result.bOk) << pszSchema << result.strMessages;
        EXPECT_EQ(k_strMissingOutputs, result.strMessages) << pszSchema;
    }
}

} // namespace
