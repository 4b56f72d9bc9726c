#include "schema_analysis.h"

#include "driver/compile_context.h"
#include "reader/directive_table.h"
#include "reader/read_observer.h"

#include <algorithm>
#include <cstring>

namespace lsp
{
namespace
{

#ifdef _WIN32
constexpr char k_chForeignSeparator = '/';
constexpr char k_chNativeSeparator = '\\';
#else
constexpr char k_chForeignSeparator = '\\';
constexpr char k_chNativeSeparator = '/';
#endif

bool EqualsIgnoringCase(const std::string& strA, const std::string& strB)
{
    return strA.size() == strB.size() &&
           std::equal(strA.begin(), strA.end(), strB.begin(),
                      [](char chA, char chB)
                      {
                          return std::tolower(static_cast<unsigned char>(chA)) ==
                                 std::tolower(static_cast<unsigned char>(chB));
                      });
}

bool StartsWith(const char* psz, const char* pszPrefix)
{
    return std::strncmp(psz, pszPrefix, std::strlen(pszPrefix)) == 0;
}

// The names of a directive's parameters, from its row of the directive table;
// the last one repeats when it ends in "...".
std::vector<std::string> ParamNames(const DirectiveDef& def)
{
    std::vector<std::string> vecNames;
    std::string strName;
    for (const char* pch = def.pszParams;; ++pch)
    {
        if (*pch == ',' || *pch == '\0')
        {
            if (!strName.empty())
                vecNames.push_back(strName);
            strName.clear();
            if (*pch == '\0')
                break;
        }
        else if (*pch != ' ')
        {
            strName.push_back(*pch);
        }
    }
    return vecNames;
}

// The role of the parameter at iParam: its name without a trailing "...".
std::string ParamRole(const std::vector<std::string>& vecNames, size_t iParam)
{
    if (vecNames.empty())
        return {};
    std::string strName = iParam < vecNames.size() ? vecNames[iParam] : vecNames.back();
    const bool bRepeats = strName.size() > 3 && strName.compare(strName.size() - 3, 3, "...") == 0;
    if (iParam >= vecNames.size() && !bRepeats)
        return {};
    if (bRepeats)
        strName.resize(strName.size() - 3);
    return strName;
}

// A directive that declares a column: its first two parameters are the field and
// the column name (or, in a statistics table, the field and its type).
bool DeclaresColumn(const std::vector<std::string>& vecNames)
{
    return vecNames.size() >= 2 && vecNames[0] == "field" &&
           (vecNames[1] == "column" || vecNames[1] == "type");
}

bool DeclaresIndex(const DirectiveDef& def)
{
    return std::strstr(def.pszName, "INDEX_FIELD") || std::strstr(def.pszName, "UNIQUE_FIELD");
}

bool DeclaresPrimaryKey(const DirectiveDef& def)
{
    return StartsWith(def.pszName, "PRIMARY_KEY");
}

// Directives that act on no table, or open or close one themselves.
bool StandsOutsideTables(const DirectiveDef& def)
{
    static const char* const k_rgpszOutside[] = {
        "START_SCHEMA",          "START_TABLE",   "START_TABLE_STATS", "END_TABLE",
        "LEGACY_GAME_KEY_TABLE", "IGNORE_TABLES", "FTS_CATALOG",       "ENABLE_FTS",
        "END_TRIGGER",           "END_PROCEDURE", "END_UDT",           "INCLUDE_SCHEMA",
        "BEGIN_PROCEDURE",       "BEGIN_UDT",
    };
    for (const char* pszName : k_rgpszOutside)
    {
        if (std::strcmp(def.pszName, pszName) == 0)
            return true;
    }
    return StartsWith(def.pszName, "BEGIN_TRIGGER") || StartsWith(def.pszName, "BEGIN_QUOTE");
}

bool IsNameRole(const std::string& strRole)
{
    return strRole == "name" || strRole == "field" || strRole == "column" || strRole == "index" ||
           strRole == "table" || strRole == "ref_column";
}

// "error TW0031: text\n" taken apart.
void SplitMessage(const std::string& strMessage, Diagnostic& diag)
{
    std::string strRest = strMessage;
    while (!strRest.empty() && (strRest.back() == '\n' || strRest.back() == ' '))
        strRest.pop_back();
    // Most messages name their kind; the few that do not are errors.
    diag.bError = !StartsWith(strRest.c_str(), "warning ");
    for (const char* pszKind : {"error ", "warning "})
    {
        if (StartsWith(strRest.c_str(), pszKind))
            strRest.erase(0, std::strlen(pszKind));
    }
    const size_t iColon = strRest.find(": ");
    if (iColon != std::string::npos && iColon < 16 && strRest.find(' ') > iColon)
    {
        diag.strCode = strRest.substr(0, iColon);
        diag.strText = strRest.substr(iColon + 2);
    }
    else
    {
        diag.strText = strRest;
    }
    // The first quoted word of the text, where the line shows it.
    const size_t iOpen = diag.strText.find('"');
    const size_t iClose = iOpen == std::string::npos ? iOpen : diag.strText.find('"', iOpen + 1);
    if (iClose != std::string::npos && iClose > iOpen + 1)
    {
        diag.eAnchor = Anchor::Word;
        diag.strAnchor = diag.strText.substr(iOpen + 1, iClose - iOpen - 1);
    }
}

class AnalysisObserver : public ReadObserver
{
public:
    AnalysisObserver(SchemaAnalysis& result, const TextLookup& lookup)
        : m_result(result), m_lookup(lookup)
    {
    }

