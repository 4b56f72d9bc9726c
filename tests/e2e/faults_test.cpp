// Faults around the outputs and inputs: the run fails with a message and leaves
// no output that could pass for a good one.
#include "e2e/paths.h"
#include "support/process.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

// AddressSanitizer reserves more address space than any limit the tests can set:
// GCC says it is on with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TW_ADDRESS_SANITIZER 1
#endif
#endif

namespace fs = std::filesystem;
using namespace twtest;

namespace
{

const char k_pszSchema[] = "// a schema without tables\n";

ProcessResult RunCompiler(const TempDir& dir)
{
    return RunProgram(CompilerPath(), {"schema.sch", "out.cpp", "out.h"}, dir.Path());
}

// Outputs written just now are newer than the schema written a moment before;
// these make them out of date.
void MakeOlderThanTheSchema(const TempDir& dir, std::initializer_list<const char*> outputs)
{
    for (const char* pszOutput : outputs)
        fs::last_write_time(dir.Path() / pszOutput,
                            fs::last_write_time(dir.Path() / "schema.sch") - std::chrono::hours(1));
}

bool ContainsLine(const std::string& strText, const std::string& strLine)
{
    return strText.find(AsTextFile(strLine)) != std::string::npos;
}

TEST(Faults, AFullDiskFailsTheRunAndLeavesNoOutputs)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs a device that is always full";
#else
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    TempDir dir;
    dir.Write("schema.sch", k_pszSchema);
    dir.Write("out.h", k_strOldHeader);
    dir.Write("out.cpp", k_strOldSource);
    fs::create_symlink("/dev/full", dir.Path() / "out.cpp.tmp");

    const ProcessResult run = RunCompiler(dir);
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_TRUE(ContainsLine(run.strStderr,
                             "Tablewright: error TW0076: Could not write \"out.cpp.tmp\".\n"))
        << run.strStderr;
    EXPECT_FALSE(fs::exists(dir.Path() / "out.cpp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h.tmp"));
#endif
}

TEST(Faults, AReadOnlyOutputIsReplacedOnlyWhereTheSystemAllowsIt)
{
    TempDir dir;
    dir.Write("schema.sch", k_pszSchema);
    dir.Write("out.cpp", k_strOldSource);
    dir.Write("out.h", k_strOldHeader);
    MakeOlderThanTheSchema(dir, {"out.h", "out.cpp"});
    fs::permissions(dir.Path() / "out.h",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ProcessResult run = RunCompiler(dir);
#ifdef _WIN32
    // Windows refuses to delete a read-only file: the run fails and removes what
    // it can, so no stale source and no temporary file stays beside the old header.
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_NE(std::string::npos,
              run.strStderr.find("Tablewright: error TW0077: Could not delete \"out.h\". "))
        << run.strStderr;
    EXPECT_FALSE(fs::exists(dir.Path() / "out.cpp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.cpp.tmp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h.tmp"));
    EXPECT_EQ(k_strOldHeader, dir.Read("out.h"));
#else
    // POSIX lets the owner of the folder delete a read-only file.
    EXPECT_EQ(0, run.nExitStatus) << run.strStderr;
    EXPECT_NE(k_strOldHeader, dir.Read("out.h"));
#endif
}

// A comment's lines are kept until the next directive, so a long one needs memory
// of its size: under a low limit the run ends with a message, not a crash.
TEST(Faults, RunningOutOfMemoryFailsTheRunAndLeavesNoOutputs)
{
#if defined(_WIN32) || defined(TW_ADDRESS_SANITIZER)
    GTEST_SKIP() << "needs a limit on the address space";
#else
    TempDir dir;
    dir.Write("schema.sch", "// " + std::string(32 << 20, 'x') + "\nSTART_SCHEMA(QV)\n");
    dir.Write("out.h", k_strOldHeader);
    dir.Write("out.cpp", k_strOldSource);

    const ProcessResult run = RunProgram(
        "/bin/sh",
        {"-c", "ulimit -v 60000 && exec \"$0\" schema.sch out.cpp out.h", CompilerPath()},
        dir.Path());
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_EQ("Tablewright: error TW0083: Out of memory.\n", run.strStderr);
    for (const char* pszFile : {"out.cpp", "out.h", "out.cpp.tmp", "out.h.tmp"})
        EXPECT_FALSE(fs::exists(dir.Path() / pszFile)) << pszFile;
#endif
}

// A line end in the schema's path would end the banner's comment line and turn
// the rest of the path into code.
TEST(Faults, ALineEndInTheSchemaPathStaysInsideTheBanner)
{
#ifdef _WIN32
    GTEST_SKIP() << "no line ends in Windows file names";
#else
    TempDir dir;
    dir.Write("a\nint x;\r.sch", "START_SCHEMA(QV)\n");
    const ProcessResult run =
        RunProgram(CompilerPath(), {"a\nint x;\r.sch", "out.cpp", "out.h"}, dir.Path());
    ASSERT_EQ(0, run.nExitStatus) << run.strStderr;
    for (const char* pszFile : {"out.cpp", "out.h"})
    {
        EXPECT_NE(std::string::npos,
                  dir.Read(pszFile).find("//   This file was generated from a\\x0Aint x;\\x0D.sch "
                                         "by Tablewright.EXE\n//\t\ton "))
            << pszFile;
    }
#endif
}

TEST(Faults, AnInputThatIsAFolderCannotBeRead)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "schema.sch");
    const ProcessResult run = RunCompiler(dir);
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_TRUE(ContainsLine(
        run.strStderr, "Tablewright: error TW0061: Could not open \"schema.sch\" for read.\n"))
        << run.strStderr;
    EXPECT_FALSE(fs::exists(dir.Path() / "out.cpp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h"));
}

