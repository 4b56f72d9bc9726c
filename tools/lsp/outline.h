// The outline of a document: its tables with their columns and keys, its bodies
// and its inclusions, as the protocol's document symbols.
#pragma once

#include "schema_analysis.h"
#include "text_position.h"

#include <string>

namespace lsp
{

// The symbols as JSON text, written straight out: ten thousand tables make a reply
// of tens of megabytes, which a tree of JSON values would take many times over in
// memory and in time. The text comes in pieces of about a megabyte, so that it
// never has to move to grow.
std::vector<std::string> OutlineJson(const SchemaAnalysis& analysis, const std::string& strText,
                                     const LineIndex& lines, bool bUtf8);

// Appends a string as a JSON string literal; bytes that are no UTF-8 become U+FFFD.
void AppendJsonString(std::string& strOut, std::string_view text);

} // namespace lsp
