// Writing a snapshot as canonical text: one object a line, in a fixed order,
// with every name escaped the same way.
#include "model/internal.h"
#include "sql/words.h"
#include "tablewright_runtime/snapshot.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>

namespace VEDOV
{

namespace
{

// The length of the well-formed UTF-8 sequence at the start of pch (of cch
// bytes), or 0: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t CchUtf8Sequence(const unsigned char* pch, std::size_t cch)
{
    const unsigned char ch = pch[0];
    std::size_t cchSequence = 0;
    unsigned char chSecondMin = 0x80;
    unsigned char chSecondMax = 0xBF;
    // Only C2–DF, E0–EF and F0–F4 start a sequence. C0, C1, F5–FF and continuation bytes 80–BF
    // give length 0.
    if (ch >= 0xC2 && ch <= 0xDF)
    {
        cchSequence = 2;
    }
    else if (ch >= 0xE0 && ch <= 0xEF)
    {
        cchSequence = 3;
        // After E0 the second byte must be at least A0, which rules out overlong forms. After ED
        // it must be at most 9F, which rules out surrogates.
        chSecondMin = ch == 0xE0 ? 0xA0 : 0x80;
        chSecondMax = ch == 0xED ? 0x9F : 0xBF;
    }
    else if (ch >= 0xF0 && ch <= 0xF4)
    {
        cchSequence = 4;
        // After F0 the second byte must be at least 90, which rules out overlong forms. After F4
        // it must be at most 8F, which caps the value at U+10FFFF.
        chSecondMin = ch == 0xF0 ? 0x90 : 0x80;
        chSecondMax = ch == 0xF4 ? 0x8F : 0xBF;
    }
    // The length check comes before pch[1] is read, so a sequence cut off at the end of the string
    // gives 0 without reading past it. For example, E2 82 AC passes all checks and gives 3.
    if (cchSequence == 0 || cch < cchSequence || pch[1] < chSecondMin || pch[1] > chSecondMax)
    {
        return 0;
    }
    for (std::size_t i = 2; i < cchSequence; ++i)
    {
        // Each byte after the second must be a continuation byte, 80–BF.
        if (pch[i] < 0x80 || pch[i] > 0xBF)
        {
            return 0;
        }
    }
    return cchSequence;
}

// Writes the canonical text's lines: one JSON object a line, keys in the order
// written, no blanks; a string keeps its UTF-8 and escapes quotes, backslashes
// and control characters. Text that is not UTF-8 cannot be carried by JSON: the
// line that holds it is refused, naming its kind and name.
class LineWriter
{
public:
    // With consume, the text is handed over in pieces: whenever it holds a
    // piece's worth after a line, it goes to consume and is emptied.
    explicit LineWriter(std::string& strText,
                        const std::function<void(std::string_view)>* pConsume = nullptr)
        : m_strText(strText), m_pConsume(pConsume)
    {
    }

    LineWriter& Begin()
    {
        // Every line after the first is preceded by ",\n", so "[\n" + lines + "\n]\n" forms a JSON
        // array. The kind resets to "header" so that the header line, which has no "kind" key, is
        // named that way in a refusal.
        m_strText += m_bFirstLine ? "{" : ",\n{";
        m_bFirstLine = false;
        m_bFirstKey = true;
        m_strKind = "header";
        m_strName.clear();
        m_bNotUtf8 = false;
        return *this;
    }

    LineWriter& String(const char* pchKey, const std::string& str)
    {
        Key(pchKey);
        Quote(str);
        // The "kind" and "name" values are remembered only for End's message. A line without a
        // "name" key leaves the name empty.
        if (std::strcmp(pchKey, "kind") == 0)
        {
            m_strKind = str;
        }
        else if (std::strcmp(pchKey, "name") == 0)
        {
            m_strName = str;
        }
        return *this;
    }

    LineWriter& Bool(const char* pchKey, bool b)
    {
        Key(pchKey);
        m_strText += b ? "true" : "false";
        return *this;
    }

    LineWriter& Int(const char* pchKey, int n)
    {
        Key(pchKey);
        m_strText += std::to_string(n);
        return *this;
    }

    LineWriter& Strings(const char* pchKey, const std::vector<std::string>& vecStrings)
    {
        Key(pchKey);
        m_strText += '[';
        for (std::size_t i = 0; i < vecStrings.size(); ++i)
        {
            m_strText += i == 0 ? "" : ",";
            Quote(vecStrings[i]);
        }
        m_strText += ']';
        return *this;
    }

    LineWriter& StringMap(const char* pchKey,
                          const std::vector<std::pair<std::string, std::string>>& vecPairs)
    {
        Key(pchKey);
        m_strText += '{';
        for (std::size_t i = 0; i < vecPairs.size(); ++i)
        {
            m_strText += i == 0 ? "" : ",";
            Quote(vecPairs[i].first);
            m_strText += ':';
            Quote(vecPairs[i].second);
        }
        m_strText += '}';
        return *this;
    }

