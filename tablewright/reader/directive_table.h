// The directive table: every directive of the schema language with its parameter
// count, whether it opens a text block, its handler, and for the people who write
// schemas its parameter names and a one-line description.
#pragma once

#include "driver/compile_context.h"

#include <string_view>

struct DirectiveDef
{
    int bBeginsTextBlock; // the handler switches the reader into a capture state
    // Exact parameter count when 0 or more; -n means at least n. -1 also lets the
    // directive stand without a list.
    int nParams;
    const char* pszName;
    // The parameter names, comma-separated; a name ending in "..." may repeat.
    const char* pszParams;
    DirectiveHandler pfnHandler;
    const char* pszSummary;
};

// The table's rows, ended by a row whose handler is null.
extern const DirectiveDef k_rgDirectives[];

// The row named exactly pszName, or null.
const DirectiveDef* LookupDirective(std::string_view strName);
