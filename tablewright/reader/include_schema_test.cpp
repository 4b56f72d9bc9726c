// INCLUDE_SCHEMA: where included files are looked for, the location that messages
// carry inside and after them, and the inclusions that are refused.
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

using namespace twtest;

namespace
{

// A UDT whose registration shows that the text around it was read.
std::string Udt(const std::string& strName)
{
    // The block spans three lines: BEGIN_UDT, a body line X and END_UDT. It registers the UDT
    // named strName in catalog c.
    return Lines({"BEGIN_UDT(c, " + strName + ")", "X", "END_UDT"});
}

std::string Registration(const std::string& strName)
{
    // This is the line that the generated source's initializer holds for one registered UDT. Tests
    // compare InitializerStatements with concatenations of these lines, so both the order and any
    // repeats show.
    return "\tschemaFull.AddUDT( c, \"" + strName + "\", s_szUDTText_" + strName + " );\n";
}

// Describes one refused schema: the main text, the other files keyed by relative path, and the
// single message expected after k_strMissingOutputs.
struct FailureCase
{
    const char* pszName;
    std::string strSchema;
    std::map<std::string, std::string> files;
    std::string strMessage;
};

// Each case fails with one message, and the file and line it names show where the reader was at
// that moment.
TEST(IncludeSchema, MessagesNameTheFileBeingReadAndItsLine)
{
    const FailureCase rgCases[] = {
        {"inside the included file",
         Lines({"INCLUDE_SCHEMA(inc.sch)", "END_UDT"}),
         {{"inc.sch", Lines({"// one", "", "NO_SUCH"})}},
         "inc.sch(3): error TW0007: unknown action \"NO_SUCH\" \n"},
        {"after the return, on the next line of the including file",
         Lines({"", "INCLUDE_SCHEMA(inc.sch)", "END_UDT"}),
         {{"inc.sch", Lines({"// one", "// two", "// three"})}},
         "schema.sch(3): TW0052: END_UDT unexpected at this time\n"},
        {"names are taken relative to the including file's directory",
         Lines({"INCLUDE_SCHEMA(dir\\main.sch)"}),
         {{"dir/main.sch", Lines({"INCLUDE_SCHEMA(common.sch)"})},
          {"dir/common.sch", Lines({"", "", "END_UDT"})}},
         OnHost("dir\\common.sch(3): TW0052: END_UDT unexpected at this time\n",
                "dir/common.sch(3): TW0052: END_UDT unexpected at this time\n")},
        {"back in the middle file after the innermost one",
         Lines({"INCLUDE_SCHEMA(dir\\main.sch)"}),
         {{"dir/main.sch", Lines({"INCLUDE_SCHEMA(common.sch)", "END_PROCEDURE"})},
          {"dir/common.sch", Lines({"", "", ""})}},
         OnHost("dir\\main.sch(2): TW0051: END_PROCEDURE unexpected at this time\n",
                "dir/main.sch(2): TW0051: END_PROCEDURE unexpected at this time\n")},
        {"a missing file is named by its composed path",
         Lines({"INCLUDE_SCHEMA(dir\\main.sch)"}),
         {{"dir/main.sch", Lines({"INCLUDE_SCHEMA(missing.sch)"})}},
         "Tablewright: error TW0060: Could not open \"" +
             OnHost("dir\\missing.sch", "dir/missing.sch") + "\" for stat. " +
             std::to_string(ENOENT) + "\n"},
    };
    for (const FailureCase& c : rgCases)
    {
        const CompileResult result = CompileSchema(c.strSchema, c.files);
        EXPECT_FALSE(result.bOk) << c.pszName;
        EXPECT_EQ(k_strMissingOutputs + c.strMessage, result.strMessages) << c.pszName;
    }
}

// Every refusal here is an error that leaves no generated source, which the bSourceExists check
// confirms.
TEST(IncludeSchema, RefusesCyclesAndBlocksLeftOpen)
{
    const FailureCase rgCases[] = {
        {"a file that includes itself",
         Lines({"", "INCLUDE_SCHEMA(schema.sch)"}),
         {},
         "schema.sch(2): error TW0073: INCLUDE_SCHEMA of \"schema.sch\" would read a file that "
         "is already being read\n"},
        {"a cycle through another file and another spelling",
         Lines({"INCLUDE_SCHEMA(dir\\a.sch)"}),
         {{"dir/a.sch", Lines({"", "INCLUDE_SCHEMA(..\\schema.sch)"})}},
         OnHost("dir\\a.sch(2): error TW0073: INCLUDE_SCHEMA of \"dir\\..\\schema.sch\" would "
                "read a file that is already being read\n",
                "dir/a.sch(2): error TW0073: INCLUDE_SCHEMA of \"dir/../schema.sch\" would read a "
                "file that is already being read\n")},
        {"a quote header block",
         Lines({"INCLUDE_SCHEMA(inc.sch)"}),
         {{"inc.sch", Lines({"", "BEGIN_QUOTE_HEADER", "struct CFoo;"})}},
         "inc.sch(2): error TW0074: BEGIN_QUOTE_HEADER block not closed at the end of the "
         "included file\n"},
        {"a quote class block",
         Lines({"INCLUDE_SCHEMA(inc.sch)"}),
         {{"inc.sch", Lines({"", "BEGIN_QUOTE_CLASS"})}},
         "inc.sch(2): error TW0074: BEGIN_QUOTE_CLASS block not closed at the end of the included "
         "file\n"},
        {"a quote class-source block",
         Lines({"INCLUDE_SCHEMA(inc.sch)"}),
         {{"inc.sch", Lines({"", "BEGIN_QUOTE_CLASS_SOURCE", "a", "b"})}},
         "inc.sch(2): error TW0074: BEGIN_QUOTE_CLASS_SOURCE block not closed at the end of the "
         "included file\n"},
        {"a procedure body",
         Lines({"INCLUDE_SCHEMA(inc.sch)"}),
         {{"inc.sch", Lines({"", "BEGIN_PROCEDURE(c, sp)", "SELECT 1"})}},
         "inc.sch(2): error TW0074: BEGIN_PROCEDURE block not closed at the end of the included "
         "file\n"},
        {"a trigger body",
         Lines({"INCLUDE_SCHEMA(inc.sch)"}),
         {{"inc.sch", Lines({"", "BEGIN_TRIGGER_INSTEAD_OF(c, Insert, T, trg)"})}},
         "inc.sch(2): error TW0074: BEGIN_TRIGGER_INSTEAD_OF block not closed at the end of the "
         "included file\n"},
        {"a UDT body",
         Lines({"INCLUDE_SCHEMA(inc.sch)"}),
         {{"inc.sch", Lines({"", "BEGIN_UDT(c, u)", "END_PROCEDUR"})}},
         "inc.sch(2): error TW0074: BEGIN_UDT block not closed at the end of the included "
         "file\n"},
    };
    for (const FailureCase& c : rgCases)
    {
        const CompileResult result = CompileSchema(c.strSchema, c.files);
        EXPECT_FALSE(result.bOk) << c.pszName;
        EXPECT_EQ(k_strMissingOutputs + c.strMessage, result.strMessages) << c.pszName;
        EXPECT_FALSE(result.bSourceExists) << c.pszName;
    }
}

// Successful cases compare only the registration lines, so the order and count of UDT
// registrations show how the included text was read.
TEST(IncludeSchema, IncludedTextActsAsIfItStoodInPlace)
{
    struct Case
    {
        const char* pszName;
        std::string strSchema;
        std::map<std::string, std::string> files;
        std::string strStatements;
    };
    // The same file included twice is read twice, since the cycle check looks only at files open
    // at that moment. The last cases leave a word, quotes or lists unfinished at the end of an
    // included file. The UDT after the inclusion still registers, so none of that text ran on into
    // the including file. In the nested case, the START_TABLE list left open in outer.sch is
    // dropped at outer.sch's own end.
    const Case rgCases[] = {
        {"the same file twice runs twice",
         Lines({"INCLUDE_SCHEMA(inc.sch)", "INCLUDE_SCHEMA(inc.sch)"}),
         {{"inc.sch", Udt("u")}},
         Registration("u") + Registration("u")},
        {"directives inside and after the included file run in schema order",
         "INCLUDE_SCHEMA(inc.sch)\n" + Udt("after"),
         {{"inc.sch", Udt("inside")}},
         Registration("inside") + Registration("after")},
        {"an unfinished word at the end of the included file is dropped",
         "INCLUDE_SCHEMA(inc.sch)\n" + Udt("after"),
         {{"inc.sch", "BEGIN_PROCEDURE"}},
         Registration("after")},
        {"unclosed quotes at the end of the included file are dropped",
         "INCLUDE_SCHEMA(inc.sch)\n" + Udt("after"),
         {{"inc.sch", "START_TABLE(\"open"}},
         Registration("after")},
        {"lists left open at the end of the included file are dropped",
         "INCLUDE_SCHEMA(inc.sch)\n" + Udt("after"),
         {{"inc.sch", "START_SCHEMA(("}},
         Registration("after")},
        {"lists left open inside nested inclusions are dropped at each end",
         "INCLUDE_SCHEMA(outer.sch)\n" + Udt("after"),
         {{"outer.sch", "INCLUDE_SCHEMA(inner.sch)\n" + Udt("between") + "START_TABLE(a, b"},
          {"inner.sch", "START_SCHEMA((x"}},
         Registration("between") + Registration("after")},
    };
    for (const Case& c : rgCases)
    {
        const CompileResult result = CompileSchema(c.strSchema, c.files);
        ASSERT_TRUE(result.bOk) << c.pszName << "\n" << result.strMessages;
        EXPECT_EQ(k_strMissingOutputs, result.strMessages) << c.pszName;
        EXPECT_EQ(c.strStatements, InitializerStatements(result.strSource)) << c.pszName;
    }
}

// A chain of files, each including the next: the main file and 63 others may be
// open at once; one more is refused.
TEST(IncludeSchema, NestsAtMostSixtyFourFilesDeep)
{
    for (const int cIncluded : {63, 64})
    {
        std::map<std::string, std::string> files;
        for (int i = 1; i <= cIncluded; ++i)
        {
            // Each file but the last includes the next one. The last holds the UDT whose
            // registration shows that the whole chain was read.
            files["f" + std::to_string(i) + ".sch"] =
                i < cIncluded ? Lines({"INCLUDE_SCHEMA(f" + std::to_string(i + 1) + ".sch)"})
                              : Udt("deepest");
        }
        const CompileResult result = CompileSchema(Lines({"INCLUDE_SCHEMA(f1.sch)"}), files);
        if (cIncluded == 63)
        {
            EXPECT_TRUE(result.bOk) << result.strMessages;
            EXPECT_EQ(Registration("deepest"), InitializerStatements(result.strSource));
        }
        else
        {
            EXPECT_FALSE(result.bOk);
            EXPECT_EQ(std::string(k_strMissingOutputs) +
                          "f63.sch(1): error TW0075: INCLUDE_SCHEMA of \"f64.sch\" nests more than "
                          "64 files deep\n",
                      result.strMessages);
        }
    }
}

} // namespace
