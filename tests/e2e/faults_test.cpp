// Faults around the outputs and inputs: the run fails with a message and leaves
// no output that could pass for a good one.
#include "e2e/paths.h"
#include "support/process.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace fs = std::filesystem;
using namespace twtest;

namespace
{

const char k_pszSchema[] = "// a schema without tables\n";

ProcessResult RunCompiler(const TempDir& dir)
{
    return RunProgram(CompilerPath(), {"schema.sch", "out.cpp", "out.h"}, dir.Path());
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
    dir.Write("out.h", "old header");
    dir.Write("out.cpp", "old source");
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

TEST(Faults, AnOutputThatCannotBeDeletedFailsTheRun)
{
    TempDir dir;
    dir.Write("schema.sch", k_pszSchema);
    dir.Write("out.h", "old header");
    // A folder with something in it stands where the source output should be.
    dir.Write("out.cpp/keep.txt", "x");

    const ProcessResult run = RunCompiler(dir);
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_NE(std::string::npos,
              run.strStderr.find("Tablewright: error TW0077: Could not delete \"out.cpp\". "))
        << run.strStderr;
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h"));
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

} // namespace
