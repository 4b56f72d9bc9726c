/*
 * Tests the record-class emitter and the checks END_TABLE makes. The first three tests drive
 * EmitRecordClass directly on hand-built columns through RecordContext, comparing the exact
 * header, source, statement list and table bookkeeping it produces. The later tests compile whole
 * schemas through CompileSchema and check the messages or fragments of the generated header.
 * RecordContext's Header() and Source() must be called to flush the context's own buffers before
 * any output can be read back.
 */
#include "driver/compile_context.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using twtest::CompileSchema;
using twtest::k_strMissingOutputs;
using twtest::Lines;

namespace
{

// A context that writes its messages and both outputs to scratch files, with the
// banners already counted as written, so one record class can be read back alone.
class RecordContext : public CompileContext
{
public:
    // The messages file is opened in the initializer list because the constructor body hands it to
    // SetStreams at once.
    RecordContext() : m_pfMessages(twtest::ScratchFile())
    {
        // Both arguments are the same scratch file, so everything the context reports ends up in
        // the one file that Messages() reads.
        SetStreams(m_pfMessages, m_pfMessages);
        m_pfHeader = twtest::ScratchFile();
        m_pfCpp = twtest::ScratchFile();
        // Without this flag the expected header and source strings would also have to contain the
        // file banners.
        m_bFileHeadersWritten = true;
        // This name becomes the generated class name CSchItem in every expectation below.
        m_rgchTableName = "Item";
    }
    // Each of the three files came from ScratchFile in the constructor and is closed here.
    ~RecordContext()
    {
        std::fclose(m_pfHeader);
        std::fclose(m_pfCpp);
        std::fclose(m_pfMessages);
    }
    // The third argument is stored as both the type name and the fixed size, because a column uses
    // one or the other by kind: "uint64" for a scalar, "32" for a fixed string. Variable-length
    // kinds leave it empty.
    void AddColumn(int eKind, const char* pszField, const char* pszThird = "",
                   const char* pszComment = "")
    {
        ColumnDef column;
        column.eKind = eKind;
        column.strFieldName = pszField;
        column.strTypeName = pszThird;
        column.strFixedSize = pszThird;
        column.strComment = pszComment;
        m_vecColumns.push_back(column);
    }
    // The context collects its output in buffers of its own; they are handed to
    // the files before the files are read back.
    std::string Header()
    {
        // Without the flush, text still held in m_outHeader would be missing from what ReadAll
        // returns.
        m_outHeader.Flush();
        return twtest::ReadAll(m_pfHeader);
    }
    std::string Source()
    {
        m_outCpp.Flush();
        return twtest::ReadAll(m_pfCpp);
    }
    // No flush is needed here: messages are written straight to the stream given to SetStreams.
    std::string Messages() { return twtest::ReadAll(m_pfMessages); }

private:
    FILE* m_pfMessages;
};

// With only fixed-size columns the class derives from CRecordBase and its constructor just zeroes
// the fixed part. The caller's statements are kept and followed by the table-init lines and then
// three closing statements.
TEST(RecordClass, FixedColumnsDeriveFromRecordBase)
{
    RecordContext context;
    context.AddColumn(k_EColumnScalar, "ItemID", "uint64");
    context.AddColumn(k_EColumnFixedString, "Name", "32");
    context.AddColumn(k_EColumnFixedBinary, "Hash", "20");
    context.m_tableInitLines.Add("first");
    StatementList statements;
    statements.Add("earlier");

    ASSERT_TRUE(context.EmitRecordClass(statements));
    // Members follow column order, and k_iFieldMax is the column count, 3. The two blank lines
    // come from one after the members and one left by the empty statics section.
    EXPECT_EQ("class CSchItem : public CRecordBase\n"
              "{\n"
              "public:\n"
              "\tconst static int k_iTable;\n"
              "\tCSchItem();\n"
              "\tint GetITable() const;\n"
              "\tCSchItem( const CSchItem &that );\n"
              "\tvoid operator=( const CSchItem &that );\n"
              "\n"
              "\tuint64 m_ItemID;\n"
              "\tchar m_Name[32];\n"
              "\tuint8 m_Hash[20];\n"
              "\n"
              "\n"
              "\tconst static int k_iField_ItemID = 0;\n"
              "\tconst static int k_iField_Name = 1;\n"
              "\tconst static int k_iField_Hash = 2;\n"
              "\tconst static int k_iFieldMax = 3;\n"
              "};\n"
              "\n",
              context.Header());
    // operator= hands the whole copy to CRecordBase, and the copy constructor goes through it.
    EXPECT_EQ("\n"
              "\n"
              "// --------------------------------------------------------------------------\n"
              "CSchItem::CSchItem()\n"
              "{\n"
              "\tmemset( PubRecordFixed(), 0, CubRecordFixed() );\n"
              "}\n"
              "int CSchItem::GetITable() const { return k_iTable; }\n"
              "CSchItem::CSchItem( const CSchItem &that ) { *this = that; }\n"
              "void CSchItem::operator=( const CSchItem &that ) { CRecordBase::operator =( that ); "
              "}\n"
              "\n"
              "\n",
              context.Source());
    // Expected order: caller statements, then init lines, then CalcOffsets, CheckSchema and
    // PrepareForUse. Only the last entry carries a trailing newline.
    EXPECT_EQ((std::vector<std::string>{"earlier", "first", "pSchema->CalcOffsets();",
                                        "schemaFull.CheckSchema( pSchema, CSchItem::k_iFieldMax, "
                                        "sizeof( CSchItem ) - sizeof( CRecordBase ) );",
                                        "pSchema->PrepareForUse();\n"}),
              statements.Lines());
    // The init lines are consumed by the emitter, so the next table starts with none.
    EXPECT_TRUE(context.m_tableInitLines.Empty());
    ASSERT_EQ(1u, context.m_vecTables.size());
    EXPECT_EQ("Item", context.m_vecTables[0].strName);
    EXPECT_FALSE(context.m_vecTables[0].bStats);
    EXPECT_TRUE(context.m_vecTables[0].bHasRecordClass);
    // One record class counts as one data table, so the count goes from 0 to 1.
    EXPECT_EQ(1, context.m_cDataTables);
}

// The namespace prefix goes on the base class and on the variable-length field types, but not on
// the scalar or stats types. Variable fields select CRecordVar, add the block-info member and call
// DoInit before the memset. Each piece of quoted text appears at its own place, and statics become
// static members.
TEST(RecordClass, VariableColumnsQuotedTextCommentsAndStaticsUnderQV)
{
    RecordContext context;
    context.m_strNamespacePrefix = "VEDOV::";
    context.m_bHasVarFields = true;
    context.m_bStatsTable = true;
    context.m_strTableComment = "// items\n";
    context.m_strQuoteHeader = "struct Forward;\n";
    context.m_strQuoteClass = "\tvoid Extra();\n";
    context.m_strQuoteClassSource = "void CSchItem::Extra() {}\n";
    context.m_vecTableStatics = {"int m_nPrimaryKeyID", "int m_nNameIndexID"};
    // A column comment follows its member after a tab.
    context.AddColumn(k_EColumnScalar, "ItemID", "uint64", "// the key");
    context.AddColumn(k_EColumnVarChar, "Title");
    context.AddColumn(k_EColumnVarBinary, "Data");
    context.AddColumn(k_EColumnText, "Body");
    context.AddColumn(k_EColumnImage, "Icon");
    context.AddColumn(k_EColumnVariant, "Value");
    context.AddColumn(k_EColumnNVarChar, "Wide");
    // A stats column is written with its plain type, like a scalar.
    context.AddColumn(k_EColumnStats, "Kills", "uint32");
    StatementList statements;

    ASSERT_TRUE(context.EmitRecordClass(statements));
    EXPECT_EQ("struct Forward;\n"
              "\n"
              "// items\n"
              "\n"
              "class CSchItem : public VEDOV::CRecordVar\n"
              "{\n"
              "public:\n"
              "\tconst static int k_iTable;\n"
              "\tCSchItem();\n"
              "\tint GetITable() const;\n"
              "\tCSchItem( const CSchItem &that );\n"
              "\tvoid operator=( const CSchItem &that );\n"
              "\n"
              "\tvoid Extra();\n"
              "\n"
              "\tuint64 m_ItemID;\t// the key\n"
              "\tVEDOV::CVarCharField m_Title;\n"
              "\tVEDOV::CVarBinaryField m_Data;\n"
              "\tVEDOV::CTextField m_Body;\n"
              "\tVEDOV::CImageField m_Icon;\n"
              "\tVEDOV::CVariantField m_Value;\n"
              "\tVEDOV::CNVarCharField m_Wide;\n"
              "\tuint32 m_Kills;\n"
              "\n"
              "\tVEDOV::VarFieldBlockInfo_t m_VarFieldBlockInfo;\n"
              "\n"
              "\tstatic int m_nPrimaryKeyID;\n"
              "\tstatic int m_nNameIndexID;\n"
              "\n"
              "\tconst static int k_iField_ItemID = 0;\n"
              "\tconst static int k_iField_Title = 1;\n"
              "\tconst static int k_iField_Data = 2;\n"
              "\tconst static int k_iField_Body = 3;\n"
              "\tconst static int k_iField_Icon = 4;\n"
              "\tconst static int k_iField_Value = 5;\n"
              "\tconst static int k_iField_Wide = 6;\n"
              "\tconst static int k_iField_Kills = 7;\n"
              "\tconst static int k_iFieldMax = 8;\n"
              "};\n"
              "\n",
              context.Header());
    EXPECT_EQ(
        "\n"
        "\n"
        "// --------------------------------------------------------------------------\n"
        "CSchItem::CSchItem()\n"
        "{\n"
        "\tDoInit();\n"
        "\tmemset( PubRecordFixed(), 0, CubRecordFixed() );\n"
        "}\n"
        "int CSchItem::GetITable() const { return k_iTable; }\n"
        "CSchItem::CSchItem( const CSchItem &that ) { *this = that; }\n"
        "void CSchItem::operator=( const CSchItem &that ) { CRecordVar::operator =( that ); }\n"
        "\n"
        "void CSchItem::Extra() {}\n"
        "\n"
        "\n",
        context.Source());
    // With no caller statements and no init lines, index 0 is CalcOffsets, so index 1 is the
    // CheckSchema line. Its sizeof subtracts the prefixed base class.
    EXPECT_EQ("schemaFull.CheckSchema( pSchema, CSchItem::k_iFieldMax, sizeof( CSchItem ) - "
              "sizeof( VEDOV::CRecordVar ) );",
              statements.At(1));
    // The quoted text is used up by one class, while the table comment stays so it can still be
    // written later.
    EXPECT_TRUE(context.m_strQuoteHeader.empty() && context.m_strQuoteClass.empty() &&
                context.m_strQuoteClassSource.empty());
    EXPECT_EQ("// items\n", context.m_strTableComment);
    ASSERT_EQ(1u, context.m_vecTables.size());
    EXPECT_TRUE(context.m_vecTables[0].bStats);
}

TEST(RecordClass, UnknownColumnKindIsAnInternalError)
{
    RecordContext context;
    // The kind value 6 is not one the emitter handles. It fails and reports the raw number in
    // TW0027.
    context.AddColumn(6, "Odd");
    StatementList statements;
    EXPECT_FALSE(context.EmitRecordClass(statements));
    EXPECT_EQ("Tablewright: error TW0027: Internal error: unknown data type: 6\n",
              context.Messages());
}

// The reserved-name error ends the check before the heap test, so the reserved case reports no
// TW0028. A Hungarian name only warns and still compiles, and the warning comes before the heap
// error. Each message cites the END_TABLE line.
TEST(RecordClass, EndTableChecksTheTableNameThenTheClusteredIndex)
{
    // A clustered key keeps a table from being a heap; the "heap" case uses a plain PRIMARY_KEY
    // instead.
    const std::string strColumn = "INT_FIELD(ItemID, ItemID, uint64)";
    const std::string strKey = "PRIMARY_KEY_CLUSTERED(100, ItemID)";
    const struct
    {
        const char* pszCase;
        std::string strSchema;
        bool bOk;
        std::string strMessages;
    } rgCases[] = {
        {"heap",
         Lines({"START_TABLE(k_ESchemaCatalogMain, Item, TABLE_PROP_NORMAL)", strColumn,
                "PRIMARY_KEY(ItemID)", "END_TABLE"}),
         false,
         "schema.sch(4): error TW0028: table \"Item\" is a heap; please delcare a clustered "
         "index\n"},
        {"reserved name before the heap",
         Lines({"START_TABLE(k_ESchemaCatalogMain, Select, TABLE_PROP_NORMAL)", strColumn,
                "END_TABLE"}),
         false,
         "schema.sch(3): error TW0025: table name \"Select\" is a reserved word, please choose a "
         "different name\n"},
        {"Hungarian name",
         Lines({"START_TABLE(k_ESchemaCatalogMain, szItem, TABLE_PROP_NORMAL)", strColumn, strKey,
                "END_TABLE"}),
         true,
         "schema.sch(4): warning TW0026: table name \"szItem\" appears Hungarian, please "
         "consider changing it\n"},
        {"Hungarian heap",
         Lines({"START_TABLE(k_ESchemaCatalogMain, rgbItem, TABLE_PROP_NORMAL)", "END_TABLE"}),
         false,
         "schema.sch(2): warning TW0026: table name \"rgbItem\" appears Hungarian, please "
         "consider changing it\n"
         "schema.sch(2): error TW0028: table \"rgbItem\" is a heap; please delcare a clustered "
         "index\n"},
    };
    for (const auto& testCase : rgCases)
    {
        const twtest::CompileResult result = CompileSchema(testCase.strSchema);
        EXPECT_EQ(testCase.bOk, result.bOk) << testCase.pszCase;
        // Every compile result's messages begin with k_strMissingOutputs, so each case's expected
        // text is appended to it.
        EXPECT_EQ(k_strMissingOutputs + testCase.strMessages, result.strMessages)
            << testCase.pszCase;
    }
}

// Comment lines before START_TABLE are printed above the class, followed by a blank line. A
// comment on the line after a column replaces that column's trailing comment. A comment after the
// key does not attach to any column, so Title has none. A varchar column alone is enough to make
// the base CRecordVar.
TEST(RecordClass, CommentsReachTheTableAndTheColumnsTheyFollow)
{
    const twtest::CompileResult result = CompileSchema(Lines({
        "// Items held by players",
        "// (one row per item)",
        "START_TABLE(k_ESchemaCatalogMain, Item, TABLE_PROP_NORMAL)",
        "INT_FIELD(ItemID, ItemID, uint64) // replaced below",
        "// the item's own number",
        "VAR_CHAR_FIELD(Title, Title, 64)",
        "PRIMARY_KEY_CLUSTERED(100, ItemID)",
        "// not a column comment",
        "END_TABLE",
    }));
    ASSERT_TRUE(result.bOk) << result.strMessages;
    EXPECT_NE(std::string::npos,
              result.strHeader.find("// Items held by players\n// (one row per item)\n\n"
                                    "class CSchItem : public CRecordVar\n"));
    EXPECT_NE(std::string::npos,
              result.strHeader.find("\tuint64 m_ItemID;\t// the item's own number\n"
                                    "\tCVarCharField m_Title;\n"));
}

} // namespace
