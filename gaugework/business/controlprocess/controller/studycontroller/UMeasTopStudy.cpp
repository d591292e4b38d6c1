#include "UMeasTopStudy.h"

#include "UMeasStudyDesc.h"

UMeasTopStudy::UMeasTopStudy(UObject* p_parent, int32_t n_study_id, MEAS_VIEW_TYPE e_view_type)
    : UMeasStudy(p_parent, n_study_id, e_view_type)
{
    // A top study shows its menu as soon as its package is entered.
    PrepareMenuDesc(false);
    SetCascadingLevel(1);
}
