/*
 * Checks table and column names against SQL reserved words and Hungarian-looking prefixes, and
 * tests schema catalog names for exact membership. Reserved-word lookups go through a
 * function-local ReservedWordSet built on first use, which filters by length and by first and last
 * letter before probing an open-addressing hash table. Hungarian checks first reject names whose
 * first character starts no prefix, then try each prefix with BeginsWith. CheckColumnName and
 * CheckTableName report through ReportAt: a reserved word is an error and returns false, while a
 * Hungarian name only warns and still returns true.
 */
#include "tables/naming_rules.h"

#include "driver/compile_context.h"

#include <algorithm>
#include <iterator>
#include <string_view>

const char* const k_rgpszReservedWords[] = {
    "ADD",
    "ALL",
    "ALTER",
    "AND",
    "ANY",
    "AS",
    "ASC",
    "AUTHORIZATION",
    "BACKUP",
    "BEGIN",
    "BETWEEN",
    "BREAK",
    "BROWSE",
    "BULK",
    "BY",
    "CASCADE",
    "CASE",
    "CHECK",
    "CHECKPOINT",
    "CLOSE",
    "CLUSTERED",
    "COALESCE",
    "COLLATE",
    "COLUMN",
    "COMMIT",
    "COMPUTE",
    "CONSTRAINT",
    "CONTAINS",
    "CONTAINSTABLE",
    "CONTINUE",
    "CONVERT",
    "CREATE",
    "CROSS",
    "CURRENT",
    "CURRENT_DATE",
    "CURRENT_TIME",
    "CURRENT_TIMESTAMP",
    "CURRENT_USER",
    "CURSOR",
    "DATABASE",
    "DBCC",
    "DEALLOCATE",
    "DECLARE",
    "DEFAULT",
    "DELETE",
    "DENY",
    "DESC",
    "DISK",
    "DISTINCT",
    "DISTRIBUTED",
    "DOUBLE",
    "DROP",
    "DUMP",
    "ELSE",
    "END",
    "ERRLVL",
    "ESCAPE",
    "EXCEPT",
    "EXEC",
    "EXECUTE",
    "EXISTS",
    "EXIT",
    "EXTERNAL",
    "FETCH",
    "FILE",
    "FILLFACTOR",
    "FOR",
    "FOREIGN",
    "FREETEXT",
    "FREETEXTTABLE",
    "FROM",
    "FULL",
    "FUNCTION",
    "GOTO",
    "GRANT",
    "GROUP",
    "HAVING",
    "HOLDLOCK",
    "IDENTITY",
    "IDENTITY_INSERT",
    "IDENTITYCOL",
    "IF",
    "IN",
    "INDEX",
    "INNER",
    "INSERT",
    "INTERSECT",
    "INTO",
    "IS",
    "JOIN",
    "KEY",
    "KILL",
    "LEFT",
    "LIKE",
    "LINENO",
    "LOAD",
    "MERGE",
    "NATIONAL",
    "NOCHECK",
    "NONCLUSTERED",
    "NOT",
    "NULL",
    "NULLIF",
    "OF",
    "OFF",
    "OFFSETS",
    "ON",
    "OPEN",
    "OPENDATASOURCE",
    "OPENQUERY",
    "OPENROWSET",
    "OPENXML",
    "OPTION",
    "OR",
    "ORDER",
    "OUTER",
    "OVER",
    "PERCENT",
    "PIVOT",
    "PLAN",
    "PRECISION",
    "PRIMARY",
    "PRINT",
    "PROC",
    "PROCEDURE",
    "PUBLIC",
    "RAISERROR",
    "READ",
    "READTEXT",
    "RECONFIGURE",
    "REFERENCES",
    "REPLICATION",
    "RESTORE",
    "RESTRICT",
    "RETURN",
    "REVERT",
    "REVOKE",
    "RIGHT",
    "ROLLBACK",
    "ROWCOUNT",
    "ROWGUIDCOL",
    "RULE",
    "SAVE",
    "SCHEMA",
    "SECURITYAUDIT",
    "SELECT",
    "SESSION_USER",
    "SET",
    "SETUSER",
    "SHUTDOWN",
    "SOME",
    "STATISTICS",
    "SYSTEM_USER",
    "TABLE",
    "TABLESAMPLE",
    "TEXT",
    "TEXTSIZE",
    "THEN",
    "TO",
    "TOP",
    "TRAN",
    "TRANSACTION",
    "TRIGGER",
    "TRUNCATE",
    "TSEQUAL",
    "UNION",
    "UNIQUE",
    "UNPIVOT",
    "UPDATE",
    "UPDATETEXT",
    "USE",
    "USER",
    "VALUES",
    "VARYING",
    "VIEW",
    "WAITFOR",
    "WHEN",
    "WHERE",
    "WHILE",
    "WITH",
    "WRITETEXT",
};
// Counted from the array itself, so adding or removing a word keeps the count right; the test pins
// it at 181.
const size_t k_cReservedWords = std::size(k_rgpszReservedWords);

