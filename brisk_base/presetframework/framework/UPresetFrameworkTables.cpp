/*
 * Describes two tables as constant data tied together by pointers: a definition points at its
 * column array and its index arrays and gives their lengths as plain numbers. Those numbers are
 * written by hand, so a column added to an array also needs a higher count in the definition.
 */
#include "UPresetFrameworkTables.h"

#include "UTableDef.h"

namespace
{
const UTableFieldDef kSceneDefColumns[] = {
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Type", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Status", DB_BOOL, false, 0, nullptr, 0.0f, false, false},
};
const char* const kSceneDefIndex0[] = {"Name"};
// The size array runs parallel to this list: entry 0 names one column, so size 0 is 1. A second
// index needs an entry in both and a count of 2 in the definition.
const char* const* const kSceneDefIndexes[] = {kSceneDefIndex0};
const std::int32_t kSceneDefIndexSizes[] = {1};

const UTableFieldDef kCommonDataColumns[] = {
    {"Tag", DB_INT, false, 0, nullptr, 0.0f, false, false},
    // A byte block declares no column type: values keep their own class.
    {"NValue", DB_BLOB, false, 0, nullptr, 0.0f, false, false},
    {"Memo", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Type", DB_STRING, false, 0, nullptr, 0.0f, false, false},
};
const char* const kCommonDataIndex0[] = {"Tag"};
const char* const* const kCommonDataIndexes[] = {kCommonDataIndex0};
const std::int32_t kCommonDataIndexSizes[] = {1};
} // namespace

const UTableDef g_SceneDefTable = {"SceneDef", kSceneDefColumns, 3,       nullptr, 0,      nullptr,
                                   kSceneDefIndexes, kSceneDefIndexSizes, 1, nullptr, nullptr, nullptr,
                                   0};

const UTableDef g_CommonDataTable = {"CommonData", kCommonDataColumns, 4,       nullptr, 0,      nullptr,
                                     kCommonDataIndexes, kCommonDataIndexSizes, 1, nullptr, nullptr, nullptr,
                                     0};
