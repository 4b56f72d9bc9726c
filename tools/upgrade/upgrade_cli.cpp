#include "upgrade_cli.h"

#include "platform/output_state.h"
#include "platform/platform.h"
#include "tablewright_runtime/at_once.h"
#include "tablewright_runtime/upgrade.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <new>

namespace upgrade_cli
{

namespace
{

const char k_szProgram[] = "tablewright-upgrade";
const char k_szUsage[] =
    "usage: tablewright-upgrade <from.snapshot> <to.snapshot> <output.sql> "
    "[--allow <kind>[:<Table>[.<column>]][:if-empty]]... [--renames <file>] [--plan] [--online] "
    "[--phase expand|contract], or tablewright-upgrade --drift <live.snapshot> <schema.snapshot>";

const struct
{
    const char* pchName;
    VEDOV::EUpgradePhase ePhase;
} k_rgPhases[] = {
    {"expand", VEDOV::k_EUpgradePhaseExpand},
    {"contract", VEDOV::k_EUpgradePhaseContract},
};

struct Arguments
{
    std::string strFrom;
    std::string strTo;
    std::string strOutput;
    std::string strRenames;
    std::vector<std::string> vecAllowances;
    bool bPlan = false;
    bool bOnline = false;
    bool bPhase = false;
    VEDOV::EUpgradePhase ePhase = VEDOV::k_EUpgradePhaseWhole;
    bool bDrift = false;
};

// Writes the message lines to the error stream, or, when made without one, keeps
// them until Replay hands them to another reporter. A text is written up to a NUL
// it may hold, as C text.
class Reporter
{
public:
    explicit Reporter(FILE* pfErrors) : m_pfErrors(pfErrors) {}

    void Error(const char* pchCode, const std::string& strText)
    {
        Print(std::string(k_szProgram) + ": error " + pchCode + ": " + strText.c_str() + "\n");
    }

    void ErrorAt(const std::string& strFile, int nLine, const char* pchCode,
                 const std::string& strText)
    {
        if (strFile.empty() || nLine <= 0)
        {
            Error(pchCode, strText);
            return;
        }
        Print(Where(strFile, nLine) + ": error " + pchCode + ": " + strText.c_str() + "\n");
    }

    void WarningAt(const std::string& strFile, int nLine, const char* pchCode,
                   const std::string& strText)
    {
        if (strFile.empty() || nLine <= 0)
        {
            Print(std::string(k_szProgram) + ": warning " + pchCode + ": " + strText.c_str() +
                  "\n");
            return;
        }
        Print(Where(strFile, nLine) + ": warning " + pchCode + ": " + strText.c_str() + "\n");
    }

    void Replay(Reporter& reporter) const { reporter.Print(m_strKept); }

private:
    static std::string Where(const std::string& strFile, int nLine)
    {
        return strFile.c_str() + ("(" + std::to_string(nLine) + ")");
    }

    void Print(const std::string& strLines)
    {
        if (!m_pfErrors)
        {
            m_strKept += strLines;
        }
        else if (!strLines.empty())
        {
            std::fputs(strLines.c_str(), m_pfErrors);
        }
    }

