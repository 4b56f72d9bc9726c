// End-to-end tests of tickspan and hollowrun: each test starts the built program through the
// shell and checks its exact standard output and exit status.

#include "time_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
// On Windows the POSIX pipe calls map onto the C runtime's underscored ones, so RunShellCommand is
// written once for both platforms.
#define popen _popen
#define pclose _pclose
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// Handed to posix_spawn so the spawned hollowrun gets this process's environment.
extern char** environ;
#endif

namespace
{

namespace fs = std::filesystem;

using Arguments = std::vector<std::string>;

// ---- Running programs ----------------------------------------------------------------------

struct RunResult
{
    // Everything the program wrote to standard output, read until the pipe closes. The command
    // line adds no redirection, so standard error is not captured here.
    std::string output;
    // The exit code as ExitStatusFromClose decodes it. It is -1 when popen failed, or on POSIX
    // when the child did not exit normally.
    int status;

    // Comparing both fields at once lets one EXPECT_EQ check a whole run, and the operator<< below
    // prints both fields when the check fails.
    bool operator==(const RunResult& other) const
    {
        return output == other.output && status == other.status;
    }
};

std::ostream& operator<<(std::ostream& out, const RunResult& result)
{
    return out << "status " << result.status << ", output \"" << result.output << "\"";
}

// On POSIX every word is single-quoted, and an embedded quote becomes '\'' (close the quote, write
// an escaped quote, reopen): it's becomes 'it'\''s'. Blanks, doubled blanks and empty words
// therefore each reach the program as one argument.
std::string QuoteForShell(const std::string& word)
{
#if defined(_WIN32)
    return "\"" + word + "\"";
#else
    std::string quoted = "'";
    for (char c : word)
        quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
#endif
}

// On POSIX, pclose returns a wait status, not an exit code. WIFEXITED/WEXITSTATUS extract the
// code, and death by a signal gives -1. On Windows, _pclose already returns the exit code.
int ExitStatusFromClose(int closeResult)
{
#if defined(_WIN32)
    return closeResult;
#else
    return WIFEXITED(closeResult) ? WEXITSTATUS(closeResult) : -1;
#endif
}

// The line is taken by value because the Windows branch wraps it. Standard output is read in
// 4096-byte blocks until fread returns 0, and only then is the pipe closed. pclose waits for the
// child, so the output and the status describe the same finished run.
RunResult RunShellCommand(std::string commandLine)
{
#if defined(_WIN32)
    commandLine = "\"" + commandLine + "\""; // cmd strips one pair of outer quotes
#endif
    std::FILE* pipe = popen(commandLine.c_str(), "r");
    if (pipe == nullptr)
        return {"", -1};
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    return {output, ExitStatusFromClose(pclose(pipe))};
}

// The program and each argument are quoted separately and joined by single spaces: {"", "a b"}
// gives '' 'a b' after the quoted program.
std::string CommandLine(const std::string& program, const Arguments& arguments)
{
    std::string line = QuoteForShell(program);
    for (const std::string& argument : arguments)
        line += " " + QuoteForShell(argument);
    return line;
}

RunResult RunProgram(const std::string& program, const Arguments& arguments)
{
    return RunShellCommand(CommandLine(program, arguments));
}

RunResult RunTickspan(const Arguments& arguments)
{
    return RunProgram(TICKSPAN_PATH, arguments);
}

// The status a caller sees for a 32-bit exit code: POSIX hands on only the low 8 bits.
int VisibleStatus(int64_t code)
{
#if defined(_WIN32)
    // Windows hands on all 32 bits: -1 goes through 0xFFFFFFFF and comes back as -1.
    return static_cast<int>(static_cast<uint32_t>(code));
#else
    // Only the low byte survives: -1 gives 255, INT32_MIN gives 0, and 3725 gives 141 (3725 -
    // 14*256).
    return static_cast<int>(static_cast<uint64_t>(code) & 0xFFu);
#endif
}

// Brackets make empty arguments and arguments with blanks visible in SCOPED_TRACE: {"", "a b"}
// gives [][a b].
std::string JoinArguments(const Arguments& arguments)
{
    std::string joined;
    for (const std::string& argument : arguments)
        joined += "[" + argument + "]";
    return joined;
}

// ---- Current time --------------------------------------------------------------------------

// A run together with the clock read just before and just after it: the program read the clock
// at one of the seconds in between.
struct TimedRun
{
    // The wall clock just before the program was started; together with `after` it bounds,
    // inclusively, the seconds the program may have read.
    std::time_t before;
    RunResult result;
    std::time_t after;
};

// The clock is read before the program starts and after its output is collected, so the program's
// own reading lies between them unless the wall clock is set back during the run.
TimedRun RunTickspanTimed(const Arguments& arguments)
{
    const std::time_t before = std::time(nullptr);
    RunResult result = RunTickspan(arguments);
    return {before, std::move(result), std::time(nullptr)};
}

// True if `actual` equals what `expectedAt` gives for some second the run may have read.
template <typename T, typename Expected>
bool SomeSecondGives(const TimedRun& run, const T& actual, Expected expectedAt)
{
    // Every second in the range is tried, usually one or two of them, so a second boundary that
    // passes during the run does not make the check fail.
    for (std::time_t t = run.before; t <= run.after; ++t)
    {
        if (actual == expectedAt(t))
            return true;
    }
    return false;
}

// The expected time line, made with the C library's own (C locale) names, so that the check does
// not share the program's name tables.
std::string TimeLineAt(std::time_t clock)
{
    // Zero-initialised, so a failed conversion leaves defined fields behind.
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &clock);
#else
    localtime_r(&clock, &local);
#endif
    char text[64];
    // %d pads the day with a zero, matching the two-digit fields the program prints, as in "Sun
    // Jan 07 05:04:03 2007\n".
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y\n", &local);
    return text;
}

