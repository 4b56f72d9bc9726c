// The rules that FinishInit checks so that the database engine accepts the
// script: each table holds, per rule, schemas that break it and schemas that just
// keep it (expected message "").
#include "tablewright_runtime/runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// A registration fills a schema set; a case expects the message that it or FinishInit throws.
typedef std::function<void(CSchemaFull&)> Registration;
// Adds columns, keys or indexes to one table before AddTable lays the table out.
typedef std::function<void(CSchema*)> TableExtras;

// One case: a name for failure output, the registration, and the expected message, which is ""
// when registration and FinishInit both succeed.
struct RuleCase
{
    const char* pchCase;
    Registration fnRegister;
    const char* pchMessage;
};

// A table with ID (uint64, nonclustered primary key), RefA and RefB (uint64), then
// whatever fnExtras adds; checked and closed.
CSchema* AddTable(
    CSchemaFull& schemaFull, const char* pchName, const TableExtras& fnExtras = [](CSchema*) {})
{
    // The ID is the count of tables registered so far, so the first table gets 0 and the second 1,
    // and each ID is unique.
    CSchema* pTable = schemaFull.AddNewSchema(static_cast<int>(schemaFull.GetTables().size()),
                                              k_ESchemaCatalogMain, pchName);
    pTable->AddIntField("ID", "ID", k_ETypeUINT64, sizeof(uint64));
    pTable->AddIntField("RefA", "RefA", k_ETypeUINT64, sizeof(uint64));
    pTable->AddIntField("RefB", "RefB", k_ETypeUINT64, sizeof(uint64));
    // Nonclustered, so an index added by the extras may be clustered. The key's constraint is
    // named PK_ followed by the table name, as the naming cases show.
    pTable->PrimaryKey(false, 0, "ID");
    // The extras run before CalcOffsets so that the columns they add get offsets and count in the
    // checks.
    fnExtras(pTable);
    pTable->CalcOffsets();
    // The field count and data size come from the table itself, since no C++ class stands behind
    // it.
    schemaFull.CheckSchema(pTable, static_cast<int>(pTable->GetFields().size()), pTable->CubData());
    pTable->PrepareForUse();
    return pTable;
}

// The returned callback adds a key from pchColumn to the ID column of pchReferenced. The lambda
// copies the pointers, not the text, so the strings must outlive the callback.
TableExtras ForeignKey(const char* pchName, const char* pchColumn, const char* pchReferenced,
                       EForeignKeyAction eOnDelete, EForeignKeyAction eOnUpdate)
{
    return [=](CSchema* p)
    { p->AddFK(pchName, pchColumn, pchReferenced, "ID", eOnDelete, eOnUpdate); };
}

// Adds the one-byte columns C0, C1, ...; returns ",C0,C1,...".
std::string AddInt8Columns(CSchema* pTable, int cColumns)
{
    // For three columns the table gains C0, C1 and C2, and the result is ",C0,C1,C2", ready to
    // append to a list of key columns.
    std::string strFields;
    for (int i = 0; i < cColumns; ++i)
    {
        const std::string strName = "C" + std::to_string(i);
        pTable->AddIntField(strName.c_str(), strName.c_str(), k_ETypeINT8, 1);
        strFields += "," + strName;
    }
    return strFields;
}

// Runs both callbacks in order. In the cascade cases the second key added is the one reported, so
// this order decides the message.
TableExtras Both(const TableExtras& fnFirst, const TableExtras& fnSecond)
{
    return [=](CSchema* p)
    {
        fnFirst(p);
        fnSecond(p);
    };
}

// Uses a fresh set for each case. A SchemaError from registration or from FinishInit gives its
// text; any other exception escapes to the test.
std::string ErrorOf(const Registration& fnRegister)
{
    CSchemaFull schemaFull;
    try
    {
        fnRegister(schemaFull);
        schemaFull.FinishInit();
    }
    catch (const SchemaError& error)
    {
        return error.what();
    }
    return "";
}

void ExpectMessages(const std::vector<RuleCase>& vecCases)
{
    for (const RuleCase& test : vecCases)
    {
        // The expected text is compared as a string with the result, and the case name says which
        // case failed.
        EXPECT_EQ(test.pchMessage, ErrorOf(test.fnRegister)) << test.pchCase;
    }
}

const EForeignKeyAction k_eNo = k_EForeignKeyActionNoAction;
const EForeignKeyAction k_eCascade = k_EForeignKeyActionCascade;
const EForeignKeyAction k_eSetNull = k_EForeignKeyActionSetNULL;