// Hostile input ends with a message and an exit status, never a crash, and the
// outputs are either both there or both absent.
struct HostileCase
{
    const char* pszName;
    std::string strSchema;
    int nExpectedStatus;
    std::string strExpectedMessage; // the last line of standard error
};

std::string BinaryNoise(size_t cb)
{
    std::string strNoise(cb, '\0');
    uint32_t nState = 12345;
    for (char& ch : strNoise)
    {
        nState = nState * 1103515245u + 12345u;
        ch = static_cast<char>(nState >> 24);
    }
    return strNoise;
}

std::string Repeated(const std::string& strPart, size_t c)
{
    std::string strText;
    strText.reserve(strPart.size() * c);
    for (size_t i = 0; i < c; ++i)
        strText += strPart;
    return strText;
}

std::string LastLine(const std::string& strText)
{
    const size_t iEnd = strText.find_last_not_of("\r\n");
    if (iEnd == std::string::npos)
        return "";
    const size_t iBegin = strText.find_last_of('\n', iEnd);
    return strText.substr(iBegin == std::string::npos ? 0 : iBegin + 1, iEnd + 1 - (iBegin + 1)) +
           "\n";
}

TEST(Faults, HostileInputEndsWithAMessageNeverACrash)
{
    const HostileCase rgCases[] = {
        {"a comment line of 10 MB", "// " + std::string(10 << 20, 'x') + "\n", 0, ""},
        {"a word of 10 MB", std::string(10 << 20, 'x') + "\n", 1,
         "schema.sch(1): error TW0072: token too long\n"},
        {"thousands of nested parentheses",
         "START_SCHEMA" + std::string(10000, '(') + "QV" + std::string(10000, ')') + "\n", 1,
         "schema.sch(1): error TW0088: parameter lists nested more than 128 deep\n"},
        {"a list of ten million parameters", "\n\nINDEX_INCLUDES(" + Repeated("a,", 10000000), 1,
         "schema.sch(3): error TW0084: more than 4096 parameters in one list\n"},
        // A NUL byte would cut generated text short: the file is damaged.
        {"NUL bytes between directives", std::string("START_SCHEMA(QV)\n\0\0\nX\n", 22), 1,
         "schema.sch(2): error TW0085: NUL byte in the schema file; the file is damaged\n"},
        {"a NUL byte in a SQL body",
         std::string("BEGIN_PROCEDURE(k_ESchemaCatalogMain,sp)\nSELECT 1\nSELECT '\0'\n", 61), 1,
         "schema.sch(3): error TW0085: NUL byte in the schema file; the file is damaged\n"},
        {"a NUL byte in a comment", std::string("// a\0b\nSTART_SCHEMA(QV)\n", 24), 1,
         "schema.sch(1): error TW0085: NUL byte in the schema file; the file is damaged\n"},
        {"binary noise", BinaryNoise(1 << 16), -1, ""},
    };
    for (const HostileCase& testCase : rgCases)
    {
        TempDir dir;
        dir.Write("schema.sch", testCase.strSchema);
        const ProcessResult run = RunCompiler(dir);
        ASSERT_TRUE(run.nExitStatus == 0 || run.nExitStatus == 1)
            << testCase.pszName << ": status " << run.nExitStatus;
        if (testCase.nExpectedStatus >= 0)
        {
            EXPECT_EQ(testCase.nExpectedStatus, run.nExitStatus) << testCase.pszName;
        }
        if (!testCase.strExpectedMessage.empty())
        {
            EXPECT_EQ(AsTextFile(testCase.strExpectedMessage), AsTextFile(LastLine(run.strStderr)))
                << testCase.pszName;
        }
        const bool bOutputs =
            fs::exists(dir.Path() / "out.cpp") && fs::exists(dir.Path() / "out.h");
        const bool bNoOutputs =
            !fs::exists(dir.Path() / "out.cpp") && !fs::exists(dir.Path() / "out.h");
        EXPECT_TRUE(run.nExitStatus == 0 ? bOutputs : bNoOutputs) << testCase.pszName;
    }
}

} // namespace