    const std::string* TextOf(const char* pszPath) override
    {
        return m_lookup ? m_lookup(NormalisePath(pszPath)) : nullptr;
    }

    void OnMessage(const char* pszFile, int nLine, const std::string& strText) override
    {
        Diagnostic diag;
        SplitMessage(strText, diag);
        std::string strPrinted = strText;
        if (!strPrinted.empty() && strPrinted.back() == '\n')
            strPrinted.pop_back();
        if (pszFile)
        {
            diag.strFile = NormalisePath(pszFile);
            diag.nLine = nLine;
            diag.strPrinted =
                std::string(pszFile) + "(" + std::to_string(nLine) + "): " + strPrinted;
        }
        else
        {
            diag.strPrinted = std::string(k_pszProgramName) + ": " + strPrinted;
        }
        if (diag.bError)
            m_result.bHasError = true;
        Project(diag);
        m_result.vecDiagnostics.push_back(std::move(diag));
    }

    void OnDirective(const CompileContext& context, const DirectiveDef& def,
                     const std::vector<std::string>* pParams, int nNameLine) override
    {
        const int iFile = CurrentFile(context);
        const std::vector<std::string>& vecParams = pParams ? *pParams : m_vecNoParams;
        const std::vector<std::string> vecNames = ParamNames(def);
        CheckParams(iFile, nNameLine, def, vecParams, vecNames);

        if (!StandsOutsideTables(def) && !m_pOpenTable)
            Trap(
                iFile, nNameLine, "TWT005",
                std::string(def.pszName) +
                    " stands outside a table: it belongs to no table and what it declares is lost; "
                    "move it between START_TABLE and END_TABLE",
                def.pszName);

        const std::string strName = def.pszName;
        if (strName == "START_TABLE" || strName == "START_TABLE_STATS")
            OpenTable(iFile, nNameLine, def, vecParams[strName == "START_TABLE" ? 1 : 0]);
        else if (strName == "LEGACY_GAME_KEY_TABLE")
            DeclareLegacyTable(iFile, nNameLine, def, vecParams[0]);
        else if (strName == "END_TABLE")
            CloseTable(nNameLine);
        else if (strName == "INCLUDE_SCHEMA")
            BeginInclude(context, iFile, nNameLine, vecParams[0]);
        else if (StartsWith(def.pszName, "BEGIN_TRIGGER") || strName == "BEGIN_PROCEDURE" ||
                 strName == "BEGIN_UDT")
            m_result.vecBodies.push_back({vecParams.back(), def.pszName, iFile, nNameLine, 0});
        else if (StartsWith(def.pszName, "END_") && !m_result.vecBodies.empty() &&
                 m_result.vecBodies.back().nEndLine == 0)
            m_result.vecBodies.back().nEndLine = nNameLine;
        else if (m_pOpenTable)
            TableDirective(iFile, nNameLine, def, vecParams, vecNames);
    }

