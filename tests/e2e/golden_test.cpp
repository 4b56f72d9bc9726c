// Golden cases: every folder below tests/golden holds schema.sch (and any files it
// includes) with the expected results of one run of the built compiler:
//   about.txt                 one line: what the case pins
//   expected.h, expected.cpp  the generated files (empty when none must remain)
//   expected.messages         the standard-error text
//   expected.posix.messages   the same on POSIX hosts, where it differs (paths in
//                             messages are shown with slashes there)
//   expected.stdout           the standard-output text
//   expected.status           the exit status
// The expectations have LF line ends and the banner's time line masked. The build
// target update_goldens writes them from the current compiler (then review them
// line by line); CI fails when that changes any of them.
#include "e2e/paths.h"
#include "support/process.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;
using namespace twtest;

namespace
{

std::vector<std::string> GoldenCases()
{
    std::vector<std::string> vecCases;
    for (const fs::directory_entry& entry : fs::directory_iterator(GoldenDir()))
    {
        if (entry.is_directory())
            vecCases.push_back(entry.path().filename().string());
    }
    std::sort(vecCases.begin(), vecCases.end());
    return vecCases;
}

// The files of a case that are no expectation: the schema and what it includes.
bool IsCaseInput(const fs::path& relative)
{
    const std::string strName = relative.filename().string();
    return strName.rfind("expected.", 0) != 0 && strName != "about.txt";
}

// The messages expected on this host.
fs::path ExpectedMessagesFile(const fs::path& caseDir)
{
#ifndef _WIN32
    const fs::path posixMessages = caseDir / "expected.posix.messages";
    if (fs::exists(posixMessages))
        return posixMessages;
#endif
    return caseDir / "expected.messages";
}

class GoldenTest : public testing::TestWithParam<std::string>
{
};

TEST_P(GoldenTest, MatchesExpectedFilesAndMessages)
{
    const fs::path caseDir = GoldenDir() / GetParam();
    TempDir dir;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(caseDir))
    {
        const fs::path relative = fs::relative(entry.path(), caseDir);
        if (!IsCaseInput(relative))
            continue;
        if (entry.is_directory())
            fs::create_directories(dir.Path() / relative);
        else
            fs::copy_file(entry.path(), dir.Path() / relative);
    }

    const ProcessResult run =
        RunProgram(CompilerPath(), {"schema.sch", "out.cpp", "out.h"}, dir.Path());
    const std::string strHeader =
        fs::exists(dir.Path() / "out.h") ? MaskBannerTime(dir.Read("out.h")) : "";
    const std::string strSource =
        fs::exists(dir.Path() / "out.cpp") ? MaskBannerTime(dir.Read("out.cpp")) : "";

    // The expectations are stored with LF line ends; the program writes its files
    // and streams as text, so on Windows every line end is CR LF.
    EXPECT_EQ(ReadFile(caseDir / "expected.status"), std::to_string(run.nExitStatus) + "\n");
    EXPECT_EQ(AsTextFile(ReadFile(ExpectedMessagesFile(caseDir))), run.strStderr);
    EXPECT_EQ(AsTextFile(ReadFile(caseDir / "expected.stdout")), run.strStdout);
    EXPECT_EQ(AsTextFile(ReadFile(caseDir / "expected.h")), strHeader);
    EXPECT_EQ(AsTextFile(ReadFile(caseDir / "expected.cpp")), strSource);
}

// The same case compiled in-process with the reader taking every character
// alone instead of in runs: the results are the same.
TEST_P(GoldenTest, CharacterReaderGivesTheSameResults)
{
    const fs::path caseDir = GoldenDir() / GetParam();
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(caseDir))
    {
        const fs::path relative = fs::relative(entry.path(), caseDir);
        if (entry.is_regular_file() && IsCaseInput(relative))
            files[relative.generic_string()] = ReadFile(entry.path());
    }
    const std::string strSchema = files["schema.sch"];
    files.erase("schema.sch");
    const CompileResult result = CompileSchema(
        strSchema, files, [](CompileContext& context) { context.m_bReadRuns = false; });

    EXPECT_EQ(ReadFile(caseDir / "expected.status"), result.bOk ? "0\n" : "1\n");
    EXPECT_EQ(ReadFile(ExpectedMessagesFile(caseDir)), FromTextFile(result.strMessages));
    EXPECT_EQ(ReadFile(caseDir / "expected.stdout"), FromTextFile(result.strDecision));
    EXPECT_EQ(ReadFile(caseDir / "expected.h"), MaskBannerTime(result.strHeader));
    EXPECT_EQ(ReadFile(caseDir / "expected.cpp"), MaskBannerTime(result.strSource));
}

TEST_P(GoldenTest, SaysInOneLineWhatItPins)
{
    const std::string strAbout = ReadFile(GoldenDir() / GetParam() / "about.txt");
    EXPECT_FALSE(strAbout.empty());
    EXPECT_EQ(strAbout.find('\n'), strAbout.size() - 1) << strAbout;
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, testing::ValuesIn(GoldenCases()),
                         [](const testing::TestParamInfo<std::string>& info)
                         {
                             std::string strName = info.param;
                             for (char& ch : strName)
                             {
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             }
                             return strName;
                         });

} // namespace
