// Statistics tables. START_TABLE_STATS opens one with its four built-in columns,
// STAT_FIELD adds columns, and END_TABLE turns the declaration into a base table
// (registered in the DLX catalog), a plain struct with serialisation helpers, and
// three interval tables (registered in the main catalog). The mirrored table is
// generated once under its own name and once per mirror copy.
#include "driver/compile_context.h"
#include "tables/record_class.h"
#include "text/ascii.h"
#include "text/format.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// The one table whose base table, struct and interval tables are generated once
// for itself and once for each of its mirror copies.
const char k_pszMirroredTable[] = "StatsAMGame";
constexpr int k_cMirrorCopies = 10;

const char k_pszBuiltInComment[] = "// Time these stats were generated (set by GM, not generator)";

struct BuiltInColumn
{
    const char* pszFieldName;
    const char* pszTypeName;
    bool bInBaseTable; // the base table leaves out the columns it keys or orders by itself
};

// The columns every statistics table starts with, in this order.
const BuiltInColumn k_rgBuiltInColumns[] = {
    {"RTime32", "RTime32", true},
    {"GID", "GID_t", false},
    {"ulRollOrder", "uint64", false},
    {"SysID", "SysID_t", true},
};

struct IntervalTable
{
    const char* pszSuffix;
    const char* pszReportingInterval;
};

// The tables that hold the statistics summed over 1, 60 and 3600 seconds.
const IntervalTable k_rgIntervalTables[] = {
    {"_1", "pSchema->SetReportingInterval( 1 );"},
    {"_60", "pSchema->SetReportingInterval( 60 );"},
    {"_3600", "pSchema->SetReportingInterval( 3600 );"},
};

// What the schema declared for the statistics table, as it stood at END_TABLE:
// emitting the generated tables overwrites the context's per-table state.
struct StatsDeclaration
{
    std::string strName;
    std::vector<ColumnDef> vecColumns;
    StatementList statements; // the STAT_FIELD registrations
    std::vector<std::string> vecStatics;
};

ColumnDef MakeStatsColumn(const std::string& strFieldName, const std::string& strTypeName,
                          const std::string& strAggregation, const std::string& strAccumulation,
                          const std::string& strParse)
{
    ColumnDef column;
    column.eKind = k_EColumnStats;
    column.strFieldName = strFieldName;
    column.strTypeName = strTypeName;
    column.strAggregation = strAggregation;
    column.strAccumulation = strAccumulation;
    column.strParse = strParse;
    return column;
}

ColumnDef MakeBuiltInColumn(const BuiltInColumn& builtIn)
{
    ColumnDef column = MakeStatsColumn(builtIn.pszFieldName, builtIn.pszTypeName, "k_EAggrNone",
                                       "k_EAccumMax", "k_EParseInt");
    column.bInBaseTable = builtIn.bInBaseTable;
    column.strComment = k_pszBuiltInComment;
    return column;
}

// Copy 0 carries the declared name; the mirror copies append _M1 to _M9.
std::string CopyName(const std::string& strDeclared, int iCopy)
{
    if (iCopy == 0)
        return strDeclared;
    return Format("%s_M%1d", strDeclared.c_str(), iCopy);
}

// The base statistics table of one copy: a record class registered in the DLX
// catalog with its fixed wipe, partition and key settings. Every copy keys and
// compresses through the primary-key static of the declared table's class, the
// only one that START_TABLE_STATS defined.
bool EmitBaseStatsTable(CompileContext& ctx, const StatsDeclaration& decl, int iCopy,
                        StatementList& mirrorStatements)
{
    const std::string strName = CopyName(decl.strName, iCopy);
    const char* pszName = strName.c_str();
    const char* pszDeclared = decl.strName.c_str();

    if (iCopy > 0)
    {
        ctx.m_tableInitLines.Append(mirrorStatements);
        ++ctx.m_cBaseStatsTables;
    }

    ctx.m_bStatsTable = false;
    StatementList& statements = ctx.m_initLines;
    ctx.BeginTable(statements, "k_ESchemaCatalogDLX", strName);
    statements.Add("pSchema->SetTestWipePolicy( k_EWipePolicyWipeForAllTests );");
    statements.Add("pSchema->SetEPartitionInterval( k_EPartitionIntervalDaily );");
    statements.Add("pSchema->AddStatsColumns( true );");
    statements.AddFormat(
        "pSchema->AddSlidingPartition( \"%sWeekly\", 7, k_EPartitionViewType_INCLUSIVE );",
        pszName);
    statements.AddFormat(
        "pSchema->AddSlidingPartition( \"%sMonthly\", 30, k_EPartitionViewType_INCLUSIVE );",
        pszName);
    statements.AddFormat(
        "CSch%s::m_nPrimaryKeyID = pSchema->PrimaryKeys( true, 100, \"SysID,RTime32\" );",
        pszDeclared);
    ctx.m_tableInitLines.AddFormat(
        "pSchema->CompressIndex( CSch%s::m_nPrimaryKeyID, k_ECompressionTypePage );", pszDeclared);

    for (const ColumnDef& column : decl.vecColumns)
    {
        if (column.bInBaseTable)
            ctx.m_vecColumns.push_back(column);
    }
    ctx.m_vecTableStatics = decl.vecStatics;

    // The mirror copies repeat copy 0's column registrations and its compression.
    if (iCopy == 0)
        mirrorStatements = ctx.m_tableInitLines;

    const bool bOk = ctx.EmitRecordClass(statements);
    ctx.m_bStatsTable = true;
    return bOk;
}

