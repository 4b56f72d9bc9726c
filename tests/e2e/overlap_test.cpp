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

// Also in a folder whose name holds characters outside any ANSI code page: the
// lock must be taken there as well.
TEST(Overlap, RunsOnTheSameOutputsTakeTurns)
{
    for (const char* pszFolder : {"plain", u8"\u65E5\u672C"})
    {
        const std::string strFolder = pszFolder;
        TempDir dir;
        const char* rgpszRuns[] = {"Alpha", "Beta"};
        for (const char* pszRun : rgpszRuns)
            dir.Write(strFolder + "/" + pszRun + "/schema.sch", ManyTables(pszRun));

        for (int iPair = 0; iPair < 25; ++iPair)
        {
            const std::string strPair = strFolder + ", pair " + std::to_string(iPair);
            fs::remove(dir.Path() / fs::u8path(strFolder + "/out.cpp"));
            fs::remove(dir.Path() / fs::u8path(strFolder + "/out.h"));
            ProcessResult rgResults[2];
            std::thread rgThreads[2];
            for (int i = 0; i < 2; ++i)
            {
                // Each run in a folder of its own, where its standard streams go.
                const std::string strUp = std::string("..\\") + strFolder + "\\";
                const std::vector<std::string> args = {strUp + rgpszRuns[i] + "\\schema.sch",
                                                       strUp + "out.cpp", strUp + "out.h"};
                const fs::path runDir = dir.Path() / (std::string("run") + rgpszRuns[i]);
                fs::create_directories(runDir);
                rgThreads[i] =
                    std::thread([&, i, args, runDir]
                                { rgResults[i] = RunProgram(CompilerPath(), args, runDir); });
            }
            for (std::thread& thread : rgThreads)
                thread.join();

            for (const ProcessResult& result : rgResults)
            {
                ASSERT_EQ(0, result.nExitStatus) << strPair << ": " << result.strStderr;
                EXPECT_EQ(std::string::npos, result.strStderr.find("error")) << result.strStderr;
            }
            const std::string strHeader = dir.Read(strFolder + "/out.h");
            const std::string strSource = dir.Read(strFolder + "/out.cpp");
            ASSERT_EQ(1u, CountOf(strHeader, "#endif // OUT_H")) << strPair;
            ASSERT_NE("mixed", SchemaOf(strHeader)) << strPair;
            ASSERT_EQ(SchemaOf(strHeader), SchemaOf(strSource)) << strPair;
            ASSERT_EQ(1u, CountOf(strSource, "schemaFull.FinishInit();")) << strPair;
        }
        // Mixed outputs are rare even without the lock; its files show it was taken.
        for (const char* pszLock : {"/out.cpp.lock", "/out.h.lock"})
            EXPECT_TRUE(fs::exists(dir.Path() / fs::u8path(strFolder + pszLock))) << strFolder;
    }
}

} // namespace
