/*
 * Builds a full schema from a snapshot, finishes its initialization, then renders it as T-SQL.
 */
#include "snapshot_schema.h"

namespace tsql_test
{

std::string CreateScript(const VEDOV::SchemaSnapshot& snapshot)
{
    VEDOV::CSchemaFull schemaFull;
    VEDOV::RegisterSnapshot(snapshot, schemaFull);
    schemaFull.FinishInit();
    return VEDOV::RenderTSql(schemaFull);
}

} // namespace tsql_test
