// Included schema files through the built compiler: their times count for the
// up-to-date decision, and only a backslash in the schema path given on the
// command line makes a directory for the files it includes.
#include "e2e/paths.h"
#include "support/process.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace fs = std::filesystem;
using namespace twtest;

namespace
{

const char k_pszOutOfDate[] =
    "Generating new output files out.cpp and out.h because they were out of date\n";
const char k_pszUpToDate[] =
    "Not generating new output files out.cpp and out.h because they were up to date\n";

void SetTime(const fs::path& path, std::chrono::hours offsetFromNow)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() + offsetFromNow);
}

TEST(Include, AnIncludedFileNewerThanTheOutputsMakesThemOutOfDate)
{
    struct Case
    {
        std::chrono::hours includedAge;
        const char* pszDecision;
    };
    const Case rgCases[] = {
        {std::chrono::hours(2), k_pszOutOfDate},
        {std::chrono::hours(-2), k_pszUpToDate},
    };
    for (const Case& c : rgCases)
    {
        TempDir dir;
        dir.Write("schema.sch", Lines({"INCLUDE_SCHEMA(inc.sch)"}));
        dir.Write("inc.sch", Lines({"// nothing to declare"}));
        dir.Write("out.h", k_strOldHeader);
        dir.Write("out.cpp", k_strOldSource);
        SetTime(dir.Path() / "schema.sch", std::chrono::hours(-2));
        SetTime(dir.Path() / "inc.sch", c.includedAge);
        SetTime(dir.Path() / "out.h", std::chrono::hours(1));
        SetTime(dir.Path() / "out.cpp", std::chrono::hours(1));

        const ProcessResult run =
            RunProgram(CompilerPath(), {"schema.sch", "out.cpp", "out.h"}, dir.Path());
        EXPECT_EQ(0, run.nExitStatus) << run.strStderr;
        EXPECT_EQ(AsTextFile(c.pszDecision), run.strStdout);
    }
}

// A backslash separates folders on every host, a slash only on POSIX; messages show
// the host's separator.
TEST(Include, TheSchemaPathsFolderIsWhereInclusionsAreFound)
{
    const std::string strMessageInSub =
        OnHost("sub\\common.sch(1): error TW0007: unknown action \"IN_SUB\" \n",
               "sub/common.sch(1): error TW0007: unknown action \"IN_SUB\" \n");
    // The schema in sub/ includes one that fails; the one beside the outputs does not.
    struct Case
    {
        const char* pszSchemaPath;
        std::string strMessages;
    };
    const Case rgCases[] = {
        {"sub/main.sch", OnHost("", strMessageInSub)},
        {"sub\\main.sch", strMessageInSub},
    };
    for (const Case& c : rgCases)
    {
        TempDir dir;
        dir.Write("sub/main.sch", Lines({"INCLUDE_SCHEMA(common.sch)"}));
        dir.Write("sub/common.sch", Lines({"IN_SUB"}));
        dir.Write("common.sch", Lines({"// the one beside the outputs"}));
        dir.Write("out.h", k_strOldHeader);
        dir.Write("out.cpp", k_strOldSource);

        const ProcessResult run =
            RunProgram(CompilerPath(), {c.pszSchemaPath, "out.cpp", "out.h"}, dir.Path());
        EXPECT_EQ(c.strMessages.empty() ? 0 : 1, run.nExitStatus) << c.pszSchemaPath;
        EXPECT_EQ(AsTextFile(c.strMessages), run.strStderr) << c.pszSchemaPath;
    }
}

} // namespace
