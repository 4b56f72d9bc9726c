// Rendering of a finished schema set as a T-SQL script.
#pragma once

#include "tablewright_runtime/schema.h"

#include <string>

namespace VEDOV
{

// The script that creates every object of the set, one section per catalog
// (database). Throws SchemaError if the set is not finished.
std::string RenderTSql(const CSchemaFull& schemaFull);

// The column type of a field, such as INT, VARCHAR(64) or VARBINARY(MAX).
std::string SqlTypeOf(const FieldInfo& field);

// [name] with every ] doubled.
std::string QuoteIdentifier(const std::string& strName);
// N'text' with every ' doubled.
std::string QuoteString(const std::string& strText);

} // namespace VEDOV