    void End()
    {
        m_strText += '}';
        // The refusal is checked before the handover below.
        if (m_bNotUtf8)
        {
            Fail("snapshot: the %s \"%s\" holds text that is not UTF-8, which a snapshot "
                 "cannot carry",
                 m_strKind.c_str(), m_strName.c_str());
        }
        // The size test runs only at line ends. A piece can therefore run past k_cchPiece by up to
        // one line, and it always ends on a whole line.
        if (m_pConsume && m_strText.size() >= k_cchPiece)
        {
            (*m_pConsume)(m_strText);
            m_strText.clear();
        }
    }

private:
    void Key(const char* pchKey)
    {
        // Keys are appended unescaped, so they must be literals that need no escaping.
        m_strText += m_bFirstKey ? "\"" : ",\"";
        m_bFirstKey = false;
        m_strText += pchKey;
        m_strText += "\":";
    }

    void Quote(const std::string& str)
    {
        static const char k_rgchHex[] = "0123456789abcdef";
        m_strText += '"';
        const auto* pch = reinterpret_cast<const unsigned char*>(str.data());
        const std::size_t cch = str.size();
        for (std::size_t i = 0; i < cch;)
        {
            const unsigned char ch = pch[i];
            if (ch >= 0x80)
            {
                // A byte that does not start a valid sequence is still copied as is, one byte at a
                // time, and the flag makes End refuse the line.
                const std::size_t cchSequence = CchUtf8Sequence(pch + i, cch - i);
                m_bNotUtf8 = m_bNotUtf8 || cchSequence == 0;
                const std::size_t cchTaken = cchSequence == 0 ? 1 : cchSequence;
                m_strText.append(str, i, cchTaken);
                i += cchTaken;
                continue;
            }
            switch (ch)
            {
            case '"':
                m_strText += "\\\"";
                break;
            case '\\':
                m_strText += "\\\\";
                break;
            case '\b':
                m_strText += "\\b";
                break;
            case '\f':
                m_strText += "\\f";
                break;
            case '\n':
                m_strText += "\\n";
                break;
            case '\r':
                m_strText += "\\r";
                break;
            case '\t':
                m_strText += "\\t";
                break;
            default:
                if (ch < 0x20)
                {
                    m_strText += "\\u00";
                    m_strText += k_rgchHex[ch >> 4];
                    m_strText += k_rgchHex[ch & 0xF];
                }
                else
                {
                    m_strText += static_cast<char>(ch);
                }
                break;
            }
            ++i;
        }
        m_strText += '"';
    }

    static const std::size_t k_cchPiece = 65536;

