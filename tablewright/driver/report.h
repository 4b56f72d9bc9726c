// What every message of the compiler shares.
#pragma once

#include "text/printf_check.h"

// The program name that begins every message not tied to a schema line.
constexpr const char* k_pszProgramName = "Tablewright";
