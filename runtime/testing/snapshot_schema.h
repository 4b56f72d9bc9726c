// Tests describe schemas as snapshots and still render them with the CREATE
// renderer.
#pragma once

#include "tablewright_runtime/runtime.h"
#include "tablewright_runtime/snapshot.h"

namespace tsql_test
{

// The CREATE script of the snapshot's schema.
std::string CreateScript(const VEDOV::SchemaSnapshot& snapshot);

} // namespace tsql_test
