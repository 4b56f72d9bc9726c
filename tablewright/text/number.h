// Numeric parameters are read like the standard string-to-int conversion.
#pragma once

#include <string>

// Leading blanks, an optional sign, then decimal digits up to the first other
// character; 0 without digits. A value beyond the range of int saturates at
// INT_MIN or INT_MAX instead of overflowing.
int ParseInt(const std::string& strText);
