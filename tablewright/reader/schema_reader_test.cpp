// The reader's handling of words, quotes, comments and lists. START_SCHEMA's
// second parameter names the header the generated source includes first, which
// makes one parameter's exact text visible in the output.
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

using namespace twtest;

namespace
{

// The header that the generated source includes first.
std::string FirstInclude(const CompileResult& result)
{
    // The marker starts with a newline, so an include on the very first character of the source is
    // not found. The first match is the header the source includes first.
    const std::string strMarker = "\n#include \"";
    const size_t iBegin = result.strSource.find(strMarker);
    // A word no parameter here takes keeps a missing include apart from the empty parameter that
    // one case expects.
    if (iBegin == std::string::npos)
        return "<none>";
    const size_t iName = iBegin + strMarker.size();
    // The name runs from just after the marker's quote to the next quote that ends a line; for the
    // line #include "hdr.h" it yields hdr.h.
    return result.strSource.substr(iName, result.strSource.find("\"\n", iName) - iName);
}

// One schema and the exact second-parameter text its START_SCHEMA should hand on, seen through the
// first include of the generated source.
struct ParameterCase
{
    // Streamed with each failed expectation so the failing case can be told apart.
    const char* pszName;
    std::string strSchema;
    std::string strExpectedParam;
};

TEST(Reader, ParameterTextAsTheHandlerReceivesIt)
{
    // Each schema puts the text under test where START_SCHEMA's second parameter would be, so
    // FirstInclude shows how the reader split it. For example, an empty quoted word is dropped
    // rather than counted, which moves hdr.h into second place. A bare directive with no list
    // falls back to stdafx.h.
    const ParameterCase rgCases[] = {
        {"blanks inside a word stay, around it go", "START_SCHEMA(Boreal, a b , d)\n", "a b"},
        {"a comma that would start a word is text", "START_SCHEMA(Boreal,,b)\n", ",b"},
        {"quotes keep commas and parentheses", "START_SCHEMA(Boreal,\"x, (y)\")\n", "x, (y)"},
        {"an empty quoted word is no parameter", "START_SCHEMA(Boreal,\"\",hdr.h)\n", "hdr.h"},
        {"an empty quoted first word is no parameter", "START_SCHEMA(\"\",Boreal,hdr.h)\n",
         "hdr.h"},
        {"a quoted parameter of blanks arrives empty", "START_SCHEMA(Boreal,\"   \")\n", ""},
        {"a quote inside a word is text", "START_SCHEMA(Boreal,a\"b)\n", "a\"b"},
        {"a newline in a list ends a parameter", "START_SCHEMA(Boreal\nhdr.h)\n", "hdr.h"},
        // After a '/' everything up to the next '/' is dropped, the closing
        // parenthesis included; that next '/' starts a comment.
        {"a slash ends a word and drops text up to the next slash",
         "START_SCHEMA(Boreal,ab/cd)\n/\n)\n", "ab"},
        {"a CR before a LF is no character", "START_SCHEMA(Boreal,\r\nhdr.h)\r\n", "hdr.h"},
        {"a lone CR is a blank", "START_SCHEMA(Boreal,\rhdr.h\r)\n", "hdr.h"},
        {"a 512-character word is accepted", "START_SCHEMA(Boreal," + std::string(512, 'w') + ")\n",
         std::string(512, 'w')},
        {"an unknown word before a directive is dropped", "foo START_SCHEMA(Boreal,hdr.h)\n",
         "hdr.h"},
        {"blanks before a comma go", "START_SCHEMA(Boreal , hdr.h\t)\n", "hdr.h"},
        {"a form feed and a CR before a word are blanks", "START_SCHEMA(Boreal,\f\rhdr.h)\n",
         "hdr.h"},
        {"a word of blanks lets the comma start a word", "START_SCHEMA(Boreal, ,hdr.h)\n",
         ",hdr.h"},
        {"a list after a bare directive on the same line",
         "START_SCHEMA START_SCHEMA(Boreal,hdr.h)\n", "hdr.h"},
        {"a list directly after a comment line", "// x\nSTART_SCHEMA(Boreal,hdr.h)// y\n", "hdr.h"},
        {"a bare directive needs no list", "START_SCHEMA\n", "stdafx.h"},
        {"a bare directive on the last line without newline never runs",
         "START_SCHEMA(Boreal,hdr.h)\nEND_TABLE", "hdr.h"},
    };
    for (const ParameterCase& testCase : rgCases)
    {
        // Every case compiles on its own, so nothing carries from one schema to the next.
        const CompileResult result = CompileSchema(testCase.strSchema);
        EXPECT_TRUE(result.bOk) << testCase.pszName << "\n" << result.strMessages;
        // A success must also leave exactly the baseline message text k_strMissingOutputs, so any
        // warning raised on the way fails the case.
        EXPECT_EQ(k_strMissingOutputs, result.strMessages) << testCase.pszName;
        EXPECT_EQ(testCase.strExpectedParam, FirstInclude(result)) << testCase.pszName;
    }
}

// One malformed schema and the single message, after the baseline text, that it must produce.
struct MessageCase
{
    const char* pszName;
    std::string strSchema;
    std::string strExpectedMessage;
};

TEST(Reader, MalformedInputIsReportedWithItsLine)
{
    const MessageCase rgCases[] = {
        {"513 characters", "\nSTART_SCHEMA(" + std::string(513, 'w') + ")\n",
         "schema.sch(2): error TW0072: token too long\n"},
        {"an unknown word ending its line", "// comment\nNOT_A_DIRECTIVE\n",
         "schema.sch(2): error TW0007: unknown action \"NOT_A_DIRECTIVE\" \n"},
        {"directive names are case-sensitive", "end_table\n",
         "schema.sch(1): error TW0007: unknown action \"end_table\" \n"},
        {"a blank between a name and its list", "INT_FIELD (a,b,int32)\n",
         "schema.sch(1): error TW0009: \"INT_FIELD\" takes 3 parameters; 0 parameters found\n"},
        {"a list without a name", "\n\n(a)\n", "schema.sch(3): error TW0070: unknown token \"\"\n"},
        {"a list after an unknown word", "foo(a)\n",
         "schema.sch(1): error TW0070: unknown token \"foo\"\n"},
        {"a closing parenthesis without a list", "START_SCHEMA(a))\n",
         "schema.sch(1): error TW0071: spurious closing parenthesis \n"},
        {"a slash inside a list swallows its closing parenthesis", "START_SCHEMA(a/b)\n/\nfoo(\n",
         "schema.sch(3): error TW0070: unknown token \"foo\"\n"},
        {"a comma outside a list starts a word", "START_SCHEMA ,\n",
         "schema.sch(1): error TW0007: unknown action \",\" \n"},
        {"a word while a directive waits for its list", "START_SCHEMA//comment\nfoo\n",
         "schema.sch(2): error TW0006: spurious token encountered: \"foo\"\n"},
    };
    for (const MessageCase& testCase : rgCases)
    {
        const CompileResult result = CompileSchema(testCase.strSchema);
        EXPECT_FALSE(result.bOk) << testCase.pszName;
        EXPECT_EQ(k_strMissingOutputs + testCase.strExpectedMessage, result.strMessages)
            << testCase.pszName;
        // A failed compile must leave neither the header nor the source written.
        EXPECT_FALSE(result.bHeaderExists || result.bSourceExists) << testCase.pszName;
    }
}

TEST(Reader, QuoteHeaderBlockEndsOnlyAtItsExactMarkerLine)
{
    // The marker with a blank before or after it is text; an unknown word after the
    // real end shows that reading resumed there.
    const std::string strSchema = Lines({
        "BEGIN_QUOTE_HEADER",
        " END_QUOTE_HEADER",
        "END_QUOTE_HEADER ",
        "NOT_A_DIRECTIVE",
        "END_QUOTE_HEADER",
        "NOT_A_DIRECTIVE",
    });
    const CompileResult result = CompileSchema(strSchema);
    EXPECT_EQ(k_strMissingOutputs +
                  "schema.sch(6): error TW0007: unknown action \"NOT_A_DIRECTIVE\" \n",
              result.strMessages);
}

TEST(Reader, UnfinishedInputAtTheEndOfTheFileIsDropped)
{
    // Each text stops midway: an open list, a word with no line end, a comment with no line end, a
    // block with no end marker, and a quote never closed. None may raise an error or make the
    // compile fail.
    for (const std::string& strSchema :
         {std::string("START_SCHEMA(Boreal,"), std::string("NOT_A_DIRECTIVE"),
          std::string("// comment"), std::string("BEGIN_QUOTE_HEADER\ntext\n"),
          std::string("START_SCHEMA(Boreal,\"unclosed)\n")})
    {
        const CompileResult result = CompileSchema(strSchema);
        EXPECT_TRUE(result.bOk) << strSchema;
        EXPECT_EQ(k_strMissingOutputs, result.strMessages) << strSchema;
    }
}

// Five lines per table, so the schema runs to 4000 directive lines plus the padding line; the last
// table is Table799.
constexpr int k_cTables = 800;

// Counts the places where strPart stands in strText.
size_t CountOf(const std::string& strText, const std::string& strPart)
{
    size_t cFound = 0;
    // Each search resumes one character after the last find, so overlapping matches also count;
    // "aa" in "aaa" counts 2.
    for (size_t i = strText.find(strPart); i != std::string::npos; i = strText.find(strPart, i + 1))
        ++cFound;
    return cFound;
}

// A schema of many small tables (well over one piece of the file); the first
// line is padded so that words and line ends fall at different places in the
// pieces.
std::string ManyTables(size_t cchPadding, const char* pszLineEnd)
{
    // The padding sits in a comment, so it shifts every later byte by cchPadding without adding a
    // directive.
    std::string strSchema = "// " + std::string(cchPadding, 'p') + pszLineEnd;
    for (int iTable = 0; iTable < k_cTables; ++iTable)
    {
        const std::string strName = "Table" + std::to_string(iTable);
        for (const std::string& strLine :
             {"START_TABLE(k_ESchemaCatalogMain, " + strName + ", TABLE_PROP_NORMAL) // " + strName,
              std::string("\tINT_FIELD(ItemID, ItemID, uint64)\t// the key"),
              std::string("\tVAR_CHAR_FIELD(Name, \"Name\", 64)"),
              std::string("\tPRIMARY_KEY_CLUSTERED(100, ItemID)"), std::string("END_TABLE")})
            strSchema += strLine + pszLineEnd;
    }
    return strSchema;
}

// The file is read in pieces: a word, a list or a CR LF cut by the end of a piece
// reads as if it stood whole.
TEST(Reader, AFileLargerThanOnePieceReadsAsOneText)
{
    // Four shifts of the same schema move the piece cuts to different places inside words, lists
    // and line ends.
    for (const size_t cchPadding : {0, 1, 17, 4095})
    {
        const CompileResult lf = CompileSchema(ManyTables(cchPadding, "\n"));
        // An ASSERT inside the loop ends the whole test, so later paddings are not tried after a
        // failure.
        ASSERT_TRUE(lf.bOk) << lf.strMessages;
        EXPECT_EQ(k_strMissingOutputs, lf.strMessages);
        // Each table has exactly one VAR_CHAR_FIELD, so one statement per table shows that no cut
        // word was lost or altered.
        EXPECT_EQ(static_cast<size_t>(k_cTables),
                  CountOf(lf.strSource, "\tpSchema->AddField( \"Name\", \"Name\", k_ETypeVarChar, "
                                        "sizeof( CVarCharField ), 64 );"));
        // The last table's class shows that reading reached the final piece.
        EXPECT_NE(std::string::npos, lf.strHeader.find("class CSchTable799 :"));

        // The same schema with CR LF ends, whose CR and LF can fall in different pieces.
        const CompileResult crlf = CompileSchema(ManyTables(cchPadding, "\r\n"));
        ASSERT_TRUE(crlf.bOk) << crlf.strMessages;
        // The CR LF outputs must equal the LF ones once passed through MaskBannerTime, so a CR
        // before a LF adds nothing even across a cut.
        EXPECT_EQ(MaskBannerTime(lf.strSource), MaskBannerTime(crlf.strSource)) << cchPadding;
        EXPECT_EQ(MaskBannerTime(lf.strHeader), MaskBannerTime(crlf.strHeader)) << cchPadding;
    }
}

// Line numbers past 2^31 (a file of more than two thousand million lines) are
// counted and reported whole, never negative.
TEST(Reader, LineNumbersPastTwoToTheThirtyFirstStayWhole)
{
    QuietContext context;
    FILE* pfMessages = ScratchFile();
    context.SetStreams(pfMessages, pfMessages);
    context.m_pszCurrentFile = "big.sch";
    // One more than 2^32, that is 4294967297, a value no 32-bit line count, signed or unsigned,
    // can hold.
    context.m_nLine = (int64_t{1} << 32) + 1;
    // ReportAt writes the message after the file name and the line in parentheses, in the form the
    // compile messages in this file show.
    context.ReportAt("error TW0007: unknown action \"X\" \n");
    // Both streams are the same scratch file, so reading back from its start yields what ReportAt
    // wrote.
    std::rewind(pfMessages);
    char rgchLine[128] = {};
    // The 128-byte buffer holds the whole expected line, and fgets stops after its newline.
    ASSERT_NE(nullptr, std::fgets(rgchLine, sizeof(rgchLine), pfMessages));
    std::fclose(pfMessages);
    EXPECT_STREQ("big.sch(4294967297): error TW0007: unknown action \"X\" \n", rgchLine);
}

} // namespace
