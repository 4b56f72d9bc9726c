// The frame of both generated files: banners, include guard and includes, and the
// closing sections written from the lists collected while the schema was read.
#include "driver/compile_context.h"
#include "platform/platform.h"

namespace
{

const char k_pszDocsAddress[] = "docs/schema-language.md in the Tablewright source tree";

const char k_pszBannerRule[] = "// -------------------------------------------------------\n";
const char k_pszSectionRule[] =
    "\n\n// --------------------------------------------------------------------------\n";

} // namespace

bool CompileContext::Compile(const char* pszInputPath)
{
    m_eReadState = k_EReadIdle;
    m_strProcedureName.clear();
    m_strProcedureCatalog.clear();
    m_strTriggerTable.clear();
    m_strTriggerName.clear();
    m_strTriggerType.clear();
    m_strTriggerCatalog.clear();
    m_strInputPath = pszInputPath;

    if (!ReadSchemaFile(pszInputPath))
        return false;

    WriteFileHeaders();

    std::fprintf(m_pfCpp, "// statics for index IDs\n\n");
    for (const IndexStatic& index : m_vecIndexStatics)
        std::fprintf(m_pfCpp, "int CSch%s::%s;\n", index.strTable.c_str(), index.strIdVar.c_str());

    std::fprintf(m_pfCpp, "\n// other initializers\n\n");
    for (const std::string& strText : m_vecOtherInitializers)
        std::fprintf(m_pfCpp, "%s\n", strText.c_str());

    const char* pszPrefix = m_strNamespacePrefix.c_str();
    std::fprintf(m_pfCpp, "\n// run-time initializer\n\n");
    std::fprintf(m_pfCpp, "namespace %s\n", m_strNamespace.c_str());
    std::fprintf(m_pfCpp, "{\n");
    std::fprintf(m_pfCpp, "void GenerateIntrinsicSQLSchema( %sCSchemaFull &schemaFull )\n",
                 pszPrefix);
    std::fprintf(m_pfCpp, "{\n");
    std::fprintf(m_pfCpp, "\t%s%s *pSchema;\n", pszPrefix,
                 m_eSchemaKind == k_ESchemaKindQV ? "CSchema" : "CTableRecordInfo");
    for (const std::string& strLine : m_vecInitLines)
        std::fprintf(m_pfCpp, "\t%s\n", strLine.c_str());
    for (const std::string& strLine : m_vecIntervalInitLines)
        std::fprintf(m_pfCpp, "\t%s\n", strLine.c_str());
    std::fprintf(m_pfCpp, "\n\tschemaFull.FinishInit();\n");
    std::fprintf(m_pfCpp, "}\n");
    std::fprintf(m_pfCpp, "} // namespace\n");

    WriteFileTails();
    return true;
}

void CompileContext::WriteBanner(FILE* pf)
{
    std::fprintf(pf, "%s", k_pszBannerRule);
    std::fprintf(pf, "// DO NOT EDIT\n");
    std::fprintf(pf, "//   This file was generated from %s by Tablewright.EXE\n",
                 m_strInputPath.c_str());
    std::fprintf(pf, "//\t\ton %s", platform::CurrentLocalTimeText().c_str());
    std::fprintf(pf, "//\n");
    std::fprintf(pf, "// Learn more at %s\n", k_pszDocsAddress);
    std::fprintf(pf, "//\n");
    std::fprintf(pf, "%s", k_pszBannerRule);
}

void CompileContext::WriteFileHeaders()
{
    if (m_bFileHeadersWritten)
        return;
    m_bFileHeadersWritten = true;

    WriteBanner(m_pfHeader);
    WriteBanner(m_pfCpp);
    WriteHeaderPrologue();
    std::fprintf(m_pfCpp, "\n#include \"%s\"\n", m_strPchHeader.c_str());
    std::fprintf(m_pfCpp, "#include \"%s\"\n\n", m_strHeaderBaseName.c_str());
}

void CompileContext::WriteHeaderPrologue()
{
    const char* pszGuard = m_strIncludeGuard.c_str();
    std::fprintf(m_pfHeader, "#ifndef %s\n", pszGuard);
    std::fprintf(m_pfHeader, "#define %s\n", pszGuard);
    std::fprintf(m_pfHeader, "#ifdef _WIN32\n");
    std::fprintf(m_pfHeader, "#pragma once\n");
    std::fprintf(m_pfHeader, "#endif\n");
    std::fprintf(m_pfHeader, "\n");
    if (m_eSchemaKind == k_ESchemaKindQV)
        std::fprintf(m_pfHeader, "#include \"vedov/qvschema.h\"\n");
    std::fprintf(m_pfHeader, "#pragma pack(push, 1)\n");
    std::fprintf(m_pfHeader, "\n");
}

// Table numbers: data tables first, then statistics tables, with one counter that
// moves only past entries with a record class, so a statistics struct shares the
// number of the next table that has a class.
void CompileContext::WriteFileTails()
{
    int iTable = 0;
    auto writeTableIds = [&](bool bStats)
    {
        for (const TableEntry& table : m_vecTables)
        {
            if (table.bStats != bStats)
                continue;
            std::fprintf(m_pfCpp, "const int %s%s%s::k_iTable = %d;\n",
                         table.bHasRecordClass ? "CSch" : "", table.strName.c_str(),
                         table.bHasRecordClass ? "" : "_t", iTable);
            if (table.bHasRecordClass)
                ++iTable;
        }
    };

    std::fprintf(m_pfCpp, "%s", k_pszSectionRule);
    std::fprintf(m_pfCpp, "// table IDs for database schema tables\n");
    writeTableIds(false);
    const int iStatsBegin = iTable;
    std::fprintf(m_pfCpp, "%s", k_pszSectionRule);
    std::fprintf(m_pfCpp, "// table IDs for statistics tables\n");
    writeTableIds(true);

    std::fprintf(m_pfHeader, "namespace %s\n", m_strNamespace.c_str());
    std::fprintf(m_pfHeader, "{\n");
    std::fprintf(m_pfHeader, "// ITABLE_STATS_BEGIN is the number of the first stats table;\n");
    std::fprintf(m_pfHeader,
                 "// this should be one more than the number of the last data table.\n");
    std::fprintf(m_pfHeader, "const int ITABLE_STATS_BEGIN = %d;\n\n", iStatsBegin);
    std::fprintf(m_pfHeader, "const int k_iTableStatsFirst = %d;\n", m_iStatsTableFirst);
    std::fprintf(m_pfHeader, "const int k_iTableStatsMax = %d;\n",
                 m_iStatsTableFirst + m_cBaseStatsTables);
    std::fprintf(m_pfHeader, "const int NUM_BASE_STATS_TABLES = %d;\n", m_cBaseStatsTables);
    std::fprintf(m_pfHeader, "\n");
    std::fprintf(m_pfHeader,
                 "extern void GenerateIntrinsicSQLSchema( %sCSchemaFull &schemaFull );\n",
                 m_strNamespacePrefix.c_str());
    std::fprintf(m_pfHeader, "\n");
    std::fprintf(m_pfHeader, "}\n");
    std::fprintf(m_pfHeader, "#pragma pack(pop)\n");
    std::fprintf(m_pfHeader, "#endif // %s\n", m_strIncludeGuard.c_str());
}
