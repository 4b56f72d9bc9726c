// END_TABLE and the record class it writes: the class declaration in the header,
// its member definitions in the source, and the last registration statements.
#include "driver/compile_context.h"
#include "tables/format.h"

namespace
{

// How the two arguments of a member declaration are taken from the column.
enum class EMemberArgs
{
    TypeThenField,   // "%s m_%s" with the member type and the field name
    FieldThenSize,   // "m_%s[%s]" with the field name and the array size
    PrefixThenField, // "%sC...Field m_%s" with the namespace prefix and the field name
};

// The member declaration of one column kind in the record class.
struct MemberDeclaration
{
    EColumnKind eKind;
    const char* pszFormat;
    EMemberArgs eArgs;
    bool bVariableLength;
};

const MemberDeclaration k_rgMemberDeclarations[] = {
    {k_EColumnScalar, "\t%s m_%s;", EMemberArgs::TypeThenField, false},
    {k_EColumnFixedString, "\tchar m_%s[%s];", EMemberArgs::FieldThenSize, false},
    {k_EColumnVarChar, "\t%sCVarCharField m_%s;", EMemberArgs::PrefixThenField, true},
    {k_EColumnFixedBinary, "\tuint8 m_%s[%s];", EMemberArgs::FieldThenSize, false},
    {k_EColumnVarBinary, "\t%sCVarBinaryField m_%s;", EMemberArgs::PrefixThenField, true},
    {k_EColumnStats, "\t%s m_%s;", EMemberArgs::TypeThenField, false},
    {k_EColumnText, "\t%sCTextField m_%s;", EMemberArgs::PrefixThenField, true},
    {k_EColumnImage, "\t%sCImageField m_%s;", EMemberArgs::PrefixThenField, true},
    {k_EColumnVariant, "\t%sCVariantField m_%s;", EMemberArgs::PrefixThenField, true},
    {k_EColumnNVarChar, "\t%sCNVarCharField m_%s;", EMemberArgs::PrefixThenField, true},
};

const MemberDeclaration* FindMemberDeclaration(int eKind)
{
    for (const MemberDeclaration& declaration : k_rgMemberDeclarations)
    {
        if (declaration.eKind == eKind)
            return &declaration;
    }
    return nullptr;
}

// The member line of one column, without its comment and line end.
std::string MemberLine(const MemberDeclaration& declaration, const ColumnDef& column,
                       const std::string& strPrefix)
{
    const std::string* pstrFirst = &column.strTypeName;
    const std::string* pstrSecond = &column.strFieldName;
    switch (declaration.eArgs)
    {
    case EMemberArgs::TypeThenField:
        break;
    case EMemberArgs::FieldThenSize:
        pstrFirst = &column.strFieldName;
        pstrSecond = &column.strFixedSize;
        break;
    case EMemberArgs::PrefixThenField:
        pstrFirst = &strPrefix;
        break;
    }
    return Format(declaration.pszFormat, pstrFirst->c_str(), pstrSecond->c_str());
}

// The names that fill the record class text of the current table.
struct ClassNames
{
    const char* pszName;   // the table name, after "CSch"
    const char* pszPrefix; // the namespace prefix before library class names
    const char* pszBase;   // the base class, without prefix
};

void WriteQuotedText(FILE* pf, std::string& strText)
{
    if (strText.empty())
        return;
    std::fprintf(pf, "%s\n", strText.c_str());
    strText.clear();
}

void AppendClosingStatements(CompileContext& context, const ClassNames& names)
{
    context.m_vecTableInitLines.push_back("pSchema->CalcOffsets();");
    context.m_vecTableInitLines.push_back(
        Format("schemaFull.CheckSchema( pSchema, CSch%s::k_iFieldMax, sizeof( CSch%s ) - sizeof( "
               "%s%s ) );",
               names.pszName, names.pszName, names.pszPrefix, names.pszBase));
    context.m_vecTableInitLines.push_back("pSchema->PrepareForUse();\n");
}

void WriteClassOpening(CompileContext& context, const ClassNames& names)
{
    FILE* pfHeader = context.m_pfHeader;
    if (!context.m_strTableComment.empty())
        std::fprintf(pfHeader, "%s\n", context.m_strTableComment.c_str());
    std::fprintf(pfHeader, "class CSch%s : public %s%s\n", names.pszName, names.pszPrefix,
                 names.pszBase);
    std::fprintf(pfHeader, "{\n");
    std::fprintf(pfHeader, "public:\n");
    std::fprintf(pfHeader, "\tconst static int k_iTable;\n");
}

// Constructor, GetITable, copy constructor and assignment: declared in the header,
// defined in the source.
void WriteGeneratedMembers(CompileContext& context, const ClassNames& names)
{
    FILE* pfHeader = context.m_pfHeader;
    FILE* pfCpp = context.m_pfCpp;
    const char* pszName = names.pszName;

    std::fprintf(pfHeader, "\tCSch%s();\n", pszName);
    std::fprintf(
        pfCpp,
        "\n\n// --------------------------------------------------------------------------\n");
    std::fprintf(pfCpp, "CSch%s::CSch%s()\n", pszName, pszName);
    std::fprintf(pfCpp, "{\n");
    if (context.m_bHasVarFields)
        std::fprintf(pfCpp, "\tDoInit();\n");
    std::fprintf(pfCpp, "\tmemset( PubRecordFixed(), 0, CubRecordFixed() );\n");
    std::fprintf(pfCpp, "}\n");

    std::fprintf(pfHeader, "\tint GetITable() const;\n");
    std::fprintf(pfCpp, "int CSch%s::GetITable() const { return k_iTable; }\n", pszName);

    std::fprintf(pfHeader, "\tCSch%s( const CSch%s &that );\n", pszName, pszName);
    std::fprintf(pfCpp, "CSch%s::CSch%s( const CSch%s &that ) { *this = that; }\n", pszName,
                 pszName, pszName);

    std::fprintf(pfHeader, "\tvoid operator=( const CSch%s &that );\n", pszName);
    std::fprintf(pfCpp,
                 "void CSch%s::operator=( const CSch%s &that ) { %s::operator =( that ); }\n",
                 pszName, pszName, names.pszBase);

    std::fprintf(pfCpp, "\n");
    std::fprintf(pfHeader, "\n");
}

// One member line per column, with the column's comment after a tab. Fails on a
// column kind without a member declaration.
bool WriteColumnMembers(CompileContext& context, bool& bVariableLengthSeen)
{
    bVariableLengthSeen = false;
    for (const ColumnDef& column : context.m_vecColumns)
    {
        const MemberDeclaration* pDeclaration = FindMemberDeclaration(column.eKind);
        if (!pDeclaration)
        {
            context.ReportProgram("error TW0027: Internal error: unknown data type: %d\n",
                                  column.eKind);
            return false;
        }
        std::fprintf(context.m_pfHeader, "%s",
                     MemberLine(*pDeclaration, column, context.m_strNamespacePrefix).c_str());
        if (!column.strComment.empty())
            std::fprintf(context.m_pfHeader, "\t%s", column.strComment.c_str());
        std::fprintf(context.m_pfHeader, "\n");
        bVariableLengthSeen = bVariableLengthSeen || pDeclaration->bVariableLength;
    }
    return true;
}

// The block-info member, the static members, the field constants and the end of
// the class.
void WriteClassClosing(CompileContext& context, const ClassNames& names, bool bVariableLengthSeen)
{
    FILE* pfHeader = context.m_pfHeader;
    std::fprintf(pfHeader, "\n");
    if (bVariableLengthSeen)
    {
        std::fprintf(pfHeader, "\t%sVarFieldBlockInfo_t m_VarFieldBlockInfo;\n", names.pszPrefix);
        std::fprintf(pfHeader, "\n");
    }

    for (const std::string& strStatic : context.m_vecTableStatics)
        std::fprintf(pfHeader, "\tstatic %s;\n", strStatic.c_str());
    std::fprintf(pfHeader, "\n");

    int iField = 0;
    for (const ColumnDef& column : context.m_vecColumns)
        std::fprintf(pfHeader, "\tconst static int k_iField_%s = %d;\n",
                     column.strFieldName.c_str(), iField++);
    std::fprintf(pfHeader, "\tconst static int k_iFieldMax = %d;\n", iField);

    std::fprintf(pfHeader, "};\n\n");
    std::fprintf(context.m_pfCpp, "\n");
}

} // namespace

