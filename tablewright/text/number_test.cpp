/*
 * Checks ParseInt on blanks, signs, trailing characters, leading zeros, text without digits, and
 * values at and past each int limit, which must saturate.
 */
#include "text/number.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ParseInt, ReadsLikeTheStandardConversionAndSaturates)
{
    const struct
    {
        const char* pszText;
        int nExpected;
    } rgCases[] = {
        {"90", 90},
        {"  42", 42},
        {"-5", -5},
        {"+7", 7},
        {"7x", 7},
        {"0570", 570},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    // The text is streamed after a failure to name the failing case.
    for (const auto& testCase : rgCases)
        EXPECT_EQ(testCase.nExpected, ParseInt(testCase.pszText)) << testCase.pszText;
}
