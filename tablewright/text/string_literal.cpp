#include "text/string_literal.h"

std::string TextToStringLiteral(const std::string& strText)
{
    std::string strLiteral;
    strLiteral.reserve(strText.size() + strText.size() / 8 + 8);
    std::string strLine;
    for (const char ch : strText)
    {
        if (ch == '\n')
        {
            strLiteral += "\t\"" + strLine + "\\n\"\n";
            strLine.clear();
            continue;
        }
        // A lone carriage return would end the literal's source line: it is
        // written as its escape, like the quote and the backslash.
        if (ch == '\r')
        {
            strLine += "\\r";
            continue;
        }
        if (ch == '"' || ch == '\\')
            strLine += '\\';
        strLine += ch;
    }
    strLiteral += ";";
    return strLiteral;
}
