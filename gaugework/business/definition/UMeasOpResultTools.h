#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

class UBaseMeasOpDef;

// The result items of measurement operations, read from the op's result
// edges in their stored order. Lists are appended to, never cleared.
class GAUGEWORK_EXPORT UMeasOpResultTools
{
public:
    // The results an op shows: those marked displayed whose item is usable
    // under the current measurement options.
    static void GetResultList(int32_t n_op_id, std::vector<int32_t>& vec_items);
    // Every result item of a measure op; a calculation op's calculation
    // items; for a study, those of every op below it, depth first
    // (duplicates possible). An id that names no op is reported.
    static void GetAllResultList(int32_t n_op_id, std::vector<int32_t>& vec_items);
    // As GetAllResultList, the measured items into the first list and the
    // calculated ones into the second.
    static void GetAllResultList(int32_t n_op_id, std::vector<int32_t>& vec_meas, std::vector<int32_t>& vec_calc);
    static void GetElasAllResultList(int32_t n_op_id, std::vector<int32_t>& vec_meas, std::vector<int32_t>& vec_calc)
    {
        GetAllResultList(n_op_id, vec_meas, vec_calc);
    }
    // The results an op reports, in report order (the stored order).
    static void GetMeasOpRptResult(int32_t n_op_id, std::vector<int32_t>& vec_items);
    static void GetMeasOpResult4Rpt(int32_t n_op_id, std::vector<int32_t>& vec_items)
    {
        GetMeasOpRptResult(n_op_id, vec_items);
    }
    // Whether the op shows the item: a displayed result of the op whose item
    // is usable; false for an unknown op or item.
    static bool IsInDispSet(int32_t n_op_id, int32_t n_item_id);
    // The op's first result of that output type; -1 when it has none.
    static int32_t GetResultByOutputType(const UBaseMeasOpDef* p_op, int32_t n_output_type);
};
