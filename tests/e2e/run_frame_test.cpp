// The run frame of the built compiler: command line, names derived from the
// header path, the up-to-date decision and the fate of the outputs.
#include "e2e/paths.h"
#include "support/process.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <thread>

namespace fs = std::filesystem;
using namespace twtest;

namespace
{

// A schema made only of a comment line. Every test that runs it expects exit status 0, so it
// serves wherever the schema's content must not matter; tests that need a failing compile write
// their own text.
const char k_pszEmptySchema[] = "// nothing but a comment\n";

// Runs the built compiler in the temporary folder with relative paths, in the order input, source,
// header, as the usage text demands. The default names are the ones the expected decision lines
// and warnings spell out.
ProcessResult RunCompiler(const TempDir& dir, const std::string& strCpp = "out.cpp",
                          const std::string& strHeader = "out.h")
{
    return RunProgram(CompilerPath(), {"schema.sch", strCpp, strHeader}, dir.Path());
}

// Moves the file's write time into the past by age, measured from the file clock's now, so an
// input can be made older than the outputs.
void SetAge(const fs::path& path, std::chrono::seconds age)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

// Exactly three arguments are accepted; zero, one, two and four each give the usage text on
// stderr, exit status 1 and nothing on stdout.
TEST(RunFrame, WrongArgumentCountPrintsUsageAndFails)
{
    TempDir dir;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"a"}, {"a", "b"}, {"a", "b", "c", "d"}})
    {
        const ProcessResult run = RunProgram(CompilerPath(), args, dir.Path());
        EXPECT_EQ(1, run.nExitStatus);
        EXPECT_EQ(AsTextFile("Usage:\n\tTablewright <input_file> <output.cpp> <output.h>\n\n"),
                  run.strStderr);
        EXPECT_EQ("", run.strStdout);
    }
}

// The header's warning, TW0002, comes before the source's, TW0003, although the command line names
// the source first. After a successful run no .tmp file remains beside either output.
TEST(RunFrame, MissingOutputsWarnHeaderFirstAndAreGenerated)
{
    TempDir dir;
    dir.Write("schema.sch", k_pszEmptySchema);
    const ProcessResult run = RunCompiler(dir);
    EXPECT_EQ(0, run.nExitStatus);
    EXPECT_EQ(
        AsTextFile("Tablewright: warning TW0002: \"out.h\" does not exist. compiling schema.\n"
                   "Tablewright: warning TW0003: \"out.cpp\" does not exist. compiling schema.\n"),
        run.strStderr);
    EXPECT_EQ(
        AsTextFile("Generating new output files out.cpp and out.h because they were out of date\n"),
        run.strStdout);
    EXPECT_TRUE(fs::exists(dir.Path() / "out.h"));
    EXPECT_TRUE(fs::exists(dir.Path() / "out.cpp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h.tmp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.cpp.tmp"));
}

// The outputs are set an hour into the future, so they are newer than the schema and the compiler
// binary alike. The compiler still writes both .tmp files, which are non-empty, but leaves the old
// outputs untouched and does not remove the temporaries.
TEST(RunFrame, OutputsNewerThanEveryInputAreKeptAndTemporariesStay)
{
    TempDir dir;
    dir.Write("schema.sch", k_pszEmptySchema);
    dir.Write("out.h", k_strOldHeader);
    dir.Write("out.cpp", k_strOldSource);
    SetAge(dir.Path() / "schema.sch", std::chrono::hours(1));
    fs::last_write_time(dir.Path() / "out.h",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    fs::last_write_time(dir.Path() / "out.cpp",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));

    const ProcessResult run = RunCompiler(dir);
    EXPECT_EQ(0, run.nExitStatus);
    EXPECT_EQ("", run.strStderr);
    EXPECT_EQ(
        AsTextFile(
            "Not generating new output files out.cpp and out.h because they were up to date\n"),
        run.strStdout);
    EXPECT_EQ(k_strOldHeader, dir.Read("out.h"));
    EXPECT_EQ(k_strOldSource, dir.Read("out.cpp"));
    EXPECT_NE("", dir.Read("out.h.tmp"));
    EXPECT_NE("", dir.Read("out.cpp.tmp"));
}