namespace
{

// One way a name can begin to look Hungarian. With bThenUpper the prefix must be
// followed by an upper-case ASCII letter.
struct HungarianPrefix
{
    const char* pszPrefix;
    bool bIgnoreCase;
    bool bThenUpper;
};

// Only "sz", "rgch" and "rgb" ignore case. The single letters and "ch" need an upper-case letter
// next, so ordinary words like "bold" pass, while "un" is case-sensitive with no such rule, so
// "until" matches.
const HungarianPrefix k_rgHungarianPrefixes[] = {
    {"sz", true, false},  {"rgch", true, false}, {"rgb", true, false},
    {"un", false, false}, {"n", false, true},    {"c", false, true},
    {"i", false, true},   {"b", false, true},    {"ch", false, true},
};

const char* const k_rgpszSchemaCatalogs[] = {
    "k_ESchemaCatalogMain", "k_ESchemaCatalogFTS",         "k_ESchemaCatalogKTR",
    "k_ESchemaCatalogQV",   "k_ESchemaCatalogWMB",         "k_ESchemaCatalogCollect",
    "k_ESchemaCatalogDLX",  "k_ESchemaCatalogPaymentData",
};

bool BeginsWith(const std::string& strName, const HungarianPrefix& prefix)
{
    // When the loop ends, i equals the prefix length, so the final check looks at the character
    // right after the prefix.
    size_t i = 0;
    for (; prefix.pszPrefix[i]; ++i)
    {
        // A name shorter than the prefix cannot match.
        if (i == strName.size())
            return false;
        const char chName = prefix.bIgnoreCase ? FoldAsciiCase(strName[i]) : strName[i];
        if (chName != prefix.pszPrefix[i])
            return false;
    }
    // For example, "chName" fails with prefix "c" because 'h' is not upper case, then matches "ch"
    // because 'N' is.
    return !prefix.bThenUpper || (strName.size() > i && IsAsciiUpper(strName[i]));
}

// The characters a Hungarian prefix can begin with, in either case where the
// prefix ignores it: most names begin with none of them and are passed at once.
class FirstLetters
{
public:
    FirstLetters()
    {
        for (const HungarianPrefix& prefix : k_rgHungarianPrefixes)
        {
            // Case-sensitive prefixes mark only their own first letter, so "Until" and "Nothing"
            // are rejected at once.
            const char ch = prefix.pszPrefix[0];
            m_rgbFirst[static_cast<unsigned char>(ch)] = true;
            if (prefix.bIgnoreCase)
                m_rgbFirst[static_cast<unsigned char>(RaiseAsciiCase(ch))] = true;
        }
    }
    bool Contains(char ch) const { return m_rgbFirst[static_cast<unsigned char>(ch)]; }

private:
    bool m_rgbFirst[256] = {};
};

// The reserved words by their text, built once: every column and table name is
// looked up. An open-addressing table of the words; the words are upper case, so
// a name is hashed and compared with its letters folded to upper case.
class ReservedWordSet
{
public:
    // Records the longest word for the length check and marks first and last letters per length.
    // Each slot stores a pointer into k_rgpszReservedWords, and a colliding word moves to the next
    // free slot, wrapping through the mask.
    ReservedWordSet()
    {
        for (size_t iWord = 0; iWord < k_cReservedWords; ++iWord)
        {
            const std::string_view strWord = k_rgpszReservedWords[iWord];
            m_cchLongest = std::max(m_cchLongest, strWord.size());
            m_rgbFirstLast[strWord.size()][Index(strWord.front())] |= k_bFirst;
            m_rgbFirstLast[strWord.size()][Index(strWord.back())] |= k_bLast;
            // For example, "AS" hashes as 2*31+65 = 127, then 127*31+83 = 4020, and 4020 & 2047 =
            // 1972.
            size_t iSlot = Hash(strWord) & k_iMask;
            while (m_rgpszSlots[iSlot])
                iSlot = (iSlot + 1) & k_iMask;
            m_rgpszSlots[iSlot] = k_rgpszReservedWords[iWord];
        }
    }

