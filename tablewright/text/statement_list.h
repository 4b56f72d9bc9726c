// Statements of the generated initializer, kept as the text they are written as:
// each a tab, the statement and a newline, one after another in one buffer. Adding
// a statement formats it in place, with no string of its own, and writing them all
// is one copy.
#pragma once

#include "text/printf_check.h"
#include "text/text_buffer.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class StatementList
{
public:
    StatementList() = default;
    StatementList(const StatementList& other);
    StatementList& operator=(const StatementList& other);

    // Adds the statement made of the pieces, as TextBuffer::Put makes text.
    template <typename... Pieces>
    void Add(const Pieces&... pieces)
    {
        BeginStatement();
        m_text.Put(pieces...);
        m_text.Append('\n');
    }
    // Adds the statement std::printf would write for the format and arguments.
    void AddFormat(const char* pszFormat, ...) TW_PRINTF_FORMAT(2, 3);
    // Adds every statement of other, in order.
    void Append(const StatementList& other);

    size_t Count() const { return m_vecStarts.size(); }
    bool Empty() const { return m_vecStarts.empty(); }
    void Clear()
    {
        m_text.Clear();
        m_vecStarts.clear();
    }
    void Swap(StatementList& other) noexcept
    {
        m_text.Swap(other.m_text);
        m_vecStarts.swap(other.m_vecStarts);
    }
    // The statement at iStatement, without its tab and newline.
    std::string_view At(size_t iStatement) const;
    // The statements as they are written into the initializer.
    std::string_view Text() const { return {m_text.Data(), m_text.Size()}; }
    // Each statement as a string of its own.
    std::vector<std::string> Lines() const;

private:
    void BeginStatement()
    {
        m_vecStarts.push_back(m_text.Size());
        m_text.Append('\t');
    }

    TextBuffer m_text;
    std::vector<size_t> m_vecStarts; // where each statement's tab is in m_text
};
