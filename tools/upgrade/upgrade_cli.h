// The command line of tablewright-upgrade:
//
//   tablewright-upgrade <from.snapshot> <to.snapshot> <output.sql>
//       [--allow <kind>[:<Table>[.<column>]][:if-empty]]... [--renames <file>]
//       [--plan] [--online] [--phase expand|contract]
//   tablewright-upgrade --drift <live.snapshot> <schema.snapshot>
//
// Exit status 0: the output was written; 1: an error (nothing written); 2: steps
// were refused (no script written; with --plan the plan is written, listing them).
// With --phase the output holds only the expand or the contract steps.
//
// --drift checks a live database's snapshot against the schema's and writes
// nothing: exit status 0 if they match, 3 if they differ (each difference is an
// error line), 1 if a snapshot cannot be read.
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
    k_EExitDrift = 3,
};

// Runs the tool on the words after the program name. Messages go to pfErrors,
// one line each, as "file(line): error TWnnnn: text"; the summary line goes to
// pfOutput.
int Run(const std::vector<std::string>& vecArgs, FILE* pfOutput, FILE* pfErrors);

} // namespace upgrade_cli
