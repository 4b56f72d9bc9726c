#include "text/string_literal.h"

std::string TextToStringLiteral(const std::string& strText)
{
    std::string strLiteral;
    strLiteral.reserve(strText.size() + strText.size() / 8 + 8);
    std::string strLine;
    char chBefore = '\0';
    for (const char ch : strText)
    {
        if (ch == '\n')
        {
            strLiteral += "\t\"" + strLine + "\\n\"\n";
            strLine.clear();
            chBefore = '\0';
            continue;
        }
        // Two question marks in a row could begin a trigraph, which older
        // compilers translate and newer ones warn about: the second is escaped.
        if (ch == '?' && chBefore == '?')
            strLine += '\\';
        chBefore = ch;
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