    // This is the caller's string, appended to in place, so the writer must not outlive it.
    std::string& m_strText;
    const std::function<void(std::string_view)>* m_pConsume;
    // This flag is never reset, so only the first line of a run goes without the ",\n" separator.
    bool m_bFirstLine = true;
    bool m_bFirstKey = true;
    std::string m_strKind;
    std::string m_strName;
    bool m_bNotUtf8 = false;
};

void WriteIndex(LineWriter& writer, const char* pchKind, const std::string& strTable,
                const SnapshotIndex& index, bool bPrimaryKey)
{
    writer.Begin().String("kind", pchKind).String("table", strTable).String("name", index.strName);
    // Primary key lines leave out "unique" and "included", and every index line writes its keys in
    // this fixed order.
    if (!bPrimaryKey)
    {
        writer.Bool("unique", index.bUnique);
    }
    writer.Bool("clustered", index.bClustered)
        .Int("fillFactor", index.nFillFactor)
        .String("compression", index.strCompression)
        .Strings("columns", index.vecKeyColumns);
    if (!bPrimaryKey)
    {
        writer.Strings("included", index.vecIncludedColumns);
    }
    writer.End();
}

void WriteColumn(LineWriter& writer, const std::string& strTable, const SnapshotColumn& column)
{
    writer.Begin()
        .String("kind", "column")
        .String("table", strTable)
        .String("name", column.strName)
        .String("type", column.strSqlType)
        .Bool("null", column.bNullable)
        .Bool("identity", column.bIdentity)
        .String("member", column.strMemberType);
    // Stats and declared are left out when empty or 0, so a missing key stands for that default.
    if (!column.strStats.empty())
    {
        writer.String("stats", column.strStats);
    }
    if (column.cchDeclared != 0)
    {
        writer.Int("declared", column.cchDeclared);
    }
    writer.End();
}

void WriteForeignKey(LineWriter& writer, const std::string& strTable, const SnapshotForeignKey& fk)
{
    writer.Begin()
        .String("kind", "foreignKey")
        .String("table", strTable)
        .String("name", fk.strName)
        .String("column", fk.strColumn)
        .String("references", fk.strReferencedTable)
        .String("referencedColumn", fk.strReferencedColumn)
        .String("onDelete", fk.strOnDelete)
        .String("onUpdate", fk.strOnUpdate)
        .End();
}

void WriteTable(LineWriter& writer, const SnapshotTable& table)
{
    const std::string& strTable = table.strName;
    // The table line carries its options in vector order. Its columns, primary key, indexes,
    // foreign keys, properties and full-text index follow in the same order RegisterTable adds
    // them.
    writer.Begin()
        .String("kind", "table")
        .String("catalog", CatalogDatabaseName(table.eCatalog))
        .String("name", strTable)
        .StringMap("options", table.vecOptions)
        .End();
    for (const SnapshotColumn& column : table.vecColumns)
    {
        WriteColumn(writer, strTable, column);
    }
    if (table.primaryKey)
    {
        WriteIndex(writer, "primaryKey", strTable, *table.primaryKey, true);
    }
    for (const SnapshotIndex& index : table.vecIndexes)
    {
        WriteIndex(writer, "index", strTable, index, false);
    }
    for (const SnapshotForeignKey& fk : table.vecForeignKeys)
    {
        WriteForeignKey(writer, strTable, fk);
    }
    for (const SnapshotProperty& property : table.vecProperties)
    {
        writer.Begin()
            .String("kind", "property")
            .String("table", strTable)
            .String("name", property.strName)
            .End();
    }
    if (table.fullTextIndex)
    {
        // This line has no "name" key, so a refusal here names an empty name.
        writer.Begin()
            .String("kind", "fullTextIndex")
            .String("table", strTable)
            .String("fullTextCatalog", table.fullTextIndex->strCatalog)
            .Strings("columns", table.fullTextIndex->vecColumns)
            .End();
    }
}

void WriteSnapshotLines(LineWriter& writer, const SchemaSnapshot& snapshot)
{
    // The header line has no "kind" key, and it is always written, so even an empty snapshot
    // renders one line.
    writer.Begin().Int("snapshot", snapshot.nFormat).Bool("ftsEnabled", snapshot.bFTSEnabled).End();
    for (const SnapshotForeignObject& ignored : snapshot.vecIgnoredTables)
    {
        writer.Begin()
            .String("kind", "ignoredTable")
            .String("catalog", CatalogDatabaseName(ignored.eCatalog))
            .String("name", ignored.strName)
            .End();
    }
    for (const SnapshotFullTextCatalog& catalog : snapshot.vecFullTextCatalogs)
    {
        writer.Begin()
            .String("kind", "fullTextCatalog")
            .String("catalog", CatalogDatabaseName(catalog.eCatalog))
            .String("name", catalog.strName)
            .Bool("default", catalog.bDefault)
            .End();
    }
    for (const SnapshotTable& table : snapshot.vecTables)
    {
        WriteTable(writer, table);
    }
    for (const SnapshotCode& code : snapshot.vecCode)
    {
        writer.Begin()
            .String("kind", k_rgpchCodeKinds[code.eKind])
            .String("catalog", CatalogDatabaseName(code.eCatalog))
            .String("name", code.strName);
        // Only triggers carry a table and an event.
        if (code.eKind == k_ESqlObjectTrigger)
        {
            writer.String("table", code.strTable).String("event", code.strEvent);
        }
        writer.String("text", code.strText).End();
    }
    for (const SnapshotForeignObject& object : snapshot.vecUnowned)
    {
        writer.Begin()
            .String("kind", "unowned")
            .String("catalog", CatalogDatabaseName(object.eCatalog));
        // The table key is written only when the object belongs to a table.
        if (!object.strTable.empty())
        {
            writer.String("table", object.strTable);
        }
        writer.String("object", object.strKind).String("name", object.strName).End();
    }
}

} // namespace

std::string RenderSnapshot(const SchemaSnapshot& snapshot)
{
    std::string strText = "[\n";
    LineWriter writer(strText);
    WriteSnapshotLines(writer, snapshot);
    // The result is "[\n", the lines joined by ",\n", then "\n]\n".
    return strText + "\n]\n";
}

void RenderSnapshotInPieces(const SchemaSnapshot& snapshot,
                            const std::function<void(std::string_view)>& consume)
{
    std::string strText = "[\n";
    // Each piece is handed over as soon as it reaches the piece size. Concatenating all pieces
    // gives the same text RenderSnapshot returns.
    LineWriter writer(strText, &consume);
    WriteSnapshotLines(writer, snapshot);
    strText += "\n]\n";
    // The last call always happens, even when all that remains is the closing "\n]\n".
    consume(strText);
}

std::string RenderSnapshot(const CSchemaFull& schemaFull)
{
    // An unfinished schema set fails inside TakeSnapshot before anything is written.
    return RenderSnapshot(TakeSnapshot(schemaFull));
}

} // namespace VEDOV
