// tickspan: measures wall-clock time in whole seconds for build scripts.
//
// It prints the current time, the time elapsed since a start time, or the difference of two
// times, and returns the value as the process exit code, so that a script can keep a start time
// from one call and pass it back to a later one.
//
// Time values are signed 32-bit counts of seconds since 1970-01-01 00:00:00 UTC. The clock is
// read as a 64-bit time_t and reduced to 32 bits modulo 2^32, so after January 2038 the value
// wraps around to negative numbers as a 32-bit clock would. All 32-bit arithmetic (reading time
// arguments, subtracting times) is done on uint32_t, where wrap-around is well defined, and only
// the final bit pattern is turned into a signed value: there is no signed overflow anywhere.
// Because differences are taken modulo 2^32 as well, elapsed times stay correct across the wrap.

#include "time_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <type_traits>

namespace
{

static_assert(std::is_integral_v<std::time_t>, "the clock is expected to count whole seconds");

constexpr int32_t kUsageExitCode = -1;

// ---- 32-bit arithmetic ---------------------------------------------------------------------

// Returns the signed value whose two's-complement bit pattern is `bits`. Spelled out so that no
// out-of-range conversion to a signed type (implementation-defined before C++20) is involved.
int32_t FromBitPattern(uint32_t bits)
{
    constexpr uint32_t kSignBit = 0x80000000u;
    if (bits < kSignBit)
        return static_cast<int32_t>(bits);
    return static_cast<int32_t>(bits - kSignBit) + std::numeric_limits<int32_t>::min();
}

// Converting to unsigned is defined as reduction modulo 2^32.
uint32_t ToBitPattern(int32_t value)
{
    return static_cast<uint32_t>(value);
}

// end - start, wrapping around modulo 2^32 like a 32-bit subtraction.
int32_t Difference(int32_t start, int32_t end)
{
    return FromBitPattern(ToBitPattern(end) - ToBitPattern(start));
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the leading run of decimal digits like atoi; anything after it is ignored. Values beyond
// the 32-bit range wrap around modulo 2^32, as accumulating in a 32-bit integer would, instead of
// overflowing: "4294967297" reads as 1 and "2147483648" as -2147483648.
int32_t ParseTimeArgument(const char* text)
{
    uint32_t value = 0;
    for (; IsDecimalDigit(*text); ++text)
        value = value * 10u + static_cast<uint32_t>(*text - '0');
    return FromBitPattern(value);
}

// ---- Clock ---------------------------------------------------------------------------------

struct ClockReading
{
    std::time_t clock; // full-width reading, used to show the date
    int32_t seconds;   // the same reading reduced to 32 bits, used as the result
};

ClockReading ReadClock()
{
    const std::time_t now = std::time(nullptr);
    return {now, FromBitPattern(static_cast<uint32_t>(now))};
}

bool ToLocalTime(std::time_t clock, std::tm& local)
{
#if defined(_WIN32)
    return localtime_s(&local, &clock) == 0;
#else
    return localtime_r(&clock, &local) != nullptr;
#endif
}

// ---- Output --------------------------------------------------------------------------------

// Prints the time in local time. Nothing is printed if the clock cannot be converted.
void PrintTimeLine(std::time_t clock)
{
    std::tm local{};
    if (ToLocalTime(clock, local))
        std::fputs(tickspan::TimeLine(local).c_str(), stdout);
}

void PrintDuration(int32_t seconds)
{
    std::fputs(tickspan::DurationLine(seconds).c_str(), stdout);
}

int32_t PrintUsage()
{
    std::fputs("Usage:     tickspan [OPTIONS]\n"
               "Options:   -cur[-Q]                         return current time.\n"
               "           -diff[-Q] start_time             return elapsed time in seconds.\n"
               "           -dif2[-Q] start_time end_time    return time difference in seconds.\n"
               "           [-Q]                             if specified doesn't print the "
               "result.\n"
               "Version:   tickspan compiled on " __DATE__ " @ " __TIME__ ".\n",
               stdout);
    return kUsageExitCode;
}

// ---- Options -------------------------------------------------------------------------------

int32_t RunCurrent(const int32_t* /*times*/, bool quiet)
{
    const ClockReading now = ReadClock();
    if (!quiet)
        PrintTimeLine(now.clock);
    return now.seconds;
}

int32_t RunElapsed(const int32_t* times, bool quiet)
{
    const int32_t elapsed = Difference(times[0], ReadClock().seconds);
    if (!quiet)
        PrintDuration(elapsed);
    return elapsed;
}

int32_t RunDifference(const int32_t* times, bool quiet)
{
    const int32_t difference = Difference(times[0], times[1]);
    if (!quiet)
        PrintDuration(difference);
    return difference;
}

constexpr int kMaxTimeArguments = 2;

struct Option
{
    const char* name;      // matched against the start of an argument, ignoring letter case
    int timeArgumentCount; // time values that must follow the option
    int32_t (*run)(const int32_t* times, bool quiet);
};

// Tried in this order; the first match wins.
constexpr Option kOptions[] = {
    {"-cur", 0, RunCurrent},
    {"-diff", 1, RunElapsed},
    {"-dif2", 2, RunDifference},
};

char ToAsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The terminating zero of a short `text` never equals a character of `prefix`, so the loop
// stops there.
bool StartsWithIgnoringCase(const char* text, const char* prefix)
{
    for (; *prefix != '\0'; ++text, ++prefix)
    {
        if (ToAsciiUpper(*text) != ToAsciiUpper(*prefix))
            return false;
    }
    return true;
}

const Option* FindOption(const char* argument)
{
    for (const Option& option : kOptions)
    {
        if (StartsWithIgnoringCase(argument, option.name))
            return &option;
    }
    return nullptr;
}

// Whatever follows the option name is its suffix; an upper-case Q anywhere in it asks for quiet.
bool IsQuiet(const char* argument, const Option& option)
{
    return std::strchr(argument + std::strlen(option.name), 'Q') != nullptr;
}

// Only the first character of a time argument is checked, so "17x" is accepted (and read as 17)
// while "+5", "-5" and " 5" are not.
bool HasTimeArguments(int argc, char** argv, int first, int count)
{
    for (int i = first; i < first + count; ++i)
    {
        if (i >= argc || !IsDecimalDigit(argv[i][0]))
            return false;
    }
    return true;
}

// Handles the options in order; the result of the last one is the exit code. A malformed
// command line prints the usage text and gives -1, keeping whatever earlier options printed.
int32_t RunOptions(int argc, char** argv)
{
    int32_t result = 0;
    for (int i = 1; i < argc; ++i)
    {
        const Option* option = FindOption(argv[i]);
        if (option == nullptr || !HasTimeArguments(argc, argv, i + 1, option->timeArgumentCount))
            return PrintUsage();

        int32_t times[kMaxTimeArguments] = {};
        for (int k = 0; k < option->timeArgumentCount; ++k)
            times[k] = ParseTimeArgument(argv[i + 1 + k]);
        result = option->run(times, IsQuiet(argv[i], *option));
        i += option->timeArgumentCount;
    }
    return result;
}

} // namespace

// The 32-bit result is the exit code; platforms that keep only part of it (POSIX keeps the low
// 8 bits) truncate it on their side.
int main(int argc, char** argv)
{
    if (argc <= 1)
        return RunCurrent(nullptr, false);
    return RunOptions(argc, argv);
}
