// Quote blocks: what the reader captures into the three buffers, and how reading
// goes on after a block. Where the text lands in the generated files is covered
// by the golden cases.
#include "driver/compile_context.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace twtest;

namespace
{

// Each case pairs a schema with the exact text expected afterwards in the header, class and
// class-source buffers; an empty string means that buffer must stay empty.
struct CaptureCase
{
    const char* pszName;
    std::string strSchema;
    std::string strHeader;
    std::string strClass;
    std::string strClassSource;
};

TEST(QuoteBlocks, CaptureWholeLinesUpToTheirOwnExactEndLine)
{
    // Each captured line ends with a newline and the end line itself is never kept. In the last
    // case, "a\n" still waits in the class buffer, so the second class block's end-line test
    // starts after that text and its first line closes it at once, leaving "a\n" unchanged.
    const CaptureCase rgCases[] = {
        {"lines are kept verbatim, comments and quotes included",
         Lines({"BEGIN_QUOTE_CLASS", "\tint Extra() const; // \"x\"", "START_TABLE(a, b, c)",
                "END_QUOTE_CLASS"}),
         "", "\tint Extra() const; // \"x\"\nSTART_TABLE(a, b, c)\n", ""},
        {"near misses and the other kinds' end lines are text",
         Lines({"BEGIN_QUOTE_CLASS", "END_QUOTE_CLASS ", "  END_QUOTE_CLASS", "end_quote_class",
                "END_QUOTE_CLASS_SOURCE", "END_QUOTE_HEADER", "END_UDT", "END_QUOTE_CLASS"}),
         "",
         "END_QUOTE_CLASS \n  END_QUOTE_CLASS\nend_quote_class\nEND_QUOTE_CLASS_SOURCE\n"
         "END_QUOTE_HEADER\nEND_UDT\n",
         ""},
        {"a class-source block is not closed by the class end line",
         Lines({"BEGIN_QUOTE_CLASS_SOURCE", "END_QUOTE_CLASS", "END_QUOTE_CLASS_SOURCE"}), "", "",
         "END_QUOTE_CLASS\n"},
        {"capture starts after the blank that ends the directive",
         Lines({"BEGIN_QUOTE_HEADER struct CFoo;", "END_QUOTE_HEADER"}), "struct CFoo;\n", "", ""},
        {"a block of nothing but its end line adds nothing",
         Lines({"BEGIN_QUOTE_HEADER", "END_QUOTE_HEADER"}), "", "", ""},
        {"blocks of one kind accumulate in schema order",
         Lines({"BEGIN_QUOTE_HEADER", "a", "END_QUOTE_HEADER", "BEGIN_QUOTE_CLASS", "c",
                "END_QUOTE_CLASS", "BEGIN_QUOTE_HEADER", "b", "END_QUOTE_HEADER"}),
         "a\nb\n", "c\n", ""},
        {"an empty block after waiting text is closed by its first line",
         Lines({"BEGIN_QUOTE_CLASS", "a", "END_QUOTE_CLASS", "BEGIN_QUOTE_CLASS", "END_QUOTE_CLASS",
                "BEGIN_QUOTE_CLASS_SOURCE", "s", "END_QUOTE_CLASS_SOURCE"}),
         "", "a\n", "s\n"},
    };
    // A fresh context reads each schema without outputs, so the capture buffers
    // can be looked at afterwards.
    for (const CaptureCase& c : rgCases)
    {
        TempDir dir;
        dir.Write("schema.sch", c.strSchema);
        const std::string strPath = (dir.Path() / "schema.sch").string();
        // Both the output and the error stream go to one scratch file, so messages are kept out of
        // the test log and the file is closed once reading is done.
        FILE* pfMessages = twtest::ScratchFile();
        CompileContext context;
        context.SetStreams(pfMessages, pfMessages);
        // Only reading is done here; no generated files are written, so the buffers still hold
        // everything the blocks captured.
        EXPECT_TRUE(context.ReadSchemaFile(strPath.c_str())) << c.pszName;
        std::fclose(pfMessages);
        EXPECT_EQ(c.strHeader, context.m_strQuoteHeader) << c.pszName;
        EXPECT_EQ(c.strClass, context.m_strQuoteClass) << c.pszName;
        EXPECT_EQ(c.strClassSource, context.m_strQuoteClassSource) << c.pszName;
        // Back in the word-reading state means no case leaves a block open at the end of the
        // schema.
        EXPECT_EQ(k_EReadWord, context.m_eReadState) << c.pszName;
    }
}

TEST(QuoteBlocks, ReadingGoesOnAfterTheEndLineWhichIsNoDirective)
{
    // A schema that must fail to compile and the exact line the compiler reports for it.
    struct Case
    {
        std::string strSchema;
        const char* pszMessage;
    };
    const Case rgCases[] = {
        {Lines({"BEGIN_QUOTE_CLASS", "x", "END_QUOTE_CLASS", "END_UDT"}),
         "schema.sch(4): TW0052: END_UDT unexpected at this time\n"},
        {Lines({"", "END_QUOTE_CLASS"}),
         "schema.sch(2): error TW0007: unknown action \"END_QUOTE_CLASS\" \n"},
    };
    for (const Case& c : rgCases)
    {
        const CompileResult result = CompileSchema(c.strSchema);
        EXPECT_FALSE(result.bOk);
        // The expected messages are the k_strMissingOutputs text followed by this case's line and
        // nothing else.
        EXPECT_EQ(k_strMissingOutputs + c.pszMessage, result.strMessages);
    }
}

// Counts the places where strPart stands in strText.
size_t CountOf(const std::string& strText, const std::string& strPart)
{
    size_t cFound = 0;
    // Each search resumes one character past the last match's start, so overlapping matches all
    // count, for example "aa" is found twice in "aaa".
    for (size_t i = strText.find(strPart); i != std::string::npos; i = strText.find(strPart, i + 1))
        ++cFound;
    return cFound;
}

// A statistics table writes several record classes; the first, its base class,
// takes all waiting text and the later ones find the buffers empty.
TEST(QuoteBlocks, AStatisticsTableGivesTheTextToItsBaseClassOnly)
{
    const CompileResult result = CompileSchema(
        Lines({"START_TABLE_STATS(StatsMatch)",
               "STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)",
               "BEGIN_QUOTE_CLASS", "\tint Total() const;", "END_QUOTE_CLASS",
               "BEGIN_QUOTE_CLASS_SOURCE", "int CSchStatsMatch::Total() const { return 0; }",
               "END_QUOTE_CLASS_SOURCE", "END_TABLE"}));
    ASSERT_TRUE(result.bOk) << result.strMessages;
    // The base class's generated operator= declaration comes first, then a blank line, then the
    // quoted text followed by a blank line.
    const std::string strClassText =
        "\tvoid operator=( const CSchStatsMatch &that );\n\n\tint Total() const;\n\n";
    const std::string strSourceText =
        "void CSchStatsMatch::operator=( const CSchStatsMatch &that ) { "
        "CRecordBase::operator =( that ); }\n\nint CSchStatsMatch::Total() const { "
        "return 0; }\n\n";
    EXPECT_EQ(1u, CountOf(result.strHeader, strClassText)) << result.strHeader;
    // Finding "Total" once in the whole header shows that no later record class wrote the quoted
    // text again.
    EXPECT_EQ(1u, CountOf(result.strHeader, "Total"));
    EXPECT_EQ(1u, CountOf(result.strSource, strSourceText)) << result.strSource;
    // The same holds for the source file: the quoted definition appears in exactly one place.
    EXPECT_EQ(1u, CountOf(result.strSource, "Total"));
}

} // namespace