// The header is newer than the schema, yet a stale source alone regenerates both outputs. With
// bEqual the source's time equals the schema's, and equal counts as out of date, so an output must
// be strictly newer. The schema sits an hour ahead so that the compiler binary is never the newest
// input.
TEST(RunFrame, AnOutputOlderThanTheSchemaOrAsOldIsRegenerated)
{
    for (const bool bEqual : {false, true})
    {
        TempDir dir;
        dir.Write("schema.sch", k_pszEmptySchema);
        dir.Write("out.h", k_strOldHeader);
        dir.Write("out.cpp", k_strOldSource);
        const auto tSchema = fs::file_time_type::clock::now() + std::chrono::hours(1);
        fs::last_write_time(dir.Path() / "schema.sch", tSchema);
        fs::last_write_time(dir.Path() / "out.h", tSchema + std::chrono::hours(1));
        fs::last_write_time(dir.Path() / "out.cpp",
                            bEqual ? tSchema : tSchema - std::chrono::minutes(1));

        const ProcessResult run = RunCompiler(dir);
        EXPECT_EQ(0, run.nExitStatus);
        EXPECT_EQ(
            AsTextFile(
                "Generating new output files out.cpp and out.h because they were out of date\n"),
            run.strStdout);
        EXPECT_NE(k_strOldHeader, dir.Read("out.h"));
        EXPECT_NE(k_strOldSource, dir.Read("out.cpp"));
    }
}

// Times compare at the file system's own resolution: outputs written a moment
// after the newest input, within the same second, are up to date.
TEST(RunFrame, OutputsNewerWithinTheSameSecondAreUpToDate)
{
    // Written, not set: not every platform's library sets a time finer than a
    // second. A second begins just before, so all three fall into it.
    std::this_thread::sleep_until(
        std::chrono::ceil<std::chrono::seconds>(std::chrono::system_clock::now()) +
        std::chrono::milliseconds(10));
    // The folder and schema are created just after a second boundary, following the wait above.
    TempDir dir;
    dir.Write("schema.sch", k_pszEmptySchema);
    // The outputs land about 60 ms into the same second as the schema, well short of the next
    // second. They are newer at a fine resolution but equal at whole seconds, and the run must
    // still call them up to date.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    dir.Write("out.h", k_strOldHeader);
    dir.Write("out.cpp", k_strOldSource);

    const ProcessResult run = RunCompiler(dir);
    EXPECT_EQ(0, run.nExitStatus) << run.strStderr;
    EXPECT_EQ(
        AsTextFile(
            "Not generating new output files out.cpp and out.h because they were up to date\n"),
        run.strStdout);
    EXPECT_EQ(k_strOldHeader, dir.Read("out.h"));
}

// The running program is a copy inside the folder, and its own file counts as an input. The schema
// is two hours old and the outputs one, so only the copy's write time can make the outputs out of
// date. The test relies on that time being later than an hour ago.
TEST(RunFrame, ANewerCompilerMakesUpToDateOutputsOutOfDate)
{
    TempDir dir;
    dir.Write("schema.sch", k_pszEmptySchema);
    dir.Write("out.h", k_strOldHeader);
    dir.Write("out.cpp", k_strOldSource);
    // The host's extension of the built compiler is kept, so the copy can still be started where
    // an executable needs one.
    const fs::path compiler =
        dir.Path() / ("tablewright-copy" + fs::path(CompilerPath()).extension().string());
    fs::copy_file(CompilerPath(), compiler);
    SetAge(dir.Path() / "schema.sch", std::chrono::hours(2));
    SetAge(dir.Path() / "out.h", std::chrono::hours(1));
    SetAge(dir.Path() / "out.cpp", std::chrono::hours(1));

    const ProcessResult run =
        RunProgram(compiler.string(), {"schema.sch", "out.cpp", "out.h"}, dir.Path());
    EXPECT_EQ(0, run.nExitStatus);
    EXPECT_EQ(
        AsTextFile("Generating new output files out.cpp and out.h because they were out of date\n"),
        run.strStdout);
}

