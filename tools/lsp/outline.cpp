/*
 * Builds the document-symbol reply for the checked file as JSON text in one pass over a
 * SchemaAnalysis. OutlineJson lists the tables, then the bodies, then the inclusions whose file
 * index is 0, and drives OutlineWriter, which appends each symbol to the last of a list of string
 * pieces and starts a new piece once a closed symbol takes one past its limit. Lines become editor
 * positions through the text and LineIndex the writer holds by reference, so both must outlive it.
 */
#include "outline.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace lsp
{
namespace
{

// Protocol kinds.
constexpr int k_nSymbolFile = 1;
constexpr int k_nSymbolClass = 5;
constexpr int k_nSymbolField = 8;
constexpr int k_nSymbolFunction = 12;
constexpr int k_nSymbolKey = 20;
constexpr int k_nSymbolStruct = 23;

// Bytes of the well-formed UTF-8 sequence at the start of text; 0 when it is none.
size_t Utf8SequenceAt(std::string_view text)
{
    // Callers must pass non-empty text. The lead byte fixes the length (C2–DF two bytes, E0–EF
    // three, F0–F4 four); ASCII, continuation bytes, C0, C1 and F5–FF give 0.
    const unsigned char chLead = static_cast<unsigned char>(text[0]);
    size_t cch = 0;
    unsigned char chLow = 0x80, chHigh = 0xBF; // the second byte's range
    if (chLead >= 0xC2 && chLead <= 0xDF)
        cch = 2;
    else if (chLead >= 0xE0 && chLead <= 0xEF)
    {
        cch = 3;
        // Only the second byte's range narrows, shutting out overlong forms, surrogates and values
        // past U+10FFFF: after E0 it is A0–BF, after ED 80–9F, after F0 90–BF, after F4 80–8F.
        chLow = chLead == 0xE0 ? 0xA0 : 0x80;
        chHigh = chLead == 0xED ? 0x9F : 0xBF;
    }
    else if (chLead >= 0xF0 && chLead <= 0xF4)
    {
        cch = 4;
        chLow = chLead == 0xF0 ? 0x90 : 0x80;
        chHigh = chLead == 0xF4 ? 0x8F : 0xBF;
    }
    // A sequence cut short by the end of the text, such as E2 82 alone, counts as malformed.
    if (cch == 0 || text.size() < cch)
        return 0;
    for (size_t i = 1; i < cch; ++i)
    {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch < (i == 1 ? chLow : 0x80) || ch > (i == 1 ? chHigh : 0xBF))
            return 0;
    }
    return cch;
}

class OutlineWriter
{
public:
    OutlineWriter(const std::string& strText, const LineIndex& lines, bool bUtf8)
        : m_strText(strText), m_lines(lines), m_bUtf8(bUtf8)
    {
        StartPiece();
        Out().push_back('[');
    }

    // Opens a symbol whose range runs from the start of nLine to the end of
    // nEndLine (compiler lines, from 1); its selection is its first line.
    void Open(std::string_view name, std::string_view detail, int nKind, int nLine, int nEndLine)
    {
        // After OpenChildren the flag is false, so the first child gets no comma; CloseChildren
        // sets it again for the parent's next sibling.
        if (m_bNeedComma)
            Out().push_back(',');
        Out() += "{\"name\":";
        AppendJsonString(Out(), name.empty() ? std::string_view("(unnamed)") : name);
        Out() += ",\"detail\":";
        AppendJsonString(Out(), detail);
        Out() += ",\"kind\":";
        AppendNumber(static_cast<size_t>(nKind));
        const TextPosition start = StartOf(nLine);
        const TextPosition firstEnd = EndOf(nLine);
        Out() += ",\"range\":";
        AppendRange(start, nEndLine > nLine ? EndOf(nEndLine) : firstEnd);
        Out() += ",\"selectionRange\":";
        AppendRange(start, firstEnd);
        m_bNeedComma = true;
    }
    void Close()
    {
        Out().push_back('}');
        // Pieces are cut only after a closing brace, so a piece may begin with a comma; only their
        // concatenation in order is valid JSON.
        if (Out().size() >= k_cbPiece)
            StartPiece();
    }
    void Leaf(std::string_view name, std::string_view detail, int nKind, int nLine)
    {
        Open(name, detail, nKind, nLine, nLine);
        Close();
    }
    void OpenChildren()
    {
        Out() += ",\"children\":[";
        m_bNeedComma = false;
    }
    void CloseChildren()
    {
        Out().push_back(']');
        m_bNeedComma = true;
    }
    std::vector<std::string> Finish()
    {
        Out().push_back(']');
        return std::move(m_vecPieces);
    }

private:
    static constexpr size_t k_cbPiece = 1024 * 1024;

    // The 4096 extra bytes leave room for the symbol that carries a piece past k_cbPiece before
    // Close starts the next one.
    void StartPiece() { m_vecPieces.emplace_back().reserve(k_cbPiece + 4096); }
    std::string& Out() { return m_vecPieces.back(); }

    // Where compiler line nLine (from 1) starts and ends in the editor's lines.
    TextPosition StartOf(int nLine) const
    {
        return PositionOf(m_strText, m_lines,
                          m_lines.CompilerLine(m_strText, LineIndex0(nLine)).first, m_bUtf8);
    }
    TextPosition EndOf(int nLine) const
    {
        return PositionOf(m_strText, m_lines,
                          m_lines.CompilerLine(m_strText, LineIndex0(nLine)).second, m_bUtf8);
    }
    void AppendRange(TextPosition start, TextPosition end)
    {
        Out() += "{\"start\":";
        AppendPosition(start);
        Out() += ",\"end\":";
        AppendPosition(end);
        Out().push_back('}');
    }
    void AppendPosition(TextPosition position)
    {
        Out() += "{\"line\":";
        AppendNumber(position.nLine);
        Out() += ",\"character\":";
        AppendNumber(position.nCharacter);
        Out().push_back('}');
    }
    void AppendNumber(size_t n)
    {
        char rgch[24];
        const auto result = std::to_chars(rgch, rgch + sizeof(rgch), n);
        Out().append(rgch, result.ptr);
    }
    static size_t LineIndex0(int nLine) { return static_cast<size_t>(std::max(nLine, 1) - 1); }

    const std::string& m_strText;
    const LineIndex& m_lines;
    bool m_bUtf8;
    std::vector<std::string> m_vecPieces;
    bool m_bNeedComma = false;
};

void WriteTable(OutlineWriter& writer, const SchemaAnalysis& analysis, const TableInfo& table)
{
    // Statistics tables take the struct kind, others the class kind. A column's detail is its
    // directive and type, e.g. "INT_FIELD uint32".
    const bool bStats = std::strcmp(table.pszDirective, "START_TABLE_STATS") == 0;
    writer.Open(table.strName, table.pszDirective, bStats ? k_nSymbolStruct : k_nSymbolClass,
                table.nLine, table.nEndLine);
    writer.OpenChildren();
    std::string strDetail;
    for (const ColumnInfo& column : analysis.ColumnsOf(table))
    {
        strDetail.assign(column.pszDirective).append(" ").append(column.strType);
        writer.Leaf(column.strField, strDetail, k_nSymbolField, column.nLine);
    }
    for (const NamedLine& key : analysis.KeysOf(table))
        writer.Leaf(key.strName, key.pszDirective, k_nSymbolKey, key.nLine);
    writer.CloseChildren();
    writer.Close();
}

} // namespace

