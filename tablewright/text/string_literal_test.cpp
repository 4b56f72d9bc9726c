/*
 * Checks TextToStringLiteral on empty text, empty lines, blanks kept as written, text after the
 * last newline being dropped, and the escaping of quotes, backslashes, carriage returns and runs
 * of question marks.
 */
#include "text/string_literal.h"

#include <gtest/gtest.h>

TEST(TextToStringLiteral, OnePiecePerLineThenASemicolon)
{
    struct Case
    {
        const char* pszText;
        const char* pszLiteral;
    };
    const Case rgCases[] = {
        {"", ";"},
        {"\n", "\t\"\\n\"\n;"},
        {"SELECT 1\n\n", "\t\"SELECT 1\\n\"\n\t\"\\n\"\n;"},
        {"\tindented  \n", "\t\"\tindented  \\n\"\n;"},
        {"SELECT 1\nno newline", "\t\"SELECT 1\\n\"\n;"},
        {"PRINT \"hi\"\n", "\t\"PRINT \\\"hi\\\"\\n\"\n;"},
        {"LIKE 'a\\%'\n", "\t\"LIKE 'a\\\\%'\\n\"\n;"},
        {"\\\n", "\t\"\\\\\\n\"\n;"},
        {"a\rb\n", "\t\"a\\rb\\n\"\n;"},
        {"?\? ?\?= ?\?\?\n?\n?\n", "\t\"?\\? ?\\?= ?\\?\\?\\n\"\n\t\"?\\n\"\n\t\"?\\n\"\n;"},
    };
    for (const Case& c : rgCases)
        EXPECT_EQ(c.pszLiteral, TextToStringLiteral(c.pszText)) << c.pszText;
}