// SET NULL is refused on a column that cannot hold NULL, whether the action is on delete or on
// update.
TEST(SchemaRulesTest, SetNullNeedsANullableColumn)
{
    ExpectMessages({
        {"primary-key column",
         [](CSchemaFull& s)
         {
             AddTable(s, "Owner");
             // Here SET NULL is the ON UPDATE action; the expected message does not name the
             // event.
             AddTable(s, "Item", ForeignKey("FK_Item_Owner", "ID", "Owner", k_eNo, k_eSetNull));
         },
         "table \"Item\": foreign key \"FK_Item_Owner\" sets column \"ID\" to NULL, but the column "
         "is in the primary key, which cannot hold NULL"},
        {"identity column",
         [](CSchemaFull& s)
         {
             AddTable(s, "Owner");
             AddTable(s, "Item",
                      [](CSchema* p)
                      {
                          p->AutoIncrementField("RefA");
                          ForeignKey("FK_Item_Owner", "RefA", "Owner", k_eSetNull, k_eNo)(p);
                      });
         },
         "table \"Item\": foreign key \"FK_Item_Owner\" sets column \"RefA\" to NULL, but the "
         "column is an identity (auto-increment) column, which cannot hold NULL"},
        {"plain column",
         [](CSchemaFull& s)
         {
             AddTable(s, "Owner");
             AddTable(s, "Item", ForeignKey("FK_Item_Owner", "RefA", "Owner", k_eSetNull, k_eNo));
         },
         ""},
    });
}

// A cascading action on either event is refused when the referencing column is an identity column;
// NO ACTION passes.
TEST(SchemaRulesTest, NoCascadeFromAnIdentityColumn)
{
    const auto fnItem = [](EForeignKeyAction eOnDelete, EForeignKeyAction eOnUpdate)
    {
        return [=](CSchemaFull& s)
        {
            AddTable(s, "Owner");
            AddTable(s, "Item",
                     [=](CSchema* p)
                     {
                         p->AutoIncrementField("RefA");
                         ForeignKey("FK_Item_Owner", "RefA", "Owner", eOnDelete, eOnUpdate)(p);
                     });
        };
    };
    ExpectMessages({
        {"on delete cascade", fnItem(k_eCascade, k_eNo),
         "table \"Item\": foreign key \"FK_Item_Owner\" (ON DELETE CASCADE) has the identity "
         "(auto-increment) column \"RefA\" as its referencing column; the database refuses a "
         "cascading foreign key on an identity column"},
        {"on update cascade", fnItem(k_eNo, k_eCascade),
         "table \"Item\": foreign key \"FK_Item_Owner\" (ON UPDATE CASCADE) has the identity "
         "(auto-increment) column \"RefA\" as its referencing column; the database refuses a "
         "cascading foreign key on an identity column"},
        {"no action", fnItem(k_eNo, k_eNo), ""},
    });
}