    FILE* m_pfErrors;
    std::string m_strKept;
};

bool ParsePhase(const std::string& strPhase, Arguments& args, Reporter& reporter)
{
    if (args.bPhase)
    {
        reporter.Error("TW0900", "--phase is given twice");
        return false;
    }
    for (const auto& phase : k_rgPhases)
    {
        if (strPhase == phase.pchName)
        {
            args.bPhase = true;
            args.ePhase = phase.ePhase;
            return true;
        }
    }
    reporter.Error("TW0900",
                   "unknown phase \"" + strPhase + "\"; the phases are expand and contract");
    return false;
}

// A drift check compares two snapshots and writes nothing: it takes none of the
// options of an upgrade.
bool DriftArguments(const std::vector<std::string>& vecPositional, Arguments& args,
                    Reporter& reporter)
{
    if (args.bPlan || args.bOnline || args.bPhase || !args.strRenames.empty() ||
        !args.vecAllowances.empty())
    {
        reporter.Error("TW0900", "--drift takes no other option; " + std::string(k_szUsage));
        return false;
    }
    if (vecPositional.size() != 2)
    {
        reporter.Error("TW0900", k_szUsage);
        return false;
    }
    args.strFrom = vecPositional[0];
    args.strTo = vecPositional[1];
    return true;
}

bool ParseArguments(const std::vector<std::string>& vecArgs, Arguments& args, Reporter& reporter)
{
    std::vector<std::string> vecPositional;
    for (std::size_t i = 0; i < vecArgs.size(); ++i)
    {
        const std::string& strArg = vecArgs[i];
        const bool bValued = strArg == "--allow" || strArg == "--renames" || strArg == "--phase";
        if (bValued && i + 1 >= vecArgs.size())
        {
            reporter.Error("TW0900", strArg + " needs a value; " + k_szUsage);
            return false;
        }
        if (strArg == "--allow")
        {
            args.vecAllowances.push_back(vecArgs[++i]);
        }
        else if (strArg == "--renames")
        {
            if (!args.strRenames.empty())
            {
                reporter.Error("TW0900", "--renames is given twice");
                return false;
            }
            args.strRenames = vecArgs[++i];
        }
        else if (strArg == "--phase")
        {
            if (!ParsePhase(vecArgs[++i], args, reporter))
            {
                return false;
            }
        }
        else if (strArg == "--drift")
        {
            args.bDrift = true;
        }
        else if (strArg == "--plan")
        {
            args.bPlan = true;
        }
        else if (strArg == "--online")
        {
            args.bOnline = true;
        }
        else if (strArg.size() > 1 && strArg[0] == '-')
        {
            reporter.Error("TW0900", "unknown option \"" + strArg + "\"; " + k_szUsage);
            return false;
        }
        else
        {
            vecPositional.push_back(strArg);
        }
    }
    if (args.bDrift)
    {
        return DriftArguments(vecPositional, args, reporter);
    }
    if (vecPositional.size() != 3)
    {
        reporter.Error("TW0900", k_szUsage);
        return false;
    }
    args.strFrom = vecPositional[0];
    args.strTo = vecPositional[1];
    args.strOutput = vecPositional[2];
    return true;
}

// Room for a file's whole text, where its size can be told, so that reading a
// large snapshot does not copy it again each time the text grows.
void ReserveForFile(FILE* pf, std::string& strText)
{
    if (std::fseek(pf, 0, SEEK_END) != 0)
    {
        return; // not a file that can be sought in, such as a pipe
    }
    const long cb = std::ftell(pf);
    if (cb > 0)
    {
        strText.reserve(static_cast<std::size_t>(cb));
    }
    std::rewind(pf);
}

bool ReadWholeFile(const std::string& strPath, std::string& strText, Reporter& reporter)
{
    FILE* pf = platform::OpenFile(strPath.c_str(), "rb");
    if (!pf)
    {
        reporter.Error("TW0901", "cannot read \"" + strPath + "\": " + std::strerror(errno));
        return false;
    }
    char rgch[65536];
    std::size_t cch = 0;
    strText.clear();
    ReserveForFile(pf, strText);
    while ((cch = std::fread(rgch, 1, sizeof(rgch), pf)) > 0)
    {
        strText.append(rgch, cch);
    }
    const bool bFailed = std::ferror(pf) != 0;
    std::fclose(pf);
    if (bFailed)
    {
        reporter.Error("TW0901", "cannot read \"" + strPath + "\"");
        return false;
    }
    return true;
}

// One snapshot file of a run: the snapshot, whether it was read and whether it
// keeps every rule, and the messages about it, kept until they are printed in the
// order of the files.
struct SnapshotInput
{
    explicit SnapshotInput(const std::string& strPath) : strPath(strPath) {}