// The decision line says up to date, yet the schema is still compiled. When that compile fails,
// the existing outputs and both temporaries are all removed. The error gives the schema name with
// its line in parentheses, and the trailing blank after the quoted action is part of the expected
// text.
TEST(RunFrame, FailedCompileLeavesNeitherOutputWhateverTheDecision)
{
    TempDir dir;
    dir.Write("schema.sch", "NO_SUCH_DIRECTIVE\n");
    dir.Write("out.h", k_strOldHeader);
    dir.Write("out.cpp", k_strOldSource);
    fs::last_write_time(dir.Path() / "out.h",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    fs::last_write_time(dir.Path() / "out.cpp",
                        fs::file_time_type::clock::now() + std::chrono::hours(1));
    SetAge(dir.Path() / "schema.sch", std::chrono::hours(1));

    const ProcessResult run = RunCompiler(dir);
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_EQ(AsTextFile("schema.sch(1): error TW0007: unknown action \"NO_SUCH_DIRECTIVE\" \n"),
              run.strStderr);
    EXPECT_EQ(
        AsTextFile(
            "Not generating new output files out.cpp and out.h because they were up to date\n"),
        run.strStdout);
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.cpp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h.tmp"));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.cpp.tmp"));
}

// Only a substring is checked, so other stderr text does not matter. The number after the message
// is the system error, here ENOENT for the missing schema.
TEST(RunFrame, MissingSchemaFailsWithTheSystemErrorNumber)
{
    TempDir dir;
    const ProcessResult run = RunCompiler(dir);
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_NE(std::string::npos, run.strStderr.find(AsTextFile(
                                     "Tablewright: error TW0060: Could not open \"schema.sch\" for "
                                     "stat. " +
                                     std::to_string(ENOENT) + "\n")));
    EXPECT_FALSE(fs::exists(dir.Path() / "out.h"));
}

// The shell finds the binary through PATH, which is set to the compiler's folder alone. The
// program thus receives the bare name "tablewright", which is no file in the working folder. The
// compiler's stat of its own name fails with ENOENT and the run stops before the decision line.
TEST(RunFrame, CompilerStartedByANameThatIsNoFileFailsWithTW0001)
{
#ifdef _WIN32
    GTEST_SKIP() << "started through the search path only on POSIX shells";
#else
    TempDir dir;
    dir.Write("schema.sch", k_pszEmptySchema);
    const fs::path binDir = fs::path(CompilerPath()).parent_path();
    const ProcessResult run = RunProgram(
        "/bin/sh", {"-c", "PATH='" + binDir.string() + "' tablewright schema.sch out.cpp out.h"},
        dir.Path());
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_EQ(AsTextFile("Tablewright: error TW0001: Could not open \"tablewright\" for stat. " +
                         std::to_string(ENOENT) + "\n"),
              run.strStderr);
    EXPECT_EQ("", run.strStdout);
#endif
}

TEST(RunFrame, OutputFolderThatDoesNotExistFailsWithTW0004)
{
    TempDir dir;
    dir.Write("schema.sch", k_pszEmptySchema);
    // The source output names a folder that does not exist, written with a backslash. The error
    // names the .tmp path, so the output is first created under that name, and the expected path
    // is given per host through OnHost.
    const ProcessResult run = RunCompiler(dir, "missing\\out.cpp", "out.h");
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_NE(std::string::npos,
              run.strStderr.find(AsTextFile("Tablewright: error TW0004: Could not open \"" +
                                            OnHost("missing\\out.cpp.tmp", "missing/out.cpp.tmp") +
                                            "\" for write.\n")));
    EXPECT_EQ("", run.strStdout);
}

