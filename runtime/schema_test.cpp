// The schema model: what registration records, and what it refuses.
#include "tablewright_runtime/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Account: AccountID uint32, Name (column UserName) varchar(64), Region int16.
CSchema* AddAccount(CSchemaFull& schemaFull, ESchemaCatalog eCatalog = k_ESchemaCatalogMain)
{
    // Table number 0 and the catalog go with the name. The rejection cases below show that a
    // number may be used once per schema set and a name once per catalog, with names that differ
    // only in case counted as the same.
    CSchema* pSchema = schemaFull.AddNewTableRecordInfo(0, eCatalog, "Account");
    // Announces the three fields that follow. CheckSchema later compares this announcement with
    // the record class's field count, so a later call with another count makes it throw even when
    // the fields themselves match.
    pSchema->EnsureFieldCount(3);
    pSchema->AddIntField("AccountID", "AccountID", k_ETypeUINT32, sizeof(uint32));
    // A variable-length column is registered with the size of its in-record handle and with its
    // maximum length, here 64, as a separate argument. From the expected messages, the handle
    // takes 8 bytes.
    pSchema->AddField("Name", "UserName", k_ETypeVarChar, sizeof(CVarCharField), 64);
    pSchema->AddIntField("Region", "Region", k_ETypeINT16, sizeof(int16));
    return pSchema;
}

// Item: ItemID uint64, Owner (column OwnerRef) of the given four-byte type.
CSchema* AddItem(CSchemaFull& schemaFull, EType eOwnerType = k_ETypeUINT32)
{
    // Table number 1 lets Item sit beside Account (number 0) in one set. No EnsureFieldCount call
    // comes before its fields, yet Close still succeeds on it, so that announcement is optional.
    CSchema* pSchema = schemaFull.AddNewTableRecordInfo(1, k_ESchemaCatalogMain, "Item");
    pSchema->AddIntField("ItemID", "ItemID", k_ETypeUINT64, sizeof(uint64));
    // Owner is always given 4 bytes, so only four-byte types fit. The FinishInit cases pass
    // k_ETypeINT32 here to give the foreign key a type that differs from Account's uint32 key.
    pSchema->AddIntField("Owner", "OwnerRef", eOwnerType, 4);
    return pSchema;
}

// Checks a table against the size its own registration gives, then closes it.
void Close(CSchemaFull& schemaFull, CSchema* pSchema)
{
    // The order matters: CalcOffsets must follow the last field or CheckSchema throws, and
    // PrepareForUse throws unless CheckSchema has passed. The count and size passed are read back
    // from the table itself, so they agree with it by construction. CheckSchema can still throw on
    // a differing EnsureFieldCount announcement, a field added after CalcOffsets, or a table of
    // another set.
    pSchema->CalcOffsets();
    schemaFull.CheckSchema(pSchema, static_cast<int>(pSchema->GetFields().size()),
                           pSchema->CubData());
    pSchema->PrepareForUse();
}

// Runs one registration on a fresh, empty schema set. It returns the SchemaError text, or an empty
// string when the registration completes. Any other exception passes through to the test. The set
// is destroyed on return, so no state carries from one case to the next.
std::string ErrorOf(const std::function<void(CSchemaFull&)>& fnRegister)
{
    CSchemaFull schemaFull;
    try
    {
        fnRegister(schemaFull);
    }
    catch (const SchemaError& error)
    {
        return error.what();
    }
    return "";
}

