// The column directives of ordinary tables: each records one column of the current
// table and appends the statement that registers it. Also the map from member types
// to the run-time library's type enumerators.
#include "driver/compile_context.h"
#include "tables/column_kinds.h"
#include "tables/naming_rules.h"
#include "text/ascii.h"

#include <string_view>

namespace
{

// Which of its two names a column directive checks against the naming rules.
enum class ECheckedName
{
    None,
    Field,
    Column,
};

// Member types of integral and other scalar columns, looked up in this order with
// letter case ignored.
struct TypeMapping
{
    std::string_view strMemberType;
    std::string_view svEnumerator;
};

const TypeMapping k_rgTypeMap[] = {
    {"bool", "k_ETypeBOOL"},         {"int8", "k_ETypeINT8"},
    {"uint8", "k_ETypeUINT8"},       {"int16", "k_ETypeINT16"},
    {"uint16", "k_ETypeUINT16"},     {"int32", "k_ETypeINT32"},
    {"uint32", "k_ETypeUINT32"},     {"int64", "k_ETypeINT64"},
    {"uint64", "k_ETypeUINT64"},     {"RTime32", "k_ETypeRTime32"},
    {"GID_t", "k_ETypeINT64"},       {"Salt_t", "k_ETypeINT64"},
    {"AppId_t", "k_ETypeINT32"},     {"PackageId_t", "k_ETypeUINT32"},
    {"UGCHandle_t", "k_ETypeINT64"}, {"RollingCRC_t", "k_ETypeUINT32"},
    {"CRC32_t", "k_ETypeINT32"},     {"float", "k_ETypeFloat"},
    {"double", "k_ETypeDouble"},
};

// The directives of array and variable-length columns differ only in their
// column kind, the name they check, and the length they register (null: the
// directive's own size or maximum length). The rest comes from the kind's row.
struct SizedColumn
{
    EColumnKind eKind;
    ECheckedName eChecked;
    const char* pszRegisteredLength;
};

// clang-format off
const SizedColumn k_fixedString = {k_EColumnFixedString, ECheckedName::Column, nullptr};
const SizedColumn k_fixedBinary = {k_EColumnFixedBinary, ECheckedName::Field,  nullptr};
const SizedColumn k_varBinary   = {k_EColumnVarBinary,   ECheckedName::Field,  nullptr};
const SizedColumn k_varChar     = {k_EColumnVarChar,     ECheckedName::Column, nullptr};
const SizedColumn k_nVarChar    = {k_EColumnNVarChar,    ECheckedName::None,   nullptr};
const SizedColumn k_text        = {k_EColumnText,        ECheckedName::Column, "0"};
const SizedColumn k_image       = {k_EColumnImage,       ECheckedName::Column, "0"};
const SizedColumn k_variant     = {k_EColumnVariant,     ECheckedName::Column, "8000"};
// clang-format on

// A member type named E followed by an upper-case letter is an enumeration.
bool IsEnumerationType(const std::string& strType)
{
    return strType.size() >= 2 && strType[0] == 'E' && IsAsciiUpper(strType[1]);
}

// The word after "k_EQVSQLType_" in the INT_FIELD statement of the QV flavour,
// derived from the member type as written: unsigned types drop their lower-case
// "u", RTime32 and enumerations are int32, everything else stays as it is.
std::string QVIntTypeWord(const std::string& strType)
{
    if (!strType.empty() && strType[0] == 'u')
        return strType.substr(1);
    if (strType == "RTime32" || (!strType.empty() && strType[0] == 'E'))
        return "int32";
    return strType;
}

const std::string& CheckedName(ECheckedName eChecked, const std::string& strField,
                               const std::string& strColumn)
{
    return eChecked == ECheckedName::Field ? strField : strColumn;
}

// Appends a column whose checks have passed to the current table, built in place;
// the caller fills in the rest.
ColumnDef& AddColumn(CompileContext& context, EColumnKind eKind, const std::string& strField,
                     const std::string& strColumn)
{
    ColumnDef& column = context.m_vecColumns.emplace_back();
    column.eKind = eKind;
    column.strFieldName = strField;
    column.strColumnName = strColumn;
    return column;
}

// Records the registration statement of the column just added, made of the
// pieces. Comment lines that follow the directive go to this column.
template <typename... Pieces>
bool RecordColumn(CompileContext& context, const Pieces&... statementPieces)
{
    context.m_bCommentToColumn = true;
    if (ColumnKindOf(context.m_vecColumns.back().eKind).IsVariableLength())
        context.m_bHasVarFields = true;
    context.m_tableInitLines.Add(statementPieces...);
    return true;
}

const char* ForSchemaKind(const CompileContext& context, const char* pszBoreal, const char* pszQV)
{
    return context.m_eSchemaKind == k_ESchemaKindQV ? pszQV : pszBoreal;
}

const char* TypeOf(const CompileContext& context, const ColumnKind& kind)
{
    return ForSchemaKind(context, kind.pszBorealType, kind.pszQVType);
}

bool CheckSizedColumn(CompileContext& context, const SizedColumn& directive,
                      const std::string& strField, const std::string& strColumn)
{
    return directive.eChecked == ECheckedName::None ||
           context.CheckColumnName(CheckedName(directive.eChecked, strField, strColumn));
}

// A character or byte array of the given size.
bool AddArrayColumn(CompileContext& context, const SizedColumn& directive,
                    const std::string& strField, const std::string& strColumn,
                    const std::string& strSize)
{
    if (!CheckSizedColumn(context, directive, strField, strColumn))
        return false;
    const ColumnKind& kind = ColumnKindOf(directive.eKind);
    ColumnDef& column = AddColumn(context, kind.eKind, strField, strColumn);
    column.strFixedSize = strSize;
    return RecordColumn(context, "pSchema->AddField( \"", strField, "\", \"", strColumn, "\", ",
                        TypeOf(context, kind), ", ", strSize, ", 0 );");
}

bool AddVariableColumn(CompileContext& context, const SizedColumn& directive,
                       const std::string& strField, const std::string& strColumn,
                       const std::string& strMaxLength)
{
    if (!CheckSizedColumn(context, directive, strField, strColumn))
        return false;
    const ColumnKind& kind = ColumnKindOf(directive.eKind);
    ColumnDef& column = AddColumn(context, kind.eKind, strField, strColumn);
    column.strMaxLength = strMaxLength;
    const char* pszRegisteredLength =
        directive.pszRegisteredLength ? directive.pszRegisteredLength : strMaxLength.c_str();
    return RecordColumn(context, "pSchema->AddField( \"", strField, "\", \"", strColumn, "\", ",
                        TypeOf(context, kind), ", sizeof( ", context.m_strNamespacePrefix,
                        kind.pszMemberType, " ), ", pszRegisteredLength, " );");
}

} // namespace