// In the cascade graph SET NULL counts like CASCADE, and a key to its own table is a cycle. A
// second path is reported at the key that makes it.
TEST(SchemaRulesTest, CascadesFormNoCycleAndOnePath)
{
    ExpectMessages({
        {"two cascading keys to one table",
         [](CSchemaFull& s)
         {
             // Item references Owner twice, and both keys act on delete (CASCADE and SET NULL), so
             // the second key makes a second path.
             AddTable(s, "Owner");
             AddTable(s, "Item",
                      Both(ForeignKey("FK_Item_Owner", "RefA", "Owner", k_eCascade, k_eNo),
                           ForeignKey("FK_Item_Maker", "RefB", "Owner", k_eSetNull, k_eNo)));
         },
         "table \"Item\": foreign key \"FK_Item_Maker\" (ON DELETE SET NULL) makes a second "
         "cascade path from table \"Owner\" to table \"Item\"; the database refuses multiple "
         "cascade paths"},
        {"diamond",
         [](CSchemaFull& s)
         {
             // Top reaches Bottom through Left and through Right, both on update. FK_Bottom_Right
             // is added second and is the one reported.
             AddTable(s, "Top");
             AddTable(s, "Left", ForeignKey("FK_Left_Top", "RefA", "Top", k_eNo, k_eCascade));
             AddTable(s, "Right", ForeignKey("FK_Right_Top", "RefA", "Top", k_eNo, k_eCascade));
             AddTable(s, "Bottom",
                      Both(ForeignKey("FK_Bottom_Left", "RefA", "Left", k_eNo, k_eCascade),
                           ForeignKey("FK_Bottom_Right", "RefB", "Right", k_eNo, k_eCascade)));
         },
         "table \"Bottom\": foreign key \"FK_Bottom_Right\" (ON UPDATE CASCADE) makes a second "
         "cascade path from table \"Top\" to table \"Bottom\"; the database refuses multiple "
         "cascade paths"},
        {"key to its own table",
         [](CSchemaFull& s)
         { AddTable(s, "Node", ForeignKey("FK_Node_Parent", "RefA", "Node", k_eCascade, k_eNo)); },
         "table \"Node\": foreign key \"FK_Node_Parent\" (ON DELETE CASCADE) closes a cascade "
         "cycle through table \"Node\"; the database refuses cascade cycles"},
        {"cycle of two tables",
         [](CSchemaFull& s)
         {
             // A's key names B before B is registered. The check in FinishInit sees both tables
             // and reports the key that closes the cycle.
             AddTable(s, "A", ForeignKey("FK_A_B", "RefA", "B", k_eCascade, k_eNo));
             AddTable(s, "B", ForeignKey("FK_B_A", "RefA", "A", k_eCascade, k_eNo));
         },
         "table \"B\": foreign key \"FK_B_A\" (ON DELETE CASCADE) closes a cascade cycle through "
         "table \"A\"; the database refuses cascade cycles"},
        {"chain, a second path without action, delete and update apart",
         [](CSchemaFull& s)
         {
             // Delete and update paths are counted apart: FK_Item_Owner cascades only on delete
             // and FK_Item_Maker only on update, so neither event has two paths. Owner to Item to
             // Part is one longer path, and a self key with no action makes no cycle.
             AddTable(s, "Owner");
             AddTable(s, "Item",
                      Both(ForeignKey("FK_Item_Owner", "RefA", "Owner", k_eCascade, k_eNo),
                           ForeignKey("FK_Item_Maker", "RefB", "Owner", k_eNo, k_eCascade)));
             AddTable(s, "Part", ForeignKey("FK_Part_Item", "RefA", "Item", k_eCascade, k_eNo));
             AddTable(s, "Node", ForeignKey("FK_Node_Parent", "RefA", "Node", k_eNo, k_eNo));
         },
         ""},
    });
}

// A table takes one INSTEAD OF trigger per event. An INSTEAD OF trigger is also refused where a
// foreign key of its table cascades or sets NULL on that same event.
TEST(SchemaRulesTest, InsteadOfTriggersAndCascades)
{
    const auto fnTwice = [](ETriggerType eTrigger)
    {
        return [=](CSchemaFull& s)
        {
            AddTable(s, "Item");
            s.AddTrigger(k_ESchemaCatalogMain, "Item", "trgKeep", eTrigger, "RETURN\n");
            // "ITEM" names the table "Item", so table names match without regard to case; the
            // second trigger is the one reported.
            s.AddTrigger(k_ESchemaCatalogMain, "ITEM", "trgAlso", eTrigger, "RETURN\n");
        };
    };
    const char* const pchTwice =
        "trigger \"trgAlso\" on table \"ITEM\": the table already has INSTEAD OF trigger "
        "\"trgKeep\" for that event; a table takes one INSTEAD OF trigger per event";
    const auto fnItem =
        [](EForeignKeyAction eOnDelete, EForeignKeyAction eOnUpdate, ETriggerType eTrigger)
    {
        return [=](CSchemaFull& s)
        {
            AddTable(s, "Owner");
            AddTable(s, "Item", ForeignKey("FK_Item_Owner", "RefA", "Owner", eOnDelete, eOnUpdate));
            s.AddTrigger(k_ESchemaCatalogMain, "Item", "trgKeep", eTrigger, "RETURN\n");
        };
    };
    ExpectMessages({
        {"INSTEAD OF DELETE, ON DELETE SET NULL",
         fnItem(k_eSetNull, k_eNo, k_ETriggerType_InsteadOf_Delete),
         "trigger \"trgKeep\" on table \"Item\": an INSTEAD OF DELETE trigger cannot stand on a "
         "table whose foreign key \"FK_Item_Owner\" has ON DELETE SET NULL"},
        {"INSTEAD OF UPDATE, ON UPDATE CASCADE",
         fnItem(k_eNo, k_eCascade, k_ETriggerType_InsteadOf_Update),
         "trigger \"trgKeep\" on table \"Item\": an INSTEAD OF UPDATE trigger cannot stand on a "
         "table whose foreign key \"FK_Item_Owner\" has ON UPDATE CASCADE"},
        {"two INSTEAD OF INSERT triggers", fnTwice(k_ETriggerType_InsteadOf_Insert), pchTwice},
        {"two INSTEAD OF UPDATE triggers", fnTwice(k_ETriggerType_InsteadOf_Update), pchTwice},
        {"two INSTEAD OF DELETE triggers", fnTwice(k_ETriggerType_InsteadOf_Delete), pchTwice},
        {"INSTEAD OF INSERT and UPDATE, two AFTER INSERT",
         [](CSchemaFull& s)
         {
             // Two INSTEAD OF triggers of different events, and two AFTER triggers of one event,
             // are all allowed.
             AddTable(s, "Item");
             s.AddTrigger(k_ESchemaCatalogMain, "Item", "trgA", k_ETriggerType_InsteadOf_Insert,
                          "RETURN\n");
             s.AddTrigger(k_ESchemaCatalogMain, "Item", "trgB", k_ETriggerType_InsteadOf_Update,
                          "RETURN\n");
             s.AddTrigger(k_ESchemaCatalogMain, "Item", "trgC", k_ETriggerType_After_Insert,
                          "RETURN\n");
             s.AddTrigger(k_ESchemaCatalogMain, "Item", "trgD", k_ETriggerType_After_Insert,
                          "RETURN\n");
         },
         ""},
        {"INSTEAD OF UPDATE, ON DELETE CASCADE",
         fnItem(k_eCascade, k_eNo, k_ETriggerType_InsteadOf_Update), ""},
        {"INSTEAD OF INSERT, both cascading",
         fnItem(k_eCascade, k_eCascade, k_ETriggerType_InsteadOf_Insert), ""},
    });
}