TEST(SchemaModelTest, RecordsFieldsKeysAndReferences)
{
    CSchemaFull schemaFull;
    CSchema* pAccount = AddAccount(schemaFull);
    // The field name matches regardless of case: "accountid" finds AccountID. true makes the key
    // clustered and 90 is its fill factor. The returned index ID is checked against GetPrimaryKey
    // below.
    const int nAccountKey = pAccount->PrimaryKey(true, 90, "accountid");
    // Key fields keep the list's order and resolve to field positions in registration order.
    // Region is 2 and "NAME" is 1; it matches the field name Name, not the column UserName. The
    // result is {2, 1}.
    const int nByRegion = pAccount->IndexFields("ByRegion", "Region,NAME");
    // The index is found by name regardless of case. AccountID, at position 0, becomes its only
    // included field.
    pAccount->AddIncludedFields("byregion", "AccountID");
    // CompressIndex addresses the index by the ID that IndexFields returned, not by its name.
    pAccount->CompressIndex(nByRegion, k_ECompressionTypeRow);
    Close(schemaFull, pAccount);
    // AddNewSchema also registers a table. The QV type constants used for its fields are expected
    // to read back as k_ETypeINT64 and k_ETypeUINT32.
    CSchema* pItem = schemaFull.AddNewSchema(1, k_ESchemaCatalogMain, "Item");
    pItem->AddIntField("ItemID", "ItemID", k_EQVSQLType_int64, sizeof(int64));
    pItem->AddIntField("Owner", "OwnerRef", k_EQVSQLType_UINT32, sizeof(uint32));
    // This key is nonclustered with fill factor 0. Its ID must differ from both Account index IDs,
    // so IDs are unique across the whole set, not per table.
    const int nItemKey = pItem->PrimaryKey(false, 0, "ItemID");
    pItem->AutoIncrementField("itemid");
    // The local side is named by column, "ownerref" in lower case, and the target by table Account
    // and column AccountID. The two actions are stored as eOnDelete and then eOnUpdate.
    pItem->AddFK("FK_Item_Owner", "ownerref", "Account", "AccountID", k_EForeignKeyActionCascade,
                 k_EForeignKeyActionSetNULL);
    Close(schemaFull, pItem);
    // Both tables are closed before FinishInit. The last assertion expects FinishInit to leave
    // this set as the one CSchemaFull::PActive returns.
    schemaFull.FinishInit();

    const std::vector<FieldInfo>& vecFields = pAccount->GetFields();
    ASSERT_EQ(3u, vecFields.size());
    EXPECT_EQ("UserName", vecFields[1].strColumnName);
    EXPECT_EQ(k_ETypeVarChar, vecFields[1].eType);
    EXPECT_EQ(64, vecFields[1].cchMaxLength);
    // Offsets follow registration order with no gap between these fields: AccountID at 0, Name's
    // 8-byte handle at 4, and Region at 4 + 8 = 12.
    EXPECT_EQ(
        (std::vector<uint32>{0, 4, 4 + sizeof(CVarCharField)}),
        (std::vector<uint32>{vecFields[0].iOffset, vecFields[1].iOffset, vecFields[2].iOffset}));
    // The record size is the field bytes, 4 + 8 + 2 = 14, plus a 4-byte VarFieldBlockInfo_t, for
    // 18 in all. The Stats tables have no variable-length field and show no such addition.
    EXPECT_EQ(4 + sizeof(CVarCharField) + 2 + sizeof(VarFieldBlockInfo_t), pAccount->CubData());

    const IndexInfo& key = *pAccount->GetPrimaryKey();
    EXPECT_EQ(nAccountKey, key.nID);
    EXPECT_TRUE(key.bClustered && key.bUnique);
    EXPECT_EQ(90, key.nFillFactor);
    // Indexes are listed in registration order, so the primary key is at 0 and ByRegion is at 1.
    const IndexInfo& byRegion = pAccount->GetIndexes()[1];
    EXPECT_EQ(nByRegion, byRegion.nID);
    EXPECT_EQ((std::vector<int>{2, 1}), byRegion.vecKeyFields);
    EXPECT_EQ((std::vector<int>{0}), byRegion.vecIncludedFields);
    EXPECT_EQ(k_ECompressionTypeRow, byRegion.eCompression);
    EXPECT_FALSE(byRegion.bUnique || byRegion.bClustered);
    EXPECT_TRUE(nAccountKey != nByRegion && nByRegion != nItemKey && nAccountKey != nItemKey);

    // These fields were registered with QV type constants in the main catalog, yet they report the
    // plain k_EType values.
    EXPECT_EQ(k_ETypeINT64, pItem->GetFields()[0].eType);
    EXPECT_EQ(k_ETypeUINT32, pItem->GetFields()[1].eType);
    EXPECT_TRUE(pItem->GetFields()[0].bAutoIncrement);
    ASSERT_EQ(1u, pItem->GetForeignKeys().size());
    const ForeignKeyInfo& fk = pItem->GetForeignKeys()[0];
    // iField is Owner's position among Item's fields, found from the column name given to AddFK.
    EXPECT_EQ(1, fk.iField);
    EXPECT_EQ(k_EForeignKeyActionCascade, fk.eOnDelete);
    EXPECT_EQ(k_EForeignKeyActionSetNULL, fk.eOnUpdate);
    EXPECT_EQ(&schemaFull, CSchemaFull::PActive());
}

