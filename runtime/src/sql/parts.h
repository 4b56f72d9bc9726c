// The pieces of the T-SQL script, one function each, so that every script that
// creates or changes a schema writes a column, a key, an index or a code object
// the same way.
#pragma once

#include "tablewright_runtime/schema.h"

#include <string>

namespace VEDOV
{

// What the database engine stores for a column type.
enum ESqlFamily
{
    k_ESqlFamilyNumber, // integers, bits, floating point
    k_ESqlFamilyCharacter,
    k_ESqlFamilyBinary,
    k_ESqlFamilyRowVersion,
    k_ESqlFamilyVariant,
};

struct SqlColumnType
{
    std::string strType; // INT, VARCHAR(64), VARBINARY(MAX), ...
    ESqlFamily eFamily = k_ESqlFamilyNumber;
    bool bBit = false;         // BIT columns share bytes in the row, eight to a byte
    bool bFixed = false;       // every value takes cubFixed bytes
    bool bLargeObject = false; // (MAX): no index key, stored off the row
    uint32 cubFixed = 0;       // the stored size of a fixed-size value
    uint32 cubMax = 0;         // the largest value of a variable-size type (not for large objects)
};

// The column type of a field as the database engine sees it.
SqlColumnType SqlColumnTypeOf(const FieldInfo& field);

// The order in which a table's indexes are built, by kind: the clustered one first,
// since building it after the nonclustered ones rebuilds them. They are dropped in
// the reverse order, since dropping it first rebuilds them too.
const bool k_rgbClusteredInBuildOrder[] = {true, false};

inline int IndexBuildRank(bool bClustered)
{
    return bClustered ? 0 : 1;
}

// The batches that open a database's section: USE, after a batch that stops the
// script where the database does not exist. A client that goes on after an error
// (sqlcmd without -b) would otherwise run the section in the database it is in.
// strAlso runs before the stop (the upgrade notes its failure there).
std::string UseDatabaseText(const std::string& strDatabase, const std::string& strAlso = "");

// The name of a table's primary-key constraint, PK_<table>; the full-text index
// names it as its key index.
std::string PrimaryKeyName(const CSchema& table);

// True if the column allows NULL: only a column that a foreign key sets to NULL.
bool BColumnNullable(const CSchema& table, int iField);

// "[name] TYPE [IDENTITY(1, 1)] NULL|NOT NULL", the column's line in CREATE TABLE
// and in ALTER TABLE ... ADD.
std::string SqlColumnDefinition(const CSchema& table, int iField);

// "CREATE TABLE [dbo].[name]" with every column and the primary key, ending with
// ");" and a line end.
std::string SqlCreateTable(const CSchema& table);

// "CONSTRAINT [PK_<table>] PRIMARY KEY CLUSTERED|NONCLUSTERED (...) [WITH (...)]".
std::string SqlPrimaryKeyConstraint(const CSchema& table, const IndexInfo& key);

// "CREATE [UNIQUE] CLUSTERED|NONCLUSTERED INDEX ... ;" with a line end.
std::string SqlCreateIndex(const CSchema& table, const IndexInfo& index);

// "ALTER TABLE ... ADD CONSTRAINT ... FOREIGN KEY ... ;" with a line end. The
// referenced table must be registered (FinishInit checked it).
std::string SqlAddForeignKey(const CSchemaFull& schemaFull, const CSchema& table,
                             const ForeignKeyInfo& fk);

// "EXEC sys.sp_addextendedproperty ...;" with a line end.
std::string SqlAddTableProperty(const CSchema& table, const std::string& strProperty);

// "CREATE FULLTEXT CATALOG [name] [AS DEFAULT];" with a line end.
std::string SqlCreateFullTextCatalog(const FullTextCatalogInfo& catalog);

// "CREATE FULLTEXT INDEX ON ... KEY INDEX [PK_<table>] ON [catalog];" with a line
// end, for a table that has a full-text index.
std::string SqlCreateFullTextIndex(const CSchemaFull& schemaFull, const CSchema& table);

// The CREATE statement of a trigger, procedure or user-defined type, ending with a
// line end (no batch separator).
std::string SqlCreateCodeObject(const CSchemaFull& schemaFull, const SqlObjectInfo& object);

// A catalog's database: its enumerator without k_ESchemaCatalog ("Main").
std::string DatabaseName(ESchemaCatalog eCatalog);

// "[dbo].[name]".
std::string QualifiedName(const std::string& strName);

} // namespace VEDOV
