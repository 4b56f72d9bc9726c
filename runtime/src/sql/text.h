// The T-SQL text of single schema objects, from their snapshot form: one place for
// the column, key, index, reference and code-object text of the scripts.
#pragma once

#include "sql/parts.h"
#include "tablewright_runtime/snapshot.h"

#include <string>
#include <vector>

namespace VEDOV
{

// [a], [b]
std::string ColumnListText(const std::vector<std::string>& vecColumns);
// [c] INT IDENTITY(1, 1) NOT NULL
std::string ColumnDefinitionText(const SnapshotColumn& column);
// " WITH (FILLFACTOR = 80, DATA_COMPRESSION = PAGE, ...)" with the extra options
// appended, or "" when there is none.
std::string IndexOptionsText(const SnapshotIndex& index, const std::vector<std::string>& vecExtra);
// CONSTRAINT [PK_T] PRIMARY KEY CLUSTERED ([a]) WITH (...)
std::string PrimaryKeyConstraintText(const SnapshotIndex& key,
                                     const std::vector<std::string>& vecExtra);
// CREATE ... INDEX [i] ON [dbo].[T] (...) ...; a clustered index holds every
// column, so it is written without INCLUDE.
std::string CreateIndexText(const std::string& strTable, const SnapshotIndex& index,
                            const std::vector<std::string>& vecExtra);
// ALTER TABLE [dbo].[T] [WITH CHECK ]ADD CONSTRAINT [fk] FOREIGN KEY ...;
std::string AddForeignKeyText(const std::string& strTable, const SnapshotForeignKey& fk,
                              const std::string& strReferencedTable, bool bWithCheck);
std::string AddPropertyText(const std::string& strTable, const std::string& strProperty);
std::string DropPropertyText(const std::string& strTable, const std::string& strProperty);
// CREATE TABLE with every column and the primary key, ending with ");" and a
// line end.
std::string CreateTableStatementText(const SnapshotTable& table);
// The table's statement, then its indexes (the clustered one first: created after
// the nonclustered ones, it would rebuild them) and its properties.
std::string CreateTableText(const SnapshotTable& table);
// CREATE [OR ALTER] TRIGGER/PROCEDURE/TYPE with its text, ending in a newline.
std::string CreateCodeText(const SnapshotCode& code, bool bCreateOrAlter);
std::string CreateFullTextCatalogText(const SnapshotFullTextCatalog& catalog);
std::string CreateFullTextIndexText(const std::string& strTable, const SnapshotIndex& key,
                                    const SnapshotFullTextIndex& index);

} // namespace VEDOV
