// Class text shared by the record classes and the statistics structs.
#pragma once

#include "driver/buffered_output.h"
#include "driver/records.h"

#include <vector>

// One constant per column with its index, then k_iFieldMax, the column count.
void WriteFieldConstants(BufferedOutput& header, const ColumnList& columns);
