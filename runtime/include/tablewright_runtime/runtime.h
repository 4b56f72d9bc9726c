// The run-time schema library that generated schema code is written against.
//
// Generated code names the library's classes and enumerators both with the
// namespace (VEDOV::CSchemaFull, VEDOV::k_ESchemaCatalogMain) and without it
// (k_ETypeString, CRecordVar, uint64), so the namespace is also opened here.
#pragma once

#include "tablewright_runtime/records.h"
#include "tablewright_runtime/schema.h"
#include "tablewright_runtime/tsql.h"
#include "tablewright_runtime/types.h"

using namespace VEDOV;