    bool Contains(const std::string& strName) const
    {
        char rgchFolded[64];
        // The empty check guards front() and back(). The length bound keeps the m_rgbFirstLast row
        // index in range and the folded copy inside rgchFolded.
        if (strName.size() > m_cchLongest || strName.size() > sizeof(rgchFolded) || strName.empty())
            return false;
        // Most names are passed on their length and first and last letters.
        const unsigned char* const rgbFirstLast = m_rgbFirstLast[strName.size()];
        // The name's end letters are raised to upper case to match the upper-case words; for
        // example, "Zone" stops here because no word begins with Z.
        if (!(rgbFirstLast[Index(RaiseAsciiCase(strName.front()))] & k_bFirst) ||
            !(rgbFirstLast[Index(RaiseAsciiCase(strName.back()))] & k_bLast))
            return false;
        for (size_t i = 0; i < strName.size(); ++i)
            rgchFolded[i] = RaiseAsciiCase(strName[i]);
        const std::string_view strFolded(rgchFolded, strName.size());
        // The probe stops at the first empty slot; with 181 words in 2048 slots, an empty one is
        // always reached.
        for (size_t iSlot = Hash(strFolded) & k_iMask; m_rgpszSlots[iSlot];
             iSlot = (iSlot + 1) & k_iMask)
        {
            if (strFolded == m_rgpszSlots[iSlot])
                return true;
        }
        return false;
    }

private:
    // Many more slots than words, so a probe rarely meets another word.
    static constexpr size_t k_cSlots = 2048;
    // k_cSlots is a power of two, so masking with k_iMask wraps any hash or probe index into
    // range.
    static constexpr size_t k_iMask = k_cSlots - 1;

    static size_t Hash(std::string_view strWord)
    {
        // Construction and lookup both hash upper-case text, so a word and any case variant of it
        // reach the same starting slot.
        size_t nHash = strWord.size();
        for (const char ch : strWord)
            nHash = nHash * 31 + static_cast<unsigned char>(ch);
        return nHash;
    }

    static size_t Index(char ch) { return static_cast<unsigned char>(ch); }

    // The words' lengths, more than any of them has.
    static constexpr size_t k_cLengths = 64;
    static constexpr unsigned char k_bFirst = 1;
    static constexpr unsigned char k_bLast = 2;

    const char* m_rgpszSlots[k_cSlots] = {};
    // By length and character: whether a word of that length begins (k_bFirst)
    // or ends (k_bLast) with it.
    unsigned char m_rgbFirstLast[k_cLengths][256] = {};
    size_t m_cchLongest = 0;
};

} // namespace

bool IsReservedWord(const std::string& strName)
{
    // Built on the first call and reused afterwards; the language guarantees a local static is
    // initialized once, even with concurrent first calls.
    static const ReservedWordSet s_reserved;
    return s_reserved.Contains(strName);
}

bool IsHungarianName(const std::string& strName)
{
    static const FirstLetters s_firstLetters;
    // Empty names are rejected before strName[0] is read.
    if (strName.empty() || !s_firstLetters.Contains(strName[0]))
        return false;
    return std::any_of(std::begin(k_rgHungarianPrefixes), std::end(k_rgHungarianPrefixes),
                       [&](const HungarianPrefix& prefix) { return BeginsWith(strName, prefix); });
}

bool IsSchemaCatalog(const std::string& strCatalog)
{
    // Each comparison is a std::string against a C string, so the match is exact and
    // case-sensitive.
    return std::find(std::begin(k_rgpszSchemaCatalogs), std::end(k_rgpszSchemaCatalogs),
                     strCatalog) != std::end(k_rgpszSchemaCatalogs);
}

bool CompileContext::CheckColumnName(const std::string& strName)
{
    // A reserved word stops the check with an error before the Hungarian test runs.
    if (IsReservedWord(strName))
    {
        // clang-format off
        ReportAt("error TW0017: column name \"%s\" on table \"%s\" is a reserved word, please choose a different name\n",
                 strName.c_str(), m_rgchTableName.c_str());
        // clang-format on
        return false;
    }
    // A Hungarian-looking name only warns; the function still returns true.
    if (IsHungarianName(strName))
    {
        // clang-format off
        ReportAt("warning TW0018: column name \"%s\" on table \"%s\" appears Hungarian, please consider changing it\n",
                 strName.c_str(), m_rgchTableName.c_str());
        // clang-format on
    }
    return true;
}

bool CompileContext::CheckTableName()
{
    // Same order as for columns: a reserved word is an error that returns false, and a Hungarian
    // name is only a warning.
    if (IsReservedWord(m_rgchTableName))
    {
        // clang-format off
        ReportAt("error TW0025: table name \"%s\" is a reserved word, please choose a different name\n",
                 m_rgchTableName.c_str());
        // clang-format on
        return false;
    }
    if (IsHungarianName(m_rgchTableName))
    {
        // clang-format off
        ReportAt("warning TW0026: table name \"%s\" appears Hungarian, please consider changing it\n",
                 m_rgchTableName.c_str());
        // clang-format on
    }
    return true;
}