// This checks only the shape of the line. The seconds field allows values up to 69, which admits a
// leap second of 60.
const std::regex kTimeLineFormat(
    "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
    "[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n");

void ExpectTimeLine(const TimedRun& run, const std::string& line)
{
    // Both checks are needed: the pattern catches names that differ from the English ones, and the
    // exact comparison catches a wrong time of the right shape.
    EXPECT_TRUE(std::regex_match(line, kTimeLineFormat)) << line;
    EXPECT_TRUE(SomeSecondGives(run, line, TimeLineAt)) << line;
}

void ExpectStatusIsCurrentTime(const TimedRun& run)
{
    // The program returns the current time as its exit code, so on POSIX only the low 8 bits of
    // the second are compared, through VisibleStatus.
    EXPECT_TRUE(
        SomeSecondGives(run, run.result.status, [](std::time_t t) { return VisibleStatus(t); }))
        << run.result.status;
}

// The value is cast to int to match %d. The elapsed seconds used in these tests are small.
std::string Format(const char* format, int64_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

// The "\n" that getline strips is put back, so each piece compares directly with a whole expected
// line. A last line with no line end gains one.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    return lines;
}

// ---- Usage text ----------------------------------------------------------------------------

const std::string kUsageWithoutVersion =
    "Usage:     tickspan [OPTIONS]\n"
    "Options:   -cur[-Q]                         return current time.\n"
    "           -diff[-Q] start_time             return elapsed time in seconds.\n"
    "           -dif2[-Q] start_time end_time    return time difference in seconds.\n"
    "           [-Q]                             if specified doesn't print the result.\n";

// The build date as the compiler gives it: a single-digit day is padded with a blank.
const std::regex
    kVersionLine("Version:   tickspan compiled on "
                 "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 1-3][0-9] [0-9]{4} @ "
                 "[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.\n");

// Expects `printedBefore`, then the usage text, then nothing else.
void ExpectOutputThenUsage(const std::string& output, const std::string& printedBefore)
{
    // The fixed part is compared as a prefix, and only what follows has to match the version
    // pattern, whose build date varies.
    const std::string head = printedBefore + kUsageWithoutVersion;
    EXPECT_EQ(output.substr(0, head.size()), head);
    // If the output is shorter than the fixed part, the rest is empty, and both expectations then
    // fail.
    const std::string rest = output.size() > head.size() ? output.substr(head.size()) : "";
    EXPECT_TRUE(std::regex_match(rest, kVersionLine)) << rest;
}

// ---- Temporary directory -------------------------------------------------------------------

