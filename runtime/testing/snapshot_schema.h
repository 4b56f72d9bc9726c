// Registers a snapshot's schema as generated code would, so that tests can
// describe schemas as snapshots and still render them with the CREATE renderer.
#pragma once

#include "tablewright_runtime/runtime.h"
#include "tablewright_runtime/snapshot.h"

namespace tsql_test
{

// Registers every table, key, index, reference and object of the snapshot and
// finishes the set. Throws SchemaError where registration refuses the schema.
void RegisterSnapshot(const VEDOV::SchemaSnapshot& snapshot, VEDOV::CSchemaFull& schemaFull);

// The CREATE script of the snapshot's schema.
std::string CreateScript(const VEDOV::SchemaSnapshot& snapshot);

} // namespace tsql_test
