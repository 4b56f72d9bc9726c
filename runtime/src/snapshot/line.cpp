// Parsing a snapshot's line. The lines that this library writes are read by a
// direct scanner of their form; any other line, and every malformed one, goes to
// the JSON parser, whose events build the same values and whose faults give the
// messages that refuse the line.
#include "snapshot/line.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace VEDOV
{

namespace
{

using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects that a line may hold: a snapshot's
// lines nest two deep, and refusing deeper text before anything of it is kept
// bounds the memory and the stack that any input can take.
const int k_cNestingMax = 16;

// Builds a ParsedLine from the JSON parser's events, without a document tree.
// A problem is kept as a message of this library's own words.
class LineBuilder
{
public:
    explicit LineBuilder(ParsedLine& line) : m_line(line) {}

    const std::string& Problem() const { return m_strProblem; }

    bool null() { return Scalar(LineValue()); }

    bool boolean(bool b)
    {
        LineValue value;
        value.eKind = LineValue::k_EBool;
        value.b = b;
        return Scalar(std::move(value));
    }

    bool number_integer(std::int64_t n)
    {
        LineValue value;
        value.eKind = LineValue::k_EInteger;
        value.n = n;
        return Scalar(std::move(value));
    }

    bool number_unsigned(std::uint64_t n)
    {
        LineValue value;
        value.eKind = n <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max())
                          ? LineValue::k_EInteger
                          : LineValue::k_EOtherNumber;
        value.n = static_cast<long long>(n);
        return Scalar(std::move(value));
    }

    bool number_float(double, const std::string&)
    {
        LineValue value;
        value.eKind = LineValue::k_EOtherNumber;
        return Scalar(std::move(value));
    }

    bool string(std::string& str)
    {
        if (m_cDepth == 2 && m_pContainer)
        {
            if (m_pContainer->eKind == LineValue::k_EList)
            {
                m_pContainer->vecStrings.push_back(std::move(str));
            }
            else
            {
                m_pContainer->vecMembers.emplace_back(std::move(m_strMemberKey), std::move(str));
            }
            return true;
        }
        LineValue value;
        value.eKind = LineValue::k_EString;
        value.str = std::move(str);
        return Scalar(std::move(value));
    }

    bool binary(std::vector<std::uint8_t>&) { return Scalar(LineValue()); }

    bool start_object(std::size_t) { return Open(LineValue::k_EObject); }

    bool key(std::string& strKey)
    {
        if (m_cDepth == 1)
        {
            for (const auto& member : m_line.vecMembers)
            {
                if (member.first == strKey)
                {
                    return Refuse("the key \"" + Printable(strKey) + "\" appears twice");
                }
            }
            m_strKey = std::move(strKey);
        }
        else if (m_cDepth == 2)
        {
            m_strMemberKey = std::move(strKey);
        }
        return true;
    }

    bool end_object() { return Close(); }

    bool start_array(std::size_t) { return Open(LineValue::k_EList); }

    bool end_array() { return Close(); }

    bool parse_error(std::size_t iPosition, const std::string&, const Json::exception& error)
    {
        // 406: a number too large for any type.
        return Refuse(error.id == 406
                          ? "the number that ends at column " + std::to_string(iPosition) +
                                " is too large for any number type"
                          : "not a JSON object: the text stops being JSON at column " +
                                std::to_string(iPosition));
    }

private:
    bool Refuse(const std::string& strProblem)
    {
        if (m_strProblem.empty())
        {
            m_strProblem = strProblem;
        }
        return false;
    }

    // A value that is not an array or object: a member of the line, or an element
    // of a list or object one level down (which makes that one hold not only
    // strings), or deeper (kept by nothing).
    bool Scalar(LineValue value)
    {
        if (m_cDepth == 0)
        {
            return Refuse("each line must hold one object");
        }
        if (m_cDepth == 1)
        {
            m_line.vecMembers.emplace_back(std::move(m_strKey), std::move(value));
        }
        else if (m_cDepth == 2 && m_pContainer)
        {
            m_pContainer->bAllStrings = false;
        }
        return true;
    }

    bool Open(LineValue::EKind eKind)
    {
        if (m_cDepth == 0 && eKind != LineValue::k_EObject)
        {
            return Refuse("each line must hold one object");
        }
        if (m_cDepth >= k_cNestingMax)
        {
            return Refuse("arrays and objects are nested more than " +
                          std::to_string(k_cNestingMax) + " deep");
        }
        if (m_cDepth == 1)
        {
            LineValue value;
            value.eKind = eKind;
            m_line.vecMembers.emplace_back(std::move(m_strKey), std::move(value));
            m_pContainer = &m_line.vecMembers.back().second;
        }
        else if (m_cDepth == 2 && m_pContainer)
        {
            m_pContainer->bAllStrings = false;
        }
        ++m_cDepth;
        return true;
    }

    bool Close()
    {
        --m_cDepth;
        if (m_cDepth == 1)
        {
            m_pContainer = nullptr;
        }
        return true;
    }

    ParsedLine& m_line;
    int m_cDepth = 0;
    std::string m_strKey;       // the line's key whose value comes next
    std::string m_strMemberKey; // the key within an object one level down
    LineValue* m_pContainer = nullptr;
    std::string m_strProblem;
};

// Reads the lines that this library writes, and the same lines with blanks
// between their tokens: an object whose values are strings, true, false, whole
// numbers of up to 18 digits, lists of strings and objects of strings, its
// strings of ASCII text with the escapes of JSON. Scan gives up (false) on
// anything else, malformed or not, and leaves that line to the JSON parser; on a
// line it reads, it builds what the parser's events would.
class LineScanner
{
public:
    LineScanner(std::string_view line, ParsedLine& parsed)
        : m_pch(line.data()), m_pchEnd(line.data() + line.size()), m_parsed(parsed)
    {
    }

    bool Scan()
    {
        SkipBlanks();
        if (!BTake('{'))
        {
            return false;
        }
        SkipBlanks();
        if (!BTake('}'))
        {
            do
            {
                if (!BMember())
                {
                    return false;
                }
            } while (BTake(','));
            if (!BTake('}'))
            {
                return false;
            }
        }
        SkipBlanks();
        return m_pch == m_pchEnd;
    }

private:
    void SkipBlanks()
    {
        while (m_pch != m_pchEnd &&
               (*m_pch == ' ' || *m_pch == '\t' || *m_pch == '\r' || *m_pch == '\n'))
        {
            ++m_pch;
        }
    }

    // Takes ch, and the blanks after it, if the text goes on with it.
    bool BTake(char ch)
    {
        if (m_pch == m_pchEnd || *m_pch != ch)
        {
            return false;
        }
        ++m_pch;
        SkipBlanks();
        return true;
    }

    bool BMember()
    {
        std::string strKey;
        if (!BString(strKey) || !BTake(':'))
        {
            return false;
        }
        for (const auto& member : m_parsed.vecMembers)
        {
            if (member.first == strKey)
            {
                return false; // refused by the parser, in its words
            }
        }
        m_parsed.vecMembers.emplace_back(std::move(strKey), LineValue());
        return BValue(m_parsed.vecMembers.back().second);
    }

    bool BValue(LineValue& value)
    {
        if (m_pch == m_pchEnd)
        {
            return false;
        }
        switch (*m_pch)
        {
        case '"':
            value.eKind = LineValue::k_EString;
            return BString(value.str);
        case '[':
            value.eKind = LineValue::k_EList;
            return BList(value.vecStrings);
        case '{':
            value.eKind = LineValue::k_EObject;
            return BObject(value.vecMembers);
        case 't':
        case 'f':
            value.eKind = LineValue::k_EBool;
            value.b = *m_pch == 't';
            return BWord(value.b ? "true" : "false");
        default:
            value.eKind = LineValue::k_EInteger;
            return BInteger(value.n);
        }
    }

    bool BList(std::vector<std::string>& vecStrings)
    {
        ++m_pch;
        SkipBlanks();
        if (BTake(']'))
        {
            return true;
        }
        do
        {
            vecStrings.emplace_back();
            if (!BString(vecStrings.back()))
            {
                return false;
            }
        } while (BTake(','));
        return BTake(']');
    }

    bool BObject(std::vector<std::pair<std::string, std::string>>& vecMembers)
    {
        ++m_pch;
        SkipBlanks();
        if (BTake('}'))
        {
            return true;
        }
        do
        {
            vecMembers.emplace_back();
            if (!BString(vecMembers.back().first) || !BTake(':') ||
                !BString(vecMembers.back().second))
            {
                return false;
            }
        } while (BTake(','));
        return BTake('}');
    }

    bool BWord(const char* pchWord)
    {
        const std::size_t cch = std::strlen(pchWord);
        if (static_cast<std::size_t>(m_pchEnd - m_pch) < cch || std::memcmp(m_pch, pchWord, cch))
        {
            return false;
        }
        m_pch += cch;
        return BEndOfValue();
    }

    // A whole number without leading zeros; longer ones, fractions and exponents
    // are the parser's.
    bool BInteger(long long& n)
    {
        const bool bNegative = m_pch != m_pchEnd && *m_pch == '-';
        m_pch += bNegative ? 1 : 0;
        const char* pchDigits = m_pch;
        while (m_pch != m_pchEnd && *m_pch >= '0' && *m_pch <= '9')
        {
            ++m_pch;
        }
        // At most 18 digits, so the value cannot overflow while it is summed.
        const std::ptrdiff_t cDigits = m_pch - pchDigits;
        if (cDigits == 0 || cDigits > 18 || (*pchDigits == '0' && cDigits > 1))
        {
            return false;
        }
        long long nValue = 0;
        for (const char* pch = pchDigits; pch != m_pch; ++pch)
        {
            nValue = nValue * 10 + (*pch - '0');
        }
        n = bNegative ? -nValue : nValue;
        return BEndOfValue();
    }

    // After a word or a number: a blank or a delimiter, not more of the token.
    bool BEndOfValue()
    {
        if (m_pch != m_pchEnd && *m_pch != ',' && *m_pch != '}' && *m_pch != ']' && *m_pch != ' ' &&
            *m_pch != '\t' && *m_pch != '\r' && *m_pch != '\n')
        {
            return false;
        }
        SkipBlanks();
        return true;
    }

    bool BString(std::string& str)
    {
        if (m_pch == m_pchEnd || *m_pch != '"')
        {
            return false;
        }
        ++m_pch;
        const char* pchRun = m_pch;
        while (m_pch != m_pchEnd)
        {
            const auto ch = static_cast<unsigned char>(*m_pch);
            if (ch == '"')
            {
                str.append(pchRun, m_pch);
                ++m_pch;
                SkipBlanks();
                return true;
            }
            if (ch < 0x20 || ch >= 0x80)
            {
                return false; // a control character (refused) or UTF-8 (checked by the parser)
            }
            if (ch == '\\')
            {
                str.append(pchRun, m_pch);
                if (!BEscape(str))
                {
                    return false;
                }
                pchRun = m_pch;
                continue;
            }
            ++m_pch;
        }
        return false;
    }

    // An escape that stands for an ASCII character.
    bool BEscape(std::string& str)
    {
        static const char k_rgchEscapes[] = "\"\"\\\\//b\bf\fn\nr\rt\t";
        ++m_pch;
        if (m_pch == m_pchEnd)
        {
            return false;
        }
        if (*m_pch == 'u')
        {
            return BCodeUnitEscape(str);
        }
        for (const char* pch = k_rgchEscapes; *pch; pch += 2)
        {
            if (*pch == *m_pch)
            {
                str += pch[1];
                ++m_pch;
                return true;
            }
        }
        return false;
    }

    bool BCodeUnitEscape(std::string& str)
    {
        ++m_pch;
        if (m_pchEnd - m_pch < 4)
        {
            return false;
        }
        unsigned nCode = 0;
        for (int i = 0; i < 4; ++i, ++m_pch)
        {
            const char ch = *m_pch;
            const int nDigit = ch >= '0' && ch <= '9'   ? ch - '0'
                               : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                               : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                        : -1;
            if (nDigit < 0)
            {
                return false;
            }
            nCode = nCode * 16 + static_cast<unsigned>(nDigit);
        }
        if (nCode >= 0x80)
        {
            return false;
        }
        str += static_cast<char>(nCode);
        return true;
    }

    const char* m_pch;
    const char* m_pchEnd;
    ParsedLine& m_parsed;
};

} // namespace

std::string Printable(const std::string& str)
{
    std::string strPrintable;
    for (const char ch : str)
    {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f)
        {
            char rgch[8];
            std::snprintf(rgch, sizeof(rgch), "\\u%04x", static_cast<unsigned char>(ch));
            strPrintable += rgch;
        }
        else
        {
            strPrintable += ch;
        }
    }
    return strPrintable;
}

std::string ParseLine(std::string_view line, ParsedLine& parsed)
{
    parsed.vecMembers.clear();
    if (LineScanner(line, parsed).Scan())
    {
        return std::string();
    }
    parsed.vecMembers.clear();
    LineBuilder builder(parsed);
    if (!Json::sax_parse(line.data(), line.data() + line.size(), &builder))
    {
        return builder.Problem();
    }
    return std::string();
}

} // namespace VEDOV
