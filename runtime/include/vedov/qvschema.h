// The header that generated code of the QV schema kind includes.
#pragma once

#include "tablewright_runtime/runtime.h"