// An index ByCode on Code (CHAR of cchCode) and the BIT columns Flag0, Flag1, ...
TableExtras CharIndex(uint32 cchCode, bool bClustered, int cFlags = 1)
{
    // The key takes cchCode bytes plus one byte for every eight BIT columns. With 899 and nine
    // flags that is 899 + 2 = 901 bytes, over the clustered limit of 900, while eight flags give
    // exactly 900.
    return [=](CSchema* p)
    {
        p->AddField("Code", "Code", k_ETypeString, cchCode, 0);
        std::string strFields = "Code";
        for (int i = 0; i < cFlags; ++i)
        {
            const std::string strFlag = "Flag" + std::to_string(i);
            p->AddIntField(strFlag.c_str(), strFlag.c_str(), k_ETypeBOOL, sizeof(bool));
            strFields += "," + strFlag;
        }
        if (bClustered)
        {
            // Only a clustered index is held to 900 bytes; a nonclustered one may reach 1700.
            p->ClusteredIndexFields(0, "ByCode", strFields.c_str());
        }
        else
        {
            p->IndexFields("ByCode", strFields.c_str());
        }
    };
}

TEST(SchemaRulesTest, IndexKeys)
{
    ExpectMessages({
        {"large object as key",
         [](CSchemaFull& s)
         {
             AddTable(s, "Note",
                      [](CSchema* p)
                      {
                          // A maximum over 8000 makes the column VARCHAR(MAX), a large object, as
                          // the expected message shows.
                          p->AddField("Body", "Body", k_ETypeVarChar, sizeof(CVarCharField), 9000);
                          p->IndexField("ByBody", "Body");
                      });
         },
         "table \"Note\": index \"ByBody\" has key column \"Body\" of type VARCHAR(MAX); a "
         "large-object column can only be an included column"},
        {"image in the primary key",
         [](CSchemaFull& s)
         {
             CSchema* p = s.AddNewSchema(0, k_ESchemaCatalogMain, "Blob");
             // An image field maps to VARBINARY(MAX), which is also a large object.
             p->AddField("Data", "Data", k_ETypeImage, sizeof(CImageField), 0);
             p->PrimaryKey(false, 0, "Data");
             p->CalcOffsets();
             s.CheckSchema(p, 1, p->CubData());
             p->PrepareForUse();
         },
         "table \"Blob\": the primary key has key column \"Data\" of type VARBINARY(MAX); a "
         "large-object column can only be an included column"},
        {"clustered key of 901 bytes",
         [](CSchemaFull& s) { AddTable(s, "T", CharIndex(900, true)); },
         "table \"T\": index \"ByCode\" has a key of at least 901 bytes; a clustered index key "
         "holds at most 900"},
        {"nonclustered key of 1701 bytes",
         [](CSchemaFull& s) { AddTable(s, "T", CharIndex(1700, false)); },
         "table \"T\": index \"ByCode\" has a key of at least 1701 bytes; a nonclustered index key "
         "holds at most 1700"},
        {"clustered key of 901 bytes, nine BIT columns in two",
         [](CSchemaFull& s) { AddTable(s, "T", CharIndex(899, true, 9)); },
         "table \"T\": index \"ByCode\" has a key of at least 901 bytes; a clustered index key "
         "holds at most 900"},
        {"33 key columns",
         [](CSchemaFull& s)
         {
             AddTable(s, "Wide",
                      [](CSchema* p) {
                          // ID, RefA and RefB plus thirty C columns give 33 key columns; the
                          // passing case below leaves out RefB for exactly 32.
                          p->IndexFields("ByAll", ("ID,RefA,RefB" + AddInt8Columns(p, 30)).c_str());
                      });
         },
         "table \"Wide\": index \"ByAll\" has 33 key columns; an index key holds at most 32"},
        {"keys at their limits, a variable-size key, a large object included",
         [](CSchemaFull& s)
         {
             AddTable(s, "Clustered", CharIndex(899, true));
             AddTable(s, "ClusteredBits", CharIndex(899, true, 8));
             AddTable(s, "Nonclustered", CharIndex(1699, false));
             AddTable(s, "Note",
                      [](CSchema* p)
                      {
                          p->IndexFields("ByAll", ("ID,RefA" + AddInt8Columns(p, 30)).c_str());
                          // Body, a VARCHAR(MAX) column, is allowed as an included column of
                          // ByTitle.
                          p->AddField("Body", "Body", k_ETypeVarChar, sizeof(CVarCharField), 9000);
                          p->AddField("Title", "Title", k_ETypeVarChar, sizeof(CVarCharField),
                                      8000);
                          // The case expects a VARCHAR(8000) key to pass, although 8000 exceeds
                          // 1700. This matches messages that speak of a key of at least so many
                          // bytes.
                          p->IndexField("ByTitle", "Title");
                          p->AddIncludedFields("ByTitle", "Body");
                      });
         },
         ""},
    });
}