void WriteStructMethods(CompileContext& ctx, const char* pszName)
{
    BufferedOutput& header = ctx.m_outHeader;
    BufferedOutput& cpp = ctx.m_outCpp;

    header.Printf("\tstatic int CubSerialized();\n");
    cpp.Printf("int %s_t::CubSerialized() { return ( sizeof( %s_t ) ); }\n", pszName, pszName);

    header.Printf("\tvoid Serialize( uint8 **ppubBuffer );\n");
    cpp.Printf("void %s_t::Serialize( uint8 **ppubBuffer )\n", pszName);
    cpp.Printf("{\n");
    cpp.Printf("\treinterpret_cast< Stat_t* >( this )->m_RTime32 = CRTime::RTime32TimeCur();\n");
    cpp.Printf("\treinterpret_cast< Stat_t* >( this )->m_GID = k_GIDNil;\n");
    cpp.Printf("\tAssert( 0 != *( ( int32 * ) &this->m_SysID ) );\n");
    cpp.Printf("\tQ_memcpy( *ppubBuffer, this, sizeof( *this ) );\n");
    cpp.Printf("\t*ppubBuffer += sizeof( *this );\n");
    cpp.Printf("}\n");

    header.Printf("\tvoid DeSerialize( uint8 **ppubBuffer );\n");
    cpp.Printf("void %s_t::DeSerialize( uint8 **ppubBuffer )\n", pszName);
    cpp.Printf("{\n");
    cpp.Printf("\tQ_memcpy( this, *ppubBuffer, sizeof( *this ) );\n");
    cpp.Printf("\t*ppubBuffer += sizeof( *this );\n");
    cpp.Printf("}\n");

    header.Printf("\tbool BValid();\n");
    cpp.Printf("bool %s_t::BValid()\n", pszName);
    cpp.Printf("{\n");
    cpp.Printf("\treturn k_GIDNil == reinterpret_cast<Stat_t*>( this )->m_GID;\n");
    cpp.Printf("}\n");
    cpp.Printf("\n");
}

// The struct holds every column, built-in ones included; only statistics columns
// have a plain member type to declare.
bool WriteStructMembers(CompileContext& ctx)
{
    BufferedOutput& header = ctx.m_outHeader;
    for (const ColumnDef& column : ctx.m_vecColumns)
    {
        if (column.eKind != k_EColumnStats)
        {
            // clang-format off
            ctx.ReportProgram("error TW0029: Internal error: not k_ETypeStats in column list for stats table. %d instead\n", column.eKind);
            // clang-format on
            return false;
        }
        header.Printf("\t%s m_%s;", column.strTypeName.c_str(), column.strFieldName.c_str());
        if (!column.strComment.empty())
            header.Printf("\t%s", MemberLineComment(column.strComment).c_str());
        header.Printf("\n");
    }

    header.Printf("\n");
    WriteFieldConstants(header, ctx.m_vecColumns);
    return true;
}

// The plain struct of one copy, listed among the statistics tables without a
// record class, so it shares the number of the interval table that follows it.
bool EmitStatsStruct(CompileContext& ctx, const StatsDeclaration& decl, const std::string& strName,
                     int iCopy, int cCopies)
{
    BufferedOutput& header = ctx.m_outHeader;
    BufferedOutput& cpp = ctx.m_outCpp;
    const char* pszName = strName.c_str();

    if (!ctx.m_strTableComment.empty())
        header.Printf("%s\n", ctx.m_strTableComment.c_str());
    header.Printf("struct %s_t\n", pszName);
    header.Printf("{\n");
    header.Printf("public:\n");
    header.Printf("\t%s_t();\n", pszName);
    cpp.Printf("%s_t::%s_t()\n", pszName, pszName);
    cpp.Printf("{\n");
    cpp.Printf("\tQ_memset( this, 0, sizeof( *this ) );\n");
    cpp.Printf("}\n");
    header.Printf("\tconst static int k_iTable;\n");
    ctx.m_vecTables.push_back({strName, true, false});

    WriteStructMethods(ctx, pszName);

    ctx.m_vecColumns = decl.vecColumns;
    if (!WriteStructMembers(ctx))
        return false;

    if (cCopies > 1)
    {
        header.Printf("\tconst static int k_iTableMirror = %d;\n", iCopy);
        header.Printf("\tconst static int k_cTableMirror = %d;\n", cCopies);
    }
    header.Printf("};\n");
    cpp.Printf("\n");
    return true;
}

