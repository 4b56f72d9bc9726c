// A reading position in a statement of the scripts: literal text, bracketed
// identifiers, N'...' literals, words and types; text it cannot read throws
// std::runtime_error, so a script cannot hold text the tests never read.
#pragma once

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace tsql_test
{

// Holds the text and a read position. Each read either moves past what it matched or throws,
// except Try, which reports a mismatch by returning false. Nothing skips blanks, so spaces must
// appear in the expected text.
class Cursor
{
public:
    explicit Cursor(std::string strText) : m_strText(std::move(strText)) {}

    bool Try(const std::string& strLiteral)
    {
        // Exact and case-sensitive; at the end of the text only an empty literal matches.
        if (m_strText.compare(m_i, strLiteral.size(), strLiteral) == 0)
        {
            m_i += strLiteral.size();
            return true;
        }
        return false;
    }

    void Expect(const std::string& strLiteral)
    {
        if (!Try(strLiteral))
        {
            Unreadable("expected \"" + strLiteral + "\"");
        }
    }

    // A doubled "]]" stands for one bracket in the name, so "[a]]b]" reads as "a]b".
    std::string Identifier()
    {
        Expect("[");
        std::string strName;
        for (;;)
        {
            if (m_i >= m_strText.size())
            {
                Unreadable("unterminated identifier");
            }
            const char ch = m_strText[m_i++];
            if (ch == ']')
            {
                if (m_i < m_strText.size() && m_strText[m_i] == ']')
                {
                    ++m_i;
                    strName += ']';
                    continue;
                }
                return strName;
            }
            strName += ch;
        }
    }

    // Only the dbo schema is accepted.
    std::string Qualified()
    {
        Expect("[dbo].");
        return Identifier();
    }

    // A doubled quote stands for one quote, so N'it''s' reads as "it's".
    std::string Literal()
    {
        Expect("N'");
        std::string strText;
        for (;;)
        {
            if (m_i >= m_strText.size())
            {
                Unreadable("unterminated string literal");
            }
            const char ch = m_strText[m_i++];
            if (ch == '\'')
            {
                if (m_i < m_strText.size() && m_strText[m_i] == '\'')
                {
                    ++m_i;
                    strText += '\'';
                    continue;
                }
                return strText;
            }
            strText += ch;
        }
    }

    std::vector<std::string> IdentifierList()
    {
        Expect("(");
        std::vector<std::string> vecNames{Identifier()};
        while (Try(", "))
        {
            vecNames.push_back(Identifier());
        }
        Expect(")");
        return vecNames;
    }

    // Reads letters, digits, underscores and hyphens; an empty word throws.
    std::string Word()
    {
        const std::size_t iStart = m_i;
        while (m_i < m_strText.size() &&
               (std::isalnum(static_cast<unsigned char>(m_strText[m_i])) || m_strText[m_i] == '_' ||
                m_strText[m_i] == '-'))
        {
            ++m_i;
        }
        if (m_i == iStart)
        {
            Unreadable("expected a word");
        }
        return m_strText.substr(iStart, m_i - iStart);
    }

    // A column type: a word with an optional (length) or (MAX).
    std::string Type()
    {
        // "NVARCHAR(50)" comes back unchanged; a space before or inside the parentheses is not
        // read.
        std::string strType = Word();
        if (Try("("))
        {
            strType += "(" + Word() + ")";
            Expect(")");
        }
        return strType;
    }

    // Text up to the parenthesis that closes the one already read, skipping
    // string literals.
    std::string UntilClose()
    {
        // Quotes only toggle the in-string flag, so a doubled quote toggles twice and ends up
        // where it began. With "a(b)c) d" left, it returns "a(b)c" and leaves " d".
        int nDepth = 1;
        const std::size_t iStart = m_i;
        bool bInString = false;
        for (; m_i < m_strText.size(); ++m_i)
        {
            const char ch = m_strText[m_i];
            if (ch == '\'')
            {
                bInString = !bInString;
            }
            else if (!bInString && ch == '(')
            {
                ++nDepth;
            }
            else if (!bInString && ch == ')' && --nDepth == 0)
            {
                return m_strText.substr(iStart, m_i++ - iStart);
            }
        }
        Unreadable("unbalanced parentheses");
    }

    bool AtEnd() const { return m_i >= m_strText.size(); }
    std::string Rest() const { return m_strText.substr(m_i); }
    void ExpectEnd()
    {
        if (!AtEnd())
        {
            Unreadable("unexpected \"" + Rest() + "\"");
        }
    }

    // The message carries the position and the whole statement, so a failing script shows where
    // reading stopped.
    [[noreturn]] void Unreadable(const std::string& strProblem) const
    {
        throw std::runtime_error("unreadable statement (" + strProblem + " at " +
                                 std::to_string(m_i) + "): " + m_strText);
    }

private:
    std::string m_strText;
    std::size_t m_i = 0;
};

} // namespace tsql_test
