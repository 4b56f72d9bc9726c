/*
 * Converts between byte offsets and protocol positions in a document's text. Fill builds the
 * editor's line starts for one text. When a lone carriage return makes the compiler's lines
 * differ, it also maps each compiler line to the editor line where it begins. EditorLine,
 * CompilerLine, PositionOf and OffsetOf then read that index and must be given the same text
 * again. Columns go through UnitsBefore and BytesBefore, which count a four-byte UTF-8 sequence as
 * two UTF-16 units and any other sequence or stray byte as one.
 */
#include "text_position.h"

#include <algorithm>

namespace lsp
{
namespace
{

// Bytes of the UTF-8 sequence a lead byte begins; 1 for a stray byte.
size_t SequenceLength(unsigned char chLead)
{
    if (chLead >= 0xF0 && chLead < 0xF8)
        return 4;
    // Lead bytes from 0xF8 up reach here and count as one stray byte, as do continuation bytes
    // from 0x80 to 0xBF below.
    if (chLead >= 0xE0)
        return chLead < 0xF0 ? 3 : 1;
    if (chLead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

void LineIndex::Fill(const std::string& strText)
{
    m_vecStarts.assign(1, 0);
    m_vecCompilerStarts.clear();
    // Without any carriage return only line feeds end lines, so both counts agree and
    // m_vecCompilerStarts stays empty.
    if (strText.find('\r') == std::string::npos)
    {
        for (size_t i = strText.find('\n'); i != std::string::npos; i = strText.find('\n', i + 1))
            m_vecStarts.push_back(i + 1);
        return;
    }
    bool bLoneCr = false;
    for (size_t i = 0; i < strText.size(); ++i)
    {
        // A carriage return before a line feed is skipped so the pair ends a single line, whose
        // next start follows the line feed.
        if (strText[i] == '\r' && i + 1 < strText.size() && strText[i + 1] == '\n')
            continue;
        if (strText[i] == '\r')
            bLoneCr = true;
        if (strText[i] == '\r' || strText[i] == '\n')
            m_vecStarts.push_back(i + 1);
    }
    if (!bLoneCr)
        return;
    for (size_t iLine = 0; iLine < m_vecStarts.size(); ++iLine)
    {
        if (iLine == 0 || strText[m_vecStarts[iLine] - 1] == '\n')
            m_vecCompilerStarts.push_back(iLine);
    }
}

std::string_view LineIndex::EditorLine(const std::string& strText, size_t iLine) const
{
    if (iLine >= m_vecStarts.size())
        return {};
    const size_t iBegin = m_vecStarts[iLine];
    size_t iEnd = iLine + 1 < m_vecStarts.size() ? m_vecStarts[iLine + 1] : strText.size();
    // The line feed is stripped first, then a carriage return, so a CRLF or a lone CR end is
    // removed.
    if (iEnd > iBegin && strText[iEnd - 1] == '\n')
        --iEnd;
    if (iEnd > iBegin && strText[iEnd - 1] == '\r')
        --iEnd;
    return std::string_view(strText).substr(iBegin, iEnd - iBegin);
}

size_t LineIndex::EditorLineAt(size_t iOffset) const
{
    const auto it = std::upper_bound(m_vecStarts.begin(), m_vecStarts.end(), iOffset);
    // Since the first start is always 0, upper_bound never returns the first element and the
    // subtraction cannot wrap.
    return static_cast<size_t>(it - m_vecStarts.begin()) - 1;
}

std::pair<size_t, size_t> LineIndex::CompilerLine(const std::string& strText, size_t iLine) const
{
    const size_t cLines =
        m_vecCompilerStarts.empty() ? m_vecStarts.size() : m_vecCompilerStarts.size();
    if (iLine >= cLines)
        return {strText.size(), strText.size()};
    const size_t iBegin =
        m_vecStarts[m_vecCompilerStarts.empty() ? iLine : m_vecCompilerStarts[iLine]];
    // A compiler line runs on to the next line feed, across any lone carriage return.
    size_t iEnd = strText.find('\n', iBegin);
    if (iEnd == std::string::npos)
        iEnd = strText.size();
    else if (iEnd > iBegin && strText[iEnd - 1] == '\r')
        --iEnd;
    return {iBegin, iEnd};
}

size_t LineIndex::CompilerLineOf(size_t iEditorLine) const
{
    if (m_vecCompilerStarts.empty())
        return iEditorLine;
    const auto it =
        std::upper_bound(m_vecCompilerStarts.begin(), m_vecCompilerStarts.end(), iEditorLine);
    return static_cast<size_t>(it - m_vecCompilerStarts.begin()) - 1;
}

TextPosition PositionOf(const std::string& strText, const LineIndex& lines, size_t iOffset,
                        bool bUtf8)
{
    TextPosition position;
    position.nLine = lines.EditorLineAt(iOffset);
    if (iOffset == lines.EditorLineStart(position.nLine))
        return position;
    const size_t iStart = lines.EditorLineStart(position.nLine);
    position.nCharacter =
        UnitsBefore(lines.EditorLine(strText, position.nLine), iOffset - iStart, bUtf8);
    return position;
}

size_t OffsetOf(const std::string& strText, const LineIndex& lines, TextPosition position,
                bool bUtf8)
{
    if (position.nLine >= lines.EditorLines())
        return strText.size();
    return lines.EditorLineStart(position.nLine) +
           BytesBefore(lines.EditorLine(strText, position.nLine), position.nCharacter, bUtf8);
}

size_t UnitsBefore(std::string_view line, size_t cBytes, bool bUtf8)
{
    if (cBytes > line.size())
        cBytes = line.size();
    if (bUtf8)
        return cBytes;
    // If no byte before the offset is 0x80 or above, code units equal bytes.
    const auto itWide =
        std::find_if(line.begin(), line.begin() + cBytes,
                     [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
    if (itWide == line.begin() + cBytes)
        return cBytes;
    size_t cUnits = 0;
    // A sequence cut by cBytes still counts whole, so i may step past cBytes.
    for (size_t i = 0; i < cBytes;)
    {
        const size_t cch = SequenceLength(static_cast<unsigned char>(line[i]));
        cUnits += cch == 4 ? 2 : 1;
        i += cch;
    }
    return cUnits;
}

size_t BytesBefore(std::string_view line, size_t cUnits, bool bUtf8)
{
    if (bUtf8)
        return cUnits < line.size() ? cUnits : line.size();
    size_t i = 0;
    // A column inside a surrogate pair lands after the whole sequence: for a four-byte character
    // and cUnits 1, cSeen becomes 2 and i becomes 4.
    for (size_t cSeen = 0; i < line.size() && cSeen < cUnits;)
    {
        const size_t cch = SequenceLength(static_cast<unsigned char>(line[i]));
        cSeen += cch == 4 ? 2 : 1;
        i += cch;
    }
    // A sequence truncated at the line's end can push i past the line, so it is clamped.
    return i < line.size() ? i : line.size();
}

} // namespace lsp
