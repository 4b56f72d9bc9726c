// The command line of tablewright-upgrade:
//
//   tablewright-upgrade <from.snapshot> <to.snapshot> <output.sql>
//       [--allow <kind>[:<Table>[.<column>]][:if-empty]]... [--renames <file>]
//       [--plan] [--online]
//
// Exit status 0: the output was written; 1: an error (nothing written); 2: steps
// were refused (no script written; with --plan the plan is written, listing them).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace upgrade_cli
{

enum EExitStatus
{
    k_EExitWritten = 0,
    k_EExitError = 1,
    k_EExitRefused = 2,
};

// Runs the tool on the words after the program name. Messages go to pfErrors,
// one line each, as "file(line): error TWnnnn: text"; the summary line goes to
// pfOutput.
int Run(const std::vector<std::string>& vecArgs, FILE* pfOutput, FILE* pfErrors);

} // namespace upgrade_cli
