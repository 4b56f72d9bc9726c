// Runs that overlap on the same outputs take turns: every run succeeds, and the
// outputs afterwards are a complete pair from one schema. Without the outputs'
// lock, pairs of runs like these mixed the two schemas into one header, or left
// no outputs at all after both runs had succeeded.
#include "e2e/paths.h"
#include "support/process.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace twtest;

namespace
{

// Enough tables that writing the outputs takes a while.
std::string ManyTables(const std::string& strPrefix)
{
    std::string strSchema;
    for (int i = 0; i < 800; ++i)
    {
        const std::string strName = strPrefix + std::to_string(i);
        strSchema += "START_TABLE(k_ESchemaCatalogMain," + strName + ",TABLE_PROP_NORMAL)\n" +
                     "INT_FIELD(ID,ID,uint32)\nINT_FIELD(Value,Value,uint64)\n" +
                     "PRIMARY_KEY_CLUSTERED(100,ID)\nEND_TABLE\n";
    }
    return strSchema;
}

size_t CountOf(const std::string& strText, const std::string& strPart)
{
    size_t c = 0;
    for (size_t i = strText.find(strPart); i != std::string::npos;
         i = strText.find(strPart, i + strPart.size()))
        ++c;
    return c;
}

// Which schema a generated file came from: "Alpha", "Beta", or "mixed".
std::string SchemaOf(const std::string& strText)
{
    const bool bAlpha = strText.find("CSchAlpha0") != std::string::npos;
    const bool bBeta = strText.find("CSchBeta0") != std::string::npos;
    return bAlpha == bBeta ? "mixed" : bAlpha ? "Alpha" : "Beta";
}

TEST(Overlap, RunsOnTheSameOutputsTakeTurns)
{
    TempDir dir;
    const char* rgpszRuns[] = {"Alpha", "Beta"};
    for (const char* pszRun : rgpszRuns)
        dir.Write(std::string(pszRun) + "/schema.sch", ManyTables(pszRun));
#ifdef _WIN32
    const std::vector<std::string> args = {"schema.sch", "..\\out.cpp", "..\\out.h"};
#else
    const std::vector<std::string> args = {"schema.sch", "../out.cpp", "../out.h"};
#endif

    for (int iPair = 0; iPair < 25; ++iPair)
    {
        fs::remove(dir.Path() / "out.cpp");
        fs::remove(dir.Path() / "out.h");
        ProcessResult rgResults[2];
        std::thread rgThreads[2];
        for (int i = 0; i < 2; ++i)
        {
            rgThreads[i] = std::thread(
                [&, i]
                { rgResults[i] = RunProgram(CompilerPath(), args, dir.Path() / rgpszRuns[i]); });
        }
        for (std::thread& thread : rgThreads)
            thread.join();

        for (const ProcessResult& result : rgResults)
        {
            ASSERT_EQ(0, result.nExitStatus) << "pair " << iPair << ": " << result.strStderr;
            EXPECT_EQ(std::string::npos, result.strStderr.find("error")) << result.strStderr;
        }
        ASSERT_TRUE(fs::exists(dir.Path() / "out.cpp")) << "pair " << iPair;
        ASSERT_TRUE(fs::exists(dir.Path() / "out.h")) << "pair " << iPair;
        const std::string strHeader = dir.Read("out.h");
        const std::string strSource = dir.Read("out.cpp");
        ASSERT_EQ(1u, CountOf(strHeader, "#endif // OUT_H")) << "pair " << iPair;
        ASSERT_NE("mixed", SchemaOf(strHeader)) << "pair " << iPair;
        ASSERT_EQ(SchemaOf(strHeader), SchemaOf(strSource)) << "pair " << iPair;
        ASSERT_EQ(1u, CountOf(strSource, "schemaFull.FinishInit();")) << "pair " << iPair;
    }
}

} // namespace
