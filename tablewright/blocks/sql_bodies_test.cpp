// Trigger, procedure and UDT bodies: the arrays and registration statements they
// produce, the capture of their lines, and the messages of the BEGIN and END lines.
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

using namespace twtest;

namespace
{

// The text between two markers of the generated source. The source is written as
// text, so its line ends and those of the markers are the platform's.
std::string Between(const std::string& strText, const std::string& strBegin,
                    const std::string& strEnd)
{
    const std::string strBeginStored = strBegin;
    const size_t iBegin = strText.find(strBeginStored);
    // A missing marker gives a text that names it rather than an empty one, so an expectation of
    // an empty section cannot pass when the section itself is absent.
    if (iBegin == std::string::npos)
        return "<no " + strBegin + ">";
    const size_t iStart = iBegin + strBeginStored.size();
    // The end marker is searched for only after the begin marker.
    const size_t iEnd = strText.find(strEnd, iStart);
    if (iEnd == std::string::npos)
        return "<no " + strEnd + ">";
    return strText.substr(iStart, iEnd - iStart);
}

// The markers take in the section's heading, its blank line and the line end before the next
// heading, so the result holds only the arrays, each ending with ';' and a line end.
std::string OtherInitializers(const std::string& strSource)
{
    return Between(strSource, "// other initializers\n\n", "\n// run-time initializer");
}

TEST(SqlBodies, EachKindEmitsItsArrayAndStatement)
{
    const std::string strBodyLine = "DELETE FROM Sessions WHERE Expired = 1";
    // The literal every case expects. The empty rest of the BEGIN line is the body's first line,
    // so there is a piece holding only a line end, then the SQL line with its line end, each piece
    // tab-indented on its own line, with ';' after them.
    const std::string strPieces = "\t\"\\n\"\n\t\"" + strBodyLine + "\\n\"\n;";
    struct Case
    {
        std::string strBegin;
        std::string strEnd;
        std::string strArray;
        std::string strStatement;
    };
    // Trigger arrays start with a line end and have one after the opening; procedure and UDT
    // arrays have none before and two after. The catalog goes in unquoted while names are quoted,
    // and the lowercase delete still gives Delete.
    const Case rgCases[] = {
        {"BEGIN_PROCEDURE(k_ESchemaCatalogMain, spPurge)", "END_PROCEDURE",
         "static const char s_szProcedureText_spPurge[] = \n\n" + strPieces,
         "\tschemaFull.AddProcedure( k_ESchemaCatalogMain, \"spPurge\", "
         "s_szProcedureText_spPurge );\n"},
        {"BEGIN_TRIGGER_AFTER(k_ESchemaCatalogMain, Insert, Sessions, trgPurge)", "END_TRIGGER",
         "\nstatic const char s_szTriggerText_trgPurge[] = \n" + strPieces,
         "\tschemaFull.AddTrigger( k_ESchemaCatalogMain, \"Sessions\", \"trgPurge\", "
         "k_ETriggerType_After_Insert, s_szTriggerText_trgPurge );\n"},
        {"BEGIN_TRIGGER_INSTEAD_OF(k_ESchemaCatalogLog, delete, Sessions, trgKeep)", "END_TRIGGER",
         "\nstatic const char s_szTriggerText_trgKeep[] = \n" + strPieces,
         "\tschemaFull.AddTrigger( k_ESchemaCatalogLog, \"Sessions\", \"trgKeep\", "
         "k_ETriggerType_InsteadOf_Delete, s_szTriggerText_trgKeep );\n"},
        {"BEGIN_UDT(k_ESchemaCatalogMain, IdList)", "END_UDT",
         "static const char s_szUDTText_IdList[] = \n\n" + strPieces,
         "\tschemaFull.AddUDT( k_ESchemaCatalogMain, \"IdList\", s_szUDTText_IdList );\n"},
    };
    for (const Case& c : rgCases)
    {
        // Each case compiles alone, so there is exactly one array and one statement, and no
        // message beyond k_strMissingOutputs.
        const CompileResult result = CompileSchema(Lines({c.strBegin, strBodyLine, c.strEnd}));
        ASSERT_TRUE(result.bOk) << result.strMessages;
        EXPECT_EQ(k_strMissingOutputs, result.strMessages);
        EXPECT_EQ(c.strArray + "\n", OtherInitializers(result.strSource)) << c.strBegin;
        EXPECT_EQ(c.strStatement, InitializerStatements(result.strSource)) << c.strBegin;
    }
}

// Whatever the case of the type word, the enumerator takes its word from the table, so uPdAtE
// gives k_ETriggerType_After_Update.
TEST(SqlBodies, TriggerTypeWordsIgnoreLetterCase)
{
    struct Case
    {
        const char* pszDirective;
        const char* pszWord;
        const char* pszEnumerator;
    };
    const Case rgCases[] = {
        {"BEGIN_TRIGGER_AFTER", "insert", "k_ETriggerType_After_Insert"},
        {"BEGIN_TRIGGER_AFTER", "INSERT", "k_ETriggerType_After_Insert"},
        {"BEGIN_TRIGGER_AFTER", "uPdAtE", "k_ETriggerType_After_Update"},
        {"BEGIN_TRIGGER_AFTER", "Delete", "k_ETriggerType_After_Delete"},
        {"BEGIN_TRIGGER_INSTEAD_OF", "insert", "k_ETriggerType_InsteadOf_Insert"},
        {"BEGIN_TRIGGER_INSTEAD_OF", "UPDATE", "k_ETriggerType_InsteadOf_Update"},
        {"BEGIN_TRIGGER_INSTEAD_OF", "delete", "k_ETriggerType_InsteadOf_Delete"},
    };
    for (const Case& c : rgCases)
    {
        const CompileResult result = CompileSchema(Lines(
            {std::string(c.pszDirective) + "(c, " + c.pszWord + ", T, trg)", "X", "END_TRIGGER"}));
        ASSERT_TRUE(result.bOk) << result.strMessages;
        EXPECT_EQ("\tschemaFull.AddTrigger( c, \"T\", \"trg\", " + std::string(c.pszEnumerator) +
                      ", s_szTriggerText_trg );\n",
                  InitializerStatements(result.strSource));
    }
}

// Only a line that is exactly the END word ends the body. Leading or trailing spaces, a trailing
// comment, lower case, or a quote block's END word all stay body text, so only the last END_UDT
// closes it.
TEST(SqlBodies, LinesAreCapturedVerbatimUpToAnExactEndLine)
{
    struct Case
    {
        const char* pszName;
        std::string strSchema;
        std::string strPieces;
    };
    // The first case shows the rest of the BEGIN line is captured, not read as a comment; the last
    // shows double quotes escaped in the literal while single quotes and // pass unchanged.
    const Case rgCases[] = {
        {"text after the closing parenthesis is the first line",
         Lines({"BEGIN_UDT(c, u) // note", "END_UDT"}), "\t\" // note\\n\"\n;"},
        {"an end line right after the begin line gives one empty line",
         Lines({"BEGIN_UDT(c, u)", "END_UDT"}), "\t\"\\n\"\n;"},
        {"end words that are not the whole line are body text",
         Lines({"BEGIN_UDT(c, u)", "  END_UDT", "END_UDT ", "END_UDT // x", "end_udt",
                "END_QUOTE_CLASS", "END_UDT"}),
         "\t\"\\n\"\n\t\"  END_UDT\\n\"\n\t\"END_UDT \\n\"\n\t\"END_UDT // x\\n\"\n"
         "\t\"end_udt\\n\"\n\t\"END_QUOTE_CLASS\\n\"\n;"},
        {"directives, comments and quotes in a body are text",
         Lines({"BEGIN_UDT(c, u)", "START_TABLE(a, b, c)", "-- 'it''s' \"x\" // y", "END_UDT"}),
         "\t\"\\n\"\n\t\"START_TABLE(a, b, c)\\n\"\n\t\"-- 'it''s' \\\"x\\\" // y\\n\"\n;"},
    };
    for (const Case& c : rgCases)
    {
        const CompileResult result = CompileSchema(c.strSchema);
        ASSERT_TRUE(result.bOk) << c.pszName << "\n" << result.strMessages;
        EXPECT_EQ("static const char s_szUDTText_u[] = \n\n" + c.strPieces + "\n",
                  OtherInitializers(result.strSource))
            << c.pszName;
    }
}

TEST(SqlBodies, AnyEndWordClosesTheBodyAndItsOwnHandlerJudgesIt)
{
    struct Case
    {
        const char* pszName;
        std::string strSchema;
        const char* pszMessage;
    };
    // The TW0050 message ends in a space because the trigger name it prints is empty here; a blank
    // first line moves the reported line to 2. The last two cases fail because each END clears the
    // finished body's name.
    const Case rgCases[] = {
        {"unknown after-trigger type", Lines({"BEGIN_TRIGGER_AFTER(c, Upsert, T, trg)"}),
         "schema.sch(1): TW0053: unknown trigger type \"Upsert\"\n"},
        {"unknown instead-of trigger type",
         Lines({"", "BEGIN_TRIGGER_INSTEAD_OF(c, Inserted, T, trg)"}),
         "schema.sch(2): TW0054: unknown trigger type \"Inserted\"\n"},
        {"END_TRIGGER outside a body", Lines({"END_TRIGGER"}),
         "schema.sch(1): error TW0050: END_TRIGGER unexpected at this time for trigger \n"},
        {"END_PROCEDURE outside a body", Lines({"END_PROCEDURE"}),
         "schema.sch(1): TW0051: END_PROCEDURE unexpected at this time\n"},
        {"END_UDT outside a body", Lines({"END_UDT"}),
         "schema.sch(1): TW0052: END_UDT unexpected at this time\n"},
        {"procedure closed by END_TRIGGER", Lines({"BEGIN_PROCEDURE(c, sp)", "X", "END_TRIGGER"}),
         "schema.sch(3): error TW0050: END_TRIGGER unexpected at this time for trigger \n"},
        {"trigger closed by END_PROCEDURE",
         Lines({"BEGIN_TRIGGER_AFTER(c, Insert, T, trg)", "X", "END_PROCEDURE"}),
         "schema.sch(3): TW0051: END_PROCEDURE unexpected at this time\n"},
        {"trigger closed by END_UDT",
         Lines({"BEGIN_TRIGGER_AFTER(c, Insert, T, trg)", "X", "END_UDT"}),
         "schema.sch(3): TW0052: END_UDT unexpected at this time\n"},
        {"a finished UDT's name does not carry over to a procedure",
         Lines({"BEGIN_UDT(c, u)", "X", "END_UDT", "BEGIN_PROCEDURE(c, sp)", "Y", "END_UDT"}),
         "schema.sch(6): TW0052: END_UDT unexpected at this time\n"},
        {"a finished trigger's name does not carry over to the next body",
         Lines({"BEGIN_TRIGGER_AFTER(c, Insert, T, trg)", "X", "END_TRIGGER",
                "BEGIN_PROCEDURE(c, sp)", "Y", "END_TRIGGER"}),
         "schema.sch(6): error TW0050: END_TRIGGER unexpected at this time for trigger \n"},
    };
    for (const Case& c : rgCases)
    {
        const CompileResult result = CompileSchema(c.strSchema);
        EXPECT_FALSE(result.bOk) << c.pszName;
        EXPECT_EQ(std::string(k_strMissingOutputs) + c.pszMessage, result.strMessages) << c.pszName;
        // Every failure leaves no generated source file.
        EXPECT_FALSE(result.bSourceExists) << c.pszName;
    }
}

// Each END adds its statement to the initializer at once, so the kinds interleave in the order of
// their END lines, and the arrays follow that order too.
TEST(SqlBodies, BodiesRegisterInTheOrderOfTheirEndLines)
{
    const CompileResult result = CompileSchema(Lines(
        {"BEGIN_TRIGGER_AFTER(c, Insert, T, trg)", "X", "END_TRIGGER", "BEGIN_PROCEDURE(c, sp)",
         "Y", "END_PROCEDURE", "BEGIN_TRIGGER_AFTER(c, Update, T, trg)", "Z", "END_TRIGGER"}));
    ASSERT_TRUE(result.bOk) << result.strMessages;
    EXPECT_EQ("\tschemaFull.AddTrigger( c, \"T\", \"trg\", k_ETriggerType_After_Insert, "
              "s_szTriggerText_trg );\n"
              "\tschemaFull.AddProcedure( c, \"sp\", s_szProcedureText_sp );\n"
              "\tschemaFull.AddTrigger( c, \"T\", \"trg\", k_ETriggerType_After_Update, "
              "s_szTriggerText_trg );\n",
              InitializerStatements(result.strSource));
    // The same trigger name twice gives two arrays of that name, without a message.
    EXPECT_EQ("\nstatic const char s_szTriggerText_trg[] = \n\t\"\\n\"\n\t\"X\\n\"\n;\n"
              "static const char s_szProcedureText_sp[] = \n\n\t\"\\n\"\n\t\"Y\\n\"\n;\n"
              "\nstatic const char s_szTriggerText_trg[] = \n\t\"\\n\"\n\t\"Z\\n\"\n;\n",
              OtherInitializers(result.strSource));
}

// Only an END line turns a body into output, so a body still open when the named schema ends
// leaves both sections empty, and the run succeeds with no message of its own.
TEST(SqlBodies, ABodyOpenAtTheEndOfTheSchemaIsDroppedSilently)
{
    const CompileResult result = CompileSchema(Lines({"BEGIN_PROCEDURE(c, sp)", "SELECT 1"}));
    ASSERT_TRUE(result.bOk) << result.strMessages;
    EXPECT_EQ(k_strMissingOutputs, result.strMessages);
    EXPECT_EQ("", OtherInitializers(result.strSource));
    EXPECT_EQ("", InitializerStatements(result.strSource));
}

} // namespace
