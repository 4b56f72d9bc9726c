/*
 * Tests of the column directives: the member-type lookup, each handler called directly on a fresh
 * QuietContext, and full compiles of a one-table schema. The direct calls check what a handler
 * leaves in the context for both the Boreal and QV schema kinds: the ColumnDef appended to
 * m_vecColumns, the m_bHasVarFields and m_bCommentToColumn flags, and the single statement added
 * to m_tableInitLines. The compile cases check each message and its line. Those messages show
 * which of a directive's two names goes through the naming rules, and that the name is checked
 * before the type.
 */
#include "driver/compile_context.h"
#include "support/schema_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using twtest::CompileSchema;
using twtest::k_strMissingOutputs;
using twtest::Lines;
using twtest::QuietContext;

namespace
{

// The lookup tries "int" first, then the rule of an E followed by a capital, then the map, each
// ignoring case except that rule. So EBUCKET counts as an enumeration, while Ecolor, eColor and
// the lone E fail the rule and, having no map row, get nothing. "int " keeps its blank, is not
// trimmed, and misses too.
TEST(ColumnDirectives, TypeMapIgnoresCaseAndTreatsIntAndEnumerationsAsInt32)
{
    // The expected enumerator for each member type; an empty one means LookupColumnType returns an
    // empty view, which compares equal to "".
    const struct
    {
        const char* pszType;
        const char* pszEnumerator;
    } rgCases[] = {
        {"bool", "k_ETypeBOOL"},
        {"int8", "k_ETypeINT8"},
        {"uint8", "k_ETypeUINT8"},
        {"int16", "k_ETypeINT16"},
        {"uint16", "k_ETypeUINT16"},
        {"int32", "k_ETypeINT32"},
        {"uint32", "k_ETypeUINT32"},
        {"int64", "k_ETypeINT64"},
        {"uint64", "k_ETypeUINT64"},
        {"RTime32", "k_ETypeRTime32"},
        {"GID_t", "k_ETypeINT64"},
        {"Salt_t", "k_ETypeINT64"},
        {"AppId_t", "k_ETypeINT32"},
        {"PackageId_t", "k_ETypeUINT32"},
        {"UGCHandle_t", "k_ETypeINT64"},
        {"RollingCRC_t", "k_ETypeUINT32"},
        {"CRC32_t", "k_ETypeINT32"},
        {"float", "k_ETypeFloat"},
        {"double", "k_ETypeDouble"},
        {"UINT32", "k_ETypeUINT32"},
        {"gid_T", "k_ETypeINT64"},
        {"rtime32", "k_ETypeRTime32"},
        {"int", "k_ETypeINT32"},
        {"INT", "k_ETypeINT32"},
        {"EColor", "k_ETypeINT32"},
        {"EBUCKET", "k_ETypeINT32"},
        {"Ecolor", ""},
        {"E", ""},
        {"eColor", ""},
        {"uint128", ""},
        {"int ", ""},
        {"", ""},
    };
    // One context serves every case; the int cases, with bWarnInt true, report warning TW0016
    // through it.
    QuietContext context;
    for (const auto& testCase : rgCases)
        EXPECT_EQ(testCase.pszEnumerator, context.LookupColumnType(testCase.pszType, true, "Col"))
            << testCase.pszType;
}

// The QV INT_FIELD cases trace QVIntTypeWord: uint64 drops its lower-case u to give int64, and
// UINT32 keeps its upper-case U. RTime32 and EColor become int32, and GID_t and int stay as
// written even though the lookup maps them to other enumerators.
TEST(ColumnDirectives, RecordTheColumnAndItsRegistrationStatement)
{
    // Text, image and variant columns store a maximum length of "0" but register their directive's
    // fixed length, 0 or 8000, as the statement's last argument.
    const struct
    {
        ESchemaKind eSchemaKind;
        // A member pointer to the handler under test, called with params as the handler's
        // ParamList.
        DirectiveHandler pfnHandler;
        ParamList params;
        // Compared with the eKind of the one ColumnDef the handler appends.
        int eColumnKind;
        // Whether the handler must set m_bHasVarFields, which the shown cases expect only for
        // variable-length kinds.
        bool bVariableLength;
        // The only line expected in m_tableInitLines after the call.
        std::string strStatement;
    } rgCases[] = {
        {k_ESchemaKindBoreal,
         &CompileContext::HandleBinField,
         {"Blob", "BlobCol", "Point_t"},
         k_EColumnScalar,
         false,
         "pSchema->AddField( \"Blob\", \"BlobCol\", k_ETypeBinary, sizeof( Point_t ), 0 );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleBinField,
         {"Blob", "BlobCol", "Point_t"},
         k_EColumnScalar,
         false,
         "pSchema->AddField( \"Blob\", \"BlobCol\", k_EQVSQLType_Binary, sizeof( Point_t ), 0 );"},
        {k_ESchemaKindBoreal,
         &CompileContext::HandleIntField,
         {"Level", "LevelCol", "uint16"},
         k_EColumnScalar,
         false,
         "pSchema->AddIntField( \"Level\", \"LevelCol\", k_ETypeUINT16, sizeof( uint16 ) );"},
        {k_ESchemaKindBoreal,
         &CompileContext::HandleIntField,
         {"Color", "Color", "EColor"},
         k_EColumnScalar,
         false,
         "pSchema->AddIntField( \"Color\", \"Color\", k_ETypeINT32, sizeof( EColor ) );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleIntField,
         {"Level", "Level", "uint64"},
         k_EColumnScalar,
         false,
         "pSchema->AddIntField( \"Level\", \"Level\", k_EQVSQLType_int64, sizeof( uint64 ) );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleIntField,
         {"Level", "Level", "UINT32"},
         k_EColumnScalar,
         false,
         "pSchema->AddIntField( \"Level\", \"Level\", k_EQVSQLType_UINT32, sizeof( UINT32 ) );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleIntField,
         {"Stamp", "Stamp", "RTime32"},
         k_EColumnScalar,
         false,
         "pSchema->AddIntField( \"Stamp\", \"Stamp\", k_EQVSQLType_int32, sizeof( RTime32 ) );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleIntField,
         {"Color", "Color", "EColor"},
         k_EColumnScalar,
         false,
         "pSchema->AddIntField( \"Color\", \"Color\", k_EQVSQLType_int32, sizeof( EColor ) );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleIntField,
         {"Owner", "Owner", "GID_t"},
         k_EColumnScalar,
         false,
         "pSchema->AddIntField( \"Owner\", \"Owner\", k_EQVSQLType_GID_t, sizeof( GID_t ) );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleIntField,
         {"Count", "Count", "int"},
         k_EColumnScalar,
         false,
         "pSchema->AddIntField( \"Count\", \"Count\", k_EQVSQLType_int, sizeof( int ) );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleStrField,
         {"Name", "NameCol", "k_cchName + 1"},
         k_EColumnFixedString,
         false,
         "pSchema->AddField( \"Name\", \"NameCol\", k_ETypeString, k_cchName + 1, 0 );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleByteField,
         {"Hash", "HashCol", "20"},
         k_EColumnFixedBinary,
         false,
         "pSchema->AddField( \"Hash\", \"HashCol\", k_ETypeBinary, 20, 0 );"},
        {k_ESchemaKindBoreal,
         &CompileContext::HandleVarByteField,
         {"Data", "DataCol", "4000"},
         k_EColumnVarBinary,
         true,
         "pSchema->AddField( \"Data\", \"DataCol\", k_ETypeVarBinary, sizeof( CVarBinaryField ), "
         "4000 );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleVarByteField,
         {"Data", "DataCol", "4000"},
         k_EColumnVarBinary,
         true,
         "pSchema->AddField( \"Data\", \"DataCol\", k_EQVSQLType_Blob, sizeof( "
         "VEDOV::CVarBinaryField ), 4000 );"},
        {k_ESchemaKindBoreal,
         &CompileContext::HandleVarCharField,
         {"Title", "TitleCol", "64"},
         k_EColumnVarChar,
         true,
         "pSchema->AddField( \"Title\", \"TitleCol\", k_ETypeVarChar, sizeof( CVarCharField ), 64 "
         ");"},
        {k_ESchemaKindQV,
         &CompileContext::HandleVarCharField,
         {"Title", "TitleCol", "64"},
         k_EColumnVarChar,
         true,
         "pSchema->AddField( \"Title\", \"TitleCol\", k_EQVSQLType_String, sizeof( "
         "VEDOV::CVarCharField ), 64 );"},
        {k_ESchemaKindBoreal,
         &CompileContext::HandleNVarCharField,
         {"Title", "TitleCol", "64"},
         k_EColumnNVarChar,
         true,
         "pSchema->AddField( \"Title\", \"TitleCol\", k_ETypeNVarChar, sizeof( CNVarCharField ), "
         "64 );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleNVarCharField,
         {"Title", "TitleCol", "64"},
         k_EColumnNVarChar,
         true,
         "pSchema->AddField( \"Title\", \"TitleCol\", k_EQVSQLType_NString, sizeof( "
         "VEDOV::CNVarCharField ), 64 );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleRowVersionField,
         {"Version", "VersionCol"},
         k_EColumnScalar,
         false,
         "pSchema->AddField( \"Version\", \"VersionCol\", k_ETypeRowVersion, sizeof( int64 ), 0 "
         ");"},
        {k_ESchemaKindQV,
         &CompileContext::HandleTextField,
         {"Body", "BodyCol"},
         k_EColumnText,
         true,
         "pSchema->AddField( \"Body\", \"BodyCol\", k_ETypeText, sizeof( VEDOV::CTextField ), 0 "
         ");"},
        {k_ESchemaKindBoreal,
         &CompileContext::HandleImageField,
         {"Icon", "IconCol"},
         k_EColumnImage,
         true,
         "pSchema->AddField( \"Icon\", \"IconCol\", k_ETypeImage, sizeof( CImageField ), 0 );"},
        {k_ESchemaKindQV,
         &CompileContext::HandleImageField,
         {"Icon", "IconCol"},
         k_EColumnImage,
         true,
         "pSchema->AddField( \"Icon\", \"IconCol\", k_EQVSQLType_Image, sizeof( "
         "VEDOV::CImageField ), 0 );"},
        {k_ESchemaKindBoreal,
         &CompileContext::HandleVariantField,
         {"Value", "ValueCol"},
         k_EColumnVariant,
         true,
         "pSchema->AddField( \"Value\", \"ValueCol\", k_ETypeVariant, sizeof( CVariantField ), "
         "8000 );"},
    };
    for (const auto& testCase : rgCases)
    {
        // A fresh context per case, so m_vecColumns holds only this case's column and
        // m_bHasVarFields starts clear.
        QuietContext context;
        context.m_eSchemaKind = testCase.eSchemaKind;
        // Only the variable-length statements use m_strNamespacePrefix, inside sizeof, so the QV
        // cases set it to show VEDOV:: there; the Boreal cases leave the prefix as the context
        // starts and expect none.
        if (testCase.eSchemaKind == k_ESchemaKindQV)
            context.m_strNamespacePrefix = "VEDOV::";
        const std::string& strDirective = testCase.strStatement;

        // ASSERT ends the test before m_vecColumns is indexed if the handler refused the column.
        ASSERT_TRUE((context.*testCase.pfnHandler)(&testCase.params)) << testCase.strStatement;
        ASSERT_EQ(1u, context.m_vecColumns.size());
        const ColumnDef& column = context.m_vecColumns[0];
        EXPECT_EQ(testCase.eColumnKind, column.eKind) << strDirective;
        EXPECT_EQ(testCase.params[0], column.strFieldName) << strDirective;
        EXPECT_EQ(testCase.params[1], column.strColumnName) << strDirective;
        EXPECT_EQ(testCase.bVariableLength, context.m_bHasVarFields) << strDirective;
        // Every accepted column routes the comment lines that follow its directive to itself.
        EXPECT_TRUE(context.m_bCommentToColumn) << strDirective;
        // Exactly one statement, so the handler added nothing besides the column's registration.
        EXPECT_EQ(std::vector<std::string>{testCase.strStatement},
                  context.m_tableInitLines.Lines());
    }
}

// Each directive keeps its third parameter in a different ColumnDef field: the binary column's
// type name, the fixed string's size, the variable column's maximum length. Row version and text
// columns, which take no third parameter, get "int64" and "0".
TEST(ColumnDirectives, KeepTheThirdParameterWhereTheRecordClassNeedsIt)
{
    // One context for all five calls, so the columns accumulate in call order and indexes 0 to 4
    // match the calls.
    QuietContext context;
    const ParamList bin = {"Blob", "Blob", "Point_t"};
    const ParamList str = {"Name", "Name", "32"};
    const ParamList var = {"Title", "Title", "64"};
    ASSERT_TRUE(context.HandleBinField(&bin));
    ASSERT_TRUE(context.HandleStrField(&str));
    ASSERT_TRUE(context.HandleVarCharField(&var));
    // The Add methods are called straight, with the strings a handler would unpack from its list.
    ASSERT_TRUE(context.AddRowVersionField("Version", "Version"));
    ASSERT_TRUE(context.AddTextField("Body", "Body"));
    ASSERT_EQ(5u, context.m_vecColumns.size());
    EXPECT_EQ("Point_t", context.m_vecColumns[0].strTypeName);
    EXPECT_EQ("32", context.m_vecColumns[1].strFixedSize);
    EXPECT_EQ("64", context.m_vecColumns[2].strMaxLength);
    EXPECT_EQ("int64", context.m_vecColumns[3].strTypeName);
    EXPECT_EQ("0", context.m_vecColumns[4].strMaxLength);
}

TEST(ColumnDirectives, ReportNamesAndTypesOnTheDirectiveLine)
{
    const std::string strOpen = "START_TABLE(k_ESchemaCatalogMain, Player, TABLE_PROP_NORMAL)";
    // STR, VAR_CHAR, TEXT, IMAGE and VARIANT check the column name; BYTE and VAR_BYTE check the
    // field name; NVAR_CHAR and ROWVERSION check neither. The reserved-word check ignores case, as
    // iNDEX shows.
    const struct
    {
        const char* pszDirective;
        // A warning leaves the compile successful. The nCount case shows the name warning TW0018
        // comes before the int warning. The Where and Key cases show that a reserved name stops
        // the directive before its type is looked at.
        bool bOk;
        std::string strMessages;
    } rgCases[] = {
        {"INT_FIELD(Count, Count, int)", true,
         "schema.sch(2): warning TW0016: type \"int\" assumed to be int32 for column name "
         "\"Count\"\n"},
        {"INT_FIELD(nCount, nCount, int)", true,
         "schema.sch(2): warning TW0018: column name \"nCount\" on table \"Player\" appears "
         "Hungarian, please consider changing it\n"
         "schema.sch(2): warning TW0016: type \"int\" assumed to be int32 for column name "
         "\"nCount\"\n"},
        {"INT_FIELD(Shade, Shade, Ecolor)", false,
         "schema.sch(2): error TW0020: column name \"Shade\" has unrecognized data type "
         "\"Ecolor\"\n"},
        {"INT_FIELD(Where, Where, Point_t)", false,
         "schema.sch(2): error TW0017: column name \"Where\" on table \"Player\" is a reserved "
         "word, please choose a different name\n"},
        {"BIN_FIELD(Level, Level, uint32)", false,
         "schema.sch(2): error TW0019: type \"uint32\" inappropriate for BIN_FIELD directive on "
         "column \"Level\".  Did you mean to use INT_FIELD?\n"},
        {"BIN_FIELD(Level, Level, int)", false,
         "schema.sch(2): error TW0019: type \"int\" inappropriate for BIN_FIELD directive on "
         "column \"Level\".  Did you mean to use INT_FIELD?\n"},
        {"BIN_FIELD(Color, Color, EColor)", false,
         "schema.sch(2): error TW0019: type \"EColor\" inappropriate for BIN_FIELD directive on "
         "column \"Color\".  Did you mean to use INT_FIELD?\n"},
        {"BIN_FIELD(Key, Key, Point_t)", false,
         "schema.sch(2): error TW0017: column name \"Key\" on table \"Player\" is a reserved word, "
         "please choose a different name\n"},
        {"STR_FIELD(Name, Name, 32)", true, ""},
        {"STR_FIELD(Name, User, 32)", false,
         "schema.sch(2): error TW0017: column name \"User\" on table \"Player\" is a reserved "
         "word, please choose a different name\n"},
        {"BYTE_FIELD(Hash, Key, 20)", true, ""},
        {"BYTE_FIELD(Key, Hash, 20)", false,
         "schema.sch(2): error TW0017: column name \"Key\" on table \"Player\" is a reserved word, "
         "please choose a different name\n"},
        {"VAR_BYTE_FIELD(Data, Key, 20)", true, ""},
        {"VAR_BYTE_FIELD(Key, Data, 20)", false,
         "schema.sch(2): error TW0017: column name \"Key\" on table \"Player\" is a reserved word, "
         "please choose a different name\n"},
        {"VAR_CHAR_FIELD(Key, Title, 64)", true, ""},
        {"VAR_CHAR_FIELD(Title, Key, 64)", false,
         "schema.sch(2): error TW0017: column name \"Key\" on table \"Player\" is a reserved word, "
         "please choose a different name\n"},
        {"NVAR_CHAR_FIELD(Key, Key, 64)", true, ""},
        {"ROWVERSION_FIELD(Key, Key)", true, ""},
        {"TEXT_FIELD(Key, Body)", true, ""},
        {"TEXT_FIELD(Body, Key)", false,
         "schema.sch(2): error TW0017: column name \"Key\" on table \"Player\" is a reserved word, "
         "please choose a different name\n"},
        {"IMAGE_FIELD(Icon, Key)", false,
         "schema.sch(2): error TW0017: column name \"Key\" on table \"Player\" is a reserved word, "
         "please choose a different name\n"},
        {"VARIANT_FIELD(Value, Key)", false,
         "schema.sch(2): error TW0017: column name \"Key\" on table \"Player\" is a reserved word, "
         "please choose a different name\n"},
        {"VARIANT_FIELD(Value, iNDEX)", false,
         "schema.sch(2): error TW0017: column name \"iNDEX\" on table \"Player\" is a reserved "
         "word, please choose a different name\n"},
    };
    for (const auto& testCase : rgCases)
    {
        // Lines makes the two-line schema; each case compiles from scratch.
        const twtest::CompileResult result = CompileSchema(Lines({strOpen, testCase.pszDirective}));
        EXPECT_EQ(testCase.bOk, result.bOk) << testCase.pszDirective;
        // Cases that expect no message still expect the baseline text k_strMissingOutputs.
        EXPECT_EQ(k_strMissingOutputs + testCase.strMessages, result.strMessages)
            << testCase.pszDirective;
    }
}

} // namespace