std::string_view CompileContext::LookupColumnType(const std::string& strType, bool bWarnInt,
                                                  const std::string& strColumnName)
{
    if (EqualsIgnoreCase(strType, "int"))
    {
        if (bWarnInt)
            ReportAt("warning TW0016: type \"int\" assumed to be int32 for column name \"%s\"\n",
                     strColumnName.c_str());
        return "k_ETypeINT32";
    }
    if (IsEnumerationType(strType))
        return "k_ETypeINT32";
    for (const TypeMapping& mapping : k_rgTypeMap)
    {
        if (EqualsIgnoreCase(strType, mapping.strMemberType))
            return mapping.svEnumerator;
    }
    return std::string_view();
}

bool CompileContext::AddBinField(const std::string& strField, const std::string& strColumn,
                                 const std::string& strType)
{
    if (!CheckColumnName(strColumn))
        return false;
    // A type with an enumerator is a scalar the program knows; only other types are
    // stored as raw bytes.
    if (!LookupColumnType(strType, false, strColumn).empty())
    {
        // clang-format off
        ReportAt("error TW0019: type \"%s\" inappropriate for BIN_FIELD directive on column \"%s\".  Did you mean to use INT_FIELD?\n",
                 strType.c_str(), strColumn.c_str());
        // clang-format on
        return false;
    }

    ColumnDef& column = AddColumn(*this, k_EColumnScalar, strField, strColumn);
    column.strTypeName = strType;
    return RecordColumn(*this, "pSchema->AddField( \"", strField, "\", \"", strColumn, "\", ",
                        ForSchemaKind(*this, "k_ETypeBinary", "k_EQVSQLType_Binary"), ", sizeof( ",
                        strType, " ), 0 );");
}

