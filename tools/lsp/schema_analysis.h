// One check of a schema through the compiler's own reader and handlers: the
// compiler's messages, the warnings about the language's silent traps, and an
// index of the tables, columns, keys, bodies and inclusions it declares.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct DirectiveDef;

namespace lsp
{

// The roles of a directive's parameters, from the names in its row of the
// compiler's directive table ("field", "table", ...), without a trailing "...".
struct ParamRoles
{
    explicit ParamRoles(const DirectiveDef& def);
    // The role of the parameter at iParam; empty past the named ones unless the
    // last one repeats.
    const std::string& At(size_t iParam) const;

    std::vector<std::string> vecNames;
    bool bLastRepeats = false;
};

// What on its line a diagnostic points at.
enum class Anchor
{
    Line,      // the line's text without its leading and trailing blanks
    Word,      // strAnchor, where it first stands on the line
    LoneSlash, // the first '/' that is no part of "//"
    OpenQuote, // the last '"' that begins a word
};

struct Diagnostic
{
    std::string strFile; // normalised path; empty for a message about no schema line
    int nLine = 0;       // from 1; 0 when the message concerns no schema line
    bool bError = false; // otherwise a warning
    std::string strCode; // "TW0031" or a trap code "TWT001"
    std::string strText; // the text after the code, without its line end
    Anchor eAnchor = Anchor::Line;
    std::string strAnchor; // for Anchor::Word
    // A copy, on the INCLUDE_SCHEMA line of the checked file, of an error met
    // while an included file was read; strInnerFile and nInnerLine tell where in
    // that file it stands (nInnerLine 0 for a message about no line).
    bool bAtInclude = false;
    std::string strInnerFile;
    int nInnerLine = 0;
    // The line as the compiler prints it: "file(line): error CODE: text".
    std::string strPrinted;
    // Where the compiler would print it: the order in which it read the lines.
    size_t iReadPiece = 0; // the stretch of one file read without an inclusion
    int nReadLine = 0;
};

struct ColumnInfo
{
    std::string strField;
    std::string strColumn;
    std::string strType; // member type, size or length as written; empty when none
    const char* pszDirective = "";
    int nLine = 0;
};

struct NamedLine
{
    std::string strName;
    const char* pszDirective = "";
    int nLine = 0;
};

struct TableInfo
{
    std::string strName;
    const char* pszDirective = "";
    int iFile = 0;
    int nLine = 0;
    int nEndLine = 0; // 0 while never ended
    // Its columns and keys in the analysis's lists, where each table's stand together.
    size_t iFirstColumn = 0;
    size_t cColumns = 0;
    size_t iFirstKey = 0;
    size_t cKeys = 0;
};

template <typename T>
struct Range
{
    const T* pBegin;
    const T* pEnd;
    const T* begin() const { return pBegin; }
    const T* end() const { return pEnd; }
    size_t size() const { return static_cast<size_t>(pEnd - pBegin); }
};

struct BodyInfo
{
    std::string strName;
    const char* pszDirective = "";
    int iFile = 0;
    int nLine = 0;
    int nEndLine = 0;
};

struct IncludeInfo
{
    int iFile = 0; // the including file
    int nLine = 0;
    int iTarget = 0; // the included file
};

// Paths: the compiler's form (folders separated by a backslash) and the
// normalised form this module and the server compare: the native form the
// compiler's messages show.
std::string ToCompilerPath(const std::string& strNativePath);
std::string NormalisePath(const std::string& strCompilerPath);

// The whole text of a file by its normalised path, as the compiler reads it (a
// carriage return before a line feed dropped); empty when it cannot be read.
std::string ReadFileText(const std::string& strPath);

// Text of an unsaved document by its normalised path, or null to read the file.
using TextLookup = std::function<const std::string*(const std::string& strNormalisedPath)>;

struct SchemaAnalysis
{
    std::vector<std::string> vecFiles; // normalised paths; [0] is the checked file
    std::vector<Diagnostic> vecDiagnostics;
    std::vector<TableInfo> vecTables;
    std::vector<ColumnInfo> vecColumns;
    std::vector<NamedLine> vecKeys;
    std::vector<BodyInfo> vecBodies;
    std::vector<IncludeInfo> vecIncludes;
    bool bHasError = false;
    // Messages show paths as the compiler does when run in this folder (with its
    // trailing separator); empty when they show them as the reader got them.
    std::string strShownFolder;

    // The path of a file as messages show it.
    std::string ShownPath(int iFile) const;

    int FileIndex(const std::string& strNormalisedPath) const; // -1 when not read
    // The table of iFile whose lines hold nLine; null when none.
    const TableInfo* TableAt(int iFile, int nLine) const;
    const TableInfo* FindTable(const std::string& strName) const;
    Range<ColumnInfo> ColumnsOf(const TableInfo& table) const;
    Range<NamedLine> KeysOf(const TableInfo& table) const;
    // A column of the table by its field or its column name, ASCII case ignored.
    const ColumnInfo* FindField(const TableInfo& table, const std::string& strName) const;
    const ColumnInfo* FindColumn(const TableInfo& table, const std::string& strName) const;
};

// Checks the schema at strPath (normalised) as the compiler would read it when
// run in the schema's folder: messages name the files as it would there. Past
// the first error, where the reader can go on at a later table, body or
// inclusion of the checked file, the outline takes in what it declares too.
SchemaAnalysis AnalyseSchema(const std::string& strPath, const TextLookup& lookup);
// The same into an earlier result, whose lists keep their storage: checking again
// after every edit then touches no fresh memory for them.
void AnalyseSchemaInto(const std::string& strPath, const TextLookup& lookup,
                       SchemaAnalysis& result);

// The same for a path given as the compiler gets it on its command line: the
// messages name the files exactly as the compiler's would, in its order.
SchemaAnalysis AnalyseSchemaAsGiven(const std::string& strCompilerPath, const TextLookup& lookup);

// The diagnostics as the compiler would print them, in the order it reads the
// lines; the copies shown on INCLUDE_SCHEMA lines are left out.
std::vector<const Diagnostic*> InReadingOrder(const SchemaAnalysis& analysis);

} // namespace lsp
