#pragma once

#include "UMeasStudy.h"

// The study directly below a package: its menu is built at once.
class GAUGEWORK_EXPORT UMeasTopStudy : public UMeasStudy
{
public:
    UMeasTopStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type);
};
