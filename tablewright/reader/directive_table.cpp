/*
 * Holds the schema language's directives as one constant array of DirectiveDef rows, and finds a
 * row by its exact name. Each row pairs a name with its CompileContext handler, its parameter
 * count and whether it opens a text block. The parameter names and summary are for people writing
 * schemas, and the trailing comments name the file that defines each handler. A row with a null
 * handler and a null name ends the array, and every walk over it stops there. LookupDirective
 * answers from a DirectiveIndex that it builds from the array on its first call.
 */
#include "reader/directive_table.h"

#include <cstring>
#include <vector>

using C = CompileContext;

// clang-format off
const DirectiveDef k_rgDirectives[] = {
    // block params name                           parameters                     handler                                    description                                                                                                     defined in
    { 0,   3, "START_TABLE",                     "catalog, name, property",     &C::HandleStartTable,                      "Opens an ordinary table: its catalog, its name and TABLE_PROP_NORMAL or TABLE_PROP_TEST." },                  // tables/table_directives.cpp
    { 0,   1, "START_TABLE_STATS",               "name",                        &C::HandleStartTableStats,                 "Opens a statistics table with its base table and interval tables." },                                         // tables/stats_tables.cpp
    { 0,  -1, "START_SCHEMA",                    "kind, header...",             &C::HandleStartSchema,                     "Chooses the flavour of the generated code (Boreal or QV) and the header the source includes first." },        // tables/table_directives.cpp
    { 0,   3, "BIN_FIELD",                       "field, column, type",         &C::HandleBinField,                        "Adds a binary column holding a value of a C++ type." },                                                       // tables/column_directives.cpp
    { 0,   3, "INT_FIELD",                       "field, column, type",         &C::HandleIntField,                        "Adds an integer column of a member type from the type map." },                                                // tables/column_directives.cpp
    { 0,   3, "STR_FIELD",                       "field, column, size",         &C::HandleStrField,                        "Adds a fixed-size character column." },                                                                       // tables/column_directives.cpp
    { 0,   3, "BYTE_FIELD",                      "field, column, size",         &C::HandleByteField,                       "Adds a fixed-size binary column." },                                                                          // tables/column_directives.cpp
    { 0,   3, "VAR_BYTE_FIELD",                  "field, column, max_length",   &C::HandleVarByteField,                    "Adds a variable-length binary column." },                                                                     // tables/column_directives.cpp
    { 0,   3, "VAR_CHAR_FIELD",                  "field, column, max_length",   &C::HandleVarCharField,                    "Adds a variable-length character column." },                                                                  // tables/column_directives.cpp
    { 0,   3, "NVAR_CHAR_FIELD",                 "field, column, max_length",   &C::HandleNVarCharField,                   "Adds a variable-length Unicode character column." },                                                          // tables/column_directives.cpp
    { 0,   5, "STAT_FIELD",                      "field, type, aggregation, accumulation, parse", &C::HandleStatField,                       "Adds a column to a statistics table." },                                                    // tables/stats_tables.cpp
    { 0,   2, "ROWVERSION_FIELD",                "field, column",               &C::HandleRowVersionField,                 "Adds a row-version column." },                                                                                // tables/column_directives.cpp
    { 0,   2, "TEXT_FIELD",                      "field, column",               &C::HandleTextField,                       "Adds a text column." },                                                                                       // tables/column_directives.cpp
    { 0,   2, "IMAGE_FIELD",                     "field, column",               &C::HandleImageField,                      "Adds an image column." },                                                                                     // tables/column_directives.cpp
    { 0,   2, "VARIANT_FIELD",                   "field, column",               &C::HandleVariantField,                    "Adds a variant column." },                                                                                    // tables/column_directives.cpp
    { 0,   1, "AUTOINCREMENT_FIELD",             "field",                       &C::HandleAutoIncrementField,              "Marks a column declared before it as auto-incrementing." },                                                   // keys/foreign_keys.cpp
    { 0,   0, "END_TABLE",                       "",                            &C::HandleEndTable,                        "Closes the current table and writes its record class." },                                                     // tables/record_class.cpp
    { 0,   1, "TIME_PARTITION_COLUMN",           "field",                       &C::HandleTimePartitionColumn,             "Names the column that partitions the table by time." },                                                       // keys/table_options.cpp
    { 0,   1, "OWNING_APPLICATION",              "appid",                       &C::HandleOwningApplication,               "Sets the application that owns the table (a number above 0)." },                                              // keys/table_options.cpp
    { 0,   2, "TABLE_PROPERTY",                  "property, unused",            &C::HandleTableProperty,                   "Adds a property to the table." },                                                                             // keys/table_options.cpp
    { 0,   2, "PRIMARY_KEY_CLUSTERED",           "number, field",               &C::HandlePrimaryKeyClustered,             "Declares the clustered primary key on one field." },                                                          // keys/keys_indexes.cpp
    { 0,   6, "FOREIGN_KEY_CONSTRAINT",          "name, column, table, ref_column, action, action", &C::HandleForeignKeyConstraint,            "Declares a foreign key from a column of this table to a column of another table." },      // keys/foreign_keys.cpp
    { 0,   1, "PRIMARY_KEY",                     "field",                       &C::HandlePrimaryKey,                      "Declares the primary key on one field; the field is not checked." },                                          // keys/keys_indexes.cpp
    { 0,  -2, "PRIMARY_KEYS",                    "field, field...",             &C::HandlePrimaryKeys,                     "Declares the primary key on several fields." },                                                               // keys/keys_indexes.cpp
    { 0,   2, "UNIQUE_FIELD",                    "index, field",                &C::HandleUniqueField,                     "Declares a unique index on one field." },                                                                     // keys/keys_indexes.cpp
    { 0,  -3, "UNIQUE_FIELDS",                   "index, field, field...",      &C::HandleUniqueFields,                    "Declares a unique index on several fields." },                                                                // keys/keys_indexes.cpp
    { 0,   2, "INDEX_FIELD",                     "index, field",                &C::HandleIndexField,                      "Declares an index on one field." },                                                                           // keys/keys_indexes.cpp
    { 0,  -3, "INDEX_FIELDS",                    "index, field, field...",      &C::HandleIndexFields,                     "Declares an index on several fields." },                                                                      // keys/keys_indexes.cpp
    { 0,  -2, "INDEX_INCLUDES",                  "index, field...",             &C::HandleIndexIncludes,                   "Adds included fields to an index; the fields are not checked." },                                             // keys/keys_indexes.cpp
    { 0,   3, "CLUSTERED_INDEX_FIELD",           "number, index, field",        &C::HandleClusteredIndexField,             "Declares the clustered index on one field; the field is not checked." },                                      // keys/keys_indexes.cpp
    { 0,  -3, "CLUSTERED_INDEX_FIELDS",          "number, index, field, field...", &C::HandleClusteredIndexFields,            "Declares the clustered index on several fields." },                                                        // keys/keys_indexes.cpp
    { 0,  -2, "COMPRESS_INDEX",                  "index, compression",          &C::HandleCompressIndex,                   "Compresses an index declared before it (or PK) with ROW or PAGE." },                                          // keys/keys_indexes.cpp
    { 0,   1, "WIPE_TABLE_BETWEEN_TESTS",        "policy",                      &C::HandleWipeTableBetweenTests,           "Sets how tests wipe the table." },                                                                            // keys/table_options.cpp
    { 0,   1, "ALLOW_WIPE_TABLE_IN_PRODUCTION",  "value",                       &C::HandleAllowWipeTableInProduction,      "Allows wiping the table in production." },                                                                    // keys/table_options.cpp
    { 0,   2, "IGNORE_TABLES",                   "catalog, name",               &C::HandleIgnoreTables,                    "Registers a table the schema ignores." },                                                                     // keys/table_options.cpp
    { 0,  -3, "PRIMARY_KEYS_CLUSTERED",          "number, field, field...",     &C::HandlePrimaryKeysClustered,            "Declares the clustered primary key on several fields." },                                                     // keys/keys_indexes.cpp
    { 0,   1, "LEGACY_GAME_KEY_TABLE",           "name",                        &C::HandleLegacyGameKeyTable,              "Declares a whole key table of a fixed shape." },                                                              // keys/foreign_keys.cpp
    { 1,   0, "BEGIN_QUOTE_CLASS",               "",                            &C::HandleBeginQuoteClass,                 "Opens C++ text copied into the next record class, up to END_QUOTE_CLASS." },                                  // blocks/quote_blocks.cpp
    { 1,   0, "BEGIN_QUOTE_CLASS_SOURCE",        "",                            &C::HandleBeginQuoteClassSource,           "Opens C++ text copied after the next record class's members in the source, up to END_QUOTE_CLASS_SOURCE." },  // blocks/quote_blocks.cpp
    { 1,   0, "BEGIN_QUOTE_HEADER",              "",                            &C::HandleBeginQuoteHeader,                "Opens C++ text copied into the header before the next record class, up to END_QUOTE_HEADER." },               // blocks/quote_blocks.cpp
    { 0,   0, "PREPOPULATED_TABLE",              "",                            &C::HandlePrepopulatedTable,               "Marks the table as filled in advance." },                                                                     // keys/table_options.cpp
    { 0,   3, "FTS_CATALOG",                     "catalog, name, value",        &C::HandleFtsCatalog,                      "Registers a full-text catalog." },                                                                            // keys/full_text.cpp
    { 0,   1, "ENABLE_FTS",                      "value",                       &C::HandleEnableFts,                       "Turns full-text search on or off." },                                                                         // keys/full_text.cpp
    { 0,  -2, "FULLTEXT_INDEX",                  "name, field...",              &C::HandleFullTextIndex,                   "Declares a full-text index; the fields are not checked." },                                                   // keys/full_text.cpp
    { 1,   4, "BEGIN_TRIGGER_INSTEAD_OF",        "catalog, type, table, name",  &C::HandleBeginTriggerInsteadOf,           "Opens the SQL body of an INSTEAD OF trigger, up to END_TRIGGER." },                                           // blocks/sql_bodies.cpp
    { 1,   4, "BEGIN_TRIGGER_AFTER",             "catalog, type, table, name",  &C::HandleBeginTriggerAfter,               "Opens the SQL body of an AFTER trigger, up to END_TRIGGER." },                                                // blocks/sql_bodies.cpp
    { 0,   0, "END_TRIGGER",                     "",                            &C::HandleEndTrigger,                      "Ends a trigger body and registers the trigger." },                                                            // blocks/sql_bodies.cpp
    { 1,   2, "BEGIN_PROCEDURE",                 "catalog, name",               &C::HandleBeginProcedure,                  "Opens the SQL body of a stored procedure, up to END_PROCEDURE." },                                            // blocks/sql_bodies.cpp
    { 0,   0, "END_PROCEDURE",                   "",                            &C::HandleEndProcedure,                    "Ends a procedure body and registers the procedure." },                                                        // blocks/sql_bodies.cpp
    { 1,   2, "BEGIN_UDT",                       "catalog, name",               &C::HandleBeginUdt,                        "Opens the SQL body of a user-defined type, up to END_UDT." },                                                 // blocks/sql_bodies.cpp
    { 0,   0, "END_UDT",                         "",                            &C::HandleEndUdt,                          "Ends a user-defined type body and registers the type." },                                                     // blocks/sql_bodies.cpp
    { 0,   1, "PARTITION_INTERVAL",              "interval",                    &C::HandlePartitionInterval,               "Sets the partition interval of the table." },                                                                 // keys/table_options.cpp
    { 0,   3, "PARTITION_VIEW",                  "name, count, type",           &C::HandlePartitionView,                   "Adds a sliding partition view (EXCLUSIVE or INCLUSIVE, 1 to 365)." },                                         // keys/table_options.cpp
    { 0,   1, "PARTITION_KEEP",                  "count",                       &C::HandlePartitionKeep,                   "Sets how many partitions are kept (1 to 1000), after PARTITION_INTERVAL." },                                  // keys/table_options.cpp
    { 0,   1, "MEMCACHE_SCHEMA_NUMBER",          "number",                      &C::HandleMemcacheSchemaNumber,            "Sets the table's memcache schema number." },                                                                  // keys/table_options.cpp
    { 0,   1, "INCLUDE_SCHEMA",                  "path",                        &C::HandleIncludeSchema,                   "Reads another schema file here; folders are separated by a backslash." },                                     // reader/include_schema.cpp
    { 0,  -1, nullptr,                           nullptr,                       nullptr,                                   nullptr },
};
// clang-format on