bool CompileContext::AddIntField(const std::string& strField, const std::string& strColumn,
                                 const std::string& strType)
{
    if (!CheckColumnName(strColumn))
        return false;
    const std::string_view svEnumerator = LookupColumnType(strType, true, strColumn);
    if (svEnumerator.empty())
    {
        ReportAt("error TW0020: column name \"%s\" has unrecognized data type \"%s\"\n",
                 strColumn.c_str(), strType.c_str());
        return false;
    }

    ColumnDef& column = AddColumn(*this, k_EColumnScalar, strField, strColumn);
    column.strTypeName = strType;
    if (m_eSchemaKind == k_ESchemaKindQV)
        return RecordColumn(*this, "pSchema->AddIntField( \"", strField, "\", \"", strColumn,
                            "\", k_EQVSQLType_", QVIntTypeWord(strType), ", sizeof( ", strType,
                            " ) );");
    return RecordColumn(*this, "pSchema->AddIntField( \"", strField, "\", \"", strColumn, "\", ",
                        svEnumerator, ", sizeof( ", strType, " ) );");
}

bool CompileContext::AddStrField(const std::string& strField, const std::string& strColumn,
                                 const std::string& strSize)
{
    return AddArrayColumn(*this, k_fixedString, strField, strColumn, strSize);
}

bool CompileContext::AddByteField(const std::string& strField, const std::string& strColumn,
                                  const std::string& strSize)
{
    return AddArrayColumn(*this, k_fixedBinary, strField, strColumn, strSize);
}

bool CompileContext::AddRowVersionField(const std::string& strField, const std::string& strColumn)
{
    ColumnDef& column = AddColumn(*this, k_EColumnScalar, strField, strColumn);
    column.strTypeName = "int64";
    return RecordColumn(*this, "pSchema->AddField( \"", strField, "\", \"", strColumn,
                        "\", k_ETypeRowVersion, sizeof( int64 ), 0 );");
}

bool CompileContext::AddVarByteField(const std::string& strField, const std::string& strColumn,
                                     const std::string& strMaxLength)
{
    return AddVariableColumn(*this, k_varBinary, strField, strColumn, strMaxLength);
}

bool CompileContext::AddVarCharField(const std::string& strField, const std::string& strColumn,
                                     const std::string& strMaxLength)
{
    return AddVariableColumn(*this, k_varChar, strField, strColumn, strMaxLength);
}

bool CompileContext::AddNVarCharField(const std::string& strField, const std::string& strColumn,
                                      const std::string& strMaxLength)
{
    return AddVariableColumn(*this, k_nVarChar, strField, strColumn, strMaxLength);
}

bool CompileContext::AddTextField(const std::string& strField, const std::string& strColumn)
{
    return AddVariableColumn(*this, k_text, strField, strColumn, "0");
}

bool CompileContext::AddImageField(const std::string& strField, const std::string& strColumn)
{
    return AddVariableColumn(*this, k_image, strField, strColumn, "0");
}

bool CompileContext::AddVariantField(const std::string& strField, const std::string& strColumn)
{
    return AddVariableColumn(*this, k_variant, strField, strColumn, "0");
}

// The handlers only unpack their parameters; the count is checked before they run.

bool CompileContext::HandleBinField(const ParamList* pParams)
{
    return AddBinField((*pParams)[0], (*pParams)[1], (*pParams)[2]);
}

bool CompileContext::HandleIntField(const ParamList* pParams)
{
    return AddIntField((*pParams)[0], (*pParams)[1], (*pParams)[2]);
}

bool CompileContext::HandleStrField(const ParamList* pParams)
{
    return AddStrField((*pParams)[0], (*pParams)[1], (*pParams)[2]);
}

bool CompileContext::HandleByteField(const ParamList* pParams)
{
    return AddByteField((*pParams)[0], (*pParams)[1], (*pParams)[2]);
}

bool CompileContext::HandleVarByteField(const ParamList* pParams)
{
    return AddVarByteField((*pParams)[0], (*pParams)[1], (*pParams)[2]);
}

bool CompileContext::HandleVarCharField(const ParamList* pParams)
{
    return AddVarCharField((*pParams)[0], (*pParams)[1], (*pParams)[2]);
}

bool CompileContext::HandleNVarCharField(const ParamList* pParams)
{
    return AddNVarCharField((*pParams)[0], (*pParams)[1], (*pParams)[2]);
}

bool CompileContext::HandleRowVersionField(const ParamList* pParams)
{
    return AddRowVersionField((*pParams)[0], (*pParams)[1]);
}

bool CompileContext::HandleTextField(const ParamList* pParams)
{
    return AddTextField((*pParams)[0], (*pParams)[1]);
}

bool CompileContext::HandleImageField(const ParamList* pParams)
{
    return AddImageField((*pParams)[0], (*pParams)[1]);
}

bool CompileContext::HandleVariantField(const ParamList* pParams)
{
    return AddVariantField((*pParams)[0], (*pParams)[1]);
}