TEST(SchemaRulesTest, Columns)
{
    // ID, RefA and RefB take 24 bytes; a row of six columns has 7 bytes of overhead,
    // of up to sixteen columns 8. The BIT columns take a byte for every eight.
    const auto fnRow = [](uint32 cubLast, int cBits = 0)
    {
        // Worked: 24 + 8000 for Big + 30 for Last = 8054; Text adds no fixed bytes, and six
        // columns add 7 bytes of overhead, giving 8061. Last of 29 gives 8060. With nine BIT
        // columns: 24 + 8000 + 27 + 2 = 8053, and fifteen columns take 8 bytes of overhead, giving
        // 8061. Eight BIT columns take one byte, giving 8060.
        return [=](CSchemaFull& s)
        {
            AddTable(s, "Wide",
                     [=](CSchema* p)
                     {
                         p->AddField("Big", "Big", k_ETypeBinary, 8000, 0);
                         p->AddField("Last", "Last", k_ETypeString, cubLast, 0);
                         p->AddField("Text", "Text", k_ETypeVarChar, sizeof(CVarCharField), 8000);
                         for (int i = 0; i < cBits; ++i)
                         {
                             const std::string strBit = "Bit" + std::to_string(i);
                             p->AddIntField(strBit.c_str(), strBit.c_str(), k_ETypeBOOL, 1);
                         }
                     });
        };
    };
    // The 1025 columns below are ID, RefA, RefB and 1022 C columns.
    ExpectMessages({
        {"8061 bytes", fnRow(30),
         "table \"Wide\": a row takes at least 8061 bytes (its fixed-size columns and 7 bytes of "
         "row overhead); a row holds at most 8060"},
        {"8060 bytes", fnRow(29), ""},
        {"8061 bytes with nine BIT columns", fnRow(27, 9),
         "table \"Wide\": a row takes at least 8061 bytes (its fixed-size columns and 8 bytes of "
         "row overhead); a row holds at most 8060"},
        {"8060 bytes with eight BIT columns", fnRow(27, 8), ""},
        {"no columns",
         [](CSchemaFull& s)
         {
             // A table with no field fails, even with CheckSchema told 0 fields and 0 bytes.
             CSchema* p = s.AddNewSchema(0, k_ESchemaCatalogMain, "Empty");
             p->CalcOffsets();
             s.CheckSchema(p, 0, 0);
             p->PrepareForUse();
         },
         "table \"Empty\" has no columns; a table needs at least one"},
        {"1025 columns",
         [](CSchemaFull& s) { AddTable(s, "Wide", [](CSchema* p) { AddInt8Columns(p, 1022); }); },
         "table \"Wide\" has 1025 columns; a table holds at most 1024"},
    });
}

