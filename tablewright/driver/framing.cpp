// The frame of both generated files: banners, include guard and includes, and the
// closing sections written from the lists collected while the schema was read.
#include "driver/compile_context.h"
#include "platform/platform.h"
#include "text/format.h"

namespace
{

const char k_pszDocsAddress[] = "docs/schema-language.md in the Tablewright source tree";

const char k_szStaticsTitle[] = "// statics for index IDs\n\n";
const char k_szStaticBegin[] = "int CSch";
const char k_szStaticScope[] = "::";
const char k_szStaticEnd[] = ";\n";
const char k_szOthersTitle[] = "\n// other initializers\n\n";

template <size_t N>
constexpr size_t Length(const char (&)[N])
{
    return N - 1;
}

const char k_pszBannerRule[] = "// -------------------------------------------------------\n";
const char k_pszSectionRule[] =
    "\n\n// --------------------------------------------------------------------------\n";

// The path as it stands in a line comment of the banner: a control character (a
// line end above all, which would end the comment and turn the rest of the path
// into code) is written as \xHH; everything else as it is.
std::string PathForComment(const std::string& strPath)
{
    std::string strText;
    strText.reserve(strPath.size());
    for (const char ch : strPath)
    {
        const unsigned char uch = static_cast<unsigned char>(ch);
        if (uch >= 0x20 && uch != 0x7F)
        {
            strText.push_back(ch);
            continue;
        }
        static const char k_rgchHex[] = "0123456789ABCDEF";
        strText += "\\x";
        strText.push_back(k_rgchHex[uch >> 4]);
        strText.push_back(k_rgchHex[uch & 0xF]);
    }
    return strText;
}

} // namespace

const char k_szGeneratedStart[] =
    "// -------------------------------------------------------\n// DO NOT EDIT\n";

void CompileContext::BeginRun(const char* pszInputPath)
{
    m_eReadState = k_EReadIdle;
    m_strProcedureName.clear();
    m_strProcedureCatalog.clear();
    m_strTriggerTable.clear();
    m_strTriggerName.clear();
    m_strTriggerType.clear();
    m_strTriggerCatalog.clear();
    m_strInputPath = pszInputPath;
}

bool CompileContext::Check(const char* pszInputPath)
{
    m_outCpp.DiscardText();
    m_outHeader.DiscardText();
    m_initSpill.DiscardText();
    BeginRun(pszInputPath);
    return ReadSchemaFile(pszInputPath);
}

bool CompileContext::Compile(const char* pszInputPath)
{
    BeginRun(pszInputPath);
    if (!ReadSchemaFile(pszInputPath))
        return false;

    WriteFileHeaders();

    // The initializer's statements are copied into their place while the sections
    // before them are written, where the platform allows and another processor
    // can copy; else behind them. A spill that cannot be read back whole leaves
    // the source incomplete; closing the outputs reports it.
    SpillInitLines();
    const std::string strOpening = InitializerOpening();
    const int64_t cbBefore =
        static_cast<int64_t>(SizeOfStatics() + SizeOfOtherInitializers() + strOpening.size());
    const bool bCopyingAhead = platform::AvailableProcessors() > 1 &&
                               m_initSpill.StartCopyInto(m_outCpp, m_pfCpp, cbBefore);
    WriteStatics();
    WriteOtherInitializers();
    BufferedOutput& cpp = m_outCpp;
    cpp.Write(strOpening.data(), strOpening.size());
    const bool bInitializerWritten = bCopyingAhead ? m_initSpill.FinishCopyInto(m_outCpp, m_pfCpp)
                                                   : m_initSpill.WriteInto(m_outCpp, m_pfCpp);
    if (!bInitializerWritten)
        m_bSourceIncomplete = true;
    cpp.Write(m_intervalInitLines.Text().data(), m_intervalInitLines.Text().size());
    cpp.Printf("\n\tschemaFull.FinishInit();\n");
    cpp.Printf("}\n");
    cpp.Printf("} // namespace\n");

    WriteFileTails();
    return true;
}

// The IDs of all keys and indexes, one line each: "int CSch<table>::<id>;".
void CompileContext::WriteStatics()
{
    m_outCpp.Put(k_szStaticsTitle);
    for (const IndexStatic& index : m_keyIndex.Entries())
        m_outCpp.Put(k_szStaticBegin, index.Table(), k_szStaticScope, index.IdVar(), k_szStaticEnd);
}

size_t CompileContext::SizeOfStatics() const
{
    size_t cch = Length(k_szStaticsTitle);
    for (const IndexStatic& index : m_keyIndex.Entries())
    {
        cch += Length(k_szStaticBegin) + index.Table().size() + Length(k_szStaticScope) +
               index.IdVar().size() + Length(k_szStaticEnd);
    }
    return cch;
}

void CompileContext::WriteOtherInitializers()
{
    m_outCpp.Put(k_szOthersTitle);
    for (const std::string& strText : m_vecOtherInitializers)
        m_outCpp.Put(strText, '\n');
}