namespace
{

// Enough tables that the outputs are written in many pieces while the next pieces
// are being formatted. Unused where neither test below can run.
[[maybe_unused]] std::string ManyTables()
{
    std::string strSchema = "START_SCHEMA(QV)\n";
    for (int i = 0; i < 800; ++i)
    {
        strSchema += "START_TABLE(k_ESchemaCatalogMain,Table" + std::to_string(i) +
                     ",TABLE_PROP_NORMAL)\nINT_FIELD(ID,ID,uint32)\nINT_FIELD(Value,Value,uint64)\n"
                     "PRIMARY_KEY_CLUSTERED(100,ID)\nEND_TABLE\n";
    }
    return strSchema;
}

TEST(Faults, AFullDiskWhileLargeOutputsAreWrittenLeavesNoOutputs)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs a device that is always full";
#else
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const char* pszFullOutput : {"out.cpp.tmp", "out.h.tmp"})
    {
        SCOPED_TRACE(pszFullOutput);
        TempDir dir;
        dir.Write("schema.sch", ManyTables());
        fs::create_symlink("/dev/full", dir.Path() / pszFullOutput);

        const ProcessResult run = RunCompiler(dir);
        EXPECT_EQ(1, run.nExitStatus);
        EXPECT_TRUE(ContainsLine(run.strStderr, std::string("Tablewright: error TW0076: Could "
                                                            "not write \"") +
                                                    pszFullOutput + "\".\n"))
            << run.strStderr;
        for (const char* pszFile : {"out.cpp", "out.h", "out.cpp.tmp", "out.h.tmp"})
        {
            if (pszFile != std::string(pszFullOutput))
            {
                EXPECT_FALSE(fs::exists(dir.Path() / pszFile)) << pszFile;
            }
        }
    }
#endif
}

// Memory runs out after many tables, while their text is being written.
TEST(Faults, RunningOutOfMemoryWhileOutputsAreWrittenLeavesNoOutputs)
{
#if defined(_WIN32) || defined(TW_ADDRESS_SANITIZER)
    GTEST_SKIP() << "needs a limit on the address space";
#else
    TempDir dir;
    dir.Write("schema.sch", ManyTables() + "// " + std::string(32 << 20, 'x') + "\n");

    const ProcessResult run = RunProgram(
        "/bin/sh",
        {"-c", "ulimit -v 60000 && exec \"$0\" schema.sch out.cpp out.h", CompilerPath()},
        dir.Path());
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_TRUE(ContainsLine(run.strStderr, "Tablewright: error TW0083: Out of memory.\n"))
        << run.strStderr;
    for (const char* pszFile : {"out.cpp", "out.h", "out.cpp.tmp", "out.h.tmp"})
        EXPECT_FALSE(fs::exists(dir.Path() / pszFile)) << pszFile;
#endif
}

} // namespace