TEST(SchemaRulesTest, FullText)
{
    // Key, a variable-length column of cchKey characters, is the one-field clustered primary key
    // and so the full-text key. Body, of eType and cchMax, is the full-text column in catalog
    // Docs.
    const auto fnDoc = [](EType eType, int cchMax, EType eKeyType, int cchKey)
    {
        return [=](CSchemaFull& s)
        {
            s.AddFullTextCatalog(k_ESchemaCatalogMain, "Docs", true);
            CSchema* p = s.AddNewSchema(0, k_ESchemaCatalogMain, "Doc");
            p->AddField("Key", "Key", eKeyType, sizeof(CVarCharField), cchKey);
            p->AddField("Body", "Body", eType, sizeof(CVarCharField), cchMax);
            p->PrimaryKey(true, 0, "Key");
            p->AddFullTextIndex(&s, "Docs", "Body");
            p->CalcOffsets();
            s.CheckSchema(p, 2, p->CubData());
            p->PrepareForUse();
        };
    };
    // NVARCHAR(451) takes 451 × 2 = 902 bytes, over 900, while NVARCHAR(450) takes exactly 900 and
    // passes. VARCHAR counts one byte a character, so 901 fails and 900 passes.
    ExpectMessages({
        {"binary column", fnDoc(k_ETypeVarBinary, 100, k_ETypeVarChar, 10),
         "table \"Doc\": full-text column \"Body\" has binary type VARBINARY(100), which needs a "
         "type column naming each value's document type; a schema cannot register one"},
        {"variant column", fnDoc(k_ETypeVariant, 0, k_ETypeVarChar, 10),
         "table \"Doc\": full-text column \"Body\" has type SQL_VARIANT; a full-text index takes "
         "character columns only"},
        {"key index wider than 900 bytes", fnDoc(k_ETypeNVarChar, 100, k_ETypeNVarChar, 451),
         "table \"Doc\": the full-text key index \"PK_Doc\" has column \"Key\" of type "
         "NVARCHAR(451), of up to 902 bytes; a full-text key holds at most 900"},
        {"key index of 901 one-byte characters", fnDoc(k_ETypeVarChar, 100, k_ETypeVarChar, 901),
         "table \"Doc\": the full-text key index \"PK_Doc\" has column \"Key\" of type "
         "VARCHAR(901), of up to 901 bytes; a full-text key holds at most 900"},
        {"key index of two fields",
         [](CSchemaFull& s)
         {
             s.AddFullTextCatalog(k_ESchemaCatalogMain, "Docs", true);
             CSchema* p = s.AddNewSchema(0, k_ESchemaCatalogMain, "Doc");
             p->AddIntField("ID", "ID", k_ETypeUINT64, sizeof(uint64));
             p->AddIntField("Part", "Part", k_ETypeINT32, sizeof(int32));
             p->AddField("Body", "Body", k_ETypeVarChar, sizeof(CVarCharField), 100);
             // A primary key of two fields fails, whatever its size.
             p->PrimaryKeys(true, 0, "ID,Part");
             p->AddFullTextIndex(&s, "Docs", "Body");
             p->CalcOffsets();
             s.CheckSchema(p, 3, p->CubData());
             p->PrepareForUse();
         },
         "table \"Doc\": a full-text index needs a primary key of one field"},
        {"text columns, key of 900 bytes", fnDoc(k_ETypeText, 0, k_ETypeNVarChar, 450), ""},
        {"key of 900 one-byte characters", fnDoc(k_ETypeVarChar, 100, k_ETypeVarChar, 900), ""},
    });
}

