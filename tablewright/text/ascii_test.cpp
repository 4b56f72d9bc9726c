#include "text/ascii.h"

#include <gtest/gtest.h>

#include <string>

// Only the 52 ASCII letters have a case: every other byte, those above 127
// included, folds to itself whatever the locale.
TEST(Ascii, OnlyTheAsciiLettersChangeCase)
{
    for (int n = 0; n < 256; ++n)
    {
        const char ch = static_cast<char>(n);
        const bool bUpper = n >= 'A' && n <= 'Z';
        const bool bLower = n >= 'a' && n <= 'z';
        EXPECT_EQ(bUpper ? static_cast<char>(n + 32) : ch, FoldAsciiCase(ch)) << n;
        EXPECT_EQ(bLower ? static_cast<char>(n - 32) : ch, RaiseAsciiCase(ch)) << n;
    }
}

TEST(Ascii, EqualsIgnoreCaseFoldsLettersOnly)
{
    const struct
    {
        const char* pszLeft;
        const char* pszRight;
        bool bEqual;
    } rgCases[] = {
        {"SysID_t", "sysid_T", true},
        {"", "", true},
        {"PK", "PKx", false},
        {"@", "`", false}, // 0x40 and 0x60 differ by the case bit but are no letters
        {"[", "{", false},
        {"\xC9t\xE9", "\xE9T\xC9", false}, // Latin-1 letters keep their case
    };
    for (const auto& c : rgCases)
        EXPECT_EQ(c.bEqual, EqualsIgnoreCase(c.pszLeft, c.pszRight)) << c.pszLeft;
}

TEST(Ascii, BlanksAreTheSixOfTheCLocale)
{
    std::string strBlanks;
    for (int n = 0; n < 256; ++n)
    {
        if (IsBlank(static_cast<char>(n)))
            strBlanks += static_cast<char>(n);
    }
    EXPECT_EQ("\t\n\v\f\r ", strBlanks);
}
