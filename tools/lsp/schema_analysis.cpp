/*
 * Runs the compiler's own reader over a schema with an observer that turns its callbacks into a
 * SchemaAnalysis: the compiler's messages plus extra TWT warnings, and the tables with their
 * columns and keys, the bodies and the inclusions. Every file met gets an index in vecFiles, the
 * checked file first, and each diagnostic is placed in a read piece so that diagnostics can be put
 * back in the order the reader met them. An error in an included file is copied onto the
 * INCLUDE_SCHEMA line of the checked file. Since the reader stops at the first error, Analyse can
 * read the checked file again from later table, body or inclusion lines and merge only their
 * outline, with shifted line numbers. A TextLookup can supply files' text by normalised path.
 */
#include "schema_analysis.h"

#include "driver/compile_context.h"
#include "platform/platform.h"
#include "reader/directive_table.h"
#include "reader/read_observer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace lsp
{
namespace
{

// Byte-by-byte comparison through std::tolower; strings of different length never match. Table,
// field, column and key names are compared this way.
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

// An empty prefix matches any string.
bool StartsWith(const char* psz, const char* pszPrefix)
{
    return std::strncmp(psz, pszPrefix, std::strlen(pszPrefix)) == 0;
}

// A path relative to strFolder (with its separator) where it lies in it.
std::string WithoutFolder(const std::string& strPath, const std::string& strFolder)
{
    // The prefix test is case-sensitive. Example: folder "/w/" and path "/w/inc/a.schema" give
    // "inc/a.schema"; a path outside the folder, or an empty folder, returns the path whole.
    return !strFolder.empty() && strPath.compare(0, strFolder.size(), strFolder) == 0
               ? strPath.substr(strFolder.size())
               : strPath;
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
    // The names may appear anywhere in the directive's name, not only at its start.
    return std::strstr(def.pszName, "INDEX_FIELD") || std::strstr(def.pszName, "UNIQUE_FIELD");
}

bool DeclaresPrimaryKey(const DirectiveDef& def)
{
    return StartsWith(def.pszName, "PRIMARY_KEY");
}

// Directives that act on no table, or open or close one themselves.
bool StandsOutsideTables(const DirectiveDef& def)
{
    // Names here match exactly; only BEGIN_TRIGGER and BEGIN_QUOTE match every directive that
    // starts with them. Anything else with no table open draws TWT005.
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
    // Parameters in these roles are the ones CheckParams tests for a '"' or a trailing '\\'.
    return strRole == "name" || strRole == "field" || strRole == "column" || strRole == "index" ||
           strRole == "table" || strRole == "ref_column";
}

// "error TW0031: text\n" taken apart.
void SplitMessage(const std::string& strMessage, Diagnostic& diag)
{
    // Example: "error TW0031: text\n" gives bError true, code "TW0031" and text "text".
    std::string strRest = strMessage;
    // The compiler's text to the letter: a blank before the line end stays.
    if (!strRest.empty() && strRest.back() == '\n')
        strRest.pop_back();
    // Most messages name their kind; the few that do not are errors.
    diag.bError = !StartsWith(strRest.c_str(), "warning ");
    for (const char* pszKind : {"error ", "warning "})
    {
        if (StartsWith(strRest.c_str(), pszKind))
            strRest.erase(0, std::strlen(pszKind));
    }
    const size_t iColon = strRest.find(": ");
    // A code is taken only when ": " comes within the first 16 characters and no blank precedes
    // it, so "cannot open file: x" stays whole as text.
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
    // Empty quotes give no anchor, since the closing quote must come at least two characters after
    // the opening one.
    if (iClose != std::string::npos && iClose > iOpen + 1)
    {
        diag.eAnchor = Anchor::Word;
        diag.strAnchor = diag.strText.substr(iOpen + 1, iClose - iOpen - 1);
    }
}

enum class Kind
{
    OpensTable,
    LegacyTable,
    EndsTable,
    Includes,
    OpensBody,
    EndsBody,
    Other,
};

// What the checks need to know of a directive, worked out once from its row.
struct DirectiveFacts
{
    // The kind decides which branch OnDirective takes; every name not listed stays Other.
    explicit DirectiveFacts(const DirectiveDef& def) : roles(def)
    {
        const std::string strName = def.pszName;
        if (strName == "START_TABLE" || strName == "START_TABLE_STATS")
            eKind = Kind::OpensTable;
        else if (strName == "LEGACY_GAME_KEY_TABLE")
            eKind = Kind::LegacyTable;
        else if (strName == "END_TABLE")
            eKind = Kind::EndsTable;
        else if (strName == "INCLUDE_SCHEMA")
            eKind = Kind::Includes;
        else if (StartsWith(def.pszName, "BEGIN_TRIGGER") || strName == "BEGIN_PROCEDURE" ||
                 strName == "BEGIN_UDT")
            eKind = Kind::OpensBody;
        else if (strName == "END_TRIGGER" || strName == "END_PROCEDURE" || strName == "END_UDT")
            eKind = Kind::EndsBody;
        // START_TABLE names its table in its second parameter; START_TABLE_STATS and the other
        // openers use the first.
        iNameParam = strName == "START_TABLE" ? 1 : 0;
        bOutsideTables = StandsOutsideTables(def);
        bDeclaresColumn = DeclaresColumn(roles.vecNames);
        bDeclaresIndex = DeclaresIndex(def);
        bDeclaresPrimaryKey = DeclaresPrimaryKey(def);
        for (const std::string& strRole : roles.vecNames)
        {
            vecIsName.push_back(IsNameRole(strRole));
            vecIsField.push_back(strRole == "field");
        }
    }
    // Whether the parameter at iParam names something, or a field.
    bool IsName(size_t iParam) const { return FlagAt(vecIsName, iParam); }
    bool IsField(size_t iParam) const { return FlagAt(vecIsField, iParam); }

    ParamRoles roles;
    Kind eKind = Kind::Other;
    size_t iNameParam = 0; // of the table a directive opens
    bool bOutsideTables = false;
    bool bDeclaresColumn = false;
    bool bDeclaresIndex = false;
    bool bDeclaresPrimaryKey = false;

private:
    bool FlagAt(const std::vector<bool>& vecFlags, size_t iParam) const
    {
        if (iParam < vecFlags.size())
            return vecFlags[iParam];
        // Past the listed roles, the last role's flag repeats only when it ends in "...";
        // bLastRepeats is true only with a non-empty list, so back() always has an element here.
        return roles.bLastRepeats && vecFlags.back();
    }

    std::vector<bool> vecIsName;
    std::vector<bool> vecIsField;
};

// Receives the reader's callbacks during one CompileContext::Check. It tracks one open table by
// index, the field references waiting for that table's end, the stack of inclusions being read and
// the list of read pieces.
class AnalysisObserver : public ReadObserver
{
public:
    AnalysisObserver(SchemaAnalysis& result, const TextLookup& lookup)
        : m_result(result), m_lookup(lookup)
    {
        m_vecPieces.push_back({0, 1});
    }

    // The parameters of the first START_SCHEMA, as a line to read again.
    const std::string& SchemaLine() const { return m_strSchemaLine; }

    const std::string* TextOf(const char* pszPath) override
    {
        // The lookup is keyed by normalised paths, so the compiler's path is normalised first.
        return m_lookup ? m_lookup(NormalisePath(pszPath)) : nullptr;
    }

    void OnMessage(const char* pszFile, int nLine, const std::string& strText) override
    {
        Diagnostic diag;
        // Quoted paths lose the shown folder before the message is split, so the code, text and
        // anchor match what is printed.
        std::string strPrinted = ShownText(strText);
        SplitMessage(strPrinted, diag);
        if (!strPrinted.empty() && strPrinted.back() == '\n')
            strPrinted.pop_back();
        if (pszFile)
        {
            diag.strFile = NormalisePath(pszFile);
            diag.nLine = nLine;
            diag.strPrinted = Shown(pszFile) + "(" + std::to_string(nLine) + "): " + strPrinted;
            PlaceInReading(diag, FileIndexAdding(diag.strFile), nLine);
        }
        else
        {
            // A message with no file is put at the last piece with line INT32_MAX, so it sorts
            // after everything read so far in that piece.
            diag.strPrinted = std::string(k_pszProgramName) + ": " + strPrinted;
            diag.iReadPiece = m_vecPieces.size() - 1;
            diag.nReadLine = INT32_MAX;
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
        const DirectiveFacts& facts = FactsOf(def);
        // Where the list closed: the compiler reports a parameter's fault there.
        CheckParams(iFile, ObservedLine(context.m_nLine), def, vecParams, facts);
        if (m_strSchemaLine.empty() && std::strcmp(def.pszName, "START_SCHEMA") == 0)
            NoteSchemaLine(vecParams);

        // The trap does not stop the directive: an Other directive with no table then does nothing
        // in the switch.
        if (!facts.bOutsideTables && !OpenTablePtr())
            Trap(
                iFile, nNameLine, "TWT005",
                std::string(def.pszName) +
                    " stands outside a table: it belongs to no table and what it declares is lost; "
                    "move it between START_TABLE and END_TABLE",
                def.pszName);

        switch (facts.eKind)
        {
        case Kind::OpensTable:
            OpenTable(iFile, nNameLine, def, vecParams[facts.iNameParam]);
            break;
        case Kind::LegacyTable:
            DeclareLegacyTable(iFile, nNameLine, def, vecParams[0]);
            break;
        case Kind::EndsTable:
            CloseTable(nNameLine);
            break;
        case Kind::Includes:
            BeginInclude(context, iFile, nNameLine, vecParams[0]);
            break;
        case Kind::OpensBody:
            m_result.vecBodies.push_back({vecParams.back(), def.pszName, iFile, nNameLine, 0});
            break;
        case Kind::EndsBody:
            if (!m_result.vecBodies.empty() && m_result.vecBodies.back().nEndLine == 0)
                m_result.vecBodies.back().nEndLine = nNameLine;
            break;
        case Kind::Other:
            if (OpenTablePtr())
                TableDirective(iFile, nNameLine, def, vecParams, facts);
            break;
        }
    }

    void OnDroppedText(const CompileContext& context, int nSlashLine) override
    {
        const int iFile = CurrentFile(context);
        const std::string strCall =
            context.m_stackCalls.empty() ? std::string() : context.m_stackCalls.back().strName;
        // Only the innermost open call decides which message applies.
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
        // Only the last file and line reported are remembered, so repeated reports for the same
        // quote in a row give one warning.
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
        // Calls already open when the inclusion began belong to the including file, so only calls
        // opened beyond that count are reported as unclosed in this one.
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
        {
            EndOfMainFile(context, iFile);
            return;
        }
        // An error the inclusion itself reports after the file's end is shown on
        // the same INCLUDE_SCHEMA line.
        m_lastOutermost = m_vecIncludeStack.front();
        // Reading goes on in the including file from the INCLUDE_SCHEMA line, in a new piece after
        // the included file's pieces.
        m_vecPieces.push_back({m_vecIncludeStack.back().iFile, m_vecIncludeStack.back().nLine});
        m_vecIncludeStack.pop_back();
    }

private:
    struct IncludeFrame
    {
        int iFile;
        int nLine;
        size_t cCalls;
    };

    // A stretch of one file read without an inclusion: from nFirstLine on.
    struct ReadPiece
    {
        int iFile;
        int nFirstLine;
    };

    void PlaceInReading(Diagnostic& diag, int iFile, int nLine) const
    {
        diag.nReadLine = nLine;
        diag.iReadPiece = m_vecPieces.size() - 1;
        for (size_t iPiece = m_vecPieces.size(); iPiece > 0; --iPiece)
        {
            const ReadPiece& piece = m_vecPieces[iPiece - 1];
            if (piece.iFile == iFile && piece.nFirstLine <= nLine)
            {
                diag.iReadPiece = iPiece - 1;
                return;
            }
        }
    }

    // A path, and the paths a message quotes, as the compiler run in the shown
    // folder prints them.
    std::string Shown(const std::string& strPath) const
    {
        return WithoutFolder(strPath, m_result.strShownFolder);
    }
    std::string ShownText(std::string strText) const
    {
        const std::string& strFolder = m_result.strShownFolder;
        if (strFolder.empty())
            return strText;
        const std::string strQuoted = "\"" + strFolder;
        // Example: folder "/w/" turns `cannot open "/w/a.schema"` into `cannot open "a.schema"`;
        // the search goes on past each quote it shortened.
        for (size_t i = strText.find(strQuoted); i != std::string::npos;
             i = strText.find(strQuoted, i + 1))
            strText.erase(i + 1, strFolder.size());
        return strText;
    }

    // Rebuilds "START_SCHEMA(a,b)\n", or "START_SCHEMA\n" with no parameters; later reads put this
    // line before the resumed text.
    void NoteSchemaLine(const std::vector<std::string>& vecParams)
    {
        m_strSchemaLine = "START_SCHEMA";
        for (size_t i = 0; i < vecParams.size(); ++i)
            m_strSchemaLine += (i ? "," : "(") + vecParams[i];
        m_strSchemaLine += vecParams.empty() ? "\n" : ")\n";
    }

    int CurrentFile(const CompileContext& context)
    {
        const char* pszFile = context.m_pszCurrentFile ? context.m_pszCurrentFile : "";
        // The cache is keyed by the raw path, so most callbacks skip normalising and the linear
        // search in FileIndex; a null file is taken as "".
        if (m_iCachedFile >= 0 && m_strCachedRaw == pszFile)
            return m_iCachedFile;
        m_strCachedRaw = pszFile;
        m_iCachedFile = FileIndexAdding(NormalisePath(pszFile));
        return m_iCachedFile;
    }

    // Files are only appended, so an index stays valid for the whole analysis.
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
        // An empty anchor with the default kind marks the whole line. Traps are printed as
        // warnings and neither set bHasError nor get a copy at an inclusion.
        diag.eAnchor = strAnchor.empty() && eAnchor == Anchor::Word ? Anchor::Line : eAnchor;
        diag.strAnchor = strAnchor;
        diag.strPrinted = Shown(diag.strFile) + "(" + std::to_string(nLine) + "): warning " +
                          pszCode + ": " + strText;
        PlaceInReading(diag, iFile, nLine);
        m_result.vecDiagnostics.push_back(std::move(diag));
    }

    // An error in an included file is shown on the INCLUDE_SCHEMA line of the
    // checked file as well.
    void Project(const Diagnostic& diag)
    {
        if (!diag.bError)
            return;
        // While an inclusion is open, the copy goes to the outermost INCLUDE_SCHEMA line in the
        // stack; an error in an included file reported after its end uses the last such line,
        // m_lastOutermost.
        const bool bInIncluded = !diag.strFile.empty() && diag.strFile != m_result.vecFiles[0];
        const IncludeFrame* pOuter = !m_vecIncludeStack.empty() ? &m_vecIncludeStack.front()
                                     : bInIncluded              ? &m_lastOutermost
                                                                : nullptr;
        if (!pOuter)
            return;
        Diagnostic projected = diag;
        projected.strFile = m_result.vecFiles[static_cast<size_t>(pOuter->iFile)];
        projected.nLine = pOuter->nLine;
        projected.eAnchor = Anchor::Word;
        projected.strAnchor = "INCLUDE_SCHEMA";
        // InReadingOrder skips these copies; ErrorLineInMainFile reads them as the checked file's
        // error line.
        projected.bAtInclude = true;
        projected.strInnerFile = diag.strFile;
        projected.nInnerLine = diag.nLine;
        m_result.vecDiagnostics.push_back(std::move(projected));
    }

    void CheckParams(int iFile, int nLine, const DirectiveDef& def,
                     const std::vector<std::string>& vecParams, const DirectiveFacts& facts)
    {
        // All faults are reported at nLine; an empty parameter gets only TWT012 and no name check,
        // which also keeps back() below off an empty string.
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
            if (!facts.IsName(iParam))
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
        if (OpenTablePtr())
            NeverEnded(*OpenTablePtr(), "the next table opens");
        // Duplicates are found by exact name here, though FindTable compares names ignoring case.
        if (!m_setTableNames.insert(strName).second)
            Trap(iFile, nLine, "TWT007",
                 "a table named \"" + strName +
                     "\" is already declared: the generated code will not compile",
                 strName);
        TableInfo table;
        table.strName = strName;
        table.pszDirective = def.pszName;
        table.iFile = iFile;
        table.nLine = nLine;
        // Only the open table adds columns and keys, so each table's lie in one run starting at
        // these indices.
        table.iFirstColumn = m_result.vecColumns.size();
        table.iFirstKey = m_result.vecKeys.size();
        m_result.vecTables.push_back(std::move(table));
        m_iOpenTable = m_result.vecTables.size() - 1;
    }

    void DeclareLegacyTable(int iFile, int nLine, const DirectiveDef& def,
                            const std::string& strName)
    {
        // The table gets its fixed four columns and three keys and is opened and closed on the one
        // line.
        OpenTable(iFile, nLine, def, strName);
        TableInfo& table = *OpenTablePtr();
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
            AddColumn(table, {column.pszField, column.pszColumn, column.pszType,
                              column.pszDirective, nLine});
        for (const char* pszKey : {"HashKeyIndex", "UsedIndex", "PK"})
            AddKey(table, {pszKey, "LEGACY_GAME_KEY_TABLE", nLine});
        CloseTable(nLine);
    }

    const DirectiveFacts& FactsOf(const DirectiveDef& def)
    {
        // The cache holds a DirectiveDef's address, so definitions must stay where they are while
        // the observer lives; unordered_map keeps element references valid as it grows, so the
        // returned reference outlives later insertions.
        auto it = m_mapFacts.find(&def);
        if (it == m_mapFacts.end())
            it = m_mapFacts.emplace(&def, DirectiveFacts(def)).first;
        return it->second;
    }

    TableInfo* OpenTablePtr()
    {
        // An index rather than a pointer is kept because vecTables reallocates as tables are
        // added.
        return m_iOpenTable == k_iNoTable ? nullptr : &m_result.vecTables[m_iOpenTable];
    }

    void AddColumn(TableInfo& table, ColumnInfo&& column)
    {
        m_result.vecColumns.push_back(std::move(column));
        ++table.cColumns;
    }

    void AddKey(TableInfo& table, NamedLine&& key)
    {
        m_result.vecKeys.push_back(std::move(key));
        ++table.cKeys;
    }

    void CloseTable(int nLine)
    {
        if (!OpenTablePtr())
            return;
        OpenTablePtr()->nEndLine = nLine;
        for (const PendingField& pending : m_vecPendingFields)
        {
            // A field found at the table's end was declared after the directive that named it; one
            // still missing does not exist. Both draw TWT006 at the directive's line.
            const bool bLater = m_result.FindField(*OpenTablePtr(), pending.strField) != nullptr;
            Trap(pending.iFile, pending.nLine, "TWT006",
                 bLater ? "field \"" + pending.strField + "\" is declared after " +
                              pending.pszDirective + " in table \"" + OpenTablePtr()->strName +
                              "\"; declare the columns first"
                        : "table \"" + OpenTablePtr()->strName + "\" has no field \"" +
                              pending.strField + "\"",
                 pending.strField);
        }
        m_vecPendingFields.clear();
        m_iOpenTable = k_iNoTable;
    }

    void NeverEnded(const TableInfo& table, const char* pszWhen)
    {
        Trap(table.iFile, table.nLine, "TWT010",
             "table \"" + table.strName + "\" is never ended: " + pszWhen +
                 " and it is dropped without a message; end it with END_TABLE",
             table.strName);
        // Waiting field references are dropped here without messages.
        m_vecPendingFields.clear();
    }

    void TableDirective(int iFile, int nLine, const DirectiveDef& def,
                        const std::vector<std::string>& vecParams, const DirectiveFacts& facts)
    {
        const ParamRoles& roles = facts.roles;
        const std::vector<std::string>& vecNames = roles.vecNames;
        TableInfo& table = *OpenTablePtr();
        if (facts.bDeclaresColumn)
        {
            // The field is the first parameter; the column name is the second when that role is
            // "column". The type is the third if present, else the second when that role is
            // "type". Example: a statistics row ("nHits", "int") gives field nHits, no column
            // name, type int.
            AddColumn(table, {vecParams[0], vecNames[1] == "column" ? vecParams[1] : "",
                              vecParams.size() > 2    ? vecParams[2]
                              : vecNames[1] == "type" ? vecParams[1]
                                                      : std::string(),
                              def.pszName, nLine});
            return;
        }
        if (facts.bDeclaresIndex || facts.bDeclaresPrimaryKey)
        {
            // A primary key is always named "PK"; an index takes its second parameter when the
            // first role is "number", else its first.
            const std::string strKey =
                facts.bDeclaresPrimaryKey ? "PK" : vecParams[vecNames[0] == "number" ? 1 : 0];
            const Range<NamedLine> keys = m_result.KeysOf(table);
            const bool bRepeated = std::any_of(keys.begin(), keys.end(),
                                               [&](const NamedLine& key)
                                               { return EqualsIgnoringCase(key.strName, strKey); });
            if (bRepeated)
                Trap(iFile, nLine, "TWT008",
                     (strKey == "PK" ? std::string("a second primary key")
                                     : "a second index named \"" + strKey + "\"") +
                         " in table \"" + table.strName + "\": the generated code will not compile",
                     strKey == "PK" ? std::string(def.pszName) : strKey);
            // A repeated key is still added after its TWT008.
            AddKey(table, {strKey, def.pszName, nLine});
        }
        // Column declarations return above, so only other directives queue field references that
        // the table does not yet have.
        for (size_t iParam = 0; iParam < vecParams.size(); ++iParam)
        {
            if (facts.IsField(iParam) && !vecParams[iParam].empty() &&
                !m_result.FindField(table, vecParams[iParam]))
                m_vecPendingFields.push_back({vecParams[iParam], def.pszName, iFile, nLine});
        }
    }

    void BeginInclude(const CompileContext& context, int iFile, int nLine,
                      const std::string& strParam)
    {
        const int iTarget = FileIndexAdding(NormalisePath(context.m_strCurrentDir + strParam));
        m_result.vecIncludes.push_back({iFile, nLine, iTarget});
        // The number of open calls is kept so OnFileEnd can tell the included file's unclosed
        // calls from the including file's.
        m_vecIncludeStack.push_back({iFile, nLine, context.m_stackCalls.size()});
        m_vecPieces.push_back({iTarget, 1});
    }

    void EndOfMainFile(const CompileContext& context, int iFile)
    {
        // A read state from k_EReadQuoteHeader to k_EReadSqlBody with a block directive recorded
        // means the file ended inside that block.
        if (context.m_eReadState >= k_EReadQuoteHeader && context.m_eReadState <= k_EReadSqlBody &&
            context.m_pszBlockDirective)
        {
            Trap(iFile, context.m_nBlockLine, "TWT011",
                 std::string("the ") + context.m_pszBlockDirective +
                     " block is never closed: its text is dropped at the end of the file",
                 context.m_pszBlockDirective);
        }
        if (OpenTablePtr())
        {
            NeverEnded(*OpenTablePtr(), "the file ends");
            m_iOpenTable = k_iNoTable;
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
    // An empty list passed when a directive has no parameter list, so callers can always take a
    // reference.
    const std::vector<std::string> m_vecNoParams;
    static constexpr size_t k_iNoTable = SIZE_MAX;
    size_t m_iOpenTable = k_iNoTable; // in the analysis's tables
    std::unordered_set<std::string> m_setTableNames;
    // The parameter names of each directive, taken apart once.
    std::unordered_map<const DirectiveDef*, DirectiveFacts> m_mapFacts;
    std::vector<PendingField> m_vecPendingFields;
    std::vector<IncludeFrame> m_vecIncludeStack;
    // Holds zeros until the first inclusion ends.
    IncludeFrame m_lastOutermost = {0, 0, 0};
    std::vector<ReadPiece> m_vecPieces;
    std::string m_strSchemaLine;
    std::string m_strCachedRaw;
    int m_iCachedFile = -1;
    int m_iQuoteFile = -1;
    int m_nQuoteLine = 0;
};

} // namespace

// Splits def.pszParams at commas and drops blanks and empty entries: "field, column, type" gives
// three names.
ParamRoles::ParamRoles(const DirectiveDef& def)
{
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
    std::string* pstrLast = vecNames.empty() ? nullptr : &vecNames.back();
    // A last name ending in "..." repeats and loses the dots: "table, field..." gives "table" and
    // "field". A name of just "..." is kept as it is.
    bLastRepeats =
        pstrLast && pstrLast->size() > 3 && pstrLast->compare(pstrLast->size() - 3, 3, "...") == 0;
    if (bLastRepeats)
        pstrLast->resize(pstrLast->size() - 3);
}

const std::string& ParamRoles::At(size_t iParam) const
{
    static const std::string s_strNone;
    if (iParam < vecNames.size())
        return vecNames[iParam];
    // Past the list, the repeating last name applies, otherwise the empty name.
    return bLastRepeats ? vecNames.back() : s_strNone;
}

std::string ToCompilerPath(const std::string& strNativePath)
{
    std::string strPath = strNativePath;
    // Paths are given to the compiler with '\\' as separator; NormalisePath turns them back
    // through platform::NativePath.
    std::replace(strPath.begin(), strPath.end(), '/', '\\');
    return strPath;
}

std::string NormalisePath(const std::string& strCompilerPath)
{
    return platform::NativePath(strCompilerPath.c_str());
}

Range<ColumnInfo> SchemaAnalysis::ColumnsOf(const TableInfo& table) const
{
    // The range points into vecColumns and is valid only until columns are next added.
    const ColumnInfo* pFirst = vecColumns.data() + table.iFirstColumn;
    return {pFirst, pFirst + table.cColumns};
}

Range<NamedLine> SchemaAnalysis::KeysOf(const TableInfo& table) const
{
    const NamedLine* pFirst = vecKeys.data() + table.iFirstKey;
    return {pFirst, pFirst + table.cKeys};
}

namespace
{

const ColumnInfo* FindIn(Range<ColumnInfo> columns, std::string ColumnInfo::*pstrName,
                         const std::string& strName)
{
    for (const ColumnInfo& column : columns)
    {
        // The member pointer chooses the field or the column name; the first case-insensitive
        // match wins.
        if (EqualsIgnoringCase(column.*pstrName, strName))
            return &column;
    }
    return nullptr;
}

} // namespace

const ColumnInfo* SchemaAnalysis::FindField(const TableInfo& table,
                                            const std::string& strName) const
{
    return FindIn(ColumnsOf(table), &ColumnInfo::strField, strName);
}

const ColumnInfo* SchemaAnalysis::FindColumn(const TableInfo& table,
                                             const std::string& strName) const
{
    return FindIn(ColumnsOf(table), &ColumnInfo::strColumn, strName);
}

int SchemaAnalysis::FileIndex(const std::string& strNormalisedPath) const
{
    for (size_t iFile = 0; iFile < vecFiles.size(); ++iFile)
    {
        // Paths are compared exactly, so they must be normalised the same way; -1 means unknown.
        if (vecFiles[iFile] == strNormalisedPath)
            return static_cast<int>(iFile);
    }
    return -1;
}

const TableInfo* SchemaAnalysis::TableAt(int iFile, int nLine) const
{
    // A table never ended reaches to the next one.
    const TableInfo* pFound = nullptr;
    for (const TableInfo& table : vecTables)
    {
        if (table.iFile == iFile && table.nLine <= nLine &&
            (table.nEndLine == 0 || nLine <= table.nEndLine) &&
            (!pFound || table.nLine > pFound->nLine))
            pFound = &table;
    }
    return pFound;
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

std::string ReadFileText(const std::string& strPath)
{
    // Read as the compiler reads it, by the same path conversion.
    platform::TextFileReader reader(strPath.c_str());
    std::string strText;
    std::string strPiece(64 * 1024, '\0');
    while (reader.IsOpen())
    {
        const size_t cch = reader.ReadPiece(strPiece.data(), strPiece.size());
        if (cch == 0)
            break;
        strText.append(strPiece, 0, cch);
    }
    return strText;
}

std::string SchemaAnalysis::ShownPath(int iFile) const
{
    return WithoutFolder(vecFiles[static_cast<size_t>(iFile)], strShownFolder);
}

std::vector<const Diagnostic*> InReadingOrder(const SchemaAnalysis& analysis)
{
    std::vector<const Diagnostic*> vecShown;
    for (const Diagnostic& diag : analysis.vecDiagnostics)
    {
        if (!diag.bAtInclude)
            vecShown.push_back(&diag);
    }
    // The sort keeps emission order among diagnostics with the same piece and line.
    std::stable_sort(vecShown.begin(), vecShown.end(),
                     [](const Diagnostic* pA, const Diagnostic* pB)
                     {
                         return std::make_pair(pA->iReadPiece, pA->nReadLine) <
                                std::make_pair(pB->iReadPiece, pB->nReadLine);
                     });
    return vecShown;
}

namespace
{

void ClearAnalysis(SchemaAnalysis& result)
{
    // strShownFolder is kept, as Analyse sets it before the first read.
    result.vecFiles.clear();
    result.vecDiagnostics.clear();
    result.vecTables.clear();
    result.vecColumns.clear();
    result.vecKeys.clear();
    result.vecBodies.clear();
    result.vecIncludes.clear();
    result.bHasError = false;
}

// One read of a schema through the compiler's reader and handlers. Returns the
// START_SCHEMA line it met, for a read that starts again later in the file.
std::string ReadOnce(const std::string& strCompilerPath, const TextLookup& lookup,
                     SchemaAnalysis& result)
{
    ClearAnalysis(result);
    // The checked file must be index 0 before the observer starts: piece 0, Project,
    // ErrorLineInMainFile and the outline all rely on it. The compiler's result is ignored since
    // its messages come through OnMessage.
    result.vecFiles.push_back(NormalisePath(strCompilerPath));
    AnalysisObserver observer(result, lookup);
    CompileContext context;
    context.SetObserver(&observer);
    (void)context.Check(strCompilerPath.c_str());
    return observer.SchemaLine();
}

// The line of the checked file where the first error stopped the reader (the
// INCLUDE_SCHEMA line for one in an included file); 0 when none did.
int ErrorLineInMainFile(const SchemaAnalysis& analysis)
{
    for (const Diagnostic& diag : analysis.vecDiagnostics)
    {
        // Only the first error counts, as the reader stops there; a copy at an inclusion gives its
        // INCLUDE_SCHEMA line.
        if (!diag.bError)
            continue;
        if (diag.bAtInclude || diag.strFile == analysis.vecFiles[0])
            return diag.nLine;
    }
    return 0;
}

// The offset and line (from 1) of the first line after nAfterLine that opens a
// table, a body or an inclusion: where the reader can start again.
bool FindResumePoint(const std::string& strText, int nAfterLine, size_t& iOffset, int& nLine)
{
    static const char* const k_rgpszStarts[] = {"START_TABLE",     "LEGACY_GAME_KEY_TABLE",
                                                "BEGIN_PROCEDURE", "BEGIN_UDT",
                                                "BEGIN_TRIGGER",   "INCLUDE_SCHEMA"};
    nLine = 1;
    for (size_t i = 0; i < strText.size(); ++nLine)
    {
        const size_t iEnd = std::min(strText.find('\n', i), strText.size());
        const size_t iWord = strText.find_first_not_of(" \t", i);
        if (nLine > nAfterLine && iWord < iEnd)
        {
            for (const char* pszStart : k_rgpszStarts)
            {
                if (strText.compare(iWord, std::strlen(pszStart), pszStart) == 0)
                {
                    iOffset = i;
                    return true;
                }
            }
        }
        i = iEnd + 1;
    }
    return false;
}

// Adds what a later read declared in the checked file to the outline; its lines
// there count from nLineShift + 1.
void MergeOutline(SchemaAnalysis& result, const SchemaAnalysis& part, int nLineShift)
{
    // Maps the part's file indices to the result's, adding files it lacks. Only lines of the
    // part's file 0 that are above 0 shift; an end line of 0 stays 0.
    std::vector<int> vecFileMap;
    for (const std::string& strFile : part.vecFiles)
    {
        int iFile = result.FileIndex(strFile);
        if (iFile < 0)
        {
            result.vecFiles.push_back(strFile);
            iFile = static_cast<int>(result.vecFiles.size() - 1);
        }
        vecFileMap.push_back(iFile);
    }
    auto shifted = [&](int iPartFile, int nLine)
    { return iPartFile == 0 && nLine > 0 ? nLine + nLineShift : nLine; };
    for (const TableInfo& partTable : part.vecTables)
    {
        TableInfo table = partTable;
        table.iFile = vecFileMap[static_cast<size_t>(partTable.iFile)];
        table.nLine = shifted(partTable.iFile, partTable.nLine);
        table.nEndLine = shifted(partTable.iFile, partTable.nEndLine);
        // Columns and keys are appended right after each table, keeping each table's run together.
        // The part's diagnostics are not merged.
        table.iFirstColumn = result.vecColumns.size();
        table.iFirstKey = result.vecKeys.size();
        for (ColumnInfo column : part.ColumnsOf(partTable))
        {
            column.nLine = shifted(partTable.iFile, column.nLine);
            result.vecColumns.push_back(std::move(column));
        }
        for (NamedLine key : part.KeysOf(partTable))
        {
            key.nLine = shifted(partTable.iFile, key.nLine);
            result.vecKeys.push_back(std::move(key));
        }
        result.vecTables.push_back(std::move(table));
    }
    for (BodyInfo body : part.vecBodies)
    {
        const int iPartFile = body.iFile;
        body.iFile = vecFileMap[static_cast<size_t>(iPartFile)];
        body.nLine = shifted(iPartFile, body.nLine);
        body.nEndLine = shifted(iPartFile, body.nEndLine);
        result.vecBodies.push_back(std::move(body));
    }
    for (IncludeInfo include : part.vecIncludes)
    {
        // The line is shifted by the part's file index before that index is replaced.
        include.nLine = shifted(include.iFile, include.nLine);
        include.iFile = vecFileMap[static_cast<size_t>(include.iFile)];
        include.iTarget = vecFileMap[static_cast<size_t>(include.iTarget)];
        result.vecIncludes.push_back(include);
    }
}

// Past an error, reads the checked file again from each later place where a
// table, a body or an inclusion opens, for the outline only: its messages are not
// the compiler's, which stops at the first error.
void ReadOnForTheOutline(const std::string& strCompilerPath, const TextLookup& lookup,
                         const std::string& strSchemaLine, SchemaAnalysis& result)
{
    constexpr int k_cReadsMax = 64;
    // A copy, because MergeOutline appends to vecFiles and a reference could be left dangling.
    const std::string strMainPath = result.vecFiles[0];
    const std::string* pstrSaved = lookup ? lookup(strMainPath) : nullptr;
    // Saved editor text is used where the lookup has it; otherwise the file is read from disk.
    const std::string strText = pstrSaved ? std::string() : ReadFileText(strMainPath);
    const std::string& strMain = pstrSaved ? *pstrSaved : strText;
    // The START_SCHEMA line, when any, makes the part one line longer than the text it resumes.
    const int cPrefixLines = strSchemaLine.empty() ? 0 : 1;
    SchemaAnalysis part;
    std::string strPart;
    int nErrorLine = ErrorLineInMainFile(result);
    size_t iOffset = 0;
    int nResumeLine = 0;
    for (int cReads = 0; cReads < k_cReadsMax && nErrorLine > 0 &&
                         FindResumePoint(strMain, nErrorLine, iOffset, nResumeLine);
         ++cReads)
    {
        strPart = strSchemaLine + strMain.substr(iOffset);
        // The checked file's path reads the current part; other files go to the caller's lookup.
        // strPart is captured by reference and set before each read.
        const TextLookup partLookup = [&](const std::string& strPath) -> const std::string* {
            return strPath == strMainPath ? &strPart : lookup ? lookup(strPath) : nullptr;
        };
        ReadOnce(strCompilerPath, partLookup, part);
        const int nLineShift = nResumeLine - 1 - cPrefixLines;
        MergeOutline(result, part, nLineShift);
        const int nPartError = ErrorLineInMainFile(part);
        // An error past the prefix line maps back to the file, and the next read resumes after it;
        // one on the prefix line, or none, ends the loop.
        nErrorLine = nPartError > cPrefixLines ? nPartError + nLineShift : 0;
    }
}

void Analyse(const std::string& strCompilerPath, const TextLookup& lookup,
             const std::string& strShownFolder, bool bReadOn, SchemaAnalysis& result)
{
    // The folder is set before the read so printed messages already use it.
    result.strShownFolder = strShownFolder;
    const std::string strSchemaLine = ReadOnce(strCompilerPath, lookup, result);
    if (result.bHasError && bReadOn)
        ReadOnForTheOutline(strCompilerPath, lookup, strSchemaLine, result);
}

// The folder of a normalised path, with its separator.
std::string FolderOf(const std::string& strPath)
{
    // Example: "/w/a.schema" gives "/w/"; a path without a separator gives "".
    const size_t iSeparator = strPath.find_last_of("/\\");
    return iSeparator == std::string::npos ? std::string() : strPath.substr(0, iSeparator + 1);
}

} // namespace

SchemaAnalysis AnalyseSchemaAsGiven(const std::string& strCompilerPath, const TextLookup& lookup)
{
    SchemaAnalysis result;
    // The path is taken as the compiler's already: paths are printed in full, and the outline
    // stops at the first error.
    Analyse(strCompilerPath, lookup, std::string(), false, result);
    return result;
}

SchemaAnalysis AnalyseSchema(const std::string& strPath, const TextLookup& lookup)
{
    SchemaAnalysis result;
    AnalyseSchemaInto(strPath, lookup, result);
    return result;
}

void AnalyseSchemaInto(const std::string& strPath, const TextLookup& lookup, SchemaAnalysis& result)
{
    // Paths are printed relative to the schema's folder, and the outline goes on past errors.
    // result is cleared, not replaced, so its vectors keep their capacity.
    Analyse(ToCompilerPath(strPath), lookup, FolderOf(strPath), true, result);
}

} // namespace lsp