TEST(SchemaModelTest, StatsColumnsDependOnTheTableKind)
{
    // Each case lists, in order, the columns AddStatsColumns must add and the record size they sum
    // to. A base table gets RTime32 and SysID, 4 + 8 = 12 bytes. Otherwise GID and ulRollOrder
    // come between them, and the size rises to 28.
    const struct
    {
        bool bBaseTable;
        std::vector<std::string> vecNames;
        uint32 cubData;
    } rgCases[] = {
        {true, {"RTime32", "SysID"}, 4 + 8},
        {false, {"RTime32", "GID", "ulRollOrder", "SysID"}, 4 + 8 + 8 + 8},
    };
    for (const auto& test : rgCases)
    {
        CSchemaFull schemaFull;
        // CubData is read without CalcOffsets or Close, so the size must track the columns as they
        // are added.
        CSchema* pSchema = schemaFull.AddNewTableRecordInfo(0, k_ESchemaCatalogDLX, "Stats");
        pSchema->AddStatsColumns(test.bBaseTable);
        std::vector<std::string> vecNames;
        for (const FieldInfo& field : pSchema->GetFields())
        {
            vecNames.push_back(field.strColumnName);
            // Every added column must carry the bStats flag.
            EXPECT_TRUE(field.bStats);
        }
        EXPECT_EQ(test.vecNames, vecNames);
        EXPECT_EQ(test.cubData, pSchema->CubData());
    }
}

TEST(SchemaModelTest, CheckSchemaComparesTheRecordClass)
{
    // Account's size is 4 + 8 + 2 for its fields plus the 4-byte VarFieldBlockInfo_t, 18 bytes.
    // This is asserted before any case runs, so the sizes in the expected messages rest on it.
    const uint32 cubAccount = 4 + sizeof(CVarCharField) + 2 + sizeof(VarFieldBlockInfo_t);
    const struct
    {
        const char* pchCase;
        std::function<void(CSchemaFull&, CSchema*)> fnCheck;
        std::string strMessage;
    } rgCases[] = {
        {"matching class", [&](CSchemaFull& s, CSchema* p) { s.CheckSchema(p, 3, cubAccount); },
         ""},
        {"class without the block information",
         [&](CSchemaFull& s, CSchema* p)
         { s.CheckSchema(p, 3, cubAccount - sizeof(VarFieldBlockInfo_t)); },
         "table \"Account\": the registered fields account for 18 bytes of record data but the "
         "record class holds 14"},
        {"class with a member the registration lacks",
         [&](CSchemaFull& s, CSchema* p) { s.CheckSchema(p, 4, cubAccount + 4); },
         "table \"Account\": 3 fields are registered but the record class declares 4"},
        {"field registered after CalcOffsets",
         [&](CSchemaFull& s, CSchema* p)
         {
             // The extra field would make both the count of 4 and the size of 22 match.
             // CheckSchema must still refuse, because the field came after CalcOffsets.
             p->AddIntField("Extra", "Extra", k_ETypeINT32, 4);
             s.CheckSchema(p, 4, cubAccount + 4);
         },
         "table \"Account\": CalcOffsets must follow the last field before CheckSchema"},
        {"field count announced differently",
         [&](CSchemaFull& s, CSchema* p)
         {
             // The new announcement replaces the 3 that AddAccount made. The class's count and
             // size both match the fields, so only the announcement differs.
             p->EnsureFieldCount(2);
             s.CheckSchema(p, 3, cubAccount);
         },
         "table \"Account\": EnsureFieldCount announced 2 fields but the record class declares 3"},
        {"table of another set",
         [&](CSchemaFull&, CSchema* p)
         {
             // A second, empty set must refuse a table that the set passed in created.
             CSchemaFull other;
             other.CheckSchema(p, 3, cubAccount);
         },
         "CheckSchema was given a table of another schema set"},
    };
    ASSERT_EQ(18u, cubAccount);
    // Each case starts from a fresh set with Account registered and CalcOffsets already run. In
    // the extra-member case, both the count and the size (22) differ, and the expected text shows
    // that the field count is the one reported.
    for (const auto& test : rgCases)
    {
        EXPECT_EQ(test.strMessage, ErrorOf(
                                       [&](CSchemaFull& schemaFull)
                                       {
                                           CSchema* pSchema = AddAccount(schemaFull);
                                           pSchema->CalcOffsets();
                                           test.fnCheck(schemaFull, pSchema);
                                       }))
            << test.pchCase;
    }
}