void AppendJsonString(std::string& strOut, std::string_view text)
{
    static const char k_szHex[] = "0123456789abcdef";
    strOut.push_back('"');
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x80)
        {
            const size_t cch = Utf8SequenceAt(text.substr(i));
            // A malformed byte is replaced and skipped alone, so C3 41 gives the replacement and
            // then 'A'.
            if (cch == 0)
                strOut += "\xEF\xBF\xBD";
            else
                strOut.append(text.substr(i, cch));
            i += cch == 0 ? 1 : cch;
            continue;
        }
        if (ch == '"' || ch == '\\')
            strOut.push_back('\\');
        if (ch < 0x20)
            strOut.append("\\u00").append(1, k_szHex[ch >> 4]).append(1, k_szHex[ch & 15]);
        else
            strOut.push_back(static_cast<char>(ch));
        ++i;
    }
    strOut.push_back('"');
}

std::vector<std::string> OutlineJson(const SchemaAnalysis& analysis, const std::string& strText,
                                     const LineIndex& lines, bool bUtf8)
{
    OutlineWriter writer(strText, lines, bUtf8);
    // Symbols from included files are left out, and symbols are grouped by sort rather than by
    // line.
    for (const TableInfo& table : analysis.vecTables)
    {
        if (table.iFile == 0)
            WriteTable(writer, analysis, table);
    }
    for (const BodyInfo& body : analysis.vecBodies)
    {
        if (body.iFile == 0)
        {
            writer.Open(body.strName, body.pszDirective, k_nSymbolFunction, body.nLine,
                        body.nEndLine);
            writer.Close();
        }
    }
    for (const IncludeInfo& include : analysis.vecIncludes)
    {
        if (include.iFile == 0)
            writer.Leaf(analysis.ShownPath(include.iTarget), "INCLUDE_SCHEMA", k_nSymbolFile,
                        include.nLine);
    }
    return writer.Finish();
}

} // namespace lsp
