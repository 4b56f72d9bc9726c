// Reading the SQL text of a code object: its first words and its lines.
#include "sql/body.h"
#include "model/internal.h"

#include <vector>

namespace VEDOV
{

namespace
{

// Counts letters, digits, _, @, # and $ as word characters, and also every byte at or above 0x80,
// so a multibyte UTF-8 character stays inside its word and names such as @id or #t come out as one
// word.
bool BWordChar(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '@' || ch == '#' || ch == '$' ||
           static_cast<unsigned char>(ch) >= 0x80;
}

// Blanks are the six ASCII whitespace characters; any other control byte reaches LeadingWords'
// last branch and becomes a one-character word.
bool BBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\f' || ch == '\v';
}

// The first cWords words of the text, skipping blanks, -- comments and (nested)
// /* */ comments; a character that is no part of a word is a word of its own.
std::vector<std::string> LeadingWords(const std::string& strText, std::size_t cWords)
{
    std::vector<std::string> vecWords;
    std::size_t i = 0;
    const std::size_t cch = strText.size();
    while (i < cch && vecWords.size() < cWords)
    {
        if (BBlank(strText[i]))
        {
            ++i;
        }
        else if (strText.compare(i, 2, "--") == 0)
        {
            // A -- comment runs to the newline, which is left for the blank branch to skip;
            // without a newline the comment takes the rest of the text.
            i = strText.find('\n', i);
            i = i == std::string::npos ? cch : i;
        }
        else if (strText.compare(i, 2, "/*") == 0)
        {
            int cDepth = 0;
            do
            {
                if (strText.compare(i, 2, "/*") == 0)
                {
                    ++cDepth;
                    i += 2;
                }
                else if (strText.compare(i, 2, "*/") == 0)
                {
                    --cDepth;
                    i += 2;
                }
                else
                {
                    ++i;
                }
            } while (cDepth > 0 && i < cch);
        }
        else if (BWordChar(strText[i]))
        {
            const std::size_t iStart = i;
            while (i < cch && BWordChar(strText[i]))
            {
                ++i;
            }
            vecWords.push_back(strText.substr(iStart, i - iStart));
        }
        else
        {
            // Any other character is a word by itself, so "(@a INT)" yields "(" and then "@a".
            vecWords.push_back(strText.substr(i++, 1));
        }
    }
    // The loop never collects more than cWords words, so this only pads with empty strings when
    // the text runs out first, letting callers index every slot: "  -- x\n" with cWords 2 gives
    // {"", ""}.
    vecWords.resize(cWords);
    return vecWords;
}

bool BIs(const std::string& strWord, const char* pchKeyword)
{
    return BEqualsNoCase(strWord, pchKeyword);
}

bool BIsAnyOf(const std::string& strWord, std::initializer_list<const char*> keywords)
{
    for (const char* pchKeyword : keywords)
    {
        if (BIs(strWord, pchKeyword))
        {
            return true;
        }
    }
    return false;
}

bool BIsDigits(const std::string& strWord)
{
    // An empty word is not digits, so a missing second word never passes as a procedure number.
    return !strWord.empty() && strWord.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

bool BBodySuppliesAs(ESqlObjectKind eKind, const std::string& strText)
{
    // Both slots always exist after LeadingWords pads them, so vecWords[0] and vecWords[1] can be
    // read even for empty text.
    const std::vector<std::string> vecWords = LeadingWords(strText, 2);
    const std::string& strFirst = vecWords[0];
    const std::string& strSecond = vecWords[1];
    if (BIs(strFirst, "AS"))
    {
        return true;
    }
    switch (eKind)
    {
    // Example: "WITH RECOMPILE AS ..." gives WITH and RECOMPILE, which supplies AS; "WITH cte AS
    // (...)" does not, since cte is no procedure option.
    case k_ESqlObjectProcedure:
        // Parameters, bare or in parentheses; WITH and procedure options (not a
        // common table expression); FOR REPLICATION; a procedure number.
        return strFirst[0] == '@' ||
               (strFirst == "(" && !strSecond.empty() && strSecond[0] == '@') ||
               (BIs(strFirst, "WITH") &&
                BIsAnyOf(strSecond, {"ENCRYPTION", "RECOMPILE", "EXECUTE", "EXEC",
                                     "NATIVE_COMPILATION", "SCHEMABINDING"})) ||
               (BIs(strFirst, "FOR") && BIs(strSecond, "REPLICATION")) ||
               (strFirst == ";" && BIsDigits(strSecond));
    // A trigger supplies AS by starting with WITH APPEND, or with NOT FOR, the first two words of
    // NOT FOR REPLICATION.
    case k_ESqlObjectTrigger:
        return (BIs(strFirst, "WITH") && BIs(strSecond, "APPEND")) ||
               (BIs(strFirst, "NOT") && BIs(strSecond, "FOR"));
    // A type supplies AS only by starting with AS, which was handled before the switch.
    case k_ESqlObjectUDT:
        return false;
    }
    return false;
}

bool BBodyEmpty(const std::string& strText)
{
    const std::vector<std::string> vecWords = LeadingWords(strText, 2);
    return vecWords[0].empty() || (BIs(vecWords[0], "AS") && vecWords[1].empty());
}

int IBatchSeparatorLine(const std::string& strText)
{
    int iLine = 0;
    std::size_t iStart = 0;
    while (iStart <= strText.size())
    {
        ++iLine;
        std::size_t iEnd = strText.find('\n', iStart);
        iEnd = iEnd == std::string::npos ? strText.size() : iEnd;
        std::size_t i = iStart;
        // Leading blanks are skipped, so an indented GO also counts.
        while (i < iEnd && BBlank(strText[i]))
        {
            ++i;
        }
        // GO, then the end of the line, a blank (a count or a comment may follow)
        // or a comment.
        if (iEnd - i >= 2 && BIs(strText.substr(i, 2), "GO") &&
            (i + 2 == iEnd || BBlank(strText[i + 2]) || strText.compare(i + 2, 2, "--") == 0))
        {
            // Example: "SELECT 1\n  go 2\n" returns 2; "GOTO x" is no separator because the
            // character after GO is T.
            return iLine;
        }
        iStart = iEnd + 1;
    }
    return 0;
}

} // namespace VEDOV
