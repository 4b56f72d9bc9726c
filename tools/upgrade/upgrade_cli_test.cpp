// tablewright-upgrade's command line: exit statuses, messages, and outputs that
// are written whole or not at all.
#include "support/schema_fixture.h"
#include "upgrade_cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace
{

const char k_szFrom[] =
    "[\n"
    "{\"snapshot\": 1, \"ftsEnabled\": false},\n"
    "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"Account\", \"options\": {}},\n"
    "{\"kind\": \"column\", \"table\": \"Account\", \"name\": \"ID\", \"type\": \"INT\", \"null\": "
    "false, \"identity\": false, \"member\": \"k_ETypeINT32\"},\n"
    "{\"kind\": \"column\", \"table\": \"Account\", \"name\": \"Email\", \"type\": "
    "\"NVARCHAR(128)\", \"null\": false, \"identity\": false, \"member\": \"k_ETypeNVarChar\"}\n"
    "]\n";

// Email narrowed, Nick added.
const char k_szTo[] =
    "[\n"
    "{\"snapshot\": 1, \"ftsEnabled\": false},\n"
    "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"Account\", \"options\": {}},\n"
    "{\"kind\": \"column\", \"table\": \"Account\", \"name\": \"ID\", \"type\": \"INT\", \"null\": "
    "false, \"identity\": false, \"member\": \"k_ETypeINT32\"},\n"
    "{\"kind\": \"column\", \"table\": \"Account\", \"name\": \"Email\", \"type\": "
    "\"NVARCHAR(64)\", \"null\": false, \"identity\": false, \"member\": \"k_ETypeNVarChar\"},\n"
    "{\"kind\": \"column\", \"table\": \"Account\", \"name\": \"Nick\", \"type\": \"VARCHAR(32)\", "
    "\"null\": false, \"identity\": false, \"member\": \"k_ETypeVarChar\"}\n"
    "]\n";

// What one run left behind. The exit status and both captured streams are kept as text, so a test
// can compare whole messages.
struct Outcome
{
    int nStatus;
    std::string strOutput;
    std::string strErrors;
};

class UpgradeCliTest : public testing::Test
{
protected:
    // Each test gets a fresh TempDir holding both snapshots, so a test that overwrites one of
    // them, or leaves out.sql behind, affects no other test.
    UpgradeCliTest()
    {
        m_dir.Write("from.snapshot.json", k_szFrom);
        m_dir.Write("to.snapshot.json", k_szTo);
    }

    // Every argument handed to the tool is a full path inside the test's folder. Expected messages
    // are built with the same function, so they match the tool's text exactly.
    std::string PathOf(const std::string& strName) const
    {
        return (m_dir.Path() / strName).string();
    }

    // Runs the tool on from, to and out.sql (in the folder) and the extra words.
    Outcome Run(std::vector<std::string> vecExtra,
                const std::string& strFrom = "from.snapshot.json",
                const std::string& strTo = "to.snapshot.json")
    {
        // The three positional words come first and the extra options after them. For example,
        // Run({"--plan"}) gives from, to, out.sql, then --plan.
        std::vector<std::string> vecArgs = {PathOf(strFrom), PathOf(strTo), PathOf("out.sql")};
        vecArgs.insert(vecArgs.end(), vecExtra.begin(), vecExtra.end());
        return RunWords(vecArgs);
    }

    // Takes the words exactly as given. The drift tests use it because their positional layout
    // differs from the upgrade's.
    Outcome RunWords(const std::vector<std::string>& vecArgs)
    {
        // Both streams go to scratch files, so the tool's output can be read back after Run
        // returns.
        FILE* pfOutput = twtest::ScratchFile();
        FILE* pfErrors = twtest::ScratchFile();
        Outcome outcome;
        outcome.nStatus = upgrade_cli::Run(vecArgs, pfOutput, pfErrors);
        outcome.strOutput = ReadBack(pfOutput);
        outcome.strErrors = ReadBack(pfErrors);
        return outcome;
    }

    // Rewinds first, because the tool left the position at the end of what it wrote. Closes the
    // file afterwards, so each scratch file is read exactly once.
    static std::string ReadBack(FILE* pf)
    {
        std::rewind(pf);
        std::string strText;
        for (int ch = std::fgetc(pf); ch != EOF; ch = std::fgetc(pf))
        {
            strText += static_cast<char>(ch);
        }
        std::fclose(pf);
        return strText;
    }

    // The output file and the ".tmp" file beside it are checked separately. The tests expect no
    // ".tmp" file to remain after any run, whether it succeeded or was refused.
    bool BOutputExists() const { return std::filesystem::exists(m_dir.Path() / "out.sql"); }
    bool BTemporaryExists() const { return std::filesystem::exists(m_dir.Path() / "out.sql.tmp"); }

    twtest::TempDir m_dir;
};

TEST_F(UpgradeCliTest, UpgradeScriptWrittenWithTheAllowance)
{
    // The narrow allowance names the exact table and column whose narrowing would otherwise be
    // refused. The upgrade then exits 0 and writes the ALTER COLUMN.
    const Outcome outcome = Run({"--allow", "narrow:Account.Email"});
    EXPECT_EQ(0, outcome.nStatus) << outcome.strErrors;
    EXPECT_EQ("", outcome.strErrors);
    EXPECT_EQ("tablewright-upgrade: upgrade script written to " + PathOf("out.sql") + "\n",
              outcome.strOutput);
    const std::string strScript = twtest::FromTextFile(m_dir.Read("out.sql"));
    EXPECT_NE(std::string::npos, strScript.find("ALTER TABLE [dbo].[Account] ALTER COLUMN [Email] "
                                                "NVARCHAR(64) NOT NULL;"));
    EXPECT_FALSE(BTemporaryExists());
}

TEST_F(UpgradeCliTest, CodeThatUsesADroppedColumnIsAWarning)
{
    m_dir.Write("to.snapshot.json",
                "[\n"
                "{\"snapshot\": 1, \"ftsEnabled\": false},\n"
                "{\"kind\": \"table\", \"catalog\": \"Main\", \"name\": \"Account\", "
                "\"options\": {}},\n"
                "{\"kind\": \"column\", \"table\": \"Account\", \"name\": \"ID\", \"type\": "
                "\"INT\", \"null\": false, \"identity\": false, \"member\": \"k_ETypeINT32\"},\n"
                "{\"kind\": \"procedure\", \"catalog\": \"Main\", \"name\": \"spMail\", "
                "\"text\": \"AS\\nSELECT Email FROM dbo.Account\\n\"}\n"
                "]\n");
    // Because the drop is allowed, the mention of Email in spMail is reported only as a warning.
    // Exit status stays 0 and the script is still written.
    const Outcome outcome = Run({"--allow", "drop-column:Account.Email"});
    EXPECT_EQ(0, outcome.nStatus) << outcome.strErrors;
    EXPECT_EQ(PathOf("to.snapshot.json") +
                  "(5): warning TW0911: procedure \"spMail\" mentions column \"Email\", which "
                  "the upgrade drops from table \"Account\"; it fails where it uses it\n",
              outcome.strErrors);
    EXPECT_TRUE(BOutputExists());
}

TEST_F(UpgradeCliTest, UpgradeRefusedWritesNothingAndRemovesAnOldScript)
{
    // A stale out.sql with a script-like header is planted. A refused run must delete it rather
    // than leave it where it could be run.
    m_dir.Write("out.sql", "-- Schema upgrade. An older script that must not be run by mistake\n");
    // No allowance is given, so the Email narrowing is refused with status 2, even though adding
    // Nick alone would be safe.
    const Outcome outcome = Run({});
    EXPECT_EQ(2, outcome.nStatus);
    EXPECT_EQ(PathOf("to.snapshot.json") +
                  "(5): error TW0905: table \"Account\": column \"Email\" would change from "
                  "NVARCHAR(128) to NVARCHAR(64) (narrowing may lose data); allow it with "
                  "--allow narrow:Account.Email\n",
              outcome.strErrors);
    EXPECT_FALSE(BOutputExists());
    EXPECT_FALSE(BTemporaryExists());
}

TEST_F(UpgradeCliTest, UpgradePlanListsTheRefusals)
{
    // With --plan the file is written despite status 2. Only the safe step is numbered, and the
    // refused one is listed under "Refused:".
    const Outcome outcome = Run({"--plan"});
    EXPECT_EQ(2, outcome.nStatus);
    EXPECT_EQ("Upgrade plan\n"
              "  1. [Main] add column Account.Nick (safe): new column\n"
              "Refused:\n"
              "  table \"Account\": column \"Email\" would change from NVARCHAR(128) to "
              "NVARCHAR(64) (narrowing may lose data); allow it with --allow "
              "narrow:Account.Email\n",
              twtest::FromTextFile(m_dir.Read("out.sql")));
}

TEST_F(UpgradeCliTest, UpgradeErrorsAreReportedTogether)
{
    m_dir.Write("broken.snapshot.json",
                "[\n{\"snapshot\": 1, \"ftsEnabled\": false},\n{\"kind\": 1}\n]\n");
    m_dir.Write("renames.txt", "// renames\ntable Account\n");
    m_dir.Write("deep.snapshot.json", "[\n{\"snapshot\": 1, \"ftsEnabled\": false},\n{\"kind\": " +
                                          std::string(300000, '[') + "\n]\n");
    // Registration refuses a string member on an INT column.
    std::string strUnregistrable = k_szFrom;
    // The 12 characters replaced are exactly "k_ETypeINT32", so only the ID column's member type
    // changes.
    strUnregistrable.replace(strUnregistrable.find("k_ETypeINT32"), 12, "k_ETypeString");
    m_dir.Write("unregistrable.snapshot.json", strUnregistrable);
    struct Case
    {
        std::vector<std::string> vecExtra;
        std::string strFrom;
        std::string strErrors;
        // Only the third case overrides this default. That gives both snapshots a fault, which
        // shows that both messages are reported and in from-then-to order.
        std::string strTo = "to.snapshot.json";
    };
    const std::vector<Case> vecCases = {
        {{},
         "broken.snapshot.json",
         PathOf("broken.snapshot.json") + "(3): error TW0902: \"kind\" must be a string\n"},
        {{},
         "deep.snapshot.json",
         PathOf("deep.snapshot.json") +
             "(3): error TW0902: arrays and objects are nested more than 16 deep\n"},
        // The from-snapshot's message comes first, though its registration is
        // checked after the to-snapshot was read.
        {{},
         "unregistrable.snapshot.json",
         PathOf("unregistrable.snapshot.json") +
             "(3): error TW0902: table \"Account\": column \"ID\" has member type "
             "k_ETypeString, which needs an SQL type with a length, not INT\n" +
             PathOf("broken.snapshot.json") + "(3): error TW0902: \"kind\" must be a string\n",
         "broken.snapshot.json"},
        {{"--allow", "narrow:Account.Emial", "--allow", "narrow:Account.Email"},
         "from.snapshot.json",
         "tablewright-upgrade: error TW0904: the allowance \"narrow:Account.Emial\" matches no "
         "step of this upgrade; remove it or correct its name\n"},
        {{"--allow", "shrink"},
         "from.snapshot.json",
         "tablewright-upgrade: error TW0904: the allowance \"shrink\" has the unknown kind "
         "\"shrink\" (known: drop-object, drop-column, drop-table, narrow, not-null, "
         "rebuild-table)\n"},
        {{"--renames", PathOf("renames.txt")},
         "missing.snapshot.json",
         "tablewright-upgrade: error TW0901: cannot read \"" + PathOf("missing.snapshot.json") +
             "\": No such file or directory\n" + PathOf("renames.txt") +
             "(2): error TW0903: a rename is written \"table Old -> New\", \"column Table.Old -> "
             "New\" or \"index Table.Old -> New\"\n"},
        {{"--fast"},
         "from.snapshot.json",
         "tablewright-upgrade: error TW0900: unknown option \"--fast\"; usage: tablewright-upgrade "
         "<from.snapshot> <to.snapshot> <output.sql> [--allow "
         "<kind>[:<Table>[.<column>]][:if-empty]]... [--renames <file>] [--plan] [--online] "
         "[--phase expand|contract], or tablewright-upgrade --drift <live.snapshot> "
         "<schema.snapshot>\n"},
        {{"--phase", "early"},
         "from.snapshot.json",
         "tablewright-upgrade: error TW0900: unknown phase \"early\"; the phases are expand and "
         "contract\n"},
        {{"--renames", PathOf("out.sql")},
         "from.snapshot.json",
         "tablewright-upgrade: error TW0900: the output \"" + PathOf("out.sql") +
             "\" is also an input\n"},
    };
    // Every case must exit 1 and leave no out.sql. Since the fixture never creates one, a case
    // that wrote it would also be caught here.
    for (const Case& testCase : vecCases)
    {
        const Outcome outcome = Run(testCase.vecExtra, testCase.strFrom, testCase.strTo);
        EXPECT_EQ(1, outcome.nStatus) << testCase.strErrors;
        EXPECT_EQ(testCase.strErrors, outcome.strErrors);
        EXPECT_FALSE(BOutputExists()) << testCase.strErrors;
    }
}

// The expand phase adds the column and leaves the narrowing, which needs the
// allowance, to the contract phase.
TEST_F(UpgradeCliTest, UpgradePhasesSplitTheSteps)
{
    // The same allowance and snapshots are used for both phases. Only --phase changes, and it
    // selects which of the upgrade's steps the plan holds.
    const std::vector<std::pair<std::string, std::string>> vecPhases = {
        {"expand", "Upgrade plan, expand phase\n"
                   "  1. [Main] add column Account.Nick (safe, expand phase): new column\n"},
        {"contract",
         "Upgrade plan, contract phase\n"
         "  1. [Main] check before any change Account.Email (allowed, contract phase, "
         "long-running on a large table): every value must fit NVARCHAR(64)\n"
         "  2. [Main] alter column Account.Email (allowed, contract phase, long-running on a "
         "large table): NVARCHAR(128) narrows to NVARCHAR(64); a guard stops the upgrade if a "
         "value does not fit\n"},
    };
    for (const auto& phase : vecPhases)
    {
        // --plan together with --phase writes the plan of that phase only. The summary line names
        // the phase.
        const Outcome outcome =
            Run({"--allow", "narrow:Account.Email", "--phase", phase.first, "--plan"});
        EXPECT_EQ(0, outcome.nStatus) << outcome.strErrors;
        EXPECT_EQ("tablewright-upgrade: upgrade plan of the " + phase.first + " phase written to " +
                      PathOf("out.sql") + "\n",
                  outcome.strOutput);
        EXPECT_EQ(phase.second, twtest::FromTextFile(m_dir.Read("out.sql")));
    }
    // Refusals are those of the whole upgrade.
    EXPECT_EQ(2, Run({"--phase", "expand"}).nStatus);
}

TEST_F(UpgradeCliTest, UpgradeDriftCheck)
{
    // The same snapshot given twice must match: exit 0, and a summary with no error lines.
    const Outcome same =
        RunWords({"--drift", PathOf("to.snapshot.json"), PathOf("to.snapshot.json")});
    EXPECT_EQ(0, same.nStatus) << same.strErrors;
    EXPECT_EQ("tablewright-upgrade: the database matches the schema\n", same.strOutput);

    const Outcome drift =
        RunWords({"--drift", PathOf("from.snapshot.json"), PathOf("to.snapshot.json")});
    EXPECT_EQ(3, drift.nStatus);
    EXPECT_EQ(PathOf("from.snapshot.json") +
                  "(5): error TW0908: table \"Account\": column \"Email\" is \"[Email] "
                  "NVARCHAR(128) NOT NULL\" in the database and \"[Email] NVARCHAR(64) NOT "
                  "NULL\" in the schema\n" +
                  PathOf("to.snapshot.json") +
                  "(6): error TW0908: table \"Account\": column \"Nick\" is missing from the "
                  "database\n",
              drift.strErrors);
    EXPECT_EQ("tablewright-upgrade: the database differs from the schema in 2 place(s)\n",
              drift.strOutput);

    EXPECT_EQ(
        1,
        RunWords({"--drift", PathOf("missing.snapshot.json"), PathOf("to.snapshot.json")}).nStatus);
    // --plan is not accepted together with --drift, so the run fails with status 1.
    EXPECT_EQ(
        1, RunWords({"--drift", "--plan", PathOf("from.snapshot.json"), PathOf("to.snapshot.json")})
               .nStatus);
}

// Every file in the folder with its text, folders as "<folder>".
std::map<std::string, std::string> FolderState(const std::filesystem::path& dir)
{
    // Keys are paths relative to the folder in generic form, so the same files compare equal
    // before and after a run.
    std::map<std::string, std::string> state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    {
        // A directory maps to "<folder>" and a file to its text, so creating, deleting or changing
        // either one changes the map.
        state[std::filesystem::relative(entry.path(), dir).generic_u8string()] =
            entry.is_directory() ? "<folder>" : twtest::ReadFile(entry.path());
    }
    return state;
}

// The three files in every order, in a plain folder and in folders whose names
// hold characters outside any ANSI code page, with the script in each state it can
// be found in. A run writes or deletes nothing but a script of its own: both
// snapshots, and every file of someone else's, survive every row.
TEST(UpgradeArguments, NoOrderOfTheArgumentsLosesAFile)
{
    // The host's null device path, picked by twtest::OnHost from the two given. It is used in
    // place of upgrade.sql in the device state.
    const std::string strDevice = twtest::OnHost("NUL", "/dev/null");
    const struct
    {
        const char* pszState;
        const char* pszText; // null: no file; "/": a folder
        const char* pszCode; // the message when the script is the output
    } rgStates[] = {
        {"absent", nullptr, nullptr},
        {"an earlier script", "-- Schema upgrade. Run it with sqlcmd -b\n", nullptr},
        {"an earlier plan", "Upgrade plan\n  no database change\n", nullptr},
        {"foreign text", "-- my own notes\n", "TW0910"},
        {"a folder", "/", "TW0909"},
        {"a device", "", "TW0909"},
    };
    // Paths are built with u8path and passed as UTF-8. This checks that non-ASCII folder names
    // reach the tool's file operations unchanged.
    for (const char* pszFolder : {"plain", u8"M\u00FCller", u8"\u65E5\u672C"})
    {
        for (const auto& state : rgStates)
        {
            std::vector<std::string> vecNames = {"old.json", "new.json", "upgrade.sql"};
            // Sorting first makes next_permutation visit all 6 orders of the three names. Each
            // name's position decides its role: from, to, then output.
            std::sort(vecNames.begin(), vecNames.end());
            do
            {
                twtest::TempDir dir;
                const std::string strFolder = pszFolder;
                dir.Write(strFolder + "/old.json", k_szFrom);
                dir.Write(strFolder + "/new.json", k_szTo);
                // In the device state no upgrade.sql is created. The name is replaced by the
                // device path wherever it appears, as an input too.
                const bool bDevice = std::string(state.pszState) == "a device";
                // Creates a directory named upgrade.sql, so the tool finds a folder where a script
                // would go.
                if (state.pszText && std::string(state.pszText) == "/")
                    std::filesystem::create_directories(
                        dir.Path() / std::filesystem::u8path(strFolder) / "upgrade.sql");
                else if (state.pszText && !bDevice)
                    dir.Write(strFolder + "/upgrade.sql", state.pszText);
                // Captured before the run, so a file the tool creates or deletes shows up in the
                // comparison.
                const auto before = FolderState(dir.Path());

                std::vector<std::string> vecArgs;
                for (const std::string& strName : vecNames)
                {
                    vecArgs.push_back(
                        strName == "upgrade.sql" && bDevice
                            ? strDevice
                            : (dir.Path() / std::filesystem::u8path(strFolder) / strName)
                                  .u8string());
                }
                FILE* pfOutput = twtest::ScratchFile();
                FILE* pfErrors = twtest::ScratchFile();
                const int nStatus = upgrade_cli::Run(vecArgs, pfOutput, pfErrors);
                // ReadAll leaves the file open, so both scratch files are closed here explicitly.
                const std::string strErrors = twtest::ReadAll(pfErrors);
                std::fclose(pfOutput);
                std::fclose(pfErrors);

                // Each failure message names the folder, the state, the argument order and the
                // tool's messages, so a failing row can be told apart from the others.
                const std::string strRow = strFolder + ", " + state.pszState + ": " + vecNames[0] +
                                           " " + vecNames[1] + " " + vecNames[2] + "\n" + strErrors;
                auto after = FolderState(dir.Path());
                auto expected = before;
                const std::string strScript = strFolder + "/upgrade.sql";
                const bool bScriptIsOutput = vecNames[2] == "upgrade.sql";
                // A script of the tool's own, or none, may be written or removed.
                if (bScriptIsOutput && !state.pszCode)
                {
                    expected.erase(strScript);
                    after.erase(strScript);
                }
                EXPECT_EQ(expected, after) << strRow;
                // When a snapshot is the output, the run must refuse with TW0910 and status 1,
                // whatever state upgrade.sql is in.
                if (vecNames[2] != "upgrade.sql")
                {
                    EXPECT_EQ(1, nStatus) << strRow;
                    EXPECT_NE(std::string::npos, strErrors.find("error TW0910: ")) << strRow;
                }
                else if (state.pszCode)
                {
                    // The output is upgrade.sql in a state the tool must not touch, so the state's
                    // own code is expected.
                    EXPECT_EQ(1, nStatus) << strRow;
                    EXPECT_NE(std::string::npos,
                              strErrors.find(std::string("error ") + state.pszCode + ": "))
                        << strRow;
                }
                else if (vecNames[0] == "old.json")
                {
                    EXPECT_EQ(2, nStatus) << strRow;
                }
            } while (std::next_permutation(vecNames.begin(), vecNames.end()));
        }
    }
}

} // namespace