    void OnDroppedText(const CompileContext& context, int nSlashLine) override
    {
        const int iFile = CurrentFile(context);
        const std::string strCall =
            context.m_stackCalls.empty() ? std::string() : context.m_stackCalls.back().strName;
        if (strCall == "INCLUDE_SCHEMA")
        {
            Trap(iFile, nSlashLine, "TWT003",
                 "a '/' in an INCLUDE_SCHEMA path ends the path and drops the rest up to the next "
                 "'/'; separate folders with a backslash '\\'",
                 "", Anchor::LoneSlash);
            return;
        }
        std::string strText = "a single '/' drops everything up to the next '/'";
        if (!strCall.empty())
            strText += ", and the list of " + strCall + " stays open";
        Trap(iFile, nSlashLine, "TWT001", strText + "; a comment begins with \"//\"", "",
             Anchor::LoneSlash);
    }

    void OnQuoteOpenAtLineEnd(const CompileContext& context, int nQuoteLine) override
    {
        const int iFile = CurrentFile(context);
        if (iFile == m_iQuoteFile && nQuoteLine == m_nQuoteLine)
            return;
        m_iQuoteFile = iFile;
        m_nQuoteLine = nQuoteLine;
        Trap(iFile, nQuoteLine, "TWT002",
             "this '\"' is still open at the end of its line: the following words and lines are "
             "read as quoted text; close it on the same line",
             "", Anchor::OpenQuote);
    }

    void OnFileEnd(const CompileContext& context) override
    {
        const int iFile = CurrentFile(context);
        const size_t cCallsBefore = m_vecIncludeStack.empty() ? 0 : m_vecIncludeStack.back().cCalls;
        const std::string strWaiting = !context.m_rgchToken.empty()  ? context.m_rgchToken
                                       : context.m_bDirectivePending ? context.m_rgchDirective
                                                                     : std::string();
        if (context.m_stackCalls.size() > cCallsBefore)
        {
            const std::string& strCall = context.m_stackCalls.back().strName;
            Trap(iFile, context.m_nDirectiveLine, "TWT013",
                 "the parameter list of " + strCall +
                     " is never closed: the directive is dropped at the end of the file",
                 strCall);
        }
        else if (!strWaiting.empty() && !context.m_bInQuotes)
        {
            Trap(iFile, context.m_nLine, "TWT004",
                 "the file ends without a line end: \"" + strWaiting +
                     "\" on its last line never runs; end the file with a newline",
                 strWaiting);
        }
        if (m_vecIncludeStack.empty())
            EndOfMainFile(context, iFile);
        else
            m_vecIncludeStack.pop_back();
    }

private:
    struct IncludeFrame
    {
        int iFile;
        int nLine;
        size_t cCalls;
    };

    int CurrentFile(const CompileContext& context)
    {
        const char* pszFile = context.m_pszCurrentFile ? context.m_pszCurrentFile : "";
        if (m_iCachedFile >= 0 && m_strCachedRaw == pszFile)
            return m_iCachedFile;
        m_strCachedRaw = pszFile;
        m_iCachedFile = FileIndexAdding(NormalisePath(pszFile));
        return m_iCachedFile;
    }

    int FileIndexAdding(const std::string& strPath)
    {
        const int iFile = m_result.FileIndex(strPath);
        if (iFile >= 0)
            return iFile;
        m_result.vecFiles.push_back(strPath);
        return static_cast<int>(m_result.vecFiles.size() - 1);
    }

