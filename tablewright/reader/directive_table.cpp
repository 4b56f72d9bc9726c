#include "reader/directive_table.h"

#include <cstring>
#include <vector>

using C = CompileContext;

// clang-format off
const DirectiveDef k_rgDirectives[] = {
    // block  params  name                              handler                                  defined in
    { 0,       3,     "START_TABLE",                    &C::HandleStartTable },                  // tables/table_directives.cpp
    { 0,       1,     "START_TABLE_STATS",              &C::HandleStartTableStats },             // tables/stats_tables.cpp
    { 0,      -1,     "START_SCHEMA",                   &C::HandleStartSchema },                 // tables/table_directives.cpp
    { 0,       3,     "BIN_FIELD",                      &C::HandleBinField },                    // tables/column_directives.cpp
    { 0,       3,     "INT_FIELD",                      &C::HandleIntField },                    // tables/column_directives.cpp
    { 0,       3,     "STR_FIELD",                      &C::HandleStrField },                    // tables/column_directives.cpp
    { 0,       3,     "BYTE_FIELD",                     &C::HandleByteField },                   // tables/column_directives.cpp
    { 0,       3,     "VAR_BYTE_FIELD",                 &C::HandleVarByteField },                // tables/column_directives.cpp
    { 0,       3,     "VAR_CHAR_FIELD",                 &C::HandleVarCharField },                // tables/column_directives.cpp
    { 0,       3,     "NVAR_CHAR_FIELD",                &C::HandleNVarCharField },               // tables/column_directives.cpp
    { 0,       5,     "STAT_FIELD",                     &C::HandleStatField },                   // tables/stats_tables.cpp
    { 0,       2,     "ROWVERSION_FIELD",               &C::HandleRowVersionField },             // tables/column_directives.cpp
    { 0,       2,     "TEXT_FIELD",                     &C::HandleTextField },                   // tables/column_directives.cpp
    { 0,       2,     "IMAGE_FIELD",                    &C::HandleImageField },                  // tables/column_directives.cpp
    { 0,       2,     "VARIANT_FIELD",                  &C::HandleVariantField },                // tables/column_directives.cpp
    { 0,       1,     "AUTOINCREMENT_FIELD",            &C::HandleAutoIncrementField },          // keys/foreign_keys.cpp
    { 0,       0,     "END_TABLE",                      &C::HandleEndTable },                    // tables/record_class.cpp
    { 0,       1,     "TIME_PARTITION_COLUMN",          &C::HandleTimePartitionColumn },         // keys/table_options.cpp
    { 0,       1,     "OWNING_APPLICATION",             &C::HandleOwningApplication },           // keys/table_options.cpp
    { 0,       2,     "TABLE_PROPERTY",                 &C::HandleTableProperty },               // keys/table_options.cpp
    { 0,       2,     "PRIMARY_KEY_CLUSTERED",          &C::HandlePrimaryKeyClustered },         // keys/keys_indexes.cpp
    { 0,       6,     "FOREIGN_KEY_CONSTRAINT",         &C::HandleForeignKeyConstraint },        // keys/foreign_keys.cpp
    { 0,       1,     "PRIMARY_KEY",                    &C::HandlePrimaryKey },                  // keys/keys_indexes.cpp
    { 0,      -2,     "PRIMARY_KEYS",                   &C::HandlePrimaryKeys },                 // keys/keys_indexes.cpp
    { 0,       2,     "UNIQUE_FIELD",                   &C::HandleUniqueField },                 // keys/keys_indexes.cpp
    { 0,      -3,     "UNIQUE_FIELDS",                  &C::HandleUniqueFields },                // keys/keys_indexes.cpp
    { 0,       2,     "INDEX_FIELD",                    &C::HandleIndexField },                  // keys/keys_indexes.cpp
    { 0,      -3,     "INDEX_FIELDS",                   &C::HandleIndexFields },                 // keys/keys_indexes.cpp
    { 0,      -2,     "INDEX_INCLUDES",                 &C::HandleIndexIncludes },               // keys/keys_indexes.cpp
    { 0,       3,     "CLUSTERED_INDEX_FIELD",          &C::HandleClusteredIndexField },         // keys/keys_indexes.cpp
    { 0,      -3,     "CLUSTERED_INDEX_FIELDS",         &C::HandleClusteredIndexFields },        // keys/keys_indexes.cpp
    { 0,      -2,     "COMPRESS_INDEX",                 &C::HandleCompressIndex },               // keys/keys_indexes.cpp
    { 0,       1,     "WIPE_TABLE_BETWEEN_TESTS",       &C::HandleWipeTableBetweenTests },       // keys/table_options.cpp
    { 0,       1,     "ALLOW_WIPE_TABLE_IN_PRODUCTION", &C::HandleAllowWipeTableInProduction },  // keys/table_options.cpp
    { 0,       2,     "IGNORE_TABLES",                  &C::HandleIgnoreTables },                // keys/table_options.cpp
    { 0,      -3,     "PRIMARY_KEYS_CLUSTERED",         &C::HandlePrimaryKeysClustered },        // keys/keys_indexes.cpp
    { 0,       1,     "LEGACY_GAME_KEY_TABLE",          &C::HandleLegacyGameKeyTable },          // keys/foreign_keys.cpp
    { 1,       0,     "BEGIN_QUOTE_CLASS",              &C::HandleBeginQuoteClass },             // blocks/quote_blocks.cpp
    { 1,       0,     "BEGIN_QUOTE_CLASS_SOURCE",       &C::HandleBeginQuoteClassSource },       // blocks/quote_blocks.cpp
    { 1,       0,     "BEGIN_QUOTE_HEADER",             &C::HandleBeginQuoteHeader },            // blocks/quote_blocks.cpp
    { 0,       0,     "PREPOPULATED_TABLE",             &C::HandlePrepopulatedTable },           // keys/table_options.cpp
    { 0,       3,     "FTS_CATALOG",                    &C::HandleFtsCatalog },                  // keys/full_text.cpp
    { 0,       1,     "ENABLE_FTS",                     &C::HandleEnableFts },                   // keys/full_text.cpp
    { 0,      -2,     "FULLTEXT_INDEX",                 &C::HandleFullTextIndex },               // keys/full_text.cpp
    { 1,       4,     "BEGIN_TRIGGER_INSTEAD_OF",       &C::HandleBeginTriggerInsteadOf },       // blocks/sql_bodies.cpp
    { 1,       4,     "BEGIN_TRIGGER_AFTER",            &C::HandleBeginTriggerAfter },           // blocks/sql_bodies.cpp
    { 0,       0,     "END_TRIGGER",                    &C::HandleEndTrigger },                  // blocks/sql_bodies.cpp
    { 1,       2,     "BEGIN_PROCEDURE",                &C::HandleBeginProcedure },              // blocks/sql_bodies.cpp
    { 0,       0,     "END_PROCEDURE",                  &C::HandleEndProcedure },                // blocks/sql_bodies.cpp
    { 1,       2,     "BEGIN_UDT",                      &C::HandleBeginUdt },                    // blocks/sql_bodies.cpp
    { 0,       0,     "END_UDT",                        &C::HandleEndUdt },                      // blocks/sql_bodies.cpp
    { 0,       1,     "PARTITION_INTERVAL",             &C::HandlePartitionInterval },           // keys/table_options.cpp
    { 0,       3,     "PARTITION_VIEW",                 &C::HandlePartitionView },               // keys/table_options.cpp
    { 0,       1,     "PARTITION_KEEP",                 &C::HandlePartitionKeep },               // keys/table_options.cpp
    { 0,       1,     "MEMCACHE_SCHEMA_NUMBER",         &C::HandleMemcacheSchemaNumber },        // keys/table_options.cpp
    { 0,       1,     "INCLUDE_SCHEMA",                 &C::HandleIncludeSchema },               // reader/include_schema.cpp
    { 0,      -1,     nullptr,                          nullptr },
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
    DirectiveIndex()
    {
        for (const DirectiveDef* pDef = k_rgDirectives; pDef->pfnHandler; ++pDef)
        {
            const size_t cch = std::strlen(pDef->pszName);
            if (m_rgvecByLength.size() <= cch)
                m_rgvecByLength.resize(cch + 1);
            m_rgvecByLength[cch].push_back(pDef);
        }
    }
    // The first row named exactly strName, as the table is searched.
    const DirectiveDef* Find(const std::string& strName) const
    {
        if (strName.empty() || strName.size() >= m_rgvecByLength.size())
            return nullptr;
        // Names of one length mostly differ in their first or last character.
        const size_t iLast = strName.size() - 1;
        for (const DirectiveDef* pDef : m_rgvecByLength[strName.size()])
        {
            if (pDef->pszName[0] == strName[0] && pDef->pszName[iLast] == strName[iLast] &&
                std::memcmp(pDef->pszName, strName.data(), iLast) == 0)
                return pDef;
        }
        return nullptr;
    }

private:
    std::vector<std::vector<const DirectiveDef*>> m_rgvecByLength;
};

} // namespace

const DirectiveDef* LookupDirective(const std::string& strName)
{
    static const DirectiveIndex s_index;
    return s_index.Find(strName);
}
