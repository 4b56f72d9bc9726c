// The end of a member line's comment: only a comment whose last character other
// than blanks is a backslash gets "//" after it.
#include "text/format.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(MemberLineComment, EndsOnlyACommentThatWouldContinueOntoTheNextLine)
{
    struct Case
    {
        const char* pszComment;
        const char* pszEnd;
    };
    const Case rgCases[] = {
        {"", ""},
        {"// a column", ""},
        {"// a path C:\\", "//"},
        {"\\", "//"},
        {"// a backslash then blanks \\ \t\r\f\v ", "//"},
        {"// blanks after text \t ", ""},
        {" \t", ""},
        {"// a \\ inside", ""},
    };
    for (const Case& testCase : rgCases)
    {
        const std::string strComment = testCase.pszComment;
        EXPECT_STREQ(testCase.pszEnd, MemberLineCommentEnd(strComment)) << strComment;
        EXPECT_EQ(strComment + testCase.pszEnd, MemberLineComment(strComment)) << strComment;
    }
}

} // namespace
