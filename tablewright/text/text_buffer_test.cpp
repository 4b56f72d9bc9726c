// The remembered formats: more of them than the cache holds, and a format that
// changes after its first use.
#include "text/text_buffer.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace
{

std::string Formatted(TextBuffer& text, const std::string& strFormat, int n)
{
    text.Clear();
    text.AppendFormat(strFormat.c_str(), "x", n);
    return std::string(text.Data(), text.Size());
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
