#pragma once

// The exam of the report benchmarks: a report study of items measured on
// both sides, each side holding the same number of results, in a store
// registered as the current exam's with every item shown in reports.

#include "MeasValueSaver.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasQualifier.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sided_report_bench
{
inline const std::vector<std::string> kSides = {"Loc=Right", "Loc=Left"};

// The definition rows of n_count side items from n_first under the study.
inline std::string ItemRows(int32_t n_study, int32_t n_first, int32_t n_count, const std::string& str_prefix)
{
    std::string str_rows;
    for (int32_t n_item = n_first; n_item < n_first + n_count; ++n_item)
    {
        const std::string str_id = std::to_string(n_item);
        str_rows += "INSERT INTO DAGNodeType VALUES(" + str_id + ",20,'');\n";
        str_rows += "INSERT INTO MeasDAG VALUES(" + std::to_string(n_study) + "," + str_id + ");\n";
        str_rows += "INSERT INTO MeasItemStd VALUES(" + str_id + ",'I" + str_id + "','GEN','" + str_prefix + str_id +
                    "',1,0,3001,0,0.0,100.0,'1=1;2=1');\n";
    }
    return str_rows;
}

// The store with results 1, 2, ... (centimetres) of every item on both
// sides; null when a value cannot be saved (the store stays registered).
inline UDBMeasManage* MakeSidedStore(int32_t n_first, int32_t n_count, int n_results)
{
    auto* p_store = new UDBMeasManage(UMeasPatientInfoDataDef());
    UMeasDataManager::Instance()->RegisterMeasDB(p_store);
    p_store->StartTransaction();
    for (int32_t n_item = n_first; n_item < n_first + n_count; ++n_item)
    {
        for (const std::string& str_side : kSides)
        {
            for (int k = 0; k < n_results; ++k)
            {
                if (!meas_value_saver::SaveOneValue(*p_store, n_item, k, 3001, 1.0F + static_cast<float>(k), 2,
                                                    str_side))
                    return nullptr;
            }
        }
    }
    p_store->CommitTransaction();
    for (int32_t n_item = n_first; n_item < n_first + n_count; ++n_item)
        p_store->UpdateItemDisplayState(n_item);
    return p_store;
}

inline std::vector<UMeasQualifier> ParsedSides()
{
    std::vector<UMeasQualifier> vec_sides;
    for (const std::string& str_side : kSides)
    {
        vec_sides.emplace_back(str_side);
        vec_sides.back().ParseQualifierString();
    }
    return vec_sides;
}
} // namespace sided_report_bench
