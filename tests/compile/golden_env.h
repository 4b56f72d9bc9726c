// What the golden schemas take from the project that uses them: the member types
// of their columns and the names they pass through to the generated calls
// unchecked. A real project declares such names in its precompiled header.
#pragma once

#include "tablewright_runtime/runtime.h"

struct Vector3_t
{
    float x;
    float y;
    float z;
};

struct MatchSettings_t
{
    uint8 rgubSettings[16];
};

enum ERegion
{
    k_ERegionNone,
};

enum EMatchState
{
    k_EMatchStateNone,
};

const EForeignKeyAction ON_UPDATE_ANYTHING = k_EForeignKeyActionNoAction;
const int k_nCacheSchemaPurchase = 7;
const bool k_bFullTextSearch = true;
// A catalog that a trigger names without the compiler checking it.
const ESchemaCatalog k_ESchemaCatalogLog = k_ESchemaCatalogMain;
