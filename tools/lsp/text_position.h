// Lines and columns of a document's text, in bytes and in the units positions of
// the protocol count (UTF-16 code units unless both sides agreed on UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lsp
{

// Where each line begins; a line ends before its '\n'.
std::vector<size_t> LineStarts(const std::string& strText);
// The same into a list that keeps its storage.
void FillLineStarts(const std::string& strText, std::vector<size_t>& vecStarts);

// Line iLine (from 0) without its line end; empty past the end.
std::string_view LineText(const std::string& strText, const std::vector<size_t>& vecLineStarts,
                          size_t iLine);

// The column of a byte offset within a line, in code units.
size_t UnitsBefore(std::string_view line, size_t cBytes, bool bUtf8);
// The byte offset within a line of a column in code units (clamped to the line).
size_t BytesBefore(std::string_view line, size_t cUnits, bool bUtf8);

} // namespace lsp
