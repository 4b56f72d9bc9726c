// Statements kept as their written text: each one is told apart again, and a
// copy or an appended list keeps them whole and in order.
#include "text/statement_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

TEST(StatementList, KeepsEachStatementAsWrittenAndApart)
{
    StatementList statements;
    EXPECT_TRUE(statements.Empty());
    const std::string strName = "Item";
    statements.Add("pSchema->CalcOffsets();");
    statements.AddFormat("schemaFull.CheckSchema( CSch%s::k_iFieldMax, %d );", "Item", 12);
    statements.Add("pSchema->SetOwningAppID( ", 440, " ); // ", strName);
    // A statement may end in a line end of its own: it is followed by an empty line.
    statements.Add("pSchema->PrepareForUse();\n");
    statements.Add("");

    EXPECT_EQ(5u, statements.Count());
    EXPECT_EQ((std::vector<std::string>{
                  "pSchema->CalcOffsets();", "schemaFull.CheckSchema( CSchItem::k_iFieldMax, 12 );",
                  "pSchema->SetOwningAppID( 440 ); // Item", "pSchema->PrepareForUse();\n", ""}),
              statements.Lines());
    EXPECT_EQ("\tpSchema->CalcOffsets();\n"
              "\tschemaFull.CheckSchema( CSchItem::k_iFieldMax, 12 );\n"
              "\tpSchema->SetOwningAppID( 440 ); // Item\n"
              "\tpSchema->PrepareForUse();\n\n"
              "\t\n",
              statements.Text());

    statements.Clear();
    EXPECT_TRUE(statements.Empty());
    EXPECT_EQ("", statements.Text());
}

TEST(StatementList, CopiesAndAppendedListsKeepTheStatementsApart)
{
    StatementList first;
    first.Add("a();");
    first.Add("b();\n");
    StatementList second;
    second.Add("c();");

    StatementList copy(first);
    copy.Append(second);
    copy.Append(copy); // itself: the statements it held before
    EXPECT_EQ((std::vector<std::string>{"a();", "b();\n", "c();", "a();", "b();\n", "c();"}),
              copy.Lines());

    copy = second;
    second.Add("d();");
    EXPECT_EQ((std::vector<std::string>{"c();"}), copy.Lines());
    EXPECT_EQ((std::vector<std::string>{"a();", "b();\n"}), first.Lines());
    EXPECT_EQ("c();", second.At(0));
    EXPECT_EQ("d();", second.At(1));
}

} // namespace
