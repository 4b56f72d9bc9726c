// Running a built program in a folder and capturing what it did, for the
// end-to-end tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace twtest
{

struct ProcessResult
{
    int nExitStatus = -1;
    std::string strStdout;
    std::string strStderr;
};

// Runs strProgram with the arguments in the folder dir; arguments are quoted for
// the shell.
ProcessResult RunProgram(const std::string& strProgram, const std::vector<std::string>& args,
                         const std::filesystem::path& dir);

} // namespace twtest