class TemporaryDirectory
{
public:
    // A random suffix keeps concurrent test processes from sharing a directory. create_directories
    // also succeeds if the directory already exists.
    TemporaryDirectory()
        : m_path(fs::temp_directory_path() /
                 ("tools_test_" + std::to_string(std::random_device{}())))
    {
        fs::create_directories(m_path);
    }
    ~TemporaryDirectory()
    {
        // The error_code overload keeps the destructor from throwing while cleaning up.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// ==== tickspan ==============================================================================

TEST(TickspanDifference, PrintsHoursMinutesSecondsAndReturnsDifference)
{
    struct Case
    {
        Arguments arguments;
        std::string output;
        int32_t result;
    };
    // Worked example: 3725 = 1*3600 + 2*60 + 5, printed as 01 hr 02 min 05 sec. In the wrap-around
    // cases, 4294967295 is read as -1, so 1 - (-1) = 2. 2147483648 is read as INT32_MIN, and
    // -2147483648 = -596523*3600 - 848, where -848 is -14 min -8 sec.
    const Case cases[] = {
        {{"-dif2", "0", "3725"}, "01 hr 02 min 05 sec.\n", 3725},
        {{"-dif2", "0", "3600"}, "01 hr 00 min 00 sec.\n", 3600},
        {{"-dif2", "0", "125"}, "02 min 05 sec.\n", 125},
        {{"-dif2", "0", "59"}, "59 sec.\n", 59},
        {{"-dif2", "7", "7"}, "00 sec.\n", 0},
        // Negative differences: every part carries the sign, printed at least two wide.
        {{"-dif2", "100", "10"}, "-1 min -30 sec.\n", -90},
        {{"-dif2", "3725", "0"}, "-1 hr -2 min -5 sec.\n", -3725},
        {{"-dif2", "100", "99"}, "-1 sec.\n", -1},
        // Trailing characters after the digits are ignored; leading zeros are digits.
        {{"-dif2", "17x", "20abc"}, "03 sec.\n", 3},
        {{"-dif2", "007", "0100"}, "01 min 33 sec.\n", 93},
        // 32-bit wrap-around, both in reading the arguments and in subtracting.
        {{"-dif2", "0", "4294967296"}, "00 sec.\n", 0},
        {{"-dif2", "4294967295", "1"}, "02 sec.\n", 2},
        {{"-dif2", "0", "2147483648"}, "-596523 hr -14 min -8 sec.\n", INT32_MIN},
        {{"-dif2", "2147483647", "2147483648"}, "01 sec.\n", 1},
        // Option names ignore letter case; a lower-case q is not quiet.
        {{"-DIF2", "0", "61"}, "01 min 01 sec.\n", 61},
        {{"-Dif2-q", "0", "61"}, "01 min 01 sec.\n", 61},
        // An upper-case Q anywhere after the option name makes it quiet.
        {{"-dif2Q", "0", "59"}, "", 59},
        {{"-dif2-Q", "0", "59"}, "", 59},
        {{"-DIF2xQy", "0", "59"}, "", 59},
        // The last option decides the exit code; each prints its own line.
        {{"-dif2", "0", "59", "-dif2", "0", "3"}, "59 sec.\n03 sec.\n", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(JoinArguments(c.arguments));
        // The expected status goes through VisibleStatus, so a negative difference is compared as
        // the shell sees it: -90 becomes 166 on POSIX.
        EXPECT_EQ(RunTickspan(c.arguments), (RunResult{c.output, VisibleStatus(c.result)}));
    }
}

TEST(TickspanUsage, MalformedCommandLinePrintsUsageAndFails)
{
    struct Case
    {
        Arguments arguments;
        std::string printedBefore;
    };
    // Trailing junk after the digits is accepted (see the case above), but a leading sign or blank
    // is not, and a missing operand fails even when the option is quiet.
    const Case cases[] = {
        {{"bogus"}, ""},
        {{""}, ""},
        {{"-Q"}, ""},
        {{"-cu"}, ""},
        {{"cur"}, ""},
        {{"-dif", "1"}, ""},
        {{"-diff"}, ""},
        {{"-diff", "-Q"}, ""},
        {{"-diff", "+5"}, ""},
        {{"-diff", "-5"}, ""},
        {{"-diff", " 5"}, ""},
        {{"-dif2", "5"}, ""},
        {{"-dif2", "5", "x"}, ""},
        {{"-dif2", "+5", "6"}, ""},
        {{"-dif2", "-5", "6"}, ""},
        {{"-dif2Q", "1"}, ""},
        // Output of earlier options stays; the exit code is still that of usage.
        {{"-dif2", "0", "59", "bogus"}, "59 sec.\n"},
        {{"-dif2", "0", "59", "-dif2", "5"}, "59 sec.\n"},
        {{"-dif2Q", "0", "59", "-diff"}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(JoinArguments(c.arguments));
        const RunResult result = RunTickspan(c.arguments);
        ExpectOutputThenUsage(result.output, c.printedBefore);
        // Usage exits with -1, which a POSIX caller sees as 255.
        EXPECT_EQ(result.status, VisibleStatus(-1));
    }
}

// Calls the formatting function directly on a hand-filled tm, with no mktime, so the weekday and
// the date print exactly as set, independent of the clock and the locale.
TEST(TickspanTimeLine, UsesEnglishNamesAndTwoDigitFields)
{
    struct Case
    {
        int weekday, month, day, hour, minute, second, year;
        const char* line;
    };
    const Case cases[] = {
        {0, 0, 7, 5, 4, 3, 2007, "Sun Jan 07 05:04:03 2007\n"},
        {3, 11, 27, 16, 28, 31, 2006, "Wed Dec 27 16:28:31 2006\n"},
        {6, 5, 30, 0, 0, 0, 1970, "Sat Jun 30 00:00:00 1970\n"},
        {5, 1, 1, 23, 59, 59, 2038, "Fri Feb 01 23:59:59 2038\n"},
    };
    for (const Case& c : cases)
    {
        std::tm time{};
        time.tm_wday = c.weekday;
        time.tm_mon = c.month;
        time.tm_mday = c.day;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        time.tm_year = c.year - 1900;
        EXPECT_EQ(tickspan::TimeLine(time), c.line);
    }
}

TEST(TickspanCurrent, PrintsLocalTimeAndReturnsIt)
{
    // Includes the empty command line, which acts as -cur; "-current", which is accepted as well;
    // and "-cur-q", where the lower-case q does not make the option quiet.
    const Arguments cases[] = {{}, {"-cur"}, {"-CUR"}, {"-Cur"}, {"-current"}, {"-cur-q"}};
    for (const Arguments& arguments : cases)
    {
        SCOPED_TRACE(JoinArguments(arguments));
        const TimedRun run = RunTickspanTimed(arguments);
        ExpectTimeLine(run, run.result.output);
        ExpectStatusIsCurrentTime(run);
    }
}

TEST(TickspanCurrent, QuietFormsPrintNothingButReturnTime)
{
    // Each form holds an upper-case Q after the option name; the exit code still carries the time.
    const Arguments cases[] = {{"-curQ"}, {"-cur-Q"}, {"-CURQ"}, {"-currentQ"}};
    for (const Arguments& arguments : cases)
    {
        SCOPED_TRACE(JoinArguments(arguments));
        const TimedRun run = RunTickspanTimed(arguments);
        EXPECT_EQ(run.result.output, "");
        ExpectStatusIsCurrentTime(run);
    }
}

TEST(TickspanElapsed, PrintsAndReturnsTimeSinceStart)
{
    struct Case
    {
        const char* option;
        int64_t secondsAgo;
        std::string (*outputFor)(int64_t elapsed);
    };
    // For the 3725-second case, the elapsed time is 3725 or slightly more, so only the seconds
    // field moves: elapsed 3726 prints "01 hr 02 min 06 sec.". This holds while the run takes less
    // than 55 seconds.
    const Case cases[] = {
        {"-diff", 0, [](int64_t elapsed) { return Format("%02d sec.\n", elapsed); }},
        {"-DIFF", 3725,
         [](int64_t elapsed) { return Format("01 hr 02 min %02d sec.\n", elapsed - 3720); }},
        {"-diff-Q", 3725, [](int64_t) { return std::string(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.option);
        // The start time is computed before the run, so the elapsed time the program measures is
        // at least secondsAgo.
        const std::time_t start = std::time(nullptr) - c.secondsAgo;
        const TimedRun run = RunTickspanTimed({c.option, std::to_string(start)});
        EXPECT_TRUE(
            SomeSecondGives(run, run.result,
                            [&](std::time_t t) {
                                // The output and the status are both derived from the same
                                // candidate second, so a run whose line and code disagree fails
                                // the check.
                                return RunResult{c.outputFor(t - start), VisibleStatus(t - start)};
                            }))
            << run.result;
    }
}

TEST(TickspanSequence, ElapsedThenCurrentPrintsBothAndReturnsCurrent)
{
    const std::time_t start = std::time(nullptr);
    // The start is now, so the -diff line shows a few seconds, and the exit code comes from the
    // last option, -cur.
    const TimedRun run = RunTickspanTimed({"-diff", std::to_string(start), "-cur"});
    const std::vector<std::string> lines = SplitLines(run.result.output);
    ASSERT_EQ(lines.size(), 2u) << run.result.output;
    EXPECT_TRUE(SomeSecondGives(run, lines[0],
                                [&](std::time_t t) { return Format("%02d sec.\n", t - start); }))
        << lines[0];
    ExpectTimeLine(run, lines[1]);
    ExpectStatusIsCurrentTime(run);
}

TEST(TickspanSequence, CurrentThenUnknownArgumentPrintsTimeThenUsage)
{
    const TimedRun run = RunTickspanTimed({"-cur", "12"});
    // If no newline is found, npos + 1 wraps to 0, timeLine is empty and ExpectTimeLine fails.
    const std::string timeLine = run.result.output.substr(0, run.result.output.find('\n') + 1);
    ExpectTimeLine(run, timeLine);
    ExpectOutputThenUsage(run.result.output, timeLine);
    EXPECT_EQ(run.result.status, VisibleStatus(-1));
}

// ==== hollowrun =============================================================================

std::string PretendLine(const std::string& name)
{
    // The text hollowrun prints, character for character.
    return "Just pretending to run '" + name + "'\n";
}

#if defined(_WIN32)
// The copy has to end in .exe on Windows for the shell to find and start it by name.
const char* const kExecutableSuffix = ".exe";
#else
const char* const kExecutableSuffix = "";
#endif

fs::path CopyHollowrunAs(const fs::path& directory, const std::string& name)
{
    // copy_file throws if the target exists, so each name used in one directory must be distinct.
    const fs::path copy = directory / (name + kExecutableSuffix);
    fs::copy_file(HOLLOWRUN_PATH, copy);
    // Makes sure the owner may execute the copy, whatever permissions copy_file gave it.
    fs::permissions(copy, fs::perms::owner_exec, fs::perm_options::add);
    return copy;
}

// Starts `name` found through the search path, so the launcher passes the bare name.
RunResult RunByBareName(const fs::path& directory, const std::string& name,
                        const Arguments& arguments)
{
#if defined(_WIN32)
    // cmd looks in the current directory first, so after the cd the bare name resolves to the
    // copy.
    return RunShellCommand("cd /d " + QuoteForShell(directory.string()) + " && " +
                           CommandLine(name, arguments));
#else
    // PATH is replaced by the directory alone, so the shell can find only the copy and passes the
    // bare name as argv[0].
    return RunShellCommand("PATH=" + QuoteForShell(directory.string()) + "; export PATH; " +
                           CommandLine(name, arguments));
#endif
}

TEST(Hollowrun, ReportsInvocationPathAndIgnoresArguments)
{
    // The shell removes the quoting, so argv[0] is the path exactly as given, and the arguments a
    // and b change nothing.
    EXPECT_EQ(RunProgram(HOLLOWRUN_PATH, {"a", "b"}), (RunResult{PretendLine(HOLLOWRUN_PATH), 0}));
}

TEST(Hollowrun, CopyUnderAnotherNameReportsThatName)
{
    TemporaryDirectory directory;
    // The names cover an upper-case letter, a dash, a blank, single quotes and a doubled blank,
    // all of which must survive QuoteForShell and the shell.
    const char* const names[] = {"Hollowrun", "fake-linker", "my tool", "it's  a 'tool'"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const fs::path copy = CopyHollowrunAs(directory.Path(), name);
        EXPECT_EQ(RunProgram(copy.string(), {"a", "b"}),
                  (RunResult{PretendLine(copy.string()), 0}));
        EXPECT_EQ(RunByBareName(directory.Path(), name, {"a", "b"}),
                  (RunResult{PretendLine(name), 0}));
    }
}

TEST(Hollowrun, EmptyArgumentVectorPrintsEmptyName)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows always passes a program name";
#else
    TemporaryDirectory directory;
    const std::string outputPath = (directory.Path() / "out.txt").string();
    // popen cannot start a program with an empty argument vector, so the child is spawned directly
    // and its standard output is sent to a file through the file actions.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // An argument vector holding only the terminator, so the child sees argc of 0.
    char* const noArguments[] = {nullptr};
    pid_t pid = 0;
    const int spawnError =
        posix_spawn(&pid, HOLLOWRUN_PATH, &actions, nullptr, noArguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawnError, 0);
    int waitStatus = 0;
    // The status is read only after the child has exited, so the output file is complete when it
    // is read below.
    ASSERT_EQ(waitpid(pid, &waitStatus, 0), pid);

    std::ifstream in(outputPath, std::ios::binary);
    const std::string output((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    EXPECT_EQ((RunResult{output, ExitStatusFromClose(waitStatus)}),
              (RunResult{PretendLine(""), 0}));
#endif
}

} // namespace
