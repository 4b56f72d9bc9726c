// Generated text is built without the C library's formatter; it must still be
// exactly what printf would write. And text handed to an output's own buffer
// reaches the file whole and in order.
#include "driver/buffered_output.h"
#include "driver/run_memory.h"
#include "text/text_buffer.h"

#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory_resource>
#include <string>
#include <string_view>

namespace
{

// Declared apart from its definition so the format-check marker can be attached to it.
std::string Formatted(const char* pszFormat, ...) TW_PRINTF_FORMAT(1, 2);

// Builds the text through TextBuffer::AppendFormatV and copies exactly Size() bytes out of Data(),
// so the comparison never depends on a terminating zero.
std::string Formatted(const char* pszFormat, ...)
{
    TextBuffer text;
    va_list args;
    va_start(args, pszFormat);
    text.AppendFormatV(pszFormat, args);
    va_end(args);
    return std::string(text.Data(), text.Size());
}

std::string Printed(const char* pszFormat, ...) TW_PRINTF_FORMAT(1, 2);

// The reference result: the C library's own vsnprintf output for the same format and arguments.
std::string Printed(const char* pszFormat, ...)
{
    // cch counts what vsnprintf would have written, not what fit. Every format in these tests must
    // therefore stay under 1024 characters; the longest is the 300-character string with two
    // separators, 302 in all.
    char rgch[1024];
    va_list args;
    va_start(args, pszFormat);
    const int cch = std::vsnprintf(rgch, sizeof(rgch), pszFormat, args);
    va_end(args);
    return std::string(rgch, static_cast<size_t>(cch));
}

TEST(TextBuffer, FormatsAsPrintfDoes)
{
    // A %s argument of 300 characters is tested next to an empty one and a one-character one.
    const std::string strLong(300, 'x');
    // Each format twice: the second time it is taken apart already.
    for (int iRound = 0; iRound < 2; ++iRound)
    {
        EXPECT_EQ(Printed("plain text, no conversion\n"), Formatted("plain text, no conversion\n"));
        EXPECT_EQ(Printed("%s|%s|%s", "", "a", strLong.c_str()),
                  Formatted("%s|%s|%s", "", "a", strLong.c_str()));
        // INT_MIN has no positive counterpart in int, so it is checked apart from INT_MAX and from
        // ordinary negatives such as -7.
        EXPECT_EQ(Printed("%d %d %d %d %d", 0, -7, 1234567, INT_MAX, INT_MIN),
                  Formatted("%d %d %d %d %d", 0, -7, 1234567, INT_MAX, INT_MIN));
        // The same extremes for long long: LLONG_MIN cannot be negated within its own type.
        EXPECT_EQ(Printed("%lld|%lld|%lld|%lld", 0LL, -42LL, LLONG_MAX, LLONG_MIN),
                  Formatted("%lld|%lld|%lld|%lld", 0LL, -42LL, LLONG_MAX, LLONG_MIN));
        // A number above the int range, in the form of a line count that goes into a message.
        EXPECT_EQ(Printed("line %lld of %s", 123456789012LL, "a"),
                  Formatted("line %lld of %s", 123456789012LL, "a"));
        EXPECT_EQ(Printed("100%% of %s", "it"), Formatted("100%% of %s", "it"));
        // Conversions the generator does not use fall back to the library.
        EXPECT_EQ(Printed("%s_M%1d %02d|%.3s|%5s", "T", 3, 7, "abcdef", "ab"),
                  Formatted("%s_M%1d %02d|%.3s|%5s", "T", 3, 7, "abcdef", "ab"));
        // Length modifiers other than ll with d: a single l, and ll with i.
        EXPECT_EQ(Printed("%lld %ld %lli", 1LL, 2L, 3LL), Formatted("%lld %ld %lli", 1LL, 2L, 3LL));
        // More pieces than a taken-apart format holds.
        EXPECT_EQ(Printed("%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                          11, 12, 13, 14, 15, 16, 17, 18, 19, 20),
                  Formatted("%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d%d", 1, 2, 3, 4, 5, 6, 7, 8, 9,
                            10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20));
    }
}

// Collects any mix of pieces through TextBuffer::Put and returns exactly the bytes it holds.
template <typename... Pieces>
std::string Put(const Pieces&... pieces)
{
    TextBuffer text;
    text.Put(pieces...);
    return std::string(text.Data(), text.Size());
}

// Pieces appended without a format: one row per kind of piece.
TEST(TextBuffer, PutsPiecesAsPrintfDoes)
{
    const std::string strName = "Table7";
    const std::string strLong(300, 'x');
    const char* pszText = "run-time";
    const char rgchEmpty[] = "";
    // A std::string between a C string and a char; the expected text is printf's with the name
    // written as %s.
    EXPECT_EQ(Printed("class CSch%s;", "Table7"), Put("class CSch", strName, ';'));
    EXPECT_EQ(Printed("%s|%s|", "", strLong.c_str()), Put(std::string(), '|', strLong, '|'));
    EXPECT_EQ(Printed("[%s]", pszText), Put('[', pszText, ']'));
    // The view "a view" from offset 2 is "view", so a std::string_view piece is written by its
    // length.
    EXPECT_EQ(Printed("[%s]", "view"), Put('[', std::string_view("a view", 6).substr(2), ']'));
    // A char array holding only its terminator writes nothing.
    EXPECT_EQ(Printed("%s", ""), Put(rgchEmpty));
    EXPECT_EQ(Printed("%d %d %d %d %d", 0, -7, 1234567, INT_MAX, INT_MIN),
              Put(0, ' ', -7, ' ', 1234567, ' ', INT_MAX, ' ', INT_MIN));
    EXPECT_EQ(Printed("%lld|%lld", LLONG_MAX, LLONG_MIN), Put(LLONG_MAX, '|', LLONG_MIN));
}

TEST(BufferedOutput, TextReachesTheFileWholeAndInOrder)
{
    // ASSERT_NE ends the test at once when no scratch file could be had, before anything is
    // written to a null file.
    FILE* pf = twtest::ScratchFile();
    ASSERT_NE(nullptr, pf);
    std::string strExpected;
    {
        // The output lives in its own block, so it is gone before the file is read back. The
        // explicit Flush pushes the last buffered text.
        BufferedOutput out(pf);
        // Enough lines to fill the buffer several times.
        for (int iLine = 0; iLine < 20000; ++iLine)
        {
            out.Printf("line %d of %s\n", iLine, "the output");
            // A temporary std::string passed as a piece.
            out.Put('\t', "statement " + std::to_string(iLine), '\n');
            out.Put("piece ", iLine, '\n');
            strExpected += "line " + std::to_string(iLine) + " of the output\n";
            strExpected += "\tstatement " + std::to_string(iLine) + "\n";
            strExpected += "piece " + std::to_string(iLine) + "\n";
            // Now and then a block longer than the buffer, handed over in pieces.
            if (iLine % 5000 == 1)
            {
                const std::string strBlock(150 * 1024 + iLine, static_cast<char>('a' + iLine % 26));
                out.Write(strBlock.data(), strBlock.size());
                strExpected += strBlock;
            }
        }
        out.Flush();
    }
    // The whole file is compared at once, so a lost, repeated or reordered piece anywhere shows
    // up.
    EXPECT_EQ(strExpected, twtest::ReadAll(pf));
    std::fclose(pf);
}

TEST(BufferedOutput, WithoutAFileTheTextStaysInTheBuffer)
{
    // No file at all: the buffer must keep everything, even past the size that would trigger a
    // write.
    FILE* pf = nullptr;
    BufferedOutput out(pf);
    const std::string strLine(1000, 'x');
    for (int iLine = 0; iLine < 1000; ++iLine)
        out.Put(strLine, '\n');
    out.Flush();
    // 1000 lines of 1000 'x' plus a newline give 1,001,000 bytes, none of them lost to the Flush.
    EXPECT_EQ(1000u * 1001u, out.Text().Size());
}

TEST(RunMemory, HandsOutAlignedSeparateBlocksOfAnySize)
{
    RunMemory memory;
    // An alignment of 64 makes PaddingFor round the free pointer up, which ordinary allocations
    // may not need.
    struct alignas(64) Wide
    {
        char rgch[64];
    };
    // Both deques draw from the same RunMemory, so their allocations interleave within one block.
    std::pmr::deque<Wide> dequeWide(&memory);
    std::pmr::deque<std::string> dequeText(&memory);
    // 20000 Wide elements alone take 1,280,000 bytes. That is far beyond the 64 KiB first block,
    // so blocks keep doubling up to the 256 KiB cap.
    for (int i = 0; i < 20000; ++i)
    {
        dequeWide.emplace_back().rgch[0] = static_cast<char>(i);
        dequeText.push_back(std::to_string(i));
    }
    for (int i = 0; i < 20000; ++i)
    {
        // Each element is checked for alignment and for its own value, so overlapping allocations
        // would show as a wrong byte.
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(&dequeWide[i]) % alignof(Wide));
        EXPECT_EQ(static_cast<char>(i), dequeWide[i].rgch[0]);
        EXPECT_EQ(std::to_string(i), dequeText[i]);
    }
    // Larger than any block.
    void* p = memory.allocate(16 * 1024 * 1024, 16);
    // The request exceeds k_cbLargestBlock, so do_allocate takes a block of 16 MiB plus 16 bytes.
    // Writing every byte shows the whole span is usable. The destructor frees it, since
    // do_deallocate does nothing.
    std::memset(p, 1, 16 * 1024 * 1024);
}

} // namespace
