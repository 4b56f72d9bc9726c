/*
 * Runs a program through the platform shell in a given folder and sends its standard output and
 * error to two files in that folder. It reads both files back into a ProcessResult and deletes
 * them. Every argument and path is quoted the platform's way, and the system() result is turned
 * into an exit status.
 */
#include "support/process.h"

#include "support/schema_fixture.h"

#include <cstdlib>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace twtest
{

namespace
{

std::string QuoteForShell(const std::string& strArg)
{
#ifdef _WIN32
    return "\"" + strArg + "\"";
#else
    // Inside single quotes the POSIX shell takes everything literally, so each embedded quote
    // closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string strQuoted = "'";
    for (char ch : strArg)
    {
        if (ch == '\'')
            strQuoted += "'\\''";
        else
            strQuoted += ch;
    }
    return strQuoted + "'";
#endif
}

int ExitStatusOf(int nSystemResult)
{
#ifdef _WIN32
    return nSystemResult;
#else
    // On POSIX, system() returns a wait status; a program ended by a signal yields -1.
    return WIFEXITED(nSystemResult) ? WEXITSTATUS(nSystemResult) : -1;
#endif
}

} // namespace

ProcessResult RunProgram(const std::string& strProgram, const std::vector<std::string>& args,
                         const std::filesystem::path& dir)
{
    const std::filesystem::path outPath = dir / ".stdout.txt";
    const std::filesystem::path errPath = dir / ".stderr.txt";
#ifdef _WIN32
    const char* pszChangeDir = "cd /d "; // also changes the drive
#else
    const char* pszChangeDir = "cd ";
#endif
    std::string strCommand =
        pszChangeDir + QuoteForShell(dir.string()) + " && " + QuoteForShell(strProgram);
    for (const std::string& strArg : args)
        strCommand += " " + QuoteForShell(strArg);
    strCommand += " >" + QuoteForShell(outPath.string()) + " 2>" + QuoteForShell(errPath.string());
#ifdef _WIN32
    // cmd.exe strips the outermost pair of quotes from a command line that starts with a quote, so
    // one extra pair keeps the inner quoting intact.
    strCommand = "\"" + strCommand + "\"";
#endif

    ProcessResult result;
    result.nExitStatus = ExitStatusOf(std::system(strCommand.c_str()));
    result.strStdout = ReadFile(outPath);
    result.strStderr = ReadFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return result;
}

} // namespace twtest
