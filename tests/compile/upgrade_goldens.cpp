// Renders upgrades between the golden schemas with the code of tablewright-upgrade,
// all in this one process: from an empty database to each schema, from each schema
// to itself, and from each schema to every other, with the
// allowances that the refusals name. Each script runs in the test interpreter after
// the old schema's CREATE script and must leave what the new schema's CREATE script
// makes.
//
//   upgrade_goldens <work folder> <case>...
//
// The work folder holds each case's snapshot (<case>.snapshot.json) and CREATE script
// (<case>.sql), written by the case's own program, and the empty database's
// (empty.snapshot.json, empty.create.sql). Every failure is reported; the exit
// status is 0 when there is none.
#include "support/schema_fixture.h"
#include "upgrade_cli.h"
#include "upgrade_replay.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

struct UpgradeRun
{
    int nStatus = 0;
    std::string strMessages; // what the tool wrote to its error stream
};

class UpgradeGoldens
{
public:
    explicit UpgradeGoldens(fs::path work) : m_work(std::move(work)) {}

    // From an empty database to the case, and from the case to itself.
    void CheckCase(const std::string& strCase)
    {
        const std::string strCreate = strCase + ".create.sql";
        if (Upgrade("empty", strCase, strCreate, {}, 0))
            Replay("empty.create.sql", strCreate, strCase + ".sql");
        const std::string strSame = strCase + ".same.sql";
        if (Upgrade(strCase, strCase, strSame, {}, 0) &&
            twtest::ReadFile(m_work / strSame).find("nothing to upgrade") == std::string::npos)
        {
            Fail(strCase + ": an upgrade to itself changes something:\n" +
                 twtest::ReadFile(m_work / strSame));
        }
    }

    // From one case to another: a refused upgrade is rendered again with the
    // allowances that its messages suggest, and must then be written, unless the
    // messages say that the data must be migrated by hand.
    void CheckPair(const std::string& strFrom, const std::string& strTo, const std::string& strOut)
    {
        UpgradeRun run = RunTool(strFrom, strTo, strOut, {});
        if (run.nStatus == upgrade_cli::k_EExitRefused)
        {
            const int nExpected =
                run.strMessages.find("migrate the data by hand") == std::string::npos
                    ? upgrade_cli::k_EExitWritten
                    : upgrade_cli::k_EExitRefused;
            const std::vector<std::string> vecAllowances = SuggestedAllowances(run.strMessages);
            if (!Upgrade(strFrom, strTo, strOut, vecAllowances, nExpected))
                return;
            run.nStatus = nExpected;
        }
        else if (run.nStatus != upgrade_cli::k_EExitWritten)
        {
            Fail("upgrade " + strFrom + " -> " + strTo + ": status " + std::to_string(run.nStatus) +
                 "\n" + run.strMessages);
            return;
        }
        if (run.nStatus == upgrade_cli::k_EExitWritten)
            Replay(strFrom + ".sql", strOut, strTo + ".sql");
    }

    int Failures() const { return m_cFailures; }
    int Upgrades() const { return m_cUpgrades; }

private:
    // The "--allow <kind>" words that the messages of a refusal suggest, in order.
    static std::vector<std::string> SuggestedAllowances(const std::string& strMessages)
    {
        static const std::regex s_suggestion("--allow ([^ ;)\n]+)");
        std::vector<std::string> vecAllowances;
        for (std::sregex_iterator it(strMessages.begin(), strMessages.end(), s_suggestion), end;
             it != end; ++it)
        {
            vecAllowances.push_back("--allow");
            vecAllowances.push_back((*it)[1]);
        }
        return vecAllowances;
    }

    UpgradeRun RunTool(const std::string& strFrom, const std::string& strTo,
                       const std::string& strOut, const std::vector<std::string>& vecAllowances)
    {
        std::vector<std::string> vecArgs = {Snapshot(strFrom), Snapshot(strTo),
                                            (m_work / strOut).string()};
        vecArgs.insert(vecArgs.end(), vecAllowances.begin(), vecAllowances.end());
        FILE* pfOutput = twtest::ScratchFile();
        FILE* pfMessages = twtest::ScratchFile();
        UpgradeRun run;
        run.nStatus = upgrade_cli::Run(vecArgs, pfOutput, pfMessages);
        run.strMessages = twtest::ReadAll(pfMessages);
        std::fclose(pfOutput);
        std::fclose(pfMessages);
        ++m_cUpgrades;
        return run;
    }

    // Renders an upgrade that must end with nExpected; false when it does not.
    bool Upgrade(const std::string& strFrom, const std::string& strTo, const std::string& strOut,
                 const std::vector<std::string>& vecAllowances, int nExpected)
    {
        const UpgradeRun run = RunTool(strFrom, strTo, strOut, vecAllowances);
        if (run.nStatus == nExpected)
            return true;
        std::string strAllowances;
        for (const std::string& strWord : vecAllowances)
            strAllowances += " " + strWord;
        Fail("upgrade " + strFrom + " -> " + strTo + strAllowances + ": status " +
             std::to_string(run.nStatus) + ", expected " + std::to_string(nExpected) + "\n" +
             run.strMessages);
        return false;
    }

    void Replay(const std::string& strCreateFrom, const std::string& strUpgrade,
                const std::string& strCreateTo)
    {
        std::string strError;
        try
        {
            if (tsql_test::ReplayUpgrade(twtest::ReadFile(m_work / strCreateFrom),
                                         twtest::ReadFile(m_work / strUpgrade),
                                         twtest::ReadFile(m_work / strCreateTo), strError))
            {
                return;
            }
        }
        catch (const std::exception& error)
        {
            strError = error.what();
        }
        Fail(strUpgrade + " after " + strCreateFrom + " does not reach " + strCreateTo + ":\n" +
             strError);
    }

    std::string Snapshot(const std::string& strCase) const
    {
        return (m_work / (strCase + ".snapshot.json")).string();
    }

    void Fail(const std::string& strMessage)
    {
        std::fprintf(stderr, "%s\n", strMessage.c_str());
        ++m_cFailures;
    }

    fs::path m_work;
    int m_cFailures = 0;
    int m_cUpgrades = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> vecArgs(argv + 1, argv + argc);
    if (vecArgs.size() < 2)
    {
        std::fprintf(stderr, "usage: upgrade_goldens <work folder> <case>...\n");
        return 1;
    }
    try
    {
        UpgradeGoldens goldens(fs::u8path(vecArgs[0]));
        const std::vector<std::string> vecCases(vecArgs.begin() + 1, vecArgs.end());
        for (const std::string& strCase : vecCases)
            goldens.CheckCase(strCase);
        for (size_t iFrom = 0; iFrom < vecCases.size(); ++iFrom)
        {
            for (size_t iTo = 0; iTo < vecCases.size(); ++iTo)
            {
                if (iFrom == iTo)
                    continue;
                goldens.CheckPair(vecCases[iFrom], vecCases[iTo],
                                  "pair_" + std::to_string(iFrom) + "_" + std::to_string(iTo) +
                                      ".sql");
            }
        }
        std::printf("%d upgrades rendered, %d failures\n", goldens.Upgrades(), goldens.Failures());
        return goldens.Failures() == 0 ? 0 : 1;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