// An identifier holds 128 characters, names derived from a table's name count too, and tables,
// constraints, procedures and triggers share one namespace per database, compared without case.
TEST(SchemaRulesTest, Names)
{
    const std::string strName128(128, 'n');
    const std::string strName129 = strName128 + "n";
    const std::string strTooLong = " has a name of 129 characters; an identifier holds at most 128";
    const char* pchName129 = strName129.c_str();
    // 128 characters of every UTF-8 width: one, two, three and four bytes.
    std::string strWide128;
    // Thirty-two groups of four characters, one of each width, give 128 characters in 320 bytes;
    // the 129-character string adds one three-byte character.
    for (int i = 0; i < 32; ++i)
    {
        strWide128 += "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x99\x82";
    }
    const std::string strWide129 = strWide128 + "\xE6\x97\xA5";
    ExpectMessages({
        {"column name of 129 characters",
         [&](CSchemaFull& s)
         {
             AddTable(s, "T",
                      [&](CSchema* p)
                      { p->AddIntField("Long", strName129.c_str(), k_ETypeINT32, 4); });
         },
         ("table \"T\": column \"" + strName129 + "\"" + strTooLong).c_str()},
        {"column name of 129 characters of one to four bytes",
         [&](CSchemaFull& s)
         {
             // Fails at 129 characters, while 128 characters of the same widths pass below, so the
             // limit counts characters, not bytes.
             AddTable(s, "T",
                      [&](CSchema* p)
                      { p->AddIntField("Long", strWide129.c_str(), k_ETypeINT32, 4); });
         },
         ("table \"T\": column \"" + strWide129 + "\"" + strTooLong).c_str()},
        {"table name of 129 characters",
         [&](CSchemaFull& s)
         {
             CSchema* p = s.AddNewSchema(0, k_ESchemaCatalogMain, pchName129);
             p->AddIntField("ID", "ID", k_ETypeINT32, 4);
             p->CalcOffsets();
             s.CheckSchema(p, 1, p->CubData());
             p->PrepareForUse();
         },
         ("table \"" + strName129 + "\"" + strTooLong).c_str()},
        {"index name of 129 characters",
         [&](CSchemaFull& s)
         { AddTable(s, "T", [&](CSchema* p) { p->IndexField(pchName129, "RefA"); }); },
         ("table \"T\": index \"" + strName129 + "\"" + strTooLong).c_str()},
        {"foreign key name of 129 characters",
         [&](CSchemaFull& s)
         {
             AddTable(s, "Owner");
             AddTable(s, "Item", ForeignKey(pchName129, "RefA", "Owner", k_eNo, k_eNo));
         },
         ("table \"Item\": foreign key \"" + strName129 + "\"" + strTooLong).c_str()},
        {"table property of 129 characters",
         [&](CSchemaFull& s)
         { AddTable(s, "T", [&](CSchema* p) { p->AddTableProperty(pchName129); }); },
         ("table \"T\": table property \"" + strName129 + "\"" + strTooLong).c_str()},
        {"full-text catalog name of 129 characters",
         [&](CSchemaFull& s) { s.AddFullTextCatalog(k_ESchemaCatalogMain, pchName129, false); },
         ("full-text catalog \"" + strName129 + "\"" + strTooLong).c_str()},
        {"procedure name of 129 characters",
         [&](CSchemaFull& s) { s.AddProcedure(k_ESchemaCatalogMain, pchName129, "AS\nRETURN\n"); },
         ("procedure \"" + strName129 + "\"" + strTooLong).c_str()},
        {"trigger name of 129 characters",
         [&](CSchemaFull& s)
         {
             AddTable(s, "T");
             s.AddTrigger(k_ESchemaCatalogMain, "T", pchName129, k_ETriggerType_After_Insert,
                          "RETURN\n");
         },
         ("trigger \"" + strName129 + "\" on table \"T\"" + strTooLong).c_str()},
        {"type name of 129 characters",
         [&](CSchemaFull& s) { s.AddUDT(k_ESchemaCatalogMain, pchName129, "FROM INT NOT NULL\n"); },
         ("user-defined type \"" + strName129 + "\"" + strTooLong).c_str()},
        {"primary key named after a table of 127 characters",
         [&](CSchemaFull& s) { AddTable(s, strName129.substr(2).c_str()); },
         ("table \"" + strName129.substr(2) + "\": the primary key's constraint \"PK_" +
          strName129.substr(2) + "\" has a name of 130 characters; an identifier holds at most 128")
             .c_str()},
        {"foreign keys of one name in two tables",
         [](CSchemaFull& s)
         {
             AddTable(s, "Owner");
             // Names compare without case, so "fk_owner" in Part clashes with "FK_Owner" in Item.
             AddTable(s, "Item", ForeignKey("FK_Owner", "RefA", "Owner", k_eNo, k_eNo));
             AddTable(s, "Part", ForeignKey("fk_owner", "RefA", "Owner", k_eNo, k_eNo));
         },
         "table \"Part\": foreign key \"fk_owner\" has the name of table \"Item\": foreign key "
         "\"FK_Owner\"; tables, constraints, procedures and triggers share one namespace in a "
         "database"},
        {"foreign key named like a primary key",
         [](CSchemaFull& s)
         {
             AddTable(s, "Owner");
             // A foreign key may not take the name PK_Owner, which Owner's primary key constraint
             // already has.
             AddTable(s, "Item", ForeignKey("PK_Owner", "RefA", "Owner", k_eNo, k_eNo));
         },
         "table \"Item\": foreign key \"PK_Owner\" has the name of table \"Owner\": the primary "
         "key constraint \"PK_Owner\"; tables, constraints, procedures and triggers share one "
         "namespace in a database"},
        {"procedure named like a table",
         [](CSchemaFull& s)
         {
             AddTable(s, "Owner");
             // "owner" clashes with table Owner, since procedures share the tables' namespace.
             s.AddProcedure(k_ESchemaCatalogMain, "owner", "AS\nRETURN\n");
         },
         "procedure \"owner\" has the name of table \"Owner\"; tables, constraints, procedures and "
         "triggers share one namespace in a database"},
        {"trigger named like a procedure",
         [](CSchemaFull& s)
         {
             AddTable(s, "Owner");
             // A trigger may not share a procedure's name, even in another letter case or on any
             // table.
             s.AddProcedure(k_ESchemaCatalogMain, "trgAudit", "AS\nRETURN\n");
             s.AddTrigger(k_ESchemaCatalogMain, "Owner", "trgAudit", k_ETriggerType_After_Update,
                          "RETURN\n");
         },
         "trigger \"trgAudit\" on table \"Owner\" has the name of procedure \"trgAudit\"; tables, "
         "constraints, procedures and triggers share one namespace in a database"},
        {"index named like the primary key",
         [](CSchemaFull& s)
         { AddTable(s, "T", [](CSchema* p) { p->IndexField("PK_T", "RefA"); }); },
         "table \"T\": index \"PK_T\" has the name of the table's primary key constraint"},
        {"table property set twice",
         [](CSchemaFull& s)
         {
             AddTable(s, "T",
                      [](CSchema* p)
                      {
                          // Setting one property twice is refused even when the two spellings
                          // differ in case.
                          p->AddTableProperty("Archived");
                          p->AddTableProperty("archived");
                      });
         },
         "table \"T\": table property \"archived\" is set twice"},
        {"names of 128 characters, a type named like a table, one name in two databases",
         [&](CSchemaFull& s)
         {
             // The table name has 125 characters, so PK_ plus 125 makes a constraint name of
             // exactly 128. The failing case above uses 127 characters, for which PK_ makes 130.
             AddTable(s, strName128.substr(3).c_str(),
                      [&](CSchema* p)
                      {
                          p->AddIntField("Long", strName128.c_str(), k_ETypeINT32, 4);
                          p->AddIntField("Wide", strWide128.c_str(), k_ETypeINT32, 4);
                          p->IndexField(strName128.c_str(), "Long");
                          p->AddTableProperty(strName128.c_str());
                      });
             // A user-defined type may share a table's name, and a procedure of that name in the
             // KTR catalog lies in another database.
             s.AddUDT(k_ESchemaCatalogMain, strName128.substr(3).c_str(), "FROM INT NOT NULL\n");
             s.AddProcedure(k_ESchemaCatalogKTR, strName128.substr(3).c_str(), "AS\nRETURN\n");
         },
         ""},
    });
}

