// END_TABLE and the record class it writes: the class declaration in the header,
// its member definitions in the source, and the last registration statements.
#include "tables/record_class.h"

#include "driver/compile_context.h"
#include "tables/column_kinds.h"
#include "text/format.h"

#include <iterator>

namespace
{

// The member line of one column, without its comment and line end.
void WriteMemberLine(BufferedOutput& header, const ColumnKind& kind, const ColumnDef& column,
                     const std::string& strPrefix)
{
    const char* pszField = column.strFieldName.c_str();
    switch (kind.eMember)
    {
    case EMember::Typed:
        header.Printf("\t%s m_%s;", column.strTypeName.c_str(), pszField);
        return;
    case EMember::Array:
        header.Printf("\t%s m_%s[%s];", kind.pszMemberType, pszField, column.strFixedSize.c_str());
        return;
    case EMember::VariableField:
        header.Printf("\t%s%s m_%s;", strPrefix.c_str(), kind.pszMemberType, pszField);
        return;
    }
}

// The names that fill the record class text of the current table.
struct ClassNames
{
    const char* pszName;   // the table name, after "CSch"
    const char* pszPrefix; // the namespace prefix before library class names
    const char* pszBase;   // the base class, without prefix
};

void WriteQuotedText(BufferedOutput& out, std::string& strText)
{
    if (strText.empty())
        return;
    out.Printf("%s\n", strText.c_str());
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
    BufferedOutput& header = context.m_outHeader;
    if (!context.m_strTableComment.empty())
        header.Printf("%s\n", context.m_strTableComment.c_str());
    header.Printf("class CSch%s : public %s%s\n", names.pszName, names.pszPrefix, names.pszBase);
    header.Printf("{\n");
    header.Printf("public:\n");
    header.Printf("\tconst static int k_iTable;\n");
}

// Constructor, GetITable, copy constructor and assignment: declared in the header,
// defined in the source.
void WriteGeneratedMembers(CompileContext& context, const ClassNames& names)
{
    BufferedOutput& header = context.m_outHeader;
    BufferedOutput& cpp = context.m_outCpp;
    const char* pszName = names.pszName;

    header.Printf("\tCSch%s();\n", pszName);
    cpp.Printf(
        "\n\n// --------------------------------------------------------------------------\n");
    cpp.Printf("CSch%s::CSch%s()\n", pszName, pszName);
    cpp.Printf("{\n");
    if (context.m_bHasVarFields)
        cpp.Printf("\tDoInit();\n");
    cpp.Printf("\tmemset( PubRecordFixed(), 0, CubRecordFixed() );\n");
    cpp.Printf("}\n");

    header.Printf("\tint GetITable() const;\n");
    cpp.Printf("int CSch%s::GetITable() const { return k_iTable; }\n", pszName);

    header.Printf("\tCSch%s( const CSch%s &that );\n", pszName, pszName);
    cpp.Printf("CSch%s::CSch%s( const CSch%s &that ) { *this = that; }\n", pszName, pszName,
               pszName);

    header.Printf("\tvoid operator=( const CSch%s &that );\n", pszName);
    cpp.Printf("void CSch%s::operator=( const CSch%s &that ) { %s::operator =( that ); }\n",
               pszName, pszName, names.pszBase);

    cpp.Printf("\n");
    header.Printf("\n");
}

// One member line per column, with the column's comment after a tab. Fails on a
// column kind without a member declaration.
bool WriteColumnMembers(CompileContext& context, bool& bVariableLengthSeen)
{
    bVariableLengthSeen = false;
    for (const ColumnDef& column : context.m_vecColumns)
    {
        const ColumnKind* pKind = FindColumnKind(column.eKind);
        if (!pKind)
        {
            context.ReportProgram("error TW0027: Internal error: unknown data type: %d\n",
                                  column.eKind);
            return false;
        }
        WriteMemberLine(context.m_outHeader, *pKind, column, context.m_strNamespacePrefix);
        if (!column.strComment.empty())
            context.m_outHeader.Printf("\t%s", MemberLineComment(column.strComment).c_str());
        context.m_outHeader.Printf("\n");
        bVariableLengthSeen = bVariableLengthSeen || pKind->IsVariableLength();
    }
    return true;
}

// The block-info member, the static members, the field constants and the end of
// the class.
void WriteClassClosing(CompileContext& context, const ClassNames& names, bool bVariableLengthSeen)
{
    BufferedOutput& header = context.m_outHeader;
    header.Printf("\n");
    if (bVariableLengthSeen)
    {
        header.Printf("\t%sVarFieldBlockInfo_t m_VarFieldBlockInfo;\n", names.pszPrefix);
        header.Printf("\n");
    }

    for (const std::string& strStatic : context.m_vecTableStatics)
        header.Printf("\tstatic %s;\n", strStatic.c_str());
    header.Printf("\n");

    WriteFieldConstants(header, context.m_vecColumns);

    header.Printf("};\n\n");
    context.m_outCpp.Printf("\n");
}

} // namespace

void WriteFieldConstants(BufferedOutput& header, const std::vector<ColumnDef>& vecColumns)
{
    int iField = 0;
    for (const ColumnDef& column : vecColumns)
        header.Printf("\tconst static int k_iField_%s = %d;\n", column.strFieldName.c_str(),
                      iField++);
    header.Printf("\tconst static int k_iFieldMax = %d;\n", iField);
}

bool CompileContext::HandleEndTable(const ParamList*)
{
    return FinishTable();
}

bool CompileContext::FinishTable()
{
    if (!CheckTableName())
        return false;
    if (!m_bStatsTable && !m_bHasClusteredIndex)
    {
        ReportAt("error TW0028: table \"%s\" is a heap; please delcare a clustered index\n",
                 m_rgchTableName.c_str());
        return false;
    }
    if (!(m_bStatsTable ? EmitStatsTable() : EmitRecordClass(m_vecInitLines)))
        return false;
    // The finished table's statements leave memory for the initializer's text.
    SpillInitLines();
    return true;
}

bool CompileContext::EmitRecordClass(std::vector<std::string>& vecLines)
{
    WriteFileHeaders();

    const ClassNames names = {m_rgchTableName.c_str(), m_strNamespacePrefix.c_str(),
                              m_bHasVarFields ? "CRecordVar" : "CRecordBase"};
    WriteQuotedText(m_outHeader, m_strQuoteHeader);
    AppendClosingStatements(*this, names);
    WriteClassOpening(*this, names);

    TableEntry entry;
    entry.strName = m_rgchTableName;
    entry.bStats = m_bStatsTable;
    entry.bHasRecordClass = true;
    m_vecTables.push_back(entry);

    WriteGeneratedMembers(*this, names);
    WriteQuotedText(m_outHeader, m_strQuoteClass);
    WriteQuotedText(m_outCpp, m_strQuoteClassSource);

    bool bVariableLengthSeen = false;
    if (!WriteColumnMembers(*this, bVariableLengthSeen))
        return false;
    WriteClassClosing(*this, names, bVariableLengthSeen);

    // The statements wait in the caller's list until the initializer is written.
    vecLines.insert(vecLines.end(), std::make_move_iterator(m_vecTableInitLines.begin()),
                    std::make_move_iterator(m_vecTableInitLines.end()));
    m_vecTableInitLines.clear();
    ++m_cDataTables;
    return true;
}
