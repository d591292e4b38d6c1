#pragma once

#include "GaugeworkExport.h"

#include <vector>

class UMeasOpDef;
class UMeasCompositeOpDef;

// Collects, over a set of operations, the location parameters and positions
// their qualifiers use, so that a study knows which qualifier choices to
// offer. At most four location parameters are gathered.
class GAUGEWORK_EXPORT UMeasQualifierChecker
{
public:
    static void GetQualifier(const std::vector<int>& vec_op_ids, std::vector<int>& vec_locations,
                             std::vector<int>& vec_positions);

private:
    static void AddMeasOpQualifier(UMeasOpDef* p_op, std::vector<int>& vec_locations, std::vector<int>& vec_positions);
    static void AddCompOpQualifier(const UMeasCompositeOpDef* p_op, std::vector<int>& vec_locations,
                                   std::vector<int>& vec_positions);
    static void AddInQualifier(int n_value, std::vector<int>& vec_list);

    friend class UMeasQualifierCheckerWalk;
};
