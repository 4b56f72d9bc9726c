// The key, index, option and full-text handlers run on a context whose current
// table is set up by hand, so each statement and list entry can be checked alone.
#include "driver/compile_context.h"

#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

namespace
{

// A context with the table Account open: fields AccountID, Name (column UserName)
// and Created. Messages go to a scratch file; the message tests check their text.
struct KeyContext
{
    // The field name Name differs from its column name UserName. Only this pair lets a test tell a
    // lookup by field name from one by column name.
    KeyContext()
    {
        // Both streams go to one scratch file, so no message reaches the console during the tests.
        ctx.SetStreams(pfMessages, pfMessages);
        ctx.m_pszCurrentFile = "schema.sch";
        ctx.m_rgchTableName = "Account";
        for (const auto& names : {std::pair<const char*, const char*>{"AccountID", "AccountID"},
                                  {"Name", "UserName"},
                                  {"Created", "Created"}})
        {
            ColumnDef column;
            column.eKind = k_EColumnScalar;
            column.strFieldName = names.first;
            column.strColumnName = names.second;
            ctx.m_vecColumns.push_back(column);
        }
    }
    // Copying is deleted because two copies would close the same FILE twice.
    ~KeyContext() { std::fclose(pfMessages); }
    KeyContext(const KeyContext&) = delete;
    KeyContext& operator=(const KeyContext&) = delete;

    // Calls the handler through its member pointer with the parameters' address, which is how
    // handlers receive their list.
    bool Run(DirectiveHandler pfnHandler, const ParamList& params)
    {
        return (ctx.*pfnHandler)(&params);
    }