namespace
{

// The rows grouped by the length of their names, built once: every word of a
// schema outside a list is looked up, and a word is compared only with the few
// names of its length.
class DirectiveIndex
{
public:
    // Buckets are indexed by name length, so the vector grows to one more than the longest name.
    // With ALLOW_WIPE_TABLE_IN_PRODUCTION at 30 characters, that makes 31 buckets. Most of them
    // are empty, and bucket 0 always is, since no row has an empty name.
    DirectiveIndex()
    {
        // The loop ends on the null handler of the terminating row. That row's name is null too,
        // and testing the handler before the body runs keeps strlen from ever seeing it.
        for (const DirectiveDef* pDef = k_rgDirectives; pDef->pfnHandler; ++pDef)
        {
            // This is the length in bytes without the terminator. It is the same length a
            // std::string_view of that name reports, so the constructor and Find agree on the
            // bucket.
            const size_t cch = std::strlen(pDef->pszName);
            // The vector grows only when a longer name appears. The first row, START_TABLE, makes
            // the size 12 so that bucket 11 exists, and resize fills the lengths in between with
            // empty vectors. A later, shorter name such as END_UDT at 7 then fits without growing.
            if (m_rgvecByLength.size() <= cch)
                m_rgvecByLength.resize(cch + 1);
            // Rows join their bucket in table order, so Find meets them in the same order as a
            // linear search of the table would. Among equal names, the earlier row wins.
            m_rgvecByLength[cch].push_back(pDef);
        }
    }
    // The first row named exactly strName, as the table is searched.
    const DirectiveDef* Find(std::string_view strName) const
    {
        // An empty word, or one of 31 or more characters, cannot match and returns null at once.
        // This test also keeps strName[0] and strName[iLast] below in range, since iLast would
        // wrap round for an empty view.
        if (strName.empty() || strName.size() >= m_rgvecByLength.size())
            return nullptr;
        // Names of one length mostly differ in their first or last character.
        const size_t iLast = strName.size() - 1;
        // For a nine-character word the bucket holds BIN_FIELD, INT_FIELD, STR_FIELD, END_TABLE
        // and BEGIN_UDT, in that order. Looking up END_TABLE rejects the first three on their
        // first character and matches on the fourth without reaching BEGIN_UDT.
        for (const DirectiveDef* pDef : m_rgvecByLength[strName.size()])
        {
            // The lengths are already equal here. Matching characters 0 to iLast-1 with memcmp,
            // and character iLast on its own, therefore amounts to exact, case-sensitive equality.
            // The first-character test repeats part of the memcmp but rejects most rows before it
            // runs. For a one-character word iLast is 0, and memcmp compares nothing.
            if (pDef->pszName[0] == strName[0] && pDef->pszName[iLast] == strName[iLast] &&
                std::memcmp(pDef->pszName, strName.data(), iLast) == 0)
                return pDef;
        }
        // No row of this length carries the name. Unknown words, lowercase spellings and names
        // with trailing blanks end here or at the length test above.
        return nullptr;
    }

private:
    // The rows have static storage, so these pointers into k_rgDirectives stay valid for the
    // index's whole life.
    std::vector<std::vector<const DirectiveDef*>> m_rgvecByLength;
};

} // namespace

// Returns a pointer into k_rgDirectives, valid for the whole run, so callers may keep it as
// TakeDirectiveName does. A null result means the word names no directive in any spelling other
// than the exact one.
const DirectiveDef* LookupDirective(std::string_view strName)
{
    // A function-local static is built on the first call. Under C++11 rules it is built only once,
    // even if calls race. Because k_rgDirectives is const, the index built then matches the table
    // for the rest of the run.
    static const DirectiveIndex s_index;
    // A std::string argument, such as the reader's token, converts to the view without copying its
    // characters.
    return s_index.Find(strName);
}