    void Trap(int iFile, int nLine, const char* pszCode, const std::string& strText,
              const std::string& strAnchor, Anchor eAnchor = Anchor::Word)
    {
        Diagnostic diag;
        diag.strFile = m_result.vecFiles[static_cast<size_t>(iFile)];
        diag.nLine = nLine;
        diag.strCode = pszCode;
        diag.strText = strText;
        diag.eAnchor = strAnchor.empty() && eAnchor == Anchor::Word ? Anchor::Line : eAnchor;
        diag.strAnchor = strAnchor;
        diag.strPrinted = m_strCachedRawFor(iFile) + "(" + std::to_string(nLine) + "): warning " +
                          pszCode + ": " + strText;
        m_result.vecDiagnostics.push_back(std::move(diag));
    }

    std::string m_strCachedRawFor(int iFile) const
    {
        // Files are named as the compiler names them; only the current file's
        // spelling is at hand, which is the file of every trap found now.
        return iFile == m_iCachedFile ? m_strCachedRaw
                                      : m_result.vecFiles[static_cast<size_t>(iFile)];
    }

    // An error in an included file is shown on the INCLUDE_SCHEMA line of the
    // checked file as well.
    void Project(const Diagnostic& diag)
    {
        if (m_vecIncludeStack.empty() || !diag.bError)
            return;
        const IncludeFrame& outer = m_vecIncludeStack.front();
        Diagnostic projected = diag;
        projected.strFile = m_result.vecFiles[static_cast<size_t>(outer.iFile)];
        projected.nLine = outer.nLine;
        projected.eAnchor = Anchor::Word;
        projected.strAnchor = "INCLUDE_SCHEMA";
        projected.strInnerFile = diag.strFile;
        projected.nInnerLine = diag.nLine;
        m_result.vecDiagnostics.push_back(std::move(projected));
    }

    void CheckParams(int iFile, int nLine, const DirectiveDef& def,
                     const std::vector<std::string>& vecParams,
                     const std::vector<std::string>& vecNames)
    {
        for (size_t iParam = 0; iParam < vecParams.size(); ++iParam)
        {
            const std::string& strParam = vecParams[iParam];
            if (strParam.empty())
            {
                Trap(iFile, nLine, "TWT012",
                     "parameter " + std::to_string(iParam + 1) + " of " + def.pszName +
                         " is empty (a ')' alone on an indented line makes one); put the ')' "
                         "after the last parameter",
                     def.pszName);
                continue;
            }
            if (!IsNameRole(ParamRole(vecNames, iParam)))
                continue;
            if (strParam.find('"') != std::string::npos)
                Trap(iFile, nLine, "TWT009",
                     "the name \"" + strParam +
                         "\" holds a '\"': names are written into quoted C++ text as they are, "
                         "and the generated code will not compile",
                     strParam);
            else if (strParam.back() == '\\')
                Trap(iFile, nLine, "TWT009",
                     "the name \"" + strParam +
                         "\" ends with '\\': it escapes the closing quote of the C++ text it is "
                         "written into",
                     strParam);
        }
    }

    void OpenTable(int iFile, int nLine, const DirectiveDef& def, const std::string& strName)
    {
        if (m_pOpenTable)
            NeverEnded(*m_pOpenTable, "the next table opens");
        for (const TableInfo& table : m_result.vecTables)
        {
            if (table.strName == strName)
            {
                Trap(iFile, nLine, "TWT007",
                     "a table named \"" + strName +
                         "\" is already declared: the generated code will not compile",
                     strName);
                break;
            }
        }
        TableInfo table;
        table.strName = strName;
        table.pszDirective = def.pszName;
        table.iFile = iFile;
        table.nLine = nLine;
        m_result.vecTables.push_back(std::move(table));
        m_pOpenTable = &m_result.vecTables.back();
    }

