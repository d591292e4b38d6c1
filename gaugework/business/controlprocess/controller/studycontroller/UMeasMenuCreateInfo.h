#pragma once

#include "UMeasCodes.h"

#include <cstdint>

// What the measurement menus need to show the menu of a top study: the
// package, the study, the view it works for and whether the package is an
// application package. Travels by value with publications.
struct UMeasMenuCreateInfo
{
    int32_t m_nPackageId = -1;
    int32_t m_nStudyId = -1;
    MEAS_VIEW_TYPE m_eViewType = UNDEF_MEAS_VIEW;
    bool m_bAppMeas = false;
};
