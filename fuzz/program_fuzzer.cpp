// Runs the built compiler, as a build would, on a schema and the files it may
// include, all made from the input, in a scratch folder of its own. The input is
// split at lines "#FILE": the schema, then "inc.sch", then "sub\deep.sch". The
// same files are also compiled in-process (every included file in two parts),
// which guides the fuzzer; the verdict
// comes from the program:
//   - it ends by returning 0 or 1, never by a signal or another status (a
//     sanitizer report ends it with 86);
//   - after 0 both outputs exist, after 1 neither does;
//   - after 1 there is an error message;
//   - the schema files are never changed.
// Any breach aborts, which the fuzzer records as a finding.
#include "driver/compile_context.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;

const char* const k_rgpszFiles[] = {"schema.sch", "inc.sch", "sub/deep.sch"};

void WriteFile(const fs::path& path, const std::string& strText)
{
    std::ofstream out(path, std::ios::binary);
    out << strText;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

[[noreturn]] void Breach(const char* pszWhat, const std::string& strDetail)
{
    std::fprintf(stderr, "program_fuzzer: %s\n%s\n", pszWhat, strDetail.c_str());
    std::abort();
}

std::vector<std::string> SplitFiles(const std::string& strInput)
{
    std::vector<std::string> vecFiles(1);
    const std::string strMarker = "\n#FILE\n";
    size_t iBegin = 0;
    size_t iMarker;
    while (vecFiles.size() < std::size(k_rgpszFiles) &&
           (iMarker = strInput.find(strMarker, iBegin)) != std::string::npos)
    {
        vecFiles.back() = strInput.substr(iBegin, iMarker + 1 - iBegin);
        vecFiles.emplace_back();
        iBegin = iMarker + strMarker.size();
    }
    vecFiles.back() = strInput.substr(iBegin);
    vecFiles.resize(std::size(k_rgpszFiles));
    return vecFiles;
}

// A folder per process, made the current one.
void PrepareOnce()
{
    static bool s_bPrepared = false;
    if (s_bPrepared)
        return;
    s_bPrepared = true;
    const fs::path dir =
        fs::temp_directory_path() / ("tw-program-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    fs::current_path(dir);
    // Sanitizer reports of the program end it with a status of their own.
    setenv("ASAN_OPTIONS", "exitcode=86:detect_leaks=1", 1);
    setenv("UBSAN_OPTIONS", "halt_on_error=1:exitcode=86:print_stacktrace=1", 1);
}

int RunProgram()
{
    const char* rgpszArgs[] = {TABLEWRIGHT_PATH, "schema.sch", "out.cpp", "out.h", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, rgpszArgs[0], &actions, nullptr, const_cast<char**>(rgpszArgs),
                    environ) != 0)
        Breach("the compiler could not be started", TABLEWRIGHT_PATH);
    posix_spawn_file_actions_destroy(&actions);
    int nStatus = 0;
    while (waitpid(pid, &nStatus, 0) < 0)
    {
    }
    if (!WIFEXITED(nStatus))
        Breach("the compiler ended by a signal", ReadFile("stderr.txt"));
    return WEXITSTATUS(nStatus);
}

void CompileInProcess()
{
    static FILE* s_pfNull = std::fopen("/dev/null", "w");
    CompileContext context;
    context.SetStreams(s_pfNull, s_pfNull);
    // Every included file in two parts, so that fuzzing reaches the code that
    // splits files, which the program uses only on large ones.
    context.m_cbSplitFrom = 0;
    if (context.CheckArguments("schema.sch", "inproc.cpp", "inproc.h") &&
        context.Init("schema.sch", "inproc.cpp", "inproc.h") && !context.Run("schema.sch"))
        context.DeleteOutputs();
}

// A message with a code that is no warning; a few errors carry no severity word
// ("s.sch(3): TW0052: END_UDT unexpected at this time"). The severity is the word
// before the line's first code: a quoted token further on may hold "warning TW0".
bool HasErrorMessage(const std::string& strMessages)
{
    static const std::string k_strWarning = "warning";
    std::istringstream lines(strMessages);
    std::string strLine;
    while (std::getline(lines, strLine))
    {
        const size_t iCode = strLine.find(" TW0");
        if (iCode == std::string::npos)
            continue;
        const bool bWarning =
            iCode >= k_strWarning.size() &&
            strLine.compare(iCode - k_strWarning.size(), k_strWarning.size(), k_strWarning) == 0;
        if (!bWarning)
            return true;
    }
    return false;
}

void CheckOutcome(int nStatus, const std::vector<std::string>& vecFiles)
{
    const std::string strMessages = ReadFile("stderr.txt");
    if (nStatus != 0 && nStatus != 1)
        Breach(("the compiler returned " + std::to_string(nStatus)).c_str(), strMessages);
    const bool bCpp = fs::exists("out.cpp");
    const bool bHeader = fs::exists("out.h");
    if (nStatus == 0 && !(bCpp && bHeader))
        Breach("success without both outputs", strMessages);
    if (nStatus == 1 && (bCpp || bHeader))
        Breach("failure with an output left", strMessages);
    if (nStatus == 1 && !HasErrorMessage(strMessages))
        Breach("failure without an error message", strMessages);
    for (size_t i = 0; i < vecFiles.size(); ++i)
    {
        if (ReadFile(k_rgpszFiles[i]) != vecFiles[i])
            Breach("a schema file was changed", k_rgpszFiles[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t cbData)
{
    PrepareOnce();
    const std::vector<std::string> vecFiles =
        SplitFiles(std::string(reinterpret_cast<const char*>(pData), cbData));
    for (size_t i = 0; i < vecFiles.size(); ++i)
        WriteFile(k_rgpszFiles[i], vecFiles[i]);
    std::error_code ec;
    for (const char* pszOutput : {"out.cpp", "out.h", "inproc.cpp", "inproc.h"})
        fs::remove(pszOutput, ec);

    CompileInProcess();
    CheckOutcome(RunProgram(), vecFiles);
    return 0;
}
