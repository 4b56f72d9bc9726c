/*
 * Models how the engine converts and compares stored values, for ALTER COLUMN and for row
 * conditions. Values are kept as UTF-8 text, decoded to code points for work, and encoded again
 * afterwards. ConvertValue checks a value against a target type: a range for the small integer
 * types, best-fit replacement for non-Unicode text, and a length measured without trailing spaces.
 * BRowMeets builds an Evaluator that parses a condition and answers it for one row read through
 * the RowView. A condition is comparisons joined by OR over column values, numbers, DATALENGTH,
 * LEN and CAST.
 */
#include "tsql_values.h"
#include "tsql_cursor.h"

#include <cmath>
#include <stdexcept>

namespace tsql_test
{

namespace
{

// The lead byte gives the sequence length, and the mask keeps its payload bits. For C3 A9, cb is 2
// and the mask 0xFF >> 3 leaves 0x03; then (0x03 << 6) | 0x29 gives 0xE9. A sequence cut off by
// the end of the string still advances i by cb.
std::u32string Decode(const std::string& str)
{
    std::u32string strOut;
    for (std::size_t i = 0; i < str.size();)
    {
        const unsigned char ch = static_cast<unsigned char>(str[i]);
        const int cb = ch < 0x80 ? 1 : ch < 0xE0 ? 2 : ch < 0xF0 ? 3 : 4;
        char32_t cp = cb == 1 ? ch : ch & (0xFF >> (cb + 1));
        for (int k = 1; k < cb && i + k < str.size(); ++k)
        {
            cp = (cp << 6) | (static_cast<unsigned char>(str[i + k]) & 0x3F);
        }
        strOut += cp;
        i += static_cast<std::size_t>(cb);
    }
    return strOut;
}

// Writes one, two or three bytes per code point; for example, 0xE9 becomes C3 A9.
std::string Encode(const std::u32string& str)
{
    std::string strOut;
    for (const char32_t cp : str)
    {
        if (cp < 0x80)
        {
            strOut += static_cast<char>(cp);
        }
        else if (cp < 0x800)
        {
            strOut += static_cast<char>(0xC0 | (cp >> 6));
            strOut += static_cast<char>(0x80 | (cp & 0x3F));
        }
        else
        {
            strOut += static_cast<char>(0xE0 | (cp >> 12));
            strOut += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            strOut += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return strOut;
}

// The letter a Latin-1 code page gives for a character it lacks ('?' if none).
char32_t BestFit(char32_t cp)
{
    static const std::pair<char32_t, char32_t> k_rgFits[] = {
        {U'ő', U'o'}, {U'Ő', U'O'}, {U'ř', U'r'}, {U'Ř', U'R'}, {U'č', U'c'},
        {U'Č', U'C'}, {U'ł', U'l'}, {U'Ł', U'L'}, {U'ž', U'z'}, {U'Ž', U'Z'},
    };
    // Code points up to 0xFF exist in Latin-1 and are kept. U+0151 is found in the table and gives
    // 'o', while U+4E2D is not in it and gives '?'.
    if (cp <= 0xFF)
    {
        return cp;
    }
    for (const auto& fit : k_rgFits)
    {
        if (fit.first == cp)
        {
            return fit.second;
        }
    }
    return U'?';
}

// A character as an accent- and case-insensitive collation compares it.
char32_t Folded(char32_t cp)
{
    static const char k_szLatin1[] = "aaaaaaaceeeeiiiidnooooo*ouuuuyts"
                                     "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
    // BestFit runs first, so a letter outside Latin-1 folds like its base letter: 'Ő' gives 'O'
    // and then 'o'. The table has one entry per code point from 0xC0 to 0xFF, and ASCII capitals
    // are lowered by offset.
    cp = BestFit(cp);
    if (cp >= 0xC0 && cp <= 0xFF)
    {
        return static_cast<char32_t>(k_szLatin1[cp - 0xC0]);
    }
    return cp >= U'A' && cp <= U'Z' ? cp - U'A' + U'a' : cp;
}

// Comparisons, LEN and length checks all ignore trailing spaces, so each of them strips the spaces
// first.
std::u32string TrimEnd(std::u32string str)
{
    while (!str.empty() && str.back() == U' ')
    {
        str.pop_back();
    }
    return str;
}

struct TypeFacts
{
    std::string strBase;
    int cLength = -1; // -1: MAX or none
};

// "NVARCHAR(50)" gives NVARCHAR and 50, with stoi stopping at the ")". "VARCHAR(MAX)" and "INT"
// leave cLength at -1.
TypeFacts Facts(const std::string& strType)
{
    TypeFacts facts;
    const std::size_t iOpen = strType.find('(');
    facts.strBase = strType.substr(0, iOpen);
    if (iOpen != std::string::npos && strType.compare(iOpen, 5, "(MAX)") != 0)
    {
        facts.cLength = std::stoi(strType.substr(iOpen + 1));
    }
    return facts;
}

bool BNumeric(const std::string& strBase)
{
    for (const char* pch : {"BIT", "TINYINT", "SMALLINT", "INT", "BIGINT", "REAL", "FLOAT"})
    {
        if (strBase == pch)
        {
            return true;
        }
    }
    return false;
}

// Strings keep code points in text, and numbers keep dNumber with bNumber set. strType is the type
// the value carries, and DATALENGTH and Cast both read it.
struct Value
{
    bool bNull = false;
    bool bNumber = false;
    double dNumber = 0;
    std::u32string text;
    std::string strType;
    bool bBinaryCollation = false;
};

// A code point above 0xFFFF needs a surrogate pair, so it counts as two units.
std::size_t Utf16Units(const std::u32string& str)
{
    std::size_t c = 0;
    for (const char32_t cp : str)
    {
        c += cp > 0xFFFF ? 2 : 1;
    }
    return c;
}

Value Number(double d)
{
    Value value;
    value.bNumber = true;
    value.dNumber = d;
    return value;
}

// A NULL stays NULL but takes the new type. REAL rounds through float, and VARCHAR and CHAR
// replace characters with BestFit. Lengths apply only to text: CHAR and BINARY are padded or cut
// to exactly the length (with spaces or NUL), while variable types are only cut. So 'abcdef' as
// VARCHAR(3) is 'abc', and 'ab' as CHAR(5) is 'ab' followed by three spaces.
Value Cast(Value value, const std::string& strType)
{
    const TypeFacts facts = Facts(strType);
    value.strType = strType;
    if (value.bNull)
    {
        return value;
    }
    if (facts.strBase == "REAL")
    {
        value.dNumber = static_cast<double>(static_cast<float>(value.dNumber));
    }
    else if (facts.strBase == "VARCHAR" || facts.strBase == "CHAR")
    {
        for (char32_t& cp : value.text)
        {
            cp = BestFit(cp);
        }
    }
    const std::size_t cLength = static_cast<std::size_t>(facts.cLength);
    const bool bFixed = facts.strBase == "CHAR" || facts.strBase == "BINARY";
    if (facts.cLength >= 0 && !value.bNumber && (bFixed || value.text.size() > cLength))
    {
        value.text.resize(cLength, facts.strBase == "CHAR" ? U' ' : U'\0');
    }
    return value;
}

class Evaluator
{
public:
    Evaluator(const std::string& strText, const RowView& row) : m_c(strText), m_row(row) {}

    bool Condition()
    {
        bool bMet = Comparison();
        while (Try(" OR "))
        {
            // Comparison is called before || so every OR operand is parsed even after one is met.
            // Short-circuiting would leave text unread, and ExpectEnd would fail.
            bMet = Comparison() || bMet;
        }
        m_c.ExpectEnd();
        return bMet;
    }

private:
    // "1 = 0" is a constant false. A NULL on either side makes an ordering comparison false, as
    // SQL's unknown does; only IS NULL sees NULL.
    bool Comparison()
    {
        if (Try("1 = 0"))
        {
            return false;
        }
        const Value left = Expression();
        if (Try(" IS NULL"))
        {
            return left.bNull;
        }
        const std::string strOp = Try(" <> ") ? "<>" : Try(" > ") ? ">" : Try(" < ") ? "<" : "";
        if (strOp.empty())
        {
            m_c.Unreadable("expected a comparison");
        }
        const Value right = Expression();
        if (left.bNull || right.bNull)
        {
            return false;
        }
        const int nOrder = Compare(left, right);
        return strOp == "<>" ? nOrder != 0 : strOp == ">" ? nOrder > 0 : nOrder < 0;
    }

    // The order is numeric when the left value is a number. Text ignores trailing spaces and,
    // unless either side has a binary collation, compares folded code points, so 'Ab ' equals
    // 'ab'. The folded code points are then compared in code point order.
    static int Compare(const Value& left, const Value& right)
    {
        if (left.bNumber)
        {
            return left.dNumber < right.dNumber ? -1 : left.dNumber > right.dNumber ? 1 : 0;
        }
        std::u32string a = TrimEnd(left.text);
        std::u32string b = TrimEnd(right.text);
        if (!left.bBinaryCollation && !right.bBinaryCollation)
        {
            for (char32_t& cp : a)
            {
                cp = Folded(cp);
            }
            for (char32_t& cp : b)
            {
                cp = Folded(cp);
            }
        }
        return a < b ? -1 : a > b ? 1 : 0;
    }

    Value Expression()
    {
        Value value = Term();
        if (Try(" / 2"))
        {
            // Halves with floor, so 7 / 2 gives 3.
            value.dNumber = std::floor(value.dNumber / 2);
        }
        if (Try(" COLLATE Latin1_General_BIN2"))
        {
            value.bBinaryCollation = true;
        }
        return value;
    }

    Value Term()
    {
        if (Try("DATALENGTH("))
        {
            const Value value = Expression();
            Expect(")");
            return value.bNull ? value : Number(static_cast<double>(DataLength(value)));
        }
        if (Try("LEN("))
        {
            const Value value = Expression();
            Expect(")");
            // LEN counts code points after dropping trailing spaces.
            return value.bNull ? value : Number(static_cast<double>(TrimEnd(value.text).size()));
        }
        if (Try("CAST("))
        {
            const Value value = Expression();
            Expect(" AS ");
            const std::string strType = m_c.Type();
            Expect(")");
            return Cast(value, strType);
        }
        // A "[" starts a column name. Anything else must be a number, and only the characters stod
        // read are consumed.
        if (m_c.Rest().compare(0, 1, "[") == 0)
        {
            return ColumnValue(m_c.Identifier());
        }
        std::size_t cch = 0;
        const double d = std::stod(m_c.Rest(), &cch);
        m_c.Expect(m_c.Rest().substr(0, cch));
        return Number(d);
    }

    // A missing value is NULL. Non-numeric text is cast to its own column type, so CHAR padding
    // and best fit apply as they do for a stored value.
    Value ColumnValue(const std::string& strColumn)
    {
        Value value;
        value.strType = m_row.type(strColumn);
        const std::optional<std::string> text = m_row.value(strColumn);
        value.bNull = !text;
        value.bNumber = BNumeric(Facts(value.strType).strBase);
        if (text && value.bNumber)
        {
            value.dNumber = std::stod(*text);
        }
        else if (text)
        {
            value.text = Decode(*text);
            value = Cast(value, value.strType);
        }
        return value;
    }

    // NVARCHAR counts two bytes per UTF-16 unit, so N'é' gives 2. Binary types count the UTF-8
    // bytes of the text, and other types count one per code point.
    static std::size_t DataLength(const Value& value)
    {
        const std::string strBase = Facts(value.strType).strBase;
        if (strBase == "NVARCHAR")
        {
            return 2 * Utf16Units(value.text);
        }
        return strBase == "VARBINARY" || strBase == "BINARY" ? Encode(value.text).size()
                                                             : value.text.size();
    }

    bool Try(const std::string& strLiteral) { return m_c.Try(strLiteral); }
    void Expect(const std::string& strLiteral) { m_c.Expect(strLiteral); }

    Cursor m_c;
    const RowView& m_row;
};

} // namespace

bool BRowMeets(const std::string& strCondition, const RowView& row)
{
    return Evaluator(strCondition, row).Condition();
}

std::optional<std::string> ConvertValue(const std::string& strValue, const std::string& strToType,
                                        bool& bChanged)
{
    // The integer types up to INT are range checked: 300 as TINYINT or -1 as BIT gives nullopt,
    // while other numeric types pass unchanged. bChanged is only ever set here, never cleared.
    // Text length is measured without trailing spaces, in UTF-16 units for NVARCHAR, so 'abc  '
    // fits VARCHAR(3). The returned text keeps its spaces.
    const TypeFacts facts = Facts(strToType);
    if (BNumeric(facts.strBase))
    {
        static const std::pair<const char*, double> k_rgMax[] = {
            {"BIT", 1}, {"TINYINT", 255}, {"SMALLINT", 32767}, {"INT", 2147483647.0}};
        const double d = std::stod(strValue);
        for (const auto& max : k_rgMax)
        {
            // Types whose maximum is at most 255 (BIT, TINYINT) start at 0; the others start at
            // -max - 1.
            const double dMin = max.second <= 255 ? 0 : -max.second - 1;
            if (facts.strBase == max.first && (d > max.second || d < dMin))
            {
                return std::nullopt;
            }
        }
        return strValue;
    }
    std::u32string text = Decode(strValue);
    const bool bUnicode = facts.strBase == "NVARCHAR";
    if (!bUnicode && facts.strBase != "VARBINARY" && facts.strBase != "BINARY")
    {
        for (char32_t& cp : text)
        {
            const char32_t fit = BestFit(cp);
            bChanged = bChanged || fit != cp;
            cp = fit;
        }
    }
    const std::size_t cLength = bUnicode ? Utf16Units(TrimEnd(text)) : TrimEnd(text).size();
    if (facts.cLength >= 0 && cLength > static_cast<std::size_t>(facts.cLength))
    {
        return std::nullopt;
    }
    return Encode(text);
}

} // namespace tsql_test