    // Declared before ctx, so the scratch file is open by the time the constructor body hands it
    // to SetStreams.
    FILE* pfMessages = twtest::ScratchFile();
    CompileContext ctx;
};

struct StatementCase
{
    DirectiveHandler pfnHandler;
    ParamList params;
    const char* pszStatement;
};

TEST(KeyDirectives, TableDirectivesAppendTheirStatementAsWritten)
{
    // Each case must append exactly one statement to the table's list. Numbers are read from
    // leading digits: "abc" gives 0, "90x" gives 90 and "0570" gives 570. Names and the partition
    // view's "7x" are copied as written.
    const StatementCase rgCases[] = {
        // Field names match ignoring case; the call gets the directive's spelling.
        {&CompileContext::HandleIndexField,
         {"ByName", "NAME"},
         "CSchAccount::m_nByNameID = pSchema->IndexField( \"ByName\", \"NAME\" );"},
        {&CompileContext::HandleIndexFields,
         {"ByNameTime", "Name", "created"},
         "CSchAccount::m_nByNameTimeID = pSchema->IndexFields( \"ByNameTime\", \"Name,created\" "
         ");"},
        {&CompileContext::HandleUniqueField,
         {"UniqueName", "Name"},
         "CSchAccount::m_nUniqueNameID = pSchema->UniqueField( \"UniqueName\", \"Name\" );"},
        {&CompileContext::HandleUniqueFields,
         {"UniqueNameTime", "Name", "Created"},
         "CSchAccount::m_nUniqueNameTimeID = pSchema->UniqueFields( \"UniqueNameTime\", "
         "\"Name,Created\" );"},
        // The single clustered form tests no field; a number without digits is 0.
        {&CompileContext::HandleClusteredIndexField,
         {"abc", "ByTime", "NoSuchField"},
         "CSchAccount::m_nByTimeID = pSchema->ClusteredIndexField( 0, \"ByTime\", \"NoSuchField\" "
         ");"},
        // The plural form calls the plural method even for one field.
        {&CompileContext::HandleClusteredIndexFields,
         {"90x", "ByAccount", "AccountID"},
         "CSchAccount::m_nByAccountID = pSchema->ClusteredIndexFields( 90, \"ByAccount\", "
         "\"AccountID\" );"},
        {&CompileContext::HandlePrimaryKey,
         {"NoSuchField"},
         "CSchAccount::m_nPrimaryKeyID = pSchema->PrimaryKey( false, 0, \"NoSuchField\" );"},
        {&CompileContext::HandlePrimaryKeys,
         {"AccountID", "Name"},
         "CSchAccount::m_nPrimaryKeyID = pSchema->PrimaryKeys( false, 0, \"AccountID,Name\" );"},
        {&CompileContext::HandlePrimaryKeyClustered,
         {"100", "accountid"},
         "CSchAccount::m_nPrimaryKeyID = pSchema->PrimaryKey( true, 100, \"accountid\" );"},
        {&CompileContext::HandlePrimaryKeysClustered,
         {"-3", "AccountID", "Created"},
         "CSchAccount::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, -3, \"AccountID,Created\" );"},
        {&CompileContext::HandleIndexIncludes,
         {"NoSuchIndex", "A", "B"},
         "pSchema->AddIncludedFields( \"NoSuchIndex\", \"A,B\" );"},
        // Parameter 2 is a column name; any text containing an action name passes.
        {&CompileContext::HandleForeignKeyConstraint,
         {"FK_Owner", "username", "Users", "UserID", "VEDOV::k_EForeignKeyActionCascade",
          "anything"},
         "pSchema->AddFK( \"FK_Owner\", \"username\", \"Users\", \"UserID\", "
         "VEDOV::k_EForeignKeyActionCascade, anything );"},
        {&CompileContext::HandleAutoIncrementField,
         {"accountID"},
         "pSchema->AutoIncrementField( \"accountID\" );"},
        {&CompileContext::HandlePartitionInterval,
         {"k_EPartitionIntervalMinutely_TEST"},
         "pSchema->SetEPartitionInterval( k_EPartitionIntervalMinutely_TEST );"},
        // The member count is written as given, not as the number read from it.
        {&CompileContext::HandlePartitionView,
         {"Daily", "7x", "INCLUSIVE"},
         "pSchema->AddSlidingPartition( \"Daily\", 7x, k_EPartitionViewType_INCLUSIVE );"},
        {&CompileContext::HandlePartitionView,
         {"Yearly", "365", "EXCLUSIVE"},
         "pSchema->AddSlidingPartition( \"Yearly\", 365, k_EPartitionViewType_EXCLUSIVE );"},
        {&CompileContext::HandleTimePartitionColumn,
         {"CREATED"},
         "pSchema->SetTimePartitionColumn( \"CREATED\" );"},
        {&CompileContext::HandleWipeTableBetweenTests,
         {"k_EWipePolicyPreserveForStress"},
         "pSchema->SetTestWipePolicy( k_EWipePolicyPreserveForStress );"},
        {&CompileContext::HandleAllowWipeTableInProduction,
         {"true"},
         "pSchema->SetBAllowWipeTableInProd( true );"},
        {&CompileContext::HandleOwningApplication, {"0570"}, "pSchema->SetOwningAppID( 570 );"},
        {&CompileContext::HandleTableProperty,
         {"Archive", "unused"},
         "pSchema->AddTableProperty( \"Archive\" );"},
        {&CompileContext::HandleMemcacheSchemaNumber,
         {"k_nCacheAccounts + 1"},
         "pSchema->SetMemcacheSchemaNumber( k_nCacheAccounts + 1 );"},
        {&CompileContext::HandlePrepopulatedTable, {}, "pSchema->SetPrepopulatedTable();"},
        {&CompileContext::HandleFullTextIndex,
         {"SearchCatalog", "Name", "NoSuchField"},
         "pSchema->AddFullTextIndex( &schemaFull, \"SearchCatalog\", \"Name,NoSuchField\" );"},
    };
    // A fresh context per case, so no statement or clustered-index mark carries over from the case
    // before.
    for (const StatementCase& testCase : rgCases)
    {
        KeyContext key;
        EXPECT_TRUE(key.Run(testCase.pfnHandler, testCase.params)) << testCase.pszStatement;
        EXPECT_EQ(std::vector<std::string>{testCase.pszStatement},
                  key.ctx.m_tableInitLines.Lines());
        // Table directives never reach the schema-wide initializer list.
        EXPECT_TRUE(key.ctx.m_initLines.Empty()) << testCase.pszStatement;
    }
}

TEST(KeyDirectives, SchemaSetDirectivesGoStraightToTheInitializer)
{
    KeyContext key;
    // The namespace prefix, used as the expected results show.
    key.ctx.m_strNamespacePrefix = "VEDOV::";
    EXPECT_TRUE(key.Run(&CompileContext::HandleIgnoreTables, {"k_ESchemaCatalogMain", "Old"}));
    EXPECT_TRUE(
        key.Run(&CompileContext::HandleFtsCatalog, {"k_ESchemaCatalogFTS", "Search", "true"}));
    EXPECT_TRUE(key.Run(&CompileContext::HandleEnableFts, {"any text at all"}));
    // The wipe policy is checked here for its prefix; it still lands in the table's list, not the
    // initializer.
    EXPECT_TRUE(
        key.Run(&CompileContext::HandleWipeTableBetweenTests, {"k_EWipePolicyWipeForAllTests"}));

    // The prefix goes before the ignored catalog and the wipe policy, never before
    // the full-text catalog.
    const std::vector<std::string> vecInit = {
        "schemaFull.AddIgnoreTable( VEDOV::k_ESchemaCatalogMain, \"Old\" );",
        "schemaFull.AddFullTextCatalog( k_ESchemaCatalogFTS, \"Search\", true );",
        "schemaFull.EnableFTS( any text at all );",
    };
    EXPECT_EQ(vecInit, key.ctx.m_initLines.Lines());
    EXPECT_EQ(
        std::vector<std::string>{
            "pSchema->SetTestWipePolicy( VEDOV::k_EWipePolicyWipeForAllTests );"},
        key.ctx.m_tableInitLines.Lines());
}

TEST(KeyDirectives, KeysDeclareStaticsAndOnlyClusteredOnesMarkTheTable)
{
    KeyContext key;
    // A plain index and a non-clustered primary key declare statics but leave m_bHasClusteredIndex
    // unset.
    EXPECT_TRUE(key.Run(&CompileContext::HandleIndexField, {"ByName", "Name"}));
    EXPECT_TRUE(key.Run(&CompileContext::HandlePrimaryKey, {"AccountID"}));
    EXPECT_FALSE(key.ctx.m_bHasClusteredIndex);
    EXPECT_TRUE(key.Run(&CompileContext::HandleClusteredIndexField, {"1", "ByTime", "Created"}));
    EXPECT_TRUE(key.ctx.m_bHasClusteredIndex);

    const std::vector<std::string> vecStatics = {"int m_nByNameID", "int m_nPrimaryKeyID",
                                                 "int m_nByTimeID"};
    // Each key adds "int m_n<name>ID" in declaration order; the primary key always uses the name
    // PrimaryKey.
    EXPECT_EQ(vecStatics, key.ctx.m_vecTableStatics);
    const std::vector<std::tuple<std::string, std::string, std::string, bool>> vecExpected = {
        {"m_nByNameID", "Account", "ByName", false},
        {"m_nPrimaryKeyID", "Account", "", true},
        {"m_nByTimeID", "Account", "ByTime", false},
    };
    std::vector<std::tuple<std::string, std::string, std::string, bool>> vecActual;
    // The primary key's entry has an empty index name and is flagged as the primary key; the table
    // is the current one.
    for (const IndexStatic& entry : key.ctx.m_keyIndex.Entries())
        vecActual.emplace_back(entry.IdVar(), entry.Table(), entry.Index(), entry.IsPrimaryKey());
    EXPECT_EQ(vecExpected, vecActual);
}

TEST(KeyDirectives, RefusedDirectivesLeaveEveryListAsItWas)
{
    // Refusal reasons are as follows. The first case names a missing field. The second passes
    // UserName, a column name where a field name is needed. The two clustered primary keys and the
    // clustered index meet a table already marked clustered, and the plural key also names a
    // missing field. The first foreign key passes Name, a field name where a column name is
    // needed. The second spells setnull in the wrong case, and std::string::find does not ignore
    // case.
    const std::pair<DirectiveHandler, ParamList> rgCases[] = {
        {&CompileContext::HandleIndexFields, {"ByNameTime", "Name", "Missing"}},
        {&CompileContext::HandleUniqueField, {"ByMissing", "UserName"}},
        {&CompileContext::HandlePrimaryKeysClustered, {"1", "AccountID", "Missing"}},
        {&CompileContext::HandleClusteredIndexField, {"1", "Second", "Created"}},
        {&CompileContext::HandlePrimaryKeyClustered, {"1", "AccountID"}},
        {&CompileContext::HandleForeignKeyConstraint,
         {"FK", "Name", "Users", "UserID", "k_EForeignKeyActionNoAction", "x"}},
        {&CompileContext::HandleForeignKeyConstraint,
         {"FK", "UserName", "Users", "UserID", "k_EForeignKeyActionsetnull", "x"}},
    };
    for (const auto& [pfnHandler, params] : rgCases)
    {
        KeyContext key;
        key.ctx.m_bHasClusteredIndex = true; // the table already has its clustered index
        EXPECT_FALSE(key.Run(pfnHandler, params)) << params[0] << "," << params[1];
        // A refusal must leave nothing partial behind: no statement, static or index entry.
        EXPECT_TRUE(key.ctx.m_tableInitLines.Empty());
        EXPECT_TRUE(key.ctx.m_vecTableStatics.empty());
        EXPECT_TRUE(key.ctx.m_keyIndex.Entries().empty());
    }
}

TEST(KeyDirectives, PartitionKeepFollowsAnyInterval)
{
    KeyContext key;
    EXPECT_TRUE(key.Run(&CompileContext::HandlePartitionInterval, {"k_EPartitionIntervalNone"}));
    // A keep count is accepted after any interval, even k_EPartitionIntervalNone, and a second one
    // is appended rather than replacing the first.
    EXPECT_TRUE(key.Run(&CompileContext::HandlePartitionKeep, {"30"}));
    EXPECT_TRUE(key.Run(&CompileContext::HandlePartitionKeep, {"1000"}));
    const std::vector<std::string> vecLines = {
        "pSchema->SetEPartitionInterval( k_EPartitionIntervalNone );",
        "pSchema->SetPartitionKeepCount( 30 );",
        "pSchema->SetPartitionKeepCount( 1000 );",
    };
    EXPECT_EQ(vecLines, key.ctx.m_tableInitLines.Lines());
}

// COMPRESS_INDEX takes the first entry of the run whose table has the current
// table's name, ignoring case, and names that entry's table and static.
TEST(KeyDirectives, CompressIndexFindsTheFirstDeclarationForTheTableName)
{
    const struct
    {
        const char* pszTable;
        ParamList params;
        const char* pszStatement; // null: the directive is refused
    } rgCases[] = {
        {"ACCOUNT",
         {"pk", "page"},
         "pSchema->CompressIndex( CSchaccount::m_nPrimaryKeyID, k_ECompressionTypePage );"},
        {"ACCOUNT",
         {"BYNAME", "Row", "ignored"},
         "pSchema->CompressIndex( CSchaccount::m_nByNameID, k_ECompressionTypeRow );"},
        {"Other",
         {"OtherIndex", "ROW"},
         "pSchema->CompressIndex( CSchOther::m_nOtherIndexID, k_ECompressionTypeRow );"},
        {"Other", {"ByName", "ROW"}, nullptr},
        {"Other", {"PK", "ROW"}, nullptr},
        {"Account", {"ByName", "NONE"}, nullptr},
    };
    for (const auto& testCase : rgCases)
    {
        KeyContext key;
        // Five declarations under three tables. For the current table "ACCOUNT", the lower-case
        // "account" entries come first, so the statement names CSchaccount. "pk" matches the
        // primary key entry ignoring case. Other has neither a ByName entry nor a primary key, so
        // both are refused. NONE is refused even though Account's ByName exists.
        const struct
        {
            const char* strIdVar;
            const char* strTable;
            const char* strIndex;
            bool bPrimaryKey;
        } rgDeclared[] = {
            {"m_nPrimaryKeyID", "account", "", true},
            {"m_nByNameID", "account", "ByName", false},
            {"m_nOtherIndexID", "Other", "OtherIndex", false},
            {"m_nPrimaryKeyID", "Account", "", true},
            {"m_nByNameID", "Account", "ByName", false},
        };
        for (const auto& declared : rgDeclared)
        {
            // AddIndexStatic records the current table name, so it is set before each declaration.
            key.ctx.m_rgchTableName = declared.strTable;
            key.ctx.AddIndexStatic(declared.strIdVar, declared.strIndex, declared.bPrimaryKey);
        }
        // The table name is set last, to the one the directive runs under.
        key.ctx.m_rgchTableName = testCase.pszTable;
        const bool bOk = key.Run(&CompileContext::HandleCompressIndex, testCase.params);
        // The directive succeeds exactly when a statement is expected, and a refusal appends
        // nothing.
        EXPECT_EQ(testCase.pszStatement != nullptr, bOk) << testCase.params[0];
        const std::vector<std::string> vecExpected =
            testCase.pszStatement ? std::vector<std::string>{testCase.pszStatement}
                                  : std::vector<std::string>{};
        EXPECT_EQ(vecExpected, key.ctx.m_tableInitLines.Lines());
    }
}

// Every statement is built whole, whatever the lengths of its parameters.
TEST(KeyDirectives, LongParametersAreKeptWhole)
{
    KeyContext key;
    const std::string strLong(5000, 'x');
    // Three 5000-character parameters: the index name stays whole, and the two fields are joined
    // into one 10001-character list.
    EXPECT_TRUE(key.Run(&CompileContext::HandleIndexIncludes, {strLong, strLong, strLong}));
    EXPECT_EQ("pSchema->AddIncludedFields( \"" + strLong + "\", \"" + strLong + "," + strLong +
                  "\" );",
              key.ctx.m_tableInitLines.At(0));
}

} // namespace