// The three interval tables of one copy, registered in the main catalog after all
// data tables, each with every column and the STAT_FIELD registrations.
bool EmitIntervalTables(CompileContext& ctx, const StatsDeclaration& decl,
                        const std::string& strCopyName)
{
    StatementList& statements = ctx.m_intervalInitLines;
    for (const IntervalTable& interval : k_rgIntervalTables)
    {
        ctx.BeginTable(statements, "k_ESchemaCatalogMain", strCopyName + interval.pszSuffix);
        statements.Add("pSchema->AddStatsColumns( false );");
        ctx.m_vecColumns = decl.vecColumns;
        statements.Append(decl.statements);
        statements.Add(interval.pszReportingInterval);
        if (!ctx.EmitRecordClass(statements))
            return false;
    }
    return true;
}

} // namespace

bool CompileContext::HandleStartTableStats(const ParamList* pParams)
{
    const std::string& strName = (*pParams)[0];

    m_tableInitLines.Clear();
    m_bStatsTable = true;
    if (m_iStatsTableFirst == -1)
        m_iStatsTableFirst = m_cDataTables;
    ++m_cBaseStatsTables;

    m_rgchTableName = strName;
    m_vecColumns.clear();
    m_vecTableStatics.clear();

    // Every statistics table is keyed by its built-in primary key.
    AddIndexStatic("m_nPrimaryKeyID", "", true);

    for (const BuiltInColumn& builtIn : k_rgBuiltInColumns)
        m_vecColumns.push_back(MakeBuiltInColumn(builtIn));
    return true;
}

bool CompileContext::HandleStatField(const ParamList* pParams)
{
    const ParamList& params = *pParams;
    const std::string& strField = params[0];
    const std::string& strType = params[1];
    const std::string& strAggregation = params[2];
    const std::string& strAccumulation = params[3];
    const std::string& strParse = params[4];

    if (!m_bStatsTable)
    {
        ReportAt("error TW0014: Found STAT_FIELD in regular schema table \"%s\"\n",
                 m_rgchTableName.c_str());
        return false;
    }

    std::string strStatement;
    if (EqualsIgnoreCase(strType, "SysID_t"))
    {
        strStatement =
            Format("pSchema->AddFieldStat( \"%s\", k_ETypeBinary, sizeof( %s ), %s, %s, %s );",
                   strField.c_str(), strType.c_str(), strAggregation.c_str(),
                   strAccumulation.c_str(), strParse.c_str());
    }
    else
    {
        const std::string strEnumerator(LookupColumnType(strType, true, strField));
        if (strEnumerator.empty())
        {
            ReportAt("error TW0015: column name \"%s\" has unrecognized data type \"%s\"\n",
                     strField.c_str(), strType.c_str());
            return false;
        }
        strStatement = Format("pSchema->AddFieldStat( \"%s\", %s, sizeof( %s ), %s, %s, %s );",
                              strField.c_str(), strEnumerator.c_str(), strType.c_str(),
                              strAggregation.c_str(), strAccumulation.c_str(), strParse.c_str());
    }

    ColumnDef column =
        MakeStatsColumn(strField, strType, strAggregation, strAccumulation, strParse);
    column.strColumnName = strField;
    m_vecColumns.push_back(column);
    m_bCommentToColumn = true;
    m_tableInitLines.Add(strStatement);
    return true;
}

bool CompileContext::EmitStatsTable()
{
    const StatsDeclaration decl{m_rgchTableName, m_vecColumns.ToVector(), m_tableInitLines,
                                m_vecTableStatics};
    WriteFileHeaders();

    const int cCopies = decl.strName == k_pszMirroredTable ? k_cMirrorCopies : 1;

    StatementList mirrorStatements;
    for (int iCopy = 0; iCopy < cCopies; ++iCopy)
    {
        if (!EmitBaseStatsTable(*this, decl, iCopy, mirrorStatements))
            return false;
    }

    for (int iCopy = 0; iCopy < cCopies; ++iCopy)
    {
        // Each mirror copy is counted once more here, after the base-table pass.
        if (iCopy > 0)
            ++m_cBaseStatsTables;
        const std::string strName = CopyName(decl.strName, iCopy);
        if (!EmitStatsStruct(*this, decl, strName, iCopy, cCopies) ||
            !EmitIntervalTables(*this, decl, strName))
            return false;
    }
    return true;
}
