// The initializer's statements wait in a scratch file until the source reaches
// the initializer. Whatever happens to that file, the run ends in the right
// source or in TW0076 with no outputs left.
#include "driver/compile_context.h"
#include "driver/initializer_spill.h"

#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace twtest;

namespace
{

enum class EScratchFault
{
    None,
    NoScratchFile,  // no scratch file can be made
    WriteFails,     // every write to the scratch file fails
    CopyStopsShort, // the copy into the source ends half way
};

class FaultyScratchFiles : public ScratchFiles
{
public:
    explicit FaultyScratchFiles(EScratchFault eFault) : m_eFault(eFault) {}

    FILE* Open() override
    {
        switch (m_eFault)
        {
        case EScratchFault::NoScratchFile:
            return nullptr;
        case EScratchFault::WriteFails:
            // Opened for reading only, so every write to it fails.
            m_dir.Write("scratch", "");
            return std::fopen((m_dir.Path() / "scratch").string().c_str(), "rb");
        case EScratchFault::None:
        case EScratchFault::CopyStopsShort:
            break;
        }
        return ScratchFiles::Open();
    }

    bool Copy(FILE* pfScratch, FILE* pfTo) override
    {
        if (m_eFault != EScratchFault::CopyStopsShort)
            return ScratchFiles::Copy(pfScratch, pfTo);
        std::fseek(pfScratch, 0, SEEK_END);
        const long cbHalf = std::ftell(pfScratch) / 2;
        std::rewind(pfScratch);
        std::vector<char> vecHalf(static_cast<size_t>(cbHalf));
        const size_t cbRead = std::fread(vecHalf.data(), 1, vecHalf.size(), pfScratch);
        std::fwrite(vecHalf.data(), 1, cbRead, pfTo);
        return false;
    }

    // The copy into place stops half way too.
    bool CopyRangeTo(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo, int64_t nTo) override
    {
        if (m_eFault != EScratchFault::CopyStopsShort)
            return ScratchFiles::CopyRangeTo(pfScratch, nFrom, cb, pfTo, nTo);
        (void)ScratchFiles::CopyRangeTo(pfScratch, nFrom, cb / 2, pfTo, nTo);
        return false;
    }

private:
    EScratchFault m_eFault;
    TempDir m_dir;
};

// Enough tables that the statements pass through the scratch file during the
// run, not only at its end.
std::string ManyTables()
{
    std::string strSchema;
    for (int iTable = 0; iTable < 600; ++iTable)
    {
        const std::string strTable = "Table" + std::to_string(iTable);
        strSchema +=
            Lines({"START_TABLE(k_ESchemaCatalogMain, " + strTable + ", TABLE_PROP_NORMAL)",
                   "INT_FIELD(ItemID, ItemID, uint64)", "VAR_CHAR_FIELD(Name, Name, 64)",
                   "PRIMARY_KEY_CLUSTERED(1, ItemID)", "INDEX_FIELD(ByName, Name)", "END_TABLE"});
    }
    return strSchema;
}

CompileResult CompileWithFault(const std::string& strSchema, EScratchFault eFault)
{
    auto pFiles = std::make_shared<FaultyScratchFiles>(eFault);
    return CompileSchema(strSchema, {},
                         [pFiles](CompileContext& context)
                         { context.m_initSpill.UseScratchFiles(*pFiles); });
}

TEST(InitializerSpill, WithoutAScratchFileTheSourceIsTheSame)
{
    const std::string strSchema = ManyTables();
    const CompileResult expected = CompileWithFault(strSchema, EScratchFault::None);
    ASSERT_TRUE(expected.bOk) << expected.strMessages;
    ASSERT_NE(std::string::npos, expected.strSource.find("\tpSchema->PrepareForUse();\n"));

    const CompileResult result = CompileWithFault(strSchema, EScratchFault::NoScratchFile);
    ASSERT_TRUE(result.bOk) << result.strMessages;
    EXPECT_EQ(k_strMissingOutputs, result.strMessages);
    EXPECT_EQ(MaskBannerTime(expected.strSource), MaskBannerTime(result.strSource));
    EXPECT_EQ(MaskBannerTime(expected.strHeader), MaskBannerTime(result.strHeader));
}

TEST(InitializerSpill, AScratchFileThatCannotBeReadBackWholeFailsTheRun)
{
    for (const EScratchFault eFault : {EScratchFault::WriteFails, EScratchFault::CopyStopsShort})
    {
        const CompileResult result = CompileWithFault(ManyTables(), eFault);
        EXPECT_FALSE(result.bOk) << static_cast<int>(eFault);
        EXPECT_EQ(k_strMissingOutputs +
                      "Tablewright: error TW0076: Could not write \"out.cpp.tmp\".\n",
                  result.strMessages);
        EXPECT_FALSE(result.bSourceExists);
        EXPECT_FALSE(result.bHeaderExists);
    }
}

} // namespace