// A line holding only GO, in any case and with spaces or a count, is refused because a client
// would end the batch there. Code text must hold a statement, and a type text a definition.
TEST(SchemaRulesTest, CodeText)
{
    // Registers the text as procedure spRun in the main catalog.
    const auto fnProcedure = [](const char* pchText)
    { return [=](CSchemaFull& s) { s.AddProcedure(k_ESchemaCatalogMain, "spRun", pchText); }; };
    ExpectMessages({
        {"GO line", fnProcedure("AS\nSELECT 1\n  go  \nSELECT 2\n"),
         "procedure \"spRun\": line 3 of its text is a batch separator (GO), at which a client "
         "would end the batch"},
        {"GO with a count", fnProcedure("AS\nSELECT 1\nGO 2"),
         "procedure \"spRun\": line 3 of its text is a batch separator (GO), at which a client "
         "would end the batch"},
        {"no statement", fnProcedure("\n-- nothing yet\nAS\n"),
         "procedure \"spRun\": its text holds no statement"},
        {"trigger without a statement",
         [](CSchemaFull& s)
         {
             // "AS" followed only by a comment holds no statement.
             AddTable(s, "T");
             s.AddTrigger(k_ESchemaCatalogMain, "T", "trgNone", k_ETriggerType_After_Update,
                          "AS -- later\n");
         },
         "trigger \"trgNone\" on table \"T\": its text holds no statement"},
        {"empty type", [](CSchemaFull& s) { s.AddUDT(k_ESchemaCatalogMain, "IdList", "\n"); },
         "user-defined type \"IdList\": its text holds no type definition (FROM a base type or AS "
         "TABLE)"},
        {"type of AS alone",
         [](CSchemaFull& s) { s.AddUDT(k_ESchemaCatalogMain, "IdList", "AS -- TABLE later\n"); },
         "user-defined type \"IdList\": its text holds no type definition (FROM a base type or AS "
         "TABLE)"},
        {"GO inside words and GOTO",
         fnProcedure("AS\nGOTO done\nSELECT 'GO'\ndone:\n  RETURN -- GO\n"), ""},
    });
}

} // namespace
