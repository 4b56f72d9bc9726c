// The default first include of a generated source file. Generated headers of the
// Boreal schema kind include nothing themselves, so this header brings in the
// run-time schema library before them.
#pragma once

#include "tablewright_runtime/runtime.h"
