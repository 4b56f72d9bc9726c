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
    switch (kind.eMember)
    {
    case EMember::Typed:
        header.Put('\t', column.strTypeName, " m_", column.strFieldName, ';');
        return;
    case EMember::Array:
        header.Put('\t', kind.pszMemberType, " m_", column.strFieldName, '[', column.strFixedSize,
                   "];");
        return;
    case EMember::VariableField:
        header.Put('\t', strPrefix, kind.pszMemberType, " m_", column.strFieldName, ';');
        return;
    }
}

// The names that fill the record class text of the current table.
struct ClassNames
{
    const std::string& strName;   // the table name, after "CSch"
    const std::string& strPrefix; // the namespace prefix before library class names
    const char* pszBase;          // the base class, without prefix
};

void WriteQuotedText(BufferedOutput& out, std::string& strText)
{
    if (strText.empty())
        return;
    out.Put(strText, '\n');
    strText.clear();
}

void AppendClosingStatements(CompileContext& context, const ClassNames& names)
{
    context.m_tableInitLines.Add("pSchema->CalcOffsets();");
    context.m_tableInitLines.Add("schemaFull.CheckSchema( pSchema, CSch", names.strName,
                                 "::k_iFieldMax, sizeof( CSch", names.strName, " ) - sizeof( ",
                                 names.strPrefix, names.pszBase, " ) );");
    context.m_tableInitLines.Add("pSchema->PrepareForUse();\n");
}

void WriteClassOpening(CompileContext& context, const ClassNames& names)
{
    BufferedOutput& header = context.m_outHeader;
    if (!context.m_strTableComment.empty())
        header.Put(context.m_strTableComment, '\n');
    header.Put("class CSch", names.strName, " : public ", names.strPrefix, names.pszBase,
               "\n{\npublic:\n\tconst static int k_iTable;\n");
}

// Constructor, GetITable, copy constructor and assignment: declared in the header,
// defined in the source.
void WriteGeneratedMembers(CompileContext& context, const ClassNames& names)
{
    BufferedOutput& header = context.m_outHeader;
    BufferedOutput& cpp = context.m_outCpp;
    const std::string& strName = names.strName;

    header.Put("\tCSch", strName, "();\n");
    cpp.Put("\n\n// --------------------------------------------------------------------------\n"
            "CSch",
            strName, "::CSch", strName, "()\n{\n");
    if (context.m_bHasVarFields)
        cpp.Put("\tDoInit();\n");
    cpp.Put("\tmemset( PubRecordFixed(), 0, CubRecordFixed() );\n}\n");

    header.Put("\tint GetITable() const;\n");
    cpp.Put("int CSch", strName, "::GetITable() const { return k_iTable; }\n");

    header.Put("\tCSch", strName, "( const CSch", strName, " &that );\n");
    cpp.Put("CSch", strName, "::CSch", strName, "( const CSch", strName,
            " &that ) { *this = that; }\n");

    header.Put("\tvoid operator=( const CSch", strName, " &that );\n");
    cpp.Put("void CSch", strName, "::operator=( const CSch", strName, " &that ) { ", names.pszBase,
            "::operator =( that ); }\n\n");

    header.Put('\n');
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
            context.m_outHeader.Put('\t', column.strComment,
                                    MemberLineCommentEnd(column.strComment), '\n');
        else
            context.m_outHeader.Put('\n');
        bVariableLengthSeen = bVariableLengthSeen || pKind->IsVariableLength();
    }
    return true;
}

// The block-info member, the static members, the field constants and the end of
// the class.
void WriteClassClosing(CompileContext& context, const ClassNames& names, bool bVariableLengthSeen)
{
    BufferedOutput& header = context.m_outHeader;
    header.Put('\n');
    if (bVariableLengthSeen)
        header.Put('\t', names.strPrefix, "VarFieldBlockInfo_t m_VarFieldBlockInfo;\n\n");

    for (const std::string& strStatic : context.m_vecTableStatics)
        header.Put("\tstatic ", strStatic, ";\n");
    header.Put('\n');

    WriteFieldConstants(header, context.m_vecColumns);

    header.Put("};\n\n");
    context.m_outCpp.Put('\n');
}

} // namespace

void WriteFieldConstants(BufferedOutput& header, const ColumnList& columns)
{
    int iField = 0;
    for (const ColumnDef& column : columns)
        header.Put("\tconst static int k_iField_", column.strFieldName, " = ", iField++, ";\n");
    header.Put("\tconst static int k_iFieldMax = ", iField, ";\n");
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
    if (!(m_bStatsTable ? EmitStatsTable() : EmitRecordClass(m_initLines)))
        return false;
    // The finished table's statements leave memory for the initializer's text.
    SpillInitLines();
    return true;
}

bool CompileContext::EmitRecordClass(StatementList& statements)
{
    WriteFileHeaders();

    const ClassNames names = {m_rgchTableName, m_strNamespacePrefix,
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
    statements.Append(m_tableInitLines);
    m_tableInitLines.Clear();
    ++m_cDataTables;
    return true;
}
