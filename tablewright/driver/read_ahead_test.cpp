// Included files compiled ahead of their turn: every schema compiles to the same
// outputs and messages whether the files it includes are read in turn or taken
// over from compiles ahead, and each case shows how many files were taken over.
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

using namespace twtest;

namespace
{

// The opening lines of a table: the ID and Region columns, a clustered primary key on ID and an
// index ByRegion on Region, five lines in all with no END_TABLE. Cases that need a table left
// open, or columns added after a blank line, build on this directly.
std::string OpenTable(const std::string& strName)
{
    return Lines({"START_TABLE(k_ESchemaCatalogMain, " + strName + ", TABLE_PROP_NORMAL)",
                  "INT_FIELD(ID, ID, uint32)", "INT_FIELD(Region, Region, int16)",
                  "PRIMARY_KEY_CLUSTERED(100, ID)", "INDEX_FIELD(ByRegion, Region)"});
}

// A table with a key and an index; strBody goes before its END_TABLE.
std::string Table(const std::string& strName, const std::string& strBody = "")
{
    return OpenTable(strName) + strBody + "END_TABLE\n";
}

// Enough tables for texts larger than the outputs' buffers.
std::string ManyTables(const std::string& strPrefix)
{
    std::string strText;
    // Each table's name is the prefix followed by its number, Beta0 to Beta699, so no name repeats
    // within one prefix. Each table also carries a COMPRESS_INDEX line, which makes the texts
    // longer.
    for (int i = 0; i < 700; ++i)
        strText += Table(strPrefix + std::to_string(i), "COMPRESS_INDEX(ByRegion, ROW)\n");
    return strText;
}

// A statistics table with one summed column, Kills. The cases place these after data tables,
// because a regular table that follows a statistics table is reported as error TW0011.
std::string StatsTable(const std::string& strName)
{
    return Lines({"START_TABLE_STATS(" + strName + ")",
                  "STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)", "END_TABLE"});
}

// One INCLUDE_SCHEMA line for the given path. The path is written as given, so "parts\\b.sch"
// keeps its backslash.
std::string Include(const std::string& strFile)
{
    return "INCLUDE_SCHEMA(" + strFile + ")\n";
}

// The named schema that includes the files one after another.
std::string Includes(std::initializer_list<std::string> files)
{
    std::string strText;
    for (const std::string& strFile : files)
        strText += Include(strFile);
    return strText;
}

// A user-defined type with a single INT member. Cases place it before a first table, after tables,
// or as a whole file.
std::string Udt(const std::string& strName)
{
    return Lines({"BEGIN_UDT(k_ESchemaCatalogMain, " + strName + ")", "INT", "END_UDT"});
}

// Only the name varies; the body is the same fixed statement each time.
std::string Procedure(const std::string& strName)
{
    return Lines({"BEGIN_PROCEDURE(k_ESchemaCatalogMain, " + strName + ")",
                  "DELETE FROM Sessions WHERE Expired = 1", "END_PROCEDURE"});
}

// An after-insert trigger on strTable whose body refers to that same table. The cases append it to
// that table's body through Table's strBody.
std::string Trigger(const std::string& strTable, const std::string& strName)
{
    return Lines(
        {"BEGIN_TRIGGER_AFTER(k_ESchemaCatalogMain, Insert, " + strTable + ", " + strName + ")",
         "DELETE FROM " + strTable + " WHERE ID = 0", "END_TRIGGER"});
}

// Puts strText between BEGIN_ and END_ lines of the given kind. For example,
// QuoteBlock("QUOTE_HEADER", "INCLUDE_SCHEMA(b.sch)") hides an include inside a quote, so that
// include must not be followed.
std::string QuoteBlock(const std::string& strKind, const std::string& strText)
{
    return Lines({"BEGIN_" + strKind, strText, "END_" + strKind});
}

// One block of each of the three quote kinds, in header, class, class source order. Cases use it
// to leave quotes waiting at the end of a file or to begin one.
const std::string k_strAllQuotes = QuoteBlock("QUOTE_HEADER", "struct CWaiting;") +
                                   QuoteBlock("QUOTE_CLASS", "\tvoid Waiting();") +
                                   QuoteBlock("QUOTE_CLASS_SOURCE", "void Waiting() {}");

// The included files keyed by the path written in the schema. Each holds one plain table, so by
// default any file can be taken over.
const std::map<std::string, std::string> k_threeTables = {
    {"a.sch", Table("Alpha")}, {"b.sch", Table("Beta")}, {"c.sch", Table("Gamma")}};

// k_threeTables with one file replaced.
std::map<std::string, std::string> ThreeTablesWith(const std::string& strFile,
                                                   const std::string& strText)
{
    // The shared map is copied so that no case changes it. operator[] replaces the named file, or
    // adds it when the name is new.
    std::map<std::string, std::string> files = k_threeTables;
    files[strFile] = strText;
    return files;
}

// One scenario. It is compiled once in turn, then ahead, and every later run is compared with the
// in-turn run.
struct Case
{
    // Printed with every failed expectation to tell the cases apart.
    const char* pszName;
    // The named schema's text. Messages call it schema.sch: strAbc plus "NO_SUCH\n" puts the bad
    // line at schema.sch(4), after the three include lines.
    std::string strSchema;
    // The other files in the compile's folder, by relative path. They may include out.h and
    // out.cpp as if left by an earlier run.
    std::map<std::string, std::string> files;
    // The expected number of included files (first test) or later parts (second test) taken over
    // from compiles ahead. The in-turn run must always show zero.
    size_t cTakenOver;
    // Part of the messages beyond the missing outputs' warnings; null when there
    // is nothing more and the run succeeds.
    const char* pszMessage = nullptr;
    // Whether the compile is expected to succeed. Only cases with an error message set this to
    // false.
    bool bOk = true;
    // Set when the files hold outputs of an earlier run: every file in the folder
    // is made older than these outputs but this one, which is made newer.
    const char* pszNewerThanOutputs = nullptr;
};

// Run with the folder of the compile as the current one.
void AgeFilesBut(const std::string& strNewest)
{
    namespace fs = std::filesystem;
    // All three times are taken from one clock reading. The newest file gets that time, out.h and
    // out.cpp get one hour earlier, and every other entry gets two hours earlier. The outputs are
    // therefore newer than every schema file except strNewest; with "b.sch" only b.sch is newer
    // than the outputs.
    const fs::file_time_type tNow = fs::file_time_type::clock::now();
    // The iteration does not descend, so files under subfolders keep their times, but a subfolder
    // entry itself is aged with the rest. A file whose name is strNewest gets the current time
    // even if it is an output.
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
    {
        const std::string strName = entry.path().filename().string();
        const bool bOutput = strName == "out.h" || strName == "out.cpp";
        fs::last_write_time(entry.path(), strName == strNewest ? tNow
                                          : bOutput            ? tNow - std::chrono::hours(1)
                                                               : tNow - std::chrono::hours(2));
    }
}

// Empty when both texts are equal but for the banner's time; else the first line
// that differs in each, short enough to read with outputs of any size.
std::string FirstDifference(const std::string& strInTurn, const std::string& strAhead)
{
    // Both texts are masked first, because the two runs write their banners at different times.
    const std::string strA = MaskBannerTime(strInTurn);
    const std::string strB = MaskBannerTime(strAhead);
    if (strA == strB)
        return "";
    // Only the shared length is scanned. If one text is a prefix of the other, iDiffer stops at
    // the shorter length, and the line reported is the last line of the shorter text.
    const size_t cchCommon = std::min(strA.size(), strB.size());
    size_t iDiffer = 0;
    while (iDiffer < cchCommon && strA[iDiffer] == strB[iDiffer])
        ++iDiffer;
    // The search starts one before the differing character, so a difference right after a newline
    // finds that newline and reports the line that begins there. For "ab\ncd" against "ab\nce",
    // iDiffer is 4, rfind gives 2, the line starts at 3, and "cd" is shown against "ce".
    const size_t iLine = strA.rfind('\n', iDiffer == 0 ? 0 : iDiffer - 1);
    // When iDiffer is 0 the start is forced to 0: otherwise a text beginning with '\n' would find
    // that newline and skip past the differing character.
    const size_t iLineStart = iLine == std::string::npos || iDiffer == 0 ? 0 : iLine + 1;
    // The same start serves both texts, since they agree up to iDiffer, which is never before it.
    // When no newline follows, find returns npos, and substr then takes the rest of the text.
    const auto LineAt = [&](const std::string& str)
    { return str.substr(iLineStart, str.find('\n', iLineStart) - iLineStart); };
    const auto nLine = std::count(strA.begin(), strA.begin() + iLineStart, '\n') + 1;
    return "line " + std::to_string(nLine) + "\n  in turn: " + LineAt(strA) +
           "\n  ahead:   " + LineAt(strB);
}

// What one compile gives the test: the result, the context's counters, and the outputs exactly as
// written.
struct Compiled
{
    CompileResult result;
    // Only the first test checks this count; the second test checks cPartsTakenOver. Both are
    // filled on every run.
    size_t cTakenOver = 0;
    size_t cPartsTakenOver = 0;
    // The outputs as stored, line ends and all.
    std::string strHeaderBytes;
    std::string strSourceBytes;
};

// cbSplitFrom: the size from which files are compiled in two parts; negative
// for none.
Compiled CompileWithThreads(const Case& c, size_t cThreads, int64_t cbSplitFrom = -1,
                            bool bSplitPointsFirst = false)
{
    // CompileSchema is given two callbacks. The first sets the read-ahead settings and, when the
    // case asks, ages the files, which AgeFilesBut requires to happen with the compile's folder as
    // current. The second copies the counters and reads the outputs once the compile is done.
    Compiled compiled;
    compiled.result = CompileSchema(
        c.strSchema, c.files,
        [&](CompileContext& context)
        {
            // The in-turn baseline passes 0 threads and is expected to take nothing over. The
            // first test uses 4 threads, or 6 with splitting; the second test uses 6.
            context.m_cReadAheadThreads = cThreads;
            context.m_cbSplitFrom = cbSplitFrom;
            context.m_bFindSplitPointsFirst = bSplitPointsFirst;
            if (c.pszNewerThanOutputs)
                AgeFilesBut(c.pszNewerThanOutputs);
        },
        [&](const CompileContext& context)
        {
            // These counters are copied here, while the context is still available to this
            // callback.
            compiled.cTakenOver = context.m_cIncludesTakenOver;
            compiled.cPartsTakenOver = context.m_cPartsTakenOver;
            // The outputs are read as raw bytes, so that different line ends between the runs also
            // count as a difference.
            compiled.strHeaderBytes = ReadFile("out.h");
            compiled.strSourceBytes = ReadFile("out.cpp");
        });
    return compiled;
}

// The same messages, decision and outputs as the run that read every file in
// its turn.
void ExpectSameAsInTurn(const Case& c, const Compiled& inTurn, const Compiled& ahead,
                        const char* pszHow)
{
    // pszHow tells which of the ahead runs failed. It is empty for whole files and " (in parts)"
    // for split ones.
    EXPECT_EQ(inTurn.result.bOk, ahead.result.bOk) << c.pszName << pszHow;
    EXPECT_EQ(inTurn.result.strMessages, ahead.result.strMessages) << c.pszName << pszHow;
    EXPECT_EQ(inTurn.result.strDecision, ahead.result.strDecision) << c.pszName << pszHow;
    EXPECT_EQ(inTurn.result.bHeaderExists, ahead.result.bHeaderExists) << c.pszName << pszHow;
    EXPECT_EQ(inTurn.result.bSourceExists, ahead.result.bSourceExists) << c.pszName << pszHow;
    // An empty result means the outputs match apart from the banner time. Otherwise the failure
    // shows the first line that differs, not outputs as long as 700 tables.
    EXPECT_EQ("", FirstDifference(inTurn.strHeaderBytes, ahead.strHeaderBytes))
        << c.pszName << pszHow << ": header";
    EXPECT_EQ("", FirstDifference(inTurn.strSourceBytes, ahead.strSourceBytes))
        << c.pszName << pszHow << ": source";
}

// Checks only the in-turn run against the case; the ahead runs are held to the in-turn result
// instead.
void ExpectMessages(const Case& c, const Compiled& inTurn)
{
    EXPECT_EQ(c.bOk, inTurn.result.bOk) << c.pszName << "\n" << inTurn.result.strMessages;
    // A given message need only appear within the messages. Without one, the messages must be
    // exactly the warnings about missing outputs, or nothing at all when the case supplies outputs
    // of an earlier run.
    if (c.pszMessage)
        EXPECT_NE(std::string::npos, inTurn.result.strMessages.find(c.pszMessage))
            << c.pszName << "\n"
            << inTurn.result.strMessages;
    else
        EXPECT_EQ(c.pszNewerThanOutputs ? "" : k_strMissingOutputs, inTurn.result.strMessages)
            << c.pszName;
}

TEST(ReadAhead, IncludedFilesCompileAsWhenReadInTurn)
{
    // The three files included one after another, shared by most cases.
    const std::string strAbc = Includes({"a.sch", "b.sch", "c.sch"});
    // Most counts stay below the number of included files. For example, the seven-file case
    // expects six taken over even with four threads, so the first included file is not among those
    // counted. A count of 0 or 1 marks where a file changes the state that the files after it
    // start from.
    const Case rgCases[] = {
        // What can be taken over.
        {"plain tables with keys and indexes", strAbc, k_threeTables, 2},
        {"tables before the includes", Table("Main") + strAbc, k_threeTables, 2},
        {"no table before the later files: banners go in front of their text", strAbc,
         ThreeTablesWith("a.sch", Udt("Ids")), 2},
        {"settings given before the includes", "START_SCHEMA(QV, qvpch.h)\n" + strAbc,
         k_threeTables, 2},
        // The flags and comments of the file's open table, not those of the table
        // before; the comment after the include goes to the file's last column.
        {"a later file ends with its table open, closed in the named schema",
         Lines({"INCLUDE_SCHEMA(a.sch)", "INCLUDE_SCHEMA(b.sch)", "// more about Name",
                "PRIMARY_KEY_CLUSTERED(100, ID)",
                "WIPE_TABLE_BETWEEN_TESTS(k_EWipePolicyPreserveAlways)", "PARTITION_KEEP(30)",
                "INT_FIELD(Extra, Extra, uint8)", "// about Extra", "COMPRESS_INDEX(ByID, PAGE)",
                "COMPRESS_INDEX(PK, ROW)", "END_TABLE", "INCLUDE_SCHEMA(c.sch)"}),
         {{"a.sch", Table("Alpha", "WIPE_TABLE_BETWEEN_TESTS(k_EWipePolicyPreserveAlways)\n")},
          {"b.sch",
           Lines({"// Beta rows", "START_TABLE(k_ESchemaCatalogMain, Beta, TABLE_PROP_NORMAL)",
                  "INT_FIELD(ID, ID, uint32)", "PARTITION_INTERVAL(k_EPartitionIntervalDaily)",
                  "INDEX_FIELD(ByID, ID)", "VAR_CHAR_FIELD(Name, Name, 64)", "// about Name"})},
          {"c.sch", Table("Gamma")}},
         2},
        {"a later file ends with a statistics table open, closed in the named schema",
         Lines({"INCLUDE_SCHEMA(a.sch)", "INCLUDE_SCHEMA(b.sch)",
                "STAT_FIELD(Deaths, uint32, k_EAggrSum, k_EAccumSum, k_EParseInt)", "END_TABLE",
                "INCLUDE_SCHEMA(c.sch)"}),
         {{"a.sch", Table("Alpha")},
          {"b.sch", Table("Beta") + Lines({"START_TABLE_STATS(StatsBeta)",
                                           "STAT_FIELD(Kills, uint32, k_EAggrSum, k_EAccumSum, "
                                           "k_EParseInt)"})},
          {"c.sch", StatsTable("StatsGamma")}},
         1},
        {"a later file without directives inside a table of the named schema",
         Lines({"INCLUDE_SCHEMA(a.sch)",
                "START_TABLE(k_ESchemaCatalogMain, Main, TABLE_PROP_NORMAL)",
                "INT_FIELD(ID, ID, uint32)", "PRIMARY_KEY_CLUSTERED(100, ID)",
                "INCLUDE_SCHEMA(notes.sch)", "INT_FIELD(Level, Level, uint8)", "END_TABLE",
                "INCLUDE_SCHEMA(c.sch)"}),
         {{"a.sch", Table("Alpha")},
          {"notes.sch", Lines({"// only comments", ""})},
          {"c.sch", Table("Gamma")}},
         2},
        {"a later file in a folder includes a file beside it",
         Includes({"a.sch", "parts\\b.sch", "c.sch"}),
         {{"a.sch", Table("Alpha")},
          {"parts/b.sch", Table("Beta") + Include("d.sch") + Udt("AfterDelta")},
          {"c.sch", Table("Gamma")},
          {"parts/d.sch", Table("Delta")}},
         2},
        {"large later files",
         strAbc,
         {{"a.sch", Table("Alpha")}, {"b.sch", ManyTables("Beta")}, {"c.sch", ManyTables("Gamma")}},
         2},
        {"procedures, user-defined types and triggers after the first table",
         strAbc,
         {{"a.sch", Udt("First") + Table("Alpha", Trigger("Alpha", "trgAlpha"))},
          {"b.sch",
           Table("Beta", Trigger("Beta", "trgBeta")) + Procedure("spBeta") + Udt("BetaIds")},
          {"c.sch", Table("Gamma") + Udt("GammaIds") + Procedure("spGamma")}},
         2},
        {"registrations outside tables between the includes and after a later file's tables",
         Lines({"INCLUDE_SCHEMA(a.sch)", "FTS_CATALOG(k_ESchemaCatalogFTS, Search, true)",
                "INCLUDE_SCHEMA(b.sch)", "INCLUDE_SCHEMA(c.sch)"}),
         ThreeTablesWith("b.sch", Table("Beta") + "ENABLE_FTS(true)\n"), 2},
        {"a later file opens a table while one of the named schema is open",
         Lines({"INCLUDE_SCHEMA(a.sch)",
                "START_TABLE(k_ESchemaCatalogMain, Unfinished, TABLE_PROP_NORMAL)",
                "INT_FIELD(ID, ID, uint32)", "INDEX_FIELD(ByID, ID)", "INCLUDE_SCHEMA(b.sch)",
                "INCLUDE_SCHEMA(c.sch)"}),
         k_threeTables, 2},
        {"statistics tables after the data tables of a later file",
         Includes({"a.sch", "b.sch", "c.sch", "d.sch"}),
         {{"a.sch", Table("Alpha")},
          {"b.sch", Table("Beta")},
          {"c.sch", Table("Gamma") + StatsTable("StatsGamma") + StatsTable("StatsAMGame")},
          {"d.sch", StatsTable("StatsDelta")}},
         2},
        {"a later file newer than the outputs of an earlier run",
         strAbc,
         {{"a.sch", Table("Alpha")},
          {"b.sch", Table("Beta")},
          {"c.sch", Table("Gamma")},
          {"out.h", k_strOldHeader},
          {"out.cpp", k_strOldSource}},
         2,
         nullptr,
         true,
         "b.sch"},
        {"more later files than threads",
         Includes({"a.sch", "b.sch", "c.sch", "d.sch", "e.sch", "f.sch", "g.sch"}),
         {{"a.sch", Table("Alpha")},
          {"b.sch", Table("Beta")},
          {"c.sch", Table("Gamma")},
          {"d.sch", Table("Delta")},
          {"e.sch", Table("Epsilon")},
          {"f.sch", Table("Zeta")},
          {"g.sch", Table("Eta")}},
         6},
        {"an include line inside a quote block of the named schema is not read",
         Include("a.sch") + QuoteBlock("QUOTE_HEADER", "INCLUDE_SCHEMA(b.sch)") + Table("Main") +
             Include("c.sch"),
         k_threeTables, 1},
        {"later includes in the named schema's second piece",
         Includes({"a.sch", "b.sch"}) + std::string(70000, '\n') + Includes({"c.sch", "d.sch"}),
         {{"a.sch", Table("Alpha")},
          {"b.sch", Table("Beta")},
          {"c.sch", Table("Gamma")},
          {"d.sch", Table("Delta")}},
         2},

        // What the files before change.
        {"the schema kind set in the first file", "START_SCHEMA(QV)\n" + strAbc,
         ThreeTablesWith("a.sch", "START_SCHEMA(Boreal)\n" + Table("Alpha")), 0},
        {"the namespace prefix left by the first file", strAbc,
         ThreeTablesWith("a.sch",
                         Lines({"START_SCHEMA(QV)", "START_SCHEMA(Boreal)"}) + Table("Alpha")),
         0},
        {"the precompiled header set in the first file", strAbc,
         ThreeTablesWith("a.sch", "START_SCHEMA(Boreal, pch.h)\n" + Table("Alpha")), 0},
        {"settings changed inside the first table of a later file, no banners yet",
         strAbc,
         {{"a.sch", Udt("Ids")},
          {"b.sch", Table("Beta", "START_SCHEMA(QV, pch.h)\n")},
          {"c.sch", Table("Gamma")}},
         0},
        {"the precompiled header changed inside the first table of a later file, banners written",
         strAbc, ThreeTablesWith("b.sch", Table("Beta", "START_SCHEMA(Boreal, pch.h)\n")), 1},
        {"the schema kind set at the end of a later file", strAbc,
         ThreeTablesWith("b.sch", Table("Beta") + "START_SCHEMA(QV)\n"), 1},
        {"a comment before a later include",
         Lines({"INCLUDE_SCHEMA(a.sch)", "// the second part", "INCLUDE_SCHEMA(b.sch)",
                "INCLUDE_SCHEMA(c.sch)"}),
         k_threeTables, 1},
        {"a quote header waiting at the end of the first file", strAbc,
         ThreeTablesWith("a.sch", Table("Alpha") + QuoteBlock("QUOTE_HEADER", "struct CWaiting;")),
         1},
        {"a quote class waiting at the end of the first file", strAbc,
         ThreeTablesWith("a.sch", Table("Alpha") + QuoteBlock("QUOTE_CLASS", "\tvoid Waiting();")),
         1},
        {"a quote class source waiting at the end of the first file", strAbc,
         ThreeTablesWith("a.sch",
                         Table("Alpha") + QuoteBlock("QUOTE_CLASS_SOURCE", "void Waiting() {}")),
         1},
        {"quotes waiting at the end of a later file", strAbc,
         ThreeTablesWith("b.sch", Table("Beta") + k_strAllQuotes), 1},
        {"COMPRESS_INDEX of an index of a table declared in an earlier file",
         Includes({"a.sch", "b.sch", "c.sch"}),
         {{"a.sch", Table("Account")},
          {"b.sch", Table("ACCOUNT", "COMPRESS_INDEX(ByRegion, PAGE)\n")},
          {"c.sch", Table("Gamma", "COMPRESS_INDEX(ByRegion, PAGE)\n")}},
         1},
        {"COMPRESS_INDEX of a primary key of a table declared in an earlier file",
         Includes({"a.sch", "b.sch", "c.sch"}),
         {{"a.sch", Table("Account")},
          {"b.sch", Table("account", "COMPRESS_INDEX(PK, ROW)\n")},
          {"c.sch", Table("Gamma", "COMPRESS_INDEX(PK, ROW)\n")}},
         1},
        {"the same file included twice", Includes({"a.sch", "b.sch", "c.sch", "b.sch"}),
         ThreeTablesWith("b.sch", Table("Beta", "COMPRESS_INDEX(ByRegion, PAGE)\n")), 2},

        // Later files that do not begin with a table.
        {"a later file continues a table opened in the named schema",
         Lines({"INCLUDE_SCHEMA(a.sch)",
                "START_TABLE(k_ESchemaCatalogMain, Main, TABLE_PROP_NORMAL)",
                "INT_FIELD(ID, ID, uint32)", "PRIMARY_KEY_CLUSTERED(100, ID)",
                "INCLUDE_SCHEMA(b.sch)", "INCLUDE_SCHEMA(c.sch)"}),
         ThreeTablesWith("b.sch", Lines({"INT_FIELD(Level, Level, uint8)", "END_TABLE"})), 1},
        {"a later file begins with a quote block", strAbc,
         ThreeTablesWith("b.sch", k_strAllQuotes + Table("Beta")), 1},
        {"a later file begins with a procedure", strAbc,
         ThreeTablesWith("b.sch", Procedure("spBeta") + Table("Beta")), 1},

        // Messages.
        {"warnings in two later files",
         strAbc,
         {{"a.sch", Table("Alpha")},
          {"b.sch", Table("Beta", "INT_FIELD(Count, Count, int)\n")},
          {"c.sch", Table("szItem")}},
         0,
         "c.sch(6): warning TW0026: table name \"szItem\" appears Hungarian"},
        {"an error in a later file after one taken over",
         Includes({"a.sch", "b.sch", "c.sch", "d.sch"}),
         {{"a.sch", Table("Alpha")},
          {"b.sch", Table("Beta")},
          {"c.sch", Table("Gamma", "NO_SUCH\n")},
          {"d.sch", Table("Delta")}},
         1,
         "c.sch(6): error TW0007: unknown action \"NO_SUCH\" \n",
         false},
        {"a regular table after statistics tables of an earlier file", strAbc,
         ThreeTablesWith("a.sch", Table("Alpha") + StatsTable("StatsAlpha")), 0,
         "b.sch(1): error TW0011: regular table encountered after schema table\n", false},
        {"a missing later file", Includes({"a.sch", "b.sch", "missing.sch"}), k_threeTables, 1,
         "error TW0060: Could not open \"missing.sch\" for stat.", false},
        {"an error in the named schema after files taken over", strAbc + "NO_SUCH\n", k_threeTables,
         2, "schema.sch(4): error TW0007: unknown action \"NO_SUCH\" \n", false},
        {"a later file that includes the named schema", strAbc,
         ThreeTablesWith("b.sch", Table("Beta") + Include("schema.sch")), 0,
         "b.sch(7): error TW0073: INCLUDE_SCHEMA of \"schema.sch\" would read a file that is "
         "already being read\n",
         false},
        {"a later file that is the output header of an earlier run",
         Includes({"a.sch", "out.h"}),
         {{"a.sch", Table("Alpha")}, {"out.h", k_strOldHeader}, {"out.cpp", k_strOldSource}},
         0,
         "error TW0079: The output \"out.h\" is the schema file \"out.h\".\n",
         false},
    };
    // Each case runs three times: in turn, ahead with whole files, and ahead with files split in
    // parts.
    for (const Case& c : rgCases)
    {
        // The baseline: with no threads every file is read in its turn.
        const Compiled inTurn = CompileWithThreads(c, 0);
        ExpectMessages(c, inTurn);
        EXPECT_EQ(0u, inTurn.cTakenOver) << c.pszName;

        // Files are not split here, because cbSplitFrom keeps its default of -1.
        const Compiled ahead = CompileWithThreads(c, 4);
        EXPECT_EQ(c.cTakenOver, ahead.cTakenOver) << c.pszName;
        ExpectSameAsInTurn(c, inTurn, ahead, "");
        // Every file split in two where it has a blank line in its later half:
        // which parts are taken over then depends on where that line falls.
        ExpectSameAsInTurn(c, inTurn, CompileWithThreads(c, 6, 0), " (in parts)");
    }
}

// A file in two parts: strFirst, a blank line, strLater. The first part is the
// longer, so the blank line lies in the later half and is where the file splits.
std::string TwoParts(const std::string& strFirst, const std::string& strLater)
{
    return strFirst + "\n" + strLater;
}

// Each of a.sch, b.sch and c.sch holds <name>1 and <name>2, a blank line, then <name>3. Every file
// can therefore split after its second table with nothing open.
std::map<std::string, std::string> ThreeFilesInParts()
{
    std::map<std::string, std::string> files;
    for (const char* pszName : {"a", "b", "c"})
    {
        const std::string strName = pszName;
        // The first part holds two tables and the later part one, so the blank line lies in the
        // later half.
        files[strName + ".sch"] =
            TwoParts(Table(strName + "1") + Table(strName + "2"), Table(strName + "3"));
    }
    return files;
}

std::map<std::string, std::string> ThreeFilesInPartsWith(const std::string& strFile,
                                                         const std::string& strText)
{
    std::map<std::string, std::string> files = ThreeFilesInParts();
    files[strFile] = strText;
    return files;
}

// Each '\n' becomes "\r\n", so "a\nb" becomes "a\r\nb", while any '\r' already present is copied
// unchanged. The split must still find the blank line.
std::string WithCarriageReturns(const std::string& strText)
{
    std::string strCrLf;
    for (const char ch : strText)
        strCrLf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return strCrLf;
}

// The later part of a file compiled ahead from a blank line in its later half is
// taken over where the reader of the part before stops there with nothing open;
// otherwise the file is read on from there, or read whole. cTakenOver counts the
// later parts taken over; the first of the three files is the reader's own.
TEST(ReadAhead, LaterPartsOfFilesCompileAsWhenReadInTurn)
{
    const std::string strAbc = Includes({"a.sch", "b.sch", "c.sch"});
    // The default first part of b.sch, so that each variant changes only what ends it or what
    // follows the blank line.
    const std::string strFirstOfB = Table("b1") + Table("b2");
    // Every file's later part counts here, a.sch's included, so a clean split of all three gives
    // 3. The line numbers in the messages follow TwoParts: b.sch(14) is the first line after the
    // blank one, and b.sch(7) is the line right after b1's six lines.
    const Case rgCases[] = {
        {"every file in two parts", strAbc, ThreeFilesInParts(), 3},
        {"line ends with carriage returns",
         strAbc,
         {{"a.sch", WithCarriageReturns(ThreeFilesInParts()["a.sch"])},
          {"b.sch", WithCarriageReturns(ThreeFilesInParts()["b.sch"])},
          {"c.sch", WithCarriageReturns(ThreeFilesInParts()["c.sch"])}},
         3},
        // The reader stops only with nothing of its own open.
        {"a comment before the blank line, which goes with the next table", strAbc,
         ThreeFilesInPartsWith("b.sch", TwoParts(strFirstOfB + "// about b3\n", Table("b3"))), 2},
        {"a text block across the blank line", strAbc,
         ThreeFilesInPartsWith(
             "b.sch", TwoParts(strFirstOfB + Lines({"BEGIN_QUOTE_HEADER", "struct CFirst;"}),
                               Lines({"struct CSecond;", "END_QUOTE_HEADER"}) + Table("b3"))),
         2},
        {"a table whose columns go on after the blank line", strAbc,
         ThreeFilesInPartsWith("b.sch",
                               TwoParts(strFirstOfB + OpenTable("b3"),
                                        Lines({"INT_FIELD(Extra, Extra, uint8)", "END_TABLE"}))),
         2},
        {"a single slash before the blank line, which drops the later part", strAbc,
         ThreeFilesInPartsWith("b.sch",
                               TwoParts(strFirstOfB + "/ dropped up to a slash\n", Table("b3"))),
         2},
        {"a column's comment after the blank line", strAbc,
         ThreeFilesInPartsWith("b.sch",
                               TwoParts(strFirstOfB + OpenTable("b3") + "INT_FIELD(X, X, uint8)\n",
                                        "// about X\n" + Table("b4"))),
         2},
        // The reader stops, but the later part cannot be taken over: it is read
        // from the blank line on.
        {"a table closed after the blank line", strAbc,
         ThreeFilesInPartsWith("b.sch", TwoParts(strFirstOfB + OpenTable("b3"), "END_TABLE\n")), 2},
        {"a later part that begins with an include", strAbc,
         []
         {
             // A later part that is only an include needs the included file as well, so d.sch is
             // added to the map.
             auto files = ThreeFilesInPartsWith(
                 "b.sch", TwoParts(Table("b1") + Table("b2"), Include("d.sch")));
             files["d.sch"] = Table("Delta");
             return files;
         }(),
         2},
        {"the later part compresses an index of a table named before it", strAbc,
         ThreeFilesInPartsWith("b.sch", TwoParts(Table("Dup") + Table("b2"),
                                                 Table("Dup", "COMPRESS_INDEX(ByRegion, ROW)\n"))),
         2},
        {"an error in the later part", strAbc,
         ThreeFilesInPartsWith("b.sch", TwoParts(strFirstOfB, "NO_SUCH\n")), 1,
         "b.sch(14): error TW0007: unknown action \"NO_SUCH\" \n", false},
        {"an error in the first part", strAbc,
         ThreeFilesInPartsWith("b.sch",
                               TwoParts(Table("b1") + "NO_SUCH\n" + Table("b2"), Table("b3"))),
         1, "b.sch(7): error TW0007: unknown action \"NO_SUCH\" \n", false},
        {"no blank line in the later half", strAbc,
         ThreeFilesInPartsWith("b.sch", TwoParts(Table("b1"), Table("b2") + Table("b3"))), 2},
    };
    // Unlike the first test, the in-turn run's taken-over count is not checked here; only the
    // split run's part count is compared with the case.
    for (const Case& c : rgCases)
    {
        const Compiled inTurn = CompileWithThreads(c, 0);
        ExpectMessages(c, inTurn);
        // Six threads, splitting from a size of 0 so that every file is split, with split points
        // found first. The comparison uses cPartsTakenOver rather than cTakenOver.
        const Compiled ahead = CompileWithThreads(c, 6, 0, true);
        EXPECT_EQ(c.cTakenOver, ahead.cPartsTakenOver) << c.pszName;
        ExpectSameAsInTurn(c, inTurn, ahead, "");
    }
}

} // namespace
