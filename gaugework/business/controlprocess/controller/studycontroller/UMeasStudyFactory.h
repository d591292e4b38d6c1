#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <cstdint>

class UMeasStudy;
class UObject;

// Chooses the study class for a study operation of the definition graph.
class GAUGEWORK_EXPORT UMeasStudyFactory
{
public:
    // Null when the operation is unknown or is not a study.
    static UMeasStudy* CreateStudy(UObject* p_parent, int32_t n_op_id, MEAS_VIEW_TYPE e_view_type);
};