    void DeclareLegacyTable(int iFile, int nLine, const DirectiveDef& def,
                            const std::string& strName)
    {
        OpenTable(iFile, nLine, def, strName);
        TableInfo& table = *m_pOpenTable;
        const struct
        {
            const char* pszField;
            const char* pszColumn;
            const char* pszType;
            const char* pszDirective;
        } rgColumns[] = {
            {"nKeyHash", "KeyHash", "uint32", "INT_FIELD"},
            {"GID", "GID", "GID_t", "INT_FIELD"},
            {"bUsed", "Used", "bool", "INT_FIELD"},
            {"VarCharKey", "CDKey", "1024", "VAR_CHAR_FIELD"},
        };
        for (const auto& column : rgColumns)
            table.vecColumns.push_back(
                {column.pszField, column.pszColumn, column.pszType, column.pszDirective, nLine});
        table.vecKeys.push_back({"HashKeyIndex", "INDEX_FIELD", nLine});
        table.vecKeys.push_back({"UsedIndex", "INDEX_FIELD", nLine});
        table.vecKeys.push_back({"PK", "PRIMARY_KEY_CLUSTERED", nLine});
        CloseTable(nLine);
    }

    void CloseTable(int nLine)
    {
        if (!m_pOpenTable)
            return;
        m_pOpenTable->nEndLine = nLine;
        for (const PendingField& pending : m_vecPendingFields)
        {
            const bool bLater = m_pOpenTable->FindField(pending.strField) != nullptr;
            Trap(pending.iFile, pending.nLine, "TWT006",
                 bLater ? "field \"" + pending.strField + "\" is declared after " +
                              pending.pszDirective + " in table \"" + m_pOpenTable->strName +
                              "\"; declare the columns first"
                        : "table \"" + m_pOpenTable->strName + "\" has no field \"" +
                              pending.strField + "\"",
                 pending.strField);
        }
        m_vecPendingFields.clear();
        m_pOpenTable = nullptr;
    }

    void NeverEnded(const TableInfo& table, const char* pszWhen)
    {
        Trap(table.iFile, table.nLine, "TWT010",
             "table \"" + table.strName + "\" is never ended: " + pszWhen +
                 " and it is dropped without a message; end it with END_TABLE",
             table.strName);
        m_vecPendingFields.clear();
    }

    void TableDirective(int iFile, int nLine, const DirectiveDef& def,
                        const std::vector<std::string>& vecParams,
                        const std::vector<std::string>& vecNames)
    {
        TableInfo& table = *m_pOpenTable;
        if (DeclaresColumn(vecNames))
        {
            table.vecColumns.push_back({vecParams[0], vecNames[1] == "column" ? vecParams[1] : "",
                                        vecParams.size() > 2    ? vecParams[2]
                                        : vecNames[1] == "type" ? vecParams[1]
                                                                : std::string(),
                                        def.pszName, nLine});
            return;
        }
        if (DeclaresIndex(def) || DeclaresPrimaryKey(def))
        {
            const std::string strKey =
                DeclaresPrimaryKey(def) ? "PK" : vecParams[vecNames[0] == "number" ? 1 : 0];
            const bool bRepeated = std::any_of(table.vecKeys.begin(), table.vecKeys.end(),
                                               [&](const NamedLine& key)
                                               { return EqualsIgnoringCase(key.strName, strKey); });
            if (bRepeated)
                Trap(iFile, nLine, "TWT008",
                     (strKey == "PK" ? std::string("a second primary key")
                                     : "a second index named \"" + strKey + "\"") +
                         " in table \"" + table.strName + "\": the generated code will not compile",
                     strKey == "PK" ? std::string(def.pszName) : strKey);
            table.vecKeys.push_back({strKey, def.pszName, nLine});
        }
        for (size_t iParam = 0; iParam < vecParams.size(); ++iParam)
        {
            if (ParamRole(vecNames, iParam) == "field" && !vecParams[iParam].empty() &&
                !table.FindField(vecParams[iParam]))
                m_vecPendingFields.push_back({vecParams[iParam], def.pszName, iFile, nLine});
        }
    }