TEST(SchemaModelTest, RejectsInconsistentRegistrations)
{
    // Each case makes one registration that must throw, with a message naming the table and the
    // offending field, index or object. Names that differ only in case clash: "name" with Name,
    // "username" with UserName, "byregion" with ByRegion, "ACCOUNT" with Account, and "SPPURGE"
    // with spPurge.
    const struct
    {
        const char* pchCase;
        std::function<void(CSchemaFull&)> fnRegister;
        const char* pchMessage;
    } rgCases[] = {
        {"field registered twice",
         [](CSchemaFull& s) { AddAccount(s)->AddIntField("name", "Other", k_ETypeINT32, 4); },
         "table \"Account\": field \"name\" is registered twice"},
        {"column registered twice",
         [](CSchemaFull& s) { AddAccount(s)->AddIntField("Other", "username", k_ETypeINT32, 4); },
         "table \"Account\": column \"username\" is registered twice"},
        {"integer of another size",
         [](CSchemaFull& s) { AddAccount(s)->AddIntField("Big", "Big", k_ETypeINT64, 4); },
         "table \"Account\": field \"Big\" of type k_ETypeINT64 takes 8 bytes, not 4"},
        {"variable-length handle of another size",
         [](CSchemaFull& s) { AddAccount(s)->AddField("Note", "Note", k_ETypeVarChar, 4, 10); },
         "table \"Account\": field \"Note\" of type k_ETypeVarChar takes 8 bytes, not 4"},
        {"scalar through AddField",
         [](CSchemaFull& s) { AddAccount(s)->AddField("Flag", "Flag", k_ETypeBOOL, 1, 0); },
         "table \"Account\": field \"Flag\": AddField takes a string, binary, row version or "
         "variable-length type, not k_ETypeBOOL"},
        {"variable-length column without a maximum length",
         [](CSchemaFull& s)
         { AddAccount(s)->AddField("Note", "Note", k_ETypeNVarChar, sizeof(CNVarCharField), 0); },
         "table \"Account\": field \"Note\" of type k_ETypeNVarChar needs a positive maximum "
         "length, not 0"},
        {"fixed string beyond 8000 bytes",
         [](CSchemaFull& s) { AddAccount(s)->AddField("Code", "Code", k_ETypeString, 8001, 0); },
         "table \"Account\": field \"Code\" of type k_ETypeString must take 1 to 8000 bytes, not "
         "8001"},
        {"second row version",
         [](CSchemaFull& s)
         {
             // A table may hold one row-version field. The message names both the second one and
             // the first.
             CSchema* p = AddAccount(s);
             p->AddField("V1", "V1", k_ETypeRowVersion, 8, 0);
             p->AddField("V2", "V2", k_ETypeRowVersion, 8, 0);
         },
         "table \"Account\": field \"V2\" is a second row version; \"V1\" is the first"},
        {"index on an unknown field",
         [](CSchemaFull& s) { AddAccount(s)->IndexField("ByX", "Missing"); },
         "table \"Account\": index \"ByX\" names unknown field \"Missing\""},
        {"single-field form given a list",
         [](CSchemaFull& s) { AddAccount(s)->PrimaryKey(true, 100, "AccountID,Region"); },
         "table \"Account\": the primary key takes one field, not \"AccountID,Region\""},
        {"field twice in a key",
         [](CSchemaFull& s) { AddAccount(s)->IndexFields("ByRegion", "Region,region"); },
         "table \"Account\": index \"ByRegion\" names field \"region\" twice"},
        {"second primary key",
         [](CSchemaFull& s)
         {
             // PrimaryKey takes exactly one field, while PrimaryKeys takes a list. A table gets
             // one primary key whichever form or clustered flag is used.
             CSchema* p = AddAccount(s);
             p->PrimaryKey(false, 0, "AccountID");
             p->PrimaryKeys(true, 100, "Region");
         },
         "table \"Account\" has a second primary key"},
        {"second clustered index",
         [](CSchemaFull& s)
         {
             // The clustered primary key counts as the table's clustered index, so a clustered
             // secondary index is refused even with fill factor 0.
             CSchema* p = AddAccount(s);
             p->PrimaryKey(true, 100, "AccountID");
             p->ClusteredIndexField(0, "ByRegion", "Region");
         },
         "table \"Account\": index \"ByRegion\" is a second clustered index"},
        {"index name reused",
         [](CSchemaFull& s)
         {
             // Index names are shared across index kinds, so a unique index may not reuse a plain
             // index's name.
             CSchema* p = AddAccount(s);
             p->IndexField("ByRegion", "Region");
             p->UniqueField("byregion", "Name");
         },
         "table \"Account\": index \"byregion\" is registered twice"},
        {"fill factor above 100",
         [](CSchemaFull& s) { AddAccount(s)->ClusteredIndexFields(101, "ByRegion", "Region"); },
         "table \"Account\": fill factor 101 of index \"ByRegion\" is outside 0 to 100"},
        {"included field already in the key",
         [](CSchemaFull& s)
         {
             // The message spells the field as registered, Region, though the list gave REGION.
             CSchema* p = AddAccount(s);
             p->IndexField("ByRegion", "Region");
             p->AddIncludedFields("ByRegion", "Name,REGION");
         },
         "table \"Account\": field \"Region\" is already part of index \"ByRegion\""},
        {"included fields of an unknown index",
         [](CSchemaFull& s) { AddAccount(s)->AddIncludedFields("ByRegion", "Name"); },
         "table \"Account\": included fields name unknown index \"ByRegion\""},
        {"compressing an index of another table",
         [](CSchemaFull& s)
         {
             // In a fresh set the Account primary key receives ID 1, as the message shows.
             // CompressIndex on Item refuses an ID that belongs to another table.
             const int nKey = AddAccount(s)->PrimaryKey(true, 100, "AccountID");
             AddItem(s)->CompressIndex(nKey, k_ECompressionTypePage);
         },
         "table \"Item\": index ID 1 is not an index of this table"},
        {"auto-increment on a character column",
         [](CSchemaFull& s) { AddAccount(s)->AutoIncrementField("Name"); },
         "table \"Account\": auto-increment field \"Name\" has type k_ETypeVarChar, not an "
         "integer type"},
        {"time partition on an integer",
         [](CSchemaFull& s) { AddAccount(s)->SetTimePartitionColumn("region"); },
         "table \"Account\": time partition column \"Region\" has type k_ETypeINT16, not "
         "k_ETypeRTime32 (or k_EQVSQLType_int32, as an RTime32 member is registered in a QV "
         "schema)"},
        {"full-text index in an unregistered catalog",
         [](CSchemaFull& s)
         {
             // The full-text catalog is registered in FTS, but Account lives in the main catalog.
             // AddFullTextIndex, given the set for the lookup, does not find the catalog there.
             s.AddFullTextCatalog(k_ESchemaCatalogFTS, "Search", true);
             AddAccount(s)->AddFullTextIndex(&s, "Search", "Name");
         },
         "table \"Account\": full-text catalog \"Search\" is not registered in "
         "k_ESchemaCatalogMain"},
        {"second default full-text catalog",
         [](CSchemaFull& s)
         {
             // A catalog allows one default full-text catalog, and true marks a default. The
             // message names both the second default and the first.
             s.AddFullTextCatalog(k_ESchemaCatalogMain, "Search", true);
             s.AddFullTextCatalog(k_ESchemaCatalogMain, "Notes", true);
         },
         "full-text catalog \"Notes\" is a second default in k_ESchemaCatalogMain; \"Search\" is "
         "the first"},
        {"foreign key named by field name",
         [](CSchemaFull& s)
         {
             // AddFK names the local column, so the field name Name does not match the column
             // UserName.
             AddAccount(s)->AddFK("FK", "Name", "Account", "AccountID", k_EForeignKeyActionNoAction,
                                  k_EForeignKeyActionNoAction);
         },
         "table \"Account\": foreign key \"FK\" names unknown column \"Name\""},
        {"table number reused",
         [](CSchemaFull& s)
         {
             // A table number may not be reused, even under another table name.
             AddAccount(s);
             s.AddNewSchema(0, k_ESchemaCatalogMain, "Other");
         },
         "table \"Other\" reuses table number 0 of table \"Account\""},
        {"table name reused in one catalog",
         [](CSchemaFull& s)
         {
             // Number 1 is free here, so only the name clashes, compared within the main catalog
             // without regard to case.
             AddAccount(s);
             s.AddNewSchema(1, k_ESchemaCatalogMain, "ACCOUNT");
         },
         "table \"ACCOUNT\" is registered twice in k_ESchemaCatalogMain"},
        {"unknown catalog",
         [](CSchemaFull& s) { s.AddNewSchema(0, static_cast<ESchemaCatalog>(99), "Odd"); },
         "table \"Odd\": catalog 99 is not a known catalog"},
        {"procedure registered twice",
         [](CSchemaFull& s)
         {
             // Procedure names are unique per catalog regardless of case. The identical body text
             // is not what causes the clash.
             s.AddProcedure(k_ESchemaCatalogMain, "spPurge", "AS\nRETURN\n");
             s.AddProcedure(k_ESchemaCatalogMain, "SPPURGE", "AS\nRETURN\n");
         },
         "procedure \"SPPURGE\" is registered twice in k_ESchemaCatalogMain"},
        {"PrepareForUse without CheckSchema",
         [](CSchemaFull& s)
         {
             // CalcOffsets alone is not enough: PrepareForUse needs CheckSchema to have passed
             // first.
             CSchema* p = AddAccount(s);
             p->CalcOffsets();
             p->PrepareForUse();
         },
         "table \"Account\": PrepareForUse needs a passed CheckSchema first"},
        {"table changed after PrepareForUse",
         [](CSchemaFull& s)
         {
             // Once Close has run PrepareForUse the table is sealed, and even adding a table
             // property throws.
             CSchema* p = AddAccount(s);
             Close(s, p);
             p->AddTableProperty("Late");
         },
         "table \"Account\" was changed after PrepareForUse"},
        {"set changed after FinishInit",
         [](CSchemaFull& s)
         {
             // FinishInit on an empty set succeeds. After that the set refuses any change, here an
             // ignored-table entry.
             s.FinishInit();
             s.AddIgnoreTable(k_ESchemaCatalogMain, "Scratch");
         },
         "the schema set was changed after FinishInit"},
    };
    for (const auto& test : rgCases)
    {
        EXPECT_EQ(test.pchMessage, ErrorOf(test.fnRegister)) << test.pchCase;
    }
}

