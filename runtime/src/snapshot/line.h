// One line of a snapshot's text, parsed: the members of its object.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VEDOV
{

// One value of a line's object. A line holds strings, true or false, whole
// numbers, lists of names and objects of strings; anything else is kept as a
// kind only, for the message that refuses it.
struct LineValue
{
    enum EKind
    {
        k_EString,
        k_EBool,
        k_EInteger,
        k_EOtherNumber, // a fraction, or a whole number beyond 64 bits
        k_ENull,
        k_EList,   // an array
        k_EObject, // an object
    };
    EKind eKind = k_ENull;
    std::string str;
    bool b = false;
    long long n = 0;
    bool bAllStrings = true;             // a list or object: every element a string
    std::vector<std::string> vecStrings; // a list's strings
    std::vector<std::pair<std::string, std::string>> vecMembers; // an object's members
};

// One line's object: its keys in the order written, with their values.
struct ParsedLine
{
    std::vector<std::pair<std::string, LineValue>> vecMembers;
};

// Parses one line (without its line end and the comma after the object) into
// parsed, whose storage is reused. Returns the problem that refuses the line, in
// this library's words, or nothing.
std::string ParseLine(std::string_view line, ParsedLine& parsed);

// A name as a message shows it: control characters written as \uXXXX, so that
// none cuts the message short or moves its text.
std::string Printable(const std::string& str);

} // namespace VEDOV
