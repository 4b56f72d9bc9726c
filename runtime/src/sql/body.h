// What the library reads in the SQL text of a trigger, procedure or type: only
// its first words and its lines, never its statements.
#pragma once

#include "tablewright_runtime/schema.h"

#include <string>

namespace VEDOV
{

// True if the text begins with what stands between the object's name and its
// statements up to and including AS: AS itself, or a procedure's parameters and
// options, or a trigger's WITH APPEND / NOT FOR REPLICATION. The renderer writes
// AS only where the text does not.
bool BBodySuppliesAs(ESqlObjectKind eKind, const std::string& strText);

// True if the text holds nothing but blanks, comments and an AS: no statement of
// a trigger or procedure, no definition of a type (FROM ... or AS TABLE ...).
bool BBodyEmpty(const std::string& strText);

// The 1-based number of the first line that a client would take for a batch
// separator (GO, any case, alone or with a count or a comment), or 0.
int IBatchSeparatorLine(const std::string& strText);

} // namespace VEDOV