// A QV schema registers an RTime32 member as k_EQVSQLType_int32.
TEST(SchemaModelTest, QVTimePartitionColumnIsAnInt32)
{
    CSchemaFull schemaFull;
    CSchema* pSchema = schemaFull.AddNewSchema(0, k_ESchemaCatalogQV, "Match");
    pSchema->AddIntField("Started", "Started", k_EQVSQLType_int32, sizeof(RTime32));
    pSchema->AddIntField("Rounds", "Rounds", k_EQVSQLType_int16, sizeof(int16));
    // In the QV catalog, an RTime32 member is registered as k_EQVSQLType_int32 with RTime32's
    // size. SetTimePartitionColumn accepts that as a time column, while the int16 column is still
    // refused.
    pSchema->SetTimePartitionColumn("Started");
    // iTimePartitionField holds the field's position, which is 0 for Started.
    EXPECT_EQ(0, pSchema->GetOptions().iTimePartitionField);
    EXPECT_THROW(pSchema->SetTimePartitionColumn("Rounds"), SchemaError);
}

TEST(SchemaModelTest, FinishInitChecksReferences)
{
    // Each case registers Account (primary key AccountID) and Item, then finishes.
    const struct
    {
        const char* pchCase;
        ESchemaCatalog eAccountCatalog;
        EType eOwnerType;
        std::function<void(CSchemaFull&, CSchema* pItem)> fnAdd;
        const char* pchMessage;
    } rgCases[] = {
        {"foreign key to a table of another catalog", k_ESchemaCatalogKTR, k_ETypeUINT32,
         [](CSchemaFull&, CSchema* p)
         {
             // For this case Account is in KTR while Item is in the main catalog. The target must
             // be registered in the referencing table's catalog.
             p->AddFK("FK_Owner", "OwnerRef", "Account", "AccountID", k_EForeignKeyActionCascade,
                      k_EForeignKeyActionNoAction);
         },
         "table \"Item\": foreign key \"FK_Owner\" references table \"Account\", which is not "
         "registered in k_ESchemaCatalogMain"},
        {"foreign key to a column that is no key", k_ESchemaCatalogMain, k_ETypeUINT32,
         [](CSchemaFull&, CSchema* p)
         {
             // UserName exists, but it is not the key of Account's primary key or of a unique
             // index, so it cannot be referenced.
             p->AddFK("FK_Owner", "OwnerRef", "Account", "UserName", k_EForeignKeyActionCascade,
                      k_EForeignKeyActionNoAction);
         },
         "table \"Item\": foreign key \"FK_Owner\" references column \"UserName\" of table "
         "\"Account\", which is not the key of its primary key or of a unique index"},
        {"foreign key to an unknown column", k_ESchemaCatalogMain, k_ETypeUINT32,
         [](CSchemaFull&, CSchema* p)
         {
             p->AddFK("FK_Owner", "OwnerRef", "Account", "AccountNo", k_EForeignKeyActionCascade,
                      k_EForeignKeyActionNoAction);
         },
         "table \"Item\": foreign key \"FK_Owner\" references unknown column \"AccountNo\" of "
         "table \"Account\""},
        {"foreign key between different types", k_ESchemaCatalogMain, k_ETypeINT32,
         [](CSchemaFull&, CSchema* p)
         {
             // The table and column are found regardless of case, and the message uses the
             // registered spelling. The owner is INT32, while AccountID, registered as uint32, is
             // reported as BIGINT; that difference is refused.
             p->AddFK("FK_Owner", "OwnerRef", "account", "accountid", k_EForeignKeyActionCascade,
                      k_EForeignKeyActionNoAction);
         },
         "table \"Item\": foreign key \"FK_Owner\" joins column \"OwnerRef\" of type INT to "
         "column \"AccountID\" of type BIGINT"},
        {"full-text index without a primary key", k_ESchemaCatalogMain, k_ETypeUINT32,
         [](CSchemaFull& s, CSchema* p)
         {
             // This full-text catalog is not a default. It is found by the lower-case name
             // "search", but Item has no primary key, and a full-text index needs a single-field
             // one.
             s.AddFullTextCatalog(k_ESchemaCatalogMain, "Search", false);
             p->AddFullTextIndex(&s, "search", "ItemID");
         },
         "table \"Item\": a full-text index needs a primary key of one field"},
        {"trigger on an unregistered table", k_ESchemaCatalogMain, k_ETypeUINT32,
         [](CSchemaFull& s, CSchema*)
         {
             // A trigger must name a table registered in the same catalog, and "Items" does not
             // match "Item".
             s.AddTrigger(k_ESchemaCatalogMain, "Items", "trgAudit", k_ETriggerType_After_Update,
                          "RETURN\n");
         },
         "trigger \"trgAudit\" is defined on table \"Items\", which is not registered in "
         "k_ESchemaCatalogMain"},
        {"table left open", k_ESchemaCatalogMain, k_ETypeUINT32,
         [](CSchemaFull& s, CSchema*) { s.AddNewSchema(2, k_ESchemaCatalogMain, "Open"); },
         "table \"Open\" is incomplete: CheckSchema and PrepareForUse must run before FinishInit"},
        {"consistent references, to a primary key and to a unique index", k_ESchemaCatalogMain,
         k_ETypeUINT32,
         [](CSchemaFull&, CSchema* p)
         {
             // Both allowed kinds of target appear: Account's primary key, and Item's own ItemID
             // through the unique index registered just before. A foreign key may point at its own
             // table.
             p->AddFK("FK_Owner", "OwnerRef", "Account", "AccountID", k_EForeignKeyActionCascade,
                      k_EForeignKeyActionNoAction);
             p->UniqueField("ByItemID", "ItemID");
             p->AddFK("FK_Parent", "OwnerRef", "Item", "ItemID", k_EForeignKeyActionNoAction,
                      k_EForeignKeyActionNoAction);
         },
         ""},
    };
    // Account is registered in the case's catalog with a clustered primary key on AccountID and
    // closed. Item gets the case's owner type, the case adds its references, Item is closed, and
    // FinishInit runs on the whole set.
    for (const auto& test : rgCases)
    {
        EXPECT_EQ(test.pchMessage, ErrorOf(
                                       [&](CSchemaFull& schemaFull)
                                       {
                                           CSchema* pAccount =
                                               AddAccount(schemaFull, test.eAccountCatalog);
                                           pAccount->PrimaryKey(true, 100, "AccountID");
                                           Close(schemaFull, pAccount);
                                           CSchema* pItem = AddItem(schemaFull, test.eOwnerType);
                                           test.fnAdd(schemaFull, pItem);
                                           Close(schemaFull, pItem);
                                           schemaFull.FinishInit();
                                       }))
            << test.pchCase;
    }
}

} // namespace
