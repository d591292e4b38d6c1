#pragma once

// The preset table both preset benchmarks fill and read: four columns of the
// kinds a preset row holds.

#include "UTableDef.h"

namespace preset_bench
{
inline constexpr char kCreate[] = "CREATE TABLE PresetItem(ExamModeID TEXT, ProbeIndex INTEGER, Name TEXT, Value REAL);";

inline const UTableFieldDef kColumns[] = {
    {"ExamModeID", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"ProbeIndex", DB_INT, false, 0, nullptr, 0.0f, false, false},
    {"Name", DB_STRING, false, 0, nullptr, 0.0f, false, false},
    {"Value", DB_DOUBLE, false, 0, nullptr, 0.0f, false, false},
};
inline const UTableDef kTable = {"PresetItem", kColumns, 4,       nullptr, 0,       nullptr, nullptr,
                                 nullptr,      0,        nullptr, nullptr, nullptr, 0};
} // namespace preset_bench
