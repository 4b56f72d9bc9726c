// Turning a captured SQL body into the initializer of a character array.
#pragma once

#include <string>

// One quoted piece per line of the text, each a tab, the line, "\n" and a newline,
// then ";". Double quotes and backslashes are escaped, a carriage return is
// written as its escape and a question mark after another as "?\?", so the array
// holds the text byte for byte under every compiler and language version.
// Characters after the last newline belong to no line and are left out.
std::string TextToStringLiteral(const std::string& strText);
