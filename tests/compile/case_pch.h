// The first include of a golden case's generated source: the run-time library,
// then what the golden schemas take from the project that uses them.
#pragma once

#include "golden_env.h"
