// The snapshot form of single registered objects, which both scripts render.
#pragma once

#include "tablewright_runtime/snapshot.h"

namespace VEDOV
{

SnapshotColumn TakeColumn(const CSchema& table, int iField);
SnapshotIndex TakeIndex(const CSchema& table, const IndexInfo& index);
SnapshotForeignKey TakeForeignKey(const CSchemaFull& schemaFull, const CSchema& table,
                                  const ForeignKeyInfo& fk);
SnapshotTable TakeTable(const CSchemaFull& schemaFull, const CSchema& table);
SnapshotCode TakeCode(const CSchemaFull& schemaFull, const SqlObjectInfo& object);

} // namespace VEDOV
