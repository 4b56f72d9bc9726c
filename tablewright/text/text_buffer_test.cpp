// The remembered formats: more of them than the cache holds, a format that
// changes after its first use, and formats first used on several threads at once.
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::string Formatted(TextBuffer& text, const std::string& strFormat, int n)
{
    text.Clear();
    text.AppendFormat(strFormat.c_str(), "x", n);
    return std::string(text.Data(), text.Size());
}

// Included files are compiled on threads of their own, which meet the same
// formats for the first time together: each must come out whole on every thread.
TEST(TextBuffer, FormatsFirstUsedOnSeveralThreadsAtOnceComeOutWhole)
{
    // The cache knows a format by its address, so these live as long as the
    // process, as a constant format does.
    static const std::deque<std::string> formats = []
    {
        std::deque<std::string> made;
        for (int i = 0; i < 64; ++i)
            made.push_back("field " + std::to_string(i) + " of %s is %d;");
        return made;
    }();
    constexpr int k_cThreads = 8;
    std::atomic<int> cReady{0};
    std::vector<int> vecWrong(k_cThreads, 0);
    std::vector<std::thread> vecThreads;
    for (int iThread = 0; iThread < k_cThreads; ++iThread)
    {
        vecThreads.emplace_back(
            [&, iThread]
            {
                TextBuffer text;
                ++cReady;
                while (cReady.load() < k_cThreads)
                    std::this_thread::yield();
                for (int i = 0; i < 64; ++i)
                {
                    const int iFormat = (i + iThread * 8) % 64;
                    const std::string strExpected =
                        "field " + std::to_string(iFormat) + " of x is " + std::to_string(i) + ";";
                    if (Formatted(text, formats[static_cast<size_t>(iFormat)], i) != strExpected)
                        ++vecWrong[static_cast<size_t>(iThread)];
                }
            });
    }
    for (std::thread& thread : vecThreads)
        thread.join();
    EXPECT_EQ(std::vector<int>(k_cThreads, 0), vecWrong);
}

// Far more distinct formats than the cache has slots, each used twice: the ones
// it cannot remember are still formatted, and nothing waits for a free slot.
TEST(TextBuffer, MoreFormatsThanTheCacheRemembersAreAllFormatted)
{
    std::deque<std::string> formats; // stable addresses for the whole test
    for (int i = 0; i < 2000; ++i)
        formats.push_back("row " + std::to_string(i) + ": %s=%d;");
    TextBuffer text;
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        for (int i = 0; i < 2000; ++i)
        {
            const std::string strExpected =
                "row " + std::to_string(i) + ": x=" + std::to_string(i) + ";";
            ASSERT_EQ(strExpected, Formatted(text, formats[static_cast<size_t>(i)], i)) << iRound;
        }
    }
}

TEST(TextBuffer, AFormatChangedAfterItsFirstUseIsCaughtInDebugBuilds)
{
    // The check runs in a fresh process, whose cache has room for the format.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char rgchFormat[] = "a %s";
    TextBuffer text;
    text.AppendFormat(rgchFormat, "x");
    rgchFormat[0] = 'b';
    EXPECT_DEBUG_DEATH(text.AppendFormat(rgchFormat, "x"), "changed after it was first used");
}

} // namespace