    void BeginInclude(const CompileContext& context, int iFile, int nLine,
                      const std::string& strParam)
    {
        const int iTarget = FileIndexAdding(NormalisePath(context.m_strCurrentDir + strParam));
        m_result.vecIncludes.push_back({iFile, nLine, iTarget});
        m_vecIncludeStack.push_back({iFile, nLine, context.m_stackCalls.size()});
    }

    void EndOfMainFile(const CompileContext& context, int iFile)
    {
        if (context.m_eReadState >= k_EReadQuoteHeader && context.m_eReadState <= k_EReadSqlBody &&
            context.m_pszBlockDirective)
        {
            Trap(iFile, context.m_nBlockLine, "TWT011",
                 std::string("the ") + context.m_pszBlockDirective +
                     " block is never closed: its text is dropped at the end of the file",
                 context.m_pszBlockDirective);
        }
        if (m_pOpenTable)
        {
            NeverEnded(*m_pOpenTable, "the file ends");
            m_pOpenTable = nullptr;
        }
    }

    struct PendingField
    {
        std::string strField;
        const char* pszDirective;
        int iFile;
        int nLine;
    };

    SchemaAnalysis& m_result;
    const TextLookup& m_lookup;
    const std::vector<std::string> m_vecNoParams;
    TableInfo* m_pOpenTable = nullptr;
    std::vector<PendingField> m_vecPendingFields;
    std::vector<IncludeFrame> m_vecIncludeStack;
    std::string m_strCachedRaw;
    int m_iCachedFile = -1;
    int m_iQuoteFile = -1;
    int m_nQuoteLine = 0;
};

} // namespace

std::string ToCompilerPath(const std::string& strNativePath)
{
    std::string strPath = strNativePath;
    std::replace(strPath.begin(), strPath.end(), '/', '\\');
    return strPath;
}

std::string NormalisePath(const std::string& strCompilerPath)
{
    std::string strPath = strCompilerPath;
    std::replace(strPath.begin(), strPath.end(), k_chForeignSeparator, k_chNativeSeparator);
    return strPath;
}

const ColumnInfo* TableInfo::FindField(const std::string& strName) const
{
    for (const ColumnInfo& column : vecColumns)
    {
        if (EqualsIgnoringCase(column.strField, strName))
            return &column;
    }
    return nullptr;
}

const ColumnInfo* TableInfo::FindColumn(const std::string& strName) const
{
    for (const ColumnInfo& column : vecColumns)
    {
        if (EqualsIgnoringCase(column.strColumn, strName))
            return &column;
    }
    return nullptr;
}

int SchemaAnalysis::FileIndex(const std::string& strNormalisedPath) const
{
    for (size_t iFile = 0; iFile < vecFiles.size(); ++iFile)
    {
        if (vecFiles[iFile] == strNormalisedPath)
            return static_cast<int>(iFile);
    }
    return -1;
}

const TableInfo* SchemaAnalysis::TableAt(int iFile, int nLine) const
{
    for (const TableInfo& table : vecTables)
    {
        if (table.iFile == iFile && table.nLine <= nLine &&
            (table.nEndLine == 0 || nLine <= table.nEndLine))
            return &table;
    }
    return nullptr;
}

const TableInfo* SchemaAnalysis::FindTable(const std::string& strName) const
{
    for (const TableInfo& table : vecTables)
    {
        if (EqualsIgnoringCase(table.strName, strName))
            return &table;
    }
    return nullptr;
}

SchemaAnalysis AnalyseSchemaAsGiven(const std::string& strCompilerPath, const TextLookup& lookup)
{
    SchemaAnalysis result;
    result.vecFiles.push_back(NormalisePath(strCompilerPath));
    AnalysisObserver observer(result, lookup);
    CompileContext context;
    context.SetObserver(&observer);
    (void)context.Check(strCompilerPath.c_str());
    return result;
}

SchemaAnalysis AnalyseSchema(const std::string& strPath, const TextLookup& lookup)
{
    return AnalyseSchemaAsGiven(ToCompilerPath(strPath), lookup);
}

} // namespace lsp