// Once the outputs are locked, a temporary output that cannot be created fails the
// run like any other failure: neither output nor the other .tmp file stays.
TEST(RunFrame, ATemporaryOutputThatCannotBeCreatedLeavesNoOutput)
{
    // TW0004 belongs to the source's temporary file and TW0005 to the header's.
    const struct
    {
        const char* pszBlocked;
        const char* pszMessage;
    } rgCases[] = {
        {"out.cpp.tmp", "Tablewright: error TW0004: Could not open \"out.cpp.tmp\" for write.\n"},
        {"out.h.tmp", "Tablewright: error TW0005: Could not open \"out.h.tmp\" for write.\n"},
    };
    for (const auto& testCase : rgCases)
    {
        TempDir dir;
        dir.Write("schema.sch", k_pszEmptySchema);
        dir.Write("out.h", k_strOldHeader);
        dir.Write("out.cpp", k_strOldSource);
        // A folder under the .tmp name blocks creating that file. The "keep" entry makes the
        // folder non-empty, and the test expects it to survive the failed run.
        fs::create_directories(dir.Path() / testCase.pszBlocked / "keep");

        const ProcessResult run = RunCompiler(dir);
        EXPECT_EQ(1, run.nExitStatus) << testCase.pszBlocked;
        EXPECT_EQ(AsTextFile(testCase.pszMessage), run.strStderr) << testCase.pszBlocked;
        // Every other file must be gone, the old outputs written before the run included,
        // whichever temporary was blocked.
        for (const char* pszGone : {"out.cpp", "out.h", "out.cpp.tmp", "out.h.tmp"})
        {
            if (std::string(pszGone) != testCase.pszBlocked)
            {
                EXPECT_FALSE(fs::exists(dir.Path() / pszGone)) << testCase.pszBlocked << pszGone;
            }
        }
        EXPECT_TRUE(fs::exists(dir.Path() / testCase.pszBlocked / "keep")) << testCase.pszBlocked;
    }
}

// The header's base name, after the last folder separator, gives the include, the
// guard and the namespace. The backslash separates folders on every host; the
// slash does on POSIX, where it can mean nothing else, and Windows takes a path
// with slashes whole. The decision line shows the paths with the host's separator.
TEST(RunFrame, HeaderPathGivesBaseNameGuardAndNamespace)
{
    struct Case
    {
        std::string strFolder; // as written on the command line, with its separator
        std::string strBaseName;
        std::string strGuard;
        std::string strShownFolder;
    };
    // The first case uses backslashes, so on every host the base name is My.Tables.h and the guard
    // MY_TABLES_H: upper case, dot turned into underscore. In the second case POSIX splits at the
    // slash, while Windows keeps the whole path, giving the guard GEN/SUB/MY_TABLES_H.
    const Case rgCases[] = {
        {"gen\\sub\\", "My.Tables.h", "MY_TABLES_H", OnHost("gen\\sub\\", "gen/sub/")},
        {"gen/sub/", OnHost("gen/sub/My.Tables.h", "My.Tables.h"),
         OnHost("GEN/SUB/MY_TABLES_H", "MY_TABLES_H"), "gen/sub/"},
    };
    for (const Case& c : rgCases)
    {
        TempDir dir;
        dir.Write("schema.sch", k_pszEmptySchema);
        fs::create_directories(dir.Path() / "gen" / "sub");
        const ProcessResult run =
            RunCompiler(dir, c.strFolder + "My.Tables.cpp", c.strFolder + "My.Tables.h");
        ASSERT_EQ(0, run.nExitStatus) << c.strFolder;
        // Both cases write into gen/sub, so the outputs are read from the same place whichever
        // separator was given.
        const std::string strHeader = ReadFile(dir.Path() / "gen" / "sub" / "My.Tables.h");
        const std::string strSource = ReadFile(dir.Path() / "gen" / "sub" / "My.Tables.cpp");
        // The namespace is the guard without its trailing "_H": MY_TABLES_H gives MY_TABLES.
        const std::string strNamespace = c.strGuard.substr(0, c.strGuard.size() - 2);
        EXPECT_NE(std::string::npos, strHeader.find(AsTextFile("#ifndef " + c.strGuard +
                                                               "\n#define " + c.strGuard + "\n")))
            << c.strFolder;
        EXPECT_NE(std::string::npos, strHeader.find(AsTextFile("namespace " + strNamespace + "\n")))
            << c.strFolder;
        EXPECT_NE(std::string::npos, strHeader.find(AsTextFile("#endif // " + c.strGuard + "\n")))
            << c.strFolder;
        // The source includes the header by base name alone, never by the folder given on the
        // command line.
        EXPECT_NE(std::string::npos,
                  strSource.find(AsTextFile("#include \"" + c.strBaseName + "\"\n")))
            << c.strFolder;
        EXPECT_EQ(AsTextFile("Generating new output files " + c.strShownFolder +
                             "My.Tables.cpp and " + c.strShownFolder +
                             "My.Tables.h because they were out of date\n"),
                  run.strStdout)
            << c.strFolder;
    }
}

