// Lines and columns of a document's text, in bytes and in the units positions of
// the protocol count (UTF-16 code units unless both sides agreed on UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lsp
{

// Where the lines of a text begin, as the editor counts them (a line feed, a
// carriage return and line feed, or a carriage return alone ends a line) and as
// the compiler does (only a line feed ends a line). The two differ only where a
// carriage return stands alone, and only then is the second kept.
class LineIndex
{
public:
    void Fill(const std::string& strText);

    size_t EditorLines() const { return m_vecStarts.size(); }
    size_t EditorLineStart(size_t iLine) const { return m_vecStarts[iLine]; }
    // Editor line iLine (from 0) without its line end; empty past the end.
    std::string_view EditorLine(const std::string& strText, size_t iLine) const;
    // The editor's line that holds a byte offset.
    size_t EditorLineAt(size_t iOffset) const;

    // The compiler's line iLine (from 0) without its line end: its bytes in the text.
    std::pair<size_t, size_t> CompilerLine(const std::string& strText, size_t iLine) const;
    // The compiler's line (from 0) that holds the start of an editor line.
    size_t CompilerLineOf(size_t iEditorLine) const;

private:
    std::vector<size_t> m_vecStarts;
    // The editor line where each compiler line begins; empty when they are the same.
    std::vector<size_t> m_vecCompilerStarts;
};

// A place in a document as the protocol gives it: the editor's line and the
// column in code units, both from 0.
struct TextPosition
{
    size_t nLine = 0;
    size_t nCharacter = 0;
};
TextPosition PositionOf(const std::string& strText, const LineIndex& lines, size_t iOffset,
                        bool bUtf8);
// The byte offset of a position (clamped to its line; the end for a line past the last).
size_t OffsetOf(const std::string& strText, const LineIndex& lines, TextPosition position,
                bool bUtf8);

// The column of a byte offset within a line, in code units.
size_t UnitsBefore(std::string_view line, size_t cBytes, bool bUtf8);
// The byte offset within a line of a column in code units (clamped to the line).
size_t BytesBefore(std::string_view line, size_t cUnits, bool bUtf8);

} // namespace lsp