size_t CompileContext::SizeOfOtherInitializers() const
{
    size_t cch = Length(k_szOthersTitle);
    for (const std::string& strText : m_vecOtherInitializers)
        cch += strText.size() + 1;
    return cch;
}

// From the section's title to the pointer the statements assign.
std::string CompileContext::InitializerOpening() const
{
    const char* pszPrefix = m_strNamespacePrefix.c_str();
    std::string strText = "\n// run-time initializer\n\n";
    strText += Format("namespace %s\n{\n", m_strNamespace.c_str());
    strText +=
        Format("void GenerateIntrinsicSQLSchema( %sCSchemaFull &schemaFull )\n{\n", pszPrefix);
    strText += Format("\t%s%s *pSchema;\n", pszPrefix,
                      m_eSchemaKind == k_ESchemaKindQV ? "CSchema" : "CTableRecordInfo");
    // Only tables assign the pointer; without one it would be an unused variable.
    // Taking its address marks it used without reading the unset value.
    if (m_vecTables.empty())
        strText += "\t(void)&pSchema;\n";
    return strText;
}

void CompileContext::SpillInitLines()
{
    m_initSpill.Append(m_initLines);
}

void CompileContext::WriteBanner(BufferedOutput& out)
{
    out.Printf("%s", k_szGeneratedStart);
    out.Printf("//   This file was generated from %s by Tablewright.EXE\n",
               PathForComment(platform::NativePath(m_strInputPath.c_str())).c_str());
    out.Printf("//\t\ton %s", platform::CurrentLocalTimeText().c_str());
    out.Printf("//\n");
    out.Printf("// Learn more at %s\n", k_pszDocsAddress);
    out.Printf("//\n");
    out.Printf("%s", k_pszBannerRule);
}

void CompileContext::WriteFileHeaders()
{
    if (m_bFileHeadersWritten)
    {
        if (m_pAheadNotes)
            NoteFileHeadersDue();
        return;
    }
    m_bFileHeadersWritten = true;

    WriteBanner(m_outHeader);
    WriteBanner(m_outCpp);
    WriteHeaderPrologue();
    m_outCpp.Printf("\n#include \"%s\"\n", m_strPchHeader.c_str());
    m_outCpp.Printf("#include \"%s\"\n\n", m_strHeaderBaseName.c_str());
}

void CompileContext::WriteHeaderPrologue()
{
    BufferedOutput& header = m_outHeader;
    const char* pszGuard = m_strIncludeGuard.c_str();
    header.Printf("#ifndef %s\n", pszGuard);
    header.Printf("#define %s\n", pszGuard);
    header.Printf("#ifdef _WIN32\n");
    header.Printf("#pragma once\n");
    header.Printf("#endif\n");
    header.Printf("\n");
    if (m_eSchemaKind == k_ESchemaKindQV)
        header.Printf("#include \"vedov/qvschema.h\"\n");
    header.Printf("#pragma pack(push, 1)\n");
    header.Printf("\n");
}

// Table numbers: data tables first, then statistics tables, with one counter that
// moves only past entries with a record class, so a statistics struct shares the
// number of the next table that has a class.
void CompileContext::WriteFileTails()
{
    BufferedOutput& cpp = m_outCpp;
    BufferedOutput& header = m_outHeader;
    int iTable = 0;
    auto writeTableIds = [&](bool bStats)
    {
        for (const TableEntry& table : m_vecTables)
        {
            if (table.bStats != bStats)
                continue;
            cpp.Put("const int ", table.bHasRecordClass ? "CSch" : "", table.strName,
                    table.bHasRecordClass ? "" : "_t", "::k_iTable = ", iTable, ";\n");
            if (table.bHasRecordClass)
                ++iTable;
        }
    };

    cpp.Printf("%s", k_pszSectionRule);
    cpp.Printf("// table IDs for database schema tables\n");
    writeTableIds(false);
    const int iStatsBegin = iTable;
    cpp.Printf("%s", k_pszSectionRule);
    cpp.Printf("// table IDs for statistics tables\n");
    writeTableIds(true);

    header.Printf("namespace %s\n", m_strNamespace.c_str());
    header.Printf("{\n");
    header.Printf("// ITABLE_STATS_BEGIN is the number of the first stats table;\n");
    header.Printf("// this should be one more than the number of the last data table.\n");
    header.Printf("const int ITABLE_STATS_BEGIN = %d;\n\n", iStatsBegin);
    header.Printf("const int k_iTableStatsFirst = %d;\n", m_iStatsTableFirst);
    header.Printf("const int k_iTableStatsMax = %d;\n", m_iStatsTableFirst + m_cBaseStatsTables);
    header.Printf("const int NUM_BASE_STATS_TABLES = %d;\n", m_cBaseStatsTables);
    header.Printf("\n");
    header.Printf("extern void GenerateIntrinsicSQLSchema( %sCSchemaFull &schemaFull );\n",
                  m_strNamespacePrefix.c_str());
    header.Printf("\n");
    header.Printf("}\n");
    header.Printf("#pragma pack(pop)\n");
    header.Printf("#endif // %s\n", m_strIncludeGuard.c_str());
}