// A folder named with characters outside any ANSI code page, and a path longer
// than the 260 characters Windows once allowed, with a file inside: the paths
// reach the compiler and the file system unchanged, inclusions too.
TEST(RunFrame, PathsWithAnyCharactersWork)
{
    const std::string strName(60, 'd');
    // Five 60-character folders and four slashes make 304 characters, past 260 before any file
    // name is added.
    const std::string strLong =
        strName + "/" + strName + "/" + strName + "/" + strName + "/" + strName;
    const std::string strInclude = u8"gr\u00FC\u00DFe.sch"; // Latin-1 letters
    for (const std::string& strFolder : {std::string(u8"\u65E5\u672C"), strLong})
    {
        TempDir dir;
        // The schema includes its neighbour by bare name. The run starts from the temporary
        // folder, so success shows that the include resolves in the including schema's own folder.
        dir.Write(strFolder + "/schema.sch", "INCLUDE_SCHEMA(" + strInclude + ")\n");
        dir.Write(strFolder + "/" + strInclude, k_pszEmptySchema);

        // The prefix is given with backslashes, which separate folders on every host. The decision
        // line must show it with the host's separator.
        std::string strPrefix = strFolder + "\\";
        std::replace(strPrefix.begin(), strPrefix.end(), '/', '\\');
        const ProcessResult run = RunProgram(
            CompilerPath(), {strPrefix + "schema.sch", strPrefix + "out.cpp", strPrefix + "out.h"},
            dir.Path());
        EXPECT_EQ(0, run.nExitStatus) << run.strStderr;
        const std::string strShown = OnHost(strPrefix, strFolder + "/");
        EXPECT_EQ(AsTextFile("Generating new output files " + strShown + "out.cpp and " + strShown +
                             "out.h because they were out of date\n"),
                  run.strStdout);
        EXPECT_NE(std::string::npos,
                  dir.Read(strFolder + "/out.cpp").find(AsTextFile("#include \"out.h\"\n")));
        EXPECT_NE("", dir.Read(strFolder + "/out.h"));
    }
}

TEST(RunFrame, BannersCarryTheTimeWithATwoDigitDay)
{
    TempDir dir;
    dir.Write("schema.sch", k_pszEmptySchema);
    ASSERT_EQ(0, RunCompiler(dir).nExitStatus);
    for (const char* pszFile : {"out.h", "out.cpp"})
    {
        const std::string strText = dir.Read(pszFile);
        // The banner line starts "//", two tabs, "on ", which is 7 characters, and the 24 after it
        // are the time. An example shape is "Mon Jan 05 09:03:07" followed by the year. The day
        // must be two digits with a leading zero, never a blank.
        const size_t iLine = strText.find(AsTextFile("//\t\ton "));
        ASSERT_NE(std::string::npos, iLine) << pszFile;
        const std::string strTime = strText.substr(iLine + 7, 24);
        EXPECT_TRUE(std::regex_match(
            strTime, std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|"
                                "Sep|Oct|Nov|Dec) [0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] "
                                "[0-9]{4}")))
            << strTime;
        const std::string strNewline = AsTextFile("\n");
        // Nothing may follow the 24 characters of the time on that line except the newline.
        EXPECT_EQ(strNewline, strText.substr(iLine + 7 + 24, strNewline.size()));
    }
}

} // namespace
