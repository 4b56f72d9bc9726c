// Byte tests and letter-case folding of the schema language. Only the ASCII
// letters A to Z and a to z have a case, whatever the locale: a schema compiles
// the same everywhere.
#pragma once

#include <cstddef>
#include <string_view>

// True for the ASCII letters A to Z only.
constexpr bool IsAsciiUpper(char ch)
{
    return ch >= 'A' && ch <= 'Z';
}

constexpr bool IsAsciiLower(char ch)
{
    return ch >= 'a' && ch <= 'z';
}

// The byte with an ASCII upper-case letter folded to lower case.
constexpr char FoldAsciiCase(char ch)
{
    return IsAsciiUpper(ch) ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// The byte with an ASCII lower-case letter raised to upper case.
constexpr char RaiseAsciiCase(char ch)
{
    return IsAsciiLower(ch) ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// The blanks of the C locale: space, tab, newline, vertical tab, form feed and
// carriage return.
constexpr bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// True when both texts are equal once ASCII letters are folded to lower case;
// other bytes must match exactly.
constexpr bool EqualsIgnoreCase(std::string_view strLeft, std::string_view strRight)
{
    if (strLeft.size() != strRight.size())
        return false;
    for (size_t i = 0; i < strLeft.size(); ++i)
    {
        if (FoldAsciiCase(strLeft[i]) != FoldAsciiCase(strRight[i]))
            return false;
    }
    return true;
}