    const std::string& strPath;
    VEDOV::SchemaSnapshot snapshot;
    Reporter reporter{nullptr};
    bool bRead = false;
    bool bGood = false;
};

// Reads the text and keeps the schema's rules: LoadSnapshot without the check of
// registration.
void ReadSnapshotFile(SnapshotInput& input)
{
    std::string strText;
    if (!ReadWholeFile(input.strPath, strText, input.reporter))
    {
        return;
    }
    try
    {
        input.snapshot = VEDOV::ReadSnapshot(strText);
        input.bRead = true;
    }
    catch (const VEDOV::SnapshotError& error)
    {
        input.reporter.ErrorAt(input.strPath, error.Line(), "TW0902", error.Problem());
    }
}

// The rest of LoadSnapshot, for a snapshot that was read.
void CheckRegistrationOf(SnapshotInput& input)
{
    if (!input.bRead)
    {
        return;
    }
    try
    {
        VEDOV::CheckSnapshotRegistration(input.snapshot);
        input.bGood = true;
    }
    catch (const VEDOV::SnapshotError& error)
    {
        input.reporter.ErrorAt(input.strPath, error.Line(), "TW0902", error.Problem());
    }
}

// Runs the work on the two files at once. When the second's work fails (out of
// memory, say), the first's messages are printed before the failure goes on, as
// a run in turn would have printed them before it came to the second file;
// beforeSecond first finishes what that run did for the first file.
void RunOnBothFiles(SnapshotInput& first, const std::function<void()>& firstWork,
                    const std::function<void()>& secondWork,
                    const std::function<void()>& beforeSecond, Reporter& reporter)
{
    bool bFirstDone = false;
    try
    {
        VEDOV::RunAtOnce(
            [&]()
            {
                firstWork();
                bFirstDone = true;
            },
            secondWork);
    }
    catch (...)
    {
        if (bFirstDone)
        {
            beforeSecond();
            first.reporter.Replay(reporter);
        }
        throw;
    }
}

// Loads two snapshot files as LoadSnapshot would, and runs use on them when both
// are good, giving what one thread doing all of it in turn would give: the files
// are read at once, then their registration is checked on threads of their own
// while use runs, if both were read and bUse is set; when a check fails, what use
// made or threw is dropped. The files' messages come out in their order.
bool LoadSnapshotFiles(SnapshotInput& first, SnapshotInput& second, bool bUse,
                       const std::function<void()>& use, Reporter& reporter)
{
    RunOnBothFiles(
        first, [&first]() { ReadSnapshotFile(first); }, [&second]() { ReadSnapshotFile(second); },
        [&first]() { CheckRegistrationOf(first); }, reporter);
    const std::function<void()> checkBoth = [&first, &second, &reporter]()
    {
        RunOnBothFiles(
            first, [&first]() { CheckRegistrationOf(first); },
            [&second]() { CheckRegistrationOf(second); }, []() {}, reporter);
    };
    std::exception_ptr pUseFailure;
    if (bUse && first.bRead && second.bRead)
    {
        VEDOV::RunAtOnce(checkBoth,
                         [&use, &pUseFailure]()
                         {
                             try
                             {
                                 use();
                             }
                             catch (...)
                             {
                                 pUseFailure = std::current_exception();
                             }
                         });
    }
    else
    {
        checkBoth();
    }
    first.reporter.Replay(reporter);
    second.reporter.Replay(reporter);
    const bool bGood = first.bGood && second.bGood;
    if (bGood && pUseFailure)
    {
        std::rethrow_exception(pUseFailure);
    }
    return bGood;
}

// Frees a snapshot's memory.
void Release(VEDOV::SchemaSnapshot& snapshot)
{
    const VEDOV::SchemaSnapshot released = std::move(snapshot);
}

// Runs work while the two snapshots, no longer needed, are let go on threads of
// their own: freeing the memory of a large snapshot takes a while.
void WhileReleasing(SnapshotInput& first, SnapshotInput& second, const std::function<void()>& work)
{
    VEDOV::RunAtOnce(work,
                     [&first, &second]()
                     {
                         VEDOV::RunAtOnce([&first]() { Release(first.snapshot); },
                                          [&second]() { Release(second.snapshot); });
                     });
}

bool LoadOptions(const Arguments& args, VEDOV::UpgradeOptions& options, Reporter& reporter)
{
    options.bOnline = args.bOnline;
    bool bGood = true;
    for (const std::string& strAllowance : args.vecAllowances)
    {
        try
        {
            options.vecAllowances.push_back(VEDOV::ParseAllowance(strAllowance));
        }
        catch (const VEDOV::SchemaError& error)
        {
            reporter.Error("TW0904", error.what());
            bGood = false;
        }
    }
    if (args.strRenames.empty())
    {
        return bGood;
    }
    std::string strText;
    if (!ReadWholeFile(args.strRenames, strText, reporter))
    {
        return false;
    }
    try
    {
        options.vecRenames = VEDOV::ParseRenames(strText);
    }
    catch (const VEDOV::SnapshotError& error)
    {
        reporter.ErrorAt(args.strRenames, error.Line(), "TW0903", error.Problem());
        return false;
    }
    return bGood;
}

std::string TemporaryPathFor(const std::string& strOutput)
{
    return strOutput + ".tmp";
}

// The output is written under a temporary name and put in place only when it is
// whole; a failed run leaves no output behind, so no stale script can be run.
bool WriteOutput(const std::string& strPath, const std::string& strText, Reporter& reporter)
{
    const std::string strTemporary = TemporaryPathFor(strPath);
    FILE* pf = platform::OpenTextForWrite(strTemporary.c_str());
    if (!pf)
    {
        reporter.Error("TW0906", "cannot write \"" + strTemporary + "\": " + std::strerror(errno));
        return false;
    }
    const bool bWritten = std::fwrite(strText.data(), 1, strText.size(), pf) == strText.size();
    int nErrno = 0;
    if (!platform::CloseWrittenFile(pf) || !bWritten)
    {
        reporter.Error("TW0906", "cannot write \"" + strTemporary + "\"");
        (void)platform::RemoveFile(strTemporary.c_str(), nErrno);
        return false;
    }
    // Renaming does not replace an existing file on Windows: delete it first.
    if (!platform::RemoveFile(strPath.c_str(), nErrno) ||
        !platform::RenameFile(strTemporary.c_str(), strPath.c_str(), nErrno))
    {
        reporter.Error("TW0906", "cannot replace \"" + strPath + "\": " + std::strerror(nErrno));
        (void)platform::RemoveFile(strTemporary.c_str(), nErrno);
        return false;
    }
    return true;
}

// What stands at a path the tool writes. Every script and plan this tool writes
// begins with one of these texts; a file that begins otherwise is not the tool's
// to replace or delete.
platform::EOutputState OutputStateOf(const std::string& strPath)
{
    return platform::OutputStateOf(strPath.c_str(),
                                   {"-- Schema upgrade.", "-- Expand phase:", "-- Contract phase:",
                                    "Upgrade plan\n", "Upgrade plan, "});
}

// Before anything is read or written: the output and its temporary file must be
// files this tool may replace, and neither may be an input.
bool CheckOutput(const Arguments& args, Reporter& reporter)
{
    const std::string strTemporary = TemporaryPathFor(args.strOutput);
    for (const std::string* pstrWritten : {&args.strOutput, &strTemporary})
    {
        for (const std::string& strInput : {args.strFrom, args.strTo, args.strRenames})
        {
            if (!strInput.empty() &&
                platform::NamesSameFile(strInput.c_str(), pstrWritten->c_str()))
            {
                reporter.Error("TW0900", "the output \"" + *pstrWritten + "\" is also an input");
                return false;
            }
        }
        switch (OutputStateOf(*pstrWritten))
        {
        case platform::EOutputState::Folder:
        case platform::EOutputState::Device:
            reporter.Error("TW0909", "the output \"" + *pstrWritten +
                                         "\" is not a file (a folder or a device)");
            return false;
        case platform::EOutputState::Foreign:
            reporter.Error("TW0910", "the output \"" + *pstrWritten +
                                         "\" holds text that this tool did not write; the run "
                                         "would overwrite it (are the arguments in the wrong "
                                         "order?)");
            return false;
        case platform::EOutputState::Absent:
        case platform::EOutputState::Empty:
        case platform::EOutputState::Generated:
            break;
        }
    }
    return true;
}

// A failed run leaves no script that could be run by mistake: an output of an
// earlier run goes. Anything else stays as it is.
void RemoveOutput(const std::string& strPath)
{
    if (OutputStateOf(strPath) != platform::EOutputState::Generated)
    {
        return;
    }
    int nErrno = 0;
    (void)platform::RemoveFile(strPath.c_str(), nErrno);
}

const std::string& SourcePath(const Arguments& args, VEDOV::EUpgradeSource eSource)
{
    static const std::string k_strNone;
    switch (eSource)
    {
    case VEDOV::k_EUpgradeSourceFrom:
        return args.strFrom;
    case VEDOV::k_EUpgradeSourceTo:
        return args.strTo;
    case VEDOV::k_EUpgradeSourceRenames:
        return args.strRenames;
    case VEDOV::k_EUpgradeSourceNone:
        break;
    }
    return k_strNone;
}

// Every difference between the live snapshot and the schema's is an error line;
// the summary goes to the output.
int RunDrift(const Arguments& args, FILE* pfOutput, Reporter& reporter)
{
    SnapshotInput live(args.strFrom);
    SnapshotInput schema(args.strTo);
    std::vector<VEDOV::UpgradeMessage> vecDrift;
    if (!LoadSnapshotFiles(
            live, schema, true,
            [&]() { vecDrift = VEDOV::FindDrift(live.snapshot, schema.snapshot); }, reporter))
    {
        return k_EExitError;
    }
    WhileReleasing(live, schema,
                   [&]()
                   {
                       for (const VEDOV::UpgradeMessage& drift : vecDrift)
                       {
                           reporter.ErrorAt(SourcePath(args, drift.eSource), drift.nLine, "TW0908",
                                            drift.strText);
                       }
                   });
    if (!vecDrift.empty())
    {
        std::fprintf(pfOutput, "%s: the database differs from the schema in %d place(s)\n",
                     k_szProgram, static_cast<int>(vecDrift.size()));
        return k_EExitDrift;
    }
    std::fprintf(pfOutput, "%s: the database matches the schema\n", k_szProgram);
    return k_EExitWritten;
}

int RunParsed(const Arguments& args, FILE* pfOutput, Reporter& reporter)
{
    if (args.bDrift)
    {
        return RunDrift(args, pfOutput, reporter);
    }
    if (!CheckOutput(args, reporter))
    {
        return k_EExitError;
    }
    SnapshotInput from(args.strFrom);
    SnapshotInput to(args.strTo);
    VEDOV::UpgradeOptions options;
    Reporter reporterOptions(nullptr);
    // Every input is read, so that one run reports the problems of all of them.
    const bool bOptions = LoadOptions(args, options, reporterOptions);
    VEDOV::UpgradePlan plan;
    const bool bSnapshots = LoadSnapshotFiles(
        from, to, bOptions,
        [&]() { plan = VEDOV::PlanUpgradePhase(from.snapshot, to.snapshot, options, args.ePhase); },
        reporter);
    reporterOptions.Replay(reporter);
    if (!bSnapshots || !bOptions)
    {
        RemoveOutput(args.strOutput);
        return k_EExitError;
    }
    for (const VEDOV::UpgradeMessage& error : plan.vecErrors)
    {
        reporter.ErrorAt(SourcePath(args, error.eSource), error.nLine,
                         error.eSource == VEDOV::k_EUpgradeSourceRenames ? "TW0903" : "TW0904",
                         error.strText);
    }
    for (const VEDOV::UpgradeMessage& refusal : plan.vecRefusals)
    {
        reporter.ErrorAt(SourcePath(args, refusal.eSource), refusal.nLine, "TW0905",
                         refusal.strText);
    }
    for (const VEDOV::UpgradeMessage& warning : plan.vecWarnings)
    {
        reporter.WarningAt(SourcePath(args, warning.eSource), warning.nLine, "TW0911",
                           warning.strText);
    }
    if (!plan.vecErrors.empty())
    {
        RemoveOutput(args.strOutput);
        return k_EExitError;
    }
    if (!plan.vecRefusals.empty() && !args.bPlan)
    {
        RemoveOutput(args.strOutput);
        return k_EExitRefused;
    }
    bool bWritten = false;
    WhileReleasing(from, to,
                   [&]()
                   {
                       bWritten = WriteOutput(args.strOutput,
                                              args.bPlan ? VEDOV::RenderUpgradePlan(plan)
                                                         : VEDOV::RenderTSqlUpgrade(plan),
                                              reporter);
                   });
    if (!bWritten)
    {
        return k_EExitError;
    }
    const std::string strWhat =
        std::string(args.bPlan ? "upgrade plan" : "upgrade script") +
        (args.bPhase ? std::string(" of the ") + VEDOV::PchUpgradePhaseName(args.ePhase) + " phase"
                     : "");
    std::fprintf(pfOutput, "%s: %s written to %s\n", k_szProgram, strWhat.c_str(),
                 args.strOutput.c_str());
    return plan.vecRefusals.empty() ? k_EExitWritten : k_EExitRefused;
}

// The text of a failure that stopped the run: the run-time library's own
// exceptions say what went wrong in the user's terms; the standard library's
// texts ("std::bad_alloc", "stoi") would only puzzle, so they are replaced.
std::string FailureText(const std::exception& error)
{
    if (dynamic_cast<const VEDOV::SchemaError*>(&error) != nullptr)
    {
        return error.what();
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
    {
        return "there is not enough memory to finish the run";
    }
    return "an unexpected internal failure stopped the run";
}

} // namespace

int Run(const std::vector<std::string>& vecArgs, FILE* pfOutput, FILE* pfErrors)
{
    Reporter reporter(pfErrors);
    Arguments args;
    if (!ParseArguments(vecArgs, args, reporter))
    {
        return k_EExitError;
    }
    try
    {
        return RunParsed(args, pfOutput, reporter);
    }
    catch (const std::exception& error)
    {
        reporter.Error("TW0907", FailureText(error));
        if (!args.bDrift)
        {
            RemoveOutput(args.strOutput);
        }
        return k_EExitError;
    }
}

} // namespace upgrade_cli