bool CompileContext::HandleEndTable(const ParamList*)
{
    return FinishTable();
}

bool CompileContext::FinishTable()
{
    if (!CheckTableName())
        return false;
    if (m_bStatsTable)
        return EmitStatsTable();
    if (!m_bHasClusteredIndex)
    {
        ReportAt("error TW0028: table \"%s\" is a heap; please delcare a clustered index\n",
                 m_rgchTableName.c_str());
        return false;
    }
    return EmitRecordClass(m_vecInitLines);
}

bool CompileContext::EmitRecordClass(std::vector<std::string>& vecLines)
{
    WriteFileHeaders();

    const ClassNames names = {m_rgchTableName.c_str(), m_strNamespacePrefix.c_str(),
                              m_bHasVarFields ? "CRecordVar" : "CRecordBase"};
    WriteQuotedText(m_pfHeader, m_strQuoteHeader);
    AppendClosingStatements(*this, names);
    WriteClassOpening(*this, names);

    TableEntry entry;
    entry.strName = m_rgchTableName;
    entry.bStats = m_bStatsTable;
    entry.bHasRecordClass = true;
    m_vecTables.push_back(entry);

    WriteGeneratedMembers(*this, names);
    WriteQuotedText(m_pfHeader, m_strQuoteClass);
    WriteQuotedText(m_pfCpp, m_strQuoteClassSource);

    bool bVariableLengthSeen = false;
    if (!WriteColumnMembers(*this, bVariableLengthSeen))
        return false;
    WriteClassClosing(*this, names, bVariableLengthSeen);

    // The statements wait in the caller's list until the initializer is written.
    vecLines.insert(vecLines.end(), m_vecTableInitLines.begin(), m_vecTableInitLines.end());
    m_vecTableInitLines.clear();
    ++m_cDataTables;
    return true;
}
