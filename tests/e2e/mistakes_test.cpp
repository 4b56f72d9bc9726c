// Command lines and schema files that would destroy what they name: each run is
// refused with its own message, and every file is left as it was.
#include "e2e/paths.h"
#include "support/process.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using namespace twtest;

namespace
{

const char k_pszSchema[] = "START_SCHEMA(QV)\n";
const char k_pszGenerated[] = "// -------------------------------------------------------\n"
                              "// DO NOT EDIT\n"
                              "//   This file was generated from game.sch by Tablewright.EXE\n";

// Every file in the folder with its text; folders as "<folder>". The files the
// test runner itself writes, and the lock files, are left out.
std::map<std::string, std::string> FolderState(const fs::path& dir)
{
    std::map<std::string, std::string> state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
    {
        const std::string strName = fs::relative(entry.path(), dir).generic_u8string();
        if (strName.rfind(".std", 0) == 0 || entry.path().extension() == ".lock")
            continue;
        state[strName] = entry.is_directory() ? "<folder>" : ReadFile(entry.path());
    }
    return state;
}

TEST(Mistakes, ArgumentsThatWouldDestroyAFileAreRefusedBeforeAnythingIsWritten)
{
    const struct
    {
        const char* pszName;
        std::map<std::string, std::string> files;
        std::vector<std::string> args;
        std::string strMessages;
    } rgCases[] = {
        {"the schema as source output",
         {{"s.sch", k_pszSchema}},
         {"s.sch", "s.sch", "out.h"},
         "Tablewright: error TW0079: The output \"s.sch\" is the schema file \"s.sch\".\n"},
        {"the schema as header output, spelt otherwise",
         {{"s.sch", k_pszSchema}, {"sub/keep.txt", "x"}},
         {"s.sch", "out.cpp", "sub/../s.sch"},
         "Tablewright: error TW0079: The output \"sub/../s.sch\" is the schema file "
         "\"s.sch\".\n"},
        {"the schema as a temporary output",
         {{"out.h.tmp", k_pszSchema}},
         {"out.h.tmp", "out.cpp", "out.h"},
         "Tablewright: error TW0079: The output \"out.h.tmp\" is the schema file "
         "\"out.h.tmp\".\n"},
        {"one output twice",
         {{"s.sch", k_pszSchema}, {"out.h", k_strOldHeader}},
         {"s.sch", "out.h", "out.h"},
         "Tablewright: error TW0080: The outputs \"out.h\" and \"out.h\" would overwrite each "
         "other.\n"},
        {"the header as the source's temporary file",
         {{"s.sch", k_pszSchema}},
         {"s.sch", "out.h", "out.h.tmp"},
         "Tablewright: error TW0080: The outputs \"out.h\" and \"out.h.tmp\" would overwrite "
         "each other.\n"},
        {"the source as the header's temporary file",
         {{"s.sch", k_pszSchema}},
         {"s.sch", "out.cpp.tmp", "out.cpp"},
         "Tablewright: error TW0080: The outputs \"out.cpp.tmp\" and \"out.cpp\" would overwrite "
         "each other.\n"},
        {"arguments in the wrong order",
         {{"game.sch", k_pszSchema}, {"game.cpp", k_pszGenerated}, {"game.h", k_pszGenerated}},
         {"game.cpp", "game.sch", "game.h"},
         "Tablewright: error TW0089: \"game.cpp\" is a generated file, not a schema (are the "
         "arguments in the wrong order?).\n"},
        {"arguments in the wrong order on a clean tree",
         {{"game.sch", k_pszSchema}},
         {"game.cpp", "game.sch", "game.h"},
         "Tablewright: error TW0090: The schema \"game.cpp\" does not exist and the output "
         "\"game.sch\" is not a generated file (are the arguments in the wrong order?).\n"},
        {"an included schema named like a temporary output",
         {{"s.sch", "INCLUDE_SCHEMA(out.cpp.tmp)\n"}, {"out.cpp.tmp", k_pszSchema}},
         {"s.sch", "out.cpp", "out.h"},
         "Tablewright: error TW0091: The temporary file \"out.cpp.tmp\" is not a generated "
         "file; the run would overwrite it (delete it if it is not yours).\n"},
        {"an output that is an empty folder",
         {{"s.sch", k_pszSchema}, {"out.cpp", k_strOldSource}, {"out.h/", ""}},
         {"s.sch", "out.cpp", "out.h"},
         "Tablewright: error TW0081: The output \"out.h\" is not a file (a folder or a "
         "device).\n"},
        {"an output that is a folder with files",
         {{"s.sch", k_pszSchema}, {"out.cpp/keep.txt", "x"}},
         {"s.sch", "out.cpp", "out.h"},
         "Tablewright: error TW0081: The output \"out.cpp\" is not a file (a folder or a "
         "device).\n"},
    };
    for (const auto& testCase : rgCases)
    {
        TempDir dir;
        for (const auto& [strName, strText] : testCase.files)
        {
            if (strName.back() == '/')
                fs::create_directories(dir.Path() / strName);
            else
                dir.Write(strName, strText);
        }
        const std::map<std::string, std::string> before = FolderState(dir.Path());

        const ProcessResult run = RunProgram(CompilerPath(), testCase.args, dir.Path());
        EXPECT_EQ(1, run.nExitStatus) << testCase.pszName;
        EXPECT_EQ(AsTextFile(testCase.strMessages), run.strStderr) << testCase.pszName;
        EXPECT_EQ("", run.strStdout) << testCase.pszName;
        EXPECT_EQ(before, FolderState(dir.Path())) << testCase.pszName;
    }
}

// The three arguments in every order, with either output in each state it can be
// found in, in a plain folder and in folders whose names hold characters outside
// any ANSI code page. A run that fails leaves every file as it was; one that
// succeeds changes nothing but its two outputs (and leaves their .tmp files when
// they were up to date). The schema and every file of someone else's survive
// every row.
TEST(Mistakes, NoOrderOfTheArgumentsLosesAFile)
{
    const struct
    {
        const char* pszState;
        const char* pszText; // null: no file; "/": a folder
    } rgStates[] = {
        {"absent", nullptr},
        {"generated", k_pszGenerated},
        {"foreign text", "// my own code\n"},
        {"another schema", "START_SCHEMA(BOREAL)\n"},
        {"a folder", "/"},
        {"a device", nullptr},
    };
    for (const char* pszFolder : {"plain", u8"M\u00FCller", u8"\u65E5\u672C"})
    {
        const std::string strFolder = pszFolder;
        for (const auto& state : rgStates)
        {
            const bool bDevice = std::string(state.pszState) == "a device";
            const bool bReplaceable =
                !bDevice && (!state.pszText || state.pszText == k_pszGenerated);
            for (const char* pszTarget : {"game.cpp", "game.h"})
            {
                std::vector<std::string> vecNames = {"game.cpp", "game.h", "game.sch"};
                do
                {
                    TempDir dir;
                    dir.Write(strFolder + "/game.sch", k_pszSchema);
                    for (const char* pszOutput : {"game.cpp", "game.h"})
                    {
                        const std::string strPath = strFolder + "/" + pszOutput;
                        const char* pszText =
                            std::string(pszOutput) == pszTarget ? state.pszText : k_pszGenerated;
                        if (pszText && std::string(pszText) == "/")
                            fs::create_directories(dir.Path() / fs::u8path(strPath));
                        else if (pszText)
                            dir.Write(strPath, pszText);
                    }
                    const std::map<std::string, std::string> before = FolderState(dir.Path());

                    std::vector<std::string> args;
                    for (const std::string& strName : vecNames)
                    {
                        const bool bDeviceHere = bDevice && strName == pszTarget;
                        args.push_back(
                            bDeviceHere
                                ? OnHost(strFolder + "\\" + (strName == "game.h" ? "nul.h" : "CON"),
                                         "/dev/null")
                                : strFolder + "\\" + strName);
                    }
                    const ProcessResult run = RunProgram(CompilerPath(), args, dir.Path());
                    const std::string strRow = strFolder + ", " + pszTarget + " " + state.pszState +
                                               ": " + args[0] + " " + args[1] + " " + args[2] +
                                               "\n" + run.strStderr;

                    std::map<std::string, std::string> after = FolderState(dir.Path());
                    if (vecNames[0] != "game.sch" || !bReplaceable)
                    {
                        EXPECT_EQ(1, run.nExitStatus) << strRow;
                        EXPECT_EQ(before, after) << strRow;
                        continue;
                    }
                    EXPECT_EQ(0, run.nExitStatus) << strRow;
                    std::map<std::string, std::string> expected = before;
                    for (const std::string& strName : {vecNames[1], vecNames[2]})
                    {
                        const std::string strPath = strFolder + "/" + strName;
                        EXPECT_EQ(0u, FromTextFile(after[strPath]).rfind(k_szGeneratedStart, 0))
                            << strRow;
                        for (std::map<std::string, std::string>* pState : {&expected, &after})
                        {
                            pState->erase(strPath);
                            pState->erase(strPath + ".tmp");
                        }
                    }
                    EXPECT_EQ(expected, after) << strRow;
                } while (std::next_permutation(vecNames.begin(), vecNames.end()));
            }
        }
    }
}

// Found only while reading: the temporary outputs are written by then and go
// again, but neither the schema nor the other output is touched. (An included
// schema with text of its own is refused before, as any such output is; an empty
// one is found here.)
TEST(Mistakes, AnIncludedSchemaThatIsAnOutputIsLeftAlone)
{
    TempDir dir;
    dir.Write("s.sch", "INCLUDE_SCHEMA(inc.sch)\n");
    dir.Write("inc.sch", "");
    dir.Write("out.cpp", k_strOldSource);
    const std::map<std::string, std::string> before = FolderState(dir.Path());

    const ProcessResult run =
        RunProgram(CompilerPath(), {"s.sch", "out.cpp", "inc.sch"}, dir.Path());
    EXPECT_EQ(1, run.nExitStatus);
    EXPECT_EQ(AsTextFile("Tablewright: error TW0079: The output \"inc.sch\" is the schema file "
                         "\"inc.sch\".\n"),
              run.strStderr);
    EXPECT_EQ("", run.strStdout);
    EXPECT_EQ(before, FolderState(dir.Path()));
}

// A named pipe as the schema or an include once blocked the run in open() for
// as long as nothing wrote to it.
TEST(Mistakes, APipeAsSchemaOrIncludeIsRefused)
{
#ifdef _WIN32
    GTEST_SKIP() << "named pipes are no files on Windows";
#else
    for (const char* pszSchema : {"pipe.sch", "s.sch"})
    {
        TempDir dir;
        ASSERT_EQ(0, mkfifo((dir.Path() / "pipe.sch").c_str(), 0600));
        dir.Write("s.sch", "INCLUDE_SCHEMA(pipe.sch)\n");
        dir.Write("out.cpp", k_strOldSource);
        dir.Write("out.h", k_strOldHeader);

        const ProcessResult run = RunProgram(
            "timeout", {"20", CompilerPath(), pszSchema, "out.cpp", "out.h"}, dir.Path());
        EXPECT_EQ(1, run.nExitStatus) << pszSchema;
        EXPECT_EQ("Tablewright: error TW0082: \"pipe.sch\" is not a regular file (a pipe or a "
                  "device).\n",
                  run.strStderr)
            << pszSchema;
        // A failed compile: neither output stays.
        EXPECT_FALSE(fs::exists(dir.Path() / "out.cpp")) << pszSchema;
        EXPECT_FALSE(fs::exists(dir.Path() / "out.h")) << pszSchema;
        EXPECT_TRUE(fs::exists(dir.Path() / "pipe.sch")) << pszSchema;
    }
#endif
}

} // namespace
