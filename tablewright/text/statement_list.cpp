/*
 * Copies, appends and reads statements kept as one text, with a start offset for each statement's
 * tab.
 */
#include "text/statement_list.h"

#include <cstdarg>

StatementList::StatementList(const StatementList& other)
{
    Append(other);
}

StatementList& StatementList::operator=(const StatementList& other)
{
    if (this != &other)
    {
        Clear();
        Append(other);
    }
    return *this;
}

void StatementList::AddFormat(const char* pszFormat, ...)
{
    BeginStatement();
    va_list args;
    va_start(args, pszFormat);
    m_text.AppendFormatV(pszFormat, args);
    va_end(args);
    m_text.Append('\n');
}

void StatementList::Append(const StatementList& other)
{
    // The list's own storage moves as it grows, so its statements are copied first.
    if (&other == this)
    {
        // The copy holds the statements from before the call, so each is added once: two
        // statements become four.
        const StatementList copy(other);
        Append(copy);
        return;
    }
    // The other list's offsets are shifted by this list's current size. For example, starts {0, 6}
    // appended to 10 characters become {10, 16}.
    const size_t ichBase = m_text.Size();
    for (const size_t ichStart : other.m_vecStarts)
        m_vecStarts.push_back(ichBase + ichStart);
    m_text.Append(other.m_text.Data(), other.m_text.Size());
}

std::string_view StatementList::At(size_t iStatement) const
{
    // The +1 skips the tab and the -1 drops the newline, and the end is the next statement's start
    // or the end of the text. For example, "\ta();\n" at offset 0 gives start 1, end 6 and length
    // 4. A bad index throws from at.
    const size_t ichStart = m_vecStarts.at(iStatement) + 1;
    const size_t ichEnd =
        iStatement + 1 < m_vecStarts.size() ? m_vecStarts[iStatement + 1] : m_text.Size();
    return {m_text.Data() + ichStart, ichEnd - 1 - ichStart};
}

std::vector<std::string> StatementList::Lines() const
{
    std::vector<std::string> vecLines;
    vecLines.reserve(Count());
    for (size_t iStatement = 0; iStatement < Count(); ++iStatement)
        vecLines.emplace_back(At(iStatement));
    return vecLines;
}
