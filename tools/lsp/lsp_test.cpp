// The language server and checker: trap warnings, agreement with the compiler,
// a scripted conversation and bad input from a client.
#include "lsp_server.h"

#include "support/process.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace
{

using lsp::json;
namespace fs = std::filesystem;

// A table with a clustered key around the given lines.
std::string Table(const std::string& strName, const std::string& strBody)
{
    return "START_TABLE(k_ESchemaCatalogMain," + strName + ",TABLE_PROP_NORMAL)\n" +
           "\tINT_FIELD(AccountID,AccountID,uint32)\n" + strBody +
           "\tPRIMARY_KEY_CLUSTERED(90,AccountID)\nEND_TABLE\n";
}

// The trap warnings of an unsaved document, as "code@line".
std::vector<std::string> TrapsOf(const std::string& strText)
{
    // The text is never written to disk. The analysis asks the callback for each file it reads;
    // only the document's own path gets the text, and every other path asked gets nullptr.
    const twtest::TempDir dir;
    const std::string strPath = (dir.Path() / "schema.sch").string();
    const lsp::SchemaAnalysis analysis =
        lsp::AnalyseSchema(strPath, [&](const std::string& strAsked)
                           { return strAsked == strPath ? &strText : nullptr; });
    std::vector<std::string> vecTraps;
    for (const lsp::Diagnostic& diag : analysis.vecDiagnostics)
    {
        // rfind with position 0 tests for a prefix, so only codes starting with "TWT" are kept and
        // the compiler's own "TW0…" codes are dropped. Lines are taken from nLine as the analysis
        // gives them, which the cases below count from 1.
        if (diag.strCode.rfind("TWT", 0) == 0)
            vecTraps.push_back(diag.strCode + "@" + std::to_string(diag.nLine));
    }
    return vecTraps;
}

TEST(LspTraps, EachTrapIsWarnedWhereItStarts)
{
    const struct
    {
        const char* pszName;
        std::string strSchema;
        std::vector<std::string> vecExpected;
    } rgCases[] = {
        {"slash in a list",
         Table("A", "\tTABLE_PROPERTY(a/b,c)\n") + Table("B", ""),
         {"TWT001@3", "TWT013@3", "TWT010@1"}},
        {"slash in an include path", "INCLUDE_SCHEMA(parts/x.sch)\n", {"TWT003@1", "TWT013@1"}},
        {"quote open at the line end",
         Table("A", "\tINDEX_INCLUDES(I,\"Name\n"),
         {"TWT002@3", "TWT013@3", "TWT010@1"}},
        {"no line end after the last directive", "START_SCHEMA\nEND_TABLE", {"TWT004@2"}},
        {"column outside a table", Table("A", "") + "INT_FIELD(X,X,uint32)\n", {"TWT005@5"}},
        {"field named before its column",
         Table("A", "\tFULLTEXT_INDEX(Ft,Later)\n\tINT_FIELD(Later,Later,uint32)\n"),
         {"TWT006@3"}},
        {"field never declared", Table("A", "\tINDEX_INCLUDES(I,Nowhere)\n"), {"TWT006@3"}},
        {"two tables of one name", Table("A", "") + Table("A", ""), {"TWT007@5"}},
        {"repeated index name",
         Table("A", "\tINDEX_FIELD(ById,AccountID)\n\tINDEX_FIELD(byid,AccountID)\n"),
         {"TWT008@4"}},
        {"repeated unique index name",
         Table("A", "\tINDEX_FIELD(ById,AccountID)\n\tUNIQUE_FIELD(ById,AccountID)\n"),
         {"TWT008@4"}},
        {"repeated clustered index name, after its number",
         Table("A", "\tINDEX_FIELD(ById,AccountID)\n\tCLUSTERED_INDEX_FIELD(91,ById,AccountID)\n"),
         {"TWT008@4"}},
        {"second primary key", Table("A", "\tPRIMARY_KEY(AccountID)\n"), {"TWT008@4"}},
        {"field never declared, in a repeated parameter",
         Table("A", "\tINDEX_INCLUDES(I,AccountID,Nowhere)\n"),
         {"TWT006@3"}},
        // A name of each role: table, field, column, index, referenced table and column.
        {"quote inside a name", Table("Ac\"count", ""), {"TWT009@1"}},
        {"quote inside a field", Table("A", "\tINT_FIELD(F\"x,Fx,uint32)\n"), {"TWT009@3"}},
        {"quote inside a column", Table("A", "\tINT_FIELD(Fx,F\"x,uint32)\n"), {"TWT009@3"}},
        {"quote inside a referenced table and column",
         Table("A", "\tFOREIGN_KEY_CONSTRAINT(FK,AccountID,O\"t,I\"d,"
                    "k_EForeignKeyActionCascade,k_EForeignKeyActionNoAction)\n"),
         {"TWT009@3", "TWT009@3"}},
        {"name ending in a backslash",
         Table("A", "\tINDEX_FIELD(ById\\,AccountID)\n"),
         {"TWT009@3"}},
        {"table never ended",
         "START_TABLE(k_ESchemaCatalogMain,A,TABLE_PROP_NORMAL)\n" + Table("B", ""),
         {"TWT010@1"}},
        {"block never closed",
         "BEGIN_PROCEDURE(k_ESchemaCatalogMain,Purge)\nSELECT 1\n",
         {"TWT011@1"}},
        {"indented closing parenthesis",
         Table("A", "\tINDEX_INCLUDES(I,\n\t\tAccountID\n\t\t)\n"),
         {"TWT012@5"}}, // on the line of the ")", where the compiler reports a fault in a list
        {"CR LF line ends end a body as LF ones do",
         "BEGIN_PROCEDURE(k_ESchemaCatalogMain,Purge)\r\nSELECT 1\r\nEND_PROCEDURE\r\n",
         {}},
        {"nothing to warn about",
         "// a comment/with a slash\n" + Table("A", "\tINDEX_FIELD(ById,AccountID)\n"),
         {}},
    };
    // The case's name is streamed into the failure message, so a failure names the case rather
    // than only its index.
    for (const auto& testCase : rgCases)
        EXPECT_EQ(testCase.vecExpected, TrapsOf(testCase.strSchema)) << testCase.pszName;
}

// Changes the current folder for its lifetime.
class CurrentFolder
{
public:
    // The previous folder is saved before the change so the destructor can return to it. The
    // folder is process-wide, so every path resolved while an instance lives, in any thread, is
    // resolved against the new one.
    explicit CurrentFolder(const fs::path& path) : m_previous(fs::current_path())
    {
        fs::current_path(path);
    }
    ~CurrentFolder() { fs::current_path(m_previous); }
    CurrentFolder(const CurrentFolder&) = delete;
    // Copying is deleted so that exactly one object restores the saved folder.
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    // The folder current when the object was built, restored on destruction.
    fs::path m_previous;
};

// On every golden case the checker prints the compiler's messages (but for the
// two about outputs it never writes), finds no trap, and fails where it fails.
TEST(LspCheck, AgreesWithTheCompilerOnEveryGoldenCase)
{
    // Each entry of the golden folder is one case: a folder holding schema.sch, expected.messages
    // and expected.status.
    for (const fs::directory_entry& entry : fs::directory_iterator(TW_GOLDEN_DIR))
    {
        // The portable messages file is the default. On non-Windows hosts a posix variant replaces
        // it only when it exists.
        fs::path messagesFile = entry.path() / "expected.messages";
#ifndef _WIN32
        // Where messages show paths with slashes on POSIX hosts.
        if (fs::exists(entry.path() / "expected.posix.messages"))
            messagesFile = entry.path() / "expected.posix.messages";
#endif
        std::string strExpected;
        std::istringstream messages(twtest::FromTextFile(twtest::ReadFile(messagesFile)));
        for (std::string strLine; std::getline(messages, strLine);)
        {
            // Lines naming TW0002 or TW0003 are dropped, because the checker never writes the
            // outputs those messages concern. Every kept line gets its "\n" back, so the expected
            // text ends in a line end.
            if (strLine.find("TW0002") == std::string::npos &&
                strLine.find("TW0003") == std::string::npos)
                strExpected += strLine + "\n";
        }
        // std::stoi skips leading white space and stops at the first non-digit, so a trailing line
        // end in expected.status is harmless.
        const int nExpectedStatus = std::stoi(twtest::ReadFile(entry.path() / "expected.status"));

        std::ostringstream out;
        // The checker is given the bare name "schema.sch", so it must run inside the case folder
        // for the file to be found and for paths to print relative, as the compiler's do. The
        // folder is restored at the end of each iteration.
        const CurrentFolder folder(entry.path());
        EXPECT_EQ(nExpectedStatus, lsp::CheckCommand("schema.sch", out)) << entry.path();
        EXPECT_EQ(strExpected, out.str()) << entry.path();
    }
}

using Files = std::vector<std::pair<std::string, std::string>>;

// The lines of a text without those that hold one of the words.
std::string WithoutLinesHolding(const std::string& strText,
                                const std::vector<std::string>& vecWords)
{
    // Each kept line gets a "\n", even a final line that had none, so "a\nb" becomes "a\nb\n".
    // With no words, every line is kept. std::getline removes only "\n", so a "\r" stays part of
    // the line.
    std::string strKept;
    std::istringstream lines(strText);
    for (std::string strLine; std::getline(lines, strLine);)
    {
        // A line is kept only when none of the words occurs anywhere in it, even as part of a
        // longer token.
        if (std::none_of(vecWords.begin(), vecWords.end(),
                         [&](const std::string& strWord)
                         { return strLine.find(strWord) != std::string::npos; }))
            strKept += strLine + "\n";
    }
    return strKept;
}

// Cases the golden schemas do not hold: the checker prints the compiler's lines
// to the byte, paths as written, in the compiler's order, with its exit status.
TEST(LspCheck, PrintsWhatTheCompilerPrintsOnTheSameFiles)
{
    // Each case gives the schema argument exactly as both programs receive it, plus the files to
    // write relative to a fresh folder. "sub/main.sch" checks that paths print as written, not
    // normalised.
    const struct
    {
        const char* pszName;
        std::string strSchemaArg;
        Files files;
    } rgCases[] = {
        {"a block left open at the end of an included file",
         "main.sch",
         {{"main.sch", "START_SCHEMA\nINCLUDE_SCHEMA(part.sch)\n"},
          {"part.sch", "BEGIN_PROCEDURE(k_ESchemaCatalogMain,Purge)\nSELECT 1\n"}}},
        {"a missing included file",
         "main.sch",
         {{"main.sch", "START_SCHEMA\nINCLUDE_SCHEMA(nothere.sch)\n"}}},
        {"a message ending in a blank", "main.sch", {{"main.sch", "START_SCHEMA\n)\n"}}},
        {"warnings before, in and after an included file",
         "main.sch",
         {{"main.sch", Table("A", "\tINT_FIELD(X,X,int)\n") + "INCLUDE_SCHEMA(part.sch)\n" +
                           Table("C", "\tINT_FIELD(Z,Z,int)\n\tINDEX_FIELD(ById,Missing)\n")},
          {"part.sch", Table("B", "\tINT_FIELD(Y,Y,int)\n")}}},
        {"paths in a folder, as written",
         "sub/main.sch",
         {{"sub/main.sch", "INCLUDE_SCHEMA(part.sch)\n"},
          {"sub/part.sch", Table("B", "\tINDEX_FIELD(ById,Missing)\n")}}},
        {"a carriage return alone", "main.sch", {{"main.sch", "// one\r// two\n)\n"}}},
    };
    for (const auto& testCase : rgCases)
    {
        const twtest::TempDir dir;
        for (const auto& [strName, strText] : testCase.files)
            dir.Write(strName, strText);
        // The real compiler runs on the same files with its working folder set to the case folder.
        // Its stderr and exit status are the reference for the checker's stdout and return value.
        const twtest::ProcessResult compiled =
            twtest::RunProgram(TW_PATH, {testCase.strSchemaArg, "out.cpp", "out.h"}, dir.Path());
        std::ostringstream out;
        // The folder is changed only after the compiler has run, because the compiler is given its
        // folder explicitly.
        const CurrentFolder folder(dir.Path());
        EXPECT_EQ(compiled.nExitStatus, lsp::CheckCommand(testCase.strSchemaArg, out))
            << testCase.pszName;
        // The compiler's TW0002/TW0003 lines are dropped, as in the golden test. The checker's
        // "TWT0" trap lines are dropped too, since the compiler has no such warnings.
        EXPECT_EQ(
            WithoutLinesHolding(twtest::FromTextFile(compiled.strStderr), {"TW0002", "TW0003"}),
            WithoutLinesHolding(out.str(), {"TWT0"}))
            << testCase.pszName;
    }
}

// Runs the built server program as a separate process, so argument parsing and exit codes are
// tested end to end. Status 2 marks bad usage: no schema, two schemas, a repeated flag or an
// unknown option. A trap alone fails only with --fail-on-traps, in either argument position.
TEST(LspCheck, CommandLinePrintsClickableLinesAndFailsOnErrors)
{
    const std::string strTrap = Table("A", "") + "INT_FIELD(X,X,uint32)\n";
    const std::string strTrapLine =
        "schema.sch(5): warning TWT005: INT_FIELD stands outside a table: it belongs to no table "
        "and what it declares is lost; move it between START_TABLE and END_TABLE\n";
    const std::string strError = Table("A", "\tINDEX_FIELD(ById,Missing)\n");
    const std::string strErrorLine = "schema.sch(3): error TW0031: column name \"Missing\" not "
                                     "found in table \"A\" for index \"ById\"\n";
    const struct
    {
        std::vector<std::string> vecArgs;
        std::string strSchema;
        std::string strStdout;
        int nStatus;
    } rgCases[] = {
        {{"--check", "schema.sch"}, strTrap, strTrapLine, 0},
        {{"--check", "--fail-on-traps", "schema.sch"}, strTrap, strTrapLine, 1},
        {{"--check", "schema.sch", "--fail-on-traps"}, strTrap, strTrapLine, 1},
        {{"--check", "--fail-on-traps", "schema.sch"}, Table("A", ""), "", 0},
        {{"--check", "schema.sch"}, strError, strErrorLine, 1},
        {{"--check", "missing.sch"},
         "",
         "Tablewright: error TW0060: Could not open \"missing.sch\" for stat. 2\n",
         1},
        {{"--check"}, "", "", 2},
        {{"--check", "schema.sch", "other.sch"}, "", "", 2},
        {{"--check", "--fail-on-traps", "--fail-on-traps", "schema.sch"}, "", "", 2},
        {{"--other"}, "", "", 2},
    };
    for (const auto& testCase : rgCases)
    {
        const twtest::TempDir dir;
        // With no schema text, no file is written, which gives the "missing.sch" case its missing
        // file.
        if (!testCase.strSchema.empty())
            dir.Write("schema.sch", testCase.strSchema);
        const twtest::ProcessResult run =
            twtest::RunProgram(LSP_PATH, testCase.vecArgs, dir.Path());
        // Failures are tagged with the last argument, which tells most cases apart.
        EXPECT_EQ(testCase.nStatus, run.nExitStatus) << testCase.vecArgs.back();
        // Stdout is compared only when usage was accepted; for status 2 it is not checked.
        if (testCase.nStatus != 2)
        {
            EXPECT_EQ(testCase.strStdout, twtest::FromTextFile(run.strStdout));
        }
    }
}

// ---- Conversations ---------------------------------------------------------------------

std::string Frame(const std::string& strBody)
{
    // The length counts bytes of the body, since std::string::size counts chars. The header ends
    // with an empty CRLF line.
    return "Content-Length: " + std::to_string(strBody.size()) + "\r\n\r\n" + strBody;
}

// A request carries an id and gets a response; Notification below builds the same message without
// one.
std::string Request(int nId, const std::string& strMethod, const json& params)
{
    return Frame(
        json{{"jsonrpc", "2.0"}, {"id", nId}, {"method", strMethod}, {"params", params}}.dump());
}

std::string Notification(const std::string& strMethod, const json& params)
{
    return Frame(json{{"jsonrpc", "2.0"}, {"method", strMethod}, {"params", params}}.dump());
}

// Line and character count from 0, as LSP positions do.
json Position(int nLine, int nCharacter)
{
    return {{"line", nLine}, {"character", nCharacter}};
}

// The parameter shape shared by hover, completion and definition requests.
json At(const std::string& strUri, int nLine, int nCharacter)
{
    return {{"textDocument", {{"uri", strUri}}}, {"position", Position(nLine, nCharacter)}};
}

// What the server wrote for one script of input.
struct Transcript
{
    // Stays -1 when the server never returned a status.
    int nExitStatus = -1;
    // Every message the server wrote, in writing order.
    std::vector<json> vecMessages;

    // Returns the first message whose id equals nId. When none has it, a static placeholder object
    // without "result" or "error" is returned, so expectations on it fail rather than matching.
    const json& Response(int nId) const
    {
        for (const json& message : vecMessages)
        {
            // contains comes first because notifications written by the server have no id.
            if (message.contains("id") && message["id"] == nId)
                return message;
        }
        static const json s_none = {{"missing", nId}};
        return s_none;
    }
    // One entry per publication for the URI, in order. Each entry is that publication's whole
    // diagnostics array, so the vector's size counts publications, and an empty entry is a
    // publication clearing the list.
    std::vector<json> Diagnostics(const std::string& strUri) const
    {
        std::vector<json> vecPublished;
        for (const json& message : vecMessages)
        {
            // value with a default skips responses, which have no "method".
            if (message.value("method", "") == "textDocument/publishDiagnostics" &&
                message["params"]["uri"] == strUri)
                vecPublished.push_back(message["params"]["diagnostics"]);
        }
        return vecPublished;
    }
};

// Feeds the whole script to one server in memory. Run returns at "exit" or at the end of the
// input. The output is then split with the server's own ReadMessage, so every message written must
// be framed and valid JSON; otherwise json::parse throws and the test fails.
Transcript Converse(const std::string& strInput)
{
    std::istringstream in(strInput);
    std::ostringstream out;
    lsp::Server server(out);
    Transcript transcript;
    transcript.nExitStatus = server.Run(in);
    std::istringstream written(out.str());
    std::string strBody;
    // Framing errors are not expected in the server's own output and are ignored here.
    bool bFramingError = false;
    while (lsp::ReadMessage(written, strBody, bFramingError))
        transcript.vecMessages.push_back(json::parse(strBody));
    return transcript;
}

// The client claims snippet support but names no position encodings, so positions are agreed in
// UTF-16 and completions may carry snippet placeholders.
const json k_initialize = {
    {"processId", nullptr},
    {"rootUri", nullptr},
    {"capabilities",
     {{"textDocument", {{"completion", {{"completionItem", {{"snippetSupport", true}}}}}}}}}};

TEST(LspServer, ScriptedConversation)
{
    const twtest::TempDir dir;
    dir.Write("extra.sch", Table("Extra", ""));
    // main.sch exists only as the opened text and is never written. extra.sch is on disk, so its
    // inclusion resolves from disk.
    const std::string strUri = lsp::PathToUri((dir.Path() / "main.sch").string());
    // clang-format off
    const std::string strText =
        "START_TABLE(k_ESchemaCatalogMain,Account,TABLE_PROP_NORMAL)\n"     // 0
        "\tINT_FIELD(AccountID,AccountID,uint32)\n"                          // 1
        "\tPRIMARY_KEY_CLUSTERED(90,AccountID)\n"                            // 2
        "END_TABLE\n"                                                        // 3
        "INT_FIELD(Stray,Stray,uint32)\n"                                    // 4
        "START_TABLE(k_ESchemaCatalogMain,Orders,TABLE_PROP_NORMAL)\n"       // 5
        "\tINT_FIELD(OrderID,OrderID,uint64)\n"                              // 6
        "\tINT_FIELD(Buyer,Buyer,uint32)\n"                                  // 7
        "\tPRIMARY_KEY_CLUSTERED(90,OrderID)\n"                              // 8
        "\tFOREIGN_KEY_CONSTRAINT(FK_Buyer,Buyer,Account,AccountID,k_EForeignKeyActionCascade,k_EForeignKeyActionNoAction)\n" // 9
        "END_TABLE\n"                                                        // 10
        "INCLUDE_SCHEMA(extra.sch)\n"                                        // 11
        "\n";                                                                // 12
    // clang-format on
    const json removeStray = {
        {"textDocument", {{"uri", strUri}, {"version", 2}}},
        {"contentChanges",
         {{{"range", {{"start", Position(4, 0)}, {"end", Position(5, 0)}}}, {"text", ""}}}}};

    const json appendComment = {
        {"textDocument", {{"uri", strUri}, {"version", 2}}},
        {"contentChanges",
         {{{"range", {{"start", Position(12, 0)}, {"end", Position(12, 0)}}}, {"text", "// x"}}}}};
    const Transcript transcript = Converse(
        Request(1, "initialize", k_initialize) + Notification("initialized", json::object()) +
        Notification("textDocument/didOpen", {{"textDocument",
                                               {{"uri", strUri},
                                                {"languageId", "tablewright"},
                                                {"version", 1},
                                                {"text", strText}}}}) +
        // Two edits in a row are checked once.
        Notification("textDocument/didChange", appendComment) +
        Notification("textDocument/didChange", removeStray) +
        // Lines below are counted after the stray line is gone.
        Request(2, "textDocument/hover", At(strUri, 1, 3)) +
        Request(3, "textDocument/hover", At(strUri, 2, 28)) +
        Request(4, "textDocument/completion", At(strUri, 11, 0)) +
        Request(5, "textDocument/completion", At(strUri, 4, 12)) +
        Request(6, "textDocument/definition", At(strUri, 2, 28)) +
        Request(7, "textDocument/definition", At(strUri, 8, 41)) +
        Request(8, "textDocument/definition", At(strUri, 10, 18)) +
        Request(9, "textDocument/documentSymbol", {{"textDocument", {{"uri", strUri}}}}) +
        Request(10, "shutdown", nullptr) + Notification("exit", nullptr));

    // The exit came after shutdown, so the status is 0.
    EXPECT_EQ(0, transcript.nExitStatus);
    EXPECT_EQ("utf-16", transcript.Response(1)["result"]["capabilities"]["positionEncoding"]);

    const std::vector<json> vecPublished = transcript.Diagnostics(strUri);
    ASSERT_EQ(2u, vecPublished.size());
    ASSERT_EQ(1u, vecPublished[0].size());
    EXPECT_EQ("TWT005", vecPublished[0][0]["code"]);
    EXPECT_EQ(2, vecPublished[0][0]["severity"]);
    EXPECT_EQ((json{{"start", Position(4, 0)}, {"end", Position(4, 9)}}),
              vecPublished[0][0]["range"]);
    EXPECT_TRUE(vecPublished[1].empty());

    // Hover at (1,3) falls inside "INT_FIELD", so the directive's signature and description are
    // shown rather than the field's.
    const std::string strHoverDirective = transcript.Response(2)["result"]["contents"]["value"];
    EXPECT_NE(std::string::npos, strHoverDirective.find("INT_FIELD(field, column, type)"));
    EXPECT_NE(std::string::npos, strHoverDirective.find("Adds an integer column"));
    const std::string strHoverField = transcript.Response(3)["result"]["contents"]["value"];
    EXPECT_NE(std::string::npos, strHoverField.find("`Account`"));
    EXPECT_NE(std::string::npos, strHoverField.find("`uint32`"));

    auto labels = [](const json& items)
    {
        std::vector<std::string> vecLabels;
        for (const json& item : items)
            vecLabels.push_back(item["label"]);
        return vecLabels;
    };
    // Completion at column 0 of a line offers directives. With snippet support, START_TABLE
    // inserts numbered placeholders for its three parameters.
    const json& directives = transcript.Response(4)["result"];
    const auto itStart =
        std::find_if(directives.begin(), directives.end(),
                     [](const json& item) { return item["label"] == "START_TABLE"; });
    ASSERT_NE(directives.end(), itStart);
    EXPECT_EQ("START_TABLE(${1:catalog}, ${2:name}, ${3:property})", (*itStart)["insertText"]);
    // At (4,12), just past "START_TABLE(", the first parameter is completed with catalog names.
    const std::vector<std::string> vecCatalogs = labels(transcript.Response(5)["result"]);
    EXPECT_NE(vecCatalogs.end(),
              std::find(vecCatalogs.begin(), vecCatalogs.end(), "k_ESchemaCatalogMain"));

    // The definition of the key's AccountID is its INT_FIELD line, not the key line.
    EXPECT_EQ(1, transcript.Response(6)["result"]["range"]["start"]["line"]); // AccountID's column
    EXPECT_EQ(0, transcript.Response(7)["result"]["range"]["start"]["line"]); // table Account
    EXPECT_EQ(lsp::PathToUri((dir.Path() / "extra.sch").string()),
              transcript.Response(8)["result"]["uri"]);

    // Only top-level symbols are counted. Each table's children follow the order of its
    // directives: the column, then the primary key named "PK".
    const json& symbols = transcript.Response(9)["result"];
    ASSERT_EQ(3u, symbols.size()); // two tables and the inclusion
    EXPECT_EQ("Account", symbols[0]["name"]);
    std::vector<std::string> vecChildren;
    for (const json& child : symbols[0]["children"])
        vecChildren.push_back(child["name"]);
    EXPECT_EQ((std::vector<std::string>{"AccountID", "PK"}), vecChildren);
    EXPECT_EQ("Orders", symbols[1]["name"]);
}

TEST(LspServer, ErrorInAnIncludedFileShowsOnTheIncludeLineAndInThatFile)
{
    const twtest::TempDir dir;
    dir.Write("part.sch", "\n" + Table("A", "\tINDEX_FIELD(ById,Missing)\n"));
    const std::string strUri = lsp::PathToUri((dir.Path() / "main.sch").string());
    const Transcript transcript =
        Converse(Request(1, "initialize", k_initialize) +
                 Notification("textDocument/didOpen",
                              {{"textDocument",
                                {{"uri", strUri},
                                 {"version", 1},
                                 {"text", "START_SCHEMA\nINCLUDE_SCHEMA(part.sch)\n"}}}}) +
                 Request(2, "shutdown", nullptr) + Notification("exit", nullptr));

    const std::vector<json> vecMain = transcript.Diagnostics(strUri);
    ASSERT_EQ(1u, vecMain.size());
    ASSERT_EQ(1u, vecMain[0].size());
    EXPECT_EQ("TW0031", vecMain[0][0]["code"]);
    EXPECT_EQ(1, vecMain[0][0]["severity"]);
    EXPECT_EQ(1, vecMain[0][0]["range"]["start"]["line"]);
    // part.sch is never opened, yet diagnostics are published under its URI, at the line within
    // that file.
    const std::vector<json> vecPart =
        transcript.Diagnostics(lsp::PathToUri((dir.Path() / "part.sch").string()));
    ASSERT_EQ(1u, vecPart.size());
    EXPECT_EQ(3, vecPart[0][0]["range"]["start"]["line"]);
}

// Parameters of a didOpen notification at version 1.
json OpenText(const std::string& strUri, const std::string& strText)
{
    return {{"textDocument",
             {{"uri", strUri}, {"languageId", "tablewright"}, {"version", 1}, {"text", strText}}}};
}

// Completion in each parameter that takes words of its own: one row per set of
// words, and per directive where the same parameter name takes other words.
TEST(LspServer, CompletionOffersTheWordsOfEachParameter)
{
    const struct
    {
        // The cursor is placed at the line's end, so the parameter being completed is the one the
        // line leaves open.
        const char* pszLine; // the cursor stands at its end
        const char* pszOffered;
        const char* pszNotOffered;
    } rgCases[] = {
        {"START_TABLE(", "k_ESchemaCatalogFTS", "TABLE_PROP_TEST"},
        {"START_TABLE(k_ESchemaCatalogMain,A,", "TABLE_PROP_TEST", "k_ESchemaCatalogFTS"},
        {"\tINT_FIELD(A,A,", "bool", "Insert"},
        {"\tSTAT_FIELD(A,", "int64", "bool"},
        {"BEGIN_TRIGGER_AFTER(k_ESchemaCatalogMain,", "Update", "bool"},
        {"BEGIN_TRIGGER_INSTEAD_OF(k_ESchemaCatalogMain,", "Delete", "bool"},
        {"\tPARTITION_VIEW(V,2,", "INCLUSIVE", "Insert"},
        {"START_SCHEMA(", "QV", "bool"},
        {"\tWIPE_TABLE_BETWEEN_TESTS(", "k_EWipePolicyPreserveAlways", "bool"},
        {"\tPARTITION_INTERVAL(", "k_EPartitionIntervalDaily", "bool"},
        {"\tFOREIGN_KEY_CONSTRAINT(FK,A,B,C,", "k_EForeignKeyActionSetNULL", "bool"},
        {"\tCOMPRESS_INDEX(I,", "PAGE", "bool"},
    };
    // The folder does not exist; all text comes from the didOpen notification.
    const std::string strUri = "file:///nowhere/complete.sch";
    std::string strText;
    std::string strRequests;
    int nLine = 0;
    // All case lines go into one document, one per line. Request ids are 100 plus the line number
    // so each response maps back to its case. The lines are ASCII, so strlen equals the UTF-16
    // column.
    for (const auto& testCase : rgCases)
    {
        strText += std::string(testCase.pszLine) + "\n";
        strRequests += Request(100 + nLine, "textDocument/completion",
                               At(strUri, nLine, static_cast<int>(std::strlen(testCase.pszLine))));
        ++nLine;
    }
    // No shutdown precedes exit; only the responses are checked, not the status.
    const Transcript transcript =
        Converse(Request(1, "initialize", k_initialize) +
                 Notification("textDocument/didOpen", OpenText(strUri, strText)) + strRequests +
                 Notification("exit", nullptr));
    nLine = 0;
    for (const auto& testCase : rgCases)
    {
        std::set<std::string> setLabels;
        for (const json& item : transcript.Response(100 + nLine++)["result"])
            setLabels.insert(item["label"].get<std::string>());
        // Each case checks one word that must be offered and one, valid elsewhere, that must not.
        EXPECT_EQ(1u, setLabels.count(testCase.pszOffered)) << testCase.pszLine;
        EXPECT_EQ(0u, setLabels.count(testCase.pszNotOffered)) << testCase.pszLine;
    }
}

// The diagnostic an editor shows: on the editor's lines, at the word it names (one
// row per kind of place), in the compiler's words, paths as the compiler run in
// the document's folder prints them.
TEST(LspServer, DiagnosticsStandWhereTheCompilerPointsInItsWords)
{
    // A null JSON value; a case using it for its message skips the message check.
    const json k_any;
    const struct
    {
        const char* pszName;
        std::string strText;
        Files files; // beside the document on disk
        const char* pszCode;
        json range;
        json message; // null: not compared
        // The case's total count of diagnostics in the one publication, which includes any besides
        // the one named by pszCode.
        size_t cDiagnostics;
    } rgCases[] = {
        {"a block left open at the end of an included file",
         "START_SCHEMA\nINCLUDE_SCHEMA(part.sch)\n",
         {{"part.sch", "BEGIN_PROCEDURE(k_ESchemaCatalogMain,Purge)\nSELECT 1\n"}},
         "TW0074",
         {{"start", Position(1, 0)}, {"end", Position(1, 14)}},
         "BEGIN_PROCEDURE block not closed at the end of the included file (in part.sch(1))",
         1},
        {"a missing included file, shown once",
         "START_SCHEMA\nINCLUDE_SCHEMA(nothere.sch)\n",
         {},
         "TW0060",
         {{"start", Position(1, 0)}, {"end", Position(1, 14)}},
         "Could not open \"nothere.sch\" for stat. 2",
         1},
        {"a carriage return alone ends an editor's line, and the blank ending a message stays",
         "// one\r// two\n)\n",
         {},
         "TW0071",
         {{"start", Position(2, 0)}, {"end", Position(2, 1)}},
         "spurious closing parenthesis ",
         1},
        {"a word that also starts an earlier parameter",
         Table("A", "\tINDEX_FIELD(NotesIndex,Notes)\n"),
         {},
         "TW0031",
         {{"start", Position(2, 24)}, {"end", Position(2, 29)}},
         "column name \"Notes\" not found in table \"A\" for index \"NotesIndex\"",
         1},
        {"a single slash",
         Table("A", "\tTABLE_PROPERTY(a/b,c)\n"),
         {},
         "TWT001",
         {{"start", Position(2, 17)}, {"end", Position(2, 18)}},
         k_any,
         3},
        {"a quote open at the line end",
         Table("A", "\tINDEX_INCLUDES(I,\"Name\n"),
         {},
         "TWT002",
         {{"start", Position(2, 18)}, {"end", Position(2, 23)}},
         k_any,
         3},
    };
    // main.sch is never written to disk; only the case's extra files are. Included files are
    // therefore read from disk beside the URI's path.
    for (const auto& testCase : rgCases)
    {
        const twtest::TempDir dir;
        for (const auto& [strName, strText] : testCase.files)
            dir.Write(strName, strText);
        const std::string strUri = lsp::PathToUri((dir.Path() / "main.sch").string());
        const Transcript transcript =
            Converse(Request(1, "initialize", k_initialize) +
                     Notification("textDocument/didOpen", OpenText(strUri, testCase.strText)) +
                     Notification("exit", nullptr));
        const std::vector<json> vecPublished = transcript.Diagnostics(strUri);
        // The document is opened once and nothing else changes it, so exactly one publication is
        // expected.
        ASSERT_EQ(1u, vecPublished.size()) << testCase.pszName;
        EXPECT_EQ(testCase.cDiagnostics, vecPublished[0].size()) << testCase.pszName;
        // Only the first diagnostic with the case's code is checked for range and message. In the
        // "word that also starts an earlier parameter" case, "Notes" is expected at 24–29 on
        // "\tINDEX_FIELD(NotesIndex,Notes)". The first match of the word, at 13 inside
        // "NotesIndex", would be wrong.
        const auto itDiag = std::find_if(vecPublished[0].begin(), vecPublished[0].end(),
                                         [&](const json& diag)
                                         { return diag.value("code", "") == testCase.pszCode; });
        ASSERT_NE(vecPublished[0].end(), itDiag) << testCase.pszName;
        EXPECT_EQ(testCase.range, (*itDiag)["range"]) << testCase.pszName;
        if (!testCase.message.is_null())
        {
            EXPECT_EQ(testCase.message, (*itDiag)["message"]) << testCase.pszName;
        }
    }
}

// An included file opened, or changed, with unsaved text is read from the editor;
// closed, from the disk again: the including document shows each in turn.
TEST(LspServer, IncludedFileReadsFromTheEditorWhileOpenAndFromDiskAfter)
{
    // On disk part.sch is clean. Opening it broken, replacing it clean, then broken again, then
    // closing it should flip main between clean and TW0031. That gives five publications for main:
    // clean at open, then one after each of the four part events.
    const twtest::TempDir dir;
    dir.Write("part.sch", Table("B", ""));
    const std::string strMain = lsp::PathToUri((dir.Path() / "main.sch").string());
    const std::string strPart = lsp::PathToUri((dir.Path() / "part.sch").string());
    // A change without a range replaces the whole text of part.sch.
    auto replacePart = [&](const std::string& strText)
    {
        return Notification("textDocument/didChange",
                            {{"textDocument", {{"uri", strPart}, {"version", 2}}},
                             {"contentChanges", {{{"text", strText}}}}});
    };
    const std::string strBroken = Table("B", "\tINDEX_FIELD(ById,Missing)\n");
    const Transcript transcript = Converse(
        Request(1, "initialize", k_initialize) +
        Notification("textDocument/didOpen", OpenText(strMain, "INCLUDE_SCHEMA(part.sch)\n")) +
        Notification("textDocument/didOpen", OpenText(strPart, strBroken)) +
        Request(2, "textDocument/hover", At(strMain, 0, 0)) + replacePart(Table("B", "")) +
        Request(3, "textDocument/hover", At(strMain, 0, 0)) + replacePart(strBroken) +
        Request(4, "textDocument/hover", At(strMain, 0, 0)) +
        Notification("textDocument/didClose", {{"textDocument", {{"uri", strPart}}}}) +
        Request(5, "shutdown", nullptr) + Notification("exit", nullptr));
    std::vector<std::string> vecShown;
    for (const json& published : transcript.Diagnostics(strMain))
        vecShown.push_back(published.empty() ? "clean" : published[0]["code"].get<std::string>());
    EXPECT_EQ((std::vector<std::string>{"clean", "TW0031", "clean", "TW0031", "clean"}), vecShown);
}

// Past an error the outline keeps what the reader finds where it can go on: every
// kind of symbol, at its place in the document.
TEST(LspServer, OutlineKeepsWhatStandsPastAnError)
{
    const twtest::TempDir dir;
    dir.Write("extra.sch", Table("Extra", ""));
    const std::string strUri = lsp::PathToUri((dir.Path() / "main.sch").string());
    // Line map, from 0: schema header 0, A 1–4, B 5–9 with the missing column on 7, C 10–13, the
    // stats table 14–16, Keys 17, procedure 18–20, UDT 21–23, trigger 24–26, include 27.
    const std::string strText =
        "START_SCHEMA(Boreal)\n" + Table("A", "") +   // 0, 1-4
        Table("B", "\tINDEX_FIELD(ById,Missing)\n") + // 5-9, the error on 7
        Table("C", "") +                              // 10-13
        "START_TABLE_STATS(S)\n"                      // 14
        "\tSTAT_FIELD(Hits,uint32,k_EAggrSum,k_EAccumSum,k_EParseInt)\n"
        "END_TABLE\n"
        "LEGACY_GAME_KEY_TABLE(Keys)\n"                                                    // 17
        "BEGIN_PROCEDURE(k_ESchemaCatalogMain,Purge)\nSELECT 1\nEND_PROCEDURE\n"           // 18-20
        "BEGIN_UDT(k_ESchemaCatalogMain,Money)\nmoney\nEND_UDT\n"                          // 21-23
        "BEGIN_TRIGGER_AFTER(k_ESchemaCatalogMain,Insert,C,trgC)\nSELECT 1\nEND_TRIGGER\n" // 24-26
        "INCLUDE_SCHEMA(extra.sch)\n";                                                     // 27
    // The definition request at (12,28) points inside AccountID on C's key line, which lies after
    // B's error.
    const Transcript transcript = Converse(
        Request(1, "initialize", k_initialize) +
        Notification("textDocument/didOpen", OpenText(strUri, strText)) +
        Request(2, "textDocument/documentSymbol", {{"textDocument", {{"uri", strUri}}}}) +
        Request(3, "textDocument/definition", At(strUri, 12, 28)) + Notification("exit", nullptr));
    std::vector<std::string> vecOutline;
    for (const json& symbol : transcript.Response(2)["result"])
        vecOutline.push_back(symbol["name"].get<std::string>() + " " +
                             std::to_string(symbol["kind"].get<int>()) + "@" +
                             std::to_string(symbol["range"]["start"]["line"].get<int>()));
    // The numbers are LSP SymbolKind values: 5 Class for tables, 23 Struct for the stats table, 12
    // Function for procedure, UDT and trigger, 1 File for the inclusion. The trigger is named by
    // its last parameter, trgC.
    EXPECT_EQ(
        (std::vector<std::string>{"A 5@1", "B 5@5", "C 5@10", "S 23@14", "Keys 5@17", "Purge 12@18",
                                  "Money 12@21", "trgC 12@24", "extra.sch 1@27"}),
        vecOutline);
    EXPECT_EQ(11, transcript.Response(3)["result"]["range"]["start"]["line"]); // C's AccountID
    const std::vector<json> vecPublished = transcript.Diagnostics(strUri);
    ASSERT_EQ(1u, vecPublished.size());
    ASSERT_EQ(1u, vecPublished[0].size()); // only the compiler's first error
    EXPECT_EQ(7, vecPublished[0][0]["range"]["start"]["line"]);
}

// Bad input gets the protocol's error responses, and the server goes on.
TEST(LspServer, BadInputNeverEndsTheServer)
{
    // Never on disk; the large text is given only by a later didOpen.
    const std::string strUri = "file:///nowhere/big.sch";
    // 50 MiB of slashes, placed after "// " so the whole line is one comment.
    const std::string strBig(50u * 1024 * 1024, '/');
    // Framed below with Content-Length 10, so only its first ten bytes form a body, which is not
    // valid JSON.
    const std::string strTruncated =
        json{{"jsonrpc", "2.0"}, {"id", 98}, {"method", "shutdown"}}.dump();
    const std::string strEarlyUri = "file:///nowhere/early.sch";
    // The URI is a number instead of a string.
    const json wrongUri = {{"textDocument", {{"uri", 5}}}, {"position", Position(0, 0)}};
    // The line is a string instead of a number.
    const json wrongLine = {{"textDocument", {{"uri", strUri}}},
                            {"position", {{"line", "x"}, {"character", 0}}}};
    // Order matters. The hover and didOpen before initialize must be refused. Request 14 is
    // cancelled by the notification that follows it, while it is still queued. Request 8 comes
    // after shutdown, and exit after shutdown must give status 0.
    const Transcript transcript = Converse(
        Request(1, "textDocument/hover", At(strUri, 0, 0)) + // before initialize
        Notification("textDocument/didOpen", OpenText(strEarlyUri, ")\n")) +
        Request(2, "initialize", k_initialize) + Frame("{not json") + // malformed
        "Content-Length: 10\r\n\r\n" + strTruncated +                 // length too short
        "Content-Type: text\r\n\r\n" +                                // no length at all
        Request(3, "workspace/unknownThing", json::object()) +        // unknown request
        Notification("$/unknownNotification", json::object()) +
        Request(4, "textDocument/hover", At("file:///never/opened.sch", 0, 0)) + // never opened
        Notification("textDocument/didChange",
                     {{"textDocument", {{"uri", "file:///never/opened.sch"}}},
                      {"contentChanges", json::array()}}) +
        Request(5, "textDocument/hover", {{"textDocument", {{"uri", strUri}}}}) + // no position
        Frame(R"({"jsonrpc":"2.0","id":[1],"method":"shutdown"})") +              // bad id
        // Lengths past any message's: refused, and the next header is found.
        "Content-Length: 9223372036854775808\r\n\r\n" + Request(10, "shutdownX", nullptr) +
        "Content-Length: 600000000\r\n\r\n" + Request(11, "shutdownY", nullptr) +
        Request(12, "textDocument/hover", wrongUri) +
        Notification(
            "textDocument/didOpen",
            {{"textDocument",
              {{"uri", strUri}, {"version", 1}, {"text", "// " + strBig + "\nEND_TABLE\n"}}}}) +
        Request(6, "textDocument/documentSymbol", {{"textDocument", {{"uri", strUri}}}}) +
        Request(13, "textDocument/hover", wrongLine) +
        Notification("textDocument/didChange",
                     {{"textDocument", {{"uri", strUri}}}, {"contentChanges", "x"}}) +
        Request(14, "textDocument/documentSymbol", {{"textDocument", {{"uri", strUri}}}}) +
        Notification("$/cancelRequest", {{"id", 14}}) + Request(7, "shutdown", nullptr) +
        Request(8, "textDocument/hover", At(strUri, 0, 0)) + Notification("exit", nullptr));

    // Standard codes are checked: -32002 server not initialized, -32700 parse error, -32601 method
    // not found, -32602 invalid params, -32800 request cancelled, -32600 invalid request.
    EXPECT_EQ(0, transcript.nExitStatus);
    EXPECT_EQ(-32002, transcript.Response(1)["error"]["code"]);
    EXPECT_TRUE(transcript.Response(2).contains("result"));
    // A parse error has no request id to answer, so its response carries a null id. Only those
    // with code -32700 are counted.
    int cParseErrors = 0;
    for (const json& message : transcript.vecMessages)
    {
        if (message.contains("error") && message["id"].is_null())
            cParseErrors += message["error"]["code"] == -32700 ? 1 : 0;
    }
    EXPECT_EQ(5, cParseErrors); // malformed, truncated, no length, two lengths too large
    // After each refused length, the following request is read as a message of its own, so its
    // unknown method gets -32601. 9223372036854775808 is one past the largest signed 64-bit value.
    EXPECT_EQ(-32601, transcript.Response(10)["error"]["code"]);
    EXPECT_EQ(-32601, transcript.Response(11)["error"]["code"]);
    // Wrongly typed parameters: a plain text, none of the JSON library's.
    for (const int nId : {12, 13})
    {
        EXPECT_EQ(-32602, transcript.Response(nId)["error"]["code"]) << nId;
        // The message must not contain "json", so no text from the JSON library's exceptions
        // reaches the client.
        EXPECT_EQ(std::string::npos,
                  transcript.Response(nId)["error"]["message"].get<std::string>().find("json"))
            << nId;
    }
    EXPECT_EQ(-32800, transcript.Response(14)["error"]["code"]);
    // The didOpen before initialize is dropped, so nothing is ever published for that URI.
    EXPECT_TRUE(transcript.Diagnostics(strEarlyUri).empty());
    // A notification's fault goes to the log, in the same plain words.
    const json logged = {{"type", 2},
                         {"message", "the parameters of textDocument/didChange are missing a "
                                     "field or have one of the wrong type"}};
    EXPECT_NE(transcript.vecMessages.end(),
              std::find_if(transcript.vecMessages.begin(), transcript.vecMessages.end(),
                           [&](const json& message)
                           { return message.value("params", json()) == logged; }));
    EXPECT_EQ(-32601, transcript.Response(3)["error"]["code"]);
    EXPECT_EQ(-32602, transcript.Response(4)["error"]["code"]);
    EXPECT_EQ(-32602, transcript.Response(5)["error"]["code"]);
    // The 50 MiB document's outline is an empty array, not an error.
    EXPECT_EQ(json::array(), transcript.Response(6)["result"]);
    EXPECT_TRUE(transcript.Response(7)["result"].is_null());
    EXPECT_EQ(-32600, transcript.Response(8)["error"]["code"]);
    // The big document is published once, after its didOpen; the rejected change adds no
    // publication.
    EXPECT_EQ(1u, transcript.Diagnostics(strUri).size());
}

TEST(LspServer, PositionsCountUtf16UnitsUnlessUtf8IsAgreed)
{
    const std::string strUri = "file:///nowhere/text.sch";
    // "é" is two bytes and one UTF-16 unit; the stray directive starts after it.
    const std::string strText = "// \xC3\xA9\n\xC3\xA9 INT_FIELD(X,X,uint32)\n";
    for (const bool bUtf8 : {false, true})
    {
        json init = k_initialize;
        if (bUtf8)
            init["capabilities"]["general"]["positionEncodings"] = {"utf-16", "utf-8"};
        const Transcript transcript = Converse(
            Request(1, "initialize", init) +
            Notification("textDocument/didOpen",
                         {{"textDocument", {{"uri", strUri}, {"version", 1}, {"text", strText}}}}) +
            Notification("exit", nullptr));
        const std::vector<json> vecPublished = transcript.Diagnostics(strUri);
        ASSERT_EQ(1u, vecPublished.size());
        ASSERT_EQ(1u, vecPublished[0].size());
        EXPECT_EQ(bUtf8 ? 3 : 2, vecPublished[0][0]["range"]["start"]["character"]);
        // Exit without a prior shutdown gives status 1 in both runs.
        EXPECT_EQ(1, transcript.nExitStatus); // exit without shutdown
    }
}

} // namespace
